// The video analysis page against the simulated recorder: its records come back byte for byte
// from an unedited save, a rule drawn over the channel's own picture reaches the device and
// nothing else does, and the dome's PTZ order turns the bound channel's camera, not whatever a
// live window of that number shows.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "AlarmLinkageFixture.h"
#include "AlarmPageFixture.h"
#include "ModalAnswerer.h"
#include "devconfig/analysis/CDomeCameraPresetPoint.h"
#include "devconfig/analysis/CRegulationDomeCamera.h"
#include "devconfig/analysis/CRegulationGoods.h"
#include "devconfig/analysis/CRegulationPaintMyLabel.h"
#include "devconfig/analysis/CRegulationPainting.h"
#include "devconfig/analysis/CVideoAnalyseConfig.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "MouseDrive.h"

using namespace tarvik::test;

namespace {

// The record type under which deviceRecord reads the page's settings, while kFunction is the
// number that opens the page in the frame.
constexpr int kType = CVideoAnalyseConfig::Type;
constexpr int kFunction = 24;
// applyAndWait returns the notice a save ends with, so comparing it with this text proves that the
// save went through.
const QString kSaved = QStringLiteral("Video Intelligent Analyse Save Config Success");

// The counts set here, 4 channels and 2 alarm outputs, come back in the round trip test's ranges
// and have to be changed together with them. Video is switched on for the tests whose dialogs wait
// for a picture.
Devsim::Options analyseDevices(int devices, bool video)
{
    Devsim::Options options = video ? Devsim::Options() : Devsim::withoutVideo();
    options.devices = devices;
    options.channels = 4;
    Devsim::Profile profile;
    profile.alarmOutputs = 2;
    profile.setAbility(Tulmo_Ability_VideoAnalysis).setAbility(Tulmo_Ability_DomeTracking);
    for (int d = 1; d <= devices; ++d)
        options.profiles.insert(d, profile);
    return options;
}

// The offsets where two records differ.
QVector<int> changed(const QByteArray &a, const QByteArray &b)
{
    QVector<int> at;
    // Only the length both records share is compared; a difference in size alone yields no offset.
    for (int i = 0; i < qMin(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            at << i;
    }
    return at;
}

bool within(const QVector<int> &offsets, int from, int length)
{
    // The range is half open: from 16 with length 68 takes offsets 16 to 83. An empty list is
    // within any range, so a caller that expects a change has to check for one separately.
    return std::all_of(offsets.begin(), offsets.end(), [&](int at) { return at >= from && at < from + length; });
}

class VideoAnalyseDevsimTest : public AlarmPageTest
{
protected:
    void TearDown() override
    {
        // The handlers capture a test's local variables by reference, while the answerer is a
        // single shared object. Dropping the handler here keeps it from being called after those
        // variables are gone.
        ModalAnswerer::instance().setDialogHandler(nullptr);
        // Undoes the window binding made by the dome test, so that it does not carry over into the
        // next one.
        TulmoTest_BindWindow(kDomeChannel, 0, 0, 0);
        AlarmPageTest::TearDown();
    }
    CVideoAnalyseConfig *open(int channel) { return showFunction<CVideoAnalyseConfig>(m_devices[0], channel, kFunction); }
    // The simulator counts devices from 1, so camera(1, ...) speaks of m_devices[0]. Channels
    // count from 0 in both.
    QString camera(int device, int channel) { return m_devsim->control(QStringLiteral("ptz %1 %2").arg(device).arg(channel)); }

    // Channel 3 is the one whose record holds the dome algorithm. The dome test uses the same
    // number for its live window on purpose, so that the two could be mixed up.
    static constexpr int kDomeChannel = 3;
};

} // namespace

TEST_F(VideoAnalyseDevsimTest, UneditedSavesReturnEveryChannelsRecordByteForByte)
{
    startDevsim(analyseDevices(1, false));
    // Indexed by channel: the simulated device stores a different algorithm on each of its four
    // channels, so the loop covers all of them.
    const QStringList algorithms = {"Surrounding the alert", "Items care", "Video diagnostic", "Dome Camera"};
    for (int channel = 0; channel < 4; ++channel) {
        SCOPED_TRACE(channel);
        CVideoAnalyseConfig *page = open(channel);
        ASSERT_NE(page, nullptr);
        const QByteArray fetched = deviceRecord(m_devices[0], kType, channel);
        EXPECT_EQ(page->form().comboBoxArithmetic->currentText(), algorithms[channel]);
        EXPECT_TRUE(page->form().checkBoxEnable->isChecked());
        EXPECT_EQ(page->form().lineEditAlarmOutDelay->text(), "60");
        EXPECT_EQ(page->form().lineEditRecordDelay->text(), "30");
        EXPECT_EQ(page->form().lineEditInterval->text(), "20");
        EXPECT_EQ(page->form().comboBoxPTZActivitionChannel->itemText(1), "Channel2-Preset-5");
        EXPECT_EQ(applyAndWait(page->form().toolButtonApply), kSaved);
        // Comparing with an empty list, and not just asking whether it is empty, makes a failure
        // print the offsets that differ.
        EXPECT_EQ(changed(deviceRecord(m_devices[0], kType, channel), fetched), QVector<int>());
    }

    // What the device says it supports is its own: a client's copy of it is not taken.
    CVideoAnalyseConfig *page = open(0);
    ASSERT_NE(page, nullptr);
    const QByteArray fetched = deviceRecord(m_devices[0], kType, 0);
    // Flipping the bit makes the value differ from the device's whatever it was. The edits go
    // straight into the page's record, are sent with the save, and must leave the device's bytes
    // as fetched.
    page->record()->ability.goods.channels[2] ^= 1;
    page->record()->ability.goods.value = 99;
    page->record()->alarmOutputs = 7;
    EXPECT_EQ(applyAndWait(page->form().toolButtonApply), kSaved);
    EXPECT_EQ(changed(deviceRecord(m_devices[0], kType, 0), fetched), QVector<int>());
}

TEST_F(VideoAnalyseDevsimTest, AlertAreaDrawnOverTheChannelsPictureReachesTheDeviceAlone)
{
    startDevsim(analyseDevices(1, true));
    CVideoAnalyseConfig *page = open(0);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->form().checkBoxShowTraces->isChecked());
    const QByteArray fetched = deviceRecord(m_devices[0], kType, 0);
    CRegulationPainting *dialog = page->alertDialog();
    bool pictured = false;
    bool cancel = false;
    // The answerer asks this handler again while a dialog is open. False means the window is not
    // this test's concern; true means it has been dealt with for now, even if the dialog stays
    // open.
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        if (window != dialog)
            return false;
        // The device's picture arrives while the dialog runs; until then it waits.
        if (dialog->paintLabel()->picturePath().isEmpty())
            return true;
        pictured = true;
        if (cancel) {
            dialog->cancelButton()->click();
            return true;
        }
        CRegulationPaintMyLabel *label = dialog->paintLabel();
        const QPoint corner = label->point(2).toPoint();
        mouse::drag(label, corner, {QPoint(-30, -20)});
        dialog->okButton()->click();
        return true;
    });
    // The click runs the dialog modally and returns once the handler has closed it, so the flag
    // can be checked right away.
    page->form().toolButtonRegulation->click();
    EXPECT_TRUE(pictured) << "no picture reached the dialog";
    EXPECT_EQ(applyAndWait(page->form().toolButtonApply), kSaved);
    const QByteArray drawn = deviceRecord(m_devices[0], kType, 0);
    const QVector<int> moved = changed(drawn, fetched);
    EXPECT_FALSE(moved.isEmpty());
    // The area's points, and nothing outside the area part.
    EXPECT_TRUE(within(moved, Tulmo_Analyse_AlertRuleAt + 16, 68)) << moved.first();

    // The same handler now cancels. Resetting the flag makes the second check prove that the
    // dialog opened again with its picture.
    cancel = true;
    pictured = false;
    page->form().toolButtonRegulation->click();
    EXPECT_TRUE(pictured);
    EXPECT_EQ(applyAndWait(page->form().toolButtonApply), kSaved);
    // The comparison is with the drawn record, not the first one: cancelling must keep the area
    // accepted before.
    EXPECT_EQ(changed(deviceRecord(m_devices[0], kType, 0), drawn), QVector<int>());
}

TEST_F(VideoAnalyseDevsimTest, GoodsDialogOffersIllegalParkingAndAnUneditedOkChangesNothing)
{
    startDevsim(analyseDevices(1, true));
    CVideoAnalyseConfig *page = open(1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->form().comboBoxArithmetic->currentText(), "Items care");
    const QByteArray fetched = deviceRecord(m_devices[0], kType, 1);
    CRegulationGoods *dialog = page->goodsDialog();
    bool pictured = false;
    QString parking;
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        if (window != dialog)
            return false;
        if (dialog->picturePath().isEmpty())
            return true;
        pictured = true;
        QRadioButton *kind = dialog->kindButton(OscParking);
        // isVisibleTo tells whether the button shows within the dialog. If it is hidden the text
        // stays empty, so the comparison below fails for a kind that is not offered.
        parking = kind->isVisibleTo(dialog) ? kind->text() : QString();
        dialog->okButton()->click();
        return true;
    });
    page->form().toolButtonRegulation->click();
    EXPECT_TRUE(pictured) << "no picture reached the dialog";
    EXPECT_EQ(parking, "Illegal parking") << "a goods ability of 4 offers it";
    EXPECT_EQ(applyAndWait(page->form().toolButtonApply), kSaved);
    EXPECT_EQ(changed(deviceRecord(m_devices[0], kType, 1), fetched), QVector<int>());
}

TEST_F(VideoAnalyseDevsimTest, DomeOrderTurnsTheBoundChannelAndItsShelterEntryAloneChanges)
{
    startDevsim(analyseDevices(2, true));
    // A live window of the channel's number shows the second device's dome.
    TulmoTest_BindWindow(kDomeChannel, m_devices[1], kDomeChannel, 0);
    // Kept as the reference for the second device, whose camera must report exactly the same line
    // after the order.
    const QString resting = camera(2, kDomeChannel);
    ASSERT_TRUE(resting.contains("pan=0 tilt=0 zoom=0")) << resting.toStdString();
    CVideoAnalyseConfig *page = open(kDomeChannel);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->form().comboBoxArithmetic->currentText(), "Dome Camera");
    const QByteArray fetched = deviceRecord(m_devices[0], kType, kDomeChannel);
    CRegulationDomeCamera *dome = page->domeDialog();
    CDomeCameraPresetPoint *shelter = dome->presetPointDialog();
    // The handler is asked about the dome dialog again and again, so the step records how far it
    // got: Start presses the block button once, BlockAsked waits for the shelter dialog, and
    // ShelterDone lets the dome dialog be accepted.
    enum { Start, BlockAsked, ShelterDone } step = Start;
    bool pictured = false;
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        if (window == dome) {
            if (step == Start) {
                step = BlockAsked;
                // The button runs the shelter dialog modally: pressed once this answer is done.
                QTimer::singleShot(0, dome->regionalBlockButton(), &QPushButton::click);
            } else if (step == ShelterDone) {
                dome->okButton()->click();
            }
            return true;
        }
        if (window == shelter) {
            if (shelter->pictureLabel()->pixmap(Qt::ReturnByValue).isNull())
                return true;
            // Reached only when the dome's picture has arrived. The area is added before OK, and
            // the step moves on so that the next question about the dome dialog closes it.
            pictured = true;
            shelter->addButton()->click();
            shelter->okButton()->click();
            step = ShelterDone;
            return true;
        }
        return false;
    });
    page->form().toolButtonRegulation->click();
    EXPECT_TRUE(pictured) << "the shelter dialog never showed the dome's picture";
    // The order travels to the simulator on its own time, so the position is polled. Only after
    // the first device has turned does it mean something that the second has not.
    EXPECT_TRUE(waitFor([&] { return camera(1, kDomeChannel).contains("pan=135 tilt=-20 zoom=30"); }))
        << camera(1, kDomeChannel).toStdString();
    EXPECT_EQ(camera(2, kDomeChannel), resting) << "the window's camera stays where it was";

    EXPECT_EQ(applyAndWait(page->form().toolButtonApply), kSaved);
    const QVector<int> at = changed(deviceRecord(m_devices[0], kType, kDomeChannel), fetched);
    // The covers are an array with one entry per channel, so this channel's entry starts three
    // entry sizes in.
    const int entry = Tulmo_Analyse_CoversAt + Tulmo_AnalyseCoverSize * kDomeChannel;
    EXPECT_FALSE(at.isEmpty());
    for (int offset : at) {
        // Two stretches may change: this channel's own cover entry, and the 320 bytes from offset
        // 4 of the dome rule. Another channel's entry counts as a failure.
        const bool own = (offset >= entry && offset < entry + Tulmo_AnalyseCoverSize)
            || (offset >= Tulmo_Analyse_DomeRuleAt + 4 && offset < Tulmo_Analyse_DomeRuleAt + 324);
        EXPECT_TRUE(own) << "byte " << offset;
    }
    // A change in the dome rule alone would satisfy the checks above, so this one asks for an
    // offset at or past the entry's start.
    EXPECT_TRUE(std::any_of(at.begin(), at.end(), [&](int o) { return o >= entry; })) << "the added area";
}

namespace {

// A show flag the page writes back as 1 or 0.
OwnedRange showFlag(int offset)
{
    // The expected bytes depend on the random background: a stored 7 has to come back as 1, and a
    // stored 0 as 0. int32 is used here only to turn the number into its four bytes.
    return {offset, 4, [](const QByteArray &background) {
                qint32 value;
                std::memcpy(&value, background.constData(), 4);
                return OwnedRange::int32(0, value != 0 ? 1 : 0).expected(QByteArray());
            }};
}

} // namespace

struct RoundTripRow
{
    const char *name;
    int channel;
    // The algorithm put into the device's record and the one expected back after the save. They
    // differ where the page replaces the stored value.
    int stored, sent;
    bool alert, goods, diagnosis;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// row. Without it a failure would print the row's raw bytes.
void PrintTo(const RoundTripRow &row, std::ostream *out)
{
    *out << row.name;
}

// old_dome stores 3 and expects 4, the value the dome row keeps. not_offered stores 2 on a channel
// without diagnosis support, and the save must still send 2 and not switch to an algorithm the
// channel offers.
const RoundTripRow kRoundTrips[] = {
    {"alert", 0, 0, 0, true, false, true},     {"goods", 1, 1, 1, true, true, false},
    {"diagnosis", 2, 2, 2, false, false, true}, {"dome", 3, 4, 4, false, false, false},
    {"old_dome", 3, 3, 4, false, false, false}, {"not_offered", 1, 2, 2, true, false, false},
};

class VideoAnalyseRoundTripTest : public VideoAnalyseDevsimTest, public ::testing::WithParamInterface<RoundTripRow>
{
};

// A record on a random background, its counts, the channel's support and the linkage's delays
// kept so that the save goes through.
TEST_P(VideoAnalyseRoundTripTest, RandomRecordGoesBackAsReceived)
{
    const RoundTripRow &row = GetParam();
    RoundTrip t;
    t.page = new CVideoAnalyseConfig(frame());
    t.type = kType;
    t.channel = row.channel;
    t.devsim = analyseDevices(1, false);
    const auto byte = [](bool on) { return QByteArray(1, on ? 1 : 0); };
    const auto int32 = [](int value) { return OwnedRange::int32(0, value).expected(QByteArray()); };
    // The owned ranges are the exceptions to the random background; the rest must return
    // unchanged. A kept range names the bytes to put in and the bytes to expect back, which is how
    // a stored 3 may return as 4. Each support table holds one byte per channel.
    t.owned = {OwnedRange::keptInt32(8, 1), OwnedRange::keptInt32(12, 3), OwnedRange::keptInt32(16, 2),
               OwnedRange::kept(Tulmo_Analyse_AbilityAt + row.channel, byte(row.alert), byte(row.alert)),
               OwnedRange::kept(Tulmo_Analyse_GoodsSupportAt + row.channel, byte(row.goods), byte(row.goods)),
               OwnedRange::kept(Tulmo_Analyse_DiagnosisSupportAt + row.channel, byte(row.diagnosis),
                                byte(row.diagnosis)),
               OwnedRange::flag(Tulmo_Analyse_SettingAt),
               OwnedRange::kept(Tulmo_Analyse_AlgorithmAt, int32(row.stored), int32(row.sent))};
    // Only the alert and goods rules have their two leading show flags rewritten as 1 or 0. For
    // the other algorithms no rule bytes are listed, so those must come back exactly as received.
    if (row.stored == Tulmo_Analyse_Alert || row.stored == Tulmo_Analyse_Goods) {
        const int rule = row.stored == Tulmo_Analyse_Alert ? Tulmo_Analyse_AlertRuleAt : Tulmo_Analyse_GoodsRuleAt;
        t.owned << showFlag(rule) << showFlag(rule + 4);
    }
    t.owned += alarmLinkageRanges(Tulmo_Analyse_LinkageAt, 4, 2);
    EXPECT_TRUE(uneditedRoundTrip(t));
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Algorithms, VideoAnalyseRoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTripRow> &info) { return std::string(info.param.name); });
