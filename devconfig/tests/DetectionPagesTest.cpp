// The human and face detection pages: the entry a channel shows, values the controls cannot hold,
// the tour and PTZ rows on devices of few channels, and, against the simulated device, an edit
// that changes only what was edited, and a channel the record has no entry for.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "AlarmPageFixture.h"
#include "ModalAnswerer.h"
#include "Typing.h"
#include "core/CProgramClock.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/alarms/CCheckGroupWidget.h"
#include "devconfig/detection/CDVRHumanDetect.h"
#include "devconfig/detection/CFaceMotionDetectConfig.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::AlarmPageTest;
using tarvik::test::Devsim;
using tarvik::test::ModalAnswerer;
using tarvik::test::SaveWatch;
using tarvik::test::typeText;
using tarvik::test::waitFor;

namespace {

constexpr long kDevice = 7;
constexpr int kHumanFunction = 54;
constexpr int kFaceFunction = 25;
// Index into workSheet.sections. It has to agree with the weekday of kAWednesday: the schedule
// editor ticks a section of today, and the device test then looks for the change in
// sections[3][0].
constexpr int kWednesday = 3;
const QDate kAWednesday(2024, 5, 15);

// Casts the raw channel bytes in place, so writing through the returned reference changes the
// record itself. The index is not checked; a caller keeps it below CDVRHumanDetect::Entries.
Tulmo_HumanDetectEntry &entryOf(HUMAN_MOTION_DETECT_CONFIG &record, int c)
{
    return *reinterpret_cast<Tulmo_HumanDetectEntry *>(record.channels[c]);
}

// The face record carries a single entry, so there is no channel index here. Which channel it
// belongs to is decided by the channel it is read or saved for.
Tulmo_FaceCheckEntry &entryOf(FACEMOTION_CHECK_ALARM_CONFIG_INFO &record)
{
    return *reinterpret_cast<Tulmo_FaceCheckEntry *>(record.faceMotion);
}

// A human record of four channels and two outputs whose delays the block accepts.
std::unique_ptr<HUMAN_MOTION_DETECT_CONFIG> humanRecord()
{
    auto r = std::make_unique<HUMAN_MOTION_DETECT_CONFIG>();
    // The zeroing comes first because the flag bytes and counts set next would be wiped by it.
    // Whatever the loop does not set, such as the linkage masks and PTZ pairs, therefore starts at
    // 0.
    std::memset(r.get(), 0, sizeof *r);
    std::memset(&r->head, 1, 6);
    r->head.analogChannels = 4;
    r->head.alarmOutputs = 2;
    for (int c = 0; c < CDVRHumanDetect::Entries; ++c) {
        Tulmo_HumanDetectEntry &e = entryOf(*r, c);
        e.enable = 1;
        // Each entry gets its own time, so a page that read the wrong one would be noticed: entry
        // 0 holds 10, entry 1 holds 11, entry 63 would hold 73.
        e.wanderingTime = 10 + c;
        // Keeps the level within 1 to 6, the range the page's list can show: entry 5 gets 6, entry
        // 6 starts again at 1.
        e.sensitivity = 1 + c % 6;
        e.linkage.recordDelay = 30;
        e.linkage.alarmOutDelay = 60;
        e.linkage.interval = c;
    }
    return r;
}

// Presses "OK" in the schedule editor after ticking the first section of today.
void answerScheduleWithToday(CAlarmPeriod *period)
{
    // Only installs the handler and returns. It must run before the click that opens the editor,
    // since that click is answered from inside the dialog. The handler keeps the raw period
    // pointer, so it has to be cleared before the page goes away.
    ModalAnswerer::instance().setDialogHandler([period](QWidget *window) {
        // A window other than this schedule editor is declined, so a message box that opens
        // meanwhile is not taken for it.
        if (window != period)
            return false;
        // A click flips the box instead of setting it: a section that was already enabled ends up
        // disabled. The expected record in the device test flips the same bit for this reason.
        period->findChild<QCheckBox *>("checkBoxTime1")->click();
        // The OK button is found by its caption, and the search stops after the first match
        // because the click may already have ended the dialog.
        for (QToolButton *button : period->findChildren<QToolButton *>()) {
            if (button->text() == QStringLiteral("OK")) {
                button->click();
                break;
            }
        }
        return true;
    });
}

// The button of a channel group for channel `number` (1-based).
QToolButton *channelButton(CCheckGroupWidget *group, int number)
{
    // Buttons that were explicitly hidden are passed over. isHidden() is asked instead of
    // isVisible(), which would be false for every button as long as the page itself is not on
    // screen. The result is nullptr if no button fits.
    for (QToolButton *button : group->findChildren<QToolButton *>()) {
        if (button->text() == QString::number(number) && !button->isHidden())
            return button;
    }
    return nullptr;
}

} // namespace

class DetectionPagesTest : public AlarmPageTest
{
protected:
    void TearDown() override
    {
        // The handler and the program's date are global and would leak into the next test. The
        // handler goes first, while the page it may point to has not yet been torn down by the
        // base fixture.
        ModalAnswerer::instance().setDialogHandler(nullptr);
        CProgramClock::setToday(QDate());
        AlarmPageTest::TearDown();
    }

    // Plays the frame's part without a device: fills the shared common info, copies the record
    // into the page's buffer and reports a finished read with result 1. The info must be in place
    // before onUpdateConfig, which shows the page by channel and abilities. A record type must
    // match the page, as its whole size is copied.
    template <typename Page, typename Record>
    void load(Page *page, const Record &record, int channel, int deviceType = 0)
    {
        sCommonInfo &info = CConfigPageBase::_commonInfo;
        info.lDeviceID = kDevice;
        info.nChannel = channel;
        info.nDeviceType = deviceType;
        // The page gets a pointer, not a copy, so a test can change m_ability between two loads
        // and the next load shows the effect.
        info.pSystemFunction = &m_ability;
        std::memcpy(page->recordBuffer(), &record, sizeof record);
        page->onUpdateConfig(Page::Type, kDevice, channel, nullptr, 1);
    }
    template <typename Page>
    bool save(Page *page)
    {
        // The spy has to exist before the save, since it counts only later emissions. A page that
        // refuses to save emits nothing and gives false; a record sent twice gives false as well.
        QSignalSpy sent(page, &CConfigPageBase::saveConfig);
        page->onSaveConfig();
        return sent.count() == 1;
    }

    // Starts at zero, so a test sees no ability it did not switch on itself.
    SDK_SystemFunction m_ability{};
};

// Loads one page again and again with different records, which also shows that nothing of the
// previous record stays in the controls.
TEST_F(DetectionPagesTest, HumanPageShowsTheBoundChannelsEntryAndKeepsWhatItCannotShow)
{
    CDVRHumanDetect page;
    const CDVRHumanDetect::Form &f = page.form();
    auto record = humanRecord();
    // Entries 0 and 1 are made to differ in what the controls show. Entry 0 gives a checked box
    // and index 3 for level 4; entry 1 would give an unchecked box and index 1 for its level 2.
    entryOf(*record, 1).enable = 0;
    entryOf(*record, 0).sensitivity = 4;

    // The whole device shows the first entry, and saves into it.
    load(&page, *record, -1);
    EXPECT_EQ(page.entryIndex(), 0);
    EXPECT_TRUE(f.checkBoxEnable->isChecked());
    EXPECT_EQ(f.comboBoxSensitivity->currentIndex(), 3);
    EXPECT_EQ(f.spinBoxWanderingTime->value(), 10);
    f.spinBoxWanderingTime->setValue(33);
    ASSERT_TRUE(save(&page));
    // Points into the page's own buffer, not at a copy, so what a later save writes can be read
    // through the same pointer.
    auto *saved = reinterpret_cast<HUMAN_MOTION_DETECT_CONFIG *>(page.recordBuffer());
    EXPECT_EQ(entryOf(*saved, 0).wanderingTime, 33);
    EXPECT_EQ(entryOf(*saved, 1).wanderingTime, 11);

    // The list holds levels 1 to 6 at index level minus one. Levels 1 and 6 test its two ends; 0,
    // 7 and -3 have no item and leave the list without a selection.
    const struct
    {
        int stored;
        int shownIndex;
    } levels[] = {{0, -1}, {7, -1}, {-3, -1}, {1, 0}, {6, 5}};
    for (const auto &level : levels) {
        SCOPED_TRACE(level.stored);
        // Built anew in each pass, so that a level or time from the previous pass cannot make this
        // one succeed.
        record = humanRecord();
        entryOf(*record, 1).sensitivity = level.stored;
        entryOf(*record, 1).wanderingTime = 0;
        entryOf(*record, 1).linkage.interval = 1000;
        load(&page, *record, 1);
        EXPECT_EQ(page.entryIndex(), 1);
        EXPECT_EQ(f.comboBoxSensitivity->currentIndex(), level.shownIndex);
        // The stored 0 lies below the spin box's minimum and is shown as 1. Unlike the
        // sensitivity, this value does not go back as stored: the save below writes the 1.
        EXPECT_EQ(f.spinBoxWanderingTime->value(), 1);
        EXPECT_EQ(f.lineEditInterval->text(), "1000");
        ASSERT_TRUE(save(&page));
        saved = reinterpret_cast<HUMAN_MOTION_DETECT_CONFIG *>(page.recordBuffer());
        EXPECT_EQ(entryOf(*saved, 1).sensitivity, level.stored) << "unpicked, it goes back as stored";
        EXPECT_EQ(entryOf(*saved, 1).wanderingTime, 1);
        EXPECT_EQ(entryOf(*saved, 1).linkage.interval, 1000);
        // Index 2 stands for level 3. Picking an item ends the protection of the stored value,
        // even where that value was one the list could not show.
        f.comboBoxSensitivity->setCurrentIndex(2);
        ASSERT_TRUE(save(&page));
        EXPECT_EQ(entryOf(*saved, 1).sensitivity, 3) << "a picked level is written";
    }

    // Unchecked, the settings grey out but Apply, OK, Cancel and the box stay.
    load(&page, *record, 1);
    // Loading the entry first checks the box again, so this call is a real change and its signal
    // greys the controls.
    f.checkBoxEnable->setChecked(false);
    EXPECT_FALSE(f.comboBoxSensitivity->isEnabled());
    EXPECT_FALSE(f.lineEditRecordDelay->isEnabled());
    // The casts give the braced list one element type; buttons and a check box would not deduce to
    // a common one.
    for (QWidget *w : {static_cast<QWidget *>(f.checkBoxEnable), static_cast<QWidget *>(f.btnApply),
                       static_cast<QWidget *>(f.btnOK), static_cast<QWidget *>(f.btnCancel)})
        EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
    // A switched off entry can still be saved, otherwise detection could never be turned off from
    // this page.
    ASSERT_TRUE(save(&page));
    EXPECT_EQ(entryOf(*saved, 1).enable, 0);
}

// The same record is loaded twice, first without abilities and then with two of them, so a
// difference in the rows can come only from the abilities.
TEST_F(DetectionPagesTest, HumanPageSensitivityAndAlarmSoundFollowTheAbilities)
{
    CDVRHumanDetect page;
    const CDVRHumanDetect::Form &f = page.form();
    auto record = humanRecord();
    entryOf(*record, 0).linkage.alarmSound = 1;
    // A value other than 1 shows that the box is checked for a value above 1 too. Once unchecked,
    // it is written as a plain 0.
    entryOf(*record, 0).linkage.alarmLights = 3;
    load(&page, *record, 0);
    // isHidden() tells whether the row itself was hidden. The page is never shown here, so
    // isVisible() would be false with or without the ability.
    EXPECT_TRUE(f.comboBoxSensitivity->isHidden());
    EXPECT_TRUE(f.comboBoxAlarmSound->isHidden());
    EXPECT_TRUE(f.checkBoxAlarmLights->isChecked());
    m_ability.ability[Tulmo_Ability_HumanSensitivity] = 1;
    m_ability.ability[Tulmo_Ability_AlarmSound] = 1;
    load(&page, *record, 0);
    EXPECT_FALSE(f.comboBoxSensitivity->isHidden());
    EXPECT_FALSE(f.comboBoxAlarmSound->isHidden());
    EXPECT_EQ(f.comboBoxAlarmSound->currentIndex(), 1);
    f.comboBoxAlarmSound->setCurrentIndex(0);
    f.checkBoxAlarmLights->setChecked(false);
    ASSERT_TRUE(save(&page));
    auto *saved = reinterpret_cast<HUMAN_MOTION_DETECT_CONFIG *>(page.recordBuffer());
    EXPECT_EQ(entryOf(*saved, 0).linkage.alarmSound, 0);
    EXPECT_EQ(entryOf(*saved, 0).linkage.alarmLights, 0);
}

TEST_F(DetectionPagesTest, FacePageTourAndPtzRowsOnFewChannels)
{
    CFaceMotionDetectConfig page;
    const CFaceMotionDetectConfig::Form &f = page.form();
    FACEMOTION_CHECK_ALARM_CONFIG_INFO record;
    // Refills the one record from zero for each case, so nothing carries over. The channel count
    // is given through the digital channels alone; the analog count stays 0.
    const auto fresh = [&](int channels, bool ptz) {
        std::memset(&record, 0, sizeof record);
        std::memset(&record.head, 1, 6);
        record.head.ptz = ptz ? 1 : 0;
        record.head.digitalChannels = channels;
        Tulmo_FaceCheckEntry &e = entryOf(record);
        e.enable = 1;
        // The whole mask is set, whatever the channel count. The saves can then show that bits
        // beyond the last channel are cleared: with one channel, byte 0 stays 1 and byte 1 becomes
        // 0.
        for (int i = 0; i < Tulmo_LinkageMaskSize; ++i)
            e.linkage.tourChannels[i] = 1;
        e.linkage.tourOn = 1;
        e.linkage.ptz[0] = {7, 5};        // an action the list does not hold
        // A number too large for 16 bits: passing through a narrower type would turn 70000 into
        // 4464.
        e.linkage.ptz[1] = {3, 70000};
        e.linkage.ptz[2] = {2, 9};
        e.linkage.alarmOutDelay = 0;      // never checked here
    };
    // A lambda, so each call looks at the buffer as the latest save left it. The explicit return
    // type keeps it a reference; without it the linkage would be copied.
    const auto saved = [&]() -> const tagTulmo_AlarmLinkage & {
        return entryOf(*reinterpret_cast<FACEMOTION_CHECK_ALARM_CONFIG_INFO *>(page.recordBuffer())).linkage;
    };

    // No channels: no tour row, no PTZ items, and the save clears the tour mask.
    fresh(0, true);
    load(&page, record, 0);
    EXPECT_TRUE(f.tourFrame->isHidden());
    EXPECT_TRUE(f.labelTour->isHidden());
    EXPECT_EQ(f.comboBoxPTZActivitionChannel->count(), 0);
    ASSERT_TRUE(save(&page));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(saved().tourChannels), 128), QByteArray(128, '\0'));
    // With the mask empty the switch goes to 0 as well, although it was loaded as 1. In the next
    // case one bit remains and the switch stays 1.
    EXPECT_EQ(saved().tourOn, 0);
    EXPECT_EQ(saved().ptz[0].action, 7) << "no item, no pair written";
    EXPECT_EQ(saved().alarmOutDelay, 0);

    // One channel: still no tour row, its stored bit kept; the unknown action shows as None.
    fresh(1, true);
    load(&page, record, 0);
    EXPECT_TRUE(f.tourFrame->isHidden());
    // The count is asserted, not just expected, because the text of item 0 means nothing without
    // an item.
    ASSERT_EQ(f.comboBoxPTZActivitionChannel->count(), 1);
    EXPECT_EQ(f.comboBoxPTZActivitionChannel->itemText(0), "Channel1-None-5");
    ASSERT_TRUE(save(&page));
    EXPECT_EQ(saved().tourChannels[0], 1);
    EXPECT_EQ(saved().tourChannels[1], 0);
    EXPECT_EQ(saved().tourOn, 1);
    EXPECT_EQ(saved().ptz[0].action, 7) << "an action above 3 survives";
    EXPECT_EQ(saved().ptz[0].number, 5);

    // PTZ not offered: the row hides and every pair goes back as stored.
    fresh(4, false);
    load(&page, record, 0);
    EXPECT_TRUE(f.comboBoxPTZActivitionChannel->isHidden());
    EXPECT_TRUE(f.labelPTZLink->isHidden());
    EXPECT_FALSE(f.tourFrame->isHidden());
    ASSERT_TRUE(save(&page));
    EXPECT_EQ(saved().ptz[1].action, 3);
    EXPECT_EQ(saved().ptz[1].number, 70000);
    EXPECT_EQ(saved().ptz[2].action, 2);
    EXPECT_EQ(saved().ptz[2].number, 9);
    // The record was loaded with this switch at 0, so the 1 comes from the page, even though the
    // PTZ row is hidden.
    EXPECT_EQ(saved().ptzOn, 1);
    EXPECT_TRUE(f.comboBoxFTP->isHidden());
}

// Reads the record from the device, edits five things through the controls, applies, and compares
// the device's new record byte for byte with the old one plus those five changes.
TEST_F(DetectionPagesTest, HumanPageOnChannelThreeChangesOnlyWhatWasEdited)
{
    CProgramClock::setToday(kAWednesday);
    Devsim::Profile profile;
    profile.alarmOutputs = 2;
    // Without this ability the sensitivity list is hidden, and the test edits it.
    profile.setAbility(Tulmo_Ability_HumanSensitivity);
    startOne(profile, 4);
    const long device = m_devices[0];
    const int channel = 2;   // the third channel
    const QByteArray before = deviceRecord(device, CDVRHumanDetect::Type, channel);
    HUMAN_MOTION_DETECT_CONFIG served;
    std::memcpy(&served, before.constData(), sizeof served);
    // Refers into the record as served. That copy is never changed, so it serves both for checking
    // the controls and as the base of the expected record.
    const Tulmo_HumanDetectEntry &shown = entryOf(served, channel);

    auto *page = showFunction<CDVRHumanDetect>(device, channel, kHumanFunction);
    ASSERT_NE(page, nullptr);
    const CDVRHumanDetect::Form &f = page->form();
    EXPECT_EQ(page->entryIndex(), channel);
    EXPECT_EQ(f.checkBoxEnable->isChecked(), (shown.enable & 1) != 0);
    EXPECT_EQ(f.comboBoxSensitivity->currentIndex(), shown.sensitivity - 1);
    EXPECT_EQ(f.spinBoxWanderingTime->value(), shown.wanderingTime);
    EXPECT_EQ(f.lineEditInterval->text(), QString::number(shown.linkage.interval));
    EXPECT_EQ(f.lineEditRecordDelay->text(), "30");
    EXPECT_EQ(f.lineEditAlarmOutDelay->text(), "60");
    EXPECT_EQ(f.recordFrame->count(), 4);
    EXPECT_EQ(f.alarmOutFrame->count(), 2);
    ASSERT_EQ(f.comboBoxPTZActivitionChannel->count(), 4);
    EXPECT_EQ(f.comboBoxPTZActivitionChannel->itemText(1), "Channel2-Preset-70000");
    // With the box unchecked the controls are disabled, and the clicks below would change nothing.
    ASSERT_TRUE(f.checkBoxEnable->isChecked()) << "the edits need an armed entry";

    f.comboBoxSensitivity->setCurrentIndex(5);
    // Takes channel 1 if it is still off, otherwise channel 2. The assertion that follows covers
    // the case where both are set; a click would then switch a channel off instead of on.
    const int unset = shown.linkage.recordChannels[0] ? 2 : 1;   // a record channel not yet set
    ASSERT_EQ(shown.linkage.recordChannels[unset - 1], 0);
    QToolButton *record = channelButton(f.recordFrame, unset);
    ASSERT_NE(record, nullptr);
    record->click();
    // The channel is picked first, because the action and the number go to the pair of the
    // selected item: index 2 is ptz[2], action index 1 is stored as 1, and the text becomes 12.
    f.comboBoxPTZActivitionChannel->setCurrentIndex(2);
    f.comboBoxPTZActionOpr->setCurrentIndex(1);
    typeText(f.lineEditPTZActivitionParam, "12");
    // Must stand before the click on the period button, which opens the editor this handler
    // answers.
    answerScheduleWithToday(page->period());
    f.toolButtonPeriodSetting->click();
    EXPECT_TRUE(applyAndWait(f.btnApply).endsWith("Success")) << qPrintable(notice());

    // What the device must hold now: its record with those fields of entry 2 changed.
    HUMAN_MOTION_DETECT_CONFIG expected = served;
    Tulmo_HumanDetectEntry &e = entryOf(expected, channel);
    e.sensitivity = 6;
    e.linkage.recordChannels[unset - 1] = 1;
    e.linkage.ptz[2] = {1, 12};
    e.linkage.workSheet.sections[kWednesday][0].enable ^= 1;
    // Read back from the device, not taken from the page's buffer, so the whole way through the
    // save is covered.
    const QByteArray after = deviceRecord(device, CDVRHumanDetect::Type, channel);
    const QByteArray want(reinterpret_cast<const char *>(&expected), int(sizeof expected));
    ASSERT_EQ(after.size(), want.size());
    // Stops at the first difference and turns its offset into a place in the record: five bytes
    // past the start of the third entry is reported as entry 2, byte 5. One misplaced field would
    // otherwise flood the log.
    for (int at = 0; at < after.size(); ++at) {
        if (after[at] != want[at]) {
            ADD_FAILURE() << "offset " << at << " (entry " << (at - Tulmo_DetectionEntryOffset) / Tulmo_HumanEntrySize
                          << ", byte " << (at - Tulmo_DetectionEntryOffset) % Tulmo_HumanEntrySize << "): "
                          << int(quint8(after[at])) << " where " << int(quint8(want[at]));
            break;
        }
    }
}

TEST_F(DetectionPagesTest, FacePageChangesOnlyWhatWasEdited)
{
    startOne(Devsim::Profile(), 4);
    const long device = m_devices[0];
    const int channel = 1;
    const QByteArray before = deviceRecord(device, CFaceMotionDetectConfig::Type, channel);
    FACEMOTION_CHECK_ALARM_CONFIG_INFO served;
    std::memcpy(&served, before.constData(), sizeof served);

    auto *page = showFunction<CFaceMotionDetectConfig>(device, channel, kFaceFunction);
    ASSERT_NE(page, nullptr);
    const CFaceMotionDetectConfig::Form &f = page->form();
    EXPECT_EQ(f.checkBoxEnable->isChecked(), (entryOf(served).enable & 1) != 0);
    EXPECT_FALSE(f.tourFrame->isHidden());
    EXPECT_TRUE(f.comboBoxFTP->isHidden());
    // Switched on before the other edits, since the device may serve the entry disabled. The
    // expected record has enable 1 for the same reason.
    f.checkBoxEnable->setChecked(true);
    // Looks up which channel the device has in its tour, as a 0-based index, or -1 if none of the
    // four is set. The assertion keeps -1 from being used as an index below.
    const int set = [&] {
        for (int i = 0; i < 4; ++i) {
            if (entryOf(served).linkage.tourChannels[i])
                return i;
        }
        return -1;
    }();
    ASSERT_GE(set, 0);
    channelButton(f.tourFrame, set + 1)->click();   // the only tour channel, now off
    // Picks whichever of the two items is not selected, which matches flipping the lowest bit of
    // sendEmail in the expected record.
    f.comboBoxSendEmail->setCurrentIndex(f.comboBoxSendEmail->currentIndex() == 0 ? 1 : 0);
    EXPECT_TRUE(applyAndWait(f.toolButtonApply).endsWith("Success")) << qPrintable(notice());

    FACEMOTION_CHECK_ALARM_CONFIG_INFO expected = served;
    Tulmo_FaceCheckEntry &e = entryOf(expected);
    e.enable = 1;
    e.linkage.tourChannels[set] = 0;
    // Removing the last channel of the tour also turns the tour off, though no control for that
    // was touched.
    e.linkage.tourOn = 0;
    e.linkage.sendEmail ^= 1;
    const QByteArray after = deviceRecord(device, CFaceMotionDetectConfig::Type, channel);
    // Compared as spaced hex, so a failure prints readable bytes; a difference in length fails as
    // well.
    EXPECT_EQ(after.toHex(' '), QByteArray(reinterpret_cast<const char *>(&expected), int(sizeof expected)).toHex(' '));
}

TEST_F(DetectionPagesTest, HumanPageOnAChannelWithoutEntryReadsAndWritesNothing)
{
    Devsim::Profile profile;
    // More channels than the record's 64 entries. Channel index 70 exists on the device but has no
    // entry.
    profile.analog = 72;
    startOne(profile, 72);
    const long device = m_devices[0];
    const QByteArray before = deviceRecord(device, CDVRHumanDetect::Type, 0);
    CDeviceConfigWidget *f = frame();
    f->show();
    emit f->bindDeviceChannel(device, 70);
    f->onReturnMainPanel();
    // Reads started by the binding must be finished first, or they would be mixed up with those
    // the page might ask for.
    ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0; }));
    auto *page = qobject_cast<CDVRHumanDetect *>(f->pageOfFunction(kHumanFunction));
    ASSERT_NE(page, nullptr);
    // The spies are set and the notice emptied before the function is selected, so whatever they
    // hold afterwards was caused by opening the page.
    QSignalSpy asked(page, &CConfigPageBase::getConfig);
    SaveWatch saves(page);
    FancyMessageBox::Instance()->setText(QString());
    f->onFunctionSelected(kHumanFunction);
    ASSERT_EQ(f->currentPage(), page);
    EXPECT_EQ(asked.count(), 0);
    EXPECT_EQ(f->pendingReadCount(), 0);
    const CDVRHumanDetect::Form &form = page->form();
    EXPECT_TRUE(page->overlay()->isHidden()) << "no loading overlay over the notice";
    EXPECT_FALSE(form.labelNotice->isHidden());
    EXPECT_TRUE(form.btnCancel->isEnabled()) << "the way back";
    for (QWidget *w : {static_cast<QWidget *>(form.btnApply), static_cast<QWidget *>(form.btnOK),
                       static_cast<QWidget *>(form.checkBoxEnable), static_cast<QWidget *>(form.lineEditInterval)}) {
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
        EXPECT_TRUE(w->isHidden()) << qPrintable(w->objectName());
    }
    EXPECT_TRUE(notice().contains("channels 1 to 64")) << qPrintable(notice());
    // Called directly, past the disabled buttons, so the page itself has to refuse and not just
    // its controls.
    page->onSaveConfig();
    page->onOK();
    EXPECT_EQ(saves.count, 0);
    // Entry 0 is where a page bound to the whole device saves, so a page that fell back to it for
    // lack of an entry would show up here.
    EXPECT_EQ(deviceRecord(device, CDVRHumanDetect::Type, 0), before);

    // Back on a channel with an entry the page reads again.
    f->onReturnMainPanel();
    // Index 63 is the last channel with an entry, the 64th, so this also checks the upper edge of
    // the range.
    emit f->bindDeviceChannel(device, 63);
    page = showFunction<CDVRHumanDetect>(device, 63, kHumanFunction);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(page->entryIndex(), 63);
    EXPECT_TRUE(page->form().labelNotice->isHidden());
    EXPECT_FALSE(page->form().checkBoxEnable->isHidden());
    EXPECT_FALSE(page->form().btnApply->isHidden());
    EXPECT_TRUE(page->form().btnApply->isEnabled());
    EXPECT_EQ(page->form().comboBoxPTZActivitionChannel->count(), 64) << "72 channels, 64 PTZ pairs";
    EXPECT_EQ(page->form().recordFrame->count(), 72);
}
