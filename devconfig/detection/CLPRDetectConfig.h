#pragma once
#include <QString>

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
class CLPRConfig;

// The "Plate Detect" tab of the intelligent alarm page (type 72): the bound channel's plate
// detection switch, its plate settings (edited in the plate dialog over a picture of the
// channel), the interval and the linkage block with its four channel sets as combos. The
// intelligent alarm page's row saves it; its own buttons stay hidden.
class CLPRDetectConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int Type = 72;

    struct Form : DetectionSwitches, DetectionComboRows
    {
        QCheckBox *checkBoxEnable;
        QLabel *label;
        QComboBox *comboBoxSensitivity;
        QLabel *label_3;
        QToolButton *toolButtonLprSetting;
        QLabel *label_2;
        QToolButton *toolButtonPeriodSetting;
        QLabel *label_4, *label_5;
        QLineEdit *lineEditInterval;
        QToolButton *toolButtonApply, *toolButtonOK, *toolButtonCancel;
    };

    explicit CLPRDetectConfig(QWidget *parent = nullptr);
    ~CLPRDetectConfig() override;

    const Form &form() const { return m_form; }
    PLATE_CHECK_ALARM_CONFIG_INFO *record() const { return m_pConfig; }
    CLPRConfig *plateDialog() const { return m_pLprConfig; }
    CAlarmPeriod *period() const { return m_pPeriod; }
    CAlarmLinkageEditor *linkageEditor() const { return m_pLinkage; }
    CChannelEnableCombo *alarmOutSet() const { return m_form.alarmOutSet; }
    CChannelEnableCombo *recordSet() const { return m_form.recordSet; }
    CChannelEnableCombo *snapshotSet() const { return m_form.snapshotSet; }
    CChannelEnableCombo *tourSet() const { return m_form.tourSet; }

    void onEnableAllControl(bool enable);

signals:
    // Asks the frame for a snapshot of the bound channel.
    void catchPicture();
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onEnableCheckStatusChanged(int state);
    void onBtnLprInfoSetting();
    // The snapshot the frame took, as a file path.
    void onUpdateCapturePic(QString path);
    void onBtnPeriodSetting();
    void onGetAlarmPeriod();
    void onApply();
    void onOK();
    void onRecordChannelSelected(int index);
    void onAlarmOutChannelSelected(int index);
    void onSnapshotChannelSelected(int index);
    void onTourChannelSelected(int index);
    void onRecordEnableStatusChanged(int state);
    void onAlarmOutEnableStatusChanged(int state);
    void onSnapshotEnableStatusChanged(int state);
    void onTourEnableStatusChanged(int state);
    void onPTZActivitionChannelSelected(int index);
    void onPTZActiveOprSelected(int action);
    void onPTZActivitionParamEdit(const QString &text);

private:
    void buildForm();
    Tulmo_PlateCheckEntry *entry() const;
    tagTulmo_AlarmLinkage *linkage() const;

    Form m_form{};
    PLATE_CHECK_ALARM_CONFIG_INFO *m_pConfig = nullptr;
    CAlarmPeriod *m_pPeriod;
    CLPRConfig *m_pLprConfig = nullptr;
    CAlarmLinkageEditor *m_pLinkage = nullptr;
};
