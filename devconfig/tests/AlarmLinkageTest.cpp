// The alarm linkage block on a page that hosts its controls: which rows and switches show, the
// PTZ items and the pairs they save, the two delay checks and what a refused save leaves, masks
// and PTZ pairs past the counts, the switch bytes, the schedule's one road, and the unedited
// round trip through the simulated device.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "AlarmLinkageFixture.h"
#include "ConfigFixture.h"
#include "ModalAnswerer.h"
#include "Typing.h"
#include "core/CProgramClock.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/alarms/CCheckGroupWidget.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ConfigTest;
using tarvik::test::LinkageTestPage;
using tarvik::test::ModalAnswerer;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;
using tarvik::test::typeText;

namespace {

// load() puts this handle both into _commonInfo and into the onUpdateConfig call, so that the two
// agree.
constexpr long kDevice = 7;
// Row of the schedule, among rows 0 to 6, that the editor changes when the program clock stands on
// kAWednesday. The two constants have to name the same weekday.
constexpr int kWednesday = 3;
const QDate kAWednesday(2024, 5, 15);

// The wording is stricter than the check: the limits themselves are accepted. Alarm output delays
// pass from 10 to 3000 and record delays from 10 to 300, so 9 and 3001, or 9 and 301, bring up
// these notices.
const char kAlarmOutShort[] = "The time of alarmout delay must be more than the 10!";
const char kAlarmOutLong[] = "The time of alarmout delay must be less than the 3000!";
const char kRecordShort[] = "The time of record delay must be more than the 10!";
const char kRecordLong[] = "The time of record delay must be less than the 300!";

// The camera-masking record the test page edits.
struct MaskingRecord
{
    // The head takes bytes 0 to 19, enable is byte 20, three reserved bytes follow and sensitivity
    // is at 24, which puts the block at 28.
    tagTulmo_DetectionHead head;
    unsigned char enable;
    unsigned char reserved21[3];
    int sensitivity;
    tagTulmo_AlarmLinkage linkage;
};
// The struct is copied as raw bytes into and out of the page's buffer, so a size or offset that
// drifted would make the tests read the wrong fields.
static_assert(sizeof(MaskingRecord) == 2588, "MaskingRecord");
static_assert(offsetof(MaskingRecord, linkage) == LinkageTestPage::LinkageOffset, "MaskingRecord");

// The order is that of the six flag bytes in the head, counted from phoneAlarm, because the values
// serve as an index into them. A value added or moved here would clear a different flag.
enum Support { Phone, Record, Snap, Ftp, Ptz, Log };

// A record that passes a save as it stands: all six support flags set and both delays within their
// limits. Tests then spoil just the fields they are about. By default it has 2 + 2 = 4 channels
// and 2 alarm outputs.
MaskingRecord fixtureRecord(int digital = 2, int analog = 2, int outputs = 2)
{
    MaskingRecord r;
    // Zeroed as a whole first, so that the byte comparisons made later do not meet leftover stack
    // contents.
    std::memset(&r, 0, sizeof r);
    std::memset(&r.head, 1, 6);
    r.head.digitalChannels = digital;
    r.head.analogChannels = analog;
    r.head.alarmOutputs = outputs;
    r.linkage.recordDelay = 30;
    r.linkage.alarmOutDelay = 120;
    // Actions cycle through 1, 2 and 3 while the numbers keep rising, so no two entries are alike
    // and a pair saved into the wrong entry shows. Entry 4, for example, is {2, 104}.
    for (int i = 0; i < Tulmo_LinkagePtzEntries; ++i)
        r.linkage.ptz[i] = {1 + i % 3, 100 + i};
    for (int day = 0; day < 7; ++day) {
        // Section 0 gets 0 as its first value and section 1 gets 1, and the other values grow with
        // s, so neighbouring sections differ. The schedule test counts on section 0 being off,
        // since its click has to turn it on.
        for (int s = 0; s < 6; ++s)
            r.linkage.workSheet.sections[day][s] = {s % 2, s * 4, 0, 0, s * 4 + 2, 30, 0};
    }
    return r;
}

// Compares raw bytes, so a change to any field of any section makes the sheets differ.
bool sameSheet(const tagTulmo_WorkSheet &a, const tagTulmo_WorkSheet &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Drives the page directly, with no frame around it: load() puts a record into the page's buffer
// and announces it, the test edits widgets, save() runs the page's save, and buffer() shows what
// it left. A refused save can leave the buffer partly changed, so the tests look at save() and
// buffer() separately.
class AlarmLinkageTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // The message box is one shared instance; a notice left by an earlier test would otherwise
        // be taken for one raised here.
        FancyMessageBox::Instance()->setText(QString());
        m_page = std::make_unique<LinkageTestPage>();
    }
    void TearDown() override
    {
        // The answerer outlives the test, and the schedule test's handler holds references to that
        // test's local variables, so it must not stay installed.
        ModalAnswerer::instance().setDialogHandler(nullptr);
        // The fixed date is global too and would carry over into later tests.
        CProgramClock::reset();
        m_page.reset();
        ConfigTest::TearDown();
    }

    // The record as the frame fills the page's buffer, from a device of this connection kind.
    void load(const MaskingRecord &record, int connectionKind = 0, unsigned char buzzerByte = 0)
    {
        // Cleared on each load, so that a buzzer byte from an earlier case does not linger. It is
        // a member because _commonInfo keeps its address after load() returns.
        m_ability = {};
        m_ability.ability[Tulmo_Ability_NoBuzzer] = buzzerByte;
        CConfigPageBase::_commonInfo.lDeviceID = kDevice;
        CConfigPageBase::_commonInfo.nChannel = 0;
        CConfigPageBase::_commonInfo.nDeviceType = connectionKind;
        CConfigPageBase::_commonInfo.pSystemFunction = &m_ability;
        // The buffer is filled before the update is announced: onUpdateConfig gets a null data
        // pointer here, so the page has to take the record from its buffer.
        std::memcpy(m_page->recordBuffer(), &record, sizeof record);
        m_page->onUpdateConfig(LinkageTestPage::Type, kDevice, 0, nullptr, 1);
    }
    // Saves; whether the page handed its record on.
    bool save()
    {
        // The spy is new for each call and is attached before the save, so the count covers this
        // save alone. A refused save emits nothing and gives false.
        QSignalSpy sent(m_page.get(), &CConfigPageBase::saveConfig);
        m_page->onSaveConfig();
        return sent.count() == 1;
    }
    // Returns a copy, so a result that a test holds on to does not change with later edits or
    // saves.
    MaskingRecord buffer() const
    {
        MaskingRecord r;
        std::memcpy(&r, m_page->recordBuffer(), sizeof r);
        return r;
    }
    QStringList itemTexts() const
    {
        QStringList texts;
        for (int i = 0; i < m_page->comboBoxPTZActivitionChannel->count(); ++i)
            texts << m_page->comboBoxPTZActivitionChannel->itemText(i);
        return texts;
    }
    // An item's value packs the pair into one integer, the action above the low 16 bits and the
    // number in them: action 1 with number 5 is 0x10005.
    int itemValue(int index) const
    {
        return m_page->comboBoxPTZActivitionChannel->itemData(index, Qt::UserRole).toInt();
    }
    void selectChannel(int index) { m_page->comboBoxPTZActivitionChannel->setCurrentIndex(index); }
    void chooseAction(int action) { m_page->comboBoxPTZActionOpr->setCurrentIndex(action); }

    SDK_SystemFunction m_ability{};
    std::unique_ptr<LinkageTestPage> m_page;
};

// All cases run on the same page, one load after another, and the complete set of hidden widgets
// is compared each time. A row that a case hides and the next load fails to bring back is
// therefore caught as well.
TEST_F(AlarmLinkageTest, RowsAndSwitchesFollowTheCountsTheFlagsAndTheDevice)
{
    const QStringList alarmOutRow = {"labelAlarmOut", "alarmOutFrame", "labelDelayAlarmOut", "lineEditAlarmOutDelay",
                                     "labelSecondAlarmOut"};
    const QStringList recordRow = {"labelRecord", "recordFrame", "labelDelayRecord", "lineEditRecordDelay",
                                   "labelSecondsRecord"};
    const QStringList ptzRow = {"labelPTZLink", "comboBoxPTZActivitionChannel", "comboBoxPTZActionOpr",
                                "lineEditPTZActivitionParam"};
    // The host page hides these four itself. They are left out of the comparison, but each case
    // checks that a load does not bring them back.
    const QStringList pageHides = {"labelMobileMsg", "comboBoxMobileMsg", "labelMultiMedia", "comboBoxMultiMedia"};
    // Counts are cut to what the record can hold: 100 + 100 channels give 64 PTZ items and 128
    // check boxes, and -3 outputs count as none. Ability byte 104 hides the buzzer row at 2 as
    // well as at 1, so it is not read by its lowest bit as the switch bytes are.
    const struct
    {
        const char *name;
        int digital, analog, outputs;
        int clearFlag;   // -1: every support flag set
        int connectionKind;
        unsigned char buzzerByte;   // ability byte 104
        QStringList hidden;
        int ptzItems;
    } cases[] = {
        {"everything", 2, 2, 2, -1, 0, 0, {}, 4},
        {"no alarm outputs", 2, 2, 0, -1, 0, 0, alarmOutRow, 4},
        {"no record support", 2, 2, 2, Record, 0, 0, recordRow, 4},
        {"no snapshot support", 2, 2, 2, Snap, 0, 0, {"labelSnapshot", "snapFrame"}, 4},
        {"one channel", 0, 1, 2, -1, 0, 0, {"labelTour", "tourFrame"}, 1},
        {"PTZ off", 2, 2, 2, Ptz, 0, 0, ptzRow, 4},
        {"no phone report", 2, 2, 2, Phone, 0, 0, {"labelPMS", "comboBoxPhoneReport"}, 4},
        {"no FTP", 2, 2, 2, Ftp, 0, 0, {"labelFTP", "comboBoxFTP"}, 4},
        {"no log", 2, 2, 2, Log, 0, 0, {"labelWriteLog", "comboBoxWriteLog"}, 4},
        {"ability byte 104", 2, 2, 2, -1, 0, 1, {"labelBuzzer", "comboBoxBuzzer"}, 4},
        {"ability byte 104 without its low bit", 2, 2, 2, -1, 0, 2, {"labelBuzzer", "comboBoxBuzzer"}, 4},
        {"connection kind 2", 2, 2, 2, -1, 2, 0, {"labelShowMessage", "comboBoxShowMessage"}, 4},
        {"more channels and outputs than a mask holds", 100, 100, 200, -1, 0, 0, {}, 64},
        {"no channels, negative outputs", 0, 0, -3, -1, 0, 0,
         alarmOutRow + QStringList{"labelTour", "tourFrame"}, 0},
    };
    const QStringList names = alarmOutRow + recordRow + ptzRow
        + QStringList{"labelSnapshot", "snapFrame", "labelTour", "tourFrame", "label", "lineEditInterval", "label_3",
                      "label_2", "NormalControlButton", "labelShowMessage", "comboBoxShowMessage", "labelSendEmail",
                      "comboBoxSendEmail", "labelWriteLog", "comboBoxWriteLog", "labelBuzzer", "comboBoxBuzzer",
                      "labelFTP", "comboBoxFTP", "labelPMS", "comboBoxPhoneReport"};
    QList<QWidget *> all;
    for (const QString &name : names + pageHides) {
        all << m_page->findChild<QWidget *>(name);
        ASSERT_NE(all.last(), nullptr) << qPrintable(name);
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MaskingRecord record = fixtureRecord(c.digital, c.analog, c.outputs);
        record.linkage.ptz[0] = {1, 9};   // an action that shows the number edit
        // The flags are reached by index from phoneAlarm: Record is 1, so it clears the byte right
        // after it.
        if (c.clearFlag >= 0)
            (&record.head.phoneAlarm)[c.clearFlag] = 0;
        load(record, c.connectionKind, c.buzzerByte);
        QStringList hidden;
        // The page is never shown in this test, so isVisible() would be false throughout;
        // isHidden() tells whether the widget itself was hidden.
        for (QWidget *widget : all) {
            if (widget->isHidden() && !pageHides.contains(widget->objectName()))
                hidden << widget->objectName();
        }
        QStringList expected = c.hidden;
        // The number edit shows only for an action other than None on a shown PTZ row.
        if (c.ptzItems == 0 && !expected.contains("lineEditPTZActivitionParam"))
            expected << "lineEditPTZActivitionParam";
        // The widgets are gathered in the order of names, while the cases list theirs in any
        // order, so both lists are sorted before comparing.
        hidden.sort();
        expected.sort();
        EXPECT_EQ(hidden, expected);
        EXPECT_EQ(m_page->comboBoxPTZActivitionChannel->count(), c.ptzItems);
        for (const QString &name : pageHides)
            EXPECT_TRUE(m_page->findChild<QWidget *>(name)->isHidden()) << qPrintable(name) << " is the page's own";
        EXPECT_EQ(m_page->recordFrame->count(), qBound(0, c.digital + c.analog, 128));
        EXPECT_EQ(m_page->alarmOutFrame->count(), qBound(0, c.outputs, 128));
    }

    // The last case has left rows hidden. Enabling and disabling has to reach those too, and the
    // four widgets the page hides.
    m_page->editor()->enableLinkage(false);
    for (QWidget *widget : all)
        EXPECT_FALSE(widget->isEnabled()) << qPrintable(widget->objectName());
    m_page->editor()->enableLinkage(true);
    for (QWidget *widget : all)
        EXPECT_TRUE(widget->isEnabled()) << qPrintable(widget->objectName());
}

// A save has two sources for a pair: an item the user edited gives its own value, and an untouched
// one gives back what the device sent. The test mixes both kinds, with stored pairs that an item
// cannot fully express.
TEST_F(AlarmLinkageTest, PtzItemsCarryTheirPairsAndUntouchedItemsSaveWhatWasLoaded)
{
    MaskingRecord record = fixtureRecord(2, 2);
    record.linkage.ptz[0] = {2, 9};
    // 7 is no action the list knows. The item reads None but still shows its number, unlike an
    // item set to None by hand, whose text drops it.
    record.linkage.ptz[1] = {7, 5};
    record.linkage.ptz[2] = {1, 5};
    // 70000 is 0x11170 and does not fit into 16 bits, so packing it into the item value would
    // damage the pair. It survives the save because the item is not edited.
    record.linkage.ptz[3] = {1, 70000};
    load(record);
    EXPECT_EQ(itemTexts(), QStringList({"Channel1-Cruise-9", "Channel2-None-5", "Channel3-Preset-5",
                                        "Channel4-Preset-70000"}));
    EXPECT_EQ(itemValue(2), 0x10005);
    // A load selects the first item, and the action list and number edit show that item's pair.
    EXPECT_EQ(m_page->comboBoxPTZActivitionChannel->currentIndex(), 0);
    EXPECT_EQ(m_page->comboBoxPTZActionOpr->currentText(), "Cruise");
    EXPECT_EQ(m_page->lineEditPTZActivitionParam->text(), "9");
    EXPECT_FALSE(m_page->lineEditPTZActivitionParam->isHidden());

    selectChannel(2);
    EXPECT_EQ(m_page->comboBoxPTZActionOpr->currentIndex(), 1);
    chooseAction(0);
    EXPECT_EQ(itemTexts()[2], "Channel3-None");
    EXPECT_TRUE(m_page->lineEditPTZActivitionParam->isHidden());
    EXPECT_EQ(itemValue(2), 5) << "None keeps the number";

    selectChannel(0);
    EXPECT_FALSE(m_page->lineEditPTZActivitionParam->isHidden());
    // An emptied number counts as 0: the value becomes 0x20000, action 2 with number 0, and that
    // is what the save writes.
    typeText(m_page->lineEditPTZActivitionParam, QString());
    EXPECT_EQ(itemTexts()[0], "Channel1-Cruise-");
    EXPECT_EQ(itemValue(0), 0x20000);

    selectChannel(1);
    EXPECT_EQ(itemTexts()[1], "Channel2-None-5") << "an unknown action reads None";
    // Selecting an item fills the action list and the number edit from code. If that counted as an
    // edit, the stored {7, 5} would be saved as {0, 5}.
    selectChannel(3);
    EXPECT_EQ(itemTexts()[1], "Channel2-None-5") << "visiting an item edits nothing";
    ASSERT_TRUE(save());
    MaskingRecord saved = buffer();
    EXPECT_EQ(saved.linkage.ptz[0].action, 2);
    EXPECT_EQ(saved.linkage.ptz[0].number, 0);
    EXPECT_EQ(saved.linkage.ptz[1].action, 7) << "saved unchanged";
    EXPECT_EQ(saved.linkage.ptz[1].number, 5);
    EXPECT_EQ(saved.linkage.ptz[2].action, 0);
    EXPECT_EQ(saved.linkage.ptz[2].number, 5);
    EXPECT_EQ(saved.linkage.ptz[3].action, 1) << "an untouched item keeps its stored pair";
    EXPECT_EQ(saved.linkage.ptz[3].number, 70000);
    EXPECT_EQ(saved.linkage.ptzOn, 1);

    selectChannel(2);
    // The action comes first, because None had hidden the number edit that is typed into next.
    chooseAction(1);
    typeText(m_page->lineEditPTZActivitionParam, "007");
    // The text keeps the zeros as typed while the value holds the plain number 7.
    EXPECT_EQ(itemTexts()[2], "Channel3-Preset-007");
    EXPECT_EQ(itemValue(2), 0x10007);
    selectChannel(3);
    // From this edit on, the stored 70000 no longer counts; the save writes {1, 12}.
    typeText(m_page->lineEditPTZActivitionParam, "12");
    EXPECT_EQ(itemTexts()[3], "Channel4-Preset-12");
    ASSERT_TRUE(save());
    saved = buffer();
    EXPECT_EQ(saved.linkage.ptz[2].action, 1);
    EXPECT_EQ(saved.linkage.ptz[2].number, 7);
    EXPECT_EQ(saved.linkage.ptz[3].action, 1) << "an edited item follows the item rule";
    EXPECT_EQ(saved.linkage.ptz[3].number, 12);
    // Four channels give items 0 to 3, so entry 4 has no item and keeps its {2, 104}.
    EXPECT_EQ(saved.linkage.ptz[4].action, record.linkage.ptz[4].action) << "past the channel count";
    EXPECT_EQ(saved.linkage.ptz[4].number, record.linkage.ptz[4].number);

    // A load replaces what was edited and not saved.
    selectChannel(0);
    // The load has to drop the mark of the edit along with its value; otherwise the next save
    // would write action 3 instead of the loaded {2, 9}.
    chooseAction(3);
    load(record);
    EXPECT_EQ(itemTexts()[0], "Channel1-Cruise-9");
    ASSERT_TRUE(save());
    EXPECT_EQ(buffer().linkage.ptz[0].action, 2);
    EXPECT_EQ(buffer().linkage.ptz[0].number, 9);
}

// The alarm output delay is checked before the record delay, and the first failure ends the save:
// with "9" and "301" both wrong, the notice is the alarm output one. An empty edit is refused as
// too short.
TEST_F(AlarmLinkageTest, DelaysAreCheckedOnHiddenRowsTooAndARefusedSaveSendsNothing)
{
    const struct
    {
        const char *alarmOut;
        const char *record;
        const char *notice;   // null: accepted
    } cases[] = {
        {"10", "10", nullptr},
        {"3000", "300", nullptr},
        {"9", "100", kAlarmOutShort},
        {"3001", "100", kAlarmOutLong},
        {"100", "9", kRecordShort},
        {"100", "301", kRecordLong},
        {"9", "301", kAlarmOutShort},
        {"", "100", kAlarmOutShort},
        {"100", "", kRecordShort},
    };
    // The table runs twice. In the second pass zero outputs hide the alarm output row and a
    // cleared hddRecord hides the record row, yet the same values must be refused with the same
    // notices.
    for (const bool hiddenRows : {false, true}) {
        MaskingRecord record = fixtureRecord(2, 2, hiddenRows ? 0 : 2);
        if (hiddenRows)
            record.head.hddRecord = 0;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.alarmOut) + " / " + c.record + (hiddenRows ? ", rows hidden" : ""));
            load(record);
            // Makes sure that the second pass really works on a hidden edit.
            ASSERT_EQ(m_page->lineEditRecordDelay->isHidden(), hiddenRows);
            // setText() does not go through the checks that limit typing, so values out of range
            // reach the save.
            m_page->lineEditAlarmOutDelay->setText(QString::fromLatin1(c.alarmOut));
            m_page->lineEditRecordDelay->setText(QString::fromLatin1(c.record));
            // Cleared before each save, so that an accepted case can be told by its empty notice.
            FancyMessageBox::Instance()->setText(QString());
            EXPECT_EQ(save(), c.notice == nullptr);
            EXPECT_EQ(notice(), c.notice ? QString::fromLatin1(c.notice) : QString());
        }
    }

    // Stored out of range: the edits show what no one could type, and the save refuses it.
    MaskingRecord stored = fixtureRecord(2, 2, 0);
    stored.head.hddRecord = 0;
    stored.linkage.alarmOutDelay = 3001;
    load(stored);
    EXPECT_EQ(m_page->lineEditAlarmOutDelay->text(), "3001");
    EXPECT_FALSE(save());
    EXPECT_EQ(notice(), kAlarmOutLong);

    // What a refused record delay leaves: the steps before it are in the buffer, none after.
    MaskingRecord record = fixtureRecord(2, 2, 2);
    record.linkage.alarmOutChannels[1] = 1;
    record.linkage.alarmOutChannels[5] = 1;   // past the two outputs
    // Any byte other than zero is a set channel; the save turns this 4 into 1.
    record.linkage.recordChannels[0] = 4;
    record.linkage.recordChannels[9] = 1;     // past the four channels
    record.linkage.snapChannels[9] = 1;
    record.linkage.interval = 77;
    record.linkage.ptzOn = 0;
    record.linkage.showMessage = 3;
    record.linkage.recordDelay = 9;
    load(record);
    // Typed over the loaded 77 to show that the interval is written before the record delay is
    // checked.
    m_page->lineEditInterval->setText("45");
    EXPECT_FALSE(save());
    EXPECT_EQ(notice(), kRecordShort);
    // The steps that ran are the alarm output mask, its switch and its delay, then the record mask
    // and its switch, then the interval. The record delay of 9 ends the save there, with no undo
    // of what is already written.
    const MaskingRecord left = buffer();
    EXPECT_EQ(left.linkage.alarmOutChannels[1], 1);
    EXPECT_EQ(left.linkage.alarmOutChannels[5], 0);
    EXPECT_EQ(left.linkage.alarmOutOn, 1);
    EXPECT_EQ(left.linkage.alarmOutDelay, 120);
    EXPECT_EQ(left.linkage.recordChannels[0], 1);
    EXPECT_EQ(left.linkage.recordChannels[9], 0);
    EXPECT_EQ(left.linkage.recordOn, 1);
    EXPECT_EQ(left.linkage.interval, 45);
    EXPECT_EQ(left.linkage.recordDelay, 9);
    EXPECT_EQ(left.linkage.snapChannels[9], 1) << "the snapshot step never ran";
    // A completed save sets ptzOn to 1, so the 0 shows that the PTZ step was not reached. In the
    // same way showMessage would have become 1 and not stayed 3.
    EXPECT_EQ(left.linkage.ptzOn, 0);
    EXPECT_EQ(left.linkage.showMessage, 3);
}

// There are more channels here, 80, than PTZ entries, 64. Code that looped over the channels when
// saving pairs would write entries 64 to 79 beyond the array, which is why the pairs and the
// schedule are compared whole.
TEST_F(AlarmLinkageTest, EightyChannelsKeepTheScheduleAndTheMasksEndAtTheCount)
{
    MaskingRecord record = fixtureRecord(48, 32, 4);
    // The masks are filled over their full length, past the 80 channels and the 4 outputs, to see
    // that the save clears the rest.
    for (int i = 0; i < Tulmo_LinkageMaskSize; ++i) {
        record.linkage.recordChannels[i] = i % 3 == 0 ? 1 : 0;
        record.linkage.tourChannels[i] = i % 5 == 0 ? 2 : 0;   // only bit 1: still a set byte
        record.linkage.snapChannels[i] = i >= 80 ? 1 : 0;      // nothing below the count
        record.linkage.alarmOutChannels[i] = 1;
    }
    record.linkage.showMessage = 2;
    record.linkage.sendEmail = 3;
    record.linkage.writeLog = 1;
    record.linkage.buzzer = 0;
    // Only bit 0 counts in a switch: 0xfe has it clear and shows as off, 0xff has it set and shows
    // as on.
    record.linkage.ftp = 0xfe;
    record.linkage.phoneReport = 0xff;
    record.linkage.mobileMessage = 3;
    record.linkage.multiMedia = 1;
    load(record);
    EXPECT_EQ(m_page->comboBoxPTZActivitionChannel->count(), 64);
    EXPECT_EQ(m_page->recordFrame->count(), 80);
    EXPECT_EQ(m_page->comboBoxShowMessage->currentText(), "OFF") << "a switch reads its lowest bit";
    EXPECT_EQ(m_page->comboBoxSendEmail->currentText(), "ON");
    EXPECT_EQ(m_page->comboBoxFTP->currentIndex(), 0);
    EXPECT_EQ(m_page->comboBoxPhoneReport->currentIndex(), 1);
    EXPECT_EQ(m_page->comboBoxMobileMsg->currentIndex(), 1);
    EXPECT_EQ(m_page->comboBoxMultiMedia->currentIndex(), 1);
    m_page->comboBoxMobileMsg->setCurrentIndex(0);
    m_page->comboBoxMultiMedia->setCurrentIndex(0);
    // The buzzer is the edited switch that must reach the record. The two lists changed just above
    // belong to bytes the save leaves alone.
    m_page->comboBoxBuzzer->setCurrentIndex(1);
    ASSERT_TRUE(save());

    const MaskingRecord saved = buffer();
    EXPECT_EQ(std::memcmp(saved.linkage.ptz, record.linkage.ptz, sizeof record.linkage.ptz), 0);
    EXPECT_EQ(std::memcmp(&saved.linkage.workSheet, &record.linkage.workSheet, sizeof(tagTulmo_WorkSheet)), 0)
        << "no PTZ pair lands on the schedule";
    for (int i = 0; i < Tulmo_LinkageMaskSize; ++i) {
        SCOPED_TRACE(i);
        // Channel 78 is below the count and divisible by 3, so it stays 1; channel 81 was loaded
        // as 1 but lies past the count and comes back as 0.
        EXPECT_EQ(saved.linkage.recordChannels[i], i < 80 && i % 3 == 0 ? 1 : 0);
        EXPECT_EQ(saved.linkage.tourChannels[i], i < 80 && i % 5 == 0 ? 1 : 0);
        EXPECT_EQ(saved.linkage.snapChannels[i], 0);
        EXPECT_EQ(saved.linkage.alarmOutChannels[i], i < 4 ? 1 : 0);
    }
    EXPECT_EQ(saved.linkage.recordOn, 1);
    EXPECT_EQ(saved.linkage.tourOn, 1);
    // The loaded snapshot mask was set from channel 80 up, where there are no channels. With no
    // channel left, its switch goes off.
    EXPECT_EQ(saved.linkage.snapOn, 0);
    EXPECT_EQ(saved.linkage.alarmOutOn, 1);
    const unsigned char switches[] = {saved.linkage.showMessage, saved.linkage.sendEmail, saved.linkage.writeLog,
                                      saved.linkage.buzzer,      saved.linkage.ftp,       saved.linkage.phoneReport};
    // By position: 2 becomes 0, 3 becomes 1, 1 stays, the buzzer's 0 was switched to 1, 0xfe
    // becomes 0 and 0xff becomes 1. Each byte is written as a plain 0 or 1.
    const unsigned char expected[] = {0, 1, 1, 1, 0, 1};
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(switches), 6),
              QByteArray(reinterpret_cast<const char *>(expected), 6));
    EXPECT_EQ(saved.linkage.mobileMessage, 3) << "shown, never written";
    EXPECT_EQ(saved.linkage.multiMedia, 1);
}

TEST_F(AlarmLinkageTest, TheScheduleChangesOnlyThroughTheEditor)
{
    // Set before the editor opens, since the day it works on follows the program clock.
    CProgramClock::setToday(kAWednesday);
    MaskingRecord record = fixtureRecord();
    load(record);
    CAlarmPeriod *period = m_page->period();
    bool confirm = true;
    tagTulmo_WorkSheet shown{};
    // Runs while the editor is open; the click that opens it returns after the handler has closed
    // it again. It captures by reference, so changing confirm between clicks picks the button for
    // the next run.
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        if (window != period)
            return false;
        // Taken before the check box is clicked, so it holds the sheet as the editor presented it
        // and not the edit.
        shown = period->m_workSheet;
        period->findChild<QCheckBox *>("checkBoxTime1")->click();
        const QList<QToolButton *> buttons = period->findChildren<QToolButton *>();
        for (QToolButton *button : buttons) {
            if (button->text() == (confirm ? QStringLiteral("OK") : QStringLiteral("Cancel"))) {
                button->click();
                break;
            }
        }
        return true;
    });

    // Cancel: the record keeps its sheet.
    confirm = false;
    m_page->toolButtonPeriodSetting->click();
    EXPECT_EQ(std::memcmp(&shown, &record.linkage.workSheet, sizeof shown), 0) << "the editor shows the record's sheet";
    EXPECT_TRUE(sameSheet(buffer().linkage.workSheet, record.linkage.workSheet));

    // OK: the sheet is in the record at once, before any save.
    confirm = true;
    // The editor has to start from the record's sheet again. Had it kept the cancelled tick, this
    // click would turn section 0 off instead of on.
    m_page->toolButtonPeriodSetting->click();
    tagTulmo_WorkSheet expected = record.linkage.workSheet;
    expected.sections[kWednesday][0].enable = 1;
    EXPECT_TRUE(sameSheet(buffer().linkage.workSheet, expected));
    ASSERT_TRUE(save());
    EXPECT_TRUE(sameSheet(buffer().linkage.workSheet, expected)) << "the save leaves it";

    // Without a sub-record the editor shows what it last held.
    m_page->editor()->editSchedule(nullptr);
    EXPECT_EQ(shown.sections[kWednesday][0].enable, 1);

    // The editor is not opened here: the load alone has to replace the sheet it still holds.
    load(record);
    EXPECT_EQ(std::memcmp(&period->m_workSheet, &record.linkage.workSheet, sizeof expected), 0)
        << "a load hands the editor the device's sheet";
}

// The other side of the hidden-row test above: in this save order a hidden alarm output delay is
// not checked, so a stored 0 does not block the save.
TEST_F(AlarmLinkageTest, TheIntervalFirstOrderRunsTheAlarmOutputStepOnlyWhileItsDelayShows)
{
    m_page->editor()->setSaveOrder(CAlarmLinkageEditor::IntervalFirst);
    MaskingRecord record = fixtureRecord(2, 2, 0);   // no outputs: the delay edit is hidden
    record.linkage.alarmOutDelay = 0;
    record.linkage.alarmOutChannels[0] = 1;          // past the count: the step would clear it
    // Too short on purpose: it stops the first save after the interval step, so that the buffer
    // shows what had run by then.
    record.linkage.recordDelay = 5;
    load(record);
    m_page->lineEditInterval->setText("45");
    EXPECT_FALSE(save());
    EXPECT_EQ(notice(), kRecordShort);
    EXPECT_EQ(buffer().linkage.interval, 45) << "the interval comes first";
    EXPECT_EQ(buffer().linkage.alarmOutChannels[0], 1) << "the hidden alarm-output step never ran";
    // With this delay in range the save goes through, although the alarm output delay is still 0.
    m_page->lineEditRecordDelay->setText("30");
    EXPECT_TRUE(save());
    EXPECT_EQ(buffer().linkage.alarmOutDelay, 0);
    EXPECT_EQ(buffer().linkage.ptzOn, 1);

    // Shown, the delay is checked as in the other orders.
    record = fixtureRecord(2, 2, 2);
    record.linkage.alarmOutDelay = 0;
    load(record);
    EXPECT_FALSE(save());
    EXPECT_EQ(notice(), kAlarmOutShort);
}

// Sends a record through the simulated device and back without an edit, and compares what returns
// outside the ranges the block owns. It uses a page of its own inside the frame, not m_page, which
// load() feeds by hand.
class AlarmLinkageRoundTripTest : public AlarmLinkageTest
{
protected:
    // `support`: the six support flags of the head all set or all clear (hidden rows go back too).
    ::testing::AssertionResult trip(int digital, int analog, int outputs, bool support = true)
    {
        auto *page = new LinkageTestPage(frame());
        RoundTrip t;
        t.page = page;
        t.type = LinkageTestPage::Type;
        t.channel = 0;
        // The counts are pinned because the block takes its size from them: with other values in
        // the record, the ranges computed below would not match what the page saves. The six flags
        // are pinned as well, to settle which rows show.
        t.owned = {OwnedRange::keptInt32(offsetof(tagTulmo_DetectionHead, digitalChannels), digital),
                   OwnedRange::keptInt32(offsetof(tagTulmo_DetectionHead, analogChannels), analog),
                   OwnedRange::keptInt32(offsetof(tagTulmo_DetectionHead, alarmOutputs), outputs),
                   OwnedRange::kept(0, QByteArray(6, char(support)), QByteArray(6, char(support)))};
        t.owned += tarvik::test::alarmLinkageRanges(LinkageTestPage::LinkageOffset,
                                                    CAlarmLinkageEditor::channelCount(digital, analog), outputs);
        return uneditedRoundTrip(t);
    }
};

// 80 channels are more than the 64 PTZ entries, so the bytes behind the pairs are put to the test
// too.
TEST_F(AlarmLinkageRoundTripTest, EightyChannelsGoBackAsReceivedApartFromTheBlocksOwnFields)
{
    EXPECT_TRUE(trip(48, 32, 4));
}

// The smallest layout: one channel hides the tour row, and no outputs hide the alarm output row.
TEST_F(AlarmLinkageRoundTripTest, OneChannelWithoutAlarmOutputsGoesBackAsReceived)
{
    EXPECT_TRUE(trip(0, 1, 0));
}

// All six support flags are clear here, with 3 + 5 = 8 channels and 2 outputs, so the rows they
// control are hidden while their fields still have to go back.
TEST_F(AlarmLinkageRoundTripTest, HiddenRowsGoBackAsReceived)
{
    EXPECT_TRUE(trip(3, 5, 2, false));
}
