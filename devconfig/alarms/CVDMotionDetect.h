#pragma once
#include <QString>

#include "devconfig/CConfigPageBase.h"

class CAlarmLinkageEditor;
class CAlarmPeriod;
class CAreaSelect;
class CJQAreaSelect;
class CPeaInHumanPed;
struct MOTION_ALARM_CONFIG_INFO;

namespace Ui {
class CVDMotionDetect;
}

// The "Motion Detect" tab (type 47): whether motion raises an alarm on the bound channel, how
// sensitive it is, the watched region or the human-detection rule over a captured picture, the
// alarm sound, the interval and the alarm's linkage block.
class CVDMotionDetect : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int Type = 47;
    static constexpr int HumanChannels = 64;   // entries of the human-detection arrays
    static constexpr int MaxSoundTypes = 100;
    static constexpr int MostInterval = 600;

    // The channel's motion settings, bytes 32 to 2727 of the record.
    struct Entry;

    explicit CVDMotionDetect(QWidget *parent = nullptr);
    ~CVDMotionDetect() override;

    Ui::CVDMotionDetect *form() const { return m_pUi; }
    MOTION_ALARM_CONFIG_INFO *record() const { return m_pRecord; }
    CAlarmPeriod *period() const { return m_pPeriod; }
    CJQAreaSelect *jqAreaSelect() const { return m_pJQAreaSelect; }
    CAreaSelect *areaSelect() const { return m_pAreaSelect; }
    CPeaInHumanPed *humanPed() const { return m_pHumanPed; }
    int channelIndex() const { return m_nChannel; }
    void onEnableAllControl(bool enable);

signals:
    // Asks the frame, through the container, for a picture of the bound channel.
    void catchPicture();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onUpdateHumanoidDetectCheckState(int state);
    void onSoundPlayTypeChanged(int nIndex);
    void onAlarmSoundSelected(int index);
    void onPTZActivitionChannelSelected(int index);
    void onPTZActiveOprSelected(int action);
    void onPTZActivitionParamEdit(const QString &text);
    void onBtnPeriodSetting();
    void onEnableCheckStatusChanged(int state);
    void onBtnRegionSetting();
    void onUpdateCapturePic(QString path);
    void onGetAlarmPeriod();

private:
    Entry *entry() const;
    // The dialogs are windows of their own: the form's enable rules leave them alone.
    void keepDialogsEnabled();
    // The record's own grid, which the grid dialogs may edit: byte 2728 set and rows and
    // columns that its 32-bit row masks can hold.
    bool gridUsable() const;
    bool ruleDialog() const;
    bool humanEntryValid() const { return m_nChannel >= 0 && m_nChannel < HumanChannels; }
    void loadSoundTypes();

    Ui::CVDMotionDetect *m_pUi;
    MOTION_ALARM_CONFIG_INFO *m_pRecord = nullptr;
    CAlarmPeriod *m_pPeriod;
    CJQAreaSelect *m_pJQAreaSelect;
    CAreaSelect *m_pAreaSelect;
    CPeaInHumanPed *m_pHumanPed;
    int m_nChannel = -1;
    CAlarmLinkageEditor *m_pLinkage;
};
