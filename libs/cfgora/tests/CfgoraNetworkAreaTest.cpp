// The network areas: the common settings with their mask and gateway checks, and the network
// services one type at a time or all at once, written only where they differ from what was read.
#include <arpa/inet.h>

#include <cstring>

#include "CfgoraAreaTest.h"

using namespace cfgora_test;

namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<std::pair<int, int>>;

constexpr int kDhcpByte = 43, kDnsByte = 49, kAdapByte = 92, kOnvifCheckByte = 93, kOnvifByte = 152;
constexpr int kServiceBytes = 42, kPlatformFlagByte = 81;

unsigned int address(const char *text)
{
    in_addr a{};
    inet_pton(AF_INET, text, &a);
    return a.s_addr;
}

class CfgoraNetworkAreaTest : public CfgoraAreaTest
{
};

struct MaskCase {
    const char *mask, *ip, *gateway;
    int result;
};

TEST_F(CfgoraNetworkAreaTest, MaskAndGatewayAreCheckedBeforeAnythingIsWritten)
{
    const MaskCase cases[] = {
        {"255.255.255.0", "192.168.1.10", "192.168.1.1", 1},
        {"255.255.255.0", "192.168.1.10", "192.168.2.1", -1002},
        {"255.0.255.0", "192.168.1.10", "192.168.1.1", -1001},
        {"0.0.0.0", "192.168.1.10", "192.168.1.1", -1001},
        {"255.255.255.255", "192.168.1.10", "192.168.1.10", 1},
        {"255.255.255.255", "192.168.1.10", "192.168.1.1", -1002},
        {"255.255.254.0", "10.0.1.200", "10.0.0.1", 1},
        {"128.0.0.0", "10.0.0.1", "100.0.0.1", 1},
        {"0.255.255.255", "10.0.0.1", "10.0.0.2", -1001},
        {"255.255.255.254", "10.0.0.1", "10.0.0.0", 1},
    };
    relogin(SystemInfoSeed());
    for (const MaskCase &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.ip + " " + c.gateway);
        device.clearCalls();
        HeapRecord record(sizeof(NET_CONFIG_INFO));
        auto *info = record.as<NET_CONFIG_INFO>();
        info->netmask = address(c.mask);
        info->ip = address(c.ip);
        info->gateway = address(c.gateway);
        EXPECT_EQ(Cfgora_SaveNetCommonConfigInfo(info, kLogin), c.result);
        if (c.result < 0)
            EXPECT_TRUE(device.calls().empty());
        else
            EXPECT_EQ(calls(), Lines({"save 37 -1 165", "save 274 -1 1", "save 43 -1 8", "save 20 -1 144", "get 108 -1 1"}));
    }
}

struct CommonGetCase {
    const char *name;
    Bytes bytes;
    unsigned char order;   // what command 108 answers
    std::vector<std::pair<unsigned long, int>> results;
    int result;
    Lines calls;
    unsigned char flags[6];
};

TEST_F(CfgoraNetworkAreaTest, CommonGetReadsWhatTheAbilitiesOffer)
{
    const Bytes all = {{kDhcpByte, 1}, {kAdapByte, 1}, {kDnsByte, 1}, {kOnvifByte, 1}, {kOnvifCheckByte, 1}};
    const Lines everything = {"get 20 -1 144", "get 37 -1 165", "get 274 -1 1", "get 43 -1 8", "get 181 -1 2216",
                              "get 277 -1 1", "get 108 -1 1", "get 107 -1 64", "get 81 -1 412"};
    const CommonGetCase cases[] = {
        {"nothing offered", {}, 0, {{81, 4}}, 4, {"get 20 -1 144", "get 108 -1 1", "get 81 -1 412"}, {0, 0, 0, 0, 0, 0}},
        {"everything offered", all, 1, {}, 1, everything, {1, 1, 1, 1, 1, 1}},
        {"a failing order test is no order", {}, 1, {{108, -3}}, 1, {"get 20 -1 144", "get 108 -1 1", "get 81 -1 412"},
         {0, 0, 0, 0, 0, 0}},
        {"failing common record", all, 1, {{20, -4}}, -4, {"get 20 -1 144"}, {0, 0, 0, 0, 0, 0}},
        {"failing DNS", all, 1, {{43, -5}}, -5, {"get 20 -1 144", "get 37 -1 165", "get 274 -1 1", "get 43 -1 8"},
         {1, 1, 1, 0, 0, 0}},
        {"a common record answering 0 goes on", {}, 0, {{20, 0}}, 1,
         {"get 20 -1 144", "get 108 -1 1", "get 81 -1 412"}, {0, 0, 0, 0, 0, 0}},
        {"failing order record", all, 1, {{107, -6}}, -6, Lines(everything.begin(), everything.end() - 1),
         {1, 1, 1, 1, 1, 1}},
    };
    for (const CommonGetCase &c : cases) {
        SCOPED_TRACE(c.name);
        relogin(SystemInfoSeed(), c.bytes);
        device.setRecord(108, FakeDevice::kAnyChannel, {c.order});
        device.setRecord(20, FakeDevice::kAnyChannel, bytesOf(144, 0x20));
        device.setRecord(181, FakeDevice::kAnyChannel, bytesOf(2216, 0x81));
        device.setRecord(81, FakeDevice::kAnyChannel, bytesOf(412, 0x51));
        for (const auto &r : c.results)
            device.setResult(Callback::Get, r.first, r.second);
        HeapRecord record(sizeof(NET_CONFIG_INFO));
        record.fill(0xAB);
        auto *info = record.as<NET_CONFIG_INFO>();

        EXPECT_EQ(Cfgora_GetNetCommonConfigInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(std::vector<unsigned char>(record.bytes(), record.bytes() + 6),
                  std::vector<unsigned char>({c.flags[0], c.flags[1], c.flags[2], c.flags[3], c.flags[4], c.flags[5]}));
        EXPECT_EQ(info->reserved6[1], 0);
        if (c.result > 0) {
            EXPECT_EQ(record.bytes()[151], 0x20);
            EXPECT_EQ(record.bytes()[2607], c.flags[3] ? 0x81 : 0);
            EXPECT_EQ(record.bytes()[3019], 0x51);
        }
    }
    EXPECT_EQ(Cfgora_GetNetCommonConfigInfo(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveNetCommonConfigInfo(nullptr, kLogin), -1);
}

struct CommonSaveCase {
    const char *name;
    Bytes bytes;
    std::vector<std::pair<unsigned long, int>> results;
    int result;
    Lines calls;
};

TEST_F(CfgoraNetworkAreaTest, CommonSaveGoesOnAfter11401)
{
    const Lines four = {"save 37 -1 165", "save 274 -1 1", "save 43 -1 8", "save 20 -1 144", "get 108 -1 1"};
    const Bytes all = {{kOnvifByte, 1}, {kOnvifCheckByte, 1}};
    const Lines optional = {"save 107 -1 64", "save 181 -1 2216", "save 277 -1 1"};
    const CommonSaveCase cases[] = {
        {"the four blocks", {}, {{20, 3}}, 3, four},
        {"and the optional ones", all, {{277, 6}}, 6, four + optional},
        {"-11401 goes on", all, {{43, -11401}}, -11401, four + optional},
        {"-11401 from an optional block", all, {{181, -11401}}, -11401, four + optional},
        {"an optional failure is the last answer", all, {{277, -2}}, -2, four + optional},
        {"a failing block ends the save", all, {{274, -4}}, -4, {"save 37 -1 165", "save 274 -1 1"}},
        {"0 from a block goes on", {}, {{37, 0}}, 1, four},
    };
    for (const CommonSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        relogin(SystemInfoSeed(), c.bytes);
        device.setRecord(108, FakeDevice::kAnyChannel, {static_cast<unsigned char>(c.bytes.empty() ? 0 : 1)});
        for (const auto &r : c.results)
            device.setResult(Callback::Save, r.first, r.second);
        HeapRecord record(sizeof(NET_CONFIG_INFO));
        for (size_t i = 0; i < record.size(); ++i)
            record.bytes()[i] = static_cast<unsigned char>(i * 3);
        auto *info = record.as<NET_CONFIG_INFO>();
        info->netmask = address("255.255.0.0");
        info->ip = address("172.16.4.4");
        info->gateway = address("172.16.0.1");
        EXPECT_EQ(Cfgora_SaveNetCommonConfigInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        if (!device.calls(Callback::Save, 20).empty())
            EXPECT_EQ(device.record(20, -1), std::vector<unsigned char>(record.bytes() + 8, record.bytes() + 152));
    }
}

TEST_F(CfgoraNetworkAreaTest, AServiceUnchangedSinceItsGetIsNotWritten)
{
    relogin(SystemInfoSeed());
    device.setRecord(39, FakeDevice::kAnyChannel, bytesOf(716, 0x39));
    HeapRecord buffer(716);
    char *service = buffer.as<char>();
    EXPECT_EQ(Cfgora_GetNetServiceConfigInfo(service, 3, kLogin), 1);
    EXPECT_EQ(buffer.bytes()[715], 0x39);
    device.clearCalls();
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(service, 3, kLogin), 1);
    EXPECT_TRUE(device.calls().empty());

    // A change is written; the kept copy stays as read, so the same change is written again.
    buffer.bytes()[100] = 0x01;
    device.setResult(Callback::Save, 39, 4);
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(service, 3, kLogin), 4);
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(service, 3, kLogin), 4);
    // Type 1006 writes the same record as command 134, against type 3's copy.
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(service, 1006, kLogin), 1);
    buffer.bytes()[100] = 0x39;
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(service, 1006, kLogin), 1);
    EXPECT_EQ(calls(), Lines({"save 39 -1 716", "save 39 -1 716", "save 134 -1 716"}));

    // Without a get the copy is zero: every non-zero record is written.
    HeapRecord ftp(472);
    ftp.fill(0x44);
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(ftp.as<char>(), 12, kLogin), 1);
    ftp.fill(0);
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(ftp.as<char>(), 12, kLogin), 1);
    EXPECT_EQ(device.calls(Callback::Save, 44).size(), 1u);
}

struct OneServiceCase {
    const char *name;
    int type;
    size_t size;
    std::vector<std::pair<unsigned long, int>> results;
    int result;
    Lines calls;
};

TEST_F(CfgoraNetworkAreaTest, OneServiceGetReadsItsCommands)
{
    const OneServiceCase cases[] = {
        {"a plain record", 0, 516, {{36, 5}}, 5, {"get 36 -1 516"}},
        {"a failing read is returned", 2, 1680, {{38, -4}}, -4, {"get 38 -1 1680"}},
        {"a record that is never kept", 16, 80, {}, 1, {"get 72 -1 80"}},
        {"type 29 with 160", 29, 232, {{160, 3}}, 3, {"get 138 -1 224", "get 160 -1 4"}},
        {"type 29 with 160 refused", 29, 232, {{160, -11300}}, 1, {"get 138 -1 224", "get 160 -1 4"}},
        {"type 29 failing 138", 29, 232, {{138, 0}}, 0, {"get 138 -1 224"}},
        {"-1004: 136 then 135", -1004, 2104, {{135, 4}}, 4, {"get 136 -1 2056", "get 135 -1 48"}},
        {"-1004: 136 answering 0 goes on", -1004, 2104, {{136, 0}}, 1, {"get 136 -1 2056", "get 135 -1 48"}},
        {"-1004: failing 136", -1004, 2104, {{136, -2}}, -2, {"get 136 -1 2056"}},
        {"type 26 with the platform byte", 26, 212, {}, 1, {"get 126 -1 208"}},
        {"the Wi-Fi record", 1005, 4, {}, 1, {"get 160 -1 4"}},
    };
    for (const OneServiceCase &c : cases) {
        SCOPED_TRACE(c.name);
        relogin(SystemInfoSeed(), {{kPlatformFlagByte, 9}});
        device.setRecord(160, FakeDevice::kAnyChannel, {0x60, 0x61, 0x62, 0x63});
        for (const auto &r : c.results)
            device.setResult(Callback::Get, r.first, r.second);
        HeapRecord buffer(c.size);
        buffer.fill(0xAB);
        EXPECT_EQ(Cfgora_GetNetServiceConfigInfo(buffer.as<char>(), c.type, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        if (c.type == 29) {
            const bool secondRead = c.results[0].first == 160 && c.results[0].second > 0;
            EXPECT_EQ(buffer.bytes()[0], c.result > 0 ? secondRead : 0);
            EXPECT_EQ(buffer.bytes()[228], secondRead ? 0x60 : 0xAB);
        }
        if (c.type == 26)
            EXPECT_EQ(buffer.bytes()[0], 9);
    }
}

TEST_F(CfgoraNetworkAreaTest, Type13HasItsFirstRecordOnlyFromJune2012)
{
    for (const auto &built : {builtAt(2012, 6, 21), builtAt(2012, 6, 22), builtAt(2013, 1, 1)}) {
        const bool late = built.year > 2012 || built.day >= 22;
        SCOPED_TRACE(built.day);
        relogin(built);
        device.setRecord(37, FakeDevice::kAnyChannel, bytesOf(165, 0x37));
        device.setRecord(66, FakeDevice::kAnyChannel, bytesOf(284, 0x66));
        device.setResult(Callback::Get, 66, 5);
        HeapRecord buffer(452);
        EXPECT_EQ(Cfgora_GetNetServiceConfigInfo(buffer.as<char>(), 13, kLogin), 5);
        EXPECT_EQ(calls(), late ? Lines({"get 37 -1 165", "get 66 -1 284"}) : Lines({"get 66 -1 284"}));
        EXPECT_EQ(buffer.bytes()[0], late);
        EXPECT_EQ(std::vector<unsigned char>(buffer.bytes() + 1, buffer.bytes() + 166), bytesOf(165, late ? 0x37 : 0));
        EXPECT_EQ(buffer.bytes()[451], 0x66);

        // Both parts compare with what was read: only the changed one is written, 37 first.
        device.clearCalls();
        EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(buffer.as<char>(), 13, kLogin), 1);
        buffer.bytes()[1] = 1;
        buffer.bytes()[168] = 1;
        device.setResult(Callback::Save, 66, 7);
        EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(buffer.as<char>(), 13, kLogin), 7);
        device.setResult(Callback::Save, 37, -3);
        EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(buffer.as<char>(), 13, kLogin), -3);
        EXPECT_EQ(calls(), Lines({"save 37 -1 165", "save 66 -1 284", "save 37 -1 165"}));
    }
}

TEST_F(CfgoraNetworkAreaTest, RefusedAndUnknownTypesAnswerMinusOne)
{
    relogin(SystemInfoSeed());
    HeapRecord buffer(4096);
    char *b = buffer.as<char>();
    for (int type : {1, 7, 15, 27, 34, 46, 99, 1002, 1006, 1007, -2, -1005})
        EXPECT_EQ(Cfgora_GetNetServiceConfigInfo(b, type, kLogin), -1) << "get " << type;
    for (int type : {1, 4, 16, 20, 21, 23, 26, 32, 36, 37, 1001, 1003, 1004, -1004, 99})
        EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(b, type, kLogin), -1) << "save " << type;
    EXPECT_EQ(Cfgora_GetNetServiceConfigInfo(nullptr, 3, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(nullptr, 3, kLogin), -1);
    EXPECT_EQ(Cfgora_GetNetServiceConfigInfo(nullptr, -1, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(nullptr, -1, kLogin), -1);
    EXPECT_TRUE(device.calls().empty());
}

TEST_F(CfgoraNetworkAreaTest, Type29SavesThePlainRecordAgainstItsGet)
{
    relogin(SystemInfoSeed());
    device.setRecord(138, FakeDevice::kAnyChannel, bytesOf(224, 0x38));
    HeapRecord got(232);
    ASSERT_EQ(Cfgora_GetNetServiceConfigInfo(got.as<char>(), 29, kLogin), 1);
    device.clearCalls();
    // The save takes the 224 bytes at the start.
    HeapRecord plain(224);
    plain.fill(0x38);
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(plain.as<char>(), 29, kLogin), 1);
    EXPECT_TRUE(device.calls().empty());
    plain.bytes()[223] = 0;
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(plain.as<char>(), 29, kLogin), 1);
    EXPECT_EQ(calls(), Lines({"save 138 -1 224"}));
    // The int of 160 has its own type.
    HeapRecord value(4);
    value.fill(0x63);
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(value.as<char>(), 1005, kLogin), 1);
    EXPECT_EQ(device.calls(Callback::Save, 160).size(), 1u);
}

TEST_F(CfgoraNetworkAreaTest, AllServicesGoOverTheOfferedTypes)
{
    relogin(SystemInfoSeed());
    HeapRecord record(sizeof(NET_SERVICE_INFO));
    EXPECT_EQ(Cfgora_GetNetServiceConfigInfo(record.as<char>(), -1, kLogin), -1);
    EXPECT_TRUE(device.calls().empty());
    // Nothing offered: nothing to write.
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(record.as<char>(), -1, kLogin), 1);
    EXPECT_TRUE(device.calls().empty());

    // Types 0, 2, 13, 16 (never kept: no place in the record), 29, 36 and 56.
    relogin(builtAt(2011, 1, 1),
            {{kServiceBytes + 0, 1}, {kServiceBytes + 2, 1}, {kServiceBytes + 13, 1}, {kServiceBytes + 16, 1},
             {kServiceBytes + 29, 1}, {kServiceBytes + 36, 1}, {kServiceBytes + 56, 1}});
    device.setRecord(36, FakeDevice::kAnyChannel, bytesOf(516, 0x36));
    device.setRecord(15, FakeDevice::kAnyChannel, bytesOf(324, 0x15));
    device.setRecord(38, FakeDevice::kAnyChannel, bytesOf(1680, 0x38));
    device.setRecord(66, FakeDevice::kAnyChannel, bytesOf(284, 0x66));
    device.setRecord(138, FakeDevice::kAnyChannel, bytesOf(224, 0x13));
    device.setRecord(159, FakeDevice::kAnyChannel, bytesOf(1972, 0x59));
    device.setResult(Callback::Get, 160, -4);
    device.setResult(Callback::Get, 159, 6);
    EXPECT_EQ(Cfgora_GetNetServiceConfigInfo(record.as<char>(), -1, kLogin), 6);
    EXPECT_EQ(calls(), Lines({"get 36 -1 516", "get 15 -1 324", "get 38 -1 1680", "get 66 -1 284", "get 138 -1 224",
                              "get 160 -1 4", "get 159 -1 1972"}));
    const unsigned char *r = record.bytes();
    EXPECT_EQ(r[196], 0x36);
    EXPECT_EQ(r[711], 0x36);
    EXPECT_EQ(r[712], 0x15);
    EXPECT_EQ(r[1036], 0x38);
    EXPECT_EQ(r[6956], 0);      // 37 is not read before June 2012
    EXPECT_EQ(r[7124], 0x66);
    EXPECT_EQ(r[21068], 0x13);
    EXPECT_EQ(r[21292], 0);     // 160 refused
    EXPECT_EQ(r[23495], 0x59);

    // The save writes only what differs from the reads: here the changed 36 record and a 37
    // record the device never gave.
    device.clearCalls();
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(record.as<char>(), -1, kLogin), 1);
    EXPECT_TRUE(device.calls().empty());
    record.bytes()[196] = 0;
    record.bytes()[6956] = 1;
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(record.as<char>(), -1, kLogin), 1);
    EXPECT_EQ(calls(), Lines({"save 36 -1 516", "save 37 -1 165"}));
    device.setResult(Callback::Save, 36, -7);
    device.clearCalls();
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(record.as<char>(), -1, kLogin), -7);
    EXPECT_EQ(calls(), Lines({"save 36 -1 516"}));
}

// The type 28 record goes out only through its own save, never with all the services.
TEST_F(CfgoraNetworkAreaTest, AllServicesSaveLeavesType28ToItsOwnSave)
{
    relogin(SystemInfoSeed(), {{kServiceBytes + 0, 1}, {kServiceBytes + 28, 1}});
    device.setRecord(36, FakeDevice::kAnyChannel, bytesOf(516, 0x36));
    device.setRecord(137, FakeDevice::kAnyChannel, bytesOf(9064, 0x37));
    HeapRecord record(sizeof(NET_SERVICE_INFO));
    EXPECT_EQ(Cfgora_GetNetServiceConfigInfo(record.as<char>(), -1, kLogin), 1);
    EXPECT_EQ(calls(), Lines({"get 36 -1 516", "get 137 -1 9064"}));
    EXPECT_EQ(record.bytes()[12004], 0x37);

    record.bytes()[196] = 0;
    record.bytes()[12004] = 0;
    device.clearCalls();
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(record.as<char>(), -1, kLogin), 1);
    EXPECT_EQ(calls(), Lines({"save 36 -1 516"}));

    device.clearCalls();
    EXPECT_EQ(Cfgora_SaveNetServiceConfigInfo(record.as<char>() + 12004, 28, kLogin), 1);
    EXPECT_EQ(calls(), Lines({"save 137 -1 9064"}));
}

TEST_F(CfgoraNetworkAreaTest, WifiSearchReadsCommand67)
{
    relogin(SystemInfoSeed());
    device.setResult(Callback::Get, 67, 3);
    HeapRecord record(sizeof(SDK_NetWifiDeviceAll));
    EXPECT_EQ(Cfgora_SearchWifiDevices(record.as<SDK_NetWifiDeviceAll>(), kLogin), 3);
    EXPECT_EQ(calls(), Lines({"get 67 -1 4484"}));
    EXPECT_EQ(Cfgora_SearchWifiDevices(nullptr, kLogin), -1);
}

} // namespace
