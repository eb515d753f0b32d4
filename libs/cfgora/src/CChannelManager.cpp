#include "CChannelManager.h"

#include <cstring>

namespace {

enum {
    kNetCommon = 20,
    kChannelNames = 31,
    kDigitalConfigs = 79,
    kDigitalStates = 102,
    kChannelModes = 103,
    kCommand151 = 151,
    kCommand152 = 152,
    kSetAddress = 161,
    kDecoderTimeZone = 168,
    kCommand179 = 179,
    kCommand334 = 334,
    kCommand335 = 335,
};

} // namespace

CChannelManager::CChannelManager(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CChannelManager::GetDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memset(info, 0, sizeof(*info));
    info->DigitalChannelCount = GetDigChannelCount();
    info->LocalChannelCount = GetByChannelCount();
    int result = GetConfigInfo(kCommand151, Bytes(info->PriorityLevels), sizeof(info->PriorityLevels), -1, nullptr);
    if (result == CFGORA_DEVICE_END_OF_READ)
        return result;
    if (result == CFGORA_OK) {
        GetConfigInfo(kCommand152, Bytes(info->DecodePriority), sizeof(info->DecodePriority), -1, nullptr);
        info->DecodePrioritySupported = 1;
    }
    result = GetConfigInfo(kDigitalConfigs, Bytes(info->ChannelConfigs), sizeof(info->ChannelConfigs), -1, nullptr);
    if (result == CFGORA_DEVICE_END_OF_READ)
        return result;
    info->TimeSyncShielded = IsShieidTimeSync();
    info->DecodeTimeZoneSupported = IsSupportDecodeTimeZone();
    if (!info->DecodeTimeZoneSupported)
        return result;
    result = GetConfigInfo(kDecoderTimeZone, Bytes(info->TimeMode), sizeof(info->TimeMode), -1, nullptr);
    info->TimeModeListValid = result > 0;
    return result;
}

// Per-channel failures stop the loop and are not reported: the whole-device writes decide.
int CChannelManager::SaveDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    const bool sameForAll = info->DigitalChannelCount == -1;
    for (int channel = 0; channel < BoundedCount(GetDigChannelCount()); ++channel) {
        SDK_NetDigitChnConfig &entry = info->ChannelConfigs[sameForAll ? 0 : channel];
        if (SaveConfigInfo(kDigitalConfigs, Bytes(entry), sizeof(entry), channel, nullptr) <= 0)
            break;
    }
    const int result = SaveConfigInfo(kCommand152, Bytes(info->DecodePriority), sizeof(info->DecodePriority), -1, nullptr);
    if (!IsSupportDecodeTimeZone())
        return result;
    return SaveConfigInfo(kDecoderTimeZone, Bytes(info->TimeMode), sizeof(info->TimeMode), -1, nullptr);
}

int CChannelManager::GetRemoteChannelInfo(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memset(info, 0, sizeof(*info));
    const char *version = GetSoftVirsion();
    std::memcpy(info->DeviceText, version, strnlen(version, sizeof(info->DeviceText) - 1));
    info->SupportOnvifClient = IsSupportOnvifClient();
    info->SupportProtocolMac = IsSupportProtocol_Mac();
    info->SupportProtocolNat = IsSupportProtocol_Nat();
    info->SupportLocalSearch = IsSupportLocalSeach();
    info->SupportSetIP = IsSupportSetIP();
    info->SupportNVR = IsSupportNVR();
    return GetConfigInfo(kNetCommon, Bytes(info->NetCommon), sizeof(info->NetCommon), -1, nullptr);
}

// The protocol is the command: the router answers 2 for one it does not pass on.
int CChannelManager::SearchLocalDeviceList(SDK_CONFIG_NET_COMMON *info, SearchDeviceProtocol protocol)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memset(info, 0, sizeof(*info));
    return GetConfigInfo(protocol, Bytes(*info), sizeof(*info), -1, nullptr);
}

int CChannelManager::SearchDeviceList(SDK_NetDevList *info, SearchDeviceProtocol protocol)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memset(info, 0, sizeof(*info));
    return GetConfigInfo(protocol, Bytes(*info), sizeof(*info), -1, nullptr);
}

int CChannelManager::ModifyDeviceCommNetInfo(SDK_IPSetCfg *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return SaveConfigInfo(kSetAddress, Bytes(*info), sizeof(*info), -1, nullptr);
}

int CChannelManager::GetDecorderChannelState(SDK_NetDecorderChnStatusAll *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return GetConfigInfo(kDigitalStates, Bytes(*info), sizeof(*info), -1, nullptr);
}

// Firmware built on 2014-07-30 or later; older firmware reports its build date in the Solar
// Hijri calendar, where 1393-05-09 is that day.
bool CChannelManager::builtWithNewChannelModes()
{
    const Tulmo_TimeEntry *built = GetSoftReleaseTime();
    const auto onOrAfter = [built](int year, int month, int day) {
        return built->year > year || (built->year == year && built->month > month)
            || (built->year == year && built->month == month && built->day >= day);
    };
    if (onOrAfter(2014, 7, 30))
        return true;
    return built->year <= 1999 && onOrAfter(1393, 5, 9);
}

int CChannelManager::GetChannelModeConfigInfo(CHANNEL_MODE_CONFIG *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    info->buildDateNew = builtWithNewChannelModes();
    info->playbackMaxNumShown = IsSupportShowPlaybackMaxNum();
    if (GetConfigInfo(kCommand179, Bytes(info->command179), sizeof(info->command179), -1, nullptr) != CFGORA_OK)
        std::memset(info->command179, 0, sizeof(info->command179));
    const int result = GetConfigInfo(kChannelModes, Bytes(info->modes), sizeof(info->modes), -1, nullptr);
    if (result <= 0 || !IsSupportCHnDAMode())
        return result;
    const int da = GetConfigInfo(kCommand334, Bytes(info->command334), sizeof(info->command334), -1, nullptr);
    if (da <= 0)
        return da;
    return GetConfigInfo(kCommand335, Bytes(info->command335), sizeof(info->command335), -1, nullptr);
}

int CChannelManager::SaveChannelModeConfigInfo(CHANNEL_MODE_CONFIG *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    int result = SaveConfigInfo(kChannelModes, Bytes(info->modes), sizeof(info->modes), -1, nullptr);
    const bool softFailure = result == CFGORA_DEVICE_SOFT_FAILURE;
    if (!softFailure && result <= 0)
        return result;
    if (IsSupportCHnDAMode()) {
        result = SaveConfigInfo(kCommand334, Bytes(info->command334), sizeof(info->command334), -1, nullptr);
        if (result <= 0)
            return result;
    }
    return softFailure ? CFGORA_DEVICE_SOFT_FAILURE : result;
}

int CChannelManager::GetChannelName(SDK_ChannelNameConfigAll *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return GetConfigInfo(kChannelNames, Bytes(*info), sizeof(*info), -1, nullptr);
}
