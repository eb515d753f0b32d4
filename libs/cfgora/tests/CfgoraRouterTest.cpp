// The read router: which commands are asked of the device, with which channel and out length,
// which records are pre-fetched once, and what a read answers.
#include <cstdint>

#include "CConfigManager.h"
#include "CUserDataManager.h"
#include "CfgoraTest.h"

using namespace cfgora_test;

namespace {

constexpr long kBufferSize = 4096;
constexpr int kAnalogMark = 0;   // no out length: an analog channel
constexpr int kDigitalMark = 1;  // the digital-channel mark as out length

struct Expected {
    unsigned long command;
    int channel;
    unsigned long size;
    bool outLength;
};

struct RouteCase {
    const char *step;
    long command;
    int channel;
    int mark;
    int deviceResult;               // what the device answers to the read's own command
    int result;
    std::vector<Expected> first;    // the calls of the first read
    std::vector<Expected> second;   // and of the same read again
};

const unsigned long B = kBufferSize;

const RouteCase kRoutes[] = {
    {"1: 65528..65536 keep the channel", 65528, 5, kDigitalMark, 7, 7, {{65528, 5, B, false}}, {{65528, 5, B, false}}},
    {"1: upper end", 65536, -1, kAnalogMark, -3, -3, {{65536, -1, B, false}}, {{65536, -1, B, false}}},
    {"2: 9 refreshes its cache", 9, 5, kDigitalMark, 0, 1, {{9, -1, 219, false}}, {{9, -1, 219, false}}},
    {"2: 9 failing", 9, 5, kAnalogMark, -11, -11, {{9, -1, 219, false}}, {{9, -1, 219, false}}},
    {"3: 17 refreshes its cache", 17, 2, kAnalogMark, 3, 1, {{17, -1, 832, false}}, {{17, -1, 832, false}}},
    {"4: 49 reads 18 into its cache", 49, 2, kAnalogMark, 0, 1, {{18, -1, 192, false}}, {{18, -1, 192, false}}},
    {"5: 181 answered with 0", 181, 3, kDigitalMark, 0, 1, {{181, -1, 2216, false}}, {{181, -1, 2216, false}}},
    {"5: 181 failing", 181, 3, kAnalogMark, -2, -2, {{181, -1, 2216, false}}, {{181, -1, 2216, false}}},
    {"7: accounts", 1, 3, kDigitalMark, 1, 1, {{1, -1, B, false}}, {{1, -1, B, false}}},
    {"8: 18 pre-fetches 48 and 64", 18, 3, kDigitalMark, 9, 9,
     {{48, 0, 8196, false}, {64, 0, 196, false}, {18, -1, B, false}}, {{18, -1, B, false}}},
    {"9: 19 pre-fetches 10", 19, 7, kAnalogMark, 1, 1, {{10, 0, 9900, false}, {19, -1, B, false}}, {{19, -1, B, false}}},
    {"9: 68 pre-fetches 10", 68, 7, kDigitalMark, 1, 1, {{10, 0, 9900, false}, {68, -1, B, false}}, {{68, -1, B, false}}},
    {"10: 21 pre-fetches 11", 21, 2, kDigitalMark, 1, 1, {{11, 0, 3204, false}, {21, 2, B, false}}, {{21, 2, B, false}}},
    {"11: 24 analog pre-fetches 13 on -2", 24, 2, kAnalogMark, 1, 1,
     {{13, -2, 8, false}, {24, 2, B, false}}, {{24, 2, B, false}}},
    {"11: 24 digital pre-fetches 13 on 0", 24, 9, kDigitalMark, 1, 1,
     {{13, 0, 8, false}, {24, 9, B, false}}, {{24, 9, B, false}}},
    {"12: 25 pre-fetches 14", 25, 2, kAnalogMark, 1, 1, {{14, 0, 4, false}, {25, 2, B, false}}, {{25, 2, B, false}}},
    {"13: 33 asks nothing", 33, 2, kDigitalMark, 1, 1, {}, {}},
    {"13: 52 asks nothing", 52, 2, kDigitalMark, 1, 1, {}, {}},
    {"14: 20 on the device", 20, 5, kDigitalMark, 1, 1, {{20, -1, B, false}}, {{20, -1, B, false}}},
    {"14: 192 on the device", 192, 5, kDigitalMark, -9, -9, {{192, -1, B, false}}, {{192, -1, B, false}}},
    {"15: 51 on the device with out length", 51, 5, kDigitalMark, 1, 1, {{51, -1, B, true}}, {{51, -1, B, true}}},
    {"15: 88 on the device with out length", 88, 5, kDigitalMark, 1, 1, {{88, -1, B, true}}, {{88, -1, B, true}}},
    {"16: 94 keeps the channel", 94, 5, kDigitalMark, 1, 1, {{94, 5, B, false}}, {{94, 5, B, false}}},
    {"16: 112 keeps the channel", 112, 5, kDigitalMark, 1, 1, {{112, 5, B, false}}, {{112, 5, B, false}}},
    {"17: 12 passes through", 12, 5, kDigitalMark, 4, 4, {{12, 5, B, true}}, {{12, 5, B, true}}},
    {"17: 346 passes through", 346, 63, kAnalogMark, 1, 1, {{346, 63, B, false}}, {{346, 63, B, false}}},
    {"18: 2 asks nothing", 2, 5, kDigitalMark, 1, 2, {}, {}},
    {"18: 345 asks nothing", 345, 5, kDigitalMark, 1, 2, {}, {}},
    {"19: 66541 pre-fetches 48 and 64", 66541, 4, kDigitalMark, 1, 1,
     {{48, 0, 8196, false}, {64, 0, 196, false}, {66541, 4, B, true}}, {{66541, 4, B, true}}},
    {"20: 66542 passes through", 66542, 4, kDigitalMark, 1, 1, {{66542, 4, B, true}}, {{66542, 4, B, true}}},
    {"20: 66543 passes through", 66543, 4, kAnalogMark, 1, 1, {{66543, 4, B, false}}, {{66543, 4, B, false}}},
    {"21: 0", 0, 4, kDigitalMark, 1, 2, {}, {}},
    {"21: negative", -5, 4, kDigitalMark, 1, 2, {}, {}},
    {"21: 347", 347, 4, kDigitalMark, 1, 2, {}, {}},
    {"21: 65527", 65527, 4, kDigitalMark, 1, 2, {}, {}},
    {"21: 65537", 65537, 4, kDigitalMark, 1, 2, {}, {}},
    {"21: 66540", 66540, 4, kDigitalMark, 1, 2, {}, {}},
    {"21: 66544", 66544, 4, kDigitalMark, 1, 2, {}, {}},
};

class CfgoraRouterTest : public CfgoraTest
{
protected:
    CConfigBase *area() { return GetConfigManager(kLogin)->GetAlarmManager()->GetMotionDetect(); }
    CUserDataManager *data() { return CUserDataManager::instance(kLogin); }
    int read(long command, int channel, unsigned long *outLength, HeapRecord &buffer)
    {
        return area()->GetConfigInfo(command, reinterpret_cast<char *>(buffer.bytes()),
                                     static_cast<long>(buffer.size()), channel, outLength);
    }
    static void expectCalls(const FakeDevice &device, const std::vector<Expected> &expected)
    {
        const auto &calls = device.calls();
        ASSERT_EQ(calls.size(), expected.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(calls[i].callback, Callback::Get);
            EXPECT_EQ(calls[i].command, expected[i].command);
            EXPECT_EQ(calls[i].channel, expected[i].channel);
            EXPECT_EQ(calls[i].size, expected[i].size);
            EXPECT_EQ(calls[i].outLength, expected[i].outLength);
            if (calls[i].outLength)
                EXPECT_EQ(calls[i].outLengthValue, 1u);
        }
    }
};

TEST_F(CfgoraRouterTest, EveryStepAsksWhatItShould)
{
    for (const RouteCase &c : kRoutes) {
        SCOPED_TRACE(c.step);
        FakeDevice device;
        device.setResult(Callback::Get, c.command == 49 ? 18 : static_cast<unsigned long>(c.command), c.deviceResult);
        ASSERT_TRUE(loginOn(device, kLogin));
        device.clearCalls();
        unsigned long mark = 1;
        HeapRecord buffer(kBufferSize);
        EXPECT_EQ(read(c.command, c.channel, c.mark ? &mark : nullptr, buffer), c.result);
        expectCalls(device, c.first);
        device.clearCalls();
        EXPECT_EQ(read(c.command, c.channel, c.mark ? &mark : nullptr, buffer), c.result);
        expectCalls(device, c.second);
        Cfgora_UnInit(kLogin);
    }
}

TEST_F(CfgoraRouterTest, AFailedPrefetchIsRepeatedAtTheNextRead)
{
    device.scriptResults(Callback::Get, 10, {-4, 0});
    ASSERT_TRUE(login());
    HeapRecord buffer(kBufferSize);
    // A pre-fetch answered with 0 has failed too.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        device.clearCalls();
        EXPECT_EQ(read(19, 3, nullptr, buffer), 1);
        if (i < 3)
            expectCalls(device, {{10, 0, 9900, false}, {19, -1, kBufferSize, false}});
        else
            expectCalls(device, {{19, -1, kBufferSize, false}});
    }
}

TEST_F(CfgoraRouterTest, WithoutAGetCallbackEveryCommandAnswersTwoAndNothingIsCalled)
{
    ASSERT_TRUE(login(kLogin, kSave | kRemote));
    HeapRecord buffer(kBufferSize);
    unsigned long mark = 1;
    for (long command : {9L, 17L, 49L, 181L, 65530L, 19L, 1L, 52L}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(read(command, 0, &mark, buffer), 2);
    }
    EXPECT_TRUE(device.calls().empty());
}

TEST_F(CfgoraRouterTest, CachedRecordReadsLeaveTheCallersBufferAndTheFetchedFlag)
{
    device.setFunctionByte(104, 1);
    ASSERT_TRUE(login());
    ASSERT_TRUE(Cfgora_Refresh(kLogin));
    HeapRecord buffer(kBufferSize);
    buffer.fill(0xA5);
    for (long command : {9L, 17L, 49L})
        EXPECT_EQ(read(command, 0, nullptr, buffer), 1);
    for (size_t i = 0; i < buffer.size(); ++i)
        ASSERT_EQ(buffer.bytes()[i], 0xA5) << i;
    // The cache holds the device's record, but it counts as fetched only through its own road.
    EXPECT_EQ(data()->GetsysFunc()->ability[104], 1);
    EXPECT_FALSE(data()->IsFetched(CfgoraCache::SystemFunction));
    device.clearCalls();
    EXPECT_FALSE(area()->IsSupportBeep());
    EXPECT_EQ(device.calls(Callback::Get, 9).size(), 1u);
}

TEST_F(CfgoraRouterTest, NetworkRecordIsCopiedToTheCallerUpToItsSize)
{
    std::vector<unsigned char> network(2216);
    for (size_t i = 0; i < network.size(); ++i)
        network[i] = static_cast<unsigned char>(i * 7 + 1);
    device.setRecord(181, FakeDevice::kAnyChannel, network);
    device.setResult(Callback::Get, 181, 0);
    ASSERT_TRUE(login());

    HeapRecord whole(2216);
    EXPECT_EQ(read(181, 0, nullptr, whole), 1);
    EXPECT_EQ(std::vector<unsigned char>(whole.bytes(), whole.bytes() + whole.size()), network);

    // A shorter buffer gets what fits and nothing past it.
    HeapRecord part(100);
    EXPECT_EQ(read(181, 0, nullptr, part), 1);
    EXPECT_EQ(std::vector<unsigned char>(part.bytes(), part.bytes() + 100),
              std::vector<unsigned char>(network.begin(), network.begin() + 100));

    // The cache is cleared before each read.
    device.setRecord(181, FakeDevice::kAnyChannel, {});
    EXPECT_EQ(read(181, 0, nullptr, whole), 1);
    EXPECT_EQ(whole.bytes()[0], 0);
    EXPECT_EQ(whole.bytes()[2215], 0);
}

TEST_F(CfgoraRouterTest, ASuccessfulNormalConfigReadRefreshesItsCache)
{
    ASSERT_TRUE(login());
    auto standard = [this] {
        int value = 0;
        std::memcpy(&value, data()->GetSystemNormalConfig() + FakeDevice::kVideoStandardAt, sizeof(value));
        return value;
    };
    device.seedNormalConfig(1);
    device.setResult(Callback::Get, 18, -1);
    HeapRecord buffer(192);
    EXPECT_EQ(read(18, 0, nullptr, buffer), -1);
    EXPECT_EQ(standard(), 0);
    // A shorter buffer is copied as far as it goes.
    device.setResult(Callback::Get, 18, 1);
    HeapRecord part(150);
    EXPECT_EQ(read(18, 0, nullptr, part), 1);
    EXPECT_EQ(standard(), 1);
}

TEST_F(CfgoraRouterTest, AccountReadFillsTheAccountCacheOnSuccess)
{
    std::vector<unsigned char> accounts(721972, 0);
    accounts[0] = 3;
    accounts[721971] = 0x5A;
    device.setRecord(1, FakeDevice::kAnyChannel, accounts);
    ASSERT_TRUE(login());
    HeapRecord record(721972);
    device.setResult(Callback::Get, 1, -1);
    EXPECT_EQ(read(1, 0, nullptr, record), -1);
    EXPECT_EQ(data()->GetAccounts()[0], 0);
    device.setResult(Callback::Get, 1, 1);
    EXPECT_EQ(read(1, 0, nullptr, record), 1);
    EXPECT_EQ(data()->GetAccounts()[0], 3);
    EXPECT_EQ(data()->GetAccounts()[721971], 0x5A);
}

TEST_F(CfgoraRouterTest, WritesGoToTheSaveCallbackWithTheUserValue)
{
    ASSERT_TRUE(login());
    device.clearCalls();
    HeapRecord record(2564);
    record.bytes()[0] = 9;
    unsigned long length = 5;
    device.setResult(Callback::Save, 26, 3);
    EXPECT_EQ(area()->SaveConfigInfo(26, reinterpret_cast<char *>(record.bytes()), 2564, 255, &length), 3);
    ASSERT_EQ(device.calls().size(), 1u);
    const CallRecord &save = device.calls()[0];
    EXPECT_EQ(save.callback, Callback::Save);
    EXPECT_EQ(save.channel, 255);
    EXPECT_EQ(save.size, 2564u);
    EXPECT_FALSE(save.outLength);  // the area's out length is not passed on
    EXPECT_EQ(save.userValue, device.userValue());
    EXPECT_EQ(device.record(26, 255).at(0), 9);

    EXPECT_EQ(data()->SaveConfig(52, -1, reinterpret_cast<char *>(record.bytes()), 8, &length), 1);
    EXPECT_TRUE(device.calls().back().outLength);
    EXPECT_EQ(device.calls().back().channelArgument, 4294967295UL);
}

TEST_F(CfgoraRouterTest, LogQueryAndRemoteAbilitiesNeedTheirCallbacks)
{
    ASSERT_TRUE(login(kLogin, kSave));
    SDK_LogSearchCondition condition{};
    HeapRecord list(20484);
    HeapRecord ability(208);
    EXPECT_EQ(data()->GetLogInfo(&condition, reinterpret_cast<char *>(list.bytes()), 20484), -1);
    EXPECT_EQ(area()->GetRemoteAbility(9, 3, reinterpret_cast<char *>(ability.bytes()), 208, nullptr), -1);
    EXPECT_TRUE(device.calls().empty());
    Cfgora_UnInit(kLogin);

    ASSERT_TRUE(login());
    device.clearCalls();
    device.setResult(Callback::Get, 35, 6);
    device.setResult(Callback::Remote, 9, 4);
    EXPECT_EQ(data()->GetLogInfo(&condition, reinterpret_cast<char *>(list.bytes()), 20484), 6);
    EXPECT_EQ(area()->GetRemoteAbility(9, 3, reinterpret_cast<char *>(ability.bytes()), 208, nullptr), 4);
    ASSERT_EQ(device.calls().size(), 2u);
    // The query travels as its address in the whole channel argument.
    EXPECT_EQ(device.calls()[0].channelArgument, reinterpret_cast<unsigned long>(&condition));
    EXPECT_EQ(device.calls()[0].size, 20484u);
    EXPECT_EQ(device.calls()[1].callback, Callback::Remote);
    EXPECT_EQ(device.calls()[1].channel, 3);
}

} // namespace
