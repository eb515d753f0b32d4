// The video analysis page over records made here: the delay checks and their order, which rows
// the record and device show, the PTZ row's items, the algorithm list and its dome restriction,
// what each rule dialog's OK (and nothing else) writes into the record, and channels without a
// shelter entry.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <set>

#include "AlarmPageFixture.h"
#include "ConfigFixture.h"
#include "ModalAnswerer.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CCheckGroupWidget.h"
#include "devconfig/analysis/CRegulationDomeCamera.h"
#include "devconfig/analysis/CRegulationGoods.h"
#include "devconfig/analysis/CRegulationPainting.h"
#include "devconfig/analysis/CRegulationdiagnosis.h"
#include "devconfig/analysis/CVideoAnalyseConfig.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ConfigTest;
using tarvik::test::ModalAnswerer;

namespace {

// Drives the page without a device: a record is built as raw bytes, copied into the page's own
// buffer and announced through onUpdateConfig, after which the tests work the form's widgets and
// read the same buffer back. The loaded bytes are kept as a baseline, so a test can name the exact
// offsets a save or a dialog changed. A record has to be loaded before a save or a comparison
// means anything. Rule dialogs are modal, so the handler that answers them has to be installed
// before the button that opens them is clicked.
constexpr long kDevice = 9;
const char kAnalyseShort[] = "The time of intelligentAnalyse delay must be more than the 10!";
const char kAnalyseLong[] = "The time of intelligentAnalyse delay must be less than the 3000!";
const char kRecordShort[] = "The time of record delay must be more than the 10!";
const char kRecordLong[] = "The time of record delay must be less than the 300!";

using Record = VIDEO_ANALYSE_ALARM_CONFIG_INFO;

// Every byte marked by its offset, then a record a device could send: four channels, two outputs,
// every flag, every algorithm offered on channel 1, delays the save accepts.
QByteArray madeRecord(int algorithm = Tulmo_Analyse_Alert)
{
    QByteArray bytes(int(sizeof(Record)), '\0');
    // Neighbouring bytes differ by 13, and the values repeat only after 256 bytes: offset 0 holds
    // 5, offset 1 holds 18, offset 20 holds 265 - 256 = 9. A field that is cleared or copied from
    // the wrong place therefore shows up in a byte comparison.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 13 + 5);
    auto *r = reinterpret_cast<Record *>(bytes.data());
    // These are the five leading row flags, which RowsFollowTheRecordAndTheDevice clears one at a
    // time through clearedFlag.
    std::memset(r, 1, 5);
    r->digitalChannels = 1;
    r->analogChannels = 3;
    r->alarmOutputs = 2;
    // The byte pattern is nonzero nearly everywhere and would read as support on almost every
    // channel, so the arrays are emptied before channel 1 is switched on.
    for (tagTulmo_AnalyseSupport *s : {&r->ability.alert, &r->ability.goods, &r->ability.diagnosis})
        std::memset(s->channels, 0, sizeof s->channels);
    r->ability.alert.channels[1] = 1;
    r->ability.goods.channels[1] = 1;
    r->ability.diagnosis.channels[1] = 1;
    r->setting.enable = 1;
    r->setting.algorithm = algorithm;
    tagTulmo_AlarmLinkage &l = r->setting.linkage;
    // Both delays lie inside the ranges the save checks, 10 to 300 here and 10 to 3000 for the
    // alarm output. Left to the byte pattern they would be far outside, and no test could save
    // without setting them first.
    l.recordDelay = 30;
    l.alarmOutDelay = 60;
    l.interval = 20;
    // Entry i gets action 1, which the page shows as "Preset", and number i + 1. Entry 4 thus
    // holds 5, the value the PTZ test looks for beyond the four channels.
    for (int i = 0; i < Tulmo_LinkagePtzEntries; ++i)
        l.ptz[i] = {1, i + 1};
    // The values after the first alternate between 1 and 0, so a write that lands one field too
    // far changes something the tests can see.
    const tagTulmo_AVD_RULE_S diagnosis = {4, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    std::memcpy(r->setting.diagnosisRule, &diagnosis, sizeof diagnosis);
    return bytes;
}

// A dome rule and shelter entry the dome dialog accepts as they are.
void saneDome(QByteArray &bytes, int channel)
{
    // The channel must be 0 to 63, the range of the shelter table. Entries are 124 bytes long, so
    // channel 3's starts 372 bytes after Tulmo_Analyse_CoversAt.
    auto *rule = reinterpret_cast<tagTulmo_BCT_RULE_S *>(bytes.data() + Tulmo_Analyse_DomeRuleAt);
    // A recognisable 9 in the first four bytes lets the dome test prove that an accepted dialog
    // leaves them as they were.
    const unsigned char head[4] = {9, 0, 0, 0};
    std::memcpy(rule->reserved0, head, 4);
    rule->enable = 1;
    rule->trackType = 0;
    rule->trackSpeed = 1;
    rule->targetSize = 1;
    rule->changedLimit = 6;
    rule->keepWatchPreset = 3;
    rule->presetOverTime = 15;
    rule->cruiseOverTime = 20;
    rule->cruiseLine = 0;
    // Clears what the byte pattern left in the cruise lines, so that the single entry set next is
    // the only one with content.
    std::memset(rule->lines, 0, sizeof rule->lines);
    rule->lines[0][0] = {1, 2};
    auto *cover = reinterpret_cast<Tulmo_BALLCAMERA_COVER_S *>(bytes.data() + Tulmo_Analyse_CoversAt + 124 * channel);
    cover->enable = 1;
    // Only the first flag is 1, matching the one area that gets coordinates below; the other five
    // hold 2.
    for (int i = 0; i < 6; ++i)
        cover->flag[i] = i == 0 ? 1 : 2;
    cover->area[0] = {1000, 1000, 2000, 1500};
}

// The reference points into the array's own storage. Finish the edits before calling load():
// m_loaded then shares that storage, and a write through an older reference would change the
// baseline too. Calling as() again is fine, since data() detaches a shared array first.
Record &as(QByteArray &bytes)
{
    return *reinterpret_cast<Record *>(bytes.data());
}

// The offset counts bytes and need not be aligned, which is why the four bytes are copied out and
// not read through an int pointer.
int intAt(const char *record, int offset)
{
    int value;
    std::memcpy(&value, record + offset, 4);
    return value;
}

// Holds one page per test, together with the ability bytes it is shown and the record it was last
// given. Tests reach the widgets through f() and the raw result through saved() or changes().
class VideoAnalysePageTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // The message box is one shared instance, so text left by an earlier test would otherwise
        // pass for a notice of this one.
        FancyMessageBox::Instance()->setText(QString());
        m_page = std::make_unique<CVideoAnalyseConfig>();
    }
    void TearDown() override
    {
        // Handlers capture locals of the test by reference. One left installed when a test ends
        // early would refer to variables that are gone, so it is dropped before the page is
        // destroyed.
        ModalAnswerer::instance().setDialogHandler(nullptr);
        m_page.reset();
        ConfigTest::TearDown();
    }

    // The abilities are byte offsets to set to 1; the others are zeroed. By default the device
    // offers dome tracking, and an empty list takes it away. A test that needs another value in a
    // byte fills m_ability itself and calls loadWith().
    void load(const QByteArray &bytes, int channel = 1, int deviceType = 0, QVector<int> abilities = {
                                                                                  Tulmo_Ability_DomeTracking})
    {
        m_ability = {};
        for (int byte : abilities)
            m_ability.ability[byte] = 1;
        loadWith(bytes, channel, deviceType);
    }
    void loadWith(const QByteArray &bytes, int channel, int deviceType = 0)
    {
        // The page reads device, channel and abilities from this shared structure, so it has to be
        // filled before onUpdateConfig. The abilities go in as a pointer, which makes m_ability's
        // content at that moment count.
        sCommonInfo &info = CConfigPageBase::_commonInfo;
        info.lDeviceID = kDevice;
        info.nChannel = channel;
        info.nDeviceType = deviceType;
        info.pSystemFunction = &m_ability;
        // Kept before the page sees the record; changes() compares against it.
        m_loaded = bytes;
        // The bytes go straight into the page's buffer, so they must not be longer than a Record.
        // onUpdateConfig then fills the form from there, which is why it comes last.
        std::memcpy(m_page->recordBuffer(), bytes.constData(), size_t(bytes.size()));
        m_page->onUpdateConfig(CVideoAnalyseConfig::Type, kDevice, channel, nullptr, 1);
    }
    bool save()
    {
        // The watch has to exist before the save starts. True means the record was sent exactly
        // once, so a save that sends twice fails a test just as one that sends nothing.
        tarvik::test::SaveWatch sent(m_page.get());
        m_page->onSaveConfig();
        return sent.count == 1;
    }
    // Copies the page's buffer as it is now, whether or not a save went out. After a refused save
    // it therefore shows what had been written up to the refusal.
    QByteArray saved() const { return QByteArray(m_page->recordBuffer(), m_page->recordLength()); }
    const CVideoAnalyseConfig::Form &f() const { return m_page->form(); }
    // The page is not shown here, so isVisible() would be false for its whole content. isHidden()
    // tells whether the widget itself was hidden.
    bool hidden(QWidget *widget) const { return widget->isHidden(); }
    QStringList algorithms() const
    {
        QStringList items;
        for (int i = 0; i < f().comboBoxArithmetic->count(); ++i)
            items << f().comboBoxArithmetic->itemText(i);
        return items;
    }
    void choose(const QString &algorithm)
    {
        // A missing name fails the test but returns from this helper alone, and the caller goes on
        // with the old selection.
        const int index = f().comboBoxArithmetic->findText(algorithm);
        ASSERT_GE(index, 0) << algorithm.toStdString();
        f().comboBoxArithmetic->setCurrentIndex(index);
    }
    // The byte offsets where the saved record differs from the loaded one.
    std::set<int> changes() const
    {
        // Offsets count from the start of the record and come out in ascending order, ready to be
        // compared with the Tulmo_Analyse_...At constants. Both arrays are expected to have the
        // length of one Record.
        std::set<int> at;
        const QByteArray now = saved();
        for (int i = 0; i < now.size(); ++i) {
            if (now[i] != m_loaded[i])
                at.insert(i);
        }
        return at;
    }

    SDK_SystemFunction m_ability{};
    QByteArray m_loaded;
    std::unique_ptr<CVideoAnalyseConfig> m_page;
};

} // namespace

TEST_F(VideoAnalysePageTest, DelaysAreCheckedAlarmOutputFirst)
{
    // The limits themselves are accepted: 10 and 3000 for the alarm output, 10 and 300 for the
    // recording. The last two rows break both limits at once, and the notice is the alarm
    // output's, which shows that its check comes first and ends the save.
    const struct
    {
        int alarmOut, record;
        const char *notice;   // null: the record is sent
    } cases[] = {
        {9, 30, kAnalyseShort}, {10, 30, nullptr},    {3000, 30, nullptr},   {3001, 30, kAnalyseLong},
        {60, 9, kRecordShort},  {60, 10, nullptr},    {60, 300, nullptr},    {60, 301, kRecordLong},
        {9, 9, kAnalyseShort},  {3001, 301, kAnalyseLong},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.alarmOut) + " / " + std::to_string(c.record));
        // A row that sends the record expects no notice, so the text of the row before it has to
        // go.
        FancyMessageBox::Instance()->setText(QString());
        load(madeRecord());
        f().lineEditAlarmOutDelay->setText(QString::number(c.alarmOut));
        f().lineEditRecordDelay->setText(QString::number(c.record));
        EXPECT_EQ(save(), c.notice == nullptr);
        EXPECT_EQ(notice(), c.notice ? QString::fromLatin1(c.notice) : QString());
        // 1352 is the byte offset of the alarm output delay. In the first row 9 is refused, and
        // still the buffer must hold 9, because the field is stored before its range is looked at.
        EXPECT_EQ(intAt(saved().constData(), 1352), c.alarmOut) << "written before its check";
    }

    // Without alarm outputs the row is hidden, and a stored delay of 0 still stops every save.
    QByteArray none = madeRecord();
    as(none).alarmOutputs = 0;
    as(none).setting.linkage.alarmOutDelay = 0;
    load(none);
    EXPECT_TRUE(hidden(f().lineEditAlarmOutDelay));
    // The second attempt shows that a refusal neither repairs the stored delay nor lets the next
    // save through.
    for (int attempt = 0; attempt < 2; ++attempt) {
        FancyMessageBox::Instance()->setText(QString());
        EXPECT_FALSE(save());
        EXPECT_EQ(notice(), kAnalyseShort);
    }
    // OK keeps the page while a check refuses the save.
    QSignalSpy back(m_page.get(), &CVideoAnalyseConfig::returnToMainPanel);
    tarvik::test::SaveWatch sent(m_page.get());
    f().toolButtonOK->click();
    EXPECT_EQ(back.count(), 0);
    EXPECT_EQ(notice(), kAnalyseShort);
    EXPECT_EQ(sent.count, 0);
}

TEST_F(VideoAnalysePageTest, RowsFollowTheRecordAndTheDevice)
{
    const struct
    {
        const char *name;
        int outputs, digital, analog;
        int clearedFlag;      // record byte 0..4 cleared, -1 none
        // Bit 0 set means there is no buzzer: 1 hides the row, while 2 leaves it in place.
        unsigned char buzzerByte;
        int deviceType;
    } cases[] = {
        {"every row", 2, 1, 3, -1, 0, 0},
        {"no outputs", 0, 1, 3, -1, 0, 0},
        {"one channel", 1, 0, 1, -1, 0, 0},
        {"two channels", 1, 1, 1, -1, 0, 0},
        {"no phone report", 2, 1, 3, 0, 0, 0},
        {"no snapshot", 2, 1, 3, 1, 0, 0},
        {"no FTP flag", 2, 1, 3, 2, 0, 0},
        {"no PTZ", 2, 1, 3, 3, 0, 0},
        {"no log", 2, 1, 3, 4, 0, 0},
        {"no buzzer", 2, 1, 3, -1, 1, 0},
        {"buzzer byte without bit 0", 2, 1, 3, -1, 2, 0},
        {"camera", 2, 1, 3, -1, 0, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = madeRecord();
        Record &r = as(bytes);
        r.alarmOutputs = c.outputs;
        r.digitalChannels = c.digital;
        r.analogChannels = c.analog;
        // 0xfe leaves the other seven bits set, so a page that tested the whole byte for nonzero
        // would still show the row and fail.
        if (c.clearedFlag >= 0)
            bytes[c.clearedFlag] = char(0xfe);   // only bit 0 counts
        // Filled here and passed on with loadWith(), because load() can only set bytes to 1 and
        // the table needs a 2 as well.
        m_ability = {};
        m_ability.ability[Tulmo_Ability_NoBuzzer] = c.buzzerByte;
        loadWith(bytes, 1, c.deviceType);
        // Digital and analog channels count together. One of each gives 2 and shows the tour row;
        // 0 + 1 gives 1 and hides it, as there is nothing to switch between.
        const int channels = c.digital + c.analog;
        EXPECT_EQ(hidden(f().alarmOutFrame), c.outputs == 0);
        EXPECT_EQ(hidden(f().labelAlarmOut), c.outputs == 0);
        EXPECT_EQ(hidden(f().labelDelayAlarmOut), c.outputs == 0);
        EXPECT_EQ(hidden(f().lineEditAlarmOutDelay), c.outputs == 0);
        EXPECT_EQ(hidden(f().labelSecondAlarmOut), c.outputs == 0);
        // The recording row has no flag of its own and stays in each of these cases, also on a
        // recorder without alarm outputs.
        EXPECT_FALSE(hidden(f().recordFrame));
        EXPECT_FALSE(hidden(f().lineEditRecordDelay));
        EXPECT_EQ(hidden(f().snapFrame), c.clearedFlag == 1);
        EXPECT_EQ(hidden(f().labelSnapshot), c.clearedFlag == 1);
        EXPECT_EQ(hidden(f().tourFrame), channels < 2);
        EXPECT_EQ(hidden(f().labelTour), channels < 2);
        EXPECT_EQ(hidden(f().comboBoxPTZActivitionChannel), c.clearedFlag == 3);
        EXPECT_EQ(hidden(f().labelPTZLink), c.clearedFlag == 3);
        // The list is filled even when its row is hidden: the "no PTZ" case still expects four
        // items.
        EXPECT_EQ(f().comboBoxPTZActivitionChannel->count(), channels);
        EXPECT_EQ(hidden(f().comboBoxWriteLog), c.clearedFlag == 4);
        EXPECT_EQ(hidden(f().labelPMS), c.clearedFlag == 0);
        EXPECT_EQ(hidden(f().comboBoxPhoneReport), c.clearedFlag == 0);
        EXPECT_FALSE(hidden(f().comboBoxFTP)) << "FTP always shows";
        EXPECT_EQ(hidden(f().comboBoxBuzzer), (c.buzzerByte & 1) != 0);
        EXPECT_EQ(hidden(f().labelBuzzer), (c.buzzerByte & 1) != 0);
        EXPECT_EQ(hidden(f().comboBoxShowMessage), c.deviceType == 2);
        EXPECT_FALSE(hidden(f().comboBoxSendEmail));
    }
}

TEST_F(VideoAnalysePageTest, PtzItemsShowAndKeepTheirPairs)
{
    QByteArray bytes = madeRecord();
    tagTulmo_AlarmLinkage &l = as(bytes).setting.linkage;
    l.ptz[0] = {1, 5};
    l.ptz[1] = {4, 7};        // an action no list item stands for: named "None", number kept
    l.ptz[2] = {1, 70000};    // a number above what the edit takes
    l.ptz[3] = {0, 9};
    load(bytes);
    QComboBox *channels = f().comboBoxPTZActivitionChannel;
    const QStringList texts = {"Channel1-Preset-5", "Channel2-None-7", "Channel3-Preset-70000", "Channel4-None"};
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(channels->itemText(i), texts[i]) << i;
    // Going to the second item leaves the action box without a selection, and going back must not
    // store that. The save below still has to find the pair {4, 7}.
    channels->setCurrentIndex(1);
    EXPECT_EQ(f().comboBoxPTZActionOpr->currentIndex(), -1) << "action 4 selects no action";
    channels->setCurrentIndex(0);
    EXPECT_EQ(f().comboBoxPTZActionOpr->currentText(), "Preset");
    EXPECT_FALSE(hidden(f().lineEditPTZActivitionParam));
    ASSERT_TRUE(save());
    // A view of the page's live buffer, not a copy. The checks after the second save read the new
    // values through the same reference.
    const Record &untouched = *reinterpret_cast<const Record *>(m_page->recordBuffer());
    EXPECT_EQ(untouched.setting.linkage.ptz[1].action, 4);
    EXPECT_EQ(untouched.setting.linkage.ptz[1].number, 7);
    EXPECT_EQ(untouched.setting.linkage.ptz[2].number, 70000) << "an untouched item goes back as stored";
    // The record has 1 + 3 = 4 channels, so entry 4 has no list item. It must keep the 5 that
    // madeRecord() gave it.
    EXPECT_EQ(untouched.setting.linkage.ptz[4].number, 5) << "pairs beyond the channels stay";

    // The operator empties the number of channel 1: no number, no save; then types 0.
    f().lineEditPTZActivitionParam->clear();
    // clear() emits textChanged but not textEdited, so the signal of a typing operator is raised
    // by hand. keyClicks() further down sends real key events and needs no such help.
    emit f().lineEditPTZActivitionParam->textEdited(QString());
    EXPECT_EQ(channels->itemText(0), "Channel1-Preset-");
    EXPECT_FALSE(save());
    QTest::keyClicks(f().lineEditPTZActivitionParam, QStringLiteral("0"));
    EXPECT_EQ(channels->itemText(0), "Channel1-Preset-0");
    ASSERT_TRUE(save());
    EXPECT_EQ(untouched.setting.linkage.ptz[0].action, 1);
    EXPECT_EQ(untouched.setting.linkage.ptz[0].number, 0);
    EXPECT_EQ(untouched.setting.linkage.ptzOn, 1);
}

TEST_F(VideoAnalysePageTest, AlgorithmListAndWhatASaveStores)
{
    // Each row sets what the device offers on the channel and what the record stores, then lists
    // the expected items, selection and saved number. Stored 3 is shown as "Dome Camera" and saved
    // as 4. A stored algorithm that isn't offered selects nothing and goes back unchanged, so 2
    // stays 2.
    const struct
    {
        const char *name;
        int stored;
        int channel;
        bool alert, goods, diagnosis, dome;
        QStringList items;
        QString selected;    // empty: nothing
        int saved;
    } cases[] = {
        {"all offered", 1, 1, true, true, true, true,
         {"Surrounding the alert", "Items care", "Video diagnostic", "Dome Camera"}, "Items care", 1},
        {"old dome number", 3, 1, true, false, false, true, {"Surrounding the alert", "Dome Camera"}, "Dome Camera", 4},
        {"goods alone", 1, 1, false, true, false, false, {"Items care"}, "Items care", 1},
        {"stored one not offered", 2, 1, true, true, false, false, {"Surrounding the alert", "Items care"}, "", 2},
        {"nothing offered", 0, 1, false, false, false, false, {}, "", 0},
        {"dome without its ability", 4, 1, true, false, false, false, {"Surrounding the alert"}, "", 4},
        {"channel 64 has no dome", 4, 64, true, false, false, true, {"Surrounding the alert"}, "", 4},
        {"channel 127 still has support bytes", 0, 127, true, false, false, true, {"Surrounding the alert"},
         "Surrounding the alert", 0},
        {"the whole device", 0, -1, true, true, true, true, {}, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = madeRecord(c.stored);
        Record &r = as(bytes);
        // Support bytes exist for channels 0 to 127. The check keeps the whole-device row, channel
        // -1, from writing in front of the arrays.
        if (c.channel >= 0 && c.channel < 128) {
            r.ability.alert.channels[c.channel] = c.alert;
            r.ability.goods.channels[c.channel] = c.goods;
            // 0x80 has bit 0 clear and must still count as offered. Support bytes are tested for
            // nonzero, unlike the five row flags, where only bit 0 matters.
            r.ability.diagnosis.channels[c.channel] = c.diagnosis ? 0x80 : 0;
        }
        load(bytes, c.channel, 0, c.dome ? QVector<int>{Tulmo_Ability_DomeTracking} : QVector<int>{});
        EXPECT_EQ(algorithms(), c.items);
        EXPECT_EQ(f().comboBoxArithmetic->currentText(), c.selected);
        // Without a selected algorithm there is no rule to open, so the button has to be off.
        EXPECT_EQ(f().toolButtonRegulation->isEnabled(), !c.selected.isEmpty());
        ASSERT_TRUE(save());
        EXPECT_EQ(intAt(saved().constData(), Tulmo_Analyse_AlgorithmAt), c.saved);
        // Whatever the row, a save may touch only the settings between these two offsets. The
        // ability bytes in front and the shelter table behind have to come back as loaded.
        const std::set<int> changed = changes();
        for (int at : changed)
            EXPECT_TRUE(at >= Tulmo_Analyse_SettingAt && at < Tulmo_Analyse_CoversAt) << "byte " << at << " changed";
    }
}

TEST_F(VideoAnalysePageTest, ShowFlagsByAlgorithm)
{
    struct
    {
        const char *name;
        int stored;
        bool traces, display;   // shown
    } cases[] = {
        {"alert", 0, true, true},
        {"goods", 1, true, true},
        {"diagnosis", 2, false, false},
        {"dome", 4, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = madeRecord(c.stored);
        // The 5 has to read as ticked. As it is neither 0 nor 1, it also shows later whether the
        // save rewrote the field.
        for (int at : {Tulmo_Analyse_AlertRuleAt, Tulmo_Analyse_GoodsRuleAt})
            std::memcpy(bytes.data() + at, "\x05\0\0\0\0\0\0\0", 8);   // traces 5, rule 0
        std::memcpy(bytes.data() + Tulmo_Analyse_DomeRuleAt, "\x07\0\0\0", 4);
        load(bytes);
        EXPECT_EQ(!hidden(f().checkBoxShowTraces), c.traces);
        EXPECT_EQ(!hidden(f().checkBoxDisplayRegulation), c.display);
        if (c.traces) {
            EXPECT_TRUE(f().checkBoxShowTraces->isChecked());
            EXPECT_FALSE(f().checkBoxDisplayRegulation->isChecked());
        }
        // Both boxes are ticked even where they are hidden, so a save that took them for the wrong
        // algorithm would leave a 1 in a rule that should have kept its 5 and 0.
        f().checkBoxShowTraces->setChecked(true);
        f().checkBoxDisplayRegulation->setChecked(true);
        ASSERT_TRUE(save());
        const QByteArray now = saved();
        // Only the selected alert or goods rule takes the two boxes, as 0 or 1.
        for (int at : {Tulmo_Analyse_AlertRuleAt, Tulmo_Analyse_GoodsRuleAt}) {
            // With stored algorithm 0 the alert rule goes from 5 and 0 to 1 and 1 while the goods
            // rule stays; with 1 it is the other way round. Under diagnosis and dome both rules
            // stay.
            const bool own = (c.stored == 0 && at == Tulmo_Analyse_AlertRuleAt)
                || (c.stored == 1 && at == Tulmo_Analyse_GoodsRuleAt);
            EXPECT_EQ(intAt(now.constData(), at), own ? 1 : 5) << at;
            EXPECT_EQ(intAt(now.constData(), at + 4), own ? 1 : 0) << at;
        }
        EXPECT_EQ(intAt(now.constData(), Tulmo_Analyse_DomeRuleAt), 7) << "the dome's flag is never written";
    }
}

TEST_F(VideoAnalysePageTest, DomeRestrictionFollowsTheStoredAlgorithm)
{
    QByteArray bytes = madeRecord(Tulmo_Analyse_Dome);
    load(bytes);
    ASSERT_EQ(f().comboBoxArithmetic->currentText(), "Dome Camera");
    // Exactly these are off under the dome algorithm; the rest of the form stays usable.
    const QList<QWidget *> restricted = {
        f().toolButtonPeriodSetting, f().alarmOutFrame,        f().recordFrame,         f().snapFrame,
        f().tourFrame,               f().lineEditInterval,     f().lineEditAlarmOutDelay, f().lineEditRecordDelay,
        f().comboBoxShowMessage,     f().comboBoxSendEmail,    f().comboBoxWriteLog,    f().comboBoxPhoneReport,
        f().comboBoxFTP,             f().comboBoxBuzzer,       f().comboBoxPTZActivitionChannel,
        f().comboBoxPTZActionOpr,    f().labelAlarmOut,        f().labelDelayAlarmOut,  f().labelDelayRecord,
        f().labelSecondAlarmOut,     f().labelPTZLink,         f().labelTour,           f().labelSnapshot,
        f().labelRecord,             f().labelPMS,             f().labelFTP,            f().labelBuzzer,
        f().labelShowMessage,        f().labelSendEmail,       f().labelWriteLog};
    const auto offWidgets = [this] {
        QSet<QWidget *> off;
        // WA_ForceDisabled marks a widget that was disabled itself, not one that is off because
        // its parent is. Only direct children are visited, so a disabled frame counts once and its
        // content is left out; dialogs owned by the page are windows and are skipped.
        for (QWidget *w : m_page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!w->isWindow() && w->testAttribute(Qt::WA_ForceDisabled))
                off.insert(w);
        }
        return off;
    };
    const QSet<QWidget *> expected(restricted.begin(), restricted.end());
    // Comparing whole sets catches both a widget the restriction forgot and one it disabled by
    // mistake.
    EXPECT_EQ(offWidgets(), expected);
    EXPECT_TRUE(hidden(f().checkBoxShowTraces));
    EXPECT_FALSE(hidden(f().checkBoxDisplayRegulation));
    EXPECT_TRUE(f().toolButtonRegulation->isEnabled());
    EXPECT_TRUE(f().comboBoxArithmetic->isEnabled());

    // Another algorithm lifts the restriction; toggling "Enable" puts it back by the stored one.
    choose("Surrounding the alert");
    EXPECT_EQ(offWidgets(), QSet<QWidget *>());
    EXPECT_FALSE(hidden(f().checkBoxShowTraces));
    f().checkBoxEnable->setChecked(false);
    // The widgets the dome algorithm leaves alone. Together with the restricted ones they make up
    // what goes off when "Enable" is cleared.
    const QList<QWidget *> rest = {f().checkBoxShowTraces,   f().checkBoxDisplayRegulation, f().comboBoxArithmetic,
                                   f().labelArithmetic,      f().labelPeriod,               f().labelRegulation,
                                   f().toolButtonRegulation, f().labelInterval,             f().labelSecondInterval,
                                   f().labelSecondRecord,    f().lineEditPTZActivitionParam};
    for (QWidget *w : restricted + rest)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // These four have to stay on: otherwise the operator could neither save the cleared box nor
    // tick it again.
    for (QWidget *w : QList<QWidget *>{f().checkBoxEnable, f().toolButtonApply, f().toolButtonOK, f().toolButtonCancel})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    f().checkBoxEnable->setChecked(true);
    EXPECT_EQ(offWidgets(), expected);
    EXPECT_TRUE(hidden(f().checkBoxShowTraces));
    EXPECT_TRUE(f().toolButtonRegulation->isEnabled());

    // Unchecked, the save still writes every field.
    f().checkBoxEnable->setChecked(false);
    ASSERT_TRUE(save());
    const QByteArray now = saved();
    EXPECT_EQ(now[Tulmo_Analyse_SettingAt], 0);
    // The list was still on "Surrounding the alert", so 0 replaces the stored 4, although the form
    // on screen was restricted as for the dome.
    EXPECT_EQ(intAt(now.constData(), Tulmo_Analyse_AlgorithmAt), 0);
    EXPECT_EQ(now[Tulmo_Analyse_LinkageAt + int(offsetof(tagTulmo_AlarmLinkage, ptzOn))], 1);
}

TEST_F(VideoAnalysePageTest, ZeroedRecordLoadsEmpty)
{
    load(QByteArray(int(sizeof(Record)), '\0'), 0, 0, {});
    EXPECT_TRUE(algorithms().isEmpty());
    EXPECT_FALSE(f().checkBoxEnable->isChecked());
    EXPECT_FALSE(f().toolButtonRegulation->isEnabled());
    EXPECT_EQ(f().lineEditInterval->text(), "0");
    EXPECT_EQ(f().lineEditAlarmOutDelay->text(), "0");
    EXPECT_EQ(f().lineEditRecordDelay->text(), "0");
    EXPECT_TRUE(hidden(f().alarmOutFrame));
    EXPECT_TRUE(hidden(f().snapFrame));
    EXPECT_TRUE(hidden(f().tourFrame));
    EXPECT_TRUE(hidden(f().comboBoxPTZActivitionChannel));
    EXPECT_TRUE(hidden(f().comboBoxWriteLog));
    EXPECT_TRUE(hidden(f().comboBoxPhoneReport));
    EXPECT_FALSE(hidden(f().recordFrame));
    // Hidden boxes are included: they are filled from the record too and must read "OFF" for a
    // zero.
    for (QComboBox *c : {f().comboBoxShowMessage, f().comboBoxSendEmail, f().comboBoxWriteLog, f().comboBoxBuzzer,
                         f().comboBoxFTP, f().comboBoxPhoneReport})
        EXPECT_EQ(c->currentText(), "OFF") << c->objectName().toStdString();
    EXPECT_FALSE(save()) << "a delay of 0 is refused";
    // Enable is off in a zeroed record: the refusal names it.
    EXPECT_EQ(notice(), QString::fromUtf8(kAnalyseShort) + QStringLiteral(" Tick Enable to correct it."));
}

TEST_F(VideoAnalysePageTest, DialogsWriteOnlyTheirFieldsAndOnlyOnOk)
{
    QByteArray bytes = madeRecord(Tulmo_Analyse_Diagnosis);
    load(bytes);
    ASSERT_EQ(f().comboBoxArithmetic->currentText(), "Video diagnostic");
    EXPECT_TRUE(hidden(f().checkBoxShowTraces));
    EXPECT_TRUE(hidden(f().checkBoxDisplayRegulation));
    const tagTulmo_AVD_RULE_S stored =
        *reinterpret_cast<const tagTulmo_AVD_RULE_S *>(bytes.constData() + Tulmo_Analyse_DiagnosisRuleAt);

    // Cancel: nothing; OK after the operator's changes: the sensitivity and scene change only.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        int opened = 0;
        // click() returns only once the dialog has closed, so the handler has to do the operator's
        // work from inside that call. For a window other than the expected one it returns false
        // and doesn't answer it.
        ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
            if (window != m_page->diagnosisDialog())
                return false;
            ++opened;
            CRegulationdiagnosis *d = m_page->diagnosisDialog();
            d->sensitivityBox()->setCurrentIndex(d->sensitivityBox()->currentIndex() == 0 ? 1 : 0);
            // Not every index has a check box, hence the null test. Flipping those that exist
            // makes an unwanted write of any of them visible.
            for (int i = 0; i < CRegulationdiagnosis::kSwitchCount; ++i) {
                if (QCheckBox *box = d->switchBox(i))
                    box->setChecked(!box->isChecked());
            }
            (ok ? d->okButton() : d->cancelButton())->click();
            return true;
        });
        f().toolButtonRegulation->click();
        EXPECT_EQ(opened, 1);
        const auto &now = *reinterpret_cast<const tagTulmo_AVD_RULE_S *>(m_page->recordBuffer()
                                                                         + Tulmo_Analyse_DiagnosisRuleAt);
        const tagTulmo_AVD_RULE_S &dialog = m_page->diagnosisDialog()->rule();
        if (!ok) {
            EXPECT_EQ(std::memcmp(&now, &stored, sizeof now), 0);
            continue;
        }
        // Starts from the stored rule and takes just two fields from the dialog. The other
        // switches were flipped as well, so the comparison fails if one of them reaches the
        // record.
        tagTulmo_AVD_RULE_S expected = stored;
        expected.level = dialog.level;
        expected.sceneChange = dialog.sceneChange;
        EXPECT_EQ(std::memcmp(&now, &expected, sizeof now), 0);
        // Guards against an empty success: had the dialog changed nothing, the comparison above
        // would pass without proving anything.
        EXPECT_NE(now.level, stored.level);
    }
    ModalAnswerer::instance().setDialogHandler(nullptr);
    ASSERT_TRUE(save());
    for (int at : changes()) {
        // The rule holds ten four-byte values, which gives the 40.
        const bool ownRule = at >= Tulmo_Analyse_DiagnosisRuleAt && at < Tulmo_Analyse_DiagnosisRuleAt + 40;
        const bool linkage = at >= Tulmo_Analyse_LinkageAt && at < Tulmo_Analyse_AlertRuleAt;
        EXPECT_TRUE(ownRule || linkage || at == Tulmo_Analyse_SettingAt) << "byte " << at;
    }
}

TEST_F(VideoAnalysePageTest, RegulationOpensTheSelectedAlgorithmsDialogAfterItsPicture)
{
    const struct
    {
        int algorithm;
        int picture;    // 0: none asked for
    } cases[] = {{Tulmo_Analyse_Alert, 1}, {Tulmo_Analyse_Goods, 2}, {Tulmo_Analyse_Diagnosis, 0},
                 {Tulmo_Analyse_Dome, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.algorithm);
        QByteArray bytes = madeRecord(c.algorithm);
        // Done before load(), so the repaired dome bytes belong to the baseline and don't count as
        // changes. Only the dome row depends on them.
        saneDome(bytes, 1);
        load(bytes);
        QSignalSpy pictures(m_page.get(), &CVideoAnalyseConfig::catchRulePicture);
        // The dialogs are of different classes, and the conditional needs one common type, hence
        // the casts.
        QWidget *expected = c.algorithm == Tulmo_Analyse_Alert   ? static_cast<QWidget *>(m_page->alertDialog())
            : c.algorithm == Tulmo_Analyse_Goods                 ? static_cast<QWidget *>(m_page->goodsDialog())
            : c.algorithm == Tulmo_Analyse_Diagnosis             ? static_cast<QWidget *>(m_page->diagnosisDialog())
                                                                 : static_cast<QWidget *>(m_page->domeDialog());
        QList<QWidget *> opened;
        // Answers whatever window comes up and notes it, so a wrong or a second dialog shows in
        // the list compared below.
        ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
            opened << window;
            static_cast<QDialog *>(window)->reject();
            return true;
        });
        f().toolButtonRegulation->click();
        ModalAnswerer::instance().setDialogHandler(nullptr);
        EXPECT_EQ(opened, QList<QWidget *>{expected});
        ASSERT_EQ(pictures.count(), c.picture ? 1 : 0);
        if (c.picture)
            EXPECT_EQ(pictures.first().first().toInt(), c.picture);
        ASSERT_TRUE(save());
        // The linkage's derived bytes and the selected rule's show flags; no rule byte.
        for (int at : changes()) {
            const bool linkage = at >= Tulmo_Analyse_LinkageAt && at < Tulmo_Analyse_AlertRuleAt;
            // The first eight bytes of a rule are its two show flags. The byte pattern there turns
            // into 0 or 1 when the selected rule is saved, so these bytes may differ even though
            // the dialog was cancelled.
            const bool flags = (at >= Tulmo_Analyse_AlertRuleAt && at < Tulmo_Analyse_AlertRuleAt + 8)
                || (at >= Tulmo_Analyse_GoodsRuleAt && at < Tulmo_Analyse_GoodsRuleAt + 8);
            EXPECT_TRUE(linkage || flags) << "a cancelled rule changed " << at;
        }
    }
}

TEST_F(VideoAnalysePageTest, GoodsRuleTakesTheFirstFlaggedPart)
{
    const struct
    {
        // A nonzero flag counts, also 3 or -1, and the first one found wins: {0, 3, 1} takes part
        // 1. With no flag set the last part, 2, is taken.
        int flags[3];
        int part;   // whose data is taken
    } cases[] = {{{0, 0, 0}, 2}, {{1, 0, 0}, 0}, {{0, 3, 1}, 1}, {{0, 0, 1}, 2}, {{-1, 1, 1}, 0}};
    // The parts lie 744 bytes apart, a four-byte flag followed by 740 bytes of data, so part 2
    // ends at byte 2244.
    const int parts[3] = {12, 756, 1500};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.part));
        load(madeRecord(Tulmo_Analyse_Goods));
        QByteArray rule(Tulmo_AnalyseOscRuleSize, '\0');
        // A different pattern from the record's, so the comparison can tell which of the two a
        // part's data came from.
        for (int i = 0; i < rule.size(); ++i)
            rule[i] = char(0xc0 ^ i);
        for (int p = 0; p < 3; ++p)
            std::memcpy(rule.data() + parts[p], &c.flags[p], 4);
        m_page->takeGoodsRule(reinterpret_cast<const unsigned char *>(rule.constData()));
        const char *now = m_page->recordBuffer() + Tulmo_Analyse_GoodsRuleAt;
        const char *before = m_loaded.constData() + Tulmo_Analyse_GoodsRuleAt;
        // The three flags are taken over in any case, but only the chosen part's data; the other
        // two parts keep what the record held.
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(intAt(now, parts[p]), c.flags[p]);
            const char *from = p == c.part ? rule.constData() : before;
            EXPECT_EQ(std::memcmp(now + parts[p] + 4, from + parts[p] + 4, 740), 0) << "part " << p;
        }
        EXPECT_EQ(std::memcmp(now, before, 12), 0) << "the show flags and the word after them stay";
    }
}

TEST_F(VideoAnalysePageTest, DomeDialogTakesTheRuleAndOnlyTheChannelsShelterEntry)
{
    QByteArray bytes = madeRecord(Tulmo_Analyse_Dome);
    saneDome(bytes, 3);
    load(bytes, 3);
    ASSERT_EQ(f().comboBoxArithmetic->currentText(), "Dome Camera");
    QSignalSpy taken(m_page->domeDialog(), &CRegulationDomeCamera::getStrRuleBCT);
    int opened = 0;
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        if (window != m_page->domeDialog())
            return false;
        // One OK; a dialog that refused it is closed rather than asked again.
        if (++opened == 1)
            m_page->domeDialog()->okButton()->click();
        else
            m_page->domeDialog()->reject();
        return true;
    });
    f().toolButtonRegulation->click();
    ModalAnswerer::instance().setDialogHandler(nullptr);
    ASSERT_EQ(taken.count(), 1);
    const CRegulationDomeCamera *d = m_page->domeDialog();
    const char *now = m_page->recordBuffer();
    // The rule is checked in three pieces: bytes 0 to 3 stay as loaded, 4 to 323 come from the
    // dialog, and the 64 bytes from 324 on stay again.
    EXPECT_EQ(std::memcmp(now + Tulmo_Analyse_DomeRuleAt, bytes.constData() + Tulmo_Analyse_DomeRuleAt, 4), 0);
    EXPECT_EQ(std::memcmp(now + Tulmo_Analyse_DomeRuleAt + 4, reinterpret_cast<const char *>(&d->rule()) + 4, 320), 0);
    EXPECT_EQ(std::memcmp(now + Tulmo_Analyse_DomeRuleAt + 324, bytes.constData() + Tulmo_Analyse_DomeRuleAt + 324, 64),
              0);
    EXPECT_EQ(std::memcmp(now + Tulmo_Analyse_CoversAt + 3 * 124, &d->cover(), 124), 0);
    // The neighbours hold the byte pattern, so an entry written at the wrong index would show
    // here.
    for (int c = 0; c < 64; ++c) {
        if (c != 3)
            EXPECT_EQ(std::memcmp(now + Tulmo_Analyse_CoversAt + 124 * c, bytes.constData() + Tulmo_Analyse_CoversAt + 124 * c,
                                  124),
                      0)
                << "entry " << c;
    }

    // The last entry is channel 63's; channel 70 has none and offers no dome rule.
    load(bytes, 63);
    EXPECT_TRUE(algorithms().contains("Dome Camera"));
    QByteArray seventy = madeRecord(Tulmo_Analyse_Dome);
    // Channel 70 is within the support arrays and may offer the alert, which leaves a list where
    // just the dome is missing.
    as(seventy).ability.alert.channels[70] = 1;
    load(seventy, 70);
    EXPECT_EQ(algorithms(), QStringList{"Surrounding the alert"});
    f().toolButtonRegulation->click();   // disabled: nothing opens
    ASSERT_TRUE(save());
    // An entry for channel 70 would start 70 * 124 = 8680 bytes into a table of 64 * 124 = 7936,
    // past its end. No byte from the table's start onward may change.
    for (int at : changes())
        EXPECT_LT(at, Tulmo_Analyse_CoversAt) << "no shelter entry is written";
}
