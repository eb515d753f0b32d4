// The detection areas of one pattern (human, blur, face, face motion, plate, blind, video loss)
// and video analysis: the head they fill, the device record they read and write, what channel -1
// becomes, where the digital-channel mark goes, and the refusals.
#include "CfgoraAreaTest.h"

using namespace cfgora_test;

namespace {

// With All255 a save for -1 goes out as channel 255 and depends on the firmware being able to set
// all channels; with PassOn the -1 is handed through unchanged whatever the firmware.
enum SaveAll { All255, PassOn };

using GetFn = int (*)(void *, int, unsigned long);

// A row holds what differs between the areas, so one test body can loop over kMembers. The record
// is passed as void pointer because the areas have different record types.
struct Member {
    const char *name;
    size_t size;
    unsigned long command;
    unsigned long deviceSize;
    int entries;        // device records behind the head
    bool clears;        // the get clears the record first
    int getAll;         // the channel a get for -1 asks for
    bool marks;         // digital channels get the mark
    SaveAll saveAll;
    GetFn get;
    GetFn save;
};

// T is needed both for sizeof and for the cast back from void pointer. The lambdas capture
// nothing, which is what lets them convert to the plain GetFn pointer.
#define MEMBER(name, T, command, deviceSize, entries, clears, getAll, marks, saveAll, getF, saveF)        \
    {name, sizeof(T), command, deviceSize, entries, clears, getAll, marks, saveAll,                        \
     [](void *r, int c, unsigned long id) { return getF(static_cast<T *>(r), c, id); },                     \
     [](void *r, int c, unsigned long id) { return saveF(static_cast<T *>(r), c, id); }}

const Member kMembers[] = {
    MEMBER("human", HUMAN_MOTION_DETECT_CONFIG, 307, 2572, 64, true, 0, false, All255,
           Cfgora_GetHumanMotionAlarmConfigInfo, Cfgora_SaveHumanMotionAlarmConfigInfo),
    MEMBER("blur", BLUR_CHECK_ALARM_CONFIG_INFO, 268, 2572, 1, false, -1, false, PassOn,
           Cfgora_GetBlurCheckAlarmConfigInfo, Cfgora_SaveBlurCheckAlarmConfigInfo),
    MEMBER("face", FACE_CHECK_ALARM_CONFIG_INFO, 273, 2580, 1, true, -1, true, All255,
           Cfgora_GetFaceCheckAlarmConfigInfo, Cfgora_SaveFaceCheckAlarmConfigInfo),
    MEMBER("face motion", FACEMOTION_CHECK_ALARM_CONFIG_INFO, 346, 2580, 1, true, -1, true, All255,
           Cfgora_GetFaceMotionCheckAlarmConfigInfo, Cfgora_SaveFaceMotionCheckAlarmConfigInfo),
    MEMBER("plate", PLATE_CHECK_ALARM_CONFIG_INFO, 272, 2720, 1, true, -1, true, All255,
           Cfgora_GetPlateCheckAlarmConfigInfo, Cfgora_SavePlateCheckAlarmConfigInfo),
    MEMBER("blind", SHELTER_ALARM_CONFIG_INFO, 25, 2568, 1, false, 0, false, All255,
           Cfgora_GetShelterAlarmConfigInfo, Cfgora_SaveShelterAlarmConfigInfo),
    MEMBER("video loss", VIDEO_LOSS_ALARM_CONFIG_INFO, 26, 2564, 1, false, 0, false, All255,
           Cfgora_GetVideoLossAlarmConfigInfo, Cfgora_SaveVideoLossAlarmConfigInfo),
};

// The text must match the trace of the fake device to the letter: line("get", 273, 4, 2580, true)
// gives "get 273 4 2580 mark".
std::string line(const char *callback, unsigned long command, int channel, unsigned long size, bool mark = false)
{
    return std::string(callback) + " " + std::to_string(command) + " " + std::to_string(channel) + " "
        + std::to_string(size) + (mark ? " mark" : "");
}

// Where the device record of a channel sits in the flat record.
size_t entryAt(const Member &m, int channel)
{
    // The head takes the first 20 bytes. Human detection has 64 entries, so its channel 5 starts
    // at 20 + 5 * 2572 = 12880, while a member with one entry gives 20 for any channel. A negative
    // channel would wrap in the cast, so callers turn -1 into 0 first.
    return 20 + (m.entries > 1 ? static_cast<size_t>(channel) * m.deviceSize : 0);
}

class CfgoraDetectionTest : public CfgoraAreaTest
{
protected:
    // Four analog and three digital channels, two alarm outputs; phone alarm, snapshots, PTZ
    // and FTP tips, no disk recording, no log writing.
    void loginRecorder(const char *version = "V4.02.R11")
    {
        // Four analog channels make 4 the first digital channel number and 6 the last; the
        // expected marks below rest on that.
        SystemInfoSeed seed = recorderSeed(4, 3, version);
        seed.alarmOut = 2;
        // These pairs, with the seed, produce the values that expectHead compares, so the two must
        // change together.
        loginWith(seed, {{71, 1}, {132, 1}, {2, 1}, {101, 1}});
    }
    // The members' records begin with the same head, so one cast serves them all. The expected
    // values belong to loginRecorder; a test that logs in with other settings can't use this
    // check.
    void expectHead(const unsigned char *record)
    {
        const auto *head = reinterpret_cast<const tagTulmo_DetectionHead *>(record);
        EXPECT_EQ(head->phoneAlarm, 1);
        EXPECT_EQ(head->hddRecord, 0);
        EXPECT_EQ(head->snap, 1);
        EXPECT_EQ(head->ftpTip, 1);
        EXPECT_EQ(head->ptz, 1);
        EXPECT_EQ(head->writeLog, 0);
        EXPECT_EQ(head->digitalChannels, 3);
        EXPECT_EQ(head->analogChannels, 4);
        EXPECT_EQ(head->alarmOutputs, 2);
    }
};

TEST_F(CfgoraDetectionTest, GetFillsTheHeadAndReadsTheChannelsRecord)
{
    loginRecorder();
    // -1 becomes the member's own channel; the mark goes with digital channels of some members.
    for (const Member &m : kMembers) {
        // Besides -1 this takes two analog channels, 2 and 3, and the first and last digital ones,
        // 4 and 6, so both sides of the analog limit are covered.
        for (int channel : {-1, 2, 3, 4, 6}) {
            SCOPED_TRACE(std::string(m.name) + ", channel " + std::to_string(channel));
            const int asked = channel == -1 ? m.getAll : channel;
            device.clearCalls();
            // The fill byte carries the channel number, so a record read for the wrong channel
            // shows: channel 4 gives 0x44 and an asked channel of -1 gives 0x3F.
            device.setRecord(m.command, asked, bytesOf(m.deviceSize, static_cast<unsigned char>(0x40 + asked)));
            // An answer of 5 instead of the usual 1 proves that the get returns the device's own
            // number.
            device.setResult(Callback::Get, m.command, 5);
            HeapRecord record(m.size);
            // The 0xAB fill lets the checks tell a byte that was cleared or written from one that
            // was left alone.
            record.fill(0xAB);

            EXPECT_EQ(m.get(record.bytes(), channel, kLogin), 5);
            const std::vector<std::string> trace = calls();
            // This has to stop the test, because back() on an empty vector is undefined.
            ASSERT_FALSE(trace.empty());
            EXPECT_EQ(trace.back(), line("get", m.command, asked, m.deviceSize, m.marks && asked >= 4));
            expectHead(record.bytes());
            // An asked channel of -1 occurs only for members with one entry, where the record sits
            // at 20 anyway; the 0 just keeps entryAt within its range.
            const size_t at = entryAt(m, asked < 0 ? 0 : asked);
            // Checking the first and the last byte catches both a shifted copy and one that is too
            // short.
            EXPECT_EQ(record.bytes()[at], 0x40 + asked);
            EXPECT_EQ(record.bytes()[at + m.deviceSize - 1], 0x40 + asked);
            // Bytes 6 and 7 of the head are not written: they show whether the record was cleared.
            EXPECT_EQ(record.bytes()[6], m.clears ? 0 : 0xAB);
            // With several entries the get may fill only the asked one. A neighbour is looked at,
            // entry 0 or, when 0 was asked, entry 1, and it must still hold the zeros of the
            // clearing.
            if (m.entries > 1)
                EXPECT_EQ(record.bytes()[entryAt(m, asked == 0 ? 1 : 0)], 0);
        }
    }
}

TEST_F(CfgoraDetectionTest, FailedGetReturnsTheAnswerWithTheHeadFilled)
{
    loginRecorder();
    for (const Member &m : kMembers) {
        SCOPED_TRACE(m.name);
        // A negative answer leaves nothing to copy, so whatever stands in the record afterwards
        // comes from the get itself.
        device.setResult(Callback::Get, m.command, -4);
        HeapRecord record(m.size);
        record.fill(0xAB);
        EXPECT_EQ(m.get(record.bytes(), 1, kLogin), -4);
        expectHead(record.bytes());
        // Where the device record would have gone there are zeros if the member clears first, and
        // otherwise the caller's own bytes.
        EXPECT_EQ(record.bytes()[entryAt(m, 1)], m.clears ? 0 : 0xAB);
    }
}

TEST_F(CfgoraDetectionTest, FaceMarksOnlyChannelsPastTheAnalogOnes)
{
    loginRecorder();
    HeapRecord record(sizeof(FACE_CHECK_ALARM_CONFIG_INFO));
    Cfgora_GetFaceCheckAlarmConfigInfo(record.as<FACE_CHECK_ALARM_CONFIG_INFO>(), 3, kLogin);
    Cfgora_GetFaceCheckAlarmConfigInfo(record.as<FACE_CHECK_ALARM_CONFIG_INFO>(), 4, kLogin);
    Cfgora_GetFaceCheckAlarmConfigInfo(record.as<FACE_CHECK_ALARM_CONFIG_INFO>(), -1, kLogin);
    // Channel 3 is the last analog one and 4 the first digital one. The whole trace is compared,
    // so three gets must cause exactly three calls, and -1 goes out without a mark.
    EXPECT_EQ(calls(), std::vector<std::string>({"get 273 3 2580", "get 273 4 2580 mark", "get 273 -1 2580"}));
}

TEST_F(CfgoraDetectionTest, SaveWritesTheChannelsRecordAndTheWholeDeviceAsTheMemberSays)
{
    // The first version can set all channels with one call and the second can't, which decides the
    // outcome of a save for -1 on All255 members.
    for (const char *version : {"V4.02.R11", "V2.62.R06"}) {
        const bool setAll = std::string(version) == "V4.02.R11";
        // The login is ended before its device is replaced, so records and scripted answers of the
        // previous version don't reach the next round.
        Cfgora_UnInit(kLogin);
        device = FakeDevice();
        loginRecorder(version);
        for (const Member &m : kMembers) {
            SCOPED_TRACE(std::string(m.name) + (setAll ? ", can set all channels" : ", cannot set all channels"));
            HeapRecord record(m.size);
            // Bytes are numbered by blocks of one device record, so entries differ. For human
            // detection, channel 5 starts at 12880, and 12880 / 2572 + 1 = 6, while entry 0 starts
            // with 1; sending the wrong entry would be noticed.
            for (size_t i = 0; i < m.size; ++i)
                record.bytes()[i] = static_cast<unsigned char>(i / m.deviceSize + 1);
            device.setResult(Callback::Save, m.command, 6);

            device.clearCalls();
            EXPECT_EQ(m.save(record.bytes(), 5, kLogin), 6);
            // Channel 5 is digital, yet a save carries no mark, even for members whose get has
            // one.
            EXPECT_EQ(calls(), std::vector<std::string>({line("save", m.command, 5, m.deviceSize)}));
            const std::vector<unsigned char> five(record.bytes() + entryAt(m, 5),
                                                  record.bytes() + entryAt(m, 5) + m.deviceSize);
            EXPECT_EQ(device.record(m.command, 5), five);

            device.clearCalls();
            const int all = m.saveAll == PassOn ? -1 : 255;
            // PassOn members ignore the version. The others answer 6 when the device can set all
            // channels and -1005 when it can't.
            const int expected = (m.saveAll == PassOn || setAll) ? 6 : -1005;
            EXPECT_EQ(m.save(record.bytes(), -1, kLogin), expected);
            // The refusal comes before the device is reached, so there is no stored record to
            // compare.
            if (expected == -1005) {
                EXPECT_TRUE(calls().empty());
                continue;
            }
            EXPECT_EQ(calls(), std::vector<std::string>({line("save", m.command, all, m.deviceSize)}));
            // A save for all channels sends the record right behind the head, which for human
            // detection is the entry of channel 0.
            const std::vector<unsigned char> first(record.bytes() + 20, record.bytes() + 20 + m.deviceSize);
            EXPECT_EQ(device.record(m.command, all), first);
        }
    }
}

TEST_F(CfgoraDetectionTest, HumanDetectionRefusesChannelsOutsideItsEntries)
{
    loginRecorder();
    HeapRecord record(sizeof(HUMAN_MOTION_DETECT_CONFIG));
    record.fill(0xAB);
    auto *info = record.as<HUMAN_MOTION_DETECT_CONFIG>();
    // 64 is the first number past the entries. 255 is refused too, although the save itself sends
    // that number for -1, and -2 shows that -1 is the sole negative number accepted.
    for (int channel : {64, 255, -2}) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(Cfgora_GetHumanMotionAlarmConfigInfo(info, channel, kLogin), -1);
        EXPECT_EQ(Cfgora_SaveHumanMotionAlarmConfigInfo(info, channel, kLogin), -1);
    }
    EXPECT_TRUE(calls().empty());
    // A refused get leaves even the head unwritten.
    EXPECT_EQ(record.bytes()[0], 0xAB);
    // 63 is the last entry. The trace after it holds this one call, so the refusals before added
    // none.
    EXPECT_EQ(Cfgora_GetHumanMotionAlarmConfigInfo(info, 63, kLogin), 1);
    EXPECT_EQ(calls(), std::vector<std::string>({"get 307 63 2572"}));
}

TEST_F(CfgoraDetectionTest, NullRecordsAreRefusedWithoutACall)
{
    loginRecorder();
    for (const Member &m : kMembers) {
        SCOPED_TRACE(m.name);
        // Channel 0 here and -1 in the save are both valid on this firmware, so the null record
        // alone causes the refusal.
        EXPECT_EQ(m.get(nullptr, 0, kLogin), -1);
        EXPECT_EQ(m.save(nullptr, -1, kLogin), -1);
    }
    EXPECT_EQ(Cfgora_GetVideoAnalyseAlarmConfigInfo(nullptr, 0, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveVideoAnalyseAlarmConfigInfo(nullptr, -1, kLogin), -1);
    EXPECT_TRUE(calls().empty());
}

// Video analysis.

constexpr int kSecondArray = 132, kThirdArray = 264;

// The ability answer holds three arrays with one byte per channel, starting at 0, 132 and 264. For
// channel 5 the bytes are 5, 137 and 269.
struct AnalyseGetCase {
    const char *name;
    int channel;
    std::vector<int> abilityBytes;   // set in the ability answer
    // These are the answers of commands 120, 278 and 112, in the order the get asks for them.
    int abilityResult, ruleResult, analyseResult;
    int result;
    std::vector<std::string> calls;
};

TEST_F(CfgoraDetectionTest, VideoAnalysisGetTestsTheChannelsAbilityFirst)
{
    const std::vector<std::string> channel5 = {"get 120 -1 676", "get 278 5 124", "get 112 5 5548"};
    // One nonzero byte for the channel in any of the three arrays is enough; with none the get
    // ends with -1012. The neighbour case sets 4, 138 and 264, which all miss channel 5. A
    // negative ability answer stops the get, but 0 does not, and the analysis read supplies the
    // final result.
    const AnalyseGetCase cases[] = {
        {"-1 reads channel 0", -1, {0}, 1, 1, 3, 3, {"get 120 -1 676", "get 278 0 124", "get 112 0 5548"}},
        {"first array", 5, {5}, 1, 1, 3, 3, channel5},
        {"only the second array", 5, {kSecondArray + 5}, 1, 1, 3, 3, channel5},
        {"only the third array", 5, {kThirdArray + 5}, 1, 1, 3, 3, channel5},
        {"another channel's abilities", 5, {4, kSecondArray + 6, kThirdArray}, 1, 1, 3, -1012, {"get 120 -1 676"}},
        {"failing ability read", 5, {5}, -4, 1, 3, -4, {"get 120 -1 676"}},
        {"ability read answering 0", 5, {5}, 0, 1, 3, 3, channel5},
        {"the rule's answer is not used", 5, {5}, 1, -9, 3, 3, channel5},
        {"failing analysis read", 5, {5}, 1, 1, -6, -6, channel5},
        {"past the entries", 64, {63}, 1, 1, 1, -1, {}},
    };
    SystemInfoSeed seed = recorderSeed(4, 3);
    seed.alarmOut = 2;
    loginWith(seed, {{71, 1}, {2, 1}, {101, 1}, {105, 1}, {151, 1}});
    for (const AnalyseGetCase &c : cases) {
        SCOPED_TRACE(c.name);
        device.clearCalls();
        // The answer starts from zeros in each round, so abilities of the previous case don't
        // count.
        std::vector<unsigned char> abilities(676, 0);
        for (int b : c.abilityBytes)
            abilities[static_cast<size_t>(b)] = 1;
        const int asked = c.channel == -1 ? 0 : c.channel;
        device.setRecord(120, FakeDevice::kAnyChannel, abilities);
        device.setRecord(278, asked, bytesOf(124, 0x78));
        device.setRecord(112, asked, bytesOf(5548, 0x12));
        device.setResult(Callback::Get, 120, c.abilityResult);
        device.setResult(Callback::Get, 278, c.ruleResult);
        device.setResult(Callback::Get, 112, c.analyseResult);
        HeapRecord record(sizeof(VIDEO_ANALYSE_ALARM_CONFIG_INFO));
        record.fill(0xAB);
        auto *info = record.as<VIDEO_ANALYSE_ALARM_CONFIG_INFO>();

        EXPECT_EQ(Cfgora_GetVideoAnalyseAlarmConfigInfo(info, c.channel, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        // Only the refused channel leaves the record alone. The cases that end with -4 or -1012 go
        // on to the head checks, since the head is filled there too.
        if (c.result == -1) {
            EXPECT_EQ(record.bytes()[0], 0xAB);
            continue;
        }
        const unsigned char head[8] = {1, 1, 0, 1, 1, 0, 0, 0};
        EXPECT_EQ(std::vector<unsigned char>(record.bytes(), record.bytes() + 8), std::vector<unsigned char>(head, head + 8));
        EXPECT_EQ(info->digitalChannels, 3);
        EXPECT_EQ(info->analogChannels, 4);
        EXPECT_EQ(info->alarmOutputs, 2);
        // Three calls mean that the ability test was passed and both records were asked for.
        const bool readOn = c.calls.size() == 3;
        // Byte 123 is the last of the 124-byte rule record. A failing rule read leaves zeros here
        // although the get still returns the analysis answer, 3.
        EXPECT_EQ(info->rules[asked][123], readOn && c.ruleResult >= 0 ? 0x78 : 0);
        EXPECT_EQ(info->rules[asked == 0 ? 1 : 0][0], 0);
        EXPECT_EQ(info->analyse[5547], readOn && c.analyseResult >= 0 ? 0x12 : 0);
    }
}

struct AnalyseSaveCase {
    const char *name;
    int channel;
    const char *version;
    bool ability;          // the caller's record has the channel's ability
    int ruleResult, analyseResult;
    int result;
    std::vector<std::string> calls;
};

TEST_F(CfgoraDetectionTest, VideoAnalysisSaveWritesRuleThenAnalysisAndReportsASoftFailureLast)
{
    const std::vector<std::string> both = {"save 278 5 124", "save 112 5 5548"};
    // The result -11401 is a soft failure: the save goes on and returns it at the end, unless a
    // later write fails with another number, which then wins. A save for -1 skips both the ability
    // test and the rule and sends the analysis to channel 255.
    const AnalyseSaveCase cases[] = {
        {"both written", 5, "V4.02.R11", true, 1, 4, 4, both},
        {"soft failure of the rule", 5, "V4.02.R11", true, -11401, 1, -11401, both},
        {"soft failure of the analysis", 5, "V4.02.R11", true, 1, -11401, -11401, both},
        {"failing rule stops", 5, "V4.02.R11", true, -4, 1, -4, {"save 278 5 124"}},
        {"failure after a soft failure", 5, "V4.02.R11", true, -11401, -4, -4, both},
        {"no ability for the channel", 5, "V4.02.R11", false, 1, 1, -1012, {}},
        {"all channels", -1, "V4.02.R11", false, 1, 4, 4, {"save 112 255 5548"}},
        {"all channels on old firmware", -1, "V2.62.R06", true, 1, 4, -1005, {}},
        {"past the entries", 64, "V4.02.R11", true, 1, 1, -1, {}},
    };
    for (const AnalyseSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        Cfgora_UnInit(kLogin);
        device = FakeDevice();
        loginWith(recorderSeed(4, 3, c.version));
        device.setResult(Callback::Save, 278, c.ruleResult);
        device.setResult(Callback::Save, 112, c.analyseResult);
        // The record is not filled here; the case without an ability needs it to start as zeros.
        HeapRecord record(sizeof(VIDEO_ANALYSE_ALARM_CONFIG_INFO));
        auto *info = record.as<VIDEO_ANALYSE_ALARM_CONFIG_INFO>();
        if (c.ability)
            info->abilities[kThirdArray + 5] = 1;
        // Rule and analysis get different bytes, so a mix-up of the two records would show.
        info->rules[5][0] = 0x78;
        info->analyse[0] = 0x12;

        EXPECT_EQ(Cfgora_SaveVideoAnalyseAlarmConfigInfo(info, c.channel, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        // The fake device keeps what it was sent even when its answer is a failure, so the case
        // where the rule answers -4 is checked as well.
        if (!device.calls(Callback::Save, 278).empty())
            EXPECT_EQ(device.record(278, 5).at(0), 0x78);
        // The channel is taken from the call, since the analysis goes to 5 in some cases and to
        // 255 in another.
        for (const CallRecord &call : device.calls(Callback::Save, 112))
            EXPECT_EQ(device.record(112, call.channel).at(0), 0x12);
    }
}

} // namespace
