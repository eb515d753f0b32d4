#pragma once
#include "devconfig/CConfigPageBase.h"

class QCheckBox;
struct RESUME_DEFAULT_INFO;

namespace Ui {
class CResumeDefaultConfig;
}

// The groups of device settings to put back to factory values (type 40). The device says which
// optional groups it can restore; the restore itself happens on the device.
class CResumeDefaultConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CResumeDefaultConfig(QWidget *parent = nullptr);
    ~CResumeDefaultConfig() override;

    void onEnableAllControl(bool enable);
    Ui::CResumeDefaultConfig *form() const { return m_pUi; }
    RESUME_DEFAULT_INFO *record() const { return m_pRecord; }
    // The ten item boxes, each with the record byte it writes.
    QList<QPair<QCheckBox *, unsigned char *>> items() const;

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onStateChangedAllDefault(bool checked);
    void onStateChangedGeneralConfig(int state);
    void onStateChangedRecordConfig(int state);
    void onStateChangedNetCommonConfig(int state);
    void onStateChangedDisplayConfig(int state);
    void onStateChangedCommConfig(int state);
    void onStateChangedEncodeConfig(int state);
    void onStateChangedAlarmConfig(int state);
    void onStateChangedNetService(int state);
    void onStateChangedUserManager(int state);
    void onStateChangedCameraPara(int state);
    void onOK();
    void onApply();

private:
    // What every item box does when its state changes: "All Default" follows the ten.
    void itemChanged(QCheckBox *box, int state);

    Ui::CResumeDefaultConfig *m_pUi;
    RESUME_DEFAULT_INFO *m_pRecord = nullptr;
};
