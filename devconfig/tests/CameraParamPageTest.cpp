// The camera parameter page against the simulated devices: what it shows of the bound channel,
// that a save changes that channel's fields only, and that values no control can show come back
// as the device sent them.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <cstddef>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/encode/CCameraParamConfig.h"
#include "facade/CModelManager.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CCameraParamConfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

constexpr int kType = 45;
constexpr int kCameraButton = 20;
const QString kSaved = QStringLiteral("Camera Save Config Success");
const QString kWindowRefused = QStringLiteral("The exposure time must be more than 0.1 ms and less than 80 ms");
const QString kWindowTurned = QStringLiteral("The upper exposure time may not be less than the lower one");

// Byte offset of a field in one channel's element, counted from the start of the record: block
// start, plus ch elements, plus the field's own offset. The simulated device's setters take such
// offsets, while the accessors below reach the same bytes as structs.
int paramAt(int ch, size_t field)
{
    return int(offsetof(CAMERA_PARAM_INFO, camera) + sizeof(SDK_CameraParam) * size_t(ch) + field);
}
// The second block of per-channel elements, with its own element size. The offset of a field in
// SDK_CameraParam is of no use here.
int extraAt(int ch, size_t field)
{
    return int(offsetof(CAMERA_PARAM_INFO, broadTrends) + sizeof(SDK_CameraParamEx) * size_t(ch) + field);
}
int fogAt(int ch, size_t field)
{
    return int(offsetof(CAMERA_PARAM_INFO, command217) + sizeof(SDK_ClearFog) * size_t(ch) + field);
}
// Each channel has 1056 bytes in this block, so channel 2 starts 2112 bytes in. The first byte is
// the flag the page writes for Smart alert; the rest must survive a save.
int humanAt(int ch)
{
    return int(offsetof(CAMERA_PARAM_INFO, humanDetect) + 1056 * size_t(ch));
}
// The ability and fisheye blocks exist once per record, so their offsets take no channel.
constexpr int kAbility = int(offsetof(CAMERA_PARAM_INFO, cameraAbility));
constexpr int kFisheye = int(offsetof(CAMERA_PARAM_INFO, fisheyeBitrate));

// Maps the struct onto the bytes in place, so writing through the reference edits the record.
// data() detaches a shared QByteArray first, which is why a copy of a record can be edited without
// altering the original. The reference is valid only as long as the array keeps its buffer.
CAMERA_PARAM_INFO &info(QByteArray &record)
{
    return *reinterpret_cast<CAMERA_PARAM_INFO *>(record.data());
}
SDK_CameraParam &param(QByteArray &record, int ch)
{
    return *reinterpret_cast<SDK_CameraParam *>(info(record).camera[ch]);
}
SDK_CameraParamEx &extra(QByteArray &record, int ch)
{
    return *reinterpret_cast<SDK_CameraParamEx *>(info(record).broadTrends[ch]);
}
SDK_ClearFog &fog(QByteArray &record, int ch)
{
    return *reinterpret_cast<SDK_ClearFog *>(info(record).command217[ch]);
}
SDK_FishEyeParam &fisheye(QByteArray &record)
{
    return *reinterpret_cast<SDK_FishEyeParam *>(info(record).fisheyeBitrate);
}
// Takes a raw pointer, unlike the accessors above, because it reads the page's own buffer and not
// a record fetched from the device.
const SDK_CameraAbility &ability(const char *record)
{
    return *reinterpret_cast<const SDK_CameraAbility *>(reinterpret_cast<const CAMERA_PARAM_INFO *>(record)->cameraAbility);
}

QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The offsets where two records differ, for a message that says what went wrong.
QString differences(const QByteArray &a, const QByteArray &b)
{
    QStringList offsets;
    // Stops after 12 offsets to keep the message readable. Only the common length is compared, so
    // records that differ in size alone give an empty text.
    for (int i = 0; i < qMin(a.size(), b.size()) && offsets.size() < 12; ++i) {
        if (a[i] != b[i])
            offsets << QString::number(i);
    }
    return offsets.join(QLatin1Char(' '));
}

// Sends real key events, so the validator and the edit signals act as they do for an operator.
// setText would skip the validator: typing "5d" into a level field leaves "5", setting it would
// leave "5d".
void retype(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The window as an operator types it, the lower bound first.
void typeWindow(Ui::CCameraParamConfig *ui, const QString &lower, const QString &upper)
{
    retype(ui->lineEditExposureModeTimeLower, lower);
    retype(ui->lineEditExposureModeTimeUpper, upper);
}

// Marker bytes in what the page must never touch: device blocks and the parts of the
// channel's elements it does not own.
Devsim::Profile &withMarkers(Devsim::Profile &profile, int ch)
{
    const QByteArray marker = QByteArray::fromHex("a55a3cc3");
    // Offsets 3 and 7 get one byte each, because bytes 4, 5 and 6 between them are flags that
    // other tests set and the page reads.
    return profile.setBytes(kType, -1, 3, marker.left(1))
        .setBytes(kType, -1, 7, marker.left(1))
        .setBytes(kType, -1, paramAt(ch, offsetof(SDK_CameraParam, reserved80)), marker)
        .setBytes(kType, -1, extraAt(ch, offsetof(SDK_CameraParamEx, reserved12)), marker)
        .setBytes(kType, -1, extraAt(ch, offsetof(SDK_CameraParamEx, reserved52)), marker)
        .setBytes(kType, -1, fogAt(ch, offsetof(SDK_ClearFog, reserved8)), marker)
        .setBytes(kType, -1, fogAt(ch, offsetof(SDK_ClearFog, reserved1)), marker.left(3))
        .setBytes(kType, -1, humanAt(ch) + 1, marker)
        .setBytes(kType, -1, kAbility + int(offsetof(SDK_CameraAbility, reserved147)), marker)
        .setBytes(kType, -1, kFisheye + int(offsetof(SDK_FishEyeParam, reserved8)), marker);
}

} // namespace

// Starts the simulated devices, opens the page on one of their channels and reads back what the
// device then holds. Checks on a save compare the device's record, not the page's buffer.
class CameraParamPageTest : public ConfigTest
{
protected:
    void startWith(const QVector<Devsim::Profile> &profiles)
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = profiles.size();
        options.channels = 4;
        // Profiles are keyed from 1, while m_devices, open() and record() count from 0: the
        // profile at index 0 belongs to m_devices[0].
        for (int k = 0; k < profiles.size(); ++k)
            options.profiles.insert(k + 1, profiles[k]);
        // The models hear the logins and ask for the digital channels' states.
        CModelManager::Instance();
        m_facade->updateDeviceList();
        startDevsim(options);
    }
    // One camera per case, made by `make`, all started together; `check` then runs on each
    // camera's page in turn.
    template <typename Case, size_t N, typename Make, typename Check>
    void eachCamera(const Case (&cases)[N], Make make, Check check)
    {
        QVector<Devsim::Profile> profiles;
        for (const Case &c : cases) {
            Devsim::Profile p = Devsim::Profile::camera();
            make(p, c);
            profiles << p;
        }
        // The devices are started once, with one profile per case, so `make` has run for every
        // case before the first `check`. A `check` must not count on changing a later camera's
        // profile.
        startWith(profiles);
        for (int d = 0; d < int(N); ++d) {
            SCOPED_TRACE(d);
            CCameraParamConfig *page = open(d, 0);
            // A failed ASSERT leaves this helper only. The remaining cases are skipped, but the
            // test that called it goes on after the call.
            ASSERT_NE(page, nullptr);
            check(page, cases[d], d);
        }
    }
    CCameraParamConfig *open(int device, int channel)
    {
        return openPage<CCameraParamConfig>(m_devices[device], channel, kCameraButton);
    }
    // A recorder's digital channel is offered once it is reported connected.
    bool waitConnected(int device, int channel)
    {
        return waitFor([&] {
            return CModelManager::Instance()->getDecoderStatusByIDAndChannelNo(m_devices[device], channel) == 1;
        });
    }
    // Fetches the device's own copy, so it shows what a save really stored. Take it before the
    // edits to get the base for an expected record.
    QByteArray record(int device) { return deviceRecord(m_devices[device], kType, -1); }
    // Apply, refused on the page: the notice and no save request.
    ::testing::AssertionResult refusedOnApply(CCameraParamConfig *page, const QString &notice)
    {
        // The spy has to exist before the click, and the events are processed afterwards so that a
        // request sent with a short delay is still counted.
        QSignalSpy sent(page, &CConfigPageBase::saveConfig);
        page->form()->toolButtonApply->click();
        processEvents(50);
        if (sent.count() != 0)
            return ::testing::AssertionFailure() << "a save was sent";
        // The qualified name is needed because the parameter `notice` hides the fixture's method.
        if (ConfigTest::notice() != notice)
            return ::testing::AssertionFailure() << "notice: " << qPrintable(ConfigTest::notice());
        return ::testing::AssertionSuccess();
    }
};

TEST_F(CameraParamPageTest, ShowsTheCamerasChannelWithItsShutterTimesLongestFirst)
{
    startWith({Devsim::Profile::camera()});
    CCameraParamConfig *page = open(0, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("DeviceConfigWidget_CCameraParamConfig"));
    Ui::CCameraParamConfig *ui = page->form();

    // An entry is one million divided by the time in microseconds: 40000 gives 1/25, 10000 gives
    // 1/100 and 8333 gives 1/120. The longest time stands first, after Auto.
    EXPECT_EQ(items(ui->comboBoxExposureMode),
              QStringList({"Auto", "HandOper1/25", "HandOper1/50", "HandOper1/100", "HandOper1/120"}));
    const SDK_CameraAbility &sorted = ability(page->recordBuffer());
    EXPECT_EQ(QVector<unsigned>(sorted.shutterTimes, sorted.shutterTimes + 4), QVector<unsigned>({40000, 20000, 10000, 8333}))
        << "the page's copy is sorted";
    EXPECT_EQ(ui->comboBoxExposureMode->currentText(), QStringLiteral("Auto"));
    EXPECT_FALSE(ui->lineEditExposureModeTimeLower->isHidden());
    // The record holds microseconds and the fields show milliseconds, so 100 reads 0.100 and 40000
    // reads 40.000.
    EXPECT_EQ(ui->lineEditExposureModeTimeLower->text(), QStringLiteral("0.100"));
    EXPECT_EQ(ui->lineEditExposureModeTimeUpper->text(), QStringLiteral("40.000"));
    EXPECT_EQ(items(ui->comboBoxDayNightMode),
              QStringList({"StarlightInfrared", "WiteFullColor", "BlackWhite", "Smart alert", "IntelligentVariableLight",
                           "IntelligentInfrared"}));
    EXPECT_EQ(ui->comboBoxDayNightMode->currentText(), QStringLiteral("StarlightInfrared"));
    // The conversion threshold and the soft photosensitive slider take turns: the day/night mode
    // decides which of the two is shown.
    EXPECT_FALSE(ui->horizontalSliderDNCThreshold->isHidden());
    EXPECT_TRUE(ui->SoftPhotoAdjustSlider->isHidden());
    EXPECT_EQ(ui->horizontalSliderDNCThreshold->value(), 20);
    EXPECT_EQ(ui->label_13->text(), QStringLiteral("20")) << "the label follows also an unchanged value";
    EXPECT_EQ(ui->horizontalSliderAESensitivity->value(), 1);
    EXPECT_EQ(ui->label_14->text(), QStringLiteral("1"));
    EXPECT_EQ(ui->lineEditAEReference->text(), QStringLiteral("50"));
    EXPECT_EQ(ui->comboBoxAGC->currentText(), QStringLiteral("ON"));
    EXPECT_EQ(ui->lineEditAGCUpper->text(), QStringLiteral("60"));
    EXPECT_TRUE(ui->lineEditAGCUpper->isEnabled());
    EXPECT_EQ(ui->comboBoxWideDynamic->currentText(), QStringLiteral("OFF"));
    EXPECT_EQ(ui->lineEditWideDynamicUpper->text(), QStringLiteral("30"));
    // The level stays visible while its switch is off, but cannot be edited. The clear fog level
    // follows the same rule below.
    EXPECT_FALSE(ui->lineEditWideDynamicUpper->isEnabled());
    EXPECT_EQ(ui->comboBoxSlowShutter->currentText(), QStringLiteral("None"));
    EXPECT_EQ(ui->comboBoxIRCUT->currentText(), QStringLiteral("AutoSwitch"));
    EXPECT_EQ(ui->comboBoxDayNTLevel->currentText(), QStringLiteral("0"));
    EXPECT_EQ(ui->comboBoxNightNTLevel->currentText(), QStringLiteral("3"));
    EXPECT_EQ(ui->comboBoxSceneMode->currentText(), QStringLiteral("Auto"));
    EXPECT_FALSE(ui->comboBoxClearFog->isHidden());
    EXPECT_EQ(ui->comboBoxClearFog->currentText(), QStringLiteral("OFF"));
    EXPECT_EQ(ui->lineEditClearFogLevel->text(), QStringLiteral("40"));
    EXPECT_FALSE(ui->lineEditClearFogLevel->isEnabled());
    EXPECT_TRUE(ui->comboBoxFisheyeSecene->isHidden());
    EXPECT_TRUE(ui->comboBoxVideoProfile->isHidden());
    EXPECT_TRUE(ui->comboBoxParamMode->isHidden());
    EXPECT_TRUE(ui->comboBoxNoRedFaceExposure->isHidden());

    // The window follows the mode; a bound typed moves neither bound under the operator's keys.
    ui->comboBoxExposureMode->setCurrentIndex(2);
    EXPECT_TRUE(ui->lineEditExposureModeTimeLower->isHidden());
    ui->comboBoxExposureMode->setCurrentIndex(0);
    EXPECT_FALSE(ui->lineEditExposureModeTimeLower->isHidden());
    // 50.5 is above the upper bound of 40.000, and both texts must stay as they are. The order of
    // the bounds is judged on Apply, not during typing.
    retype(ui->lineEditExposureModeTimeLower, QStringLiteral("50.5"));
    EXPECT_EQ(ui->lineEditExposureModeTimeLower->text(), QStringLiteral("50.5"));
    EXPECT_EQ(ui->lineEditExposureModeTimeUpper->text(), QStringLiteral("40.000"));
    ui->lineEditExposureModeTimeUpper->selectAll();
    // Sends one key at a time and checks after each. On the way to 60.5 the field reads 6, which
    // is below the lower bound of 50.5; a page that corrected the bounds on every change would
    // make the value impossible to type.
    for (const QString &typed : {QStringLiteral("6"), QStringLiteral("60"), QStringLiteral("60."), QStringLiteral("60.5")}) {
        QTest::keyClick(ui->lineEditExposureModeTimeUpper, typed.back().toLatin1());
        EXPECT_EQ(ui->lineEditExposureModeTimeUpper->text(), typed) << "typed below the lower bound on the way";
    }
}

TEST_F(CameraParamPageTest, TheExposureListFollowsTheCamerasShutterTimes)
{
    const int count = kAbility + int(offsetof(SDK_CameraAbility, shutterCount));
    // The times are 4-byte integers in a row, so time i lies 4 * i bytes into the list.
    const auto time = [](int i) { return kAbility + int(offsetof(SDK_CameraAbility, shutterTimes)) + 4 * i; };
    const int mode = paramAt(0, offsetof(SDK_CameraParam, exposureMode));
    QStringList many{"Auto", "HandOper1/25", "HandOper1/50", "HandOper1/100", "HandOper1/120"};
    // Auto, the four known times and 31 zeros make 36 entries, so the list has room for 35 times.
    // The stored mode 35 in the last case therefore selects the very last entry.
    while (many.size() < 36)
        many << QStringLiteral("HandOper0");
    // The stored mode is an index into the sorted list with Auto at 0. In the first case the
    // device sends 10000, 40000, 20000; sorted that is 40000, 20000, 10000, so mode 2 means 20000,
    // or 1/50. A count of 0 or below leaves Auto alone.
    const struct
    {
        QVector<int> times;   // empty: the device's own four
        int count;
        int stored;
        QStringList items;
        const char *shown;
    } cases[] = {
        {{10000, 40000, 20000}, 3, 2, {"Auto", "HandOper1/25", "HandOper1/50", "HandOper1/100"}, "HandOper1/50"},
        {{}, 0, 0, {"Auto"}, "Auto"},
        {{}, -3, 0, {"Auto"}, "Auto"},
        // A time of 0 keeps its place; a count past the block's room reads no further than it.
        {{}, 99, 35, many, "HandOper0"},
    };
    eachCamera(
        cases,
        [&](Devsim::Profile &p, const auto &c) {
            p.setInt(kType, -1, count, c.count).setInt(kType, -1, mode, c.stored);
            for (int i = 0; i < c.times.size(); ++i)
                p.setInt(kType, -1, time(i), c.times[i]);
            // The flag lies behind the shutter times in the ability block. Set to 1, it shows
            // whether a count of 99 made the page read or sort past the end of the list.
            p.setByte(kType, -1, kAbility + int(offsetof(SDK_CameraAbility, noRedFaceExposure)), 1);
            p.setInt(kType, -1, paramAt(0, offsetof(SDK_CameraParam, agc)), 0);
            p.setInt(kType, -1, paramAt(0, offsetof(SDK_CameraParam, exposureLower)), 0);
            p.setInt(kType, -1, paramAt(0, offsetof(SDK_CameraParam, exposureUpper)), 0);
        },
        [&](CCameraParamConfig *page, const auto &c, int) {
            Ui::CCameraParamConfig *ui = page->form();
            EXPECT_EQ(items(ui->comboBoxExposureMode), c.items);
            EXPECT_EQ(ui->comboBoxExposureMode->currentText(), QString::fromLatin1(c.shown));
            EXPECT_FALSE(ui->comboBoxNoRedFaceExposure->isHidden()) << "byte 146 is no shutter time";
            EXPECT_EQ(ability(page->recordBuffer()).noRedFaceExposure, 1);
            EXPECT_FALSE(ui->lineEditAGCUpper->isEnabled()) << "AGC off, load after load";
            // A stored bound of 0 is shown differently at the two ends: the lower one as it is,
            // the upper one as the limit of 80 ms.
            EXPECT_EQ(ui->lineEditExposureModeTimeLower->text(), QStringLiteral("0"));
            EXPECT_EQ(ui->lineEditExposureModeTimeUpper->text(), QStringLiteral("80.0"));
        });
    // An empty window is refused in automatic mode until its lower bound is set.
    CCameraParamConfig *page = open(1, 0);
    // The second camera offers Auto alone, so the window is in force. Its lower bound of 0 is
    // below 0.1 ms and stops the save.
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(refusedOnApply(page, kWindowRefused));
    retype(page->form()->lineEditExposureModeTimeLower, QStringLiteral("0.1"));
    EXPECT_EQ(applyAndWait(page->form()->toolButtonApply), kSaved);
    QByteArray after = record(1);
    EXPECT_EQ(param(after, 0).exposureLower, 100);
    // The device held 0 and nobody typed the upper bound. What the field showed, 80.0, is what
    // gets saved.
    EXPECT_EQ(param(after, 0).exposureUpper, 80000);
}

TEST_F(CameraParamPageTest, ASaveChangesOnlyTheBoundChannelsFields)
{
    Devsim::Profile camera = Devsim::Profile::camera();
    withMarkers(camera, 0);
    startWith({camera});
    // Read before any edit: the markers and the device's own values in it are the base that the
    // saved record is compared with.
    const QByteArray before = record(0);
    CCameraParamConfig *page = open(0, 0);
    ASSERT_NE(page, nullptr);
    Ui::CCameraParamConfig *ui = page->form();

    typeWindow(ui, QStringLiteral("2.5"), QStringLiteral("30"));
    // Choosing Smart alert changes two places in the record: the mode itself and the channel's
    // flag in the human detection block. It also swaps the two slider rows.
    ui->comboBoxDayNightMode->setCurrentText(QStringLiteral("Smart alert"));
    EXPECT_FALSE(ui->SoftPhotoAdjustSlider->isHidden());
    EXPECT_TRUE(ui->horizontalSliderDNCThreshold->isHidden());
    retype(ui->lineEditAEReference, QStringLiteral("64"));
    // Switching AGC off disables its upper level but must not clear it. The expected record below
    // changes agc and leaves the level alone.
    ui->comboBoxAGC->setCurrentIndex(0);
    EXPECT_FALSE(ui->lineEditAGCUpper->isEnabled());
    ui->comboBoxWideDynamic->setCurrentIndex(1);
    EXPECT_TRUE(ui->lineEditWideDynamicUpper->isEnabled());
    retype(ui->lineEditWideDynamicUpper, QStringLiteral("70"));
    ui->comboBoxBlacklight->setCurrentIndex(1);
    ui->comboBoxMirror->setCurrentIndex(1);
    ui->comboBoxSlowShutter->setCurrentText(QStringLiteral("Strong"));
    ui->horizontalSliderAESensitivity->setValue(7);
    EXPECT_EQ(ui->label_14->text(), QStringLiteral("7"));
    ui->comboBoxClearFog->setCurrentIndex(1);
    EXPECT_TRUE(ui->lineEditClearFogLevel->isEnabled());
    retype(ui->lineEditClearFogLevel, QStringLiteral("88"));
    ui->comboBoxAntiFlashing->setCurrentIndex(1);
    ui->comboBoxIRSwap->setCurrentIndex(1);
    EXPECT_EQ(applyAndWait(ui->toolButtonApply), kSaved);

    // Starts from the whole old record and applies just the edits, so the comparison also catches
    // a byte changed anywhere else, markers included.
    QByteArray expected = before;
    // The reference points into `expected`, which shares its buffer with nothing once param() has
    // detached it. Copying `expected` while `p` is in use would let a later write detach it again
    // and leave `p` on the old buffer.
    SDK_CameraParam &p = param(expected, 0);
    p.exposureLower = 2500;
    p.exposureUpper = 30000;
    p.dayNightMode = Tulmo_DayNight_SmartAlert;
    p.aeReference = 64;
    p.agc = 0;
    p.backlight = 1;
    p.mirror = 1;
    // The stored value is not the index in the list: Strong is kept as 6, and Low as 2 in a later
    // test.
    p.slowShutter = 6;
    p.aeSensitivity = 7;
    p.antiFlicker = 1;
    p.irSwap = 1;
    extra(expected, 0).wideDynamic = 1;
    extra(expected, 0).wideDynamicLevel = 70;
    fog(expected, 0).enable = 1;
    fog(expected, 0).level = 88;
    expected[humanAt(0)] = 1;
    QByteArray after = record(0);
    EXPECT_EQ(after, expected) << "differs at " << qPrintable(differences(after, expected));
    // The page sorts the shutter times in its own buffer. That order is for display and must not
    // end up on the device.
    EXPECT_EQ(after.mid(kAbility, 176), before.mid(kAbility, 176)) << "the device keeps its own shutter list";

    // Any other mode clears the channel's human detection.
    ui->comboBoxDayNightMode->setCurrentText(QStringLiteral("BlackWhite"));
    EXPECT_EQ(applyAndWait(ui->toolButtonApply), kSaved);
    after = record(0);
    EXPECT_EQ(param(after, 0).dayNightMode, Tulmo_DayNight_BlackWhite);
    // The flag was set by the save before, so this shows that leaving Smart alert writes a 0 and
    // does not merely skip the flag.
    EXPECT_EQ(int(after.at(humanAt(0))), 0);
}

TEST_F(CameraParamPageTest, ARecordersDigitalChannelSavesOnlyItsOwnElements)
{
    Devsim::Profile recorder = Devsim::Profile::recorder(2, 2, 1, 2);
    recorder.setAbility(Tulmo_Ability_CameraParam);
    startWith({recorder, Devsim::Profile::camera()});
    // The digital channel cannot be opened before the recorder reports it as connected, so the
    // wait has to come before open().
    ASSERT_TRUE(waitConnected(0, 2));
    EXPECT_EQ(openFromPanel(m_devices[0], 1, kCameraButton), nullptr) << "never on an analog channel";
    const QByteArray before = record(0);
    CCameraParamConfig *page = open(0, 2);
    ASSERT_NE(page, nullptr);
    Ui::CCameraParamConfig *ui = page->form();
    EXPECT_EQ(ui->comboBoxExposureMode->currentText(), QStringLiteral("HandOper1/50")) << "channel 2 uses the second time";
    EXPECT_TRUE(ui->lineEditExposureModeTimeLower->isHidden());
    EXPECT_EQ(items(ui->comboBoxDayNightMode), QStringList({"StarlightInfrared", "WiteFullColor", "BlackWhite"}));
    EXPECT_EQ(ui->comboBoxDayNightMode->currentText(), QStringLiteral("BlackWhite"));
    EXPECT_EQ(ui->lineEditAEReference->text(), QStringLiteral("52"));
    EXPECT_TRUE(ui->comboBoxClearFog->isHidden());

    // With a shutter time chosen the window is neither checked nor written.
    retype(ui->lineEditExposureModeTimeLower, QStringLiteral("0.01"));
    ui->comboBoxSceneMode->setCurrentIndex(0);
    ui->comboBoxFlip->setCurrentIndex(1);
    ui->comboBoxExposureMode->setCurrentIndex(4);
    EXPECT_EQ(applyAndWait(ui->toolButtonApply), kSaved);
    // Just three fields of channel 2 may differ. An edit that landed in another channel's element
    // would show up as a difference here.
    QByteArray expected = before;
    param(expected, 2).sceneMode = 0;
    param(expected, 2).flip = 1;
    param(expected, 2).exposureMode = 4;
    const QByteArray after = record(0);
    EXPECT_EQ(after, expected) << "differs at " << qPrintable(differences(after, expected));
}

TEST_F(CameraParamPageTest, TheExposureWindowIsCheckedInAutomaticModeOnly)
{
    startWith({Devsim::Profile::camera()});
    CCameraParamConfig *page = open(0, 0);
    ASSERT_NE(page, nullptr);
    Ui::CCameraParamConfig *ui = page->form();
    // Both limits belong to the range: 0.1 and 80 are accepted and stored as 100 and 80000, while
    // 0.09 and 80.001 are refused. An empty bound counts as outside, and a turned window has its
    // own notice.
    const struct
    {
        const char *lower;
        const char *upper;
        bool accepted;
        int storedLower;
        int storedUpper;
        // The default serves the cases that name no notice of their own. It refers to a constant
        // of the whole file, so the reference outlives the table.
        const QString &refusal = kWindowRefused;
    } cases[] = {
        {"0.1", "80", true, 100, 80000},
        {"12.345", "12.346", true, 12345, 12346},
        {"0.1", "80.001", false, 0, 0},
        {"0.09", "80", false, 0, 0},
        {"", "80", false, 0, 0},
        {"50", "40", false, 0, 0, kWindowTurned},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.lower) + " -- " + c.upper);
        typeWindow(ui, QString::fromLatin1(c.lower), QString::fromLatin1(c.upper));
        // Even a value that will be refused must stay in the field as typed. The refusal comes on
        // Apply and leaves the text there to be corrected.
        EXPECT_EQ(ui->lineEditExposureModeTimeLower->text(), QString::fromLatin1(c.lower));
        EXPECT_EQ(ui->lineEditExposureModeTimeUpper->text(), QString::fromLatin1(c.upper));
        if (c.accepted) {
            EXPECT_EQ(applyAndWait(ui->toolButtonApply), kSaved);
            QByteArray after = record(0);
            // The conversion has to hit the exact microsecond: 12.345 must become 12345, and a
            // product cut off just below it would give 12344.
            EXPECT_EQ(param(after, 0).exposureLower, c.storedLower);
            EXPECT_EQ(param(after, 0).exposureUpper, c.storedUpper);
        } else {
            EXPECT_TRUE(refusedOnApply(page, c.refusal));
            QSignalSpy back(page, &CCameraParamConfig::returnToMainPanel);
            // OK must apply the same check as Apply: it neither sends the refused window nor
            // leaves the page.
            ui->toolButtonOK->click();
            EXPECT_EQ(back.count(), 0) << "OK stays on the page";
            EXPECT_EQ(frame()->currentPage(), page);
        }
    }
    // OK leaves the page once the device accepted what it sent.
    QSignalSpy back(page, &CCameraParamConfig::returnToMainPanel);
    // The last case left 50 and 40 in the fields. Changing the lower bound to 1.0 makes the window
    // 1 to 40 ms, which is valid again.
    retype(ui->lineEditExposureModeTimeLower, QStringLiteral("1.0"));
    ui->toolButtonOK->click();
    // Leaving the page waits for the device's answer, so the signal arrives some time after the
    // click and has to be waited for.
    EXPECT_TRUE(waitFor([&] { return back.count() == 1; }));
}

TEST_F(CameraParamPageTest, LevelFieldsTakeWholeNumbersUpToAHundred)
{
    startWith({Devsim::Profile::camera()});
    CCameraParamConfig *page = open(0, 0);
    ASSERT_NE(page, nullptr);
    Ui::CCameraParamConfig *ui = page->form();
    const struct
    {
        const char *text;
        bool accepted;
    } cases[] = {{"100", true}, {"50", true}, {"7", true}, {"0", true}, {"5d", false}, {"101", false}, {"d", false}};
    for (QLineEdit *edit :
         {ui->lineEditAEReference, ui->lineEditAGCUpper, ui->lineEditWideDynamicUpper, ui->lineEditClearFogLevel}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(edit->objectName().toStdString() + " " + c.text);
            QString text = QString::fromLatin1(c.text);
            // validate() takes the text and the position by reference and may change them, so both
            // are made anew for every case.
            int pos = 0;
            EXPECT_EQ(edit->validator()->validate(text, pos) == QValidator::Acceptable, c.accepted);
        }
    }
    // What the field keeps of a typed "5d" is saved as typed.
    ui->comboBoxWideDynamic->setCurrentIndex(1);
    retype(ui->lineEditWideDynamicUpper, QStringLiteral("5d"));
    EXPECT_EQ(ui->lineEditWideDynamicUpper->text(), QStringLiteral("5"));
    retype(ui->lineEditAEReference, QStringLiteral("7"));
    EXPECT_EQ(applyAndWait(ui->toolButtonApply), kSaved);
    QByteArray after = record(0);
    // The validator holds back the "d" as it is typed, so the field is left with a valid 5 and the
    // save is not refused.
    EXPECT_EQ(extra(after, 0).wideDynamicLevel, 5u);
    EXPECT_EQ(param(after, 0).aeReference, 7u);
}

TEST_F(CameraParamPageTest, TheDayNightListAndRowsFollowTheDevicesFlags)
{
    const int mode = paramAt(0, offsetof(SDK_CameraParam, dayNightMode));
    const int softLevel = extraAt(0, offsetof(SDK_CameraParamEx, softPhotoLevel));
    // The list is built from the device's flags, so an entry's index is not its stored value. In
    // the second case the stored 6 is Plate Detect at index 4. A stored mode that is not offered,
    // like 4 in the first case, shows the first entry.
    const struct
    {
        bool smartAlert;
        bool softModes;
        bool plateDetect;
        int stored;
        QStringList items;
        const char *shown;
        bool conversionRow;
    } cases[] = {
        {false, false, false, 4, {"StarlightInfrared", "WiteFullColor", "BlackWhite"}, "StarlightInfrared", false},
        {true, false, true, 6, {"StarlightInfrared", "WiteFullColor", "BlackWhite", "Smart alert", "Plate Detect"},
         "Plate Detect", false},
        {false, true, false, 2,
         {"StarlightInfrared", "WiteFullColor", "BlackWhite", "IntelligentVariableLight", "IntelligentInfrared"},
         "BlackWhite", true},
        {true, true, true, 3,
         {"StarlightInfrared", "WiteFullColor", "BlackWhite", "Smart alert", "IntelligentVariableLight",
          "IntelligentInfrared", "Plate Detect"},
         "Smart alert", false},
    };
    eachCamera(
        cases,
        [&](Devsim::Profile &p, const auto &c) {
            // Bytes 5 and 6 of the record switch on Smart alert and the two intelligent modes.
            // Plate Detect depends on a device ability instead.
            p.setByte(kType, -1, 5, c.smartAlert).setByte(kType, -1, 6, c.softModes).setInt(kType, -1, mode, c.stored);
            p.setInt(kType, -1, softLevel, 1).setAbility(Tulmo_Ability_PlateDetectMode, c.plateDetect);
        },
        [&](CCameraParamConfig *page, const auto &c, int) {
            Ui::CCameraParamConfig *ui = page->form();
            EXPECT_EQ(items(ui->comboBoxDayNightMode), c.items);
            EXPECT_EQ(ui->comboBoxDayNightMode->currentText(), QString::fromLatin1(c.shown));
            // On loading, the rows follow the stored mode and not the entry shown. In the first
            // case the list falls back to StarlightInfrared, yet the stored 4 keeps the threshold
            // row hidden. After a choice the chosen entry decides.
            EXPECT_EQ(!ui->horizontalSliderDNCThreshold->isHidden(), c.conversionRow);
            EXPECT_EQ(!ui->SoftPhotoAdjustSlider->isHidden(), !c.conversionRow);
            // The record holds level 1 in every case. Without the intelligent modes that level is
            // not read, and the slider stands at 3.
            EXPECT_EQ(ui->SoftPhotoAdjustSlider->value(), c.softModes ? 1 : 3) << "the level comes with the modes";
            EXPECT_EQ(ui->SoftPhotoAdjustSliderValue->text(), QString::number(ui->SoftPhotoAdjustSlider->value()));
            // A choice shows the rows of its own mode.
            ui->comboBoxDayNightMode->setCurrentText(QStringLiteral("WiteFullColor"));
            EXPECT_FALSE(ui->horizontalSliderDNCThreshold->isHidden());
            EXPECT_TRUE(ui->SoftPhotoAdjustSlider->isHidden());
        });
}

TEST_F(CameraParamPageTest, FisheyeScenesFollowTheMount)
{
    // The mount decides which scenes are offered: four for Ceil, one for Wall, none for Tabl. An
    // unknown mount such as 7 shows no mount and no scene, and must not select a neighbouring
    // entry.
    const struct
    {
        int mount;
        int scene;
        QStringList items;
        const char *mountShown;
        const char *sceneShown;
    } cases[] = {
        {0, 6, {"ORIG", "R", "P360_SEPE", "RRRR_R"}, "Ceil", "P360_SEPE"},
        {2, 3, {"ORIG"}, "Wall", "ORIG"},
        {1, 0, {}, "Tabl", ""},
        {7, 1, {}, "", ""},
    };
    eachCamera(
        cases,
        [&](Devsim::Profile &p, const auto &c) {
            // Byte 4 makes the fisheye rows appear. The mount is the first integer of the fisheye
            // block and the scene the second, 4 bytes on.
            p.setByte(kType, -1, 4, 1).setInt(kType, -1, kFisheye, c.mount).setInt(kType, -1, kFisheye + 4, c.scene);
        },
        [&](CCameraParamConfig *page, const auto &c, int d) {
            Ui::CCameraParamConfig *ui = page->form();
            EXPECT_FALSE(ui->comboBoxFisheyeSecene->isHidden());
            EXPECT_FALSE(ui->comboBoxFisheyeApp->isEnabled()) << "the mount is shown, not set";
            EXPECT_EQ(ui->comboBoxFisheyeApp->currentText(), QString::fromLatin1(c.mountShown));
            EXPECT_EQ(items(ui->comboBoxFisheyeSecene), c.items);
            EXPECT_EQ(ui->comboBoxFisheyeSecene->currentText(), QString::fromLatin1(c.sceneShown));
            // One save is enough, and the first camera is the one whose list has a choice of
            // scenes.
            if (d == 0) {
                ui->comboBoxFisheyeSecene->setCurrentText(QStringLiteral("RRRR_R"));
                EXPECT_EQ(applyAndWait(ui->toolButtonApply), kSaved);
                QByteArray after = record(d);
                // RRRR_R is the fourth entry but is stored as 10, so a scene has to be saved by
                // its value and not by its index.
                EXPECT_EQ(fisheye(after).scene, 10);
                EXPECT_EQ(fisheye(after).mount, 0);
            }
        });
}

TEST_F(CameraParamPageTest, StoredValuesNoControlShowsComeBackUnchanged)
{
    Devsim::Profile camera = Devsim::Profile::camera();
    // None of these values fits its control exactly: 5 and 9 have no entry, 70 is past the
    // slider's end at 50, and the mount has no scenes. Saving what the controls show would
    // overwrite them, so the page may write only what the operator changed.
    camera.setInt(kType, -1, paramAt(0, offsetof(SDK_CameraParam, antiFlicker)), 5)
        .setInt(kType, -1, paramAt(0, offsetof(SDK_CameraParam, dayNightMode)), 9)
        .setInt(kType, -1, paramAt(0, offsetof(SDK_CameraParam, dncThreshold)), 70)
        .setInt(kType, -1, paramAt(0, offsetof(SDK_CameraParam, slowShutter)), 3)
        .setByte(kType, -1, humanAt(0), 1)
        .setByte(kType, -1, 4, 1)
        .setInt(kType, -1, kFisheye, 1)
        .setInt(kType, -1, kFisheye + 4, 3);
    startWith({camera});
    const QByteArray before = record(0);
    CCameraParamConfig *page = open(0, 0);
    ASSERT_NE(page, nullptr);
    Ui::CCameraParamConfig *ui = page->form();
    EXPECT_EQ(ui->comboBoxAntiFlashing->currentIndex(), -1);
    // The list shows its first entry for the unknown mode 9, yet the record must keep the 9. The
    // human detection flag stays 1 as well, since no mode was chosen.
    EXPECT_EQ(ui->comboBoxDayNightMode->currentIndex(), 0);
    EXPECT_EQ(ui->horizontalSliderDNCThreshold->value(), 50);
    EXPECT_EQ(ui->comboBoxFisheyeSecene->count(), 0);
    EXPECT_EQ(ui->comboBoxSlowShutter->currentText(), QStringLiteral("Low"));

    retype(ui->lineEditAEReference, QStringLiteral("77"));
    EXPECT_EQ(applyAndWait(ui->toolButtonApply), kSaved);
    QByteArray expected = before;
    param(expected, 0).aeReference = 77;
    // The exception among the stored values: 3 is shown as Low, and the save writes Low's own
    // value, 2.
    param(expected, 0).slowShutter = 2;
    const QByteArray after = record(0);
    EXPECT_EQ(after, expected) << "differs at " << qPrintable(differences(after, expected));

    // What the operator sets is saved, also where the control showed the stored value.
    ui->comboBoxAntiFlashing->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user.
    // Emitting it by hand stands for the operator picking the entry.
    emit ui->comboBoxAntiFlashing->activated(0);
    EXPECT_EQ(applyAndWait(ui->toolButtonApply), kSaved);
    QByteArray later = record(0);
    EXPECT_EQ(param(later, 0).antiFlicker, 0);
    // After two saves the unknown mode is still there: a change to one control does not release
    // the others.
    EXPECT_EQ(param(later, 0).dayNightMode, 9);
}

TEST_F(CameraParamPageTest, GatedRowsFollowEachDevice)
{
    Devsim::Profile full = Devsim::Profile::camera();
    full.setAbility(Tulmo_Ability_CameraOrientation)
        .setAbility(Tulmo_Ability_SoftPhotosensitive)
        .setByte(kType, -1, kAbility + int(offsetof(SDK_CameraAbility, noRedFaceExposure)), 1)
        .setInt(kType, -1, extraAt(0, offsetof(SDK_CameraParamEx, orientationMode)), 2)
        .setInt(kType, -1, extraAt(0, offsetof(SDK_CameraParamEx, noRedFaceExposure)), 1)
        .setByte(kType, -1, 4, 1);
    Devsim::Profile recorder = Devsim::Profile::recorder(0, 2, 2, 2);
    recorder.setAbility(Tulmo_Ability_CameraParam);
    startWith({full, recorder});
    ASSERT_TRUE(waitConnected(1, 1));
    // Four optional features, two widgets each, so a row whose label and control disagree shows up
    // as a mixed vector. The clear fog pair joins the switch with the label of its level.
    auto gated = [](Ui::CCameraParamConfig *ui) {
        return QVector<bool>{!ui->comboBoxParamMode->isHidden(), !ui->labelMode->isHidden(),
                             !ui->comboBoxNoRedFaceExposure->isHidden(), !ui->labelNoRedFaceExposure->isHidden(),
                             !ui->comboBoxClearFog->isHidden(), !ui->labelClearFogLevel->isHidden(),
                             !ui->comboBoxFisheyeApp->isHidden(), !ui->comboBoxFisheyeSecene->isHidden()};
    };
    const QVector<bool> all(8, true), none(8, false);

    CCameraParamConfig *page = open(0, 0);
    ASSERT_NE(page, nullptr);
    Ui::CCameraParamConfig *ui = page->form();
    EXPECT_EQ(gated(ui), all);
    EXPECT_EQ(ui->comboBoxParamMode->currentText(), QStringLiteral("Reflection"));
    EXPECT_EQ(ui->comboBoxNoRedFaceExposure->currentText(), QStringLiteral("ON"));
    // The stored orientation 2 was shown as Reflection. Another entry is chosen and the switch
    // turned off, so the save has to write both fields anew.
    ui->comboBoxParamMode->setCurrentIndex(3);
    ui->comboBoxNoRedFaceExposure->setCurrentIndex(0);
    ui->SoftPhotoAdjustSlider->setValue(0);
    EXPECT_EQ(applyAndWait(ui->toolButtonApply), kSaved);
    QByteArray after = record(0);
    EXPECT_EQ(extra(after, 0).orientationMode, 3);
    EXPECT_EQ(extra(after, 0).noRedFaceExposure, 0);
    EXPECT_EQ(extra(after, 0).softPhotoLevel, 0) << "the slider reaches down to 0";

    page = open(1, 1);
    ASSERT_NE(page, nullptr);
    // `ui` was taken from the page opened for the camera. The test relies on the same page object
    // now being bound to the recorder's channel, so its rows must have been hidden again.
    EXPECT_EQ(gated(ui), none);
    const QByteArray recorderBefore = record(1);
    // These set values in controls the recorder does not offer. The save must skip them, and the
    // record has to stay equal byte for byte.
    ui->comboBoxParamMode->setCurrentIndex(1);
    ui->SoftPhotoAdjustSlider->setValue(5);
    EXPECT_EQ(applyAndWait(ui->toolButtonApply), kSaved);
    EXPECT_EQ(record(1), recorderBefore) << "hidden rows and the unreported level are not written";

    page = open(0, 0);
    ASSERT_NE(page, nullptr);
    // Hiding must be undone as well as done, or the recorder's state would stay on the page for
    // the next camera.
    EXPECT_EQ(gated(ui), all) << "the rows come back on the next device";
}

TEST_F(CameraParamPageTest, AChannelWithoutElementsSendsNothing)
{
    startWith({Devsim::Profile::camera()});
    CCameraParamConfig *page = open(0, 0);
    ASSERT_NE(page, nullptr);
    const QString aeReference = page->form()->lineEditAEReference->text();
    // An answer for another channel changes nothing.
    page->form()->lineEditAEReference->setText(QStringLiteral("33"));
    page->onUpdateConfig(kType, m_devices[0], 1, nullptr, 1);
    EXPECT_EQ(page->form()->lineEditAEReference->text(), QStringLiteral("33"));
    // Puts the loaded text back, so the mark does not count as an edit in the rest of the test.
    page->form()->lineEditAEReference->setText(aeReference);

    // _commonInfo is static and shared by the pages, so the bound channel is kept here and put
    // back at the end.
    const int bound = CConfigPageBase::_commonInfo.nChannel;
    CConfigPageBase::_commonInfo.nChannel = 64;
    // The answer names the channel now bound, so the page accepts it, unlike the one for channel
    // 1. Channel 64 has no elements in the record, so the page must not index the blocks with it.
    page->onUpdateConfig(kType, m_devices[0], 64, nullptr, 1);
    EXPECT_FALSE(page->form()->toolButtonApply->isEnabled());
    EXPECT_FALSE(page->form()->comboBoxAGC->isEnabled());
    // Cancel stays usable, as it is the way off a page whose other controls are disabled.
    EXPECT_TRUE(page->form()->toolButtonCancel->isEnabled());
    EXPECT_EQ(notice(), QStringLiteral("This channel has no camera parameters"));
    QSignalSpy sent(page, &CConfigPageBase::saveConfig);
    // Called directly, because the disabled Apply button would swallow a click. The method itself
    // has to refuse and send nothing.
    EXPECT_FALSE(page->onSaveCameraConfig());
    EXPECT_EQ(sent.count(), 0);
    // The checks since the change are all EXPECT, which do not leave the test, so this line is
    // reached even when one of them fails.
    CConfigPageBase::_commonInfo.nChannel = bound;
}
