// The camera parameter area: which digital channels it refuses, which records a get reads for
// one channel and a save writes for one or every analog channel, and the flags it fills.
#include <cstring>

#include "CfgoraAreaTest.h"

using namespace cfgora_test;

namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<std::pair<int, int>>;

constexpr int kHumanDetectionByte = 34, kBroadTrendsByte = 126, kImageStyleByte = 136, kFisheyeByte = 163,
              kSoftPhotoByte = 191;
constexpr size_t kEntrySize = sizeof(SDK_NetDigitChnConfig);

// Command 79 with one digital channel's entry set: its mode, current remote channel and that
// remote channel's device kind.
std::vector<unsigned char> digitalConfigs(int digital, int mode, int current, int kind)
{
    std::vector<unsigned char> bytes(64 * kEntrySize, 0);
    for (int d = 0; d < 64; ++d) {
        SDK_NetDigitChnConfig entry{};
        entry.ActiveEntry = 1;
        if (d == digital) {
            entry.LinkMode = mode;
            entry.ActiveEntry = current;
            if (current >= 1 && current <= 32)
                entry.Entries[current - 1].Protocol = kind;
        }
        std::memcpy(bytes.data() + d * kEntrySize, &entry, kEntrySize);
    }
    return bytes;
}

class CfgoraCameraParamTest : public CfgoraAreaTest
{
protected:
    void loginCamera(const SystemInfoSeed &seed, const Bytes &bytes = {})
    {
        relogin(seed, bytes);
        std::vector<unsigned char> ability = bytesOf(176, 0x95);
        ability[145] = 1;
        device.setRecord(95, FakeDevice::kAnyChannel, ability);
        device.setRecord(94, FakeDevice::kAnyChannel, bytesOf(84, 0x94));
        device.setRecord(145, FakeDevice::kAnyChannel, bytesOf(264, 0x45));
        device.setRecord(302, FakeDevice::kAnyChannel, bytesOf(1056, 0x02));
        device.setRecord(217, FakeDevice::kAnyChannel, bytesOf(768, 0x17));
        device.setRecord(224, FakeDevice::kAnyChannel, bytesOf(64, 0x24));
    }
};

struct DigitalTestCase {
    const char *name;
    int channel;
    int digitalResult;
    int mode, current, kind;   // of digital entry 1
    bool refused;
};

TEST_F(CfgoraCameraParamTest, DigitalChannelsWhoseCameraIsOutOfReachAreRefused)
{
    const DigitalTestCase cases[] = {
        {"entry 1 in a mode of its own", 5, 1, 1, 1, 0, true},
        {"its current remote channel is no camera", 5, 1, 0, 2, 1, true},
        {"a reachable camera", 5, 1, 0, 2, 0, false},
        {"a current index of 40", 5, 1, 0, 40, 0, true},
        {"a current index of 0", 5, 1, 0, 0, 0, true},
        {"the last index", 5, 1, 0, 32, 0, false},
        {"an analog channel is never tested", 2, 1, 1, 1, 1, false},
        {"another digital channel", 4, 1, 1, 1, 1, false},
        {"a failing read skips the test", 5, -4, 1, 1, 1, false},
    };
    for (const DigitalTestCase &c : cases) {
        SCOPED_TRACE(c.name);
        loginCamera(recorderSeed(4, 4));
        device.setRecord(79, FakeDevice::kAnyChannel, digitalConfigs(1, c.mode, c.current, c.kind));
        device.setResult(Callback::Get, 79, c.digitalResult);
        HeapRecord record(sizeof(CAMERA_PARAM_INFO));
        record.fill(0xAB);
        const int result = Cfgora_GetCameraParamInfo(record.as<CAMERA_PARAM_INFO>(), c.channel, kLogin);
        if (c.refused) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(calls(), Lines({"get 79 -1 1238784"}));
            EXPECT_EQ(std::vector<unsigned char>(record.bytes(), record.bytes() + record.size()),
                      bytesOf(record.size(), 0xAB));
        } else {
            EXPECT_EQ(result, 1);
            ASSERT_GE(calls().size(), 2u);
            EXPECT_EQ(calls()[1], "get 94 " + std::to_string(c.channel) + " 84");
        }
    }
}

struct CameraGetCase {
    const char *name;
    SystemInfoSeed seed;
    Bytes bytes;
    int channel;
    std::vector<std::pair<unsigned long, int>> results;
    int result;
    Lines calls;
    unsigned char flags[7];
};

TEST_F(CfgoraCameraParamTest, GetReadsTheChannelsRecordsAndFillsTheFlags)
{
    const SystemInfoSeed recorder = recorderSeed(4, 4);
    const Bytes all = {{kHumanDetectionByte, 1}, {kBroadTrendsByte, 1}, {kImageStyleByte, 1}, {kFisheyeByte, 1},
                       {kSoftPhotoByte, 1}};
    const Lines remote = {"remote 0 2 300", "remote 1 2 208"};
    const CameraGetCase cases[] = {
        {"a recorder, nothing offered", recorder, {}, 2, {}, 1,
         Lines{"get 79 -1 1238784", "get 94 2 84", "get 95 0 176"} + remote + Lines{"get 217 2 12"},
         {0, 0, 1, 0, 0, 1, 7}},
        {"a recorder, everything offered", recorder, all, 2, {}, 1,
         Lines{"get 79 -1 1238784", "get 94 2 84", "get 145 2 264", "get 302 2 1056", "get 95 0 176"} + remote
             + Lines{"get 217 2 12", "get 224 -1 64"},
         {1, 1, 1, 0, 1, 1, 7}},
        {"a camera reads 217 whole, its own abilities", cameraSeed(), {{kSoftPhotoByte, 1}}, 0, {}, 1,
         {"get 94 0 84", "get 95 0 176", "get 217 -1 768"}, {0, 0, 1, 0, 0, 1, 1}},
        {"a camera without human detection", cameraSeed(), {}, 0, {{95, -1}}, 1,
         {"get 94 0 84", "get 95 0 176", "get 217 -1 768"}, {0, 0, 1, 0, 0, 0, 0}},
        {"built a second too early", builtAt(2015, 4, 16, 16, 31, 29, recorder), {}, 2, {}, 1,
         Lines{"get 79 -1 1238784", "get 94 2 84", "get 95 0 176"} + remote, {0, 0, 0, 0, 0, 1, 7}},
        {"built at the second", builtAt(2015, 4, 16, 16, 31, 30, recorder), {}, 2, {}, 1,
         Lines{"get 79 -1 1238784", "get 94 2 84", "get 95 0 176"} + remote + Lines{"get 217 2 12"},
         {0, 0, 1, 0, 0, 1, 7}},
        {"a failing 217 clears its flag", recorder, {}, 2, {{217, -4}}, 1,
         Lines{"get 79 -1 1238784", "get 94 2 84", "get 95 0 176"} + remote + Lines{"get 217 2 12"},
         {0, 0, 0, 0, 0, 1, 7}},
        {"no remote abilities", recorder, {}, 2, {}, 1,
         Lines{"get 79 -1 1238784", "get 94 2 84", "get 95 0 176"} + remote + Lines{"get 217 2 12"},
         {0, 0, 1, 0, 0, 0, 0}},
        {"a camera record answering 0", recorder, all, 2, {{94, 0}}, 0, {"get 79 -1 1238784", "get 94 2 84"},
         {1, 1, 0, 0, 0, 0, 0}},
        {"failing 145", recorder, all, 2, {{145, -3}}, -3, {"get 79 -1 1238784", "get 94 2 84", "get 145 2 264"},
         {1, 1, 0, 0, 0, 0, 0}},
        {"302 answering 0 goes on", recorder, {{kHumanDetectionByte, 1}}, 2, {{302, 0}}, 1,
         Lines{"get 79 -1 1238784", "get 94 2 84", "get 302 2 1056", "get 95 0 176"} + remote + Lines{"get 217 2 12"},
         {0, 0, 1, 0, 0, 1, 7}},
        {"failing 224", recorder, {{kFisheyeByte, 1}}, 2, {{224, 0}}, 0,
         Lines{"get 79 -1 1238784", "get 94 2 84", "get 95 0 176"} + remote + Lines{"get 217 2 12", "get 224 -1 64"},
         {0, 0, 1, 0, 1, 1, 7}},
    };
    for (const CameraGetCase &c : cases) {
        SCOPED_TRACE(c.name);
        loginCamera(c.seed, c.bytes);
        device.setRecord(79, FakeDevice::kAnyChannel, digitalConfigs(0, 0, 1, 0));
        if (std::string(c.name) != "no remote abilities") {
            std::vector<unsigned char> human(300, 0);
            human[192] = 1;
            device.setAbility(0, 2, human);
            std::vector<unsigned char> photo(208, 0);
            photo[144 + 2] = 7;
            device.setAbility(1, 2, photo);
        } else {
            device.setResult(Callback::Remote, 0, 0);
            device.setResult(Callback::Remote, 1, -1);
        }
        for (const auto &r : c.results)
            device.setResult(Callback::Get, r.first, r.second);
        HeapRecord record(sizeof(CAMERA_PARAM_INFO));
        record.fill(0xAB);
        auto *info = record.as<CAMERA_PARAM_INFO>();

        EXPECT_EQ(Cfgora_GetCameraParamInfo(info, c.channel, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(std::vector<unsigned char>(record.bytes(), record.bytes() + 7),
                  std::vector<unsigned char>(c.flags, c.flags + 7));
        EXPECT_EQ(info->reserved7, 0);
        EXPECT_EQ(info->camera[c.channel][83], 0x94);
        EXPECT_EQ(info->camera[c.channel == 0 ? 1 : 0][0], 0);   // the whole record is cleared
        if (c.result > 0) {
            EXPECT_EQ(info->broadTrends[c.channel][263], c.flags[0] ? 0x45 : 0);
            EXPECT_EQ(info->cameraAbility[0], c.results.size() == 1 && c.results[0].first == 95 ? 0 : 0x95);
            EXPECT_EQ(info->fisheyeBitrate[63], c.flags[4] ? 0x24 : 0);
            if (c.seed.deviceType == 2)
                EXPECT_EQ(info->command217[63][11], 0x17);
            else
                EXPECT_EQ(info->command217[c.channel][11], c.flags[2] ? 0x17 : 0);
        }
    }
}

TEST_F(CfgoraCameraParamTest, ChannelsOutsideTheRecordAreRefused)
{
    loginCamera(recorderSeed(4, 4));
    HeapRecord record(sizeof(CAMERA_PARAM_INFO));
    for (int channel : {-1, 64, -2}) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(Cfgora_GetCameraParamInfo(record.as<CAMERA_PARAM_INFO>(), channel, kLogin), -1);
    }
    for (int channel : {64, 255, -2}) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(Cfgora_SaveCameraParamInfo(record.as<CAMERA_PARAM_INFO>(), channel, kLogin), -1);
    }
    EXPECT_EQ(Cfgora_GetCameraParamInfo(nullptr, 0, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveCameraParamInfo(nullptr, 0, kLogin), -1);
    EXPECT_TRUE(device.calls().empty());
}

struct CameraSaveCase {
    const char *name;
    SystemInfoSeed seed;
    bool human;
    unsigned char broadTrends, command217, fisheye;
    int channel;
    std::vector<std::pair<unsigned long, std::vector<int>>> results;
    int result;
    Lines calls;
};

TEST_F(CfgoraCameraParamTest, SaveWritesOneChannelOrEveryAnalogChannel)
{
    const SystemInfoSeed recorder = recorderSeed(2, 4);
    const Lines one = {"save 94 3 84", "save 302 3 1056", "save 145 3 264", "save 217 3 12"};
    const Lines fisheye = {"save 224 -1 64"};
    auto channel = [](int i) {
        const std::string c = std::to_string(i);
        return Lines{"save 94 " + c + " 84", "save 145 " + c + " 264", "save 217 " + c + " 12", "save 302 " + c + " 1056"};
    };
    const CameraSaveCase cases[] = {
        {"one channel, every record", recorder, true, 1, 1, 1, 3, {{224, {5}}}, 5, one + fisheye},
        {"one channel, the camera record only", recorder, false, 0, 0, 0, 3, {{94, {4}}}, 4, {"save 94 3 84"}},
        {"-1: the analog channels, then 224", recorder, true, 1, 1, 1, -1, {}, 1, channel(0) + channel(1) + fisheye},
        {"-1 without analog channels", recorderSeed(0, 8), true, 1, 1, 1, -1, {}, 1, fisheye},
        {"-1 without analog channels or fisheye", recorderSeed(0, 8), true, 1, 1, 0, -1, {}, 0, {}},
        {"-1 on 80 analog channels: 64", recorderSeed(80, 0), false, 0, 0, 0, -1, {}, 1, saves(94, 0, 64, 84)},
        {"302 failing mid-save goes on", recorder, true, 1, 1, 1, 3, {{302, {-3}}}, 1, one + fisheye},
        {"302 failing as the last step", recorder, true, 0, 0, 0, 3, {{302, {-3}}}, -3,
         {"save 94 3 84", "save 302 3 1056"}},
        {"302 failing last in a channel of -1", recorder, true, 0, 0, 0, -1, {{302, {1, -3}}}, -3,
         {"save 94 0 84", "save 302 0 1056", "save 94 1 84", "save 302 1 1056"}},
        {"a failing camera record ends it", recorder, true, 1, 1, 1, 3, {{94, {-4}}}, -4, {"save 94 3 84"}},
        {"145 answering 0 ends it", recorder, true, 1, 1, 1, 3, {{145, {0}}}, 0,
         {"save 94 3 84", "save 302 3 1056", "save 145 3 264"}},
        {"-11401 goes on and is the result", recorder, true, 1, 1, 1, 3, {{145, {-11401}}}, -11401, one + fisheye},
        {"-11401 in -1", recorder, false, 1, 0, 0, -1, {{94, {1, -11401}}}, -11401,
         {"save 94 0 84", "save 145 0 264", "save 94 1 84", "save 145 1 264"}},
        {"a failing channel of -1 ends it", recorder, false, 0, 0, 1, -1, {{94, {1, -2}}}, -2,
         {"save 94 0 84", "save 94 1 84"}},
    };
    for (const CameraSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        loginCamera(c.seed, {{kHumanDetectionByte, c.human}});
        for (const auto &r : c.results)
            device.scriptResults(Callback::Save, r.first, r.second);
        HeapRecord record(sizeof(CAMERA_PARAM_INFO));
        for (size_t i = 0; i < record.size(); ++i)
            record.bytes()[i] = static_cast<unsigned char>(i * 11 + 5);
        auto *info = record.as<CAMERA_PARAM_INFO>();
        info->broadTrendsPresent = c.broadTrends;
        info->command217Valid = c.command217;
        info->fisheyeBitratePresent = c.fisheye;

        EXPECT_EQ(Cfgora_SaveCameraParamInfo(info, c.channel, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        for (const CallRecord &call : device.calls(Callback::Save, 94))
            EXPECT_EQ(device.record(94, call.channel),
                      std::vector<unsigned char>(info->camera[call.channel], info->camera[call.channel] + 84));
        for (const CallRecord &call : device.calls(Callback::Save, 302))
            EXPECT_EQ(device.record(302, call.channel), std::vector<unsigned char>(info->humanDetect[call.channel],
                                                                                  info->humanDetect[call.channel] + 1056));
        for (const CallRecord &call : device.calls(Callback::Save, 217))
            EXPECT_EQ(device.record(217, call.channel), std::vector<unsigned char>(info->command217[call.channel],
                                                                                  info->command217[call.channel] + 12));
    }
}

} // namespace
