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
class CFaceDetectSelectAreaConfig;

// The "Face Detect" tab of the intelligent alarm page (type 74): the bound channel's face
// detection, its area drawn on a picture of the channel, the interval, and the linkage block with
// its four channel sets as combos. The intelligent alarm page's row saves it; its own buttons
// stay hidden.
class CFaceDetectConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int Type = 74;

    struct Form : DetectionSwitches, DetectionComboRows
    {
        QCheckBox *checkBoxEnable;
        QLabel *label;
        QComboBox *comboBoxSensitivity;
        QLabel *labelDetectArea;
        QToolButton *toolButtonDetectAreaSetting;
        QLabel *label_2;
        QToolButton *toolButtonPeriodSetting;
        QLabel *label_4, *label_5;
        QLineEdit *lineEditInterval;
        QToolButton *toolButtonApply, *toolButtonOK, *toolButtonCancel;
    };

    explicit CFaceDetectConfig(QWidget *parent = nullptr);
    ~CFaceDetectConfig() override;

    const Form &form() const { return m_form; }
    CAlarmPeriod *period() const { return m_pPeriod; }
    CAlarmLinkageEditor *linkageEditor() const { return m_pLinkage; }
    CFaceDetectSelectAreaConfig *areaDialog() const { return m_pArea; }
    CChannelEnableCombo *alarmOutSet() const { return m_form.alarmOutSet; }
    CChannelEnableCombo *recordSet() const { return m_form.recordSet; }
    CChannelEnableCombo *snapshotSet() const { return m_form.snapshotSet; }
    CChannelEnableCombo *tourSet() const { return m_form.tourSet; }

    void onEnableAllControl(bool on);

signals:
    // Asks the frame for a snapshot of the bound channel.
    void catchPicture();
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onEnableCheckStatusChanged(int state);
    void onBtnLprInfoSetting();
    // The snapshot the frame took, as a file path: opens the area dialog on it while this tab
    // is the one shown.
    void onUpdateCapturePic(QString path);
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
    void onPTZActiveOprSelected(int action);
    void onPTZActivitionChannelSelected(int index);
    void onPTZActivitionParamEdit(const QString &text);
    void onOK();
    void onApply();

private:
    void buildForm();
    Tulmo_FaceCheckEntry *entry() const;
    tagTulmo_FaceRect *faceRect() const;
    tagTulmo_AlarmLinkage *linkage() const;
    // The area dialog and the schedule editor are windows of their own: a disabled one could
    // not even be closed.
    void keepWindowsEnabled();

    Form m_form{};
    FACE_CHECK_ALARM_CONFIG_INFO *m_pConfig = nullptr;
    CAlarmPeriod *m_pPeriod = nullptr;
    CFaceDetectSelectAreaConfig *m_pArea = nullptr;
    CAlarmLinkageEditor *m_pLinkage = nullptr;
};
