#include "CRecordConfig.h"

#include <cstring>

namespace {

enum {
    kChannelSettings = 23,   // per channel
    kStorageSwitches = 124,  // device-wide
    kRecordState = 167,      // device-wide, never written
};

} // namespace

CRecordConfig::CRecordConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CRecordConfig::GetRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    if (channel == -1)
        channel = 0;
    std::memset(info, 0, sizeof(*info));
    info->localAlarmSupported = IsSupportLocalAlarm();
    info->sdSupported = IsSupportSD();
    info->usbSupported = IsSupportUSB();
    info->recordStateRead = GetConfigInfo(kRecordState, reinterpret_cast<char *>(info->recordState),
                                          sizeof(info->recordState), -1, nullptr) > 0;
    const int result = GetConfigInfo(kStorageSwitches, reinterpret_cast<char *>(info->storageSwitches),
                                     sizeof(info->storageSwitches), -1, nullptr);
    if (result < 0)
        return result;
    return GetConfigInfo(kChannelSettings, reinterpret_cast<char *>(info->channelSettings),
                         sizeof(info->channelSettings), channel, nullptr);
}

int CRecordConfig::SaveRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    int result = SaveConfigInfo(kStorageSwitches, reinterpret_cast<char *>(info->storageSwitches),
                                sizeof(info->storageSwitches), -1, nullptr);
    if (result < 0)
        return result;
    char *settings = reinterpret_cast<char *>(info->channelSettings);
    if (channel != -1)
        return SaveConfigInfo(kChannelSettings, settings, sizeof(info->channelSettings), channel, nullptr);
    // The counts may change between channels; a device never has more than the arrays hold.
    for (int i = 0; i < BoundedCount(GetChannelCount()); ++i) {
        result = SaveConfigInfo(kChannelSettings, settings, sizeof(info->channelSettings), i, nullptr);
        if (result < 0)
            return result;
    }
    return result;
}
