#pragma once
#include "devconfig/CConfigPageBase.h"
#include "DetectionForm.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CNumberSpinBox.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class CAlarmLinkageEditor;
class CAlarmPeriod;
class CCheckGroupWidget;

// Human detection of the bound channel (type 302): the record holds one entry for each of the
// first 64 channels behind the detection head; the page shows and saves the bound channel's
// entry (the whole device: the first). A channel beyond the entries is neither read nor written.
class CDVRHumanDetect : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int Type = 302;
    static constexpr int Entries = Tulmo_HumanDetectEntries;
    static constexpr int Levels = 6;
    static constexpr int LeastWandering = 1;
    static constexpr int MostWandering = 50;

    struct Form : DetectionSwitches
    {
        QLabel *labelNotice;
        QCheckBox *checkBoxEnable;
        QLabel *labelSensitive;
        QComboBox *comboBoxSensitivity;
        QCheckBox *checkBoxAlarmLights;
        QLabel *label_2;
        QToolButton *toolButtonPeriodSetting;
        QLabel *label_3;
        CNumberSpinBox *spinBoxWanderingTime;
        QLabel *label_7;
        QLabel *label_4;
        QLineEdit *lineEditInterval;
        QLabel *label_5;
        QLabel *labelAlarmOut;
        CCheckGroupWidget *alarmOutFrame;
        QLabel *labelDelayAlarmOut;
        QLineEdit *lineEditAlarmOutDelay;
        QLabel *labelSecondsAlarmOut;
        QLabel *labelRecord;
        CCheckGroupWidget *recordFrame;
        QLabel *labelDelayRecord;
        QLineEdit *lineEditRecordDelay;
        QLabel *labelSecondsRecord;
        QLabel *labelSnapshot;
        CCheckGroupWidget *snapFrame;
        QLabel *labelTour;
        CCheckGroupWidget *tourFrame;
        QLabel *labelPTZLink;
        QComboBox *comboBoxPTZActivitionChannel;
        QComboBox *comboBoxPTZActionOpr;
        QLineEdit *lineEditPTZActivitionParam;
        QLabel *labelAlarmSound;
        QComboBox *comboBoxAlarmSound;
        QPushButton *btnApply, *btnOK, *btnCancel;
    };

    explicit CDVRHumanDetect(QWidget *parent = nullptr);
    ~CDVRHumanDetect() override;

    // Whether the record holds an entry for a channel of the binding (-1: the first).
    static bool channelHasEntry(int channel) { return channel >= -1 && channel < Entries; }

    const Form &form() const { return m_form; }
    CAlarmPeriod *period() const { return m_pPeriod; }
    CAlarmLinkageEditor *linkageEditor() const { return m_pLinkage; }
    // The entry shown; -1 until an answer came.
    int entryIndex() const { return m_nChannel; }

    void onEnableAllControl(bool enabled);

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onOK();
    void onApply();
    void onEnableCheckStatusChanged(int state);
    void onPTZActivitionChannelSelected(int index);
    void onPTZActiveOprSelected(int action);
    void onPTZActivitionParamEdit(const QString &text);
    void onBtnPeriodSetting();
    void onGetAlarmPeriod();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    Tulmo_HumanDetectEntry *entry() const;
    void showNoEntry();

    Form m_form{};
    HUMAN_MOTION_DETECT_CONFIG *m_pRecord = nullptr;
    CAlarmPeriod *m_pPeriod;
    CAlarmLinkageEditor *m_pLinkage = nullptr;
    int m_nChannel = -1;
    QList<QWidget *> m_hiddenSettings;   // while the bound channel has no entry
};
