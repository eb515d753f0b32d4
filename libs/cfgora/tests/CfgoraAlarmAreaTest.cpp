// Alarm outputs, exception events and alarm inputs: the counts and flags in front of the device
// records, which blocks and slots are read and written, and the camera connection test.
#include <algorithm>
#include <cstring>

#include "CfgoraAreaTest.h"

using namespace cfgora_test;

namespace {

class CfgoraAlarmAreaTest : public CfgoraAreaTest
{
};

TEST_F(CfgoraAlarmAreaTest, AlarmOutputsFillTheCountsBeforeAskingTheDevice)
{
    SystemInfoSeed seed = recorderSeed(8, 4);
    seed.alarmIn = 6;
    seed.alarmOut = 3;
    loginWith(seed);
    device.setRecord(28, -1, bytesOf(512, 0x28));
    HeapRecord record(sizeof(ALARM_OUT_CONFIG_INFO));
    auto *info = record.as<ALARM_OUT_CONFIG_INFO>();

    device.setResult(Callback::Get, 28, -4);
    EXPECT_EQ(Cfgora_GetAlarmOutConfigInfo(info, kLogin), -4);
    EXPECT_EQ(info->alarmInputs, 6);
    EXPECT_EQ(info->digitalChannels, 4);
    EXPECT_EQ(info->analogChannels, 8);
    EXPECT_EQ(info->alarmOutputs, 3);
    EXPECT_EQ(info->alarmOut[0], 0);

    device.setResult(Callback::Get, 28, 1);
    EXPECT_EQ(Cfgora_GetAlarmOutConfigInfo(info, kLogin), 1);
    EXPECT_EQ(info->alarmOut[511], 0x28);
    info->alarmOut[0] = 0x55;
    device.setResult(Callback::Save, 28, 2);
    EXPECT_EQ(Cfgora_SaveAlarmOutConfigInfo(info, kLogin), 2);
    EXPECT_EQ(device.record(28, -1).at(0), 0x55);
    EXPECT_EQ(calls(), std::vector<std::string>({"get 28 -1 512", "get 28 -1 512", "save 28 -1 512"}));
    EXPECT_EQ(Cfgora_GetAlarmOutConfigInfo(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveAlarmOutConfigInfo(nullptr, kLogin), -1);
}

// Exceptions: the ability bytes 18 to 22 say which events the device has, byte 132 that it
// records to no disk.
struct ExceptionBlock {
    unsigned long command;
    size_t at;
    size_t size;
    size_t presentAt;
    int abilityByte;
};

const ExceptionBlock kBlocks[] = {
    {97, 16, 2564, 9, 20}, {98, 5156, 2584, 8, 21}, {99, 2580, 2576, 7, 22}, {101, 7740, 2564, 6, 19},
    {100, 10304, 2564, 5, 18},
};

bool contains(const std::vector<int> &values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool contains(const std::vector<unsigned long> &values, unsigned long value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

std::vector<std::string> blockLines(const char *callback, const std::vector<unsigned long> &commands)
{
    std::vector<std::string> lines;
    for (unsigned long command : commands) {
        for (const ExceptionBlock &b : kBlocks) {
            if (b.command == command)
                lines.push_back(std::string(callback) + " " + std::to_string(command) + " -1 " + std::to_string(b.size));
        }
    }
    return lines;
}

struct ExceptionCase {
    const char *name;
    std::vector<int> functionBytes;
    unsigned long failing;       // the command that answers -4, or 0
    int readResult;
    std::vector<unsigned long> reads;
    int saveResult;
    std::vector<unsigned long> saves;
};

TEST_F(CfgoraAlarmAreaTest, ExceptionsReadTheEventsTheDeviceHasAndSaveThemAll)
{
    const ExceptionCase cases[] = {
        {"no disk: storage events are not read but saved", {132, 18, 19, 20, 21, 22}, 0,
         7, {101, 100}, 7, {97, 98, 99, 101, 100}},
        {"every event", {18, 19, 20, 21, 22}, 0, 7, {97, 98, 99, 101, 100}, 7, {97, 98, 99, 101, 100}},
        {"no events", {132}, 0, 0, {}, 0, {}},
        {"none at all", {}, 0, 0, {}, 0, {}},
        {"storage low space only", {21}, 0, 7, {98}, 7, {98}},
        {"a failure stops", {18, 19, 20, 21, 22}, 99, -4, {97, 98, 99}, -4, {97, 98, 99}},
    };
    for (const ExceptionCase &c : cases) {
        SCOPED_TRACE(c.name);
        Cfgora_UnInit(kLogin);
        device = FakeDevice();
        for (int b : c.functionBytes)
            device.setFunctionByte(b, 1);
        loginWith(recorderSeed(4, 5), {{24, 5}, {71, 1}, {149, 1}, {151, 1}});
        for (const ExceptionBlock &b : kBlocks) {
            device.setRecord(b.command, -1, bytesOf(b.size, static_cast<unsigned char>(b.command)));
            device.setResult(Callback::Get, b.command, b.command == c.failing ? -4 : 7);
            device.setResult(Callback::Save, b.command, b.command == c.failing ? -4 : 7);
        }
        // Blocks after a failing one are not reached.
        auto reached = [&](const ExceptionBlock &b) {
            for (const ExceptionBlock &before : kBlocks) {
                if (&before == &b)
                    return true;
                if (before.command == c.failing)
                    return false;
            }
            return false;
        };
        HeapRecord record(sizeof(ABNORMAL_ALARM_CONFIG_INFO));
        record.fill(0xAB);
        auto *info = record.as<ABNORMAL_ALARM_CONFIG_INFO>();

        EXPECT_EQ(Cfgora_GetAbnormalAlarmConfigInfo(info, kLogin), c.readResult);
        EXPECT_EQ(calls(), blockLines("get", c.reads));
        const unsigned char flags[5] = {1, 1, 1, static_cast<unsigned char>(contains(c.functionBytes, 132) ? 0 : 1), 1};
        EXPECT_EQ(std::vector<unsigned char>(record.bytes(), record.bytes() + 5), std::vector<unsigned char>(flags, flags + 5));
        EXPECT_EQ(info->functionByte24, 5);
        EXPECT_EQ(info->isIpc, 0);
        EXPECT_EQ(info->digitalChannels, 5);
        for (const ExceptionBlock &b : kBlocks) {
            SCOPED_TRACE(b.command);
            const bool present = contains(c.reads, b.command);
            EXPECT_EQ(record.bytes()[b.presentAt], reached(b) ? present : 0xAB);
            // Blocks that were not read keep what the caller put there.
            const bool read = present && b.command != c.failing;
            EXPECT_EQ(record.bytes()[b.at], read ? b.command : 0xAB);
            EXPECT_EQ(record.bytes()[b.at + b.size - 1], read ? b.command : 0xAB);
        }

        for (const ExceptionBlock &b : kBlocks) {
            std::memset(record.bytes() + b.at, static_cast<int>(b.command + 1), b.size);
            record.bytes()[b.presentAt] = 0xAB;
        }
        device.clearCalls();
        EXPECT_EQ(Cfgora_SaveAbnormalAlarmConfigInfo(info, kLogin), c.saveResult);
        EXPECT_EQ(calls(), blockLines("save", c.saves));
        for (const ExceptionBlock &b : kBlocks) {
            SCOPED_TRACE(b.command);
            const bool has = contains(c.functionBytes, b.abilityByte);
            EXPECT_EQ(record.bytes()[b.presentAt], reached(b) ? has : 0xAB);
            if (contains(c.saves, b.command))
                EXPECT_EQ(device.record(b.command, -1), bytesOf(b.size, static_cast<unsigned char>(b.command + 1)));
        }
    }
    EXPECT_EQ(Cfgora_GetAbnormalAlarmConfigInfo(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveAbnormalAlarmConfigInfo(nullptr, kLogin), -1);
}

TEST_F(CfgoraAlarmAreaTest, ExceptionsWithoutAnAbilityRecordAskNothing)
{
    device.setResult(Callback::Get, 9, -1);
    loginWith(SystemInfoSeed());
    HeapRecord record(sizeof(ABNORMAL_ALARM_CONFIG_INFO));
    auto *info = record.as<ABNORMAL_ALARM_CONFIG_INFO>();
    EXPECT_EQ(Cfgora_GetAbnormalAlarmConfigInfo(info, kLogin), 0);
    EXPECT_EQ(Cfgora_SaveAbnormalAlarmConfigInfo(info, kLogin), 0);
    for (const ExceptionBlock &b : kBlocks) {
        EXPECT_TRUE(device.calls(Callback::Get, b.command).empty());
        EXPECT_TRUE(device.calls(Callback::Save, b.command).empty());
    }
}

// Alarm inputs.
constexpr int kCameraAlarmsByte = 25;
constexpr size_t kStateEntry = 214, kResolutionAt = 114, kStateAt = 164;

std::vector<unsigned char> channelStates(int channel, const char *state, const char *resolution)
{
    std::vector<unsigned char> bytes(13696, 0);
    std::memcpy(bytes.data() + kStateEntry * channel + kStateAt, state, std::strlen(state));
    std::memcpy(bytes.data() + kStateEntry * channel + kResolutionAt, resolution, std::strlen(resolution));
    return bytes;
}

struct AlarmInGetCase {
    const char *name;
    int analog, digital, localInputs;
    bool cameraAlarms;
    short skip;
    int index;
    int cameraResult;
    int result;
    std::vector<std::string> calls;
    int slot;                  // the camera-alarm slot read, or -1
    int isLocal;               // byte 166948, or -1 when not written
};

TEST_F(CfgoraAlarmAreaTest, AlarmInputGetReadsTheCameraSlotAndTheLocalInput)
{
    const std::vector<std::string> camera1 = {"get 157 1 2568", "get 102 -1 13696"};
    const AlarmInGetCase cases[] = {
        {"skip flag: the camera answer", 4, 4, 4, true, 1, 1, 3, 3, camera1, 1, 1},
        {"skip flag without camera alarms", 4, 4, 4, false, 1, 1, 3, -1, {}, -1, 1},
        {"camera and local input", 4, 4, 4, true, 0, 1, 3, 8, camera1 + std::vector<std::string>{"get 27 1 2568"}, 1, 1},
        {"local input only", 4, 4, 4, false, 0, 2, 3, 8, {"get 27 2 2568"}, -1, 1},
        {"no local inputs", 4, 4, 0, true, 0, 1, 3, 1, camera1, 1, -1},
        {"camera answering 0", 4, 4, 4, true, 0, 1, 0, 0, {"get 157 1 2568"}, 1, -1},
        {"failing camera", 4, 4, 4, true, 0, 1, -4, -4, {"get 157 1 2568"}, 1, -1},
        {"past the local inputs", 4, 4, 4, false, 0, 5, 3, -1, {}, -1, 0},
        {"a digital channel's alarm uses its own slot", 4, 4, 2, true, 0, 6, 3, 3,
         {"get 157 2 2568", "get 102 -1 13696"}, 2, 0},
        {"without analog channels", 0, 8, 0, true, 0, 6, 3, 1, {"get 157 6 2568", "get 102 -1 13696"}, 6, -1},
        {"slot past the entries", 4, 64, 4, true, 0, 68, 3, -1, {}, -1, -1},
        {"negative index", 4, 4, 4, true, 0, -1, 3, -1, {}, -1, -1},
    };
    for (const AlarmInGetCase &c : cases) {
        SCOPED_TRACE(c.name);
        Cfgora_UnInit(kLogin);
        device = FakeDevice();
        SystemInfoSeed seed = recorderSeed(c.analog, c.digital);
        seed.alarmIn = c.localInputs;
        loginWith(seed, {{kCameraAlarmsByte, c.cameraAlarms}});
        device.setRecord(157, FakeDevice::kAnyChannel, bytesOf(2568, 0x57));
        device.setRecord(27, FakeDevice::kAnyChannel, bytesOf(2568, 0x27));
        device.setRecord(102, FakeDevice::kAnyChannel, channelStates(c.slot < 0 ? 0 : c.slot, "Connected", "1080P"));
        device.setResult(Callback::Get, 157, c.cameraResult);
        device.setResult(Callback::Get, 27, 8);
        HeapRecord record(sizeof(ALARM_IN_CONFIG_INFO));
        record.fill(0xAB);
        auto *info = record.as<ALARM_IN_CONFIG_INFO>();

        EXPECT_EQ(Cfgora_GetAlarmInConfigInfo(info, c.skip, c.index, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        if (c.calls.empty() && c.result == -1 && c.isLocal == -1) {
            EXPECT_EQ(record.bytes()[0], 0xAB);  // refused before anything was written
            continue;
        }
        EXPECT_EQ(info->cameraAlarms, c.cameraAlarms);
        EXPECT_EQ(info->localInputs, c.localInputs);
        EXPECT_EQ(info->digitalChannels, c.digital);
        EXPECT_EQ(info->analogChannels, c.analog);
        EXPECT_EQ(info->isLocalInput, c.isLocal < 0 ? 0xAB : c.isLocal);
        for (int s = 0; s < 64; ++s) {
            const bool read = s == c.slot && c.cameraResult >= 0;
            EXPECT_EQ(info->cameraAlarm[s][1], read ? 0x57 : 0xAB) << "slot " << s;
        }
        const bool localRead = std::find(c.calls.begin(), c.calls.end(), "get 27 " + std::to_string(c.index) + " 2568")
            != c.calls.end();
        EXPECT_EQ(info->localAlarm[2567], localRead ? 0x27 : 0xAB);
        if (c.calls.size() >= 2 && c.calls[1] == "get 102 -1 13696") {
            EXPECT_EQ(info->cameraConnected, 1);
            EXPECT_EQ(info->cameraAlarm[c.slot][0], 0x57);
        }
    }
}

struct ConnectionCase {
    const char *state;
    const char *resolution;
    unsigned char connected;
};

TEST_F(CfgoraAlarmAreaTest, AConnectedCameraNeedsAKnownResolution)
{
    const ConnectionCase cases[] = {
        {"Connected", "1080P", 1},
        {"Connected", "Unknown", 0},
        {"Connected", "UnKnown", 1},
        {"Connected", "", 1},
        {"Offline", "1080P", 0},
        {"Connected ", "1080P", 0},
        {"", "", 0},
    };
    // Index 6 of four analog channels reads and tests slot 2; slot 6 stays as it was.
    SystemInfoSeed seed = recorderSeed(4, 4);
    seed.alarmIn = 0;
    loginWith(seed, {{kCameraAlarmsByte, 1}});
    device.setRecord(157, 2, bytesOf(2568, 0x57));
    for (const ConnectionCase &c : cases) {
        SCOPED_TRACE(std::string(c.state) + "/" + c.resolution);
        device.setRecord(102, FakeDevice::kAnyChannel, channelStates(2, c.state, c.resolution));
        HeapRecord record(sizeof(ALARM_IN_CONFIG_INFO));
        record.fill(0xAB);
        auto *info = record.as<ALARM_IN_CONFIG_INFO>();
        EXPECT_EQ(Cfgora_GetAlarmInConfigInfo(info, 0, 6, kLogin), 1);
        EXPECT_EQ(info->cameraConnected, c.connected);
        EXPECT_EQ(info->cameraAlarm[2][0], c.connected ? 0x57 : 0);
        EXPECT_EQ(info->cameraAlarm[2][1], 0x57);
        EXPECT_EQ(info->cameraAlarm[6][0], 0xAB);
    }
    // A state text filling its whole field is compared within it.
    std::vector<unsigned char> full(13696, 'C');
    device.setRecord(102, FakeDevice::kAnyChannel, full);
    HeapRecord record(sizeof(ALARM_IN_CONFIG_INFO));
    EXPECT_EQ(Cfgora_GetAlarmInConfigInfo(record.as<ALARM_IN_CONFIG_INFO>(), 0, 6, kLogin), 1);
    EXPECT_EQ(record.as<ALARM_IN_CONFIG_INFO>()->cameraConnected, 0);
}

struct AlarmInSaveCase {
    const char *name;
    int analog, localInputs;   // in the caller's record
    bool cameraAlarms;
    int index;
    int localResult;
    int result;
    std::vector<std::string> calls;
    int isLocal;               // byte 166948, or -1 when not written
};

TEST_F(CfgoraAlarmAreaTest, AlarmInputSaveWritesTheLocalInputThenTheCameraSlot)
{
    const AlarmInSaveCase cases[] = {
        {"local input and camera", 4, 4, true, 1, 1, 9, {"save 27 1 2568", "save 157 1 2568"}, 1},
        {"local input answering 0", 4, 4, true, 1, 0, 0, {"save 27 1 2568"}, 1},
        {"failing local input", 4, 4, true, 1, -4, -4, {"save 27 1 2568"}, 1},
        {"local input without camera alarms", 4, 4, false, 1, 5, 5, {"save 27 1 2568"}, 1},
        {"a digital channel's alarm", 4, 4, true, 6, 1, 9, {"save 157 2 2568"}, 0},
        {"no local inputs", 4, 0, true, 1, 1, 9, {"save 157 1 2568"}, 0},
        {"nothing to write", 4, 4, false, 5, 1, 0, {}, 0},
        {"slot past the entries", 4, 4, true, 68, 1, -1, {}, -1},
    };
    loginWith(SystemInfoSeed());
    device.setResult(Callback::Save, 157, 9);
    for (const AlarmInSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        device.clearCalls();
        device.setResult(Callback::Save, 27, c.localResult);
        HeapRecord record(sizeof(ALARM_IN_CONFIG_INFO));
        record.fill(0xAB);
        auto *info = record.as<ALARM_IN_CONFIG_INFO>();
        info->cameraAlarms = c.cameraAlarms;
        info->analogChannels = c.analog;
        info->localInputs = c.localInputs;
        for (int s = 0; s < 64; ++s)
            info->cameraAlarm[s][0] = static_cast<unsigned char>(s);
        info->localAlarm[0] = 0x27;

        EXPECT_EQ(Cfgora_SaveAlarmInConfigInfo(info, 1, c.index, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(info->isLocalInput, c.isLocal < 0 ? 0xAB : c.isLocal);
        for (const CallRecord &call : device.calls(Callback::Save, 157))
            EXPECT_EQ(device.record(157, call.channel).at(0), call.channel);
    }
    EXPECT_EQ(Cfgora_GetAlarmInConfigInfo(nullptr, 0, 0, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveAlarmInConfigInfo(nullptr, 0, 0, kLogin), -1);
}

} // namespace
