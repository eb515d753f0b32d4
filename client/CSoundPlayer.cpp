#include "CSoundPlayer.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

namespace {

// Each playback has its own effect, released when it has played or cannot play.
class MultimediaPlayer : public CSoundPlayer
{
public:
    void play(const QString &file) override
    {
        auto *effect = new QSoundEffect(QCoreApplication::instance());
        QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
            if (!effect->isPlaying() && effect->status() == QSoundEffect::Ready)
                effect->deleteLater();
        });
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
            if (effect->status() == QSoundEffect::Error)
                effect->deleteLater();
            else if (effect->status() == QSoundEffect::Ready && !effect->isPlaying())
                effect->play();
        });
        effect->setSource(QUrl::fromLocalFile(file));
        if (effect->status() == QSoundEffect::Ready)
            effect->play();
    }
};

CSoundPlayer *s_player = nullptr;

} // namespace

CSoundPlayer *CSoundPlayer::instance()
{
    static MultimediaPlayer own;
    return s_player ? s_player : &own;
}

void CSoundPlayer::setInstance(CSoundPlayer *player)
{
    s_player = player;
}
