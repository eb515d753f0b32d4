// Alarm sounds where no sound server runs: the toolkit fails to reach one for every sound it
// makes, and the program says so once, not once a sound, and tells the operator once that no
// sound can be played.
#include <QMutex>
#include <QStringList>
#include <iterator>

#include "FacadeFixture.h"
#include "NoSoundServer.h"
#include "core/CGlobalData.h"
#include "core/CMainIni.h"
#include "core/LogCategories.h"
#include "core/OperatorNotice.h"
#include "widgets/FancyMessageBox.h"

using namespace tarvik::test;

namespace {

const QString kNoServer = QStringLiteral("PulseAudioService: pa_context_connect() failed");

QMutex s_lock;
QStringList s_warnings;

void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    QMutexLocker lock(&s_lock);
    if (type == QtWarningMsg)
        s_warnings << text;
}

int said(const QString &line)
{
    QMutexLocker lock(&s_lock);
    return int(s_warnings.count(line));
}

QStringList s_notices;

void keepNotice(const QString &text)
{
    QMutexLocker lock(&s_lock);
    s_notices << text;
}

QStringList notices()
{
    QMutexLocker lock(&s_lock);
    return s_notices;
}

class AlarmSoundWithoutServerTest : public FacadeTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_noServer.prepare());
        FacadeTest::SetUp();
        CGlobalData::Instance()->SetSoundPath(m_folder.filePath("sound/en/"));
    }

    NoSoundServer m_noServer;
};

TEST_F(AlarmSoundWithoutServerTest, TheMissingSoundServerIsSaidOnce)
{
    if (m_noServer.serverAnswers())
        GTEST_SKIP() << "a sound server answers: this machine cannot be without one";
    tarvik::setNoticeDisplay(&keepNotice, &keepNotice);
    // The program's start-up puts the filter before the output.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    tarvik::sayRepeatedWarningsOnce();

    // Every kind that sounds, each with its own sound.
    const struct
    {
        int kind;
        int start;
        void (*accept)(bool);
        void (*sound)(bool);
    } kinds[] = {
        {0, 0, &CMainIni::EnableVideoLoss, &CMainIni::EnableSoundVL},
        {1, 1, &CMainIni::EnableIOAlarm, &CMainIni::EnableSoundIOAlarm},
        {2, 0, &CMainIni::EnableMotionDetect, &CMainIni::EnableSoundMD},
        {4, 0, &CMainIni::EnableBlindDetect, &CMainIni::EnableSoundBD},
        {6, 0, &CMainIni::EnableDEalarm, &CMainIni::EnableSoundDE},
        {9, 0, &CMainIni::EnableFDalarm, &CMainIni::EnableSoundFD},
    };
    int sounds = 0;
    for (const auto &k : kinds) {
        k.accept(true);
        k.sound(true);
        TestMessage alarm(8, k.kind, 5, 2, 1588327200);
        alarm.raw6 = quintptr(k.start);
        postMessage(alarm);
        processEvents();
        sounds += m_facade->alarmSound(k.kind) ? 1 : 0;
        k.accept(false);
        k.sound(false);
    }
    qWarning("another warning");
    qWarning("another warning");
    // The operator's notice comes from the event loop, after the sound that found no server.
    waitFor([] { return !notices().isEmpty(); }, 5000);
    qInstallMessageHandler(previous);
    tarvik::setNoticeDisplay(&FancyMessageBox::showMessage, &FancyMessageBox::showMessageQueued);

    ASSERT_EQ(sounds, int(std::size(kinds))) << "each kind made its sound";
    EXPECT_EQ(said(kNoServer), 1) << "no server to be found, and the toolkit's failure said once";
    EXPECT_EQ(said(QStringLiteral("another warning")), 2) << "other warnings pass each time";
    EXPECT_EQ(notices(), QStringList{QStringLiteral("No sound can be played: no sound server was found.")});
}

} // namespace
