#include "CGeneralConfig.h"

#include <cstring>

namespace {

enum {
    kGeneral = 18,
    kNtp = 41,
    kTimeZone = 165,
    kClock = 45,           // the first 32 bytes of the general record: the device clock
};
constexpr long kClockSize = 32;
constexpr size_t kClearedHead = 8;
constexpr long kGeneralSize = sizeof(GENERAL_CONFIG_INFO) - offsetof(GENERAL_CONFIG_INFO, year);
constexpr long kNtpSize = offsetof(GENERAL_CONFIG_INFO, timeZone) - offsetof(GENERAL_CONFIG_INFO, ntp4);
constexpr long kTimeZoneSize = offsetof(GENERAL_CONFIG_INFO, languageCount) - offsetof(GENERAL_CONFIG_INFO, timeZone);
constexpr long kLanguagesSize = offsetof(GENERAL_CONFIG_INFO, videoStandardCount) - offsetof(GENERAL_CONFIG_INFO, languageCount);
constexpr long kVideoStandardsSize = offsetof(GENERAL_CONFIG_INFO, year) - offsetof(GENERAL_CONFIG_INFO, videoStandardCount);
static_assert(kGeneralSize == 192 && kNtpSize == 216 && kTimeZoneSize == 8, "general blocks");
static_assert(kLanguagesSize == 8196 && kVideoStandardsSize == 196, "the cached lists");

char *at(GENERAL_CONFIG_INFO *info, size_t offset)
{
    return reinterpret_cast<char *>(info) + offset;
}

} // namespace

CGeneralConfig::CGeneralConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CGeneralConfig::GetGeneralConfigInfo(GENERAL_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    // The flags and the first bytes of the NTP record.
    std::memset(info, 0, kClearedHead);
    char *general = at(info, offsetof(GENERAL_CONFIG_INFO, year));
    // This read also fetches the language and video-standard lists copied below.
    int result = GetConfigInfo(kGeneral, general, kGeneralSize, -1, nullptr);
    if (result < 0)
        return result;
    info->ntpPresent = IsSupportNTP() && IsIPC();
    if (info->ntpPresent) {
        result = GetConfigInfo(kNtp, info->ntp4, kNtpSize, -1, nullptr);
        if (result < 0)
            return result;
    }
    info->timeZoneSupported = IsSupportTimeZone();
    if (info->timeZoneSupported) {
        result = GetConfigInfo(kTimeZone, at(info, offsetof(GENERAL_CONFIG_INFO, timeZone)), kTimeZoneSize, -1, nullptr);
        if (result < 0)
            return result;
    }
    std::memcpy(&info->languageCount, GetLanguageFun(), kLanguagesSize);
    if (info->languageCount > 0)
        std::memcpy(&info->videoStandardCount, GetVstdFun(), kVideoStandardsSize);
    return result;
}

// Every block is written whatever the abilities say: a device without a time zone or NTP
// refuses those two and the save still counts.
int CGeneralConfig::SaveGeneralConfigInfo(GENERAL_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    char *general = at(info, offsetof(GENERAL_CONFIG_INFO, year));
    const int clock = SaveConfigInfo(kClock, general, kClockSize, -1, nullptr);
    const int settings = SaveConfigInfo(kGeneral, general, kGeneralSize, -1, nullptr);
    const int timeZone = SaveConfigInfo(kTimeZone, at(info, offsetof(GENERAL_CONFIG_INFO, timeZone)), kTimeZoneSize,
                                        -1, nullptr);
    SaveConfigInfo(kNtp, info->ntp4, kNtpSize, -1, nullptr);
    if (clock > 0 && settings > 0 && timeZone > 0)
        return clock;
    if (settings == CFGORA_DEVICE_SOFT_FAILURE)
        return CFGORA_DEVICE_SOFT_FAILURE;
    return clock < 0 ? clock : settings;
}
