#pragma once
// Device records behind the library's commands that only the library reads.
#include <cstddef>

#include "DeviceAccountRecords.h"
#include "DeviceConfigRecords.h"

// Command 17: system information. Only the fields the library reads are named.
struct SDK_SystemInfo {
    char softwareVersion[64];  // compared byte-wise with version thresholds
    char reserved64[128];
    Tulmo_TimeEntry buildTime;
    char reserved224[64];
    int analogChannels;
    int reserved292;
    int alarmInputs;
    int alarmOutputs;
    int reserved304[2];
    int extraChannels;
    int audioInputs;
    int reserved320;
    int digitalChannels;
    int runTime;
    int deviceType;            // 2: camera, for firmware built from June 2012
    char hardware[64];
    char reserved400[432];
};
static_assert(sizeof(SDK_SystemInfo) == 832, "SDK_SystemInfo");
static_assert(offsetof(SDK_SystemInfo, buildTime) == 192, "SDK_SystemInfo");
static_assert(offsetof(SDK_SystemInfo, analogChannels) == 288, "SDK_SystemInfo");
static_assert(offsetof(SDK_SystemInfo, alarmInputs) == 296, "SDK_SystemInfo");
static_assert(offsetof(SDK_SystemInfo, alarmOutputs) == 300, "SDK_SystemInfo");
static_assert(offsetof(SDK_SystemInfo, extraChannels) == 312, "SDK_SystemInfo");
static_assert(offsetof(SDK_SystemInfo, audioInputs) == 316, "SDK_SystemInfo");
static_assert(offsetof(SDK_SystemInfo, digitalChannels) == 324, "SDK_SystemInfo");
static_assert(offsetof(SDK_SystemInfo, runTime) == 328, "SDK_SystemInfo");
static_assert(offsetof(SDK_SystemInfo, deviceType) == 332, "SDK_SystemInfo");
static_assert(offsetof(SDK_SystemInfo, hardware) == 336, "SDK_SystemInfo");

// The command numbers and record sizes the data manager itself uses.
enum {
    CFGORA_CMD_ACCOUNTS = 1,
    CFGORA_CMD_SYSTEM_FUNCTION = 9,
    CFGORA_CMD_ENCODE_ABILITY = 10,
    CFGORA_CMD_PTZ_FUNCTIONS = 11,
    CFGORA_CMD_MOTION_REGION = 13,
    CFGORA_CMD_COVER_AREA = 14,
    CFGORA_CMD_SYSTEM_INFO = 17,
    CFGORA_CMD_NORMAL_CONFIG = 18,
    CFGORA_CMD_DEVICE_LOG = 35,
    CFGORA_CMD_LANGUAGES = 48,
    CFGORA_CMD_VIDEO_STANDARDS = 64,
    CFGORA_CMD_CAMERA_ABILITY = 95,
    CFGORA_CMD_ANALYSE_ABILITY = 120,
    CFGORA_CMD_NETWORK = 181,
    CFGORA_CMD_LOCAL_ACCOUNTS = 187,

    CFGORA_ACCOUNTS_SIZE = 721972,
    CFGORA_LOCAL_ACCOUNTS_SIZE = 418308,  // a count and 64 entries of 6536 bytes
    CFGORA_NETWORK_SIZE = 2216,
    CFGORA_NORMAL_CONFIG_SIZE = 192,

    // Remote ability type 9: one byte per channel from 144.
    CFGORA_ABILITY_CHANNELS = 9,
    CFGORA_ABILITY_CHANNELS_SIZE = 208,
    CFGORA_ABILITY_CHANNELS_AT = 144,
    // Command 120: three per-channel arrays of video-analysis abilities.
    CFGORA_ANALYSE_ABILITY_SIZE = 676,
    CFGORA_ANALYSE_ARRAY_STRIDE = 132,
};

// Whether any of the three video-analysis ability arrays (command 120) has the channel.
inline bool CfgoraHasAnalyseAbility(const unsigned char *abilities, int channel)
{
    return abilities[channel] || abilities[CFGORA_ANALYSE_ARRAY_STRIDE + channel]
        || abilities[2 * CFGORA_ANALYSE_ARRAY_STRIDE + channel];
}

// The ability-record bytes the data manager reads or patches.
enum {
    CFGORA_FUNC_ANALYSE = 23,
    CFGORA_FUNC_ANALYSE_ALARM = 29,
    CFGORA_FUNC_NET_SERVICES = 42,   // 57 bytes, to 98
    CFGORA_FUNC_NET_SERVICES_SIZE = 57,
    CFGORA_FUNC_LOCAL_ACCOUNTS = 154,  // the device keeps a local account list (command 187)
    CFGORA_FUNC_CHANNEL_PATCH = 205,
};

// Command 187: the device's local account list, each password in its scrambled form.
enum { CFGORA_LOCAL_ACCOUNTS_MAX = 64 };
struct CfgoraLocalAccounts {
    int count;
    _USER_INFO entries[CFGORA_LOCAL_ACCOUNTS_MAX];
};
static_assert(sizeof(CfgoraLocalAccounts) == CFGORA_LOCAL_ACCOUNTS_SIZE, "CfgoraLocalAccounts");
static_assert(offsetof(CfgoraLocalAccounts, entries) == 4, "CfgoraLocalAccounts");

// Remote ability type 10: the safe questions a device offers.
enum {
    CFGORA_ABILITY_SAFE_QUESTIONS = 10,
    CFGORA_SAFE_QUESTIONS_SIZE = 1940,
    CFGORA_SAFE_QUESTION_COUNT_AT = 144,
    CFGORA_SAFE_QUESTION_TEXTS_AT = 148,
};
static_assert(CFGORA_SAFE_QUESTION_TEXTS_AT + Tulmo_SafeQuestionMax * Tulmo_SafeQuestionTextSize
                  == CFGORA_SAFE_QUESTIONS_SIZE, "safe-question ability record");
