// Motion detection: what a get gathers around the motion record (human detection, its ability
// block, the voice tips, the motion region), and the two saves.
#include <cstring>

#include "CConfigManager.h"
#include "CfgoraAreaTest.h"

using namespace cfgora_test;

namespace {

enum {
    kHumanDetectionByte = 34,
    kNvrHumanByte = 36,
    kNvrNewHumanByte = 38,
    kPedestrianByte = 39,
    kShowSenseByte = 142,
    kVoiceTipsByte = 202,
};

// A remote-ability answer: bytes 144 on hold this value plus the offset.
std::vector<unsigned char> abilityAnswer(unsigned char base)
{
    std::vector<unsigned char> bytes(208, 0);
    for (size_t i = 144; i < 208; ++i)
        bytes[i] = static_cast<unsigned char>(base + (i - 144));
    return bytes;
}

// The voice-tip answer with `count` in its head and as many entries as its 15748 bytes hold.
std::vector<unsigned char> voiceTips(int count)
{
    std::vector<unsigned char> bytes(15748, 0);
    std::memcpy(bytes.data() + 144, &count, sizeof(count));
    for (int i = 0; i < 100; ++i) {
        unsigned char *entry = bytes.data() + 148 + 156 * i;
        const int value = 1000 + i;
        std::memcpy(entry, &value, sizeof(value));
        std::memset(entry + 4, 'a' + i % 26, 149);
        entry[154] = entry[155] = 0xEE;   // not copied
    }
    return bytes;
}

class CfgoraMotionTest : public CfgoraAreaTest
{
protected:
    void seedDevice()
    {
        device.setRecord(13, FakeDevice::kAnyChannel, {1, 2, 3, 4, 5, 6, 7, 8});
        device.setRecord(24, FakeDevice::kAnyChannel, bytesOf(2696, 0x24));
        device.setRecord(302, FakeDevice::kAnyChannel, bytesOf(1056, 0x30));
        device.setAbility(4, FakeDevice::kAnyChannel, abilityAnswer(0x40));
        device.setAbility(7, FakeDevice::kAnyChannel, abilityAnswer(0x70));
        device.setAbility(8, FakeDevice::kAnyChannel, abilityAnswer(0x80));
    }
    static SystemInfoSeed camera()
    {
        SystemInfoSeed seed = recorderSeed(1, 0);
        seed.deviceType = 2;
        return seed;
    }
};

struct MotionGetCase {
    const char *name;
    SystemInfoSeed seed;
    std::vector<int> functionBytes;
    int channel;
    std::vector<std::string> calls;
    int result;
    unsigned char humanFlags[4];     // bytes 6 to 9
    bool humanRead;                  // the channel's human-detection record was read
    unsigned char ability;           // first byte of the channel's ability block
    unsigned char showSense;
};

TEST_F(CfgoraMotionTest, GetGathersWhatTheChannelsEditorNeeds)
{
    const SystemInfoSeed nvr = recorderSeed(4, 4);
    const MotionGetCase cases[] = {
        {"-1 reads channel 0", nvr, {}, -1, {"get 13 -2 8", "get 24 0 2696", "remote 4 0 208"}, 3, {0, 0, 0x40, 0}, false,
         0, 1},
        {"an analog channel of a recorder with camera-side human detection", nvr, {kNvrHumanByte}, 2,
         {"get 13 -2 8", "get 24 2 2696", "remote 4 2 208"}, 3, {0, 1, 0x42, 0}, false, 0, 1},
        {"a digital channel", nvr, {kNvrHumanByte}, 6,
         {"get 13 0 8", "get 24 6 2696", "remote 4 6 208", "get 302 6 1056", "remote 8 6 208"}, 5,
         {0, 1, 0x46, 0}, true, 0x80, 0},
        {"a digital channel, the newer human detection", nvr, {kNvrNewHumanByte, kShowSenseByte}, 6,
         {"get 13 0 8", "get 24 6 2696", "remote 4 6 208", "get 302 6 1056", "remote 8 6 208"}, 5,
         {0, 1, 0x46, 0}, true, 0x80, 1},
        {"a digital channel without camera-side human detection", nvr, {}, 6,
         {"get 13 0 8", "get 24 6 2696", "remote 4 6 208"}, 3, {0, 0, 0x46, 0}, false, 0, 0},
        {"a camera detecting humans", camera(), {kHumanDetectionByte, kPedestrianByte}, -1,
         {"get 13 -2 8", "get 24 0 2696", "get 302 0 1056", "remote 7 0 208"}, 7, {1, 0, 1, 0}, true, 0x70, 1},
        {"a camera without human detection", camera(), {}, 0, {"get 13 -2 8", "get 24 0 2696"}, 2, {0, 0, 0, 0},
         false, 0, 1},
        {"a recorder detecting humans itself", nvr, {kHumanDetectionByte}, 1,
         {"get 13 -2 8", "get 24 1 2696", "get 302 1 1056", "remote 4 1 208"}, 3, {1, 0, 0x41, 0}, true, 0, 1},
    };
    for (const MotionGetCase &c : cases) {
        SCOPED_TRACE(c.name);
        Cfgora_UnInit(kLogin);
        device = FakeDevice();
        for (int b : c.functionBytes)
            device.setFunctionByte(b, 1);
        loginWith(c.seed);
        seedDevice();
        device.setResult(Callback::Get, 24, 2);
        device.setResult(Callback::Remote, 4, 3);
        device.setResult(Callback::Remote, 8, 5);
        device.setResult(Callback::Remote, 7, 7);
        HeapRecord record(sizeof(MOTION_ALARM_CONFIG_INFO));
        record.fill(0xAB);
        auto *info = record.as<MOTION_ALARM_CONFIG_INFO>();

        EXPECT_EQ(Cfgora_GetMotionAlarmConfigInfo(info, c.channel, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        const int channel = c.channel < 0 ? 0 : c.channel;
        EXPECT_EQ(std::vector<unsigned char>(record.bytes() + 6, record.bytes() + 10),
                  std::vector<unsigned char>(c.humanFlags, c.humanFlags + 4));
        EXPECT_EQ(record.bytes()[10], 0);   // the record is cleared first
        EXPECT_EQ(info->digitalChannels, c.seed.digital);
        EXPECT_EQ(info->analogChannels, c.seed.analog);
        EXPECT_EQ(info->alarmOutputs, c.seed.alarmOut);
        EXPECT_EQ(std::vector<unsigned char>(info->region, info->region + 8),
                  std::vector<unsigned char>({1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(info->motion[2695], 0x24);
        EXPECT_EQ(info->showSenseAndRegion, c.showSense);
        EXPECT_EQ(info->human[channel][1055], c.humanRead ? 0x30 : 0);
        EXPECT_EQ(info->humanAbility[channel][0], c.ability);
        EXPECT_EQ(info->humanAbility[channel][63], c.ability ? c.ability + 63 : 0);
        EXPECT_EQ(info->voiceTipCount, 0);
    }
}

TEST_F(CfgoraMotionTest, FailedReadsEndTheGetAndFailedAbilityRequestsLeaveZeros)
{
    loginWith(recorderSeed(4, 4), {{kHumanDetectionByte, 1}, {kNvrHumanByte, 1}});
    seedDevice();
    HeapRecord record(sizeof(MOTION_ALARM_CONFIG_INFO));
    auto *info = record.as<MOTION_ALARM_CONFIG_INFO>();

    device.setResult(Callback::Get, 24, -4);
    EXPECT_EQ(Cfgora_GetMotionAlarmConfigInfo(info, 6, kLogin), -4);
    EXPECT_EQ(calls(), std::vector<std::string>({"get 13 0 8", "get 24 6 2696"}));

    device.clearCalls();
    device.setResult(Callback::Get, 24, 1);
    device.scriptResults(Callback::Get, 302, {1, -7});
    EXPECT_EQ(Cfgora_GetMotionAlarmConfigInfo(info, 6, kLogin), -7);
    EXPECT_EQ(calls(), std::vector<std::string>({"get 24 6 2696", "get 302 6 1056", "remote 4 6 208", "get 302 6 1056"}));

    // The last call's answer is the result, even a failed ability request's.
    device.clearCalls();
    device.setResult(Callback::Remote, 8, -2);
    device.setResult(Callback::Remote, 4, -3);
    EXPECT_EQ(Cfgora_GetMotionAlarmConfigInfo(info, 6, kLogin), -2);
    EXPECT_EQ(info->humanPedestrian, 0);
    EXPECT_EQ(info->humanAbility[6][0], 0);
    EXPECT_EQ(info->human[6][0], 0x30);
}

struct VoiceTipCase {
    const char *name;
    int answer;
    int count;          // in the answer
    int listed;         // entries in the record
};

TEST_F(CfgoraMotionTest, VoiceTipsComeFromTheWholeAnswerBufferAndAreLimitedToTheList)
{
    const VoiceTipCase cases[] = {
        {"three", 1, 3, 3},
        {"more than the list holds", 1, 150, 100},
        {"all the list holds", 1, 100, 100},
        {"a negative count", 1, -5, 0},
        {"failing", -4, 3, 0},
        {"answering 0", 0, 3, 0},
    };
    loginWith(recorderSeed(4, 0), {{kVoiceTipsByte, 1}});
    seedDevice();
    HeapRecord first(sizeof(MOTION_ALARM_CONFIG_INFO));
    Cfgora_GetMotionAlarmConfigInfo(first.as<MOTION_ALARM_CONFIG_INFO>(), 0, kLogin);  // fetches the region
    for (const VoiceTipCase &c : cases) {
        SCOPED_TRACE(c.name);
        device.clearCalls();
        device.setAbility(6, -1, voiceTips(c.count));
        device.setResult(Callback::Remote, 6, c.answer);
        HeapRecord record(sizeof(MOTION_ALARM_CONFIG_INFO));
        auto *info = record.as<MOTION_ALARM_CONFIG_INFO>();

        EXPECT_EQ(Cfgora_GetMotionAlarmConfigInfo(info, 0, kLogin), 1);
        EXPECT_EQ(calls(), std::vector<std::string>({"get 24 0 2696", "remote 6 -1 15748", "remote 4 0 208"}));
        EXPECT_EQ(info->voiceTips, 1);
        EXPECT_EQ(info->voiceTipCount, c.listed);
        for (int i = 0; i < 100; ++i) {
            const tagTulmo_VoiceTip &tip = info->voiceTipList[i];
            EXPECT_EQ(tip.value, i < c.listed ? 1000 + i : 0) << "entry " << i;
            EXPECT_EQ(tip.text[148], i < c.listed ? 'a' + i % 26 : 0) << "entry " << i;
            EXPECT_EQ(tip.reserved154[0], 0) << "entry " << i;
        }
    }
}

struct MotionSaveCase {
    const char *name;
    const char *version;
    std::vector<int> functionBytes;
    int channel;
    unsigned char recorderHuman;     // byte 7 of the caller's record
    std::vector<unsigned char> trigger;
    int motionResult, triggerResult;
    int result;
    std::vector<std::string> calls;
};

TEST_F(CfgoraMotionTest, SaveWritesHumanDetectionMotionAndTheRepeatTheCameraAsksFor)
{
    const MotionSaveCase cases[] = {
        {"a repeat asked for", "V4.02.R11", {}, 3, 1, {0, 0, 1}, 1, 1, 9,
         {"save 302 3 1056", "save 24 3 2696", "get 314 3 3", "save 315 3 2696"}},
        {"no repeat asked for", "V4.02.R11", {}, 3, 1, {0, 0, 0}, 1, 1, 1,
         {"save 302 3 1056", "save 24 3 2696", "get 314 3 3"}},
        {"the repeat question failing", "V4.02.R11", {}, 3, 1, {1, 1, 1}, 1, 0, 0,
         {"save 302 3 1056", "save 24 3 2696", "get 314 3 3"}},
        {"failing motion record", "V4.02.R11", {}, 3, 1, {1, 1, 1}, -4, 1, -4, {"save 302 3 1056", "save 24 3 2696"}},
        {"no human detection", "V4.02.R11", {}, 3, 0, {1, 1, 1}, 6, 1, 6, {"save 24 3 2696"}},
        {"human detection on the device", "V4.02.R11", {kHumanDetectionByte}, 3, 0, {1, 1, 1}, 6, 1, 6,
         {"save 302 3 1056", "save 24 3 2696"}},
        {"all channels with the newer human detection", "V4.02.R11", {kNvrNewHumanByte}, -1, 1, {}, 1, 1, 9,
         {"save 24 255 2696", "save 315 255 2696"}},
        {"all channels", "V4.02.R11", {kNvrHumanByte}, -1, 1, {}, 4, 1, 4, {"save 24 255 2696"}},
        {"all channels, motion answering 0", "V4.02.R11", {kNvrNewHumanByte}, -1, 1, {}, 0, 1, 0, {"save 24 255 2696"}},
        {"all channels on old firmware", "V2.62.R06", {kNvrNewHumanByte}, -1, 1, {}, 1, 1, -1005, {}},
        {"past the entries", "V4.02.R11", {}, 64, 1, {}, 1, 1, -1, {}},
    };
    for (const MotionSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        Cfgora_UnInit(kLogin);
        device = FakeDevice();
        for (int b : c.functionBytes)
            device.setFunctionByte(b, 1);
        loginWith(recorderSeed(4, 4, c.version));
        device.setRecord(314, 3, c.trigger);
        device.setResult(Callback::Save, 24, c.motionResult);
        device.setResult(Callback::Get, 314, c.triggerResult);
        device.setResult(Callback::Save, 315, 9);
        HeapRecord record(sizeof(MOTION_ALARM_CONFIG_INFO));
        auto *info = record.as<MOTION_ALARM_CONFIG_INFO>();
        info->nvrHumanDetection = c.recorderHuman;
        std::memset(info->motion, 0x24, sizeof(info->motion));
        for (int i = 0; i < 64; ++i)
            info->human[i][0] = static_cast<unsigned char>(i);

        EXPECT_EQ(Cfgora_SaveMotionAlarmConfigInfo(info, c.channel, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        for (unsigned long command : {24ul, 315ul}) {
            for (const CallRecord &call : device.calls(Callback::Save, command))
                EXPECT_EQ(device.record(command, call.channel), bytesOf(2696, 0x24));
        }
        for (const CallRecord &call : device.calls(Callback::Save, 302))
            EXPECT_EQ(device.record(302, call.channel).at(0), call.channel);
    }
    EXPECT_EQ(Cfgora_GetMotionAlarmConfigInfo(nullptr, 0, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveMotionAlarmConfigInfo(nullptr, -1, kLogin), -1);
}

TEST_F(CfgoraMotionTest, RegionAndTheSenseFlagComeFromTheLoginsRecords)
{
    device.setFunctionByte(kShowSenseByte, 1);
    loginWith(recorderSeed(4, 4));
    seedDevice();
    CMotionDetect *motion = GetConfigManager(kLogin)->GetAlarmManager()->GetMotionDetect();
    EXPECT_TRUE(motion->IsShowSenseAndRegion());
    HeapRecord record(sizeof(MOTION_ALARM_CONFIG_INFO));
    ASSERT_EQ(Cfgora_GetMotionAlarmConfigInfo(record.as<MOTION_ALARM_CONFIG_INFO>(), 5, kLogin), 1);
    EXPECT_EQ(std::vector<unsigned char>(motion->GetMotionDetectRegion(), motion->GetMotionDetectRegion() + 8),
              std::vector<unsigned char>({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(record.as<MOTION_ALARM_CONFIG_INFO>()->showSenseAndRegion, 1);

    Cfgora_UnInit(kLogin);
    device.setResult(Callback::Get, 9, -1);
    loginWith(recorderSeed(4, 4));
    EXPECT_FALSE(GetConfigManager(kLogin)->GetAlarmManager()->GetMotionDetect()->IsShowSenseAndRegion());
}

} // namespace
