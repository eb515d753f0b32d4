#pragma once
// A page that hosts the alarm linkage block over a camera-masking record (type 48: the 20-byte
// head, the block at 28), and the block's part of the unedited round-trip check.
#include <QVector>

#include "RoundTripCheck.h"
#include "devconfig/CConfigPageBase.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class CAlarmLinkageEditor;
class CAlarmPeriod;
class CCheckGroupWidget;

namespace tarvik::test {

// The fields the block owns in a sub-record at `offset`, for a page whose record sizes the block
// by `channels` and `alarmOutputs` (the page keeps those counts on the device with keptInt32).
// The masks and the two delays are kept as chosen values, so that the save goes through and
// the masks' normalisation is seen.
QVector<OwnedRange> alarmLinkageRanges(int offset, int channels, int alarmOutputs);

class LinkageTestPage : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int Type = 48;
    static constexpr int LinkageOffset = 28;

    explicit LinkageTestPage(QWidget *parent = nullptr);

    tagTulmo_DetectionHead *head() const { return reinterpret_cast<tagTulmo_DetectionHead *>(m_pRecord); }
    tagTulmo_AlarmLinkage *linkage() const;
    CAlarmLinkageEditor *editor() const { return m_pLinkage; }
    CAlarmPeriod *period() const { return m_pPeriod; }

    QLabel *labelAlarmOut, *labelDelayAlarmOut, *labelSecondAlarmOut;
    CCheckGroupWidget *alarmOutFrame;
    QLineEdit *lineEditAlarmOutDelay;
    QLabel *labelRecord, *labelDelayRecord, *labelSecondsRecord;
    CCheckGroupWidget *recordFrame;
    QLineEdit *lineEditRecordDelay;
    QLabel *labelSnapshot, *labelTour;
    CCheckGroupWidget *snapFrame, *tourFrame;
    QLabel *labelPTZLink;
    QComboBox *comboBoxPTZActivitionChannel, *comboBoxPTZActionOpr;
    QLineEdit *lineEditPTZActivitionParam;
    QLabel *labelInterval, *labelSecondInterval;
    QLineEdit *lineEditInterval;
    QLabel *label_2;
    QToolButton *toolButtonPeriodSetting;
    QLabel *labelShowMessage, *labelSendEmail, *labelWriteLog, *labelBuzzer, *labelFTP, *labelPMS, *labelMobileMsg,
        *labelMultiMedia;
    QComboBox *comboBoxShowMessage, *comboBoxSendEmail, *comboBoxWriteLog, *comboBoxBuzzer, *comboBoxFTP,
        *comboBoxPhoneReport, *comboBoxMobileMsg, *comboBoxMultiMedia;

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onPTZActivitionChannelSelected(int index);
    void onPTZActiveOprSelected(int action);
    void onPTZActivitionParamEdit(const QString &text);
    void onBtnPeriodSetting();
    void onGetAlarmPeriod();

private:
    char *m_pRecord = nullptr;
    CAlarmPeriod *m_pPeriod;
    CAlarmLinkageEditor *m_pLinkage = nullptr;
};

} // namespace tarvik::test
