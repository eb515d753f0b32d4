#pragma once
#include <QString>

#include "shell/CBoxDialog.h"

class QLabel;
class QToolButton;

// A channel's human-detection record (1056 bytes) and what human detection offers on it (64
// bytes), as the motion record carries them per channel.
struct tagTulmo_HumanDectionCfg {
    unsigned char enable;                 // human detection on (0/1)
    unsigned char rule[1055];
};
static_assert(sizeof(tagTulmo_HumanDectionCfg) == 1056, "tagTulmo_HumanDectionCfg");

struct tagTulmo_HumanDectionAbility {
    unsigned char ability[64];
};
static_assert(sizeof(tagTulmo_HumanDectionAbility) == 64, "tagTulmo_HumanDectionAbility");

// The human-detection rule dialog over a captured picture. Only the picture and the working copy
// are here yet: OK keeps the working copy as it was handed in, Cancel leaves it too.
class CPeaInHumanPed : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CPeaInHumanPed(QWidget *parent = nullptr);

    // Copies both records (nothing for a null one).
    void setGainDataValue(tagTulmo_HumanDectionCfg *cfg, tagTulmo_HumanDectionAbility *ability);
    const tagTulmo_HumanDectionAbility &ability() const { return m_ability; }
    QString picturePath() const { return m_picturePath; }
    QLabel *pictureLabel() const { return m_pPicture; }

    // The owner copies this back into its record when it saves.
    tagTulmo_HumanDectionCfg m_humanCfg = {};

public slots:
    void onUpdateCapturePic(QString path);

private:
    tagTulmo_HumanDectionAbility m_ability = {};
    QString m_picturePath;
    QLabel *m_pPicture;
    QToolButton *m_pOk;
    QToolButton *m_pCancel;
};
