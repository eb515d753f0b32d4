// The linkage block of the detection pages, row by row of the pages that carry it: which rows and
// switches each shows for the device, which checks its save runs, and the unedited round trip
// through the simulated device with a PTZ number above 16 bits among the stored pairs.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "AlarmLinkageFixture.h"
#include "ConfigFixture.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/detection/CBlurCheckAlarmConfig.h"
#include "devconfig/detection/CDVRHumanDetect.h"
#include "devconfig/detection/CFaceDetectConfig.h"
#include "devconfig/detection/CFaceMotionDetectConfig.h"
#include "devconfig/detection/CLPRDetectConfig.h"
#include "platform/tulmoclient/ConfigTypes.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ConfigTest;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;

namespace {

constexpr long kDevice = 7;
const char kAlarmOutShort[] = "The time of alarmout delay must be more than the 10!";

// One row of the pages that carry the block.
struct DetectionRow
{
    const char *name;
    int type;
    std::function<CConfigPageBase *(QWidget *)> make;
    int channel;               // the channel bound
    int recordChannel;         // the channel the device keeps the record under
    int entry;                 // where the page's entry of that channel starts
    int linkage;               // where its linkage starts
    CAlarmLinkageEditor::SaveOrder order;
    bool buzzerByAbility;      // ability byte 104 hides the buzzer
    bool humanShowMessage;     // a camera shows it only with ability byte 188, as "Alarm Lights"
    bool alarmSound;           // the page has the alarm-sound switch and the alarm-lights box
    bool ftpShown;             // the FTP switch follows the head (else it never shows)
    // The page's own fields of its entry, for the round trip.
    std::function<QVector<OwnedRange>(int entry)> pageFields;
};

void PrintTo(const DetectionRow &row, std::ostream *out)
{
    *out << row.name;
}

const DetectionRow kRows[] = {
    {"human", CDVRHumanDetect::Type, [](QWidget *parent) -> CConfigPageBase * { return new CDVRHumanDetect(parent); },
     2, -1, Tulmo_DetectionEntryOffset + 2 * Tulmo_HumanEntrySize, Tulmo_HumanLinkageAt(2),
     CAlarmLinkageEditor::DetectionOrder, true, true, true, true,
     [](int entry) {
         return QVector<OwnedRange>{OwnedRange::flag(entry),
                                    OwnedRange::keptInt32(entry + int(offsetof(Tulmo_HumanDetectEntry, wanderingTime)), 7),
                                    OwnedRange::keptInt32(entry + int(offsetof(Tulmo_HumanDetectEntry, sensitivity)), 3)};
     }},
    {"face motion", CFaceMotionDetectConfig::Type,
     [](QWidget *parent) -> CConfigPageBase * { return new CFaceMotionDetectConfig(parent); }, 1, 1,
     Tulmo_DetectionEntryOffset, Tulmo_FaceLinkageOffset, CAlarmLinkageEditor::TourAndSwitches, false, false, false,
     false, [](int entry) { return QVector<OwnedRange>{OwnedRange::flag(entry)}; }},
    // The blur tab: its channel sets are combos.
    {"blur", CBlurCheckAlarmConfig::Type,
     [](QWidget *parent) -> CConfigPageBase * { return new CBlurCheckAlarmConfig(parent); }, 1, 1,
     Tulmo_DetectionEntryOffset, Tulmo_BlurLinkageOffset, CAlarmLinkageEditor::DetectionOrder, true, false, false, true,
     [](int entry) {
         return QVector<OwnedRange>{OwnedRange::flag(entry),
                                    OwnedRange::keptInt32(entry + int(offsetof(Tulmo_BlurCheckEntry, blurFields)), 3),
                                    OwnedRange::keptInt32(entry + int(offsetof(Tulmo_BlurCheckEntry, blurFields)) + 4, 10)};
     }},
    // The face tab: combos, and the alarm-output step only while its row shows.
    {"face", CFaceDetectConfig::Type, [](QWidget *parent) -> CConfigPageBase * { return new CFaceDetectConfig(parent); },
     1, 1, Tulmo_DetectionEntryOffset, Tulmo_FaceLinkageOffset, CAlarmLinkageEditor::IntervalFirst, false, false,
     false, true, [](int entry) { return QVector<OwnedRange>{OwnedRange::flag(entry)}; }},
    // The plate settings go back as the plate dialog holds them: as received.
    {"plate", CLPRDetectConfig::Type, [](QWidget *parent) -> CConfigPageBase * { return new CLPRDetectConfig(parent); },
     1, 1, Tulmo_DetectionEntryOffset, Tulmo_PlateLinkageOffset, CAlarmLinkageEditor::IntervalFirst, false, false,
     false, true, [](int entry) { return QVector<OwnedRange>{OwnedRange::flag(entry)}; }},
};

// The block's fields a row's save owns: all of them, or for the tour-and-switches order the tour
// mask, the PTZ pairs, the schedule and the bytes after them.
QVector<OwnedRange> blockRanges(const DetectionRow &row, int channels, int outputs)
{
    const QVector<OwnedRange> all = tarvik::test::alarmLinkageRanges(row.linkage, channels, outputs);
    QVector<OwnedRange> ranges;
    using L = tagTulmo_AlarmLinkage;
    const int tourOnly[] = {offsetof(L, tourChannels), offsetof(L, tourOn), offsetof(L, ptz), offsetof(L, workSheet),
                            offsetof(L, ptzOn), offsetof(L, showMessage), offsetof(L, sendEmail),
                            offsetof(L, phoneReport), offsetof(L, buzzer), offsetof(L, ftp), offsetof(L, writeLog)};
    // Without outputs the interval-first order never runs the alarm-output step: its bytes go
    // back as the device holds them.
    const bool outputsAsFetched = row.order == CAlarmLinkageEditor::IntervalFirst && outputs == 0;
    for (const OwnedRange &range : all) {
        if (outputsAsFetched
            && (range.offset - row.linkage == int(offsetof(L, alarmOutOn))
                || range.offset - row.linkage == int(offsetof(L, alarmOutChannels))))
            continue;
        if (row.order != CAlarmLinkageEditor::TourAndSwitches
            || std::find(std::begin(tourOnly), std::end(tourOnly), range.offset - row.linkage) != std::end(tourOnly))
            ranges << range;
    }
    if (row.alarmSound)
        ranges << OwnedRange::flag(row.linkage + int(offsetof(L, alarmSound)))
               << OwnedRange::flag(row.linkage + int(offsetof(L, alarmLights)));
    return ranges;
}

class DetectionLinkageTest : public ConfigTest, public ::testing::WithParamInterface<DetectionRow>
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        FancyMessageBox::Instance()->setText(QString());
        m_page.reset(GetParam().make(nullptr));
    }
    void TearDown() override
    {
        m_page.reset();
        ConfigTest::TearDown();
    }

    // A record of the row's type with the block's delays accepted, the head's flags and counts.
    QByteArray record(int channels, int outputs, bool flags = true) const
    {
        const DetectionRow &row = GetParam();
        QByteArray bytes(Tulmo_ConfigRecordSize(row.type, -1), '\0');
        auto *head = reinterpret_cast<tagTulmo_DetectionHead *>(bytes.data());
        std::memset(head, flags ? 1 : 0, 6);
        head->analogChannels = channels;
        head->alarmOutputs = outputs;
        auto *l = reinterpret_cast<tagTulmo_AlarmLinkage *>(bytes.data() + row.linkage);
        l->recordDelay = 30;
        l->alarmOutDelay = 120;
        return bytes;
    }
    // The record as the frame fills the page's buffer, from a device of this kind and abilities.
    void load(const QByteArray &bytes, int deviceType = 0, QVector<int> abilities = {})
    {
        m_ability = {};
        for (int byte : abilities)
            m_ability.ability[byte] = 1;
        sCommonInfo &info = CConfigPageBase::_commonInfo;
        info.lDeviceID = kDevice;
        info.nChannel = GetParam().channel;
        info.nDeviceType = deviceType;
        info.pSystemFunction = &m_ability;
        std::memcpy(m_page->recordBuffer(), bytes.constData(), size_t(bytes.size()));
        m_page->onUpdateConfig(GetParam().type, kDevice, GetParam().channel, nullptr, 1);
    }
    bool save()
    {
        QSignalSpy sent(m_page.get(), &CConfigPageBase::saveConfig);
        m_page->onSaveConfig();
        return sent.count() == 1;
    }
    const tagTulmo_AlarmLinkage &saved() const
    {
        return *reinterpret_cast<const tagTulmo_AlarmLinkage *>(m_page->recordBuffer() + GetParam().linkage);
    }
    bool hidden(const char *name) const
    {
        auto *widget = m_page->findChild<QWidget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget && widget->isHidden();
    }

    SDK_SystemFunction m_ability{};
    std::unique_ptr<CConfigPageBase> m_page;
};

TEST_P(DetectionLinkageTest, SwitchesFollowTheDeviceAsTheRowSays)
{
    const DetectionRow &row = GetParam();
    const struct
    {
        const char *name;
        int deviceType;
        QVector<int> abilities;
    } cases[] = {
        {"recorder, nothing set", 0, {}},
        {"recorder, every byte set", 0, {Tulmo_Ability_NoBuzzer, Tulmo_Ability_AlarmSound, Tulmo_Ability_AlarmLights}},
        {"camera without alarm lights", 2, {Tulmo_Ability_AlarmSound}},
        {"camera with alarm lights", 2, {Tulmo_Ability_AlarmLights, Tulmo_Ability_NoBuzzer}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        load(record(4, 2), c.deviceType, c.abilities);
        const bool noBuzzer = c.abilities.contains(Tulmo_Ability_NoBuzzer);
        EXPECT_EQ(hidden("comboBoxBuzzer"), row.buzzerByAbility && noBuzzer);
        EXPECT_EQ(hidden("labelBuzzer"), row.buzzerByAbility && noBuzzer);
        const bool camera = c.deviceType == 2;
        const bool lights = c.abilities.contains(Tulmo_Ability_AlarmLights);
        EXPECT_EQ(hidden("comboBoxShowMessage"), camera && !(row.humanShowMessage && lights));
        EXPECT_EQ(m_page->findChild<QLabel *>("labelShowMessage")->text(),
                  row.humanShowMessage && camera ? "Alarm Lights" : "Show Message");
        EXPECT_EQ(hidden("comboBoxFTP"), !row.ftpShown);
        if (row.alarmSound) {
            EXPECT_EQ(hidden("comboBoxAlarmSound"), !c.abilities.contains(Tulmo_Ability_AlarmSound));
            EXPECT_FALSE(hidden("checkBoxAlarmLights"));
        }
    }
    // The head's FTP flag, on a row whose FTP switch follows it.
    QByteArray noFtp = record(4, 2);
    noFtp[3] = 2;   // only bit 1: not offered
    load(noFtp);
    EXPECT_TRUE(hidden("comboBoxFTP"));
}

TEST_P(DetectionLinkageTest, ChecksRunAsTheRowSaysAndTheSwitchesGoBackAsZeroOrOne)
{
    const DetectionRow &row = GetParam();
    // No alarm outputs, and the device's alarm-output delay 0.
    QByteArray bytes = record(4, 0);
    auto *l = reinterpret_cast<tagTulmo_AlarmLinkage *>(bytes.data() + row.linkage);
    l->alarmOutDelay = 0;
    l->showMessage = 3;
    l->ftp = 0xfe;
    l->buzzer = 1;
    l->ptzOn = 0;
    l->interval = 1000;
    l->sendEmail = 2;
    load(bytes);
    // Orders whose alarm-output step does not run without outputs.
    const bool unchecked =
        row.order == CAlarmLinkageEditor::TourAndSwitches || row.order == CAlarmLinkageEditor::IntervalFirst;
    if (unchecked) {
        EXPECT_TRUE(save()) << "nothing is checked";
        EXPECT_EQ(notice(), QString());
    } else {
        // A delay greyed by Enable names the switch after the rule's own text.
        const bool greyed = !m_page->findChild<QLineEdit *>("lineEditAlarmOutDelay")->isEnabledTo(m_page.get());
        const QString expected = QString::fromUtf8(kAlarmOutShort) + (greyed ? " Tick Enable to correct it." : "");
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_FALSE(save()) << "attempt " << attempt;
            EXPECT_EQ(notice(), expected);
        }
        EXPECT_EQ(saved().ptzOn, 0) << "the steps after the refused check never ran";
        EXPECT_EQ(saved().showMessage, 3);
        m_page->findChild<QLineEdit *>("lineEditAlarmOutDelay")->setText("10");
        EXPECT_TRUE(save());
    }
    EXPECT_EQ(saved().alarmOutDelay, unchecked ? 0 : 10);
    EXPECT_EQ(saved().sendEmail, 0) << "a stored 2 has no bit 0";
    EXPECT_EQ(saved().ptzOn, 1);
    EXPECT_EQ(saved().showMessage, 1);
    EXPECT_EQ(saved().ftp, 0) << "a hidden switch goes back from its lowest bit";
    EXPECT_EQ(saved().buzzer, 1);
    EXPECT_EQ(saved().interval, 1000) << "taken as stored";
}

class DetectionRoundTripTest : public DetectionLinkageTest
{
protected:
    ::testing::AssertionResult trip(int digital, int analog, int outputs, bool support)
    {
        const DetectionRow &row = GetParam();
        RoundTrip t;
        t.page = row.make(frame());
        t.type = row.type;
        t.channel = row.channel;
        t.recordChannel = row.recordChannel;
        t.devsim.channels = 4;
        QByteArray stored70000(8, '\0');
        const qint32 pair[2] = {1, 70000};
        std::memcpy(stored70000.data(), pair, sizeof pair);
        t.owned = {OwnedRange::keptInt32(offsetof(tagTulmo_DetectionHead, digitalChannels), digital),
                   OwnedRange::keptInt32(offsetof(tagTulmo_DetectionHead, analogChannels), analog),
                   OwnedRange::keptInt32(offsetof(tagTulmo_DetectionHead, alarmOutputs), outputs),
                   OwnedRange::kept(0, QByteArray(6, char(support)), QByteArray(6, char(support)))};
        t.owned += row.pageFields(row.entry);
        t.owned += blockRanges(row, CAlarmLinkageEditor::channelCount(digital, analog), outputs);
        // Every row shows the first pair, whose number the PTZ row cannot hold.
        t.owned << OwnedRange::kept(row.linkage + int(offsetof(tagTulmo_AlarmLinkage, ptz)), stored70000, stored70000);
        return uneditedRoundTrip(t);
    }
};

TEST_P(DetectionRoundTripTest, FourChannelsAndTwoOutputsGoBackAsReceived)
{
    EXPECT_TRUE(trip(2, 2, 2, true));
}

TEST_P(DetectionRoundTripTest, OneChannelWithoutOutputsOrSupportGoesBackAsReceived)
{
    EXPECT_TRUE(trip(0, 1, 0, false));
}

TEST_P(DetectionRoundTripTest, SeventyChannelsGoBackAsReceived)
{
    EXPECT_TRUE(trip(64, 6, 3, true));
}

std::string rowName(const ::testing::TestParamInfo<DetectionRow> &info)
{
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(TableOfCopies, DetectionLinkageTest, ::testing::ValuesIn(kRows), rowName);
INSTANTIATE_TEST_SUITE_P(TableOfCopies, DetectionRoundTripTest, ::testing::ValuesIn(kRows), rowName);
