#include "CSnapSchedule.h"

#include <cstring>

namespace {

enum {
    kSchedule = 252,  // one channel's entry
    kBreviary = 259,
};

} // namespace

CSnapSchedule::CSnapSchedule(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CSnapSchedule::GetSnapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    // As the record settings: the whole device reads as its first channel.
    if (!FirstChannelForDevice(channel))
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memset(info, 0, sizeof(*info));
    const int result = GetConfigInfo(kSchedule, reinterpret_cast<char *>(info->channels[channel]),
                                     sizeof(info->channels[channel]), channel, nullptr);
    if (result < 0 || !IsSupportBreviary())
        return result;
    return GetConfigInfo(kBreviary, reinterpret_cast<char *>(info->breviary), sizeof(info->breviary), channel, nullptr);
}

int CSnapSchedule::SaveSnapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    if (channel != -1 && !IsChannelIndex(channel))
        return CFGORA_ERR_LOGIN_OR_RECORD;
    int result = 0;
    if (channel == -1) {
        // A device never has more analog channels than the record has entries.
        for (int i = 0; i < BoundedCount(GetByChannelCount()); ++i) {
            result = SaveConfigInfo(kSchedule, reinterpret_cast<char *>(info->channels[i]), sizeof(info->channels[i]),
                                    i, nullptr);
            if (result < 0)
                return result;
        }
    } else {
        result = SaveConfigInfo(kSchedule, reinterpret_cast<char *>(info->channels[channel]),
                                sizeof(info->channels[channel]), channel, nullptr);
        if (result < 0)
            return result;
    }
    if (!IsSupportBreviary())
        return result;
    return SaveConfigInfo(kBreviary, reinterpret_cast<char *>(info->breviary), sizeof(info->breviary), channel, nullptr);
}
