// The PTZ area, the reboot and the upgrade information: the device records behind them, the
// counts and flags they add, and where a failing answer ends them.
#include <cstring>

#include "CfgoraAreaTest.h"

using namespace cfgora_test;

namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<std::pair<int, int>>;

constexpr int kRestoreStateByte = 147, kCloudUpgradeByte = 166;

class CfgoraPtzUpgradeTest : public CfgoraAreaTest
{
protected:
    void loginPtz(const SystemInfoSeed &seed, const Bytes &bytes = {})
    {
        relogin(seed, bytes);
        device.setRecord(11, FakeDevice::kAnyChannel, bytesOf(3204, 0x11));
        device.setRecord(175, FakeDevice::kAnyChannel, bytesOf(3076, 0x75));
        device.setRecord(21, FakeDevice::kAnyChannel, bytesOf(3840, 0x21));
        device.setRecord(86, FakeDevice::kAnyChannel, bytesOf(3204, 0x86));
        device.setRecord(85, FakeDevice::kAnyChannel, bytesOf(3840, 0x85));
    }
};

struct PtzGetCase {
    const char *name;
    SystemInfoSeed seed;
    bool restoreState;
    std::vector<std::pair<unsigned long, int>> results;
    int result;
    Lines calls;
};

TEST_F(CfgoraPtzUpgradeTest, PtzGetClearsTheRecordAndReadsWhatTheDeviceHas)
{
    // The channel read also fetches the PTZ protocol list, once per login.
    const Lines lines = {"get 11 0 3204", "get 21 -1 3840"};
    const Lines tail = {"get 86 0 3204", "get 85 -1 3840"};
    const PtzGetCase cases[] = {
        {"a recorder with a restore state", recorderSeed(4, 2), true, {}, 1,
         Lines{"get 175 -1 3076"} + lines + tail},
        {"a recorder without", recorderSeed(4, 2), false, {}, 1, lines + tail},
        {"no analog channels: no channel read", recorderSeed(0, 8), true, {}, 1, Lines{"get 175 -1 3076"} + tail},
        {"-11300 from the restore state ends the get", recorderSeed(4, 2), true, {{175, -11300}}, -11300,
         {"get 175 -1 3076"}},
        {"other restore-state answers are ignored", recorderSeed(4, 2), true, {{175, -4}}, 1,
         Lines{"get 175 -1 3076"} + lines + tail},
        {"failing channels", recorderSeed(4, 2), false, {{21, -5}}, -5, lines},
        {"channels answering the router's 2", recorderSeed(4, 2), false, {{21, 2}}, 1, lines + tail},
        {"channels answering 3 are not good", recorderSeed(4, 2), false, {{21, 3}}, 3, lines},
        {"failing 86", recorderSeed(4, 2), false, {{86, 0}}, 0, lines + Lines{"get 86 0 3204"}},
        {"failing 85", recorderSeed(4, 2), false, {{85, -6}}, -6, lines + tail},
        {"85's 2 is the result", recorderSeed(4, 2), false, {{85, 2}}, 2, lines + tail},
    };
    for (const PtzGetCase &c : cases) {
        SCOPED_TRACE(c.name);
        loginPtz(c.seed, {{kRestoreStateByte, c.restoreState}});
        for (const auto &r : c.results)
            device.setResult(Callback::Get, r.first, r.second);
        HeapRecord record(sizeof(PTZ_CONFIG_INFO));
        record.fill(0xAB);
        auto *info = record.as<PTZ_CONFIG_INFO>();

        EXPECT_EQ(Cfgora_GetPTZConfigInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(info->channelCount, c.seed.analog + c.seed.digital);
        EXPECT_EQ(info->powerOnSupported, c.restoreState);
        EXPECT_EQ(info->reserved5[2], 0);
        const bool restoreRead = c.restoreState && c.results.empty();
        EXPECT_EQ(record.bytes()[8], restoreRead ? 0x75 : 0);
        EXPECT_EQ(record.bytes()[3083], restoreRead ? 0x75 : 0);
        if (c.result == 1) {
            EXPECT_EQ(record.bytes()[3084], c.seed.analog > 0 ? 0x21 : 0);
            // The cached protocol list; never fetched without a channel read.
            EXPECT_EQ(record.bytes()[6924], c.seed.analog > 0 ? 0x11 : 0);
            EXPECT_EQ(record.bytes()[10127], c.seed.analog > 0 ? 0x11 : 0);
            EXPECT_EQ(record.bytes()[10128], 0x85);
            EXPECT_EQ(record.bytes()[13968], 0x86);
            EXPECT_EQ(record.bytes()[17171], 0x86);
        }
        if (c.result == CFGORA_DEVICE_END_OF_READ) {
            // Nothing past the head.
            EXPECT_EQ(std::vector<unsigned char>(record.bytes() + 8, record.bytes() + record.size()),
                      std::vector<unsigned char>(record.size() - 8, 0));
        }
    }
    EXPECT_EQ(Cfgora_GetPTZConfigInfo(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_SavePTZConfigInfo(nullptr, kLogin), -1);
}

struct PtzSaveCase {
    const char *name;
    SystemInfoSeed seed;
    bool restoreState;
    int channelCount;   // offset 0
    std::vector<std::pair<unsigned long, std::vector<int>>> results;
    int result;
    Lines calls;
};

TEST_F(CfgoraPtzUpgradeTest, PtzSaveWritesEachAnalogChannelOrAllAtOnce)
{
    const Lines rs485 = {"save 85 -1 3840"};
    const PtzSaveCase cases[] = {
        {"channel by channel", recorderSeed(4, 2), false, 6, {}, 1, saves(21, 0, 4, 60) + rs485},
        {"with the restore state: its answer", recorderSeed(4, 2), true, 6, {{175, {7}}}, 7,
         saves(21, 0, 4, 60) + rs485 + Lines{"save 175 -1 3076"}},
        {"all at once", recorderSeed(4, 2), false, -1, {}, 1, Lines{"save 21 255 60"} + rs485},
        {"all at once on older firmware", recorderSeed(4, 2, "V2.62.R06"), false, -1, {}, -1005, {}},
        {"no analog channels start with 85", recorderSeed(0, 8), true, -1, {}, 1, rs485 + Lines{"save 175 -1 3076"}},
        {"80 analog channels: the 64 entries", recorderSeed(80, 0), false, 80, {}, 1, saves(21, 0, 64, 60) + rs485},
        {"a failing channel ends the save", recorderSeed(4, 2), true, 6, {{21, {1, 1, -3}}}, -3, saves(21, 0, 3, 60)},
        {"a channel answering 0 ends it", recorderSeed(4, 2), true, 6, {{21, {0}}}, 0, saves(21, 0, 1, 60)},
        {"all at once failing", recorderSeed(4, 2), true, -1, {{21, {-2}}}, -2, {"save 21 255 60"}},
        {"85 answering 0 ends it", recorderSeed(4, 2), true, 6, {{85, {0}}}, 0, saves(21, 0, 4, 60) + rs485},
    };
    for (const PtzSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        loginPtz(c.seed, {{kRestoreStateByte, c.restoreState}});
        for (const auto &r : c.results)
            device.scriptResults(Callback::Save, r.first, r.second);
        HeapRecord record(sizeof(PTZ_CONFIG_INFO));
        for (size_t i = 0; i < record.size(); ++i)
            record.bytes()[i] = static_cast<unsigned char>(i * 3 + 1);
        auto *info = record.as<PTZ_CONFIG_INFO>();
        info->channelCount = c.channelCount;

        EXPECT_EQ(Cfgora_SavePTZConfigInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        for (const CallRecord &call : device.calls(Callback::Save, 21)) {
            const int entry = call.channel == 255 ? 0 : call.channel;
            const unsigned char *line = record.bytes() + 3084 + 60 * entry;
            EXPECT_EQ(device.record(21, call.channel), std::vector<unsigned char>(line, line + 60));
        }
        if (!device.calls(Callback::Save, 85).empty())
            EXPECT_EQ(device.record(85, -1), std::vector<unsigned char>(record.bytes() + 10128, record.bytes() + 13968));
        if (!device.calls(Callback::Save, 175).empty())
            EXPECT_EQ(device.record(175, -1), std::vector<unsigned char>(record.bytes() + 8, record.bytes() + 3084));
    }
}

TEST_F(CfgoraPtzUpgradeTest, SavingARecordJustReadWritesEachAnalogChannelOnce)
{
    loginPtz(recorderSeed(4, 4));
    HeapRecord record(sizeof(PTZ_CONFIG_INFO));
    auto *info = record.as<PTZ_CONFIG_INFO>();
    ASSERT_EQ(Cfgora_GetPTZConfigInfo(info, kLogin), 1);
    device.clearCalls();
    EXPECT_EQ(Cfgora_SavePTZConfigInfo(info, kLogin), 1);
    EXPECT_EQ(calls(), saves(21, 0, 4, 60) + Lines{"save 85 -1 3840"});
}

TEST_F(CfgoraPtzUpgradeTest, RebootAsksTheDeviceWithNoRecord)
{
    relogin(SystemInfoSeed());
    device.setResult(Callback::Save, 47, -100);
    EXPECT_EQ(Cfgora_Reboot(kLogin), -100);
    ASSERT_EQ(device.calls().size(), 1u);
    EXPECT_EQ(callLine(device.calls()[0]), "save 47 -1 0");

    // Without a save callback nothing is asked.
    FakeDevice other;
    ASSERT_TRUE(loginOn(other, kLogin + 1, kGet | kRemote));
    other.clearCalls();
    EXPECT_EQ(Cfgora_Reboot(kLogin + 1), 0);
    EXPECT_TRUE(other.calls().empty());
}

struct UpgradeCase {
    const char *name;
    bool cloudUpgrade;
    int cloudResult;
    int field96;
    Lines calls;
};

TEST_F(CfgoraPtzUpgradeTest, UpgradeInformationAlwaysSucceeds)
{
    const UpgradeCase cases[] = {
        {"no cloud upgrade: -1 and no call", false, 1, -1, {}},
        {"cloud upgrade read", true, 3, 3, {"get 192 -1 2884"}},
        {"a failed read is told only in its field", true, -4, -4, {"get 192 -1 2884"}},
    };
    SystemInfoSeed seed = recorderSeed(4, 0);
    seed.hardware = std::string(70, 'H');   // longer than the field
    seed.year = 2020;
    seed.second = 59;
    for (const UpgradeCase &c : cases) {
        SCOPED_TRACE(c.name);
        relogin(seed, {{kCloudUpgradeByte, c.cloudUpgrade}});
        device.setRecord(192, FakeDevice::kAnyChannel, bytesOf(2884, 0x92));
        device.setResult(Callback::Get, 192, c.cloudResult);
        HeapRecord record(sizeof(UPGRADE_CONFIG));
        record.fill(0xAB);
        auto *info = record.as<UPGRADE_CONFIG>();

        EXPECT_EQ(Cfgora_GetUpgradeConfigInfo(info, kLogin), 1);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(info->queryResult, c.field96);
        EXPECT_EQ(info->onlineUpgradeSupported, c.cloudUpgrade);
        // The fake device's text was cut at 63 characters; the field ends with its zero.
        EXPECT_EQ(std::string(info->hardware), std::string(63, 'H'));
        EXPECT_EQ(info->buildYear, 2020);
        EXPECT_EQ(info->buildMonth, 3);
        int second = 0;
        std::memcpy(&second, record.bytes() + 64 + 24, sizeof(second));
        EXPECT_EQ(second, 59);
        EXPECT_EQ(info->reserved101[0], 0xAB);   // not written
        EXPECT_EQ(record.bytes()[104], c.cloudUpgrade && c.cloudResult > 0 ? 0x92 : 0xAB);
        EXPECT_EQ(record.bytes()[2987], c.cloudUpgrade && c.cloudResult > 0 ? 0x92 : 0xAB);
    }
    EXPECT_EQ(Cfgora_GetUpgradeConfigInfo(nullptr, kLogin), -1);
}

} // namespace
