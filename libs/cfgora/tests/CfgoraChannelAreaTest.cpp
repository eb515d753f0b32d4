// The channel areas: digital channels, the remote-channel record, the searches, the address
// change, the decoder channel states, the channel mode with its build-date flag, channel names.
#include <cstring>

#include "CfgoraAreaTest.h"

using namespace cfgora_test;

namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<std::pair<int, int>>;

constexpr int kCHnDAModeByte = 10, kProtocolMacByte = 73, kOnvifClientByte = 116, kNvrByte = 119,
              kPlaybackMaxNumByte = 118, kTimeSyncShieldByte = 140, kDecodeTimeZoneByte = 141;
constexpr size_t kEntrySize = sizeof(SDK_NetDigitChnConfig);

class CfgoraChannelAreaTest : public CfgoraAreaTest
{
};

struct BuildDateCase {
    int year, month, day;
    unsigned char flag;
};

TEST_F(CfgoraChannelAreaTest, ChannelModeFlagFollowsTheBuildDateInEitherCalendar)
{
    const BuildDateCase cases[] = {
        {2014, 7, 29, 0}, {2014, 7, 30, 1}, {2014, 8, 1, 1}, {2015, 1, 1, 1}, {2013, 12, 31, 0}, {2014, 6, 30, 0},
        {1393, 5, 8, 0}, {1393, 5, 9, 1}, {1393, 6, 1, 1}, {1394, 1, 1, 1}, {1392, 12, 29, 0}, {1999, 1, 1, 1},
        {2000, 1, 1, 0},
    };
    for (const BuildDateCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        SystemInfoSeed seed;
        seed.year = c.year;
        seed.month = c.month;
        seed.day = c.day;
        relogin(seed, {{kPlaybackMaxNumByte, 1}});
        HeapRecord record(sizeof(CHANNEL_MODE_CONFIG));
        auto *info = record.as<CHANNEL_MODE_CONFIG>();
        EXPECT_EQ(Cfgora_GetChannelModeConfigInfo(info, kLogin), 1);
        EXPECT_EQ(info->buildDateNew, c.flag);
        EXPECT_EQ(info->playbackMaxNumShown, 1);
    }
}

struct ModeGetCase {
    const char *name;
    bool daMode;
    std::vector<std::pair<unsigned long, int>> results;
    int result;
    Lines calls;
};

TEST_F(CfgoraChannelAreaTest, ChannelModeGetReadsTheTableAndTheDAModeRecords)
{
    const Lines table = {"get 179 -1 128", "get 103 -1 2056"};
    const ModeGetCase cases[] = {
        {"the table", false, {{103, 4}}, 4, table},
        {"179 answering 0 is cleared", false, {{179, 0}, {103, 3}}, 3, table},
        {"179 answering 2 is cleared too", false, {{179, 2}}, 1, table},
        {"failing table", true, {{103, -4}}, -4, table},
        {"with the DA mode: 335's answer", true, {{335, 6}}, 6, table + Lines{"get 334 -1 72", "get 335 -1 2436"}},
        {"failing 334", true, {{334, 0}}, 0, table + Lines{"get 334 -1 72"}},
    };
    for (const ModeGetCase &c : cases) {
        SCOPED_TRACE(c.name);
        relogin(SystemInfoSeed(), {{kCHnDAModeByte, c.daMode}});
        device.setRecord(179, FakeDevice::kAnyChannel, bytesOf(128, 0x79));
        device.setRecord(103, FakeDevice::kAnyChannel, bytesOf(2056, 0x03));
        device.setRecord(334, FakeDevice::kAnyChannel, bytesOf(72, 0x34));
        device.setRecord(335, FakeDevice::kAnyChannel, bytesOf(2436, 0x35));
        for (const auto &r : c.results)
            device.setResult(Callback::Get, r.first, r.second);
        HeapRecord record(sizeof(CHANNEL_MODE_CONFIG));
        record.fill(0xAB);
        auto *info = record.as<CHANNEL_MODE_CONFIG>();

        EXPECT_EQ(Cfgora_GetChannelModeConfigInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        const bool modeRead = c.calls.back() != "get 103 -1 2056" || c.result >= 0;
        const bool command179 = c.results.empty() || c.results[0].first != 179;
        EXPECT_EQ(info->command179[0], command179 ? 0x79 : 0);
        EXPECT_EQ(info->command179[127], command179 ? 0x79 : 0);
        EXPECT_EQ(info->reserved130[1], 0xAB);   // the record is not cleared
        EXPECT_EQ(info->modes[2055], modeRead ? 0x03 : 0xAB);
        EXPECT_EQ(info->command335[2435], c.calls.size() == 4 ? 0x35 : 0xAB);
    }
}

struct ModeSaveCase {
    const char *name;
    bool daMode;
    int modes, da;
    int result;
    Lines calls;
};

TEST_F(CfgoraChannelAreaTest, ChannelModeSaveWritesTheTableAndTheDAMode)
{
    const Lines both = {"save 103 -1 2056", "save 334 -1 72"};
    const ModeSaveCase cases[] = {
        {"the table only", false, 5, 1, 5, {"save 103 -1 2056"}},
        {"-11401 without the DA mode", false, -11401, 1, -11401, {"save 103 -1 2056"}},
        {"-11401 then the DA mode", true, -11401, 3, -11401, both},
        {"-11401 from the DA mode is returned", true, 1, -11401, -11401, both},
        {"failing table", true, -4, 1, -4, {"save 103 -1 2056"}},
        {"the DA mode's answer", true, 1, 7, 7, both},
        {"failing DA mode", true, 1, 0, 0, both},
    };
    for (const ModeSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        relogin(SystemInfoSeed(), {{kCHnDAModeByte, c.daMode}});
        device.setResult(Callback::Save, 103, c.modes);
        device.setResult(Callback::Save, 334, c.da);
        HeapRecord record(sizeof(CHANNEL_MODE_CONFIG));
        record.fill(0x5C);
        EXPECT_EQ(Cfgora_SaveChannelModeConfigInfo(record.as<CHANNEL_MODE_CONFIG>(), kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
    }
}

std::vector<unsigned char> numberedEntries()
{
    std::vector<unsigned char> bytes(64 * kEntrySize);
    for (int d = 0; d < 64; ++d)
        std::memset(bytes.data() + d * kEntrySize, d + 1, kEntrySize);
    return bytes;
}

struct DigitalGetCase {
    const char *name;
    Bytes bytes;
    std::vector<std::pair<unsigned long, int>> results;
    int result;
    Lines calls;
    unsigned char flags[4];
};

TEST_F(CfgoraChannelAreaTest, DigitalChannelGetReadsTheEntriesAndTheDecoderTimeZone)
{
    const Lines plain = {"get 151 -1 28", "get 152 -1 256", "get 79 -1 1238784"};
    const Lines without152 = {"get 151 -1 28", "get 79 -1 1238784"};
    const DigitalGetCase cases[] = {
        {"the entries", {}, {{79, 5}}, 5, plain, {0, 0, 0, 1}},
        {"151 answering 0: no 152, 79 still read", {}, {{151, 0}}, 1, without152, {0, 0, 0, 0}},
        {"151 answering 2: no 152", {}, {{151, 2}}, 1, without152, {0, 0, 0, 0}},
        {"-11300 from 151 ends it", {}, {{151, -11300}}, -11300, {"get 151 -1 28"}, {0, 0, 0, 0}},
        {"-11300 from 79 ends it", {{kTimeSyncShieldByte, 1}}, {{79, -11300}}, -11300, plain, {0, 0, 0, 1}},
        {"another failure of 79 goes on", {{kTimeSyncShieldByte, 1}}, {{79, -4}}, -4, plain, {1, 0, 0, 1}},
        {"the decoder time zone: its answer", {{kDecodeTimeZoneByte, 1}}, {{168, 6}}, 6,
         plain + Lines{"get 168 -1 256"}, {0, 1, 1, 1}},
        {"a failing decoder time zone", {{kDecodeTimeZoneByte, 1}}, {{168, 0}}, 0, plain + Lines{"get 168 -1 256"},
         {0, 1, 0, 1}},
    };
    for (const DigitalGetCase &c : cases) {
        SCOPED_TRACE(c.name);
        relogin(recorderSeed(4, 8), c.bytes);
        device.setRecord(151, FakeDevice::kAnyChannel, bytesOf(28, 0x51));
        device.setRecord(152, FakeDevice::kAnyChannel, bytesOf(256, 0x52));
        device.setRecord(79, FakeDevice::kAnyChannel, numberedEntries());
        device.setRecord(168, FakeDevice::kAnyChannel, bytesOf(256, 0x68));
        for (const auto &r : c.results)
            device.setResult(Callback::Get, r.first, r.second);
        HeapRecord record(sizeof(DIGIT_CHANNEL_CONFIG_INFO));
        record.fill(0xAB);
        auto *info = record.as<DIGIT_CHANNEL_CONFIG_INFO>();

        EXPECT_EQ(Cfgora_GetDigChannelInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(std::vector<unsigned char>(record.bytes(), record.bytes() + 4),
                  std::vector<unsigned char>(c.flags, c.flags + 4));
        EXPECT_EQ(info->DigitalChannelCount, 8);
        EXPECT_EQ(info->LocalChannelCount, 4);
        EXPECT_EQ(reinterpret_cast<const unsigned char *>(info->DecodePriority)[255], c.flags[3] ? 0x52 : 0);   // cleared first
        const bool entriesRead = c.results.empty() || c.results[0].first != 79 || c.results[0].second >= 0;
        const bool reached79 = c.calls.size() > 1;
        EXPECT_EQ(info->ChannelConfigs[63].reserved19353[2], reached79 && entriesRead ? 64 : 0);
        EXPECT_EQ(reinterpret_cast<const unsigned char *>(info->TimeMode)[255], c.flags[2] || (c.flags[1] && c.results[0].second == 0) ? 0x68 : 0);
    }
}

struct DigitalSaveCase {
    const char *name;
    int digital;
    int head;       // offset 4
    bool decoderTimeZone;
    std::vector<std::pair<unsigned long, std::vector<int>>> results;
    int result;
    Lines calls;
};

TEST_F(CfgoraChannelAreaTest, DigitalChannelSaveWritesEveryDigitalChannel)
{
    const Lines tail = {"save 152 -1 256"};
    const DigitalSaveCase cases[] = {
        {"each channel its own entry", 8, 8, false, {{152, {4}}}, 4, saves(79, 0, 8, 19356) + tail},
        {"-1: channel 0's entry to all eight", 8, -1, false, {}, 1, saves(79, 0, 8, 19356) + tail},
        {"the device's count, not the record's", 3, 8, false, {}, 1, saves(79, 0, 3, 19356) + tail},
        {"70 digital channels: the 64 entries", 70, 70, false, {}, 1, saves(79, 0, 64, 19356) + tail},
        {"-1 on 70 channels", 70, -1, false, {}, 1, saves(79, 0, 64, 19356) + tail},
        {"a failing channel stops the loop, unreported", 8, 8, false, {{79, {1, 1, -3}}}, 1,
         saves(79, 0, 3, 19356) + tail},
        {"0 stops the loop too", 8, -1, false, {{79, {0}}}, 1, saves(79, 0, 1, 19356) + tail},
        {"the decoder time zone's answer", 8, 8, true, {{152, {-2}}, {168, {6}}}, 6,
         saves(79, 0, 8, 19356) + tail + Lines{"save 168 -1 256"}},
        {"no digital channels", 0, -1, false, {}, 1, tail},
    };
    for (const DigitalSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        relogin(recorderSeed(4, c.digital), {{kDecodeTimeZoneByte, c.decoderTimeZone}});
        for (const auto &r : c.results)
            device.scriptResults(Callback::Save, r.first, r.second);
        HeapRecord record(sizeof(DIGIT_CHANNEL_CONFIG_INFO));
        auto *info = record.as<DIGIT_CHANNEL_CONFIG_INFO>();
        std::memcpy(info->ChannelConfigs, numberedEntries().data(), sizeof(info->ChannelConfigs));
        info->DigitalChannelCount = c.head;

        EXPECT_EQ(Cfgora_SaveDigChannelInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        for (const CallRecord &call : device.calls(Callback::Save, 79)) {
            const unsigned char expected = static_cast<unsigned char>(c.head == -1 ? 1 : call.channel + 1);
            EXPECT_EQ(device.record(79, call.channel), bytesOf(kEntrySize, expected)) << "channel " << call.channel;
        }
    }
    EXPECT_EQ(Cfgora_GetDigChannelInfo(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveDigChannelInfo(nullptr, kLogin), -1);
}

TEST_F(CfgoraChannelAreaTest, RemoteChannelRecordCarriesVersionAbilitiesAndTheNetworkRecord)
{
    relogin(recorderSeed(4, 4, "V4.03.R11.NVR"), {{kOnvifClientByte, 1}, {kProtocolMacByte, 1}, {kNvrByte, 1}});
    device.setRecord(20, FakeDevice::kAnyChannel, bytesOf(144, 0x20));
    device.setResult(Callback::Get, 20, 3);
    HeapRecord record(sizeof(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO));
    record.fill(0xAB);
    auto *info = record.as<DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO>();
    EXPECT_EQ(Cfgora_GetDigRemoteChannelInfo(info, kLogin), 3);
    EXPECT_EQ(calls(), Lines({"get 20 -1 144"}));
    EXPECT_EQ(std::string(info->DeviceText), "V4.03.R11.NVR");
    EXPECT_EQ(info->DeviceText[63], 0);
    EXPECT_EQ(std::vector<unsigned char>(record.bytes() + 64, record.bytes() + 72),
              std::vector<unsigned char>({1, 1, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(reinterpret_cast<const unsigned char *>(&info->NetCommon)[143], 0x20);
    EXPECT_EQ(Cfgora_GetDigRemoteChannelInfo(nullptr, kLogin), -1);
}

TEST_F(CfgoraChannelAreaTest, SearchesPassTheProtocolOnAsTheCommand)
{
    relogin(recorderSeed(4, 4));
    device.setRecord(65534, FakeDevice::kAnyChannel, bytesOf(100, 0x34));
    device.setResult(Callback::Get, 65534, 4);
    HeapRecord local(sizeof(SDK_CONFIG_NET_COMMON));
    local.fill(0xAB);
    EXPECT_EQ(Cfgora_SearchLocalDeviceList(local.as<SDK_CONFIG_NET_COMMON>(), SearchDeviceProtocol_ONVIF, kLogin), 4);
    EXPECT_EQ(local.bytes()[99], 0x34);
    EXPECT_EQ(local.bytes()[100], 0);   // cleared before the search

    HeapRecord list(sizeof(SDK_NetDevList));
    list.fill(0xAB);
    EXPECT_EQ(Cfgora_SearchDeviceList(list.as<SDK_NetDevList>(), SearchDeviceProtocol_NETIP, kLogin), 1);
    EXPECT_EQ(calls(), Lines({"get 65534 -1 72000", "get 129 -1 144388"}));
    EXPECT_EQ(list.bytes()[144387], 0);

    // A protocol the router does not pass on: 2, nothing asked.
    device.clearCalls();
    list.fill(0xAB);
    EXPECT_EQ(Cfgora_SearchDeviceList(list.as<SDK_NetDevList>(), static_cast<SearchDeviceProtocol>(400), kLogin), 2);
    EXPECT_TRUE(device.calls().empty());
    EXPECT_EQ(list.bytes()[0], 0);
    EXPECT_EQ(Cfgora_SearchLocalDeviceList(nullptr, SearchDeviceProtocol_ONVIF, kLogin), -1);
    EXPECT_EQ(Cfgora_SearchDeviceList(nullptr, SearchDeviceProtocol_ONVIF, kLogin), -1);
}

TEST_F(CfgoraChannelAreaTest, AddressChangeStatesAndNamesPassThrough)
{
    relogin(recorderSeed(4, 4));
    device.setResult(Callback::Save, 161, 5);
    HeapRecord address(sizeof(SDK_IPSetCfg));
    address.fill(0x61);
    EXPECT_EQ(Cfgora_ModifyDeviceCommNetInfo(address.as<SDK_IPSetCfg>(), kLogin), 5);
    EXPECT_EQ(device.record(161, -1), bytesOf(220, 0x61));

    // Neither read clears the record first.
    device.setResult(Callback::Get, 102, -4);
    HeapRecord states(sizeof(SDK_NetDecorderChnStatusAll));
    states.fill(0xAB);
    EXPECT_EQ(Cfgora_GetDecorderChannelState(states.as<SDK_NetDecorderChnStatusAll>(), kLogin), -4);
    EXPECT_EQ(states.bytes()[13695], 0xAB);
    device.setRecord(31, FakeDevice::kAnyChannel, bytesOf(10, 0x31));
    HeapRecord names(sizeof(SDK_ChannelNameConfigAll));
    names.fill(0xAB);
    EXPECT_EQ(Cfgora_GetChannelName(names.as<SDK_ChannelNameConfigAll>(), kLogin), 1);
    EXPECT_EQ(names.bytes()[9], 0x31);
    EXPECT_EQ(names.bytes()[10], 0xAB);
    EXPECT_EQ(calls(), Lines({"save 161 -1 220", "get 102 -1 13696", "get 31 -1 4096"}));

    EXPECT_EQ(Cfgora_ModifyDeviceCommNetInfo(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_GetDecorderChannelState(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_GetChannelName(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_GetChannelModeConfigInfo(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveChannelModeConfigInfo(nullptr, kLogin), -1);
}

} // namespace
