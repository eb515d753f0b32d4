// The shipped library as a caller sees it: built against Cfgora.h alone, linked to libCfgora.so,
// with the library's exported names and needed libraries checked.
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "Cfgora.h"
#include "CfgoraTest.h"

using namespace cfgora_test;

namespace {

struct ExportCall {
    const char *name;
    std::function<int(unsigned long)> call;
};

template <typename T>
int record(int (*f)(T *, unsigned long), size_t size, unsigned long id)
{
    HeapRecord r(size);
    return f(r.as<T>(), id);
}

template <typename T>
int channelRecord(int (*f)(T *, int, unsigned long), size_t size, unsigned long id)
{
    HeapRecord r(size);
    return f(r.as<T>(), 0, id);
}

#define RECORD(f, size) {#f, [](unsigned long id) { return record(f, size, id); }}
#define CHANNEL(f, size) {#f, [](unsigned long id) { return channelRecord(f, size, id); }}

// Every record function the library defines, each with its record at the size it has.
const std::vector<ExportCall> &recordFunctions()
{
    static const std::vector<ExportCall> calls = {
        {"Cfgora_GetSystemFunction", [](unsigned long id) {
             HeapRecord r(219);
             return Cfgora_GetSystemFunction(r.as<SDK_SystemFunction>(), id, 0);
         }},
        {"Cfgora_Reboot", [](unsigned long id) { return Cfgora_Reboot(id); }},
        CHANNEL(Cfgora_GetRecordConfigInfo, 1372),
        CHANNEL(Cfgora_SaveRecordConfigInfo, 1372),
        CHANNEL(Cfgora_GetSnapshotConfigInfo, 1356),
        CHANNEL(Cfgora_SaveSnapshotConfigInfo, 1356),
        CHANNEL(Cfgora_GetSnapScheduleConfigInfo, 591112),
        CHANNEL(Cfgora_SaveSnapScheduleConfigInfo, 591112),
        CHANNEL(Cfgora_GetHumanMotionAlarmConfigInfo, 164628),
        CHANNEL(Cfgora_SaveHumanMotionAlarmConfigInfo, 164628),
        CHANNEL(Cfgora_GetMotionAlarmConfigInfo, 90024),
        CHANNEL(Cfgora_SaveMotionAlarmConfigInfo, 90024),
        CHANNEL(Cfgora_GetShelterAlarmConfigInfo, 2588),
        CHANNEL(Cfgora_SaveShelterAlarmConfigInfo, 2588),
        CHANNEL(Cfgora_GetVideoLossAlarmConfigInfo, 2584),
        CHANNEL(Cfgora_SaveVideoLossAlarmConfigInfo, 2584),
        CHANNEL(Cfgora_GetBlurCheckAlarmConfigInfo, 2592),
        CHANNEL(Cfgora_SaveBlurCheckAlarmConfigInfo, 2592),
        CHANNEL(Cfgora_GetPlateCheckAlarmConfigInfo, 2740),
        CHANNEL(Cfgora_SavePlateCheckAlarmConfigInfo, 2740),
        CHANNEL(Cfgora_GetFaceMotionCheckAlarmConfigInfo, 2600),
        CHANNEL(Cfgora_SaveFaceMotionCheckAlarmConfigInfo, 2600),
        CHANNEL(Cfgora_GetFaceCheckAlarmConfigInfo, 2600),
        CHANNEL(Cfgora_SaveFaceCheckAlarmConfigInfo, 2600),
        {"Cfgora_GetAlarmInConfigInfo", [](unsigned long id) {
             HeapRecord r(166952);
             return Cfgora_GetAlarmInConfigInfo(r.as<ALARM_IN_CONFIG_INFO>(), 0, 0, id);
         }},
        {"Cfgora_SaveAlarmInConfigInfo", [](unsigned long id) {
             HeapRecord r(166952);
             return Cfgora_SaveAlarmInConfigInfo(r.as<ALARM_IN_CONFIG_INFO>(), 1, 2, id);
         }},
        RECORD(Cfgora_GetAlarmOutConfigInfo, 528),
        RECORD(Cfgora_SaveAlarmOutConfigInfo, 528),
        CHANNEL(Cfgora_GetVideoAnalyseAlarmConfigInfo, 14180),
        CHANNEL(Cfgora_SaveVideoAnalyseAlarmConfigInfo, 14180),
        RECORD(Cfgora_GetAbnormalAlarmConfigInfo, 12868),
        RECORD(Cfgora_SaveAbnormalAlarmConfigInfo, 12868),
        CHANNEL(Cfgora_GetCameraParamInfo, 90872),
        CHANNEL(Cfgora_SaveCameraParamInfo, 90872),
        RECORD(Cfgora_GetDigChannelInfo, 1239336),
        RECORD(Cfgora_SaveDigChannelInfo, 1239336),
        RECORD(Cfgora_GetDigRemoteChannelInfo, 216),
        RECORD(Cfgora_GetChannelName, 4096),
        {"Cfgora_SearchLocalDeviceList", [](unsigned long id) {
             HeapRecord r(72000);
             return Cfgora_SearchLocalDeviceList(r.as<SDK_CONFIG_NET_COMMON>(), SearchDeviceProtocol_ONVIF, id);
         }},
        {"Cfgora_SearchDeviceList", [](unsigned long id) {
             HeapRecord r(144388);
             return Cfgora_SearchDeviceList(r.as<SDK_NetDevList>(), SearchDeviceProtocol_All, id);
         }},
        RECORD(Cfgora_ModifyDeviceCommNetInfo, 220),
        RECORD(Cfgora_GetDecorderChannelState, 13696),
        RECORD(Cfgora_GetChannelModeConfigInfo, 4696),
        RECORD(Cfgora_SaveChannelModeConfigInfo, 4696),
        RECORD(Cfgora_GetDiskInfo, sizeof(STORAGEDEVICEINFO_CONFIG)),
        RECORD(Cfgora_SetDiskCtlInfo, sizeof(STORAGEDEVICEINFO_CONFIG)),
        {"Cfgora_GetLogInfo", [](unsigned long id) {
             SDK_LogSearchCondition condition{};
             HeapRecord list(20484);
             return Cfgora_GetLogInfo(condition, list.as<SDK_LogList>(), id);
         }},
        {"Cfgora_ClearLogInfo", [](unsigned long id) { return Cfgora_ClearLogInfo(id); }},
        RECORD(Cfgora_GetSystemVirsionInfo, sizeof(SYSTEM_VIRSION_INFO)),
        RECORD(Cfgora_GetDisplayConfigInfo, sizeof(OUTPUT_MODE_CONFIG_INFO)),
        RECORD(Cfgora_SaveDisplayConfigInfo, sizeof(OUTPUT_MODE_CONFIG_INFO)),
        CHANNEL(Cfgora_GetEncodeConfigInfo, sizeof(ENCODE_CONFIG_INFO)),
        CHANNEL(Cfgora_SaveEncodeConfigInfo, sizeof(ENCODE_CONFIG_INFO)),
        {"Cfgora_GetCodeStreamValue", [](unsigned long id) {
             HeapRecord r(sizeof(ENCODE_CONFIG_INFO));
             int values[8] = {};
             return Cfgora_GetCodeStreamValue(r.as<ENCODE_CONFIG_INFO>(), 0, 1, values, id);
         }},
        {"Cfgora_FrameChange", [](unsigned long id) {
             HeapRecord r(sizeof(ENCODE_CONFIG_INFO));
             int values[8] = {};
             const SDK_VIDEO_FORMAT previous = {7, 3, 1, 4, 25, 2048, 50};
             return Cfgora_FrameChange(r.as<ENCODE_CONFIG_INFO>(), 0, previous, 0, values, id);
         }},
        RECORD(Cfgora_GetGeneralConfigInfo, sizeof(GENERAL_CONFIG_INFO)),
        RECORD(Cfgora_SaveGeneralConfigInfo, sizeof(GENERAL_CONFIG_INFO)),
        RECORD(Cfgora_GetNetCommonConfigInfo, sizeof(NET_CONFIG_INFO)),
        RECORD(Cfgora_SaveNetCommonConfigInfo, sizeof(NET_CONFIG_INFO)),
        RECORD(Cfgora_GetNetServerAbility, sizeof(NET_SERVER_ABILITY)),
        {"Cfgora_GetNetServiceConfigInfo", [](unsigned long id) {
             HeapRecord r(4096);
             return Cfgora_GetNetServiceConfigInfo(r.as<char>(), 3, id);
         }},
        {"Cfgora_SaveNetServiceConfigInfo", [](unsigned long id) {
             HeapRecord r(4096);
             return Cfgora_SaveNetServiceConfigInfo(r.as<char>(), 3, id);
         }},
        RECORD(Cfgora_SearchWifiDevices, 4484),
        RECORD(Cfgora_GetPTZConfigInfo, sizeof(PTZ_CONFIG_INFO)),
        RECORD(Cfgora_SavePTZConfigInfo, sizeof(PTZ_CONFIG_INFO)),
        RECORD(Cfgora_GetSpotConfigInfo, 1),
        RECORD(Cfgora_SaveSpotConfigInfo, 1),
        RECORD(Cfgora_GetTourConfigInfo, 1),
        RECORD(Cfgora_SaveTourConfigInfo, 1),
        RECORD(Cfgora_GetUartConfigInfo, 3308),
        RECORD(Cfgora_SaveUartConfigInfo, 3308),
        RECORD(Cfgora_GetSystemUpgradeConfigInfo, 721972),
        {"Cfgora_SystemUpgrade", [](unsigned long id) {
             HeapRecord r(1);
             return Cfgora_SystemUpgrade(r.as<char>(), 1, id);
         }},
        RECORD(Cfgora_GetDefaultSetInfo, 14),
        RECORD(Cfgora_ResumeDefault, 14),
        RECORD(Cfgora_GetAutoMaintainConfigInfo, 96),
        RECORD(Cfgora_SaveAutoMaintainConfigInfo, 96),
        RECORD(Cfgora_GetExportConfigInfo, 65608),
        RECORD(Cfgora_SaveImportConfigInfo, 65608),
        RECORD(Cfgora_GetUpgradeConfigInfo, 2988),
        RECORD(Cfgora_GetUserManagerConfigInfo, 721972),
        {"Cfgora_AddGroupInfo", [](unsigned long id) { return Cfgora_AddGroupInfo(_USER_GROUP_INFO{}, id); }},
        {"Cfgora_AddUserInfo", [](unsigned long id) { return Cfgora_AddUserInfo(_USER_INFO{}, id); }},
        {"Cfgora_ModifyGroupInfo", [](unsigned long id) { return Cfgora_ModifyGroupInfo(_CONF_MODIFYGROUP{}, id); }},
        {"Cfgora_ModifyUserInfo", [](unsigned long id) { return Cfgora_ModifyUserInfo(_CONF_MODIFYUSER{}, id); }},
        {"Cfgora_ModifyPassword", [](unsigned long id) { return Cfgora_ModifyPassword(_CONF_MODIFY_PSW{}, id); }},
        {"Cfgora_DeleteGroupInfo", [](unsigned long id) {
             char name[32] = "operators";
             return Cfgora_DeleteGroupInfo(name, id);
         }},
        {"Cfgora_DeleteUserInfo", [](unsigned long id) {
             char name[32] = "guest";
             return Cfgora_DeleteUserInfo(name, id);
         }},
        RECORD(Cfgora_GetUserManagerSafeQuestion, 4016),
        RECORD(Cfgora_SaveUserManagerSafeQuestion, 4016),
    };
    return calls;
}

std::string run(const std::string &command)
{
    std::string out;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), pipe)) > 0)
        out.append(chunk, n);
    pclose(pipe);
    return out;
}

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

using CfgoraExportTest = CfgoraTest;

TEST_F(CfgoraExportTest, EveryRecordFunctionRefusesAnUnknownLogin)
{
    ASSERT_TRUE(login(kLogin));
    device.clearCalls();
    for (const ExportCall &f : recordFunctions()) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.call(kLogin + 1), -1);
        EXPECT_EQ(f.call(0), -1);
    }
    EXPECT_TRUE(device.calls().empty());
    for (const ExportCall &f : recordFunctions()) {
        SCOPED_TRACE(f.name);
        EXPECT_NE(f.call(kLogin), -1);
    }
    EXPECT_EQ(recordFunctions().size(), 90u);   // with the three login functions: 93
}

TEST_F(CfgoraExportTest, NullRecordsAreRefusedWhereTheLibraryWouldTouchThem)
{
    ASSERT_TRUE(login());
    EXPECT_EQ(Cfgora_GetNetServerAbility(nullptr, kLogin), -1);
    EXPECT_EQ(Cfgora_GetSystemFunction(nullptr, kLogin, -1), -1);
    // The placeholders never touch their record.
    EXPECT_EQ(Cfgora_GetSpotConfigInfo(nullptr, kLogin), 0);
    EXPECT_EQ(Cfgora_SaveTourConfigInfo(nullptr, kLogin), 0);
    EXPECT_EQ(Cfgora_GetSystemUpgradeConfigInfo(nullptr, kLogin), 0);
    EXPECT_EQ(Cfgora_SystemUpgrade(nullptr, 0, kLogin), 0);
    EXPECT_EQ(Cfgora_GetSystemUpgradeConfigInfo(nullptr, kLogin + 1), -1);
}

TEST_F(CfgoraExportTest, NetServerAbilityIsTheCachedRecordsNetworkBytes)
{
    for (int byte = 40; byte < 101; ++byte)
        device.setFunctionByte(byte, static_cast<unsigned char>(byte));
    ASSERT_TRUE(login());
    device.clearCalls();
    HeapRecord ability(sizeof(NET_SERVER_ABILITY));
    EXPECT_EQ(Cfgora_GetNetServerAbility(ability.as<NET_SERVER_ABILITY>(), kLogin), 0);
    EXPECT_EQ(ability.bytes()[0], 42);
    EXPECT_EQ(ability.bytes()[56], 98);
    EXPECT_TRUE(device.calls().empty());
}

TEST_F(CfgoraExportTest, OneCallOfEachParameterShape)
{
    ASSERT_TRUE(login(0));
    EXPECT_TRUE(Cfgora_Refresh(0));

    HeapRecord function(sizeof(SDK_SystemFunction));
    EXPECT_EQ(Cfgora_GetSystemFunction(function.as<SDK_SystemFunction>(), 0, 2), 0);   // record, login, channel
    EXPECT_EQ(Cfgora_GetSpotConfigInfo(nullptr, 0), 0);                                 // record, login
    HeapRecord recordSettings(1372);
    EXPECT_NE(Cfgora_GetRecordConfigInfo(recordSettings.as<RECORDSETTING_CONFIG>(), -1, 0), -1);
    HeapRecord alarmIn(166952);
    // Without the skip flag a local input is read; with it this device has nothing to answer.
    EXPECT_EQ(Cfgora_GetAlarmInConfigInfo(alarmIn.as<ALARM_IN_CONFIG_INFO>(), 0, 1, 0), 1);  // record, short, int, login
    ASSERT_EQ(device.calls(Callback::Get, 27).size(), 1u);
    EXPECT_EQ(device.calls(Callback::Get, 27)[0].channel, 1);
    EXPECT_EQ(Cfgora_GetAlarmInConfigInfo(alarmIn.as<ALARM_IN_CONFIG_INFO>(), 1, 1, 0), -1);
    EXPECT_NE(Cfgora_Reboot(0), -1);                                                     // login only
    SDK_LogSearchCondition condition{};                                                  // by value
    HeapRecord list(20484);
    EXPECT_NE(Cfgora_GetLogInfo(condition, list.as<SDK_LogList>(), 0), -1);
    HeapRecord encode(sizeof(ENCODE_CONFIG_INFO));
    int values[8] = {};
    EXPECT_NE(Cfgora_FrameChange(encode.as<ENCODE_CONFIG_INFO>(), 0, SDK_VIDEO_FORMAT{}, 1, values, 0), -1);
    EXPECT_NE(Cfgora_GetCodeStreamValue(encode.as<ENCODE_CONFIG_INFO>(), 0, 1, values, 0), -1);
    HeapRecord service(4096);
    EXPECT_NE(Cfgora_GetNetServiceConfigInfo(service.as<char>(), 3, 0), -1);          // char record, int
    HeapRecord devices(144388);
    EXPECT_NE(Cfgora_SearchDeviceList(devices.as<SDK_NetDevList>(), SearchDeviceProtocol_NETIP, 0), -1);
    char name[32] = "guest";
    EXPECT_NE(Cfgora_DeleteUserInfo(name, 0), -1);                                    // name, login
    EXPECT_TRUE(Cfgora_UnInit(0));
    EXPECT_FALSE(Cfgora_UnInit(0));
}

TEST_F(CfgoraExportTest, DynamicSymbolsAreExactlyTheExportedInterface)
{
    std::set<std::string> exported;
    for (const std::string &line : lines(run("nm -D --defined-only -C '" CFGORA_LIBRARY_FILE "'"))) {
        // "<address> <kind> <demangled name>"
        const size_t kind = line.find(' ');
        if (kind == std::string::npos || line.size() < kind + 3)
            continue;
        exported.insert(line.substr(kind + 3));
    }
    std::set<std::string> expected;
    std::ifstream list(CFGORA_SYMBOLS_FILE);
    ASSERT_TRUE(list.good());
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line[0] != '#')
            expected.insert(line);
    }
    EXPECT_EQ(exported, expected);
}

TEST_F(CfgoraExportTest, LibraryNeedsOnlyTheSystemRuntimeAndLibcrypto)
{
    std::set<std::string> needed;
    std::string soname;
    for (const std::string &line : lines(run("readelf -d '" CFGORA_LIBRARY_FILE "'"))) {
        const size_t open = line.find('[');
        const size_t close = line.rfind(']');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        const std::string value = line.substr(open + 1, close - open - 1);
        if (line.find("(NEEDED)") != std::string::npos)
            needed.insert(value);
        else if (line.find("(SONAME)") != std::string::npos)
            soname = value;
    }
    EXPECT_EQ(soname, "libCfgora.so.1");
    const std::set<std::string> runtime = {"libstdc++.so.6", "libm.so.6", "libgcc_s.so.1", "libc.so.6",
                                           "libcrypto.so.3"};
    ASSERT_FALSE(needed.empty());
    for (const std::string &library : needed)
        EXPECT_TRUE(runtime.count(library)) << library;
}

} // namespace
