#include "CAlarmIn.h"

#include <cstring>
#include <memory>

namespace {

enum {
    kLocalAlarm = 27,
    kChannelStates = 102,  // device-wide
    kCameraAlarm = 157,    // one camera's alarm
};

// Camera alarms after the analog channels belong to the digital channels, counted from 0; -1
// when that falls outside the camera-alarm entries.
int cameraSlot(int index, int analogCount)
{
    const long long slot = index >= analogCount ? static_cast<long long>(index) - analogCount : index;
    return slot >= 0 && slot < CConfigBase::kChannelCapacity ? static_cast<int>(slot) : -1;
}

} // namespace

CAlarmIn::CAlarmIn(CConfigManagerBase *parent)
{
    SetParent(parent);
}

bool CAlarmIn::GetDigStatus(int channel)
{
    if (!IsChannelIndex(channel))
        return false;
    std::unique_ptr<SDK_NetDecorderChnStatusAll> states(new SDK_NetDecorderChnStatusAll());
    GetConfigInfo(kChannelStates, reinterpret_cast<char *>(states.get()), sizeof(*states), -1, nullptr);
    const SDK_NetDecorderChnStatus &state = states->entries[channel];
    return FieldIs(state.connectState, sizeof(state.connectState), "Connected")
        && !FieldIs(state.currentResolution, sizeof(state.currentResolution), "Unknown");
}

int CAlarmIn::GetAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short skipLocal, int index)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    const bool cameraAlarms = IsSupportIPCAlarm();
    const int slot = cameraSlot(index, GetByChannelCount());
    if (cameraAlarms && slot < 0)
        return CFGORA_ERR_LOGIN_OR_RECORD;

    info->phoneAlarm = IsSupportPhoneAlarm();
    info->alarmInEmail = IsSupportAlarmInEmail();
    info->cameraAlarms = cameraAlarms;
    info->beep = IsSupportBeep();
    info->ftpTip = IsSupportFTPTip();
    info->writeLog = IsSupportWriteLog();
    info->phoneMsg = IsSupportPhoneMsg();
    info->phoneMultiMsg = IsSupportPhoneMultiMsg();
    info->ptz = IsSupportPtz();
    info->hddRecord = IsSupportHDDRecord();
    info->snap = IsSupportSnap();
    info->localInputs = GetAlarmInCount();
    info->digitalChannels = GetDigChannelCount();
    info->analogChannels = GetByChannelCount();
    info->alarmOutputs = GetAlarmOutCount();

    int result = CFGORA_ERR_LOGIN_OR_RECORD;
    if (cameraAlarms) {
        unsigned char *camera = info->cameraAlarm[slot];
        result = GetConfigInfo(kCameraAlarm, reinterpret_cast<char *>(camera), sizeof(info->cameraAlarm[slot]), slot,
                               nullptr);
        if (result <= 0)
            return result;
        // The slot that was read is the camera tested.
        info->cameraConnected = GetDigStatus(slot);
        if (!info->cameraConnected)
            camera[0] = 0;
        if (GetAlarmInCount() == 0)
            return CFGORA_OK;
    }
    const bool local = index < GetAlarmInCount();
    info->isLocalInput = local;
    if (!local || skipLocal != 0)
        return result;
    return GetConfigInfo(kLocalAlarm, reinterpret_cast<char *>(info->localAlarm), sizeof(info->localAlarm), index,
                         nullptr);
}

int CAlarmIn::SaveAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short, int index)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    const int slot = cameraSlot(index, info->analogChannels);
    if (info->cameraAlarms && slot < 0)
        return CFGORA_ERR_LOGIN_OR_RECORD;

    const bool local = index < info->localInputs;
    info->isLocalInput = local;
    int result = CFGORA_NOTHING_DONE;
    if (info->localInputs != 0 && local) {
        result = SaveConfigInfo(kLocalAlarm, reinterpret_cast<char *>(info->localAlarm), sizeof(info->localAlarm),
                                index, nullptr);
        if (result <= 0)
            return result;
    }
    if (!info->cameraAlarms)
        return result;
    return SaveConfigInfo(kCameraAlarm, reinterpret_cast<char *>(info->cameraAlarm[slot]),
                          sizeof(info->cameraAlarm[slot]), slot, nullptr);
}
