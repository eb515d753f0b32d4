#pragma once
#include "devconfig/CConfigPageBase.h"
#include "DetectionForm.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class CAlarmLinkageEditor;
class CAlarmPeriod;
class CCheckGroupWidget;

// Face detection of the bound channel (type 344): its switch and the part of the linkage block
// it offers: the tour channels, a PTZ action per channel, the week schedule and the switches.
// Every other byte of the record goes back as it came.
class CFaceMotionDetectConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int Type = 344;

    struct Form : DetectionSwitches
    {
        QCheckBox *checkBoxEnable;
        QLabel *label_2;
        QToolButton *toolButtonPeriodSetting;
        QLabel *labelTour;
        CCheckGroupWidget *tourFrame;
        QLabel *labelPTZLink;
        QComboBox *comboBoxPTZActivitionChannel;
        QComboBox *comboBoxPTZActionOpr;
        QLineEdit *lineEditPTZActivitionParam;
        QToolButton *toolButtonApply, *toolButtonOK, *toolButtonCancel;
    };

    explicit CFaceMotionDetectConfig(QWidget *parent = nullptr);
    ~CFaceMotionDetectConfig() override;

    const Form &form() const { return m_form; }
    CAlarmPeriod *period() const { return m_pPeriod; }
    CAlarmLinkageEditor *linkageEditor() const { return m_pLinkage; }

    void onEnableAllControl(bool enabled);

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onPTZActivitionChannelSelected(int index);
    void onPTZActiveOprSelected(int action);
    void onBtnPeriodSetting();
    void onEnableCheckStatusChanged(int state);
    void onPTZActivitionParamEdit(const QString &text);
    void onGetAlarmPeriod();
    void onOK();
    void onApply();

private:
    void buildForm();
    Tulmo_FaceCheckEntry *entry() const;

    Form m_form{};
    FACEMOTION_CHECK_ALARM_CONFIG_INFO *m_pRecord = nullptr;
    CAlarmPeriod *m_pPeriod;
    CAlarmLinkageEditor *m_pLinkage = nullptr;
};
