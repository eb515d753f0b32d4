#pragma once
#include "DetectionComboRows.h"
#include "DetectionForm.h"
#include "devconfig/CConfigPageBase.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class CAlarmLinkageEditor;
class CAlarmPeriod;

// The "Blur Detect" tab of the intelligent alarm page (type 73): the bound channel's blur alarm,
// its level and check frequency, and the linkage block with its four channel sets as combos.
// The intelligent alarm page's row saves it; its own buttons stay hidden.
class CBlurCheckAlarmConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int Type = 73;
    static constexpr int LeastLevel = 1;
    static constexpr int MostLevel = 6;

    struct Form : DetectionSwitches, DetectionComboRows
    {
        QLabel *labelChannel;
        QComboBox *comboBoxChannel;
        QCheckBox *checkBoxEnable;
        QLabel *labelCheckFrequency;
        QLineEdit *lineEditCheckFrequency;
        QLabel *labelLevel;
        QLineEdit *lineEditLevel;
        QLabel *label;
        QToolButton *toolButtoPeriodSetting;
        QToolButton *toolButtonApply, *toolButtonOK, *toolButtonCancel;
    };

    explicit CBlurCheckAlarmConfig(QWidget *parent = nullptr);
    ~CBlurCheckAlarmConfig() override;

    const Form &form() const { return m_form; }
    CAlarmPeriod *period() const { return m_pPeriod; }
    CAlarmLinkageEditor *linkageEditor() const { return m_pLinkage; }
    CChannelEnableCombo *alarmOutSet() const { return m_form.alarmOutSet; }
    CChannelEnableCombo *recordSet() const { return m_form.recordSet; }
    CChannelEnableCombo *snapshotSet() const { return m_form.snapshotSet; }
    CChannelEnableCombo *tourSet() const { return m_form.tourSet; }

    void onEnableAllControl(bool enable);

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onOK();
    void onApply();
    void onEnableCheckStatusChanged(int state);
    void onBtnPeriodSetting();
    void onGetAlarmPeriod();
    void onAlarmOutChannelSelected(int index);
    void onRecordChannelSelected(int index);
    void onSnapshotChannelSelected(int index);
    void onTourChannelSelected(int index);
    void onAlarmOutEnableStatusChanged(int state);
    void onRecordEnableStatusChanged(int state);
    void onSnapshotEnableStatusChanged(int state);
    void onTourEnableStatusChanged(int state);
    void onPTZActivitionChannelSelected(int index);
    void onPTZActiveOprSelected(int action);
    void onPTZActivitionParamEdit(const QString &text);

private:
    void buildForm();
    Tulmo_BlurCheckEntry *entry() const;
    tagTulmo_AlarmLinkage *linkage() const;

    Form m_form{};
    BLUR_CHECK_ALARM_CONFIG_INFO *m_pConfig = nullptr;
    CAlarmPeriod *m_pPeriod;
    CAlarmLinkageEditor *m_pLinkage = nullptr;
};
