// The tool and information areas: restoring defaults, automatic maintenance, export and import,
// disks, the device log and the version information.
#include <cstring>

#include "CfgoraAreaTest.h"

using namespace cfgora_test;

namespace {

using Lines = std::vector<std::string>;

constexpr int kPtzByte = 101, kSerialByte = 102, kSnapByte = 2, kVersionProductByte = 135, kCloudUpgradeByte = 166;

class CfgoraToolAreaTest : public CfgoraAreaTest
{
};

TEST_F(CfgoraToolAreaTest, RestoreFlagsFollowBuildTimeAbilitiesAndChannels)
{
    struct Case {
        const char *name;
        SystemInfoSeed seed;
        std::vector<std::pair<int, int>> bytes;
        int cameraAbilityAnswer;
        unsigned char flags[3];
        Lines calls;
    };
    auto camera = [](SystemInfoSeed seed) {
        seed.deviceType = 2;
        seed.analog = 1;
        return seed;
    };
    const Case cases[] = {
        {"built a second before the limit", builtAt(2011, 11, 14, 13, 53, 31), {}, 1, {1, 0, 1}, {}},
        {"built at the limit", builtAt(2011, 11, 14, 13, 53, 32), {}, 1, {0, 0, 1}, {}},
        {"at the limit with PTZ", builtAt(2011, 11, 14, 13, 53, 32), {{kPtzByte, 1}}, 1, {1, 0, 1}, {}},
        {"at the limit with a serial port", builtAt(2011, 11, 14, 13, 53, 32), {{kSerialByte, 1}}, 1, {1, 0, 1}, {}},
        {"a camera with its camera ability", camera(SystemInfoSeed()), {}, 1, {0, 1, 1}, {"get 95 0 176"}},
        {"a camera without it", camera(SystemInfoSeed()), {}, -1, {0, 0, 1}, {"get 95 0 176"}},
        {"0 analog and 8 digital channels", recorderSeed(0, 8), {}, 1, {0, 0, 0}, {}},
        {"0 and 0 channels", recorderSeed(0, 0), {}, 1, {0, 0, 1}, {}},
        {"4 and 4 channels", recorderSeed(4, 4), {}, 1, {0, 0, 1}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Cfgora_UnInit(kLogin);
        device = FakeDevice();
        device.setResult(Callback::Get, 95, c.cameraAbilityAnswer);
        device.seedSystemInfo(c.seed);
        for (const auto &b : c.bytes)
            device.setFunctionByte(b.first, static_cast<unsigned char>(b.second));
        ASSERT_TRUE(login());
        device.clearCalls();
        HeapRecord record(sizeof(RESUME_DEFAULT_INFO));
        record.fill(0xAB);
        EXPECT_EQ(Cfgora_GetDefaultSetInfo(record.as<RESUME_DEFAULT_INFO>(), kLogin), 1);
        EXPECT_EQ(std::vector<unsigned char>(record.bytes(), record.bytes() + 3),
                  std::vector<unsigned char>(c.flags, c.flags + 3));
        EXPECT_EQ(std::vector<unsigned char>(record.bytes() + 3, record.bytes() + 14), std::vector<unsigned char>(11, 0));
        EXPECT_EQ(calls(), c.calls);
    }
    EXPECT_EQ(Cfgora_GetDefaultSetInfo(nullptr, kLogin), -1);
}

TEST_F(CfgoraToolAreaTest, RestoreWritesTheChosenGroups)
{
    loginWith(SystemInfoSeed());
    HeapRecord record(sizeof(RESUME_DEFAULT_INFO));
    for (size_t i = 0; i < record.size(); ++i)
        record.bytes()[i] = static_cast<unsigned char>(i);
    device.setResult(Callback::Save, 33, 4);
    EXPECT_EQ(Cfgora_ResumeDefault(record.as<RESUME_DEFAULT_INFO>(), kLogin), 4);
    EXPECT_EQ(calls(), Lines({"save 33 -1 11"}));
    EXPECT_EQ(device.record(33, -1), std::vector<unsigned char>(record.bytes() + 3, record.bytes() + 14));

    device.clearCalls();
    EXPECT_EQ(Cfgora_ResumeDefault(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveAutoMaintainConfigInfo(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_GetAutoMaintainConfigInfo(nullptr, kLogin), -1);
    EXPECT_TRUE(calls().empty());
}

TEST_F(CfgoraToolAreaTest, MaintenanceGetReadsTheCloudBlockOnlyWhereSupported)
{
    struct Case {
        const char *name;
        bool cloud;
        int maintainAnswer, cloudAnswer;
        int result;
        Lines calls;
        unsigned char flag, maintain, cloudBlock;
    };
    const Case cases[] = {
        {"maintenance read fails", true, -3, 1, -3, {"get 32 -1 12"}, 0, 0, 0},
        {"maintenance answers 0", true, 0, 1, 0, {"get 32 -1 12"}, 0, 0x32, 0},
        {"no cloud upgrade", false, 5, 1, 5, {"get 32 -1 12"}, 0, 0x32, 0},
        {"with cloud upgrade", true, 5, 7, 7, {"get 32 -1 12", "get 233 -1 80"}, 1, 0x32, 0xE9},
        {"cloud read fails", true, 5, -2, -2, {"get 32 -1 12", "get 233 -1 80"}, 1, 0x32, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        relogin(SystemInfoSeed(), {{kCloudUpgradeByte, c.cloud ? 1 : 0}});
        device.setRecord(32, FakeDevice::kAnyChannel, bytesOf(12, 0x32));
        device.setRecord(233, FakeDevice::kAnyChannel, bytesOf(80, 0xE9));
        device.setResult(Callback::Get, 32, c.maintainAnswer);
        device.setResult(Callback::Get, 233, c.cloudAnswer);
        HeapRecord record(sizeof(AUTOMAINTAIN_CONFIG));
        record.fill(0xAB);
        auto *info = record.as<AUTOMAINTAIN_CONFIG>();
        EXPECT_EQ(Cfgora_GetAutoMaintainConfigInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(info->cloudUpgradeSupported, c.flag);
        EXPECT_EQ(info->reserved1[2], 0);
        EXPECT_EQ(info->maintain[11], c.maintain);
        EXPECT_EQ(info->cloudUpgrade[79], c.cloudBlock);
    }
}

TEST_F(CfgoraToolAreaTest, MaintenanceSaveWritesTheCloudBlockWhenTheRecordSaysSo)
{
    struct Case {
        const char *name;
        unsigned char flag;
        int maintainAnswer;
        int result;
        Lines calls;
    };
    const Case cases[] = {
        {"without the cloud block", 0, 3, 3, {"save 32 -1 12"}},
        {"with it", 1, 3, 9, {"save 32 -1 12", "save 233 -1 80"}},
        {"maintenance refused", 1, -8, -8, {"save 32 -1 12"}},
        {"maintenance answering 0", 1, 0, 0, {"save 32 -1 12"}},
    };
    loginWith(SystemInfoSeed());
    device.setResult(Callback::Save, 233, 9);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        device.clearCalls();
        device.setResult(Callback::Save, 32, c.maintainAnswer);
        HeapRecord record(sizeof(AUTOMAINTAIN_CONFIG));
        record.fill(0x44);
        record.as<AUTOMAINTAIN_CONFIG>()->cloudUpgradeSupported = c.flag;
        EXPECT_EQ(Cfgora_SaveAutoMaintainConfigInfo(record.as<AUTOMAINTAIN_CONFIG>(), kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(device.record(32, -1), bytesOf(12, 0x44));
    }
}

TEST_F(CfgoraToolAreaTest, ExportCarriesVersionDataAndTheReportedLength)
{
    SystemInfoSeed seed;
    seed.version = std::string(63, 'V');
    loginWith(seed);
    device.setRecord(51, FakeDevice::kAnyChannel, bytesOf(65536, 0x51));

    HeapRecord record(sizeof(DEVICEIMPORTANDEXPORT_CONFIG));
    record.fill(0xAB);
    auto *info = record.as<DEVICEIMPORTANDEXPORT_CONFIG>();
    device.setResult(Callback::Get, 51, 3);
    // No length reported: it stays 0, the version is there all the same.
    EXPECT_EQ(Cfgora_GetExportConfigInfo(info, kLogin), 3);
    EXPECT_EQ(calls(), Lines({"get 51 -1 65536 out"}));
    EXPECT_EQ(info->dataLength, 0u);
    EXPECT_EQ(std::string(info->version), std::string(63, 'V'));
    EXPECT_EQ(static_cast<unsigned char>(info->data[65535]), 0x51);

    device.setOutLengthAnswer(51, 1234);
    record.fill(0xAB);
    EXPECT_EQ(Cfgora_GetExportConfigInfo(info, kLogin), 3);
    EXPECT_EQ(info->dataLength, 1234u);
    // A failed read leaves a cleared record but for the version.
    device.setResult(Callback::Get, 51, -6);
    record.fill(0xAB);
    EXPECT_EQ(Cfgora_GetExportConfigInfo(info, kLogin), -6);
    EXPECT_EQ(info->data[0], 0);
    EXPECT_EQ(info->version[63], 0);
    EXPECT_EQ(Cfgora_GetExportConfigInfo(nullptr, kLogin), -1);
}

TEST_F(CfgoraToolAreaTest, ImportSendsTheDataOfTheGivenLength)
{
    loginWith(SystemInfoSeed());
    HeapRecord record(sizeof(DEVICEIMPORTANDEXPORT_CONFIG));
    auto *info = record.as<DEVICEIMPORTANDEXPORT_CONFIG>();
    std::memset(info->data, 0x52, sizeof(info->data));
    const struct {
        unsigned long length;
        int result;
        Lines calls;
    } cases[] = {
        {100, 1, {"save 52 -1 100"}},
        {65536, 1, {"save 52 -1 65536"}},
        {0, 1, {"save 52 -1 0"}},
        {65537, -1, {}},
        {0xFFFFFFFFFFFFFFFFul, -1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        device.clearCalls();
        info->dataLength = c.length;
        EXPECT_EQ(Cfgora_SaveImportConfigInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
    }
    EXPECT_EQ(device.record(52, -1), bytesOf(0, 0x52));
    info->dataLength = 3;
    Cfgora_SaveImportConfigInfo(info, kLogin);
    EXPECT_EQ(device.record(52, -1), bytesOf(3, 0x52));
    EXPECT_EQ(Cfgora_SaveImportConfigInfo(nullptr, kLogin), -1);
}

TEST_F(CfgoraToolAreaTest, DiskInformationAndControl)
{
    loginWith(recorderSeed(4, 0, "V2.40.R06"), {{kSnapByte, 1}});
    device.setRecord(34, FakeDevice::kAnyChannel, bytesOf(5572, 0x34));
    HeapRecord record(sizeof(STORAGEDEVICEINFO_CONFIG));
    record.fill(0xAB);
    auto *info = record.as<STORAGEDEVICEINFO_CONFIG>();
    device.setResult(Callback::Get, 34, 2);
    EXPECT_EQ(Cfgora_GetDiskInfo(info, kLogin), 2);
    EXPECT_EQ(calls(), Lines({"get 34 -1 5572"}));
    EXPECT_EQ(info->snapSupported, 1);
    EXPECT_EQ(info->diskOperationsSupported, 1);
    EXPECT_EQ(info->reserved2[1], 0xAB);
    EXPECT_EQ(record.bytes()[4], 0x34);
    EXPECT_EQ(record.bytes()[5575], 0x34);
    // The caller's control block stays.
    EXPECT_EQ(record.bytes()[5576], 0xAB);

    relogin(recorderSeed(4, 0, "V2.40.R05"));
    EXPECT_EQ(Cfgora_GetDiskInfo(info, kLogin), 1);
    EXPECT_EQ(info->snapSupported, 0);
    EXPECT_EQ(info->diskOperationsSupported, 0);

    device.clearCalls();
    info->control.operation = Tulmo_Disk_Format;
    info->control.disk = 1;
    device.setResult(Callback::Save, 29, -9);
    EXPECT_EQ(Cfgora_SetDiskCtlInfo(info, kLogin), -9);
    EXPECT_EQ(calls(), Lines({"save 29 -1 32"}));
    const std::vector<unsigned char> sent = device.record(29, -1);
    ASSERT_EQ(sent.size(), sizeof(Tulmo_DiskControl));
    EXPECT_EQ(std::memcmp(sent.data(), &info->control, sent.size()), 0);
    EXPECT_EQ(Cfgora_GetDiskInfo(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_SetDiskCtlInfo(nullptr, kLogin), -1);
}

// The query the device saw at the address in the channel argument.
SDK_LogSearchCondition g_seenQuery;

int logGet(unsigned long command, unsigned long channel, char *buffer, unsigned long size, unsigned long long userValue,
           unsigned long *outLength)
{
    if (command == 35)
        std::memcpy(&g_seenQuery, reinterpret_cast<const void *>(channel), sizeof(g_seenQuery));
    return FakeDevice::Get(command, channel, buffer, size, userValue, outLength);
}

TEST_F(CfgoraToolAreaTest, TheLogQueryTravelsByAddressAndClearingSendsNoData)
{
    ASSERT_TRUE(Cfgora_init(reinterpret_cast<void *>(&logGet), reinterpret_cast<void *>(&FakeDevice::Save),
                            reinterpret_cast<void *>(&FakeDevice::Remote), device.userValue(), 11));
    device.clearCalls();
    device.setRecord(35, FakeDevice::kAnyChannel, bytesOf(20484, 0x35));
    device.setResult(Callback::Get, 35, 6);
    SDK_LogSearchCondition query;
    for (int i = 0; i < 72; ++i)
        query.data[i] = static_cast<unsigned char>(200 - i);
    HeapRecord list(20484);
    EXPECT_EQ(Cfgora_GetLogInfo(query, list.as<SDK_LogList>(), 11), 6);
    ASSERT_EQ(device.calls().size(), 1u);
    EXPECT_EQ(device.calls()[0].command, 35u);
    EXPECT_EQ(device.calls()[0].size, 20484u);
    EXPECT_FALSE(device.calls()[0].outLength);
    EXPECT_EQ(std::memcmp(&g_seenQuery, &query, sizeof(query)), 0);
    EXPECT_EQ(list.bytes()[20483], 0x35);
    EXPECT_EQ(Cfgora_GetLogInfo(query, nullptr, 11), -1);

    device.clearCalls();
    device.setResult(Callback::Save, 46, 2);
    EXPECT_EQ(Cfgora_ClearLogInfo(11), 2);
    EXPECT_EQ(callTrace(device), Lines({"save 46 -1 0"}));
    // No buffer came with it.
    EXPECT_TRUE(device.record(46, -1).empty());
    Cfgora_UnInit(11);
}

TEST_F(CfgoraToolAreaTest, VersionInformationFromTheCacheAndTwoReads)
{
    SystemInfoSeed seed = recorderSeed(8, 4, "V4.02.R11.SIM");
    seed.extra = 1;
    seed.alarmIn = 16;
    seed.alarmOut = 3;
    seed.runTime = 7200;
    loginWith(seed, {{kVersionProductByte, 1}});
    device.setRecord(114, FakeDevice::kAnyChannel, bytesOf(260, 0x72));
    device.setRecord(80, FakeDevice::kAnyChannel, bytesOf(256, 0x50));

    const struct {
        const char *name;
        int natAnswer, cloudAnswer;
        int result;
        Lines calls;
        unsigned char nat, cloud;
    } cases[] = {
        {"both read", 3, 1, 3, {"get 114 -1 260", "get 80 -1 256"}, 0x72, 0x50},
        {"the second read fails", 3, -5, 3, {"get 114 -1 260", "get 80 -1 256"}, 0x72, 0xAB},
        {"the first answers 0", 0, 1, 0, {"get 114 -1 260"}, 0x72, 0xAB},
        {"the first fails", -4, 1, -4, {"get 114 -1 260"}, 0xAB, 0xAB},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        device.clearCalls();
        device.setResult(Callback::Get, 114, c.natAnswer);
        device.setResult(Callback::Get, 80, c.cloudAnswer);
        HeapRecord record(sizeof(SYSTEM_VIRSION_INFO));
        record.fill(0xAB);
        auto *info = record.as<SYSTEM_VIRSION_INFO>();
        EXPECT_EQ(Cfgora_GetSystemVirsionInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_STREQ(info->version, "V4.02.R11.SIM");
        EXPECT_EQ(info->version[63], 0);
        EXPECT_EQ(info->recordChannels, 8);
        EXPECT_EQ(info->recordChannels2, 4);
        EXPECT_EQ(info->extraChannels, 1);
        EXPECT_EQ(info->alarmInputs, 16);
        EXPECT_EQ(info->alarmOutputs, 3);
        EXPECT_EQ(info->runTime, 7200);
        EXPECT_EQ(info->flags, 1);
        EXPECT_EQ(info->reserved89[0], 0xAB);
        EXPECT_EQ(info->buildYear, 2019);
        EXPECT_EQ(info->buildMonth, 3);
        EXPECT_EQ(info->buildSecond, 30);
        EXPECT_EQ(record.bytes()[124], c.nat);
        EXPECT_EQ(record.bytes()[383], c.nat);
        EXPECT_EQ(record.bytes()[384], c.cloud);
        EXPECT_EQ(record.bytes()[639], c.cloud);
        // Nothing past the first 640 bytes is written.
        EXPECT_EQ(record.bytes()[640], 0xAB);
        EXPECT_EQ(record.bytes()[1075], 0xAB);
    }
    EXPECT_EQ(Cfgora_GetSystemVirsionInfo(nullptr, kLogin), -1);
}

} // namespace
