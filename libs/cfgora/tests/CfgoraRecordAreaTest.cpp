// The record and snapshot areas: which device records a get reads and a save writes, for one
// channel and for the whole device, and what lands in the flat record.
#include "CfgoraAreaTest.h"

using namespace cfgora_test;

namespace {

constexpr int kLocalAlarmByte = 16, kUsbByte = 114, kBreviaryByte = 178;

class CfgoraRecordAreaTest : public CfgoraAreaTest
{
};

struct RecordGetCase {
    const char *name;
    int channel;
    int stateResult, switchesResult, settingsResult;
    int result;
    std::vector<std::string> calls;
    unsigned char stateRead;
    unsigned char settings;    // the first byte of the channel's settings in the record
};

TEST_F(CfgoraRecordAreaTest, RecordSettingsGetReadsStateSwitchesAndTheChannel)
{
    const std::vector<std::string> all = {"get 167 -1 4", "get 124 -1 4", "get 23 0 1360"};
    const RecordGetCase cases[] = {
        {"-1 reads channel 0", -1, 1, 1, 5, 5, all, 1, 0x30},
        {"a channel of its own", 5, 1, 1, 1, 1, {"get 167 -1 4", "get 124 -1 4", "get 23 5 1360"}, 1, 0x35},
        {"failing state read", -1, -4, 1, 1, 1, all, 0, 0x30},
        {"state read answering 0", -1, 0, 1, 1, 1, all, 0, 0x30},
        {"failing switches read", -1, 1, -4, 1, -4, {"get 167 -1 4", "get 124 -1 4"}, 1, 0},
        {"switches answering 0", -1, 1, 0, 6, 6, all, 1, 0x30},
        {"failing settings read", 2, 1, 1, -9, -9, {"get 167 -1 4", "get 124 -1 4", "get 23 2 1360"}, 1, 0},
    };
    loginWith(SystemInfoSeed(), {{kLocalAlarmByte, 1}, {kUsbByte, 1}});
    device.setRecord(167, FakeDevice::kAnyChannel, {7, 7, 7, 7});
    device.setRecord(124, FakeDevice::kAnyChannel, {1, 2, 3, 4});
    device.setRecord(23, 0, bytesOf(1360, 0x30));
    device.setRecord(23, 5, bytesOf(1360, 0x35));
    for (const RecordGetCase &c : cases) {
        SCOPED_TRACE(c.name);
        device.clearCalls();
        device.setResult(Callback::Get, 167, c.stateResult);
        device.setResult(Callback::Get, 124, c.switchesResult);
        device.setResult(Callback::Get, 23, c.settingsResult);
        HeapRecord record(sizeof(RECORDSETTING_CONFIG));
        record.fill(0xAB);
        auto *info = record.as<RECORDSETTING_CONFIG>();

        EXPECT_EQ(Cfgora_GetRecordConfigInfo(info, c.channel, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(info->localAlarmSupported, 1);
        EXPECT_EQ(info->sdSupported, 0);
        EXPECT_EQ(info->usbSupported, 1);
        EXPECT_EQ(info->recordStateRead, c.stateRead);
        EXPECT_EQ(info->recordState[0], c.stateResult < 0 ? 0 : 7);
        EXPECT_EQ(info->storageSwitches[3], c.switchesResult < 0 ? 0 : 4);
        EXPECT_EQ(info->channelSettings[0], c.settings);
        EXPECT_EQ(info->channelSettings[1359], c.settings);
    }
}

struct RecordSaveCase {
    const char *name;
    int analog, digital;
    int channel;
    int switchesResult;
    std::vector<int> settingsResults;  // one per write, then 1
    int result;
    std::vector<std::string> calls;
};

TEST_F(CfgoraRecordAreaTest, RecordSettingsSaveWritesSwitchesThenTheChannels)
{
    const std::vector<std::string> switches = {"save 124 -1 4"};
    const RecordSaveCase cases[] = {
        {"one channel", 4, 0, 2, 1, {6}, 6, switches + saves(23, 2, 3, 1360)},
        {"every analog and digital channel", 4, 4, -1, 1, {1, 1, 1, 1, 1, 1, 1, 9}, 9, switches + saves(23, 0, 8, 1360)},
        {"failing switches", 4, 4, -1, -4, {}, -4, switches},
        {"failing switches, one channel", 4, 4, 3, -4, {}, -4, switches},
        {"0 goes on, a failure stops", 4, 4, -1, 1, {1, 0, -5}, -5, switches + saves(23, 0, 3, 1360)},
        {"no channels", 0, 0, -1, 3, {}, 3, switches},
        {"more channels than the record holds", 80, 20, -1, 1, {}, 1, switches + saves(23, 0, 64, 1360)},
    };
    for (const RecordSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        device = FakeDevice();
        loginWith(recorderSeed(c.analog, c.digital));
        device.setResult(Callback::Save, 124, c.switchesResult);
        device.scriptResults(Callback::Save, 23, c.settingsResults);
        HeapRecord record(sizeof(RECORDSETTING_CONFIG));
        auto *info = record.as<RECORDSETTING_CONFIG>();
        for (size_t i = 0; i < sizeof(info->channelSettings); ++i)
            info->channelSettings[i] = static_cast<unsigned char>(i * 7);
        info->storageSwitches[1] = 1;

        EXPECT_EQ(Cfgora_SaveRecordConfigInfo(info, c.channel, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        const std::vector<unsigned char> settings(info->channelSettings, info->channelSettings + 1360);
        for (const CallRecord &call : device.calls(Callback::Save, 23))
            EXPECT_EQ(device.record(23, call.channel), settings) << "channel " << call.channel;
        EXPECT_EQ(device.record(124, -1), std::vector<unsigned char>({0, 1, 0, 0}));
        EXPECT_TRUE(device.calls(Callback::Save, 167).empty());
        Cfgora_UnInit(kLogin);
    }
}

TEST_F(CfgoraRecordAreaTest, SnapshotSettingsPassTheChannelOnUnchanged)
{
    loginWith(SystemInfoSeed());
    device.setRecord(58, -1, bytesOf(1000, 0x58));
    device.setResult(Callback::Get, 58, 4);
    HeapRecord record(sizeof(SDK_SnapshotConfig));
    record.fill(0xAB);

    EXPECT_EQ(Cfgora_GetSnapshotConfigInfo(record.as<SDK_SnapshotConfig>(), -1, kLogin), 4);
    EXPECT_EQ(record.bytes()[999], 0x58);
    EXPECT_EQ(record.bytes()[1000], 0);  // cleared before the read
    device.setResult(Callback::Save, 58, 3);
    EXPECT_EQ(Cfgora_SaveSnapshotConfigInfo(record.as<SDK_SnapshotConfig>(), -1, kLogin), 3);
    EXPECT_EQ(calls(), std::vector<std::string>({"get 58 -1 1356", "save 58 -1 1356"}));
    EXPECT_EQ(Cfgora_GetSnapshotConfigInfo(nullptr, 0, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveSnapshotConfigInfo(nullptr, 0, kLogin), -1);
}

struct ScheduleGetCase {
    const char *name;
    int channel;
    bool breviary;
    int scheduleResult, breviaryResult;
    int result;
    std::vector<std::string> calls;
};

TEST_F(CfgoraRecordAreaTest, SnapScheduleGetReadsTheChannelsEntry)
{
    const ScheduleGetCase cases[] = {
        {"-1 reads channel 0", -1, false, 3, 1, 3, {"get 252 0 9236"}},
        {"with the breviary part", 5, true, 3, 4, 4, {"get 252 5 9236", "get 259 5 8"}},
        {"failing entry", 5, true, -4, 1, -4, {"get 252 5 9236"}},
        {"entry answering 0", 5, true, 0, 2, 2, {"get 252 5 9236", "get 259 5 8"}},
        {"last channel", 63, false, 1, 1, 1, {"get 252 63 9236"}},
        {"past the entries", 64, true, 1, 1, -1, {}},
        {"below -1", -2, true, 1, 1, -1, {}},
    };
    for (const ScheduleGetCase &c : cases) {
        SCOPED_TRACE(c.name);
        device = FakeDevice();
        loginWith(SystemInfoSeed(), {{kBreviaryByte, c.breviary}});
        device.setRecord(252, FakeDevice::kAnyChannel, bytesOf(9236, 0x52));
        device.setRecord(259, FakeDevice::kAnyChannel, bytesOf(8, 0x59));
        device.setResult(Callback::Get, 252, c.scheduleResult);
        device.setResult(Callback::Get, 259, c.breviaryResult);
        HeapRecord record(sizeof(SNAPSCHDULE_CONFIG));
        record.fill(0xAB);
        auto *info = record.as<SNAPSCHDULE_CONFIG>();

        EXPECT_EQ(Cfgora_GetSnapScheduleConfigInfo(info, c.channel, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        if (c.result == -1) {
            EXPECT_EQ(record.bytes()[0], 0xAB);  // untouched
        } else {
            const int entry = c.channel == -1 ? 0 : c.channel;
            for (int i = 0; i < 64; ++i) {
                const unsigned char expected = (i == entry && c.scheduleResult >= 0) ? 0x52 : 0;
                EXPECT_EQ(info->channels[i][0], expected) << "entry " << i;
                EXPECT_EQ(info->channels[i][9235], expected) << "entry " << i;
            }
            EXPECT_EQ(info->breviary[7], c.breviary && c.scheduleResult >= 0 ? 0x59 : 0);
        }
        Cfgora_UnInit(kLogin);
    }
}

struct ScheduleSaveCase {
    const char *name;
    int analog, digital;
    int channel;
    bool breviary;
    std::vector<int> scheduleResults;
    int result;
    std::vector<std::string> calls;
};

TEST_F(CfgoraRecordAreaTest, SnapScheduleSaveWritesAnalogEntriesAndTheBreviaryPart)
{
    const ScheduleSaveCase cases[] = {
        {"-1 writes only analog channels, breviary for -1", 4, 4, -1, true, {}, 5,
         saves(252, 0, 4, 9236) + std::vector<std::string>{"save 259 -1 8"}},
        {"-1 without breviary answers the last write", 4, 4, -1, false, {1, 1, 1, 7}, 7, saves(252, 0, 4, 9236)},
        {"-1 without analog channels", 0, 8, -1, false, {}, 0, {}},
        {"one channel with breviary", 4, 0, 2, true, {}, 5, {"save 252 2 9236", "save 259 2 8"}},
        {"0 goes on, a failure stops", 4, 0, -1, true, {0, -3}, -3, saves(252, 0, 2, 9236)},
        {"failing one channel", 4, 0, 1, true, {-3}, -3, {"save 252 1 9236"}},
        {"more analog channels than the record holds", 80, 0, -1, false, {}, 1, saves(252, 0, 64, 9236)},
        {"past the entries", 4, 0, 64, true, {}, -1, {}},
    };
    for (const ScheduleSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        device = FakeDevice();
        loginWith(recorderSeed(c.analog, c.digital), {{kBreviaryByte, c.breviary}});
        device.scriptResults(Callback::Save, 252, c.scheduleResults);
        device.setResult(Callback::Save, 259, 5);
        HeapRecord record(sizeof(SNAPSCHDULE_CONFIG));
        auto *info = record.as<SNAPSCHDULE_CONFIG>();
        for (int i = 0; i < 64; ++i)
            info->channels[i][0] = static_cast<unsigned char>(i + 1);
        info->breviary[0] = 0x59;

        EXPECT_EQ(Cfgora_SaveSnapScheduleConfigInfo(info, c.channel, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        for (const CallRecord &call : device.calls(Callback::Save, 252))
            EXPECT_EQ(device.record(252, call.channel).at(0), call.channel + 1) << "each channel its own entry";
        Cfgora_UnInit(kLogin);
    }
}

TEST_F(CfgoraRecordAreaTest, TheHeadsKeepTheReportedCountsThatLoopsAreBoundedBy)
{
    loginWith(recorderSeed(80, 0));
    HeapRecord schedule(sizeof(SNAPSCHDULE_CONFIG));
    EXPECT_EQ(Cfgora_SaveSnapScheduleConfigInfo(schedule.as<SNAPSCHDULE_CONFIG>(), -1, kLogin), 1);
    EXPECT_EQ(device.calls(Callback::Save, 252).size(), 64u);

    HeapRecord blind(sizeof(SHELTER_ALARM_CONFIG_INFO));
    EXPECT_EQ(Cfgora_GetShelterAlarmConfigInfo(blind.as<SHELTER_ALARM_CONFIG_INFO>(), 0, kLogin), 1);
    EXPECT_EQ(blind.as<SHELTER_ALARM_CONFIG_INFO>()->head.analogChannels, 80);
    HeapRecord alarmOut(sizeof(ALARM_OUT_CONFIG_INFO));
    EXPECT_EQ(Cfgora_GetAlarmOutConfigInfo(alarmOut.as<ALARM_OUT_CONFIG_INFO>(), kLogin), 1);
    EXPECT_EQ(alarmOut.as<ALARM_OUT_CONFIG_INFO>()->analogChannels, 80);
}

TEST_F(CfgoraRecordAreaTest, NullRecordsAreRefusedWithoutACall)
{
    loginWith(SystemInfoSeed());
    EXPECT_EQ(Cfgora_GetRecordConfigInfo(nullptr, 0, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveRecordConfigInfo(nullptr, -1, kLogin), -1);
    EXPECT_EQ(Cfgora_GetSnapScheduleConfigInfo(nullptr, 0, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveSnapScheduleConfigInfo(nullptr, -1, kLogin), -1);
    EXPECT_TRUE(calls().empty());
}

} // namespace
