#pragma once
#include "devconfig/CConfigPageBase.h"

class CAlarmLinkageEditor;
class CAlarmPeriod;
struct SHELTER_ALARM_CONFIG_INFO;
struct Tulmo_ShelterAlarmEntry;

namespace Ui {
class CVDBlindDetect;
}

// The "Camera Masking" tab (type 48): whether covering the camera raises an alarm on the bound
// channel, how sensitive the detection is, and the alarm's linkage block.
class CVDBlindDetect : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int Type = 48;

    explicit CVDBlindDetect(QWidget *parent = nullptr);
    ~CVDBlindDetect() override;

    Ui::CVDBlindDetect *form() const { return m_pUi; }
    SHELTER_ALARM_CONFIG_INFO *record() const { return m_pRecord; }
    Tulmo_ShelterAlarmEntry *entry() const;
    CAlarmPeriod *period() const { return m_pPeriod; }
    CAlarmLinkageEditor *linkage() const { return m_pLinkage; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onEnableAllControl(bool enable);
    void onEnableCheckStatusChanged(int state);
    void onPTZActivitionChannelSelected(int index);
    void onPTZActiveOprSelected(int action);
    void onPTZActivitionParamEdit(const QString &text);
    void onBtnPeriodSetting();
    void onGetAlarmPeriod();

private:
    Ui::CVDBlindDetect *m_pUi;
    SHELTER_ALARM_CONFIG_INFO *m_pRecord = nullptr;
    CAlarmPeriod *m_pPeriod;
    CAlarmLinkageEditor *m_pLinkage;
};
