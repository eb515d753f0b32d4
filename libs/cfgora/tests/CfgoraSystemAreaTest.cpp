// The system group's general, display, serial-port, tour and spot areas: which device records a
// get reads and a save writes, in which order, and what lands in the flat record.
#include <algorithm>
#include <cstring>

#include "CfgoraAreaTest.h"

using namespace cfgora_test;

namespace {

using Lines = std::vector<std::string>;

constexpr int kNtpByte = 47, kTimeZoneByte = 141, kCarByte = 108, kOsdInfoByte = 122, kDigitalNamesByte = 128,
              kCarPlateByte = 110;
// What the library uses of the display record; the rest travels untouched.
constexpr size_t kDisplayUsed = offsetof(OUTPUT_MODE_CONFIG_INFO, reserved1404704);

void expectTailUntouched(HeapRecord &record, unsigned char fill)
{
    const unsigned char *tail = record.bytes() + kDisplayUsed;
    EXPECT_EQ(std::vector<unsigned char>(tail, tail + (record.size() - kDisplayUsed)),
              std::vector<unsigned char>(record.size() - kDisplayUsed, fill));
}

using Bytes = std::vector<std::pair<int, int>>;

class CfgoraSystemAreaTest : public CfgoraAreaTest
{
};

bool has(const Lines &lines, const std::string &line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The language and video-standard lists: fetched once, with the first general read.
const Lines kLists = {"get 48 0 8196", "get 64 0 196"};

struct GeneralGetCase {
    const char *name;
    SystemInfoSeed seed;
    Bytes bytes;
    int languageCount;
    std::vector<std::pair<unsigned long, int>> results;
    int result;
    Lines calls;
    unsigned char timeZoneFlag, ntpFlag;
};

TEST_F(CfgoraSystemAreaTest, GeneralGetReadsTheBlocksItsFlagsName)
{
    const Lines general = kLists + Lines{"get 18 -1 192"};
    const GeneralGetCase cases[] = {
        {"a recorder without NTP or time zone", recorderSeed(4, 0), {}, 3, {}, 1, general, 0, 0},
        {"NTP on a recorder is not read", recorderSeed(4, 0), {{kNtpByte, 1}}, 3, {}, 1, general, 0, 0},
        {"a camera with NTP and a time zone", cameraSeed(), {{kNtpByte, 1}, {kTimeZoneByte, 1}}, 3, {{165, 5}}, 5,
         general + Lines{"get 41 -1 216", "get 165 -1 8"}, 1, 1},
        {"failing general read", cameraSeed(), {{kNtpByte, 1}}, 3, {{18, -4}}, -4, general, 0, 0},
        {"failing NTP read", cameraSeed(), {{kNtpByte, 1}, {kTimeZoneByte, 1}}, 3, {{41, -3}}, -3,
         general + Lines{"get 41 -1 216"}, 0, 1},
        {"a time zone answering 0 is the result", recorderSeed(4, 0), {{kTimeZoneByte, 1}}, 3, {{165, 0}}, 0,
         general + Lines{"get 165 -1 8"}, 1, 0},
        {"no languages", recorderSeed(4, 0), {}, 0, {}, 1, general, 0, 0},
    };
    for (const GeneralGetCase &c : cases) {
        SCOPED_TRACE(c.name);
        relogin(c.seed, c.bytes, [&] {
            std::vector<unsigned char> languages = bytesOf(8196, 0x48);
            std::memcpy(languages.data(), &c.languageCount, sizeof(int));
            device.setRecord(48, FakeDevice::kAnyChannel, languages);
            device.setRecord(64, FakeDevice::kAnyChannel, bytesOf(196, 0x64));
        });
        device.setRecord(18, FakeDevice::kAnyChannel, bytesOf(192, 0x18));
        device.setRecord(41, FakeDevice::kAnyChannel, bytesOf(216, 0x41));
        device.setRecord(165, FakeDevice::kAnyChannel, bytesOf(8, 0x65));
        for (const auto &r : c.results)
            device.setResult(Callback::Get, r.first, r.second);
        HeapRecord record(sizeof(GENERAL_CONFIG_INFO));
        record.fill(0xAB);
        auto *info = record.as<GENERAL_CONFIG_INFO>();

        EXPECT_EQ(Cfgora_GetGeneralConfigInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(info->timeZoneSupported, c.timeZoneFlag);
        EXPECT_EQ(info->ntpPresent, c.ntpFlag);
        EXPECT_EQ(info->reserved2[1], 0);
        const bool generalRead = c.result >= 0 || c.calls.size() > general.size();
        EXPECT_EQ(record.bytes()[8620], generalRead ? 0x18 : 0xAB);
        EXPECT_EQ(record.bytes()[8811], generalRead ? 0x18 : 0xAB);
        // Bytes 0 to 7 are cleared, the first four of the NTP record among them.
        const bool ntpRead = c.ntpFlag && c.result >= 0;
        EXPECT_EQ(record.bytes()[7], ntpRead ? 0x41 : 0);
        EXPECT_EQ(record.bytes()[8], ntpRead ? 0x41 : 0xAB);
        if (c.result >= 0) {
            EXPECT_EQ(info->languageCount, c.languageCount);
            EXPECT_EQ(record.bytes()[8423], 0x48);
            // Without languages the video standards stay as the caller passed them.
            EXPECT_EQ(record.bytes()[8424 + 195], c.languageCount > 0 ? 0x64 : 0xAB);
        }
    }
}

struct GeneralSaveCase {
    const char *name;
    int clock, general, timeZone, ntp;
    int result;
};

TEST_F(CfgoraSystemAreaTest, GeneralSaveWritesEveryBlockWhateverTheAbilities)
{
    const GeneralSaveCase cases[] = {
        {"all succeed: the clock's answer", 3, 1, 1, 1, 3},
        {"a refused time zone still counts", 1, 1, -3, -3, 1},
        {"settings answering -11401", 1, -11401, 1, 1, -11401},
        {"settings -11401 beats a failed clock", -4, -11401, 1, 1, -11401},
        {"failing clock", -4, 1, 1, 1, -4},
        {"failing settings", 1, -5, 1, 1, -5},
        {"a clock answering 0 gives the settings' answer", 0, 6, 1, 1, 6},
        {"NTP's answer is not used", 2, 1, 1, -9, 2},
    };
    // No time-zone or NTP ability: both are written all the same.
    loginWith(recorderSeed(4, 0));
    HeapRecord record(sizeof(GENERAL_CONFIG_INFO));
    for (size_t i = 0; i < record.size(); ++i)
        record.bytes()[i] = static_cast<unsigned char>(i * 13);
    auto *info = record.as<GENERAL_CONFIG_INFO>();
    for (const GeneralSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        device.clearCalls();
        device.setResult(Callback::Save, 45, c.clock);
        device.setResult(Callback::Save, 18, c.general);
        device.setResult(Callback::Save, 165, c.timeZone);
        device.setResult(Callback::Save, 41, c.ntp);

        EXPECT_EQ(Cfgora_SaveGeneralConfigInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), Lines({"save 45 -1 32", "save 18 -1 192", "save 165 -1 8", "save 41 -1 216"}));
    }
    EXPECT_EQ(device.record(45, -1), std::vector<unsigned char>(record.bytes() + 8620, record.bytes() + 8652));
    EXPECT_EQ(device.record(18, -1), std::vector<unsigned char>(record.bytes() + 8620, record.bytes() + 8812));
    EXPECT_EQ(device.record(165, -1), std::vector<unsigned char>(record.bytes() + 220, record.bytes() + 228));
    EXPECT_EQ(device.record(41, -1), std::vector<unsigned char>(record.bytes() + 4, record.bytes() + 220));
    EXPECT_EQ(Cfgora_GetGeneralConfigInfo(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveGeneralConfigInfo(nullptr, kLogin), -1);
}

struct DisplayGetCase {
    const char *name;
    SystemInfoSeed seed;
    Bytes bytes;
    std::vector<std::pair<unsigned long, int>> results;
    int result;
    Lines calls;
};

TEST_F(CfgoraSystemAreaTest, DisplayGetReadsWhatTheDeviceHas)
{
    const Lines head = {"get 30 -1 23040", "get 31 -1 4096", "get 82 -1 16"};
    const Lines output = {"get 128 -1 324", "get 127 -1 8"};
    const Lines digital = {"get 79 -1 1238784", "get 102 -1 13696"};
    const Lines noChannels = Lines(head.begin() + 1, head.end());
    const DisplayGetCase cases[] = {
        {"no channels at all still reads 30", recorderSeed(0, 0), {}, {}, 1, head + output},
        {"digital channels only skip 30", recorderSeed(0, 8), {}, {}, 1, noChannels + output + digital},
        {"a mixed recorder", recorderSeed(4, 4), {}, {}, 1, head + output + digital},
        {"a camera reads no output or digital records", cameraSeed(), {}, {}, 1, head},
        {"vehicle and OSD information", recorderSeed(4, 0), {{kCarByte, 1}, {kOsdInfoByte, 1}}, {{139, -7}}, 1,
         head + output + Lines{"get 109 -1 24", "get 139 -1 50948"}},
        {"the router's 2 counts as read", recorderSeed(4, 0), {}, {{127, 2}}, 2, head + output},
        {"failing names end the get", recorderSeed(4, 4), {}, {{31, -4}}, -4, {"get 30 -1 23040", "get 31 -1 4096"}},
        {"0 from 128 ends the get", recorderSeed(4, 4), {}, {{128, 0}}, 0, head + Lines{"get 128 -1 324"}},
        {"failing vehicle read", recorderSeed(4, 0), {{kCarByte, 1}}, {{109, -3}}, -3,
         head + output + Lines{"get 109 -1 24"}},
        {"digital records' answers are not used", recorderSeed(4, 4), {}, {{79, -4}, {102, -4}}, 1,
         head + output + digital},
    };
    for (const DisplayGetCase &c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = c.bytes;
        bytes.push_back({kCarPlateByte, 1});
        relogin(c.seed, bytes);
        for (const auto &r : c.results)
            device.setResult(Callback::Get, r.first, r.second);
        device.setRecord(102, FakeDevice::kAnyChannel, bytesOf(13696, 0x02));
        device.setRecord(31, FakeDevice::kAnyChannel, bytesOf(4096, 0x31));
        HeapRecord record(sizeof(OUTPUT_MODE_CONFIG_INFO));
        record.fill(0xAB);
        auto *info = record.as<OUTPUT_MODE_CONFIG_INFO>();

        EXPECT_EQ(Cfgora_GetDisplayConfigInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(info->reserved7, 0);
        if (c.result > 0) {
            EXPECT_EQ(info->outputRead, c.seed.deviceType != 2);
            EXPECT_EQ(info->ipc, c.seed.deviceType == 2);
            EXPECT_EQ(info->carSupported, has(c.calls, "get 109 -1 24"));
            EXPECT_EQ(info->osdInfoSupported, has(c.calls, "get 139 -1 50948"));
            EXPECT_EQ(info->hddRecordSupported, 1);
            EXPECT_EQ(info->carPlateSupported, 1);
            EXPECT_EQ(info->analogChannels, c.seed.analog);
            EXPECT_EQ(info->digitalChannels, c.seed.digital);
            EXPECT_EQ(info->channelNames.names[63][63], 0x31);
            EXPECT_EQ(static_cast<unsigned char>(info->digitalChannelStates.entries[63].connectState[49]),
                      c.seed.digital > 0 && c.results.empty() && c.seed.deviceType != 2 ? 0x02 : 0xAB);
        }
        // Only the flags are cleared.
        EXPECT_EQ(static_cast<unsigned int>(info->pictureChannel), 0xABABABABu);
        expectTailUntouched(record, 0xAB);
    }
}

struct DisplaySaveCase {
    const char *name;
    SystemInfoSeed seed;
    Bytes bytes;
    unsigned char outputRead, car;
    std::vector<std::pair<unsigned long, std::vector<int>>> results;
    int result;
    Lines calls;
};

TEST_F(CfgoraSystemAreaTest, DisplaySaveWritesChannelsWholeOrOneByOne)
{
    const Lines head = {"save 82 -1 16", "save 127 -1 8"};
    const Lines whole = {"save 30 -1 23040"};
    const Lines names = {"save 31 -1 4096"};
    const DisplaySaveCase cases[] = {
        {"16 channels in all: one record", recorderSeed(10, 6), {}, 1, 0, {}, 1, head + whole + names},
        {"17 channels: one write per analog channel", recorderSeed(10, 7), {}, 1, 0, {}, 1,
         head + saves(30, 0, 10, 360) + names},
        {"80 analog channels: the 64 the record holds", recorderSeed(80, 0), {}, 1, 0, {}, 1,
         head + saves(30, 0, 64, 360) + names},
        {"a failed channel stops the channels only", recorderSeed(10, 7), {}, 1, 0, {{30, {1, 1, -3}}}, 1,
         head + saves(30, 0, 3, 360) + names},
        {"-11401 from a channel goes on", recorderSeed(10, 7), {}, 1, 0, {{30, {-11401}}}, 1,
         head + saves(30, 0, 10, 360) + names},
        {"the whole record's answer is not used", recorderSeed(4, 0), {}, 1, 0, {{30, {-4}}}, 1, head + whole + names},
        {"digital channels only, names fixed", recorderSeed(0, 8), {}, 1, 0, {}, 1, head},
        {"digital channels only, names editable", recorderSeed(0, 8), {{kDigitalNamesByte, 1}}, 1, 0, {}, 1,
         head + whole + names},
        {"a camera: no 127, its command 93", cameraSeed(), {}, 0, 0, {}, 1,
         Lines{"save 82 -1 16"} + whole + names + Lines{"save 93 0 36872"}},
        {"vehicle", recorderSeed(4, 0), {}, 1, 1, {}, 1, head + whole + names + Lines{"save 109 -1 24"}},
        {"-11401 from 127 is the result", recorderSeed(4, 0), {}, 1, 1, {{127, {-11401}}}, -11401,
         head + whole + names + Lines{"save 109 -1 24"}},
        {"failing 82 ends the save", recorderSeed(4, 0), {}, 1, 1, {{82, {-4}}}, -4, {"save 82 -1 16"}},
        {"failing 127 ends the save", recorderSeed(4, 0), {}, 1, 1, {{127, {0}}}, 0, head},
        {"failing names end the save", recorderSeed(4, 0), {}, 1, 1, {{31, {-5}}}, -5, head + whole + names},
        {"failing vehicle", recorderSeed(4, 0), {}, 1, 1, {{109, {-6}}}, -6,
         head + whole + names + Lines{"save 109 -1 24"}},
    };
    for (const DisplaySaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        relogin(c.seed, c.bytes);
        for (const auto &r : c.results)
            device.scriptResults(Callback::Save, r.first, r.second);
        HeapRecord record(sizeof(OUTPUT_MODE_CONFIG_INFO));
        for (size_t i = 0; i < record.size(); ++i)
            record.bytes()[i] = static_cast<unsigned char>(i * 7 + 1);
        auto *info = record.as<OUTPUT_MODE_CONFIG_INFO>();
        info->outputRead = c.outputRead;
        info->carSupported = c.car;

        EXPECT_EQ(Cfgora_SaveDisplayConfigInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        for (const CallRecord &call : device.calls(Callback::Save, 30)) {
            if (call.channel == -1)
                continue;
            const unsigned char *entry = info->channels[call.channel];
            EXPECT_EQ(device.record(30, call.channel), std::vector<unsigned char>(entry, entry + 360));
        }
    }
}

struct PictureCase {
    const char *name;
    int first, second;
    std::vector<std::pair<unsigned long, int>> results;
    int result;
    Lines calls;
};

TEST_F(CfgoraSystemAreaTest, DisplayPictureSizeMustLieInsideTheRecord)
{
    const Lines before = {"save 82 -1 16", "save 30 -1 23040", "save 31 -1 4096", "save 139 -1 50948"};
    const PictureCase cases[] = {
        {"192 x 192", 192, 192, {}, 1, before + Lines{"save 169 3 4608"}},
        {"the whole block", 384, 768, {}, 1, before + Lines{"save 169 3 36864"}},
        {"rounded towards zero", 7, 9, {}, 1, before + Lines{"save 169 3 7"}},
        {"no picture", 0, 0, {}, 1, before + Lines{"save 169 3 0"}},
        {"one row past the block", 384, 769, {}, -1, {}},
        {"a negative dimension", -8, 8, {}, -1, {}},
        {"a product past 32 bits", 65536, 65536, {}, -1, {}},
        {"failing OSD information", 192, 192, {{139, -2}}, -2, before},
        {"OSD information answering 0 goes on", 192, 192, {{139, 0}}, 1, before + Lines{"save 169 3 4608"}},
        {"failing picture", 192, 192, {{169, -3}}, -3, before + Lines{"save 169 3 4608"}},
    };
    for (const PictureCase &c : cases) {
        SCOPED_TRACE(c.name);
        relogin(recorderSeed(4, 0), {{kOsdInfoByte, 1}});
        for (const auto &r : c.results)
            device.setResult(Callback::Save, r.first, r.second);
        HeapRecord record(sizeof(OUTPUT_MODE_CONFIG_INFO));
        for (size_t i = 0; i < record.size(); ++i)
            record.bytes()[i] = static_cast<unsigned char>(i * 5 + 3);
        auto *info = record.as<OUTPUT_MODE_CONFIG_INFO>();
        info->outputRead = 0;
        info->carSupported = 0;
        info->pictureChannel = 3;
        info->pictureDimensions[0] = c.first;
        info->pictureDimensions[1] = c.second;

        EXPECT_EQ(Cfgora_SaveDisplayConfigInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        if (!device.calls(Callback::Save, 169).empty()) {
            const size_t size = device.calls(Callback::Save, 169)[0].size;
            EXPECT_EQ(device.record(169, 3), std::vector<unsigned char>(info->picture, info->picture + size));
        }
    }
    EXPECT_EQ(Cfgora_GetDisplayConfigInfo(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveDisplayConfigInfo(nullptr, kLogin), -1);
}

TEST_F(CfgoraSystemAreaTest, DisplayRoundTripOnACameraWritesNo127)
{
    relogin(cameraSeed());
    HeapRecord record(sizeof(OUTPUT_MODE_CONFIG_INFO));
    auto *info = record.as<OUTPUT_MODE_CONFIG_INFO>();
    ASSERT_EQ(Cfgora_GetDisplayConfigInfo(info, kLogin), 1);
    EXPECT_EQ(info->outputRead, 0);
    EXPECT_EQ(Cfgora_SaveDisplayConfigInfo(info, kLogin), 1);
    EXPECT_TRUE(device.calls(Callback::Get, 127).empty());
    EXPECT_TRUE(device.calls(Callback::Save, 127).empty());
    EXPECT_TRUE(device.calls(Callback::Get, 128).empty());
}

struct UartCase {
    const char *name;
    int portResult, functionsResult;
    int result;
    Lines calls;
};

TEST_F(CfgoraSystemAreaTest, SerialPortReadsPortThenFunctionsAndWritesThePortOnly)
{
    const UartCase cases[] = {
        {"both read", 1, 4, 4, {"get 22 -1 104", "get 12 -1 3204"}},
        {"the router's 2 goes on", 2, 1, 1, {"get 22 -1 104", "get 12 -1 3204"}},
        {"failing port", -4, 1, -4, {"get 22 -1 104"}},
        {"a port answering 3 is not good", 3, 1, 3, {"get 22 -1 104"}},
    };
    loginWith(SystemInfoSeed());
    device.setRecord(22, FakeDevice::kAnyChannel, bytesOf(104, 0x22));
    device.setRecord(12, FakeDevice::kAnyChannel, bytesOf(3204, 0x12));
    for (const UartCase &c : cases) {
        SCOPED_TRACE(c.name);
        device.clearCalls();
        device.setResult(Callback::Get, 22, c.portResult);
        device.setResult(Callback::Get, 12, c.functionsResult);
        HeapRecord record(sizeof(UART_CONFIG_INFO));
        auto *info = record.as<UART_CONFIG_INFO>();
        EXPECT_EQ(Cfgora_GetUartConfigInfo(info, kLogin), c.result);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(record.bytes()[103], c.portResult >= 0 ? 0x22 : 0);
        EXPECT_EQ(record.bytes()[3307], c.calls.size() == 2 ? 0x12 : 0);
    }
    device.clearCalls();
    device.setResult(Callback::Save, 22, 5);
    HeapRecord record(sizeof(UART_CONFIG_INFO));
    record.fill(0x5A);
    EXPECT_EQ(Cfgora_SaveUartConfigInfo(record.as<UART_CONFIG_INFO>(), kLogin), 5);
    EXPECT_EQ(calls(), Lines({"save 22 -1 104"}));
    EXPECT_EQ(device.record(22, -1), bytesOf(104, 0x5A));
    EXPECT_EQ(Cfgora_GetUartConfigInfo(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_SaveUartConfigInfo(nullptr, kLogin), -1);
}

TEST_F(CfgoraSystemAreaTest, ToursAndSpotAnswerZeroAndTouchNothing)
{
    loginWith(SystemInfoSeed());
    HeapRecord record(64);
    record.fill(0xAB);
    auto *tour = record.as<TOUR_CONFIG_INFO>();
    auto *spot = record.as<SPOT_CONFIG_INFO>();
    EXPECT_EQ(Cfgora_GetTourConfigInfo(tour, kLogin), 0);
    EXPECT_EQ(Cfgora_SaveTourConfigInfo(tour, kLogin), 0);
    EXPECT_EQ(Cfgora_GetSpotConfigInfo(spot, kLogin), 0);
    EXPECT_EQ(Cfgora_SaveSpotConfigInfo(spot, kLogin), 0);
    EXPECT_EQ(std::vector<unsigned char>(record.bytes(), record.bytes() + 64), bytesOf(64, 0xAB));
    EXPECT_TRUE(device.calls().empty());
}

} // namespace
