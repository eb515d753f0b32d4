// The alarm input page against simulated recorders and cameras: which entries a channel is
// offered, what each shows and enables, what a save writes and keeps, the schedule editor that
// leaves the page usable, and a refused delay.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>

#include "AlarmLinkageFixture.h"
#include "AlarmPageFixture.h"
#include "Typing.h"
#include "core/CProgramClock.h"
#include "devconfig/alarms/CAlarmInputConfig.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/alarms/CCheckGroupWidget.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CAlarmInputConfig.h"

using tarvik::test::AlarmPageTest;
using tarvik::test::Devsim;
using tarvik::test::SaveWatch;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;
using tarvik::test::typeText;
using tarvik::test::waitFor;

namespace {

// The function number that showFunction() and openFromPanel() take; kType below is the record type
// that deviceRecord() takes.
constexpr int kAlarmInButton = 27;
constexpr int kType = 50;
constexpr int kEntrySize = CAlarmInputConfig::EntrySize;
constexpr int kLocalEntry = int(offsetof(ALARM_IN_CONFIG_INFO, localAlarm));
// An entry starts with its enable byte at 0 and the four-byte input type at 4; the linkage block
// follows at 8.
constexpr int kLinkage = 8;
const QDate kAWednesday(2024, 5, 15);

// The index counts cameras, not channels: on a recorder with four analog channels, channel 6 has
// index 2 and so lies two entry sizes past the start of cameraAlarm.
int cameraEntry(int index)
{
    return int(offsetof(ALARM_IN_CONFIG_INFO, cameraAlarm)) + index * kEntrySize;
}

// The reference points into the byte array, so the record must outlive it.
const tagTulmo_AlarmLinkage &linkageIn(const QByteArray &record, int entry)
{
    return *reinterpret_cast<const tagTulmo_AlarmLinkage *>(record.constData() + entry + kLinkage);
}

int inputType(const QByteArray &record, int entry)
{
    int value = 0;
    // Copied bytewise, so the entry's offset need not be aligned for an int.
    std::memcpy(&value, record.constData() + entry + 4, 4);
    return value;
}

// A recorder's record with its local entry filled: enabled, delays the block accepts.
QByteArray localRecord(int analog, int localInputs, int type)
{
    // Starting from zeros leaves the fields not set below at 0, the camera entries among them.
    QByteArray bytes(int(sizeof(ALARM_IN_CONFIG_INFO)), '\0');
    auto *r = reinterpret_cast<ALARM_IN_CONFIG_INFO *>(bytes.data());
    r->hddRecord = r->snap = r->beep = 1;
    r->localInputs = localInputs;
    r->analogChannels = analog;
    r->alarmOutputs = 1;
    r->localAlarm[0] = 1;
    std::memcpy(r->localAlarm + 4, &type, 4);
    auto *l = reinterpret_cast<tagTulmo_AlarmLinkage *>(r->localAlarm + kLinkage);
    l->recordDelay = 30;
    l->alarmOutDelay = 20;
    l->interval = 5;
    // The page hides the boxes for these two values. Setting them to 1 lets a test see that a save
    // carries them along.
    l->mobileMessage = 1;
    l->multiMedia = 1;
    return bytes;
}

} // namespace

// Adds a setup of three different devices to the alarm page fixture and clears the pinned date
// after each test.
class AlarmInputPageTest : public AlarmPageTest
{
protected:
    // A failed ASSERT leaves the test body early, but TearDown still runs, so the date is cleared
    // here and not at the end of a test.
    void TearDown() override
    {
        CProgramClock::setToday(QDate());
        AlarmPageTest::TearDown();
    }

    // Three devices: an NVR of four digital channels with one local input, a DVR of eight
    // analog channels with four, a hybrid of four and four with two whose third camera is
    // not connected.
    void startThree()
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.channels = 8;
        options.devices = 3;
        // The first two arguments are the numbers of analog and digital channels.
        Devsim::Profile nvr = Devsim::Profile::recorder(0, 4, 1, 3);
        nvr.alarmInputs = 1;
        Devsim::Profile dvr = Devsim::Profile::recorder(8, 0, 2, 3);
        dvr.alarmInputs = 4;
        Devsim::Profile hybrid = Devsim::Profile::recorder(4, 4, 3, 3);
        hybrid.alarmInputs = 2;
        // Digital channels are counted from 0 here, so 2 is the third camera. With four analog
        // channels before it, the tests reach it as channel 6.
        hybrid.digitalLogins.remove(2);
        // Profiles are keyed from 1 while m_devices is indexed from 0: m_devices[2] is the hybrid
        // under key 3.
        options.profiles = {{1, nvr}, {2, dvr}, {3, hybrid}};
        startDevsim(options);
    }
};

// A table first covers what a channel shows on opening. The test then switches entries within one
// record, and last opens a channel that has no entry at all, where neither Apply nor OK may send
// anything.
TEST_F(AlarmInputPageTest, EachChannelIsOfferedItsOwnEntries)
{
    startThree();
    struct Case
    {
        const char *name;
        int device;
        int channel;
        QStringList offered;
        int entryIndex;
        int kind;
        bool enableUsable;      // "Enable" can be ticked
        bool enabled;           // the entry shown is enabled
    };
    // Channel 0 of the NVR has a local input and a camera, and opens on the local one. Channel 6
    // of the hybrid lies past its two local inputs, which leaves its camera entry alone, at index
    // 6 - 4 = 2.
    const Case cases[] = {
        {"local and camera on an NVR", 0, 0, {"Local Alarm", "IPC Alarm"}, 0, CAlarmInputConfig::LocalEntry, true, true},
        {"the third camera of a hybrid, not connected", 2, 6, {"IPC Alarm"}, 2, CAlarmInputConfig::CameraEntry, false,
         false},
    };
    for (const Case &c : cases) {
        // Puts the row's name into a failure message, since the checks are the same lines for both
        // rows.
        SCOPED_TRACE(c.name);
        CAlarmInputConfig *page = showFunction<CAlarmInputConfig>(m_devices[c.device], c.channel, kAlarmInButton);
        ASSERT_NE(page, nullptr);
        Ui::CAlarmInputConfig *ui = page->form();
        EXPECT_EQ(items(ui->comboBoxAlarmType), c.offered);
        EXPECT_FALSE(ui->comboBoxAlarmType->isHidden());
        EXPECT_EQ(page->entryIndex(), c.entryIndex);
        EXPECT_EQ(page->shownKind(), c.kind);
        EXPECT_EQ(ui->checkBoxEnable->isEnabled(), c.enableUsable);
        EXPECT_EQ(ui->checkBoxEnable->isChecked(), c.enabled);
        EXPECT_EQ(ui->recordFrame->isEnabled(), c.enabled) << "the block follows the stored enable flag";
        EXPECT_EQ(ui->comboBoxType->isEnabled(), c.enabled);
        EXPECT_TRUE(ui->comboBoxAlarmType->isEnabled());
        EXPECT_TRUE(ui->labelMobileMsg->isHidden());
        EXPECT_TRUE(ui->comboBoxMultiMedia->isHidden());
        // Apply stays usable even where the entry shown is disabled.
        EXPECT_TRUE(ui->toolButtonApply->isEnabled());
    }

    // The NVR's camera entry: its own values, and "Enable" usable with the camera connected.
    CAlarmInputConfig *page = showFunction<CAlarmInputConfig>(m_devices[0], 0, kAlarmInButton);
    ASSERT_NE(page, nullptr);
    Ui::CAlarmInputConfig *ui = page->form();
    EXPECT_EQ(ui->comboBoxType->currentIndex(), 0) << "the local input is normally closed";
    EXPECT_EQ(ui->lineEditRecordDelay->text(), QStringLiteral("30"));
    // Setting the index emits the same change signal as an operator's choice, so the page moves to
    // the other entry of the record it already holds.
    ui->comboBoxAlarmType->setCurrentIndex(1);
    EXPECT_EQ(page->shownKind(), CAlarmInputConfig::CameraEntry);
    EXPECT_EQ(ui->comboBoxType->currentIndex(), 1) << "camera 1 is normally open";
    // The local entry showed 30, so 20 proves that the fields were filled again from the camera
    // entry.
    EXPECT_EQ(ui->lineEditRecordDelay->text(), QStringLiteral("20"));
    EXPECT_TRUE(ui->checkBoxEnable->isEnabled());
    EXPECT_TRUE(ui->checkBoxEnable->isChecked());

    // Nothing offered: the DVR's channel 5 lies past its four inputs and it has no cameras. Its
    // button is hidden, the page is reached by its function.
    EXPECT_EQ(openFromPanel(m_devices[1], 5, kAlarmInButton), nullptr);
    // The pointer ui is not fetched again, so the checks below rely on the frame showing the DVR
    // on the same page object as the NVR.
    page = showFunction<CAlarmInputConfig>(m_devices[1], 5, kAlarmInButton);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(items(ui->comboBoxAlarmType), QStringList());
    EXPECT_TRUE(ui->comboBoxAlarmType->isHidden()) << "a DVR has no camera alarms";
    // Set up before the first click, so that its count covers Apply, the schedule button and OK
    // together.
    SaveWatch sent(page);
    const QByteArray before = deviceRecord(m_devices[1], kType, 5);
    ui->toolButtonApply->click();
    ui->toolButtoPeriodSetting->click();
    EXPECT_FALSE(page->period()->isVisible()) << "no schedule to edit";
    ui->toolButtonOK->click();
    EXPECT_TRUE(showsPanel()) << "nothing to save: OK returns";
    EXPECT_EQ(sent.count, 0);
    // Beside nothing being sent, nothing may be left waiting in the frame either.
    EXPECT_EQ(frame()->pendingSaveCount(), 0);
    EXPECT_EQ(deviceRecord(m_devices[1], kType, 5), before);
}

// A camera entry neither shows nor hides the message box; it keeps the state the previous local
// entry left. The test therefore shows the same kind of entry after each of the two local ones and
// expects different results.
TEST_F(AlarmInputPageTest, ShowMessageIsHiddenOnACamerasLocalEntryOnly)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.channels = 8;
    options.devices = 2;
    Devsim::Profile camera = Devsim::Profile::camera();
    camera.alarmInputs = 1;
    Devsim::Profile hybrid = Devsim::Profile::recorder(4, 4, 2, 2);
    hybrid.alarmInputs = 2;
    options.profiles = {{1, camera}, {2, hybrid}};
    startDevsim(options);

    struct Case
    {
        const char *name;
        int device;
        int channel;
        bool shown;
    };
    // The order of the rows matters: rows two and four take their expected value from the row
    // before them. Channels 6 and 5 lie past the hybrid's two local inputs, so they offer a camera
    // entry alone.
    const Case cases[] = {
        {"a camera's local input", 0, 0, false},
        {"then a camera entry alone: as it was", 1, 6, false},
        {"a recorder's local input", 1, 0, true},
        {"then a camera entry alone: as it was", 1, 5, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CAlarmInputConfig *page = showFunction<CAlarmInputConfig>(m_devices[c.device], c.channel, kAlarmInButton);
        ASSERT_NE(page, nullptr);
        // isHidden() tells whether the widget itself was hidden, while isVisible() would also
        // depend on its parents being on screen.
        EXPECT_EQ(!page->form()->labelShowMessage->isHidden(), c.shown);
        EXPECT_EQ(!page->form()->comboBoxShowMessage->isHidden(), c.shown);
    }
}

// A stored value without an item leaves the box unselected, and a save from that state must return
// the value as it came. Picking an item afterwards must replace it.
TEST_F(AlarmInputPageTest, AnInputTypeTheListLacksGoesBackUnlessOneIsPicked)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.channels = 4;
    Devsim::Profile dvr = Devsim::Profile::recorder(4, 0, 1, 1);
    dvr.alarmInputs = 4;
    options.profiles.insert(1, dvr);
    // Plants a record for device 1, channel 1 with input type 3. The channel is below the four
    // local inputs, so the page shows this local entry.
    options.kept.append({1, kType, 1, localRecord(4, 4, 3)});
    startDevsim(options);

    CAlarmInputConfig *page = showFunction<CAlarmInputConfig>(m_devices[0], 1, kAlarmInButton);
    ASSERT_NE(page, nullptr);
    Ui::CAlarmInputConfig *ui = page->form();
    EXPECT_EQ(ui->comboBoxType->currentIndex(), -1) << "type 3 is no item";
    EXPECT_TRUE(applyAndWait(ui->toolButtonApply).endsWith(QStringLiteral("Save Config Success")));
    // Read through deviceRecord() and not from the page's buffer, so the check covers what arrived
    // at the device.
    QByteArray stored = deviceRecord(m_devices[0], kType, 1);
    EXPECT_EQ(inputType(stored, kLocalEntry), 3);
    EXPECT_EQ(linkageIn(stored, kLocalEntry).mobileMessage, 1) << "hidden and carried";
    EXPECT_EQ(linkageIn(stored, kLocalEntry).multiMedia, 1);

    // Now the box has a selection, so the next save writes 1 over the stored 3.
    ui->comboBoxType->setCurrentIndex(1);
    applyAndWait(ui->toolButtonApply);
    EXPECT_EQ(inputType(deviceRecord(m_devices[0], kType, 1), kLocalEntry), 1);
}

// Describes a save without edits and leaves the run to uneditedRoundTrip(). The list of owned
// ranges states which bytes the page answers for and what they hold.
TEST_F(AlarmInputPageTest, SavingACameraEntryLeavesTheRestOfTheRecord)
{
    constexpr int analog = 4, digital = 4, outputs = 2, channel = 6;
    // Channel 6 minus four analog channels gives camera index 2.
    const int entry = cameraEntry(channel - analog);
    RoundTrip trip;
    trip.page = qobject_cast<CConfigPageBase *>(frame()->pageOfFunction(kAlarmInButton));
    trip.type = kType;
    trip.channel = channel;
    trip.devsim.channels = 8;
    Devsim::Profile hybrid = Devsim::Profile::recorder(analog, digital, 1, 1);
    hybrid.alarmInputs = 2;
    trip.devsim.profiles.insert(1, hybrid);
    // The devices are looked up inside the lambda, when it is called, because nothing in this test
    // body has started the simulator yet.
    trip.show = [&] { showFunction<CAlarmInputConfig>(m_devices[0], channel, kAlarmInButton); };
    trip.apply = [&] { qobject_cast<CAlarmInputConfig *>(trip.page)->onApply(); };
    // The record's counts are listed with the values this hybrid has, then the enable flag and
    // input type of the one camera entry. The local entry and the other cameras are left out, so a
    // change there is not covered by a range.
    trip.owned = {OwnedRange::keptInt32(offsetof(ALARM_IN_CONFIG_INFO, localInputs), 2),
                  OwnedRange::keptInt32(offsetof(ALARM_IN_CONFIG_INFO, digitalChannels), digital),
                  OwnedRange::keptInt32(offsetof(ALARM_IN_CONFIG_INFO, analogChannels), analog),
                  OwnedRange::keptInt32(offsetof(ALARM_IN_CONFIG_INFO, alarmOutputs), outputs),
                  OwnedRange::flag(entry),
                  OwnedRange::keptInt32(entry + 4, 1)};
    // The masks are described for 4 + 4 = 8 channels and two alarm outputs, at the linkage block
    // inside the entry.
    trip.owned += tarvik::test::alarmLinkageRanges(entry + kLinkage, analog + digital, outputs);
    EXPECT_TRUE(uneditedRoundTrip(trip));
}

// The schedule editor works on a copy of one entry's sheet. The test opens it on the local entry,
// switches to the camera entry while it is open, edits there, and checks that the saved change
// landed in the camera entry alone.
TEST_F(AlarmInputPageTest, TheScheduleEditorLeavesThePageUsableAndFollowsTheEntryShown)
{
    CProgramClock::setToday(kAWednesday);
    startThree();
    const long nvr = m_devices[0];
    CAlarmInputConfig *page = showFunction<CAlarmInputConfig>(nvr, 0, kAlarmInButton);
    ASSERT_NE(page, nullptr);
    Ui::CAlarmInputConfig *ui = page->form();
    // As the page read it: a read without the frame's extra value carries no local entry.
    const QByteArray before(page->recordBuffer(), page->recordLength());

    ui->toolButtoPeriodSetting->click();
    CAlarmPeriod *period = page->period();
    ASSERT_TRUE(waitFor([&] { return period->isVisible(); }));
    // A modal editor would block the entry box that the test changes next.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the page stays usable";
    EXPECT_TRUE(period->isEnabled());
    // The sheets are compared byte for byte, so a difference in any section of any day shows.
    EXPECT_EQ(std::memcmp(&period->m_workSheet, &linkageIn(before, kLocalEntry).workSheet, sizeof(tagTulmo_WorkSheet)), 0);

    // The operator turns to the camera entry with the editor open: the editor holds its sheet.
    ui->comboBoxAlarmType->setCurrentIndex(1);
    EXPECT_EQ(std::memcmp(&period->m_workSheet, &linkageIn(before, cameraEntry(0)).workSheet,
                          sizeof(tagTulmo_WorkSheet)),
              0);
    period->findChild<QCheckBox *>(QStringLiteral("checkBoxTime1"))->click();
    // The button is found by its caption, and the loop ends once it is clicked, as that click
    // closes the editor.
    for (QToolButton *button : period->findChildren<QToolButton *>()) {
        if (button->text() == QStringLiteral("OK")) {
            button->click();
            break;
        }
    }
    EXPECT_FALSE(period->isVisible());
    // A copy by value, so the comparison after the save does not depend on what the editor holds
    // by then.
    const tagTulmo_WorkSheet edited = period->m_workSheet;
    // Makes sure the click changed something; otherwise finding the sheet in the device's record
    // would prove nothing.
    EXPECT_NE(std::memcmp(&edited, &linkageIn(before, cameraEntry(0)).workSheet, sizeof edited), 0);

    EXPECT_TRUE(applyAndWait(ui->toolButtonApply).endsWith(QStringLiteral("Save Config Success")));
    const QByteArray after = deviceRecord(nvr, kType, 0);
    EXPECT_EQ(std::memcmp(&linkageIn(after, cameraEntry(0)).workSheet, &edited, sizeof edited), 0);
    // The whole entry is compared, not just its sheet, so a stray write to its flags or delays
    // would show too.
    EXPECT_EQ(after.mid(kLocalEntry, kEntrySize), before.mid(kLocalEntry, kEntrySize))
        << "the local entry keeps its sheet";
}

// OK has to save before it may leave. With the save refused, the page must stay open with the
// operator's text, and the device's record must stay as it was.
TEST_F(AlarmInputPageTest, ARefusedRecordDelaySendsNothingAndOkKeepsThePage)
{
    Devsim::Profile dvr = Devsim::Profile::recorder(4, 0, 1, 1);
    dvr.alarmInputs = 4;
    startOne(dvr);
    CAlarmInputConfig *page = showFunction<CAlarmInputConfig>(m_devices[0], 0, kAlarmInButton);
    ASSERT_NE(page, nullptr);
    const QByteArray before = deviceRecord(m_devices[0], kType, 0);
    SaveWatch sent(page);
    // The notice names 10 as the limit, so 5 is refused.
    typeText(page->form()->lineEditRecordDelay, QStringLiteral("5"));
    page->form()->toolButtonOK->click();
    EXPECT_EQ(notice(), QStringLiteral("The time of record delay must be more than the 10!"));
    // The cast gives both sides the same pointer type for the comparison.
    EXPECT_EQ(frame()->currentPage(), static_cast<QWidget *>(page));
    EXPECT_EQ(page->form()->lineEditRecordDelay->text(), QStringLiteral("5")) << "the operator's edit stays";
    EXPECT_EQ(sent.count, 0);
    EXPECT_EQ(frame()->pendingSaveCount(), 0);
    EXPECT_EQ(deviceRecord(m_devices[0], kType, 0), before);
}
