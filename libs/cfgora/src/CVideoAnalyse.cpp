#include "CVideoAnalyse.h"

#include <cstring>

namespace {

enum {
    kAnalyse = 112,  // one channel's analysis settings
    kRule = 278,     // one channel's entry
};

} // namespace

CVideoAnalyse::CVideoAnalyse(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CVideoAnalyse::GetVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    // The channel indexes the ability arrays and the entries: the whole device reads as channel 0.
    if (!FirstChannelForDevice(channel))
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memset(info, 0, sizeof(*info));
    info->phoneAlarm = IsSupportPhoneAlarm();
    info->snap = IsSupportSnap();
    info->ftpTip = IsSupportFTPTip();
    info->ptz = IsSupportPtz();
    info->writeLog = IsSupportWriteLog();
    info->digitalChannels = GetDigChannelCount();
    info->analogChannels = GetByChannelCount();
    info->alarmOutputs = GetAlarmOutCount();

    const int result = GetConfigInfo(CFGORA_CMD_ANALYSE_ABILITY, reinterpret_cast<char *>(info->abilities),
                                     sizeof(info->abilities), -1, nullptr);
    if (result < 0)
        return result;
    if (!CfgoraHasAnalyseAbility(info->abilities, channel))
        return CFGORA_ERR_NO_ANALYSE_ABILITY;
    GetConfigInfo(kRule, reinterpret_cast<char *>(info->rules[channel]), sizeof(info->rules[channel]), channel, nullptr);
    return GetConfigInfo(kAnalyse, reinterpret_cast<char *>(info->analyse), sizeof(info->analyse), channel, nullptr);
}

int CVideoAnalyse::SaveVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    char *analyse = reinterpret_cast<char *>(info->analyse);
    if (channel == -1) {
        if (!IsSupportSetAllChannel())
            return CFGORA_ERR_SET_ALL_CHANNEL;
        return SaveConfigInfo(kAnalyse, analyse, sizeof(info->analyse), 255, nullptr);
    }
    if (!IsChannelIndex(channel))
        return CFGORA_ERR_LOGIN_OR_RECORD;
    if (!CfgoraHasAnalyseAbility(info->abilities, channel))
        return CFGORA_ERR_NO_ANALYSE_ABILITY;

    // A soft failure of one write does not stop the other; it is reported at the end.
    bool softFailure = false;
    int result = SaveConfigInfo(kRule, reinterpret_cast<char *>(info->rules[channel]), sizeof(info->rules[channel]),
                                channel, nullptr);
    if (result == CFGORA_DEVICE_SOFT_FAILURE)
        softFailure = true;
    else if (result < 0)
        return result;
    result = SaveConfigInfo(kAnalyse, analyse, sizeof(info->analyse), channel, nullptr);
    if (result == CFGORA_DEVICE_SOFT_FAILURE)
        softFailure = true;
    else if (result < 0)
        return result;
    return softFailure ? CFGORA_DEVICE_SOFT_FAILURE : result;
}
