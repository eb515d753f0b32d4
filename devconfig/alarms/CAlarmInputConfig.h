#pragma once
#include "devconfig/CConfigPageBase.h"

struct ALARM_IN_CONFIG_INFO;
struct tagTulmo_AlarmLinkage;
class CAlarmLinkageEditor;
class CAlarmPeriod;

namespace Ui {
class CAlarmInputConfig;
}

// What the device does when an alarm input of the bound channel fires: its local input, or the
// input of the network camera on a digital channel (type 50). The record holds one local entry
// and 64 camera entries; the page shows and saves the one chosen in "AlarmType".
class CAlarmInputConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int CameraEntries = 64;
    static constexpr int EntrySize = 2568;
    enum Kind { LocalEntry = 0, CameraEntry = 1 };

    explicit CAlarmInputConfig(QWidget *parent = nullptr);
    ~CAlarmInputConfig() override;

    void onEnableAllControl(bool enabled);
    // Writes the controls into the entry that `index` of the alarm type list chooses; false when
    // nothing may be sent (no entry offered, a delay refused).
    bool saveConfigInfo(int index);

    Ui::CAlarmInputConfig *form() const { return m_pUi; }
    ALARM_IN_CONFIG_INFO *record() const { return m_pRecord; }
    CAlarmPeriod *period() const { return m_pPeriod; }
    CAlarmLinkageEditor *linkageEditor() const { return m_pLinkage; }
    bool localOffered() const { return m_bLocal; }
    bool cameraOffered() const { return m_bNetwork; }
    int entryIndex() const { return m_nEntryIndex; }
    int shownKind() const { return m_nShownKind; }

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onAlarmTypeSelected(int index);
    void onEnableCheckStatusChanged(int state);
    void onApply();
    void onOK();
    void onBtnPeriodSetting();
    void onGetAlarmPeriod();
    void onPTZActivitionChannelSelected(int index);
    void onPTZActiveOprSelected(int action);
    void onPTZActivitionParamEdit(const QString &text);

private:
    // The entry `index` of the alarm type list stands for; null when the list offers none.
    char *entryFor(int index) const;
    char *localEntry() const;
    char *cameraEntry() const;
    void showEntry(char *entry, int kind);

    Ui::CAlarmInputConfig *m_pUi;
    ALARM_IN_CONFIG_INFO *m_pRecord = nullptr;
    CAlarmPeriod *m_pPeriod;
    bool m_bLocal = false;
    bool m_bNetwork = false;
    int m_nEntryIndex = 0;
    int m_nShownKind = 0;
    CAlarmLinkageEditor *m_pLinkage = nullptr;
};
