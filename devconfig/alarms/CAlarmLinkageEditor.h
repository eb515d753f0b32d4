#pragma once
#include <QObject>
#include <functional>

#include "platform/tulmoclient/DeviceConfigRecords.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class CAlarmPeriod;
class CCheckGroupWidget;
class CPTZActivationEditor;
struct sCommonInfo;

// A channel mask of the block as the page edits it: a check group, or a control of the page's
// own that loads and stores a whole mask the same way.
struct AlarmLinkageGroup
{
    AlarmLinkageGroup() = default;
    AlarmLinkageGroup(CCheckGroupWidget *group);

    QWidget *widget = nullptr;
    QWidget *companion = nullptr;   // shown and enabled with the widget
    std::function<void(int count, unsigned char *mask)> load;
    // Writes all 128 bytes; true when any channel is set.
    std::function<bool(unsigned char *mask)> store;
};

// An "OFF"/"ON" switch of the block with its label.
struct AlarmLinkageSwitch
{
    QLabel *label = nullptr;
    QComboBox *combo = nullptr;
};

// The page's controls of the block, under whatever names its form gives them. A null control is
// a row the page does not have: the block neither loads nor saves its field.
struct AlarmLinkageControls
{
    QLabel *labelAlarmOut = nullptr;
    AlarmLinkageGroup alarmOutFrame;
    QLabel *labelDelayAlarmOut = nullptr;
    QLineEdit *lineEditAlarmOutDelay = nullptr;
    QLabel *labelSecondAlarmOut = nullptr;

    QLabel *labelRecord = nullptr;
    AlarmLinkageGroup recordFrame;
    QLabel *labelDelayRecord = nullptr;
    QLineEdit *lineEditRecordDelay = nullptr;
    QLabel *labelSecondRecord = nullptr;

    QLabel *labelSnapshot = nullptr;
    AlarmLinkageGroup snapFrame;
    QLabel *labelTour = nullptr;
    AlarmLinkageGroup tourFrame;

    QLabel *labelPTZLink = nullptr;
    QComboBox *comboBoxPTZActivitionChannel = nullptr;
    QComboBox *comboBoxPTZActionOpr = nullptr;
    QLineEdit *lineEditPTZActivitionParam = nullptr;

    // The interval row, where the block owns it (a page that writes the interval itself leaves
    // it out).
    QLabel *labelInterval = nullptr;
    QLineEdit *lineEditInterval = nullptr;
    QLabel *labelSecondInterval = nullptr;

    QLabel *labelPeriod = nullptr;
    QAbstractButton *toolButtonPeriodSetting = nullptr;

    AlarmLinkageSwitch showMessage;
    AlarmLinkageSwitch sendEmail;
    AlarmLinkageSwitch writeLog;
    AlarmLinkageSwitch buzzer;
    AlarmLinkageSwitch ftp;
    AlarmLinkageSwitch phoneReport;
    AlarmLinkageSwitch mobileMessage;    // shown from the record, never written
    AlarmLinkageSwitch multiMedia;       // shown from the record, never written
    AlarmLinkageSwitch alarmSound;
    QCheckBox *checkBoxAlarmLights = nullptr;
};

// Which rows and switches the page shows, worked out by the page from its record and device.
// The alarm-output row follows the output count, the tour row the channel count, send e-mail
// always shows.
struct AlarmLinkageAbility
{
    bool recording = false;
    bool snapshot = false;
    bool ptz = false;
    bool buzzer = false;
    bool ftp = false;
    bool writeLog = false;
    bool phoneReport = false;
    bool showMessage = false;
    bool mobileMessage = false;
    bool multiMedia = false;
    bool alarmSound = false;

    // The six support flags of an alarm record's head, in head order: phone report, record,
    // snapshot, FTP, PTZ, write log (non-zero: supported).
    static AlarmLinkageAbility fromSupportFlags(const unsigned char *flags);
    // The bound device's switches of the video detect tabs: the buzzer unless the device says it
    // has none, show message unless the connection kind is 2.
    AlarmLinkageAbility &withDeviceSwitches(const sCommonInfo &info);
};

// What the 20-byte capability head of a detection record (types 302, 344, 73, 74 and 72) says
// of the block: its six support flags by their lowest bit, the channel count N (digital plus
// local, 0 to 128) and the alarm-output count A as stored (the block clamps it).
struct DetectionLinkageHead
{
    AlarmLinkageAbility ability;
    int channels = 0;
    int alarmOutputs = 0;

    static DetectionLinkageHead read(const char *record);
};

// The alarm linkage block: loads the page's controls from a linkage sub-record of the page's
// own buffer, checks and writes them back, and runs the PTZ row and the week schedule. It keeps
// no copy of the sub-record. Texts are translated in the page's context.
//
// A page builds its form and its CAlarmPeriod, then creates the editor over its controls; its
// PTZ and period slots forward to ptz() and to editSchedule/storeSchedule; onUpdateConfig calls
// setLinkage after the page's own fields, onSaveConfig sends only when saveLinkage agrees.
class CAlarmLinkageEditor : public QObject
{
    Q_OBJECT
public:
    static constexpr int LeastDelay = 10;
    static constexpr int MostRecordDelay = 300;
    static constexpr int MostAlarmOutDelay = 3000;
    static constexpr int MostInterval = 600;

    // The order of the save's steps, and which run.
    enum SaveOrder {
        // Alarm-output mask and delay, record mask, interval, record delay, snapshot and tour
        // masks, PTZ pairs, the PTZ byte, the switches; a refused delay stops it.
        AlarmOrder,
        // The same without the interval, which such a page writes itself or does not have.
        DetectionOrder,
        // The interval first; the alarm-output mask and delay only while the delay edit is
        // shown; then from the record mask on as above.
        IntervalFirst,
        // The tour mask, the PTZ pairs, the PTZ byte and the switches; nothing is checked.
        TourAndSwitches,
    };

    // Fills the switch combos and sets the validators. The page owns the schedule editor.
    CAlarmLinkageEditor(QWidget *page, CAlarmPeriod *period, const AlarmLinkageControls &controls);
    ~CAlarmLinkageEditor() override;

    // The sub-record at `offset` of a page's buffer (the buffer is aligned, the offsets are).
    static tagTulmo_AlarmLinkage *linkageAt(char *record, int offset);
    // Digital plus analog channels as a channel group takes them: 0 to 128.
    static int channelCount(qint64 digital, qint64 analog);

    void setLinkage(tagTulmo_AlarmLinkage *linkage, int channels, int alarmOutputs, const AlarmLinkageAbility &ability);
    // False when a delay is refused: its notice is shown, the fields written before the check
    // stay in the sub-record and the page must not send it.
    bool saveLinkage(tagTulmo_AlarmLinkage *linkage);
    void enableLinkage(bool enable);
    void setSaveOrder(SaveOrder order) { m_order = order; }
    // The notices of a refused alarm-output delay, for a page that words them its own way
    // (translated in the page's context, like every text of the block).
    void setAlarmOutNotices(const char *tooShort, const char *tooLong)
    {
        m_alarmOutShort = tooShort;
        m_alarmOutLong = tooLong;
    }
    SaveOrder saveOrder() const { return m_order; }
    // Loads the sub-record's schedule (null: what the editor last held) and runs the editor;
    // not modal, it is shown and the call returns at once.
    void editSchedule(tagTulmo_AlarmLinkage *linkage, bool modal = true);
    // Copies the editor's sheet into the sub-record: the one way the schedule changes.
    void storeSchedule(tagTulmo_AlarmLinkage *linkage);

    CPTZActivationEditor *ptz() const { return m_pPtz; }
    CAlarmPeriod *period() const { return m_pPeriod; }
    const AlarmLinkageControls &controls() const { return m_controls; }

private:
    QString translated(const char *source) const;
    bool checkDelay(QLineEdit *edit, int value, int most, const char *tooShort, const char *tooLong) const;
    struct SwitchField
    {
        AlarmLinkageSwitch pair;
        unsigned char tagTulmo_AlarmLinkage::*byte;
        bool AlarmLinkageAbility::*shown;   // null: always shown
        bool saved;                         // the message switches are shown from the record only
    };
    QList<SwitchField> switches() const;
    bool saveAlarmOut(tagTulmo_AlarmLinkage *linkage) const;
    void saveTourPtzAndSwitches(tagTulmo_AlarmLinkage *linkage) const;

    const char *m_context;
    CAlarmPeriod *m_pPeriod;
    AlarmLinkageControls m_controls;
    CPTZActivationEditor *m_pPtz;
    SaveOrder m_order = AlarmOrder;
    const char *m_alarmOutShort = "The time of alarmout delay must be more than the 10!";
    const char *m_alarmOutLong = "The time of alarmout delay must be less than the 3000!";
};
