#include "CAlarmOut.h"

namespace {

enum { kAlarmOut = 28 };  // device-wide

} // namespace

CAlarmOut::CAlarmOut(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CAlarmOut::GetAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    info->alarmInputs = GetAlarmInCount();
    info->digitalChannels = GetDigChannelCount();
    info->analogChannels = GetByChannelCount();
    info->alarmOutputs = GetAlarmOutCount();
    return GetConfigInfo(kAlarmOut, reinterpret_cast<char *>(info->alarmOut), sizeof(info->alarmOut), -1, nullptr);
}

int CAlarmOut::SaveAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return SaveConfigInfo(kAlarmOut, reinterpret_cast<char *>(info->alarmOut), sizeof(info->alarmOut), -1, nullptr);
}
