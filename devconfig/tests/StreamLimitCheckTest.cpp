// The encoding-power limit check on type-41 records from the record builder, with plain lists and
// handlers that store and ask as the stream tab's do. Built with the address and undefined
// behaviour sanitizers over the check's own sources, so a read past the record fails the run.
#include <QCheckBox>
#include <QComboBox>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "ConfigFixture.h"
#include "SimEncodeRecord.h"
#include "devconfig/encode/CStreamLimitCheck.h"
#include "devconfig/encode/EncodePower.h"
#include "devconfig/encode/EncodeTables.h"

using namespace tarvik::encode;

namespace {

constexpr int D1 = 0, CIF = 3, QCIF = 4, P1080 = 14;

unsigned int maskOf(std::initializer_list<int> codes)
{
    unsigned int m = 0;
    for (int c : codes)
        m |= 1u << c;
    return m;
}

SDK_MEDIA_FORMAT stream(int resolution, int rate, bool on = true)
{
    SDK_MEDIA_FORMAT f{};
    f.video = {7, resolution, 1, 3, rate, 1024, 30};
    f.videoEnabled = on ? 1 : 0;
    return f;
}

struct Query
{
    int stream;
    int element7;
    bool byFrame;
};

// What a list shows: its texts and selection.
struct ListState
{
    QStringList texts;
    int current;
    bool operator==(const ListState &o) const { return texts == o.texts && current == o.current; }
};

ListState stateOf(const QComboBox &box)
{
    ListState s{{}, box.currentIndex()};
    for (int i = 0; i < box.count(); ++i)
        s.texts << box.itemText(i);
    return s;
}

// The lists and handlers of a stream tab, around the check.
class LimitBench
{
public:
    LimitBench()
        : m_check(lists(), m_loaded, m_programmatic)
    {
        for (QComboBox *box : {&qualityExtra})
            box->addItems({"Worst", "Worse", "General", "Good", "Better", "Best"});
        streamCtrlExtra.addItems({"CBR", "VBR"});
        for (int n = 1; n <= 12; ++n)
            iFrameExtra.addItem(QString::number(n));
        connectHandlers();
    }

    // Takes the record as the tab's load does: lists filled from it, then the loaded flag.
    void load(std::unique_ptr<ENCODE_CONFIG_INFO> record, int channel, int tabStandard)
    {
        m_loaded = false;
        m_record = std::move(record);
        m_channel = channel;
        m_subIndex = isDigitalChannel(*m_record, channel) ? digitalSubIndex(*m_record, channel) : 0;
        m_check.setRecord(m_record.get());
        m_check.setChannel(channel, m_subIndex);
        m_check.InitResolutoinData(tabStandard);
        resolutionExtra.clear();
        if (SDK_CONFIG_ENCODE *e = element()) {
            for (int i = 0; i < ResolutionCount; ++i) {
                if (m_record->extraResolutions[i] != 0) {
                    resolutionExtra.addItem(resolutionName(i, "CEncodeMediaConfig"));
                    if (i == e->extra[0].video.resolution)
                        resolutionExtra.setCurrentIndex(resolutionExtra.count() - 1);
                }
            }
            fillRates(fpsMain, m_record->maxMainFrameRate, e->main[0].video.frameRate);
            fillRates(fpsExtra, m_record->maxExtraFrameRate, e->extra[0].video.frameRate);
            qualityExtra.setCurrentIndex(e->extra[0].video.quality - 1);
            streamCtrlExtra.setCurrentIndex(e->extra[0].video.bitRateControl);
            iFrameExtra.setCurrentIndex(e->extra[0].video.gop - 1);
        }
        m_loaded = true;
        queries.clear();
    }

    void run()
    {
        m_check.GetSelectResolutionInfo();
    }

    SDK_CONFIG_ENCODE *element() { return streamElement(*m_record, m_channel, m_subIndex); }
    ENCODE_CONFIG_INFO &record() { return *m_record; }
    QStringList extraNames() const { return stateOf(resolutionExtra).texts; }
    bool programmatic() const { return m_programmatic; }

    QComboBox fpsMain, resolutionExtra, fpsExtra, qualityExtra, streamCtrlExtra, bitRateExtra, iFrameExtra;
    QCheckBox audioExtra;
    std::vector<Query> queries;

private:
    CStreamLimitCheck::Lists lists()
    {
        return {&fpsMain, &resolutionExtra, &fpsExtra, &qualityExtra, &streamCtrlExtra, &bitRateExtra, &iFrameExtra,
                &audioExtra};
    }

    static void fillRates(QComboBox &box, int maximum, int stored)
    {
        box.clear();
        for (int n = 1; n <= maximum; ++n)
            box.addItem(QString::number(n));
        box.setCurrentIndex(stored < maximum ? stored - 1 : maximum - 1);
    }

    // The tab's handlers for the lists the check selects in: store, then ask.
    void connectHandlers()
    {
        const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
        QObject::connect(&resolutionExtra, changed, [this](int i) {
            if (!m_loaded || i < 0)
                return;
            int code = -1;
            for (int k = 0, seen = 0; k < ResolutionCount; ++k) {
                if (m_record->extraResolutions[k] != 0 && seen++ == i) {
                    code = k;
                    break;
                }
            }
            if (code < 0)
                return;
            element()->extra[0].video.resolution = code;
            int values[32] = {};
            values[7] = m_programmatic ? 1 : 0;
            m_programmatic = false;
            queries.push_back({1, values[7], false});
        });
        QObject::connect(&fpsMain, changed, [this](int i) {
            if (!m_loaded || i < 0)
                return;
            element()->main[0].video.frameRate = i + 1;
            queries.push_back({0, 0, true});
        });
        QObject::connect(&fpsExtra, changed, [this](int i) {
            if (!m_loaded || i < 0)
                return;
            element()->extra[0].video.frameRate = i + 1;
            queries.push_back({1, 0, true});
        });
        QObject::connect(&qualityExtra, changed, [this](int i) {
            if (!m_loaded || i < 0)
                return;
            element()->extra[0].video.quality = i + 1;
            queries.push_back({1, 0, false});
        });
        QObject::connect(&streamCtrlExtra, changed, [this](int i) {
            if (!m_loaded || i < 0)
                return;
            element()->extra[0].video.bitRateControl = i;
            queries.push_back({1, 0, false});
        });
    }

    bool m_loaded = false;
    bool m_programmatic = false;
    CStreamLimitCheck m_check;
    std::unique_ptr<ENCODE_CONFIG_INFO> m_record;
    int m_channel = 0;
    int m_subIndex = 0;
};

// Exactly the record's size on the heap, so a read past its end is caught.
std::unique_ptr<ENCODE_CONFIG_INFO> recordFrom(const SimEncodeRecord &builder)
{
    auto record = std::make_unique<ENCODE_CONFIG_INFO>();
    builder.build(record.get());
    return record;
}

// Two local channels; channel 0 streams D1 at 25 on both streams, channel 1 is off; the device
// offers 24 million pixels per second and sets no channel limits.
SimEncodeRecord smallRecorder()
{
    SimEncodeRecord b(2, 0);
    b.totalPower = 24000000;
    b.channelLimits = {0, 0};
    b.local[0].main[0] = stream(D1, 25);
    b.local[0].extra[0] = stream(D1, 25);
    b.local[1].main[0] = stream(D1, 25, false);
    b.local[1].extra[0] = stream(D1, 25, false);
    return b;
}

} // namespace

TEST(StreamLimitCheckTest, OtherChannelsTheChannelLimitAndTheAverageRuleShrinkTheBudget)
{
    struct Case
    {
        const char *what;
        void (*alter)(SimEncodeRecord &);
        int extraRates;
    } const cases[] = {
        {"nothing else takes power", [](SimEncodeRecord &) {}, 25},
        {"another channel's main stream", [](SimEncodeRecord &b) { b.local[1].main[0] = stream(D1, 25); }, 9},
        {"another channel's extra stream", [](SimEncodeRecord &b) { b.local[1].extra[0] = stream(D1, 25); }, 9},
        {"the channel's own limit", [](SimEncodeRecord &b) { b.channelLimits = {10137600 + 405504 * 15, 0}; }, 15},
        {"the average rule", [](SimEncodeRecord &b) { b.averageRule = 1; }, 17},
        {"a resolution the tables lack on another channel uses nothing",
         [](SimEncodeRecord &b) { b.local[1].main[0] = stream(40, 25); }, 25},
    };
    for (const Case &c : cases) {
        SimEncodeRecord builder = smallRecorder();
        c.alter(builder);
        LimitBench bench;
        bench.load(recordFrom(builder), 0, 0);
        bench.run();
        EXPECT_EQ(bench.fpsExtra.count(), c.extraRates) << c.what;
        EXPECT_EQ(bench.element()->extra[0].video.frameRate, std::min(25, c.extraRates)) << c.what;
        EXPECT_EQ(bench.fpsMain.count(), 25) << c.what;
    }
}

TEST(StreamLimitCheckTest, AnExtraResolutionAboveTheDevicesMaskIsLowered)
{
    SimEncodeRecord builder = smallRecorder();
    builder.local[0].main[0] = stream(P1080, 25);
    builder.totalPower = 2073600 * 25 + 405504 * 25;
    builder.extraMasks[{0, P1080}] = maskOf({CIF, QCIF});
    LimitBench bench;
    bench.load(recordFrom(builder), 0, 0);
    bench.run();
    EXPECT_EQ(bench.element()->extra[0].video.resolution, CIF);
    EXPECT_EQ(bench.extraNames(), QStringList({"CIF", "QCIF"}));
    EXPECT_EQ(bench.resolutionExtra.currentText(), QStringLiteral("CIF"));
    const std::vector<int> offered(bench.record().extraResolutions, bench.record().extraResolutions + 32);
    std::vector<int> expected(32, 0);
    expected[CIF] = expected[QCIF] = 1;
    EXPECT_EQ(offered, expected);
}

TEST(StreamLimitCheckTest, TheProgrammaticSelectionAsksWithElementSevenSet)
{
    LimitBench bench;
    bench.load(recordFrom(smallRecorder()), 0, 0);
    bench.run();
    int marked = 0;
    for (const Query &q : bench.queries) {
        if (q.stream == 1 && !q.byFrame && q.element7 == 1)
            ++marked;
    }
    EXPECT_EQ(marked, 1);
    EXPECT_FALSE(bench.programmatic());
    EXPECT_EQ(bench.resolutionExtra.currentText(), QStringLiteral("D1"));
    EXPECT_EQ(bench.element()->extra[0].video.resolution, D1);
    EXPECT_EQ(bench.extraNames(), QStringList({"D1", "CIF", "QCIF"}));
}

TEST(StreamLimitCheckTest, AnExtraResolutionNoLongerAllowedGivesWayToTheFirstAllowed)
{
    SimEncodeRecord builder = smallRecorder();
    builder.local[0].extra[0] = stream(CIF, 25);
    builder.extraMasks[{0, D1}] = maskOf({D1, QCIF});
    LimitBench bench;
    bench.load(recordFrom(builder), 0, 0);
    bench.run();
    EXPECT_EQ(bench.extraNames(), QStringList({"D1", "QCIF"}));
    EXPECT_EQ(bench.resolutionExtra.currentIndex(), 0);
    EXPECT_EQ(bench.element()->extra[0].video.resolution, D1);
    bool asked = false;
    for (const Query &q : bench.queries)
        asked = asked || (q.stream == 1 && !q.byFrame && q.element7 == 0);
    EXPECT_TRUE(asked) << "new bit rates are asked for the chosen resolution";
    for (const Query &q : bench.queries)
        EXPECT_EQ(q.element7, 0);
}

TEST(StreamLimitCheckTest, FrameRateListsAreCappedByTheDevicesStandard)
{
    struct Case
    {
        int deviceStandard;
        int channelStandard;
        int cap;
    } const cases[] = {{0, 1, 25}, {1, 0, 30}, {0, 0, 25}, {1, 1, 30}};
    for (const Case &c : cases) {
        // A recorder of digital channels only: the tab shows the channel's own standard.
        SimEncodeRecord builder(0, 2);
        builder.videoStandard = c.deviceStandard;
        builder.channelStandards = {c.channelStandard, c.channelStandard};
        builder.extraMasks[{0, P1080}] = maskOf({D1, CIF, QCIF});
        builder.digital[{0, 0}].extra[0] = stream(CIF, 30);
        std::unique_ptr<ENCODE_CONFIG_INFO> record = recordFrom(builder);
        record->maxMainFrameRate = record->maxExtraFrameRate = 30;
        const int tabStandard = record->remoteAbilities[0].videoStandard;
        LimitBench bench;
        bench.load(std::move(record), 0, tabStandard);
        bench.run();
        EXPECT_EQ(bench.fpsExtra.count(), c.cap) << "device " << c.deviceStandard << " channel " << c.channelStandard;
        EXPECT_LE(bench.fpsMain.count(), c.cap) << "device " << c.deviceStandard;
        EXPECT_EQ(bench.element()->extra[0].video.frameRate, c.cap);
    }
}

TEST(StreamLimitCheckTest, ALocalCountOfTwoHundredReadsNothingPastTheRecord)
{
    // Under the average rule the 64 channels the record holds share what channel 0's extra
    // stream leaves: ten frames of D1 each.
    SimEncodeRecord builder = smallRecorder();
    builder.totalPower = 405504 * 25 + 64 * 405504 * 10;
    builder.averageRule = 1;
    std::unique_ptr<ENCODE_CONFIG_INFO> record = recordFrom(builder);
    record->analogChannels = 200;
    LimitBench bench;
    bench.load(std::move(record), 0, 0);
    bench.run();
    EXPECT_EQ(bench.fpsExtra.count(), 10);
    EXPECT_EQ(bench.fpsMain.count(), 25);
}

TEST(StreamLimitCheckTest, AResolutionTheTablesLackLeavesTheChannelsStreamsAsTheyWere)
{
    for (bool onMain : {true, false}) {
        SimEncodeRecord builder = smallRecorder();
        (onMain ? builder.local[0].main[0] : builder.local[0].extra[0]).video.resolution = 40;
        LimitBench bench;
        std::unique_ptr<ENCODE_CONFIG_INFO> record = recordFrom(builder);
        const std::vector<char> before(reinterpret_cast<const char *>(record.get()),
                                       reinterpret_cast<const char *>(record.get()) + sizeof(ENCODE_CONFIG_INFO));
        bench.load(std::move(record), 0, 0);
        const ListState lists[] = {stateOf(bench.fpsMain), stateOf(bench.resolutionExtra), stateOf(bench.fpsExtra),
                                   stateOf(bench.qualityExtra), stateOf(bench.streamCtrlExtra),
                                   stateOf(bench.iFrameExtra)};
        bench.run();
        const ListState after[] = {stateOf(bench.fpsMain), stateOf(bench.resolutionExtra), stateOf(bench.fpsExtra),
                                   stateOf(bench.qualityExtra), stateOf(bench.streamCtrlExtra),
                                   stateOf(bench.iFrameExtra)};
        for (size_t i = 0; i < std::size(lists); ++i)
            EXPECT_TRUE(lists[i] == after[i]) << (onMain ? "main" : "extra") << " code 40, list " << i;
        EXPECT_EQ(std::memcmp(before.data(), &bench.record(), before.size()), 0) << (onMain ? "main" : "extra");
        EXPECT_TRUE(bench.queries.empty());
    }
}

TEST(StreamLimitCheckTest, TheExtraSwitchEnablesTheExtraListsByStreamControl)
{
    LimitBench bench;
    bench.load(recordFrom(smallRecorder()), 0, 0);
    bool loaded = true;
    bool programmatic = false;
    CStreamLimitCheck check({&bench.fpsMain, &bench.resolutionExtra, &bench.fpsExtra, &bench.qualityExtra,
                             &bench.streamCtrlExtra, &bench.bitRateExtra, &bench.iFrameExtra, &bench.audioExtra},
                            loaded, programmatic);
    bench.bitRateExtra.setEnabled(true);
    check.EnableExpandVideo(false);
    for (QWidget *w : std::initializer_list<QWidget *>{&bench.audioExtra, &bench.fpsExtra, &bench.qualityExtra,
                                                      &bench.resolutionExtra})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(bench.bitRateExtra.isEnabled()) << "off leaves the bit-rate list as it was";
    bench.streamCtrlExtra.setCurrentIndex(0);
    check.EnableExpandVideo(true);
    EXPECT_TRUE(bench.bitRateExtra.isEnabled());
    EXPECT_FALSE(bench.qualityExtra.isEnabled()) << "CBR";
    EXPECT_TRUE(bench.audioExtra.isEnabled());
    bench.streamCtrlExtra.setCurrentIndex(1);
    check.EnableExpandVideo(true);
    EXPECT_FALSE(bench.bitRateExtra.isEnabled());
    EXPECT_TRUE(bench.qualityExtra.isEnabled()) << "VBR";

    QComboBox rates;
    rates.addItems({"1", "2", "3"});
    CStreamLimitCheck::setCurrentFPSIndex(&rates, 1);
    EXPECT_EQ(rates.currentIndex(), 1);
    CStreamLimitCheck::setCurrentFPSIndex(&rates, 7);
    EXPECT_EQ(rates.currentIndex(), 2);
}

class StreamLimitDevsimTest : public tarvik::test::ConfigTest
{
};

TEST_F(StreamLimitDevsimTest, RunsOnTheRecordARecorderServes)
{
    startDevsim(1, 2);
    const QByteArray served = deviceRecord(m_devices[0], 41, 0);
    ASSERT_EQ(served.size(), int(sizeof(ENCODE_CONFIG_INFO)));
    auto record = std::make_unique<ENCODE_CONFIG_INFO>();
    std::memcpy(record.get(), served.constData(), sizeof(ENCODE_CONFIG_INFO));
    const int standard = record->videoStandard;
    LimitBench bench;
    bench.load(std::move(record), 0, standard);
    const SDK_MEDIA_FORMAT extraBefore = bench.element()->extra[0];
    bench.run();
    // The other channel leaves exactly the default extra stream's power.
    EXPECT_EQ(bench.extraNames(), QStringList({"D1", "CIF", "QCIF"}));
    EXPECT_EQ(bench.element()->extra[0].video.resolution, extraBefore.video.resolution);
    EXPECT_EQ(bench.fpsExtra.count(), extraBefore.video.frameRate);
    EXPECT_EQ(bench.fpsMain.count(), 25);
}
