// The motion detect tab against a simulated recorder: which region dialog the captured picture
// opens and whose masks a save takes, the region button and show-message rules, the sound rows,
// values no item shows, stale masks of an earlier channel, and the unedited round trip.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "AlarmLinkageFixture.h"
#include "ConfigFixture.h"
#include "ModalAnswerer.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CAreaSelect.h"
#include "devconfig/alarms/CJQAreaSelect.h"
#include "devconfig/alarms/CVDMotionDetect.h"
#include "devconfig/alarms/CVideoDetectConfig.h"
#include "devconfig/analysis/CPeaInHumanPed.h"
#include "devconfig/analysis/CPeaInHumanPedLabel.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "MouseDrive.h"
#include "ui_CVDMotionDetect.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::ModalAnswerer;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

// Drives the motion detect tab against devsim and judges it by its widgets and by the record bytes
// the device holds after a save. A test usually puts prepared records into the options, starts
// devsim, opens a channel through the home panel, works the widgets and saves. Modal windows are
// answered by a handler installed beforehand, because a dialog would otherwise block inside the
// call that opened it. The fixture's open() has to succeed before save(), which uses the container
// that open() remembers.
constexpr int kVideoDetect = 23;
constexpr int kMotion = 47;
// The grid is stored as 32 rows of one 32-bit mask each, a bit per column. They fill bytes 40 to
// 167, and the linkage part starts right behind them at 40 + 128 = 168.
constexpr int kMasks = 40;
constexpr int kMasksSize = 32 * 4;
constexpr int kLevel = 36;
constexpr int kLinkage = 168;
constexpr int kSoundPlayType = kLinkage + int(offsetof(tagTulmo_AlarmLinkage, soundPlayType));
constexpr int kAlarmSound = kLinkage + int(offsetof(tagTulmo_AlarmLinkage, alarmSound));
constexpr int kInterval = kLinkage + int(offsetof(tagTulmo_AlarmLinkage, interval));
// Start of the per-channel human entries. Channel c's entry lies at kHuman + c * 1056, and its
// first byte is the switch behind the human detection box.
const int kHuman = int(offsetof(MOTION_ALARM_CONFIG_INFO, human));
const QString kSaved = QStringLiteral("Motion Detect Save Config Success");

// Copies the bytes because an offset in a byte array need not be aligned for a qint32. The value
// is read in the byte order of the machine running the test. The offset is not checked, so offset
// + 4 must lie within the record.
qint32 int32At(const QByteArray &record, int offset)
{
    qint32 value;
    std::memcpy(&value, record.constData() + offset, 4);
    return value;
}

// data() detaches a shared QByteArray first, so copies made earlier, such as one already put into
// the options, keep their old value. The four bytes must already exist, as the array does not
// grow.
void putInt32(QByteArray &record, int offset, qint32 value)
{
    std::memcpy(record.data() + offset, &value, 4);
}

// A motion record as devsim builds it for channel 0 of a 4-channel recorder, for the test to
// change and keep on the device.
QByteArray baseRecord()
{
    QByteArray r(int(sizeof(MOTION_ALARM_CONFIG_INFO)), '\0');
    // The view stays good only while r keeps its buffer. Tests that take such a pointer finish
    // writing through it before they append r to the options, since from then on the buffer is
    // shared.
    auto *m = reinterpret_cast<MOTION_ALARM_CONFIG_INFO *>(r.data());
    std::memset(m, 1, 6);
    m->analogChannels = 4;
    m->alarmOutputs = 1;
    // Bytes 24 and 28 hold the grid's row and column counts. 18 by 22 is a valid grid, so a test
    // spoils just the value it is about.
    putInt32(r, 24, 18);
    putInt32(r, 28, 22);
    m->showSenseAndRegion = 1;
    // Byte 32 is the motion detection switch. With it off, the sensitivity box is disabled.
    r[32] = 1;
    putInt32(r, kLevel, 3);
    // A different bit for each row makes a shifted or swapped row visible: row 0 holds 1, row 17
    // holds 0x20000. Rows 18 to 31 lie outside the grid and stay zero.
    for (int row = 0; row < 18; ++row)
        putInt32(r, kMasks + 4 * row, 1 << row);
    putInt32(r, kLinkage + int(offsetof(tagTulmo_AlarmLinkage, recordDelay)), 30);
    putInt32(r, kLinkage + int(offsetof(tagTulmo_AlarmLinkage, alarmOutDelay)), 60);
    return r;
}

} // namespace

// Holds what the dialog handler saw, so that the test body can check it after the modal call has
// returned. Tests use either watchDialogs() or a handler of their own.
class MotionDetectTabTest : public ConfigTest
{
protected:
    // The handler sits in a shared instance and captures the fixture, or even a test's local
    // variables. It has to go before the fixture does, or a window in a later test would call into
    // dead objects.
    void TearDown() override
    {
        ModalAnswerer::instance().setDialogHandler(nullptr);
        ConfigTest::TearDown();
    }

    // The tab of the bound device and channel from the home panel, its record read.
    CVDMotionDetect *open(long device, int channel)
    {
        // Yields null when another kind of page opened or the page has no motion tab. Callers must
        // check the result before using it, and m_container then keeps its previous value.
        auto *c = qobject_cast<CVideoDetectConfig *>(openFromPanel(device, channel, kVideoDetect));
        EXPECT_NE(c, nullptr);
        if (!c || !c->motionDetect())
            return nullptr;
        EXPECT_EQ(c->tabWidget()->currentWidget(), c->motionDetect());
        // The widgets are filled from the device's answer. Editing them or saving before it has
        // arrived would race with the load.
        EXPECT_TRUE(waitForAnswer(c->motionDetect()));
        m_container = c;
        return c->motionDetect();
    }

    // Returns the message that the tests compare with kSaved. m_container is null until open() has
    // succeeded once.
    QString save() { return applyAndWait(m_container->applyButton()); }

    // Keeps what opens modally; grid dialogs select every cell and confirm, the rule dialog
    // confirms.
    void watchDialogs()
    {
        ModalAnswerer::instance().setDialogHandler([this](QWidget *window) {
            // The name is noted before the window's type is known, so windows the handler then
            // declines are counted too. The list is never cleared, and tests therefore compare its
            // size with an earlier one.
            m_opened << window->objectName();
            if (auto *grid = qobject_cast<CAreaSelectBase *>(window)) {
                m_gridSize = {grid->rowCount(), grid->columnCount()};
                // A picture arriving while a dialog is open opens nothing more.
                emit frame()->updateCapturePic(QStringLiteral("/no/second/picture.jpg"));
                // Gives a wrongly opened second dialog the chance to appear. It would add a name
                // to m_opened and break the check that exactly one was added.
                processEvents(100);
                grid->onSelectAll();
                grid->onbtnOK();
            } else if (auto *rule = qobject_cast<CPeaInHumanPed *>(window)) {
                // The path has to be copied here, while the dialog is at hand, because the test
                // looks at it only after the dialog has closed.
                m_rulePicture = rule->picturePath();
                rule->accept();
            } else {
                return false;
            }
            return true;
        });
    }

    // Clicks the region button and waits for the captured picture's dialog.
    bool regionDialog(CVDMotionDetect *tab)
    {
        // The count is taken before the click, so a dialog that opens and closes while the click
        // is still being handled is not missed.
        const int before = m_opened.size();
        tab->form()->toolButtonRegionSetting->click();
        return waitFor([&] { return m_opened.size() > before; }, 20000);
    }

    CVideoDetectConfig *m_container = nullptr;
    QStringList m_opened;
    QPair<int, int> m_gridSize;
    QString m_rulePicture;
};

TEST_F(MotionDetectTabTest, CapturedPictureOpensTheDialogInUseAndASaveTakesItsMasks)
{
    Devsim::Options options;   // with video: the pictures are real snapshots
    options.devices = 1;
    startDevsim(options);
    const long device = m_devices[0];
    watchDialogs();

    CVDMotionDetect *tab = open(device, 0);
    ASSERT_NE(tab, nullptr);
    Ui::CVDMotionDetect *ui = tab->form();
    ASSERT_TRUE(ui->checkBoxHumanoidDetect->isVisible());
    ASSERT_TRUE(ui->checkBoxHumanoidDetect->isChecked()) << "channel 0 has human detection on";
    EXPECT_EQ(ui->labelRegion->text(), QStringLiteral("Region"));

    const struct
    {
        const char *name;
        bool humanoid;
        const char *dialog;
    } cases[] = {{"unchecked", false, "BoxDialog_CAreaSelect"}, {"checked without rule", true, "BoxDialog_CJQAreaSelect"}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // Opening the channel again reuses the same tab object, which keeps ui valid. It also
        // reloads the record, so the box must be set after this line, not before.
        ASSERT_EQ(open(device, 0), tab);
        ui->checkBoxHumanoidDetect->setChecked(k.humanoid);
        ASSERT_TRUE(ui->toolButtonRegionSetting->isEnabled());
        const int before = m_opened.size();
        ASSERT_TRUE(regionDialog(tab));
        EXPECT_EQ(m_opened.size(), before + 1);
        EXPECT_EQ(m_opened.last(), QLatin1String(k.dialog));
        EXPECT_EQ(m_gridSize, qMakePair(18, 22));
        EXPECT_EQ(save(), kSaved);
        const QByteArray saved = deviceRecord(device, kMotion, 0);
        // Selecting everything sets the low 22 bits of each row, (1 << 22) - 1 = 0x3fffff. Rows 18
        // to 31 are beyond the grid and must be saved as zero.
        for (int row = 0; row < 32; ++row)
            EXPECT_EQ(quint32(int32At(saved, kMasks + 4 * row)), row < 18 ? 0x3fffffu : 0u) << "row " << row;
        EXPECT_EQ(saved[kHuman], char(k.humanoid ? 1 : 0));
        // The masks come from one dialog, but the other must take them over as well. Otherwise
        // toggling the human detection box would bring back an older grid.
        for (CAreaSelectBase *d : {static_cast<CAreaSelectBase *>(tab->areaSelect()),
                                   static_cast<CAreaSelectBase *>(tab->jqAreaSelect())})
            EXPECT_EQ(std::memcmp(d->masks(), saved.constData() + kMasks, kMasksSize), 0) << "both dialogs hold them";
    }

    // Channel 2 offers the rule: the rule dialog over the picture, label "Rule".
    tab = open(device, 2);
    ASSERT_TRUE(ui->checkBoxHumanoidDetect->isChecked());
    EXPECT_EQ(ui->labelRegion->text(), QStringLiteral("Rule"));
    ASSERT_TRUE(regionDialog(tab));
    EXPECT_EQ(m_opened.last(), QStringLiteral("BoxDialog_RregulationPainting"));
    EXPECT_TRUE(QFile::exists(m_rulePicture)) << qPrintable(m_rulePicture);
    const QByteArray before = deviceRecord(device, kMotion, 2);
    EXPECT_EQ(save(), kSaved);
    const QByteArray saved = deviceRecord(device, kMotion, 2);
    // The rule dialog was confirmed without an edit, so channel 2's whole 1056-byte entry must
    // come back unchanged.
    EXPECT_EQ(saved.mid(kHuman + 2 * 1056, 1056), before.mid(kHuman + 2 * 1056, 1056)) << "the working copy goes back";

    // A picture while the tab is hidden is ignored.
    const int opened = m_opened.size();
    m_container->tabWidget()->setCurrentIndex(1);
    // The path is that of a picture known to exist, so the hidden tab and not a bad file is the
    // reason that nothing opens.
    emit frame()->updateCapturePic(m_rulePicture);
    processEvents(200);
    EXPECT_EQ(m_opened.size(), opened);
}

// Channel 0 supplies a good grid that remains in the dialogs, then channels 1 to 4 each bring a
// record whose grid cannot be edited. A save there must send that record's own masks and not those
// left in the dialogs.
TEST_F(MotionDetectTabTest, StaleMasksOfAnEarlierChannelNeverReachThisRecord)
{
    const struct
    {
        const char *name;
        int rows;
        int columns;
        bool editable;
    } cases[] = {{"byte 2728 clear", 18, 22, false}, {"0 rows", 0, 22, true}, {"33 rows", 33, 22, true}, {"36 columns", 18, 36, true}};
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    options.channels = 6;
    for (int i = 0; i < 4; ++i) {
        QByteArray r = baseRecord();
        putInt32(r, 24, cases[i].rows);
        putInt32(r, 28, cases[i].columns);
        r[2728] = cases[i].editable ? 1 : 0;
        // All 32 rows get a recognisable value, row 3 for example 0x5a000003. Its high bits lie
        // beyond 22 columns, so masks left over from channel 0's grid cannot pass for it.
        for (int row = 0; row < 32; ++row)
            putInt32(r, kMasks + 4 * row, 0x5a000000 | row);
        r[kHuman + (i + 1) * 1056] = 0;
        options.kept.append({1, kMotion, i + 1, r});
    }
    startDevsim(options);
    const long device = m_devices[0];
    watchDialogs();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].name);
        CVDMotionDetect *tab = open(device, 0);   // its grid goes into the dialogs
        ASSERT_NE(tab, nullptr);
        tab = open(device, i + 1);
        const QByteArray fetched = deviceRecord(device, kMotion, i + 1);
        EXPECT_FALSE(tab->form()->toolButtonRegionSetting->isEnabled());
        tab->form()->checkBoxHumanoidDetect->setChecked(false);
        // Sends the picture signal directly, since the disabled button cannot ask for one. The tab
        // must refuse the grid at this point too, not just at the button.
        emit frame()->updateCapturePic(QStringLiteral("/no/picture.jpg"));
        processEvents(100);
        EXPECT_TRUE(m_opened.isEmpty()) << "no grid dialog opens";
        EXPECT_EQ(save(), kSaved);
        EXPECT_EQ(deviceRecord(device, kMotion, i + 1).mid(kMasks, kMasksSize), fetched.mid(kMasks, kMasksSize));
    }
}

// Values that no item shows must survive a save. Index -1 in a combo box means that the fetched
// value goes back, while a picked item replaces it with the item's identifier.
TEST_F(MotionDetectTabTest, SoundRowsAndValuesNoItemShows)
{
    const struct
    {
        const char *name;
        bool offered;        // byte 9
        int count;
        int playType;
        int shown;           // -1: no item
        int listed;
    } cases[] = {
        {"second of three", true, 3, 2, 1, 3},
        {"no match", true, 3, 9, -1, 3},
        {"empty list", true, 0, 2, -1, 0},
        {"not offered", false, 3, 2, -1, 0},
        {"count above the list", true, 150, 2, 1, 100},
    };
    const int n = int(std::size(cases));
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    options.channels = n;
    options.profiles.insert(1, Devsim::Profile().setAbility(187));
    for (int i = 0; i < n; ++i) {
        QByteArray r = baseRecord();
        auto *m = reinterpret_cast<MOTION_ALARM_CONFIG_INFO *>(r.data());
        m->voiceTips = cases[i].offered ? 1 : 0;
        m->voiceTipCount = cases[i].count;
        // All 100 entries are filled whatever the count says. In the "no match" case entry 8 does
        // carry identifier 9, but a count of 3 keeps it off the list, so nothing is selected.
        for (int k = 0; k < 100; ++k) {
            m->voiceTipList[k].value = k + 1;
            // A name filling its whole field: read within it.
            std::memset(m->voiceTipList[k].text, 'a' + k % 26, sizeof m->voiceTipList[k].text);
        }
        // The eight bytes are UTF-8 with the terminator included. The rest of the field still
        // holds the letter b, so the text must stop at the zero byte.
        std::memcpy(m->voiceTipList[1].text, "Sir\xc3\xa8ne\0", 8);
        putInt32(r, kSoundPlayType, cases[i].playType);
        // Starting with the sound off lets the test see the play type row disabled first and
        // enabled once the sound is switched on.
        r[kAlarmSound] = 0;
        // 9 matches no sensitivity item, which leaves that box at index -1, and the save must
        // still return 9.
        putInt32(r, kLevel, 9);
        putInt32(r, kInterval, 1000);
        options.kept.append({1, kMotion, i, r});
    }
    startDevsim(options);
    const long device = m_devices[0];
    for (int i = 0; i < n; ++i) {
        const auto &k = cases[i];
        SCOPED_TRACE(k.name);
        CVDMotionDetect *tab = open(device, i);
        ASSERT_NE(tab, nullptr);
        Ui::CVDMotionDetect *ui = tab->form();
        EXPECT_EQ(ui->comboBoxSoundPlayType->isVisible(), k.offered);
        EXPECT_EQ(ui->comboBoxSoundPlayType->count(), k.listed);
        EXPECT_EQ(ui->comboBoxSoundPlayType->currentIndex(), k.shown);
        if (k.listed > 1) {
            EXPECT_EQ(ui->comboBoxSoundPlayType->itemText(1), QStringLiteral("Sir\u00e8ne"));
            EXPECT_EQ(ui->comboBoxSoundPlayType->itemText(0), QString(150, QLatin1Char('a')));
        }
        EXPECT_EQ(ui->comboBoxSensitivity->currentIndex(), -1);
        EXPECT_EQ(ui->lineEditInterval->text(), QStringLiteral("1000"));
        // OFF disables the row, ON enables it.
        EXPECT_FALSE(ui->comboBoxSoundPlayType->isEnabled());
        // Index 1 is ON, and it is saved as 1 in the alarm sound byte.
        ui->comboBoxAlarmSound->setCurrentIndex(1);
        EXPECT_TRUE(ui->comboBoxSoundPlayType->isEnabled());
        EXPECT_EQ(save(), kSaved);
        QByteArray saved = deviceRecord(device, kMotion, i);
        EXPECT_EQ(int32At(saved, kSoundPlayType), k.playType) << "shown or not, unpicked goes back";
        EXPECT_EQ(int32At(saved, kLevel), 9);
        EXPECT_EQ(int32At(saved, kInterval), 1000);
        EXPECT_EQ(saved[kAlarmSound], char(1));
        if (k.listed > 2) {
            // Identifiers start at 1, so index 2 stands for 3. Saving the index itself would be
            // caught here.
            ui->comboBoxSoundPlayType->setCurrentIndex(2);
            EXPECT_EQ(save(), kSaved);
            EXPECT_EQ(int32At(deviceRecord(device, kMotion, i), kSoundPlayType), 3) << "a picked item saves its identifier";
        }
    }
}

// A grid needs at least one row and one column for the region button to work. A rule needs
// neither, and its button stays enabled even while motion detection is off.
TEST_F(MotionDetectTabTest, RegionButtonAndShowMessageRules)
{
    const struct
    {
        const char *name;
        int rows;
        int columns;
        bool motionOn;
        bool rule;
        bool enabled;
        const char *label;
    } cases[] = {
        {"grid", 18, 22, true, false, true, "Region"},
        {"0 rows", 0, 22, true, false, false, "Region"},
        {"0 columns", 18, 0, true, false, false, "Region"},
        {"rule while motion is off", 0, 0, false, true, true, "Rule"},
    };
    const int n = int(std::size(cases));
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    options.channels = n;
    for (int i = 0; i < n; ++i) {
        QByteArray r = baseRecord();
        auto *m = reinterpret_cast<MOTION_ALARM_CONFIG_INFO *>(r.data());
        putInt32(r, 24, cases[i].rows);
        putInt32(r, 28, cases[i].columns);
        r[32] = cases[i].motionOn ? 1 : 0;
        // Set in every case, so human detection alone does not turn the label into "Rule": the
        // grid cases have it and still show "Region".
        m->humanDetection = 1;
        m->humanPedestrian = cases[i].rule ? 1 : 0;
        // The entry is indexed by channel, and record i is kept for channel i, so its own switch
        // is human[i][0].
        m->human[i][0] = cases[i].rule ? 1 : 0;
        options.kept.append({1, kMotion, i, r});
    }
    startDevsim(options);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].name);
        CVDMotionDetect *tab = open(m_devices[0], i);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->form()->toolButtonRegionSetting->isEnabled(), cases[i].enabled);
        EXPECT_EQ(tab->form()->labelRegion->text(), QLatin1String(cases[i].label));
        EXPECT_EQ(tab->form()->comboBoxSensitivity->isEnabled(), cases[i].motionOn);
    }

    // A camera shows the message switch as "Alarm Lights" only with ability byte 188.
    CVDMotionDetect *tab = open(m_devices[0], 0);
    for (bool lights : {false, true}) {
        SCOPED_TRACE(lights);
        CConfigPageBase::_commonInfo.nDeviceType = 2;
        CConfigPageBase::_commonInfo.pSystemFunction->ability[188] = lights ? 1 : 0;
        // Calling show() on a visible widget does nothing. Hiding the tab first makes it load
        // again and apply the device type and ability byte changed above.
        tab->hide();
        tab->show();
        ASSERT_TRUE(waitForAnswer(tab));
        EXPECT_EQ(tab->form()->comboBoxShowMessage->isVisible(), lights);
        EXPECT_EQ(tab->form()->labelShowMessage->text(), QStringLiteral("Alarm Lights"));
    }
}

// The record has human entries for channels 0 to 63 only. For channel 70 an index of 70 would land
// behind the array, so the box must stay hidden and a save must leave all the entries as they
// were.
TEST_F(MotionDetectTabTest, ChannelsPastTheHumanEntriesLeaveThemAlone)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    options.channels = 72;
    QByteArray r = baseRecord();
    auto *m = reinterpret_cast<MOTION_ALARM_CONFIG_INFO *>(r.data());
    m->humanDetection = 1;
    m->analogChannels = 72;
    // Neighbouring entries get different fill bytes, 0x30 to 0x37 in turn, so a write into any of
    // them, or a copy from one to the next, shows up.
    for (int c = 0; c < 64; ++c)
        std::memset(m->human[c], 0x30 + c % 8, sizeof m->human[c]);
    options.kept.append({1, kMotion, 70, r});
    startDevsim(options);
    CVDMotionDetect *tab = open(m_devices[0], 70);
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->form()->checkBoxHumanoidDetect->isVisible());
    EXPECT_EQ(save(), kSaved);
    const QByteArray saved = deviceRecord(m_devices[0], kMotion, 70);
    const int abilities = int(offsetof(MOTION_ALARM_CONFIG_INFO, humanAbility));
    EXPECT_EQ(saved.mid(kHuman, abilities - kHuman), r.mid(kHuman, abilities - kHuman));
}

TEST_F(MotionDetectTabTest, UneditedRecordGoesBackAsReceived)
{
    auto *page = new CVDMotionDetect(frame());
    RoundTrip t;
    t.page = page;
    t.type = kMotion;
    t.channel = 0;
    // These counts have to agree in the record's count fields and in the linkage ranges added
    // below, whose layout is worked out from the same numbers.
    const int digital = 8, analog = 8, outputs = 2;
    t.owned = {OwnedRange::keptInt32(12, digital), OwnedRange::keptInt32(16, analog),
               OwnedRange::keptInt32(20, outputs), OwnedRange::kept(0, QByteArray(6, 1), QByteArray(6, 1)),
               OwnedRange::flag(32), OwnedRange::same(kLevel, 4), OwnedRange::same(kInterval, 4),
               OwnedRange::same(kMasks, kMasksSize), OwnedRange::flag(kAlarmSound),
               OwnedRange::same(kSoundPlayType, 4),
               // The human entry's switch follows the box, shown by byte 6.
               OwnedRange::kept(6, QByteArray("\1\0", 2), QByteArray("\1\0", 2)), OwnedRange::flag(kHuman)};
    t.owned += tarvik::test::alarmLinkageRanges(kLinkage, CAlarmLinkageEditor::channelCount(digital, analog), outputs);
    EXPECT_TRUE(uneditedRoundTrip(t));
}

// devsim's human-detection rules through the tab: the drawn corner reaches channel 2's entry and
// nothing else; Cancel, or a save without the dialog, sends the entry as fetched.
TEST_F(MotionDetectTabTest, HumanRuleDrawnInTheDialogReachesOnlyItsChannelsEntry)
{
    Devsim::Options options;   // with video: the rule picture is a real snapshot
    options.devices = 1;
    options.channels = 5;
    startDevsim(options);
    const long device = m_devices[0];
    // The handler is installed once but calls whatever inRun holds at that moment. It must be set
    // before a region button is clicked, as calling an empty std::function throws.
    std::function<void(CPeaInHumanPed *)> inRun;
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        auto *rule = qobject_cast<CPeaInHumanPed *>(window);
        if (!rule)
            return false;
        m_opened << window->objectName();
        inRun(rule);
        return true;
    });
    // Returns the positions instead of a plain yes or no, so a failure names the bytes that
    // changed. Only the length both records share is compared.
    const auto differing = [](const QByteArray &a, const QByteArray &b) {
        QVector<int> out;
        for (int i = 0; i < qMin(a.size(), b.size()); ++i) {
            if (a[i] != b[i])
                out << i;
        }
        return out;
    };

    // The pentagon's corner 1, (6144, 3072), shows at (600, 168); it is dragged to (650, 200).
    const int corner1 = kHuman + 2 * 1056 + 20 + 84 + 4 + 4;
    const struct
    {
        const char *name;
        bool ok;
    } runs[] = {{"Cancel", false}, {"OK", true}};
    // Cancel runs first and must leave the device's record alone. Both runs expect the same five
    // corners on opening, which would fail if OK had already moved one.
    for (const auto &r : runs) {
        SCOPED_TRACE(r.name);
        CVDMotionDetect *tab = open(device, 2);
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->form()->checkBoxHumanoidDetect->isChecked());
        const QByteArray fetched = deviceRecord(device, kMotion, 2);
        QVector<QPointF> shown;
        inRun = [&](CPeaInHumanPed *rule) {
            CPeaInHumanPedLabel *label = rule->paintLabel();
            // The corners are read before the drag, so they show the stored rule and not the
            // edited one.
            for (int i = 0; i < label->pointCount(); ++i)
                shown << label->point(i);
            // The positions are offsets from the starting point: (600, 168) plus (50, 32) gives
            // (650, 200).
            mouse::drag(label, QPoint(600, 168), {QPoint(20, 10), QPoint(50, 32)});
            (r.ok ? rule->okButton() : rule->cancelButton())->click();
        };
        ASSERT_TRUE(regionDialog(tab));
        EXPECT_EQ(shown, QVector<QPointF>({{400, 56}, {600, 168}, {525, 337}, {275, 337}, {200, 168}}));
        EXPECT_EQ(save(), kSaved);
        const QByteArray saved = deviceRecord(device, kMotion, 2);
        QByteArray expected = fetched;
        if (r.ok) {
            // Converts from the 800 by 450 label to the record's 0 to 8192 scale, rounding down:
            // 650 becomes 6656 and 200 becomes 3640. The two 16-bit values fill the corner's four
            // bytes.
            const qint16 moved[2] = {qint16(650 * 8192 / 800), qint16(200 * 8192 / 450)};
            std::memcpy(expected.data() + corner1, moved, sizeof moved);
        }
        EXPECT_EQ(differing(saved, expected), QVector<int>());
    }

    // What the other channels' abilities offer, as the dialog holds them after the tab's load.
    const struct
    {
        int channel;
        bool cordonShown, alertAreaShown, cordonChosen;
        int lineCode;      // of the working copy
    } offers[] = {{1, true, true, true, 1}, {3, false, true, false, 0}, {4, true, false, true, 1}};
    for (const auto &o : offers) {
        SCOPED_TRACE(o.channel);
        CVDMotionDetect *tab = open(device, o.channel);
        ASSERT_NE(tab, nullptr);
        CPeaInHumanPed *rule = tab->humanPed();
        // The dialog is not on screen here, so isVisible() would be false for every button.
        // isVisibleTo() tells whether the button would show if the dialog did.
        EXPECT_EQ(rule->cordonButton()->isVisibleTo(rule), o.cordonShown);
        EXPECT_EQ(rule->alertAreaButton()->isVisibleTo(rule), o.alertAreaShown);
        EXPECT_EQ(rule->cordonButton()->isChecked(), o.cordonChosen);
        // For channel 4 the working copy holds code 1 although the device's record has 7. This
        // adjustment must stay inside the dialog until the user confirms it.
        EXPECT_EQ(rule->working().rule.line.direction, o.lineCode);
    }

    // Channel 4's line has code 7 and no coordinates: a save without the dialog sends them so.
    CVDMotionDetect *tab = open(device, 4);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->form()->labelRegion->text(), QStringLiteral("Rule"));
    const QByteArray fetched = deviceRecord(device, kMotion, 4);
    EXPECT_EQ(save(), kSaved);
    const int entry4 = kHuman + 4 * 1056;
    EXPECT_EQ(deviceRecord(device, kMotion, 4).mid(entry4, 1056), fetched.mid(entry4, 1056));
    // Confirms that the fetched entry really carries code 7. Without it, the comparison above
    // could pass on a record that never had the unusual code.
    EXPECT_EQ(int32At(fetched, entry4 + 20 + 8 + 8), 7);
}
