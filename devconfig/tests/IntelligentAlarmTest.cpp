// The intelligent alarm page: the channel-enable combos on the blur tab's four channel sets, the
// blur tab's checks and rows, the tab row by the ability bytes with its relays, and the blur
// tab saved from the container against a simulated recorder, refused while its record is not
// the bound device's answer.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstddef>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "ConfigFixture.h"
#include "ModalAnswerer.h"
#include "DetectionTabFixture.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/detection/CBlurCheckAlarmConfig.h"
#include "devconfig/detection/CChannelEnableCombo.h"
#include "devconfig/detection/CFaceDetectConfig.h"
#include "devconfig/detection/CFaceDetectSelectAreaConfig.h"
#include "devconfig/detection/CIntelligentAlarmConfig.h"
#include "devconfig/detection/CLPRConfig.h"
#include "devconfig/detection/CLPRDetectConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

constexpr int kFunction = 29;
// Ability bytes 31, 177 and 180 bring the Blur Detect, Plate Detect and Face Detect tabs, in that
// order in the tab row. A device with byte 177 alone gets just the plate tab.
constexpr int kBlurAbility = 31;
constexpr int kPlateAbility = 177;
constexpr int kFaceAbility = 180;
// Channels count from 0 here, so this is the device's second channel. Channel 0 stays free as the
// neighbour whose record must not change.
constexpr int kChannel = 1;
const QString kNotRead =
    QStringLiteral("Save Config The settings shown were not read from this device: nothing was saved");
// Type 73 has no area name: the notice begins with the blank.
const QString kBlurSaved = QStringLiteral(" Save Config Success");
// These texts are compared letter for letter. The limits themselves are inclusive: an alarm out
// delay of 10 or 3000 and a record delay of 10 or 300 are accepted, one step outside is refused.
const char kAlarmOutShort[] = "The time of alarmout delay must be more than the 10!";
const char kAlarmOutLong[] = "The time of alarmout delay must be less than the 3000!";
const char kRecordShort[] = "The time of record delay must be more than the 10!";
const char kRecordLong[] = "The time of record delay must be less than the 300!";

using L = tagTulmo_AlarmLinkage;

// The reference points into the caller's buffer, so a write through it changes the record itself.
// The buffer must reach past Tulmo_DetectionEntryOffset plus the entry, and must outlive the
// reference.
Tulmo_BlurCheckEntry &entryOf(char *record)
{
    return *reinterpret_cast<Tulmo_BlurCheckEntry *>(record + Tulmo_DetectionEntryOffset);
}

// constData() reads without detaching a shared array. The reference dies with the array, so a
// record returned by a call has to be kept in a named variable or used within the same expression.
const Tulmo_BlurCheckEntry &entryOf(const QByteArray &record)
{
    return *reinterpret_cast<const Tulmo_BlurCheckEntry *>(record.constData() + Tulmo_DetectionEntryOffset);
}

QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

QStringList captions(const QTabWidget *tabs)
{
    QStringList list;
    for (int i = 0; i < tabs->count(); ++i)
        list << tabs->tabText(i);
    return list;
}

// A device with the given intelligent abilities, four channels and two alarm outputs.
Devsim::Profile intelligent(bool blur, bool plate, bool face)
{
    Devsim::Profile p;
    p.analog = 4;
    p.alarmOutputs = 2;
    p.setAbility(kBlurAbility, blur).setAbility(kPlateAbility, plate).setAbility(kFaceAbility, face);
    return p;
}

} // namespace

// The blur tab alone, its record written where the frame writes it.
class BlurTabTest : public tarvik::test::DetectionTabTest<CBlurCheckAlarmConfig>
{
protected:
    // Support flags set, the counts, blur on at level 3 every 10, delays accepted.
    static QByteArray record(int channels = 4, int outputs = 4)
    {
        // Zero-filled first, so mask bytes, on-bytes and switches start at 0 and a test sets just
        // the bytes it is about. The first six bytes then become 1, which offers the optional
        // rows; a test clears one of them to hide its row.
        QByteArray bytes(int(sizeof(BLUR_CHECK_ALARM_CONFIG_INFO)), '\0');
        auto *head = reinterpret_cast<tagTulmo_DetectionHead *>(bytes.data());
        std::memset(head, 1, 6);
        head->analogChannels = channels;
        head->alarmOutputs = outputs;
        Tulmo_BlurCheckEntry &e = entryOf(bytes.data());
        e.enable = 1;
        e.blurFields[0] = 3;
        e.blurFields[1] = 10;
        e.linkage.recordDelay = 30;
        e.linkage.alarmOutDelay = 120;
        return bytes;
    }
    // data() detaches a shared array, so the reference belongs to the caller's own copy. Take it
    // after the array was last assigned or copied, and make the changes before load().
    static L &linkageOf(QByteArray &bytes) { return entryOf(bytes.data()).linkage; }

    // Reads the tab's own buffer, where a save has put the form's values. No device is involved,
    // so this shows what the tab would hand on.
    const Tulmo_BlurCheckEntry &saved() const { return entryOf(m_tab->recordBuffer()); }
    // The offset counts from the start of the linkage block, as offsetof(L, ...) gives it, not
    // from the start of the entry or the record.
    const unsigned char *savedBytes(int linkageOffset) const
    {
        return reinterpret_cast<const unsigned char *>(&saved().linkage) + linkageOffset;
    }
};

TEST_F(BlurTabTest, ChannelCombosShowTheirFlagsAndSaveThemAsZeroOrOne)
{
    // Accessor and offsets are held as data so that one loop body can test the four sets. mask is
    // the offset of the set's bytes, one per channel, and on is the offset of the single byte that
    // switches the set.
    const struct
    {
        const char *name;
        CChannelEnableCombo *(CBlurCheckAlarmConfig::*set)() const;
        int mask;
        int on;
    } kinds[] = {
        {"AlarmOut", &CBlurCheckAlarmConfig::alarmOutSet, offsetof(L, alarmOutChannels), offsetof(L, alarmOutOn)},
        {"Record", &CBlurCheckAlarmConfig::recordSet, offsetof(L, recordChannels), offsetof(L, recordOn)},
        {"Snapshot", &CBlurCheckAlarmConfig::snapshotSet, offsetof(L, snapChannels), offsetof(L, snapOn)},
        {"Tour", &CBlurCheckAlarmConfig::tourSet, offsetof(L, tourChannels), offsetof(L, tourOn)},
    };
    const QStringList third{"Channel1", "Channel2", "Channel3 Enable", "Channel4"};
    const struct
    {
        const char *name;
        // Counts from 0 while the captions count from 1: a flag stored at byte 2 shows as
        // "Channel3 Enable".
        int storedAt;
        unsigned char stored;
        int select;        // the item toggled, -1 none
        bool check;
        QStringList filled;
        // After a fill the combo stands on item 0, so the box shows the first channel's flag. It
        // is off when the flag sits at byte 2 and on when the stored 5 sits at byte 0.
        bool boxAfterFill;
        QVector<int> savedOn;
    } cases[] = {
        {"mask byte 2 of four channels", 2, 1, -1, false, third, false, {2}},
        {"checking item 3", 2, 1, 3, true, third, false, {2, 3}},
        {"unchecking the last set item", 2, 1, 2, false, third, false, {}},
        {"a stored 5", 0, 5, -1, false, {"Channel1 Enable", "Channel2", "Channel3", "Channel4"}, true, {0}},
    };
    for (const auto &kind : kinds) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            QByteArray bytes = record();
            auto *block = reinterpret_cast<unsigned char *>(&linkageOf(bytes));
            block[kind.mask + c.storedAt] = c.stored;
            // Set to 1 beforehand so that the case which unchecks the last item can show the save
            // clearing it. With a 0 here that case would pass even if the save left the byte
            // alone.
            block[kind.on] = 1;
            load(bytes);
            CChannelEnableCombo *set = (m_tab.get()->*kind.set)();
            EXPECT_EQ(itemTexts(set->combo()), c.filled);
            EXPECT_EQ(set->combo()->currentIndex(), 0);
            EXPECT_EQ(set->checkBox()->isChecked(), c.boxAfterFill);
            // The item keeps a bool, not the stored byte. That is how a stored 5 shows as enabled
            // and goes back as 1.
            EXPECT_EQ(set->combo()->itemData(c.storedAt).type(), QVariant::Bool);
            if (c.select >= 0) {
                // Selecting has to load the item's flag into the box without writing the box's
                // former state into the item. In "checking item 3" the box goes from channel 1's
                // off to channel 4's off, and is then checked; the save must show bytes 2 and 3.
                set->combo()->setCurrentIndex(c.select);
                EXPECT_EQ(set->checkBox()->isChecked(), set->flag(c.select)) << "the box shows the item";
                set->checkBox()->setChecked(c.check);
                EXPECT_EQ(set->combo()->itemText(c.select), set->itemText(c.select, c.check));
                EXPECT_EQ(set->flag(c.select), c.check);
                EXPECT_EQ(set->combo()->itemText(3), c.select == 3 ? "Channel4 Enable" : "Channel4");
            }
            ASSERT_TRUE(save());
            const unsigned char *mask = savedBytes(kind.mask);
            // The whole mask is compared, not just the four channels listed, so a stray byte
            // behind them is caught. For savedOn {2, 3} bytes 2 and 3 must be 1 and the rest 0.
            for (int i = 0; i < Tulmo_LinkageMaskSize; ++i)
                EXPECT_EQ(mask[i], c.savedOn.contains(i) ? 1 : 0) << "byte " << i;
            EXPECT_EQ(*savedBytes(kind.on), c.savedOn.isEmpty() ? 0 : 1);
        }
    }
}

TEST_F(BlurTabTest, CombosFollowTheCountsAndNeverListMoreThanAMask)
{
    // No alarm outputs: the row is hidden and empty, and the stored set goes back cleared.
    QByteArray none = record(4, 0);
    // Both bytes start at 1, so the zeros found after the save can only have been written by it.
    linkageOf(none).alarmOutChannels[0] = 1;
    linkageOf(none).alarmOutOn = 1;
    load(none);
    CChannelEnableCombo *alarmOut = m_tab->alarmOutSet();
    EXPECT_EQ(alarmOut->combo()->count(), 0);
    EXPECT_TRUE(alarmOut->combo()->isHidden());
    EXPECT_TRUE(alarmOut->checkBox()->isHidden());
    // An empty combo has current index -1. Toggling the box then must neither add an item nor
    // touch the mask through that index.
    alarmOut->checkBox()->setChecked(true);
    EXPECT_EQ(alarmOut->combo()->count(), 0) << "a box without an item stores nothing";
    ASSERT_TRUE(save());
    EXPECT_EQ(saved().linkage.alarmOutChannels[0], 0);
    EXPECT_EQ(saved().linkage.alarmOutOn, 0);

    // One channel: the tour row is hidden, its item keeps the stored flag and saves it back.
    QByteArray one = record(1, 2);
    // tourOn stays 0 in this record, yet 1 is expected after the save: the on-byte is worked out
    // from the mask, not carried over from what was read.
    linkageOf(one).tourChannels[0] = 1;
    load(one);
    EXPECT_TRUE(m_tab->tourSet()->combo()->isHidden());
    EXPECT_TRUE(m_tab->tourSet()->checkBox()->isHidden());
    EXPECT_EQ(itemTexts(m_tab->tourSet()->combo()), QStringList({"Channel1 Enable"}));
    ASSERT_TRUE(save());
    EXPECT_EQ(saved().linkage.tourChannels[0], 1);
    EXPECT_EQ(saved().linkage.tourOn, 1);

    // A head announcing more than a mask holds.
    QByteArray huge = record(300, 500);
    // Index 127 must still be reachable once the announced 300 channels are cut to the mask size.
    // Item i is captioned i + 1, so it shows as Channel128, and its flag has to survive the save.
    linkageOf(huge).recordChannels[127] = 1;
    load(huge);
    EXPECT_EQ(m_tab->recordSet()->combo()->count(), Tulmo_LinkageMaskSize);
    EXPECT_EQ(m_tab->alarmOutSet()->combo()->count(), Tulmo_LinkageMaskSize);
    EXPECT_EQ(m_tab->recordSet()->combo()->itemText(127), QStringLiteral("Channel128 Enable"));
    ASSERT_TRUE(save());
    EXPECT_EQ(saved().linkage.recordChannels[127], 1);
}

TEST_F(BlurTabTest, DelayChecksStopTheSaveInTheirOrder)
{
    // Pairs stand on both sides of the four limits while the other delay is in range. The last
    // one, 9 with 301, breaks both rules and expects the alarm out notice, which pins down that
    // this delay is checked first.
    const struct
    {
        int alarmOut;
        int record;
        const char *notice;   // null: sent
    } cases[] = {
        {9, 30, kAlarmOutShort},   {10, 30, nullptr},      {3000, 30, nullptr},  {3001, 30, kAlarmOutLong},
        {120, 9, kRecordShort},    {120, 10, nullptr},     {120, 300, nullptr},  {120, 301, kRecordLong},
        {9, 301, kAlarmOutShort},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "alarm out " << c.alarmOut << ", record " << c.record);
        QByteArray bytes = record();
        linkageOf(bytes).alarmOutDelay = c.alarmOut;
        linkageOf(bytes).recordDelay = c.record;
        load(bytes);
        // The message box is one shared instance that keeps its text. Without this an accepted
        // case would find the previous case's notice and fail, and a refused one could pass on an
        // old text.
        FancyMessageBox::Instance()->setText(QString());
        EXPECT_EQ(save(), c.notice == nullptr);
        EXPECT_EQ(notice(), c.notice ? QString::fromLatin1(c.notice) : QString());
        // The stored delays are compared just for accepted cases, since a refused save hands
        // nothing on.
        if (!c.notice) {
            EXPECT_EQ(saved().linkage.alarmOutDelay, c.alarmOut);
            EXPECT_EQ(saved().linkage.recordDelay, c.record);
        }
    }

    // Before any answer the delay edits are empty: the first check stops the save.
    CBlurCheckAlarmConfig fresh;
    // The fixture's helpers work on m_tab, so this separate page is watched through its own
    // signal. A count of 0 shows that the refusal came before the record was handed over.
    QSignalSpy sent(&fresh, &CConfigPageBase::saveConfig);
    FancyMessageBox::Instance()->setText(QString());
    fresh.onSaveConfig();
    EXPECT_EQ(sent.count(), 0);
    EXPECT_EQ(notice(), QString::fromLatin1(kAlarmOutShort));
}

TEST_F(BlurTabTest, FieldsAndSwitchesGoBackAsTheTabWritesThem)
{
    QByteArray bytes = record();
    // Points into bytes, so the changes below have to be made before load() takes the record.
    L &l = linkageOf(bytes);
    // The six switches get 3, a value that is set but not 1. They must show ON and come back as 1,
    // which tells a rewritten byte from one merely copied through.
    unsigned char L::*const switches[] = {&L::showMessage, &L::sendEmail, &L::writeLog,
                                          &L::phoneReport, &L::ftp,       &L::buzzer};
    for (auto field : switches)
        l.*field = 3;
    l.ptzOn = 0;
    // A byte the form has no control for must come back as it was read: a save edits the record
    // held, it does not build a new one. 0x5a is neither 0 nor 1, so a switch written here would
    // show.
    l.alarmSound = 0x5a;   // not the tab's
    load(bytes);
    for (const char *name : {"comboBoxShowMessage", "comboBoxSendEmail", "comboBoxWriteLog", "comboBoxPhoneReport",
                             "comboBoxFTP", "comboBoxBuzzer"})
        EXPECT_EQ(child<QComboBox>(name)->currentText(), QStringLiteral("ON")) << name;
    EXPECT_EQ(child<QLineEdit>("lineEditLevel")->text(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>("lineEditCheckFrequency")->text(), QStringLiteral("10"));
    // An emptied level, or one past 6, is refused by name; a level takes digits only.
    QLineEdit *level = child<QLineEdit>("lineEditLevel");
    level->clear();
    EXPECT_FALSE(save());
    EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Level: enter a number from 1 to 6."));
    // Typed as key events because a validator does not hold back setText(). The x is dropped and 7
    // stays, which is a digit but past 6, so the save refuses it on its range.
    QTest::keyClicks(level, QStringLiteral("7x"));
    EXPECT_EQ(level->text(), QStringLiteral("7"));
    EXPECT_FALSE(save());
    EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Level: enter a number from 1 to 6."));
    // Without clearing, the 4 would be typed behind the 7 that is still in the edit.
    level->clear();
    QTest::keyClicks(level, QStringLiteral("x4"));
    EXPECT_EQ(level->text(), QStringLiteral("4"));
    ASSERT_TRUE(save());
    for (auto field : switches)
        EXPECT_EQ(saved().linkage.*field, 1);
    EXPECT_EQ(saved().linkage.ptzOn, 1);
    EXPECT_EQ(saved().linkage.alarmSound, 0x5a);
    EXPECT_EQ(saved().blurFields[0], 4);
    EXPECT_EQ(saved().blurFields[1], 10) << "the frequency as it was read";
    EXPECT_EQ(saved().enable, 1);

    // The byte after the on-bytes is 1 after every save, whatever it held.
    entryOf(m_tab->recordBuffer()).linkage.ptzOn = 7;
    child<QCheckBox>("checkBoxEnable")->setChecked(false);
    ASSERT_TRUE(save());
    EXPECT_EQ(saved().linkage.ptzOn, 1);
    EXPECT_EQ(saved().enable, 0);
}

TEST_F(BlurTabTest, RowsFollowTheHeadAndTheDevice)
{
    const QStringList always{"labelChannel", "comboBoxChannel", "toolButtonApply", "toolButtonOK", "toolButtonCancel"};
    // The order matters: the hidden widgets are collected in this order and compared as a list. A
    // case must name its widgets in the same sequence, and a new row needs its widgets here or its
    // hiding goes unchecked.
    const QStringList named{"labelAlarmOut",      "comboBoxAlarmOutChannel", "checkBoxEnableAlarmOut",
                            "labelDelayAlarmOut", "lineEditAlarmOutDelay",   "labelSecondAlarmOut",
                            "labelRecord",        "comboBoxRecordChannel",   "checkBoxEnableRecord",
                            "labelDelayRecord",   "lineEditRecordDelay",     "labelSecondRecord",
                            "labelSnapshot",      "comboBoxSnapshotChannel", "checkBoxEnableSnapshot",
                            "labelTour",          "comboBoxTourChannel",     "checkBoxEnableTour",
                            "labelPTZLink",       "comboBoxPTZActivitionChannel", "comboBoxPTZActionOpr",
                            "labelWriteLog",      "comboBoxWriteLog",        "labelShowMessage",
                            "comboBoxShowMessage", "labelSendEmail",         "comboBoxSendEmail",
                            "labelBuzzer",        "comboBoxBuzzer",          "labelFTP",
                            "comboBoxFTP",        "labelPMS",                "comboBoxPhoneReport"};
    const struct
    {
        const char *name;
        // Changes the default record before it is loaded, and may replace it altogether, as the
        // one-channel case does with record(1, 4). A nullptr gives an empty function that tests
        // false, and the record is loaded as it is.
        std::function<void(QByteArray &)> change;
        int deviceType;
        QVector<int> abilities;
        QStringList hidden;
    } cases[] = {
        {"everything offered", nullptr, 0, {}, {}},
        {"ability byte 104", nullptr, 0, {Tulmo_Ability_NoBuzzer}, {"labelBuzzer", "comboBoxBuzzer"}},
        {"an IP camera", nullptr, 2, {}, {"labelShowMessage", "comboBoxShowMessage"}},
        {"head byte 0 at 0", [](QByteArray &b) { b[0] = 0; }, 0, {}, {"labelPMS", "comboBoxPhoneReport"}},
        {"head byte 1 at 0", [](QByteArray &b) { b[1] = 0; }, 0, {},
         {"labelRecord", "comboBoxRecordChannel", "checkBoxEnableRecord", "labelDelayRecord", "lineEditRecordDelay",
          "labelSecondRecord"}},
        {"head byte 2 at 0", [](QByteArray &b) { b[2] = 0; }, 0, {},
         {"labelSnapshot", "comboBoxSnapshotChannel", "checkBoxEnableSnapshot"}},
        {"head byte 3 at 2 (not its lowest bit)", [](QByteArray &b) { b[3] = 2; }, 0, {}, {"labelFTP", "comboBoxFTP"}},
        {"head byte 4 at 0", [](QByteArray &b) { b[4] = 0; }, 0, {},
         {"labelPTZLink", "comboBoxPTZActivitionChannel", "comboBoxPTZActionOpr"}},
        {"head byte 5 at 0", [](QByteArray &b) { b[5] = 0; }, 0, {}, {"labelWriteLog", "comboBoxWriteLog"}},
        {"one channel", [](QByteArray &b) { b = record(1, 4); }, 0, {},
         {"labelTour", "comboBoxTourChannel", "checkBoxEnableTour"}},
        {"no alarm outputs", [](QByteArray &b) { b = record(4, 0); }, 0, {},
         {"labelAlarmOut", "comboBoxAlarmOutChannel", "checkBoxEnableAlarmOut", "labelDelayAlarmOut",
          "lineEditAlarmOutDelay", "labelSecondAlarmOut"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = record();
        if (c.change)
            c.change(bytes);
        load(bytes, c.deviceType, c.abilities);
        QStringList hidden;
        for (const QString &name : named + always) {
            // isHidden() tells whether the widget itself was hidden, so it works although the tab
            // is not on screen. isVisible() also depends on the parents and would report a missing
            // row for a tab that is not shown.
            if (child<QWidget>(name.toLatin1().constData())->isHidden())
                hidden << name;
        }
        EXPECT_EQ(hidden, c.hidden + always);
    }
}

TEST_F(BlurTabTest, UncheckedEnableGreysTheFormButTheBox)
{
    QByteArray bytes = record();
    entryOf(bytes.data()).enable = 2;   // only bit 1: off
    load(bytes);
    auto *enable = child<QCheckBox>("checkBoxEnable");
    EXPECT_FALSE(enable->isChecked());
    // The box must stay usable while the form is grey, or the detection could not be switched on
    // again.
    EXPECT_TRUE(enable->isEnabled());
    const char *controls[] = {"lineEditLevel", "lineEditCheckFrequency", "comboBoxRecordChannel",
                              "checkBoxEnableRecord", "lineEditAlarmOutDelay", "comboBoxPTZActionOpr",
                              "comboBoxSendEmail"};
    QToolButton *setting = m_tab->form().toolButtoPeriodSetting;
    for (const char *name : controls)
        EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(setting->isEnabled());
    // Checking the box alone must bring the controls back, with no new record loaded.
    enable->setChecked(true);
    for (const char *name : controls)
        EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(setting->isEnabled());
}

// The container in the frame, its devices simulated.
class IntelligentAlarmTest : public ConfigTest
{
protected:
    void TearDown() override
    {
        // The handler lives in a shared instance and captures a test's local counter by reference.
        // It has to go before that test's successor runs, or a later dialog would write to a
        // variable that no longer exists.
        tarvik::test::ModalAnswerer::instance().setDialogHandler(nullptr);
        ConfigTest::TearDown();
    }
    // Binds the device and channel, waits for its ability record and selects function 29, which
    // no panel button offers; waits for the first tab's answer when it is a configuration page.
    CIntelligentAlarmConfig *open(long device, int channel)
    {
        CDeviceConfigWidget *f = frame();
        EXPECT_EQ(openFromPanel(device, channel, kFunction), nullptr) << "the panel offers no button for it";
        f->onFunctionSelected(kFunction);
        auto *page = qobject_cast<CIntelligentAlarmConfig *>(f->currentPage());
        // A fatal assertion cannot be used in a function that returns a value, so a missing page
        // is recorded here and returned as null. Callers check the pointer with ASSERT_NE before
        // using it.
        EXPECT_NE(page, nullptr);
        if (page) {
            // A container without tabs has a null current widget; the cast then gives null and the
            // wait is skipped.
            if (auto *tab = qobject_cast<CConfigPageBase *>(page->tabWidget()->currentWidget()))
                EXPECT_TRUE(waitForAnswer(tab)) << "the first tab's record never arrived";
        }
        return page;
    }
    // Back to the home panel with its reads done, a control command for the next read, and the
    // page shown again.
    void reopen(const QString &command)
    {
        CDeviceConfigWidget *f = frame();
        f->onReturnMainPanel();
        // The earlier reads have to finish first, or the control command could act on one of them
        // instead of the read made by showing the page again. A failure here leaves just this
        // helper, and the test goes on.
        ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0 && f->panel()->isEnabled(); }));
        ASSERT_EQ(m_devsim->control(command), QStringLiteral("OK"));
        f->onFunctionSelected(kFunction);
    }
};

TEST_F(IntelligentAlarmTest, TabsFollowTheAbilityBytesAndAreMadeOnce)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 3;
    // Profiles are keyed from 1 and m_devices is indexed from 0: profile 2, with the plate ability
    // alone, is m_devices[1].
    options.profiles.insert(1, intelligent(true, true, true));
    options.profiles.insert(2, intelligent(false, true, false));
    options.profiles.insert(3, intelligent(false, false, false));
    startDevsim(options);
    CDeviceConfigWidget *f = frame();

    // The device with the plate tab alone is opened first. The blur tab is therefore made later
    // than the plate tab and must still be placed before it when the first device is opened.
    CIntelligentAlarmConfig *c = open(m_devices[1], 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(captions(c->tabWidget()), QStringList({"Plate Detect"}));
    EXPECT_EQ(c->blurCheck(), nullptr);
    EXPECT_EQ(c->faceDetect(), nullptr);
    CLPRDetectConfig *plate = c->plateDetect();
    ASSERT_NE(plate, nullptr);

    // The container is reused for another device: the same pointer comes back with its tab row
    // rebuilt.
    ASSERT_EQ(open(m_devices[0], 0), c);
    EXPECT_EQ(captions(c->tabWidget()), QStringList({"Blur Detect", "Plate Detect", "Face Detect"}));
    EXPECT_EQ(c->tabWidget()->currentIndex(), 0);
    EXPECT_EQ(c->tabWidget()->currentWidget(), c->blurCheck());
    EXPECT_EQ(c->plateDetect(), plate) << "a tab is made once";
    ASSERT_NE(c->faceDetect(), nullptr);

    // Each relay made once: one request per tab's ask, one picture per tab per frame's answer.
    QSignalSpy asked(c, &CIntelligentAlarmConfig::catchPicture);
    QSignalSpy snapshots(m_facade, &CGlobalLogic::capturePictureByDeviceConfig);
    QSignalSpy failures(m_facade, &CGlobalLogic::capturePictureByDeviceConfigFailed);
    // The plate tab has lived through two bindings by now. If its signal were connected again at
    // each one, a single ask would be relayed more than once and the count of 2 below would be
    // exceeded.
    emit plate->catchPicture();
    emit c->faceDetect()->catchPicture();
    EXPECT_EQ(asked.count(), 2);
    // Their answers come before the saves below, so no snapshot's notice is taken for a save's.
    EXPECT_TRUE(waitFor([&] { return snapshots.count() + failures.count() == 2; }));
    // The plate tab opens its dialog only while it is the tab on show, once per picture.
    int plateDialogs = 0;
    // Counts the plate dialog and cancels it at once so that the test can go on. Other windows get
    // false, which leaves them unanswered by this handler.
    tarvik::test::ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        auto *dialog = qobject_cast<CLPRConfig *>(window);
        if (!dialog)
            return false;
        ++plateDialogs;
        dialog->onCancel();
        return true;
    });
    // Emitted straight from the frame, so no device has to deliver a picture. The blur tab is on
    // show at this point, so neither of the other two may react.
    emit f->updateCapturePic(QStringLiteral("/no/such/picture.jpg"));
    EXPECT_EQ(plateDialogs, 0) << "the plate tab, not shown, ignores it";
    EXPECT_TRUE(c->faceDetect()->areaDialog()->isHidden()) << "the face tab, not shown, ignores it";

    // Apply on the blur tab saves type 73 alone.
    CBlurCheckAlarmConfig *blur = c->blurCheck();
    ASSERT_NE(blur, nullptr);
    QSignalSpy read(f, &CDeviceConfigWidget::updateConfig);
    EXPECT_EQ(applyAndWait(c->applyButton()), kBlurSaved);
    EXPECT_EQ(read.count(), 0) << "no tab fetched again";

    // Apply on the plate tab saves type 72 alone: the blur tab is neither saved nor fetched.
    QSignalSpy blurSaved(blur, &CConfigPageBase::saveConfig);
    // Both blur spies are in place before the tab is changed, so a save or fetch set off by the
    // change itself would be counted as well.
    QSignalSpy blurAsked(blur, &CConfigPageBase::getConfig);
    c->tabWidget()->setCurrentWidget(plate);
    ASSERT_TRUE(waitForAnswer(plate));
    // (A snapshot asked for above may still come back: each picture counts.)
    QSignalSpy pictures(f, &CDeviceConfigWidget::updateCapturePic);
    emit f->updateCapturePic(QStringLiteral("/no/such/picture.jpg"));
    processEvents(100);
    EXPECT_EQ(plateDialogs, pictures.count());
    // Equal counts alone would also hold at 0 and 0; at least one dialog has to have opened.
    EXPECT_GE(plateDialogs, 1);
    QSignalSpy plateSaved(plate, &CConfigPageBase::saveConfig);
    // A plate save brings the same notice as a blur save, so the text cannot tell which tab was
    // saved. The spies' counts below do that.
    EXPECT_EQ(applyAndWait(c->applyButton()), kBlurSaved);
    EXPECT_EQ(plateSaved.count(), 1);
    EXPECT_EQ(blurSaved.count(), 0);
    EXPECT_EQ(blurAsked.count(), 0);

    // No ability: no tab, Apply sends nothing, OK and Cancel go back.
    CFaceDetectConfig *face = c->faceDetect();
    ASSERT_EQ(open(m_devices[2], 0), c);
    EXPECT_EQ(c->tabWidget()->count(), 0);
    // Tabs the device lacks are taken out of the row but not destroyed. A non-null accessor
    // therefore does not mean that the tab is on show; the tab widget has to be asked for that.
    EXPECT_EQ(c->blurCheck(), blur) << "tabs the device lacks stay made";
    EXPECT_EQ(c->faceDetect(), face);
    expectIdleWithoutTabs(c, kFunction);
}

TEST_F(IntelligentAlarmTest, BlurTabShowsTheDeviceAndSavesOnlyWhatWasEdited)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    options.profiles.insert(1, intelligent(true, true, true));
    startDevsim(options);
    const long device = m_devices[0];

    CIntelligentAlarmConfig *c = open(device, kChannel);
    ASSERT_NE(c, nullptr);
    CBlurCheckAlarmConfig *tab = c->blurCheck();
    ASSERT_EQ(c->tabWidget()->currentWidget(), tab);
    // Read from the device before any edit, as the base for the byte comparison after Apply.
    const QByteArray before = deviceRecord(device, CBlurCheckAlarmConfig::Type, kChannel);
    const QByteArray otherChannel = deviceRecord(device, CBlurCheckAlarmConfig::Type, 0);
    const CBlurCheckAlarmConfig::Form &form = tab->form();
    EXPECT_TRUE(form.checkBoxEnable->isChecked());
    EXPECT_EQ(form.lineEditLevel->text(), QStringLiteral("3"));
    EXPECT_EQ(form.lineEditCheckFrequency->text(), QStringLiteral("10"));
    EXPECT_EQ(form.lineEditRecordDelay->text(), QString::number(entryOf(before).linkage.recordDelay));
    EXPECT_EQ(form.lineEditAlarmOutDelay->text(), QString::number(entryOf(before).linkage.alarmOutDelay));
    EXPECT_EQ(itemTexts(tab->recordSet()->combo()), QStringList({"Channel1", "Channel2", "Channel3", "Channel4"}));
    EXPECT_EQ(itemTexts(tab->alarmOutSet()->combo()), QStringList({"Channel1", "Channel2 Enable"}));
    EXPECT_EQ(tab->snapshotSet()->combo()->itemText(2), QStringLiteral("Channel3 Enable"));
    EXPECT_EQ(tab->tourSet()->combo()->itemText(3), QStringLiteral("Channel4 Enable"));

    // The third channel's record flag is off and so are the other three. Checking it changes both
    // its mask byte and the set's on-byte, which turns from 0 to 1.
    tab->recordSet()->combo()->setCurrentIndex(2);
    EXPECT_FALSE(tab->recordSet()->checkBox()->isChecked());
    tab->recordSet()->checkBox()->click();
    form.lineEditLevel->setText(QStringLiteral("5"));
    EXPECT_EQ(applyAndWait(c->applyButton()), kBlurSaved);

    const QByteArray after = deviceRecord(device, CBlurCheckAlarmConfig::Type, kChannel);
    ASSERT_EQ(after.size(), before.size());
    // The positions are gathered in rising order, so the expected list must be in rising order
    // too.
    QVector<int> changed;
    for (int i = 0; i < after.size(); ++i) {
        if (after[i] != before[i])
            changed << i;
    }
    const int recordMask = Tulmo_BlurLinkageOffset + int(offsetof(L, recordChannels));
    const int recordOn = Tulmo_BlurLinkageOffset + int(offsetof(L, recordOn));
    // Byte 24 is where the level changes from 3 to 5; the other two belong to the third record
    // channel. An untouched field that the save rewrote with a different value would add a
    // position here.
    EXPECT_EQ(changed, QVector<int>({24, recordMask + 2, recordOn}));
    EXPECT_EQ(entryOf(after).blurFields[0], 5);
    EXPECT_EQ(entryOf(after).linkage.recordOn, 1);
    EXPECT_EQ(deviceRecord(device, CBlurCheckAlarmConfig::Type, 0), otherChannel) << "another channel's record stays";
}

TEST_F(IntelligentAlarmTest, ApplyRefusesARecordNotReadFromTheBoundDevice)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    options.profiles.insert(1, intelligent(true, false, false));
    options.profiles.insert(2, intelligent(true, false, false));
    startDevsim(options);
    CDeviceConfigWidget *f = frame();

    CIntelligentAlarmConfig *c = open(m_devices[0], 0);
    ASSERT_NE(c, nullptr);
    CBlurCheckAlarmConfig *tab = c->blurCheck();
    ASSERT_NE(tab, nullptr);
    QSignalSpy handed(tab, &CConfigPageBase::saveConfig);
    // Kept to show at the end that none of the refused attempts reached the second device.
    const QByteArray stored = deviceRecord(m_devices[1], CBlurCheckAlarmConfig::Type, 0);

    // Runs the same checks in both situations and leaves through Cancel, so the frame is back on
    // its home panel when it ends. The handed spy spans both runs and must stay at 0 throughout.
    const auto expectRefused = [&](const char *why) {
        SCOPED_TRACE(why);
        FancyMessageBox::showMessage(QString());
        EXPECT_FALSE(c->applyButton()->isEnabled());
        EXPECT_FALSE(c->okButton()->isEnabled()) << "nothing read, nothing to save";
        // Behind the grey button the save still refuses.
        c->onApply();
        EXPECT_EQ(notice(), kNotRead);
        EXPECT_EQ(handed.count(), 0);
        EXPECT_EQ(f->pendingSaveCount(), 0);
        // Cleared again so that the notice checked after OK is OK's own and not the one Apply
        // left.
        FancyMessageBox::showMessage(QString());
        c->onOk();
        EXPECT_EQ(notice(), kNotRead);
        EXPECT_EQ(f->currentPage(), static_cast<QWidget *>(c)) << "OK keeps the page";
        c->cancelButton()->click();
        EXPECT_TRUE(f->currentPage() == f->panel()) << "Cancel goes back";
        EXPECT_EQ(handed.count(), 0);
    };
    // Another device bound while its answer is on its way: the tab still holds the first's.
    emit f->bindDeviceChannel(m_devices[1], 0);
    // The answer is held back so that the checks run while the read is still pending. If it
    // arrived earlier, the buttons would be enabled and the case would test nothing.
    reopen(QStringLiteral("delay 2 2500"));
    ASSERT_TRUE(f->currentPage() == c);
    expectRefused("answer pending");
    // The delayed read must end before the next command is sent; the longer limit leaves room for
    // the delay.
    ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0; }, 8000));
    reopen(QStringLiteral("refuse 2 -15"));
    // Here the read has to be over before the checks: a refused read must leave the buttons grey
    // just as a pending one does.
    ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0; }));
    expectRefused("read refused");
    EXPECT_EQ(deviceRecord(m_devices[1], CBlurCheckAlarmConfig::Type, 0), stored);
}
