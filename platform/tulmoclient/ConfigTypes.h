#pragma once
// Every device configuration type: its record, size, the size an answer must have, the
// directions it travels and how the configuration frame routes its answers. One table, shared
// by TulmoClient, the simulated recorder and the program's configuration frame.
#include <cstddef>

enum tagTulmo_ConfigDirection {
    Tulmo_Config_Get = 1,
    Tulmo_Config_Save = 2,
    Tulmo_Config_Direct = 4,   // the page or dialog calls the facade itself
};

// What the frame does with an answer or save result beyond handing it to the page.
enum tagTulmo_ConfigRoute {
    Tulmo_Route_Page = 0,
    Tulmo_Route_Ability,                 // 0: the panel's record is the shared ability record
    Tulmo_Route_SaveTimeoutIsSuccess,    // 2: a save result of -4 counts as success
    Tulmo_Route_EmailTest,               // 6: result to updateNetEmailTestResult only
    Tulmo_Route_DdnsStatus,              // 9: answer to updateDDNSStatus only
    Tulmo_Route_DdnsApply,               // 10: result to updateDDNSStatus only
    Tulmo_Route_WifiSearch,              // 22: answer to getSeviceWifiDevices only
    Tulmo_Route_PmsClear,                // 25: result to updateNetPMSClearPhoneInfoNum only
    Tulmo_Route_DiskOperation,           // 36: save result to updateSaveOpertionStorageInfoResult only
    Tulmo_Route_RecordTimeNotice,        // 37: save result -40 has its own notice
    Tulmo_Route_ChannelNameNotice,       // 42: save result -40 "channel name is too long"
    Tulmo_Route_AlarmInExtra,            // 50: the frame chooses the read's extra; result -1 still taken
    Tulmo_Route_UserManager,             // 55..61: result to updateUserManagerResult, then as any save
    Tulmo_Route_UserManagerRefresh,      // 62: answer to updateUserManagerInfo only
    Tulmo_Route_DigitalChannels,         // 63: after a save the digital-channel status is fetched again
    Tulmo_Route_RemoteChannel,           // 64: any channel of the device; to updateDigRemoteChannelConfig only
    Tulmo_Route_RemoteSearch,            // 65: channel -1; answer with its length to updateDigRemoteChannelSearchDevice
    Tulmo_Route_RemoteSetIP,             // 66: result to updateDigitalChannelModifyDeviceIP only
    Tulmo_Route_ExportImport,            // 69: answer to updateDeviceExportConfig and updateConfig;
                                         //     every save result to updateDeviceImportConfigResult
    Tulmo_Route_NoOverlay,               // 75: the page shows no loading overlay
    Tulmo_Route_AlarmOutput,             // 343: reported apart, never reaches the frame
    Tulmo_Route_FtpTest,                 // 347: result to updateNetFtpTestResult only
};

struct Tulmo_ConfigType {
    int type;
    const char *record;        // the record's name, or what it holds
    int size;
    int sizeCheck;             // the size an answer must have; -1: any
    int directions;            // tagTulmo_ConfigDirection bits
    int route;                 // tagTulmo_ConfigRoute
};

enum {
    Tulmo_RemoteSearchListSize = 144388, // type 65 with a protocol code in the read's extra
};

namespace tulmo_config {
constexpr int G = Tulmo_Config_Get;
constexpr int S = Tulmo_Config_Save;
constexpr int GS = Tulmo_Config_Get | Tulmo_Config_Save;
constexpr int GD = Tulmo_Config_Get | Tulmo_Config_Direct;
constexpr int SD = Tulmo_Config_Save | Tulmo_Config_Direct;
constexpr int GSD = GS | Tulmo_Config_Direct;
} // namespace tulmo_config

inline constexpr Tulmo_ConfigType Tulmo_ConfigTypes[] = {
    {0, "SDK_SystemFunction", 219, 219, tulmo_config::G, Tulmo_Route_Ability},
    {1, "SYSTEM_VIRSION_INFO", 1076, 1076, tulmo_config::G, Tulmo_Route_Page},
    {2, "NET_CONFIG_INFO", 3024, 3024, tulmo_config::GS, Tulmo_Route_SaveTimeoutIsSuccess},
    {3, "DAS record", 264, 264, tulmo_config::GS, Tulmo_Route_Page},
    {4, "cloud record", 84, 84, tulmo_config::GS, Tulmo_Route_Page},
    {5, "e-mail record", 716, 716, tulmo_config::GS, Tulmo_Route_Page},
    {6, "e-mail record (test)", 716, -1, tulmo_config::SD, Tulmo_Route_EmailTest},
    {7, "FTP record", 472, 472, tulmo_config::GS, Tulmo_Route_Page},
    {8, "DDNS record", 2048, 2048, tulmo_config::GS, Tulmo_Route_Page},
    {9, "DDNS status", 44, -1, tulmo_config::GD, Tulmo_Route_DdnsStatus},
    {10, "DDNS record (apply)", 2048, -1, tulmo_config::SD, Tulmo_Route_DdnsApply},
    {11, "PPPoE record", 212, 212, tulmo_config::GS, Tulmo_Route_Page},
    {12, "NET_CONFIG_INFO", 3024, 3024, tulmo_config::GS, Tulmo_Route_Page},
    {13, "IP filter record", 516, 516, tulmo_config::GS, Tulmo_Route_Page},
    {16, "NTP record", 216, 216, tulmo_config::GS, Tulmo_Route_Page},
    {17, "ARSP record", 1720, 1720, tulmo_config::GS, Tulmo_Route_Page},
    {18, "3G record", 472, 472, tulmo_config::GS, Tulmo_Route_Page},
    {19, "mobile record", 208, 208, tulmo_config::GS, Tulmo_Route_Page},
    {20, "UPnP record", 16, 16, tulmo_config::GS, Tulmo_Route_Page},
    {21, "Wi-Fi record", 452, 452, tulmo_config::GS, Tulmo_Route_Page},
    {22, "SDK_NetWifiDeviceAll", 4484, 4484, tulmo_config::G, Tulmo_Route_WifiSearch},
    {23, "alarm centre record", 1380, 1380, tulmo_config::GS, Tulmo_Route_Page},
    {24, "PMS record", 232, 232, tulmo_config::GS, Tulmo_Route_Page},
    {25, "clear subscriber count", 4, -1, tulmo_config::S, Tulmo_Route_PmsClear},
    {26, "phone record", 56, 56, tulmo_config::GS, Tulmo_Route_Page},
    {27, "multimedia message record", 140, 140, tulmo_config::GS, Tulmo_Route_Page},
    {28, "domain server record", 228, 228, tulmo_config::GS, Tulmo_Route_Page},
    {29, "God Eye record", 140, 140, tulmo_config::GS, Tulmo_Route_Page},
    {30, "network keyboard record", 2104, 2104, tulmo_config::GS, Tulmo_Route_Page},
    {31, "platform access record", 144, 144, tulmo_config::GS, Tulmo_Route_Page},
    {32, "GB/T 28181 record", 9064, 9064, tulmo_config::GS, Tulmo_Route_Page},
    {33, "VPN record", 212, 212, tulmo_config::GS, Tulmo_Route_Page},
    {34, "IPv6 record", 168, 168, tulmo_config::GS, Tulmo_Route_Page},
    {36, "STORAGEDEVICEINFO_CONFIG", 5608, 5608, tulmo_config::GS, Tulmo_Route_DiskOperation},
    {37, "RECORDSETTING_CONFIG", 1372, 1372, tulmo_config::GS, Tulmo_Route_RecordTimeNotice},
    {38, "SDK_SnapshotConfig", 1356, 1356, tulmo_config::GS, Tulmo_Route_Page},
    {39, "GENERAL_CONFIG_INFO", 8812, 8812, tulmo_config::GS, Tulmo_Route_Page},
    {40, "RESUME_DEFAULT_INFO", 14, 14, tulmo_config::GS, Tulmo_Route_Page},
    {41, "ENCODE_CONFIG_INFO", 3917152, 3917152, tulmo_config::GS, Tulmo_Route_Page},
    {42, "OUTPUT_MODE_CONFIG_INFO", 1413520, 1413520, tulmo_config::GS, Tulmo_Route_ChannelNameNotice},
    {43, "ENCODE_CONFIG_INFO", 3917152, 3917152, tulmo_config::GS, Tulmo_Route_Page},
    {44, "PTZ_CONFIG_INFO", 17172, 17172, tulmo_config::GS, Tulmo_Route_Page},
    {45, "CAMERA_PARAM_INFO", 90872, 90872, tulmo_config::GS, Tulmo_Route_Page},
    {46, "ABNORMAL_ALARM_CONFIG_INFO", 12868, 12868, tulmo_config::GS, Tulmo_Route_Page},
    {47, "MOTION_ALARM_CONFIG_INFO", 90024, 90024, tulmo_config::GS, Tulmo_Route_Page},
    {48, "SHELTER_ALARM_CONFIG_INFO", 2588, 2588, tulmo_config::GS, Tulmo_Route_Page},
    {49, "VIDEO_LOSS_ALARM_CONFIG_INFO", 2584, 2584, tulmo_config::GS, Tulmo_Route_Page},
    {50, "ALARM_IN_CONFIG_INFO", 166952, 166952, tulmo_config::GS, Tulmo_Route_AlarmInExtra},
    {51, "ALARM_OUT_CONFIG_INFO", 528, 528, tulmo_config::GS, Tulmo_Route_Page},
    {54, "_USER_MANAGE_INFO", 721972, 721972, tulmo_config::G, Tulmo_Route_Page},
    {55, "_USER_INFO (add user)", 6536, -1, tulmo_config::SD, Tulmo_Route_UserManager},
    {56, "_USER_GROUP_INFO (add group)", 6468, -1, tulmo_config::SD, Tulmo_Route_UserManager},
    {57, "user record (modify user)", 6536, -1, tulmo_config::SD, Tulmo_Route_UserManager},
    {58, "_CONF_MODIFYGROUP", 6500, -1, tulmo_config::SD, Tulmo_Route_UserManager},
    {59, "_CONF_MODIFY_PSW", 96, -1, tulmo_config::SD, Tulmo_Route_UserManager},
    {60, "user record (delete user)", 6536, -1, tulmo_config::SD, Tulmo_Route_UserManager},
    {61, "_USER_GROUP_INFO (delete group)", 6468, -1, tulmo_config::SD, Tulmo_Route_UserManager},
    {62, "_USER_MANAGE_INFO (refresh)", 721972, 721972, tulmo_config::GD, Tulmo_Route_UserManagerRefresh},
    {63, "DIGIT_CHANNEL_CONFIG_INFO", 1239336, 1239336, tulmo_config::GS, Tulmo_Route_DigitalChannels},
    {64, "DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO", 216, 216, tulmo_config::GD, Tulmo_Route_RemoteChannel},
    {65, "SDK_CONFIG_NET_COMMON or SDK_NetDevList", 72000, -1, tulmo_config::GD, Tulmo_Route_RemoteSearch},
    {66, "SDK_IPSetCfg", 220, -1, tulmo_config::SD, Tulmo_Route_RemoteSetIP},
    {67, "UART_CONFIG_INFO", 3308, 3308, tulmo_config::GS, Tulmo_Route_Page},
    {68, "AUTOMAINTAIN_CONFIG and UPGRADE_CONFIG", 3084, 3084, tulmo_config::GS, Tulmo_Route_Page},
    {69, "DEVICEIMPORTANDEXPORT_CONFIG", 65608, 65608, tulmo_config::GSD, Tulmo_Route_ExportImport},
    {70, "SDK_NetDecorderChnStatusAll", 13696, 13696, tulmo_config::G, Tulmo_Route_Page},
    {71, "CHANNEL_MODE_CONFIG", 4696, -1, tulmo_config::GS, Tulmo_Route_Page},
    {72, "PLATE_CHECK_ALARM_CONFIG_INFO", 2740, 2740, tulmo_config::GS, Tulmo_Route_Page},
    {73, "BLUR_CHECK_ALARM_CONFIG_INFO", 2592, 2592, tulmo_config::GS, Tulmo_Route_Page},
    {74, "FACE_CHECK_ALARM_CONFIG_INFO", 2600, 2600, tulmo_config::GS, Tulmo_Route_Page},
    {75, "SAFE_QUESTION_INFO", 4016, -1, tulmo_config::GS, Tulmo_Route_NoOverlay},
    {76, "VIDEO_ANALYSE_ALARM_CONFIG_INFO", 14180, 14180, tulmo_config::GS, Tulmo_Route_Page},
    {188, "serial transfer record", 84, -1, tulmo_config::GS, Tulmo_Route_Page},
    {252, "SNAPSCHDULE_CONFIG", 591112, 591112, tulmo_config::GS, Tulmo_Route_Page},
    {302, "HUMAN_MOTION_DETECT_CONFIG", 164628, 164628, tulmo_config::GS, Tulmo_Route_Page},
    {340, "log storage flags", 2, -1, tulmo_config::GSD, Tulmo_Route_Page},
    {343, "alarm output control", 528, -1, tulmo_config::S, Tulmo_Route_AlarmOutput},
    {344, "FACEMOTION_CHECK_ALARM_CONFIG_INFO", 2600, -1, tulmo_config::GS, Tulmo_Route_Page},
    {345, "parking detection record", 9216, -1, tulmo_config::GS, Tulmo_Route_Page},
    {347, "FTP record (test)", 472, -1, tulmo_config::SD, Tulmo_Route_FtpTest},
};

// The entry of a type, or null for a type nobody uses.
inline const Tulmo_ConfigType *Tulmo_FindConfigType(int type)
{
    for (const Tulmo_ConfigType &entry : Tulmo_ConfigTypes) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

// The record size of a read: type 65 with a protocol code in `extra` is the larger list.
inline int Tulmo_ConfigRecordSize(int type, int extra)
{
    const Tulmo_ConfigType *entry = Tulmo_FindConfigType(type);
    if (!entry)
        return -1;
    if (type == 65 && extra != -1)
        return Tulmo_RemoteSearchListSize;
    return entry->size;
}
