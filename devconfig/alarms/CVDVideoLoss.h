#pragma once
#include "devconfig/CConfigPageBase.h"

class CAlarmLinkageEditor;
class CAlarmPeriod;
struct VIDEO_LOSS_ALARM_CONFIG_INFO;
struct Tulmo_VideoLossAlarmEntry;

namespace Ui {
class CVDVideoLoss;
}

// The "Video Loss" tab (type 49): whether losing the video signal of the bound channel raises
// an alarm, and the alarm's linkage block with its week schedule.
class CVDVideoLoss : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int Type = 49;

    explicit CVDVideoLoss(QWidget *parent = nullptr);
    ~CVDVideoLoss() override;

    Ui::CVDVideoLoss *form() const { return m_pUi; }
    VIDEO_LOSS_ALARM_CONFIG_INFO *record() const { return m_pRecord; }
    Tulmo_VideoLossAlarmEntry *entry() const;
    CAlarmPeriod *period() const { return m_pPeriod; }
    CAlarmLinkageEditor *linkage() const { return m_pLinkage; }
    void onEnableAllControl(bool enable);

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onPTZActivitionChannelSelected(int index);
    void onPTZActiveOprSelected(int action);
    void onPTZActivitionParamEdit(const QString &text);
    void onBtnPeriodSetting();
    void onEnableCheckStatusChanged(int state);
    void onGetAlarmPeriod();

private:
    Ui::CVDVideoLoss *m_pUi;
    VIDEO_LOSS_ALARM_CONFIG_INFO *m_pRecord = nullptr;
    CAlarmPeriod *m_pPeriod;
    CAlarmLinkageEditor *m_pLinkage;
};
