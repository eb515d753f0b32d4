#include "CMotionDetect.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "CUserDataManager.h"

namespace {

enum {
    kMotion = 24,
    kHuman = 302,
    kHumanTrigger = 314,  // 3 bytes; any set asks for the motion record again under 315
    kMotionAgain = 315,

    // Remote abilities: one byte per channel from 144, or a channel's 64-byte block there.
    kAbilityRecorderHuman = 4,
    kAbilityVoiceTips = 6,
    kAbilityCameraHuman = 7,
    kAbilityDigitalHuman = 8,
    kAbilitySize = 208,
    kAbilityAt = 144,

    // The voice-tip answer: a count at 144 and entries of 156 bytes from 148.
    kVoiceTipsSize = 15748,
    kVoiceTipCountAt = 144,
    kVoiceTipsAt = 148,
    kVoiceTipStride = 156,

    kShowSenseAndRegion = 142,  // byte of the ability record
};

constexpr int kVoiceTipCapacity = static_cast<int>(sizeof(MOTION_ALARM_CONFIG_INFO::voiceTipList)
                                                   / sizeof(MOTION_ALARM_CONFIG_INFO::voiceTipList[0]));
static_assert(kVoiceTipsAt + kVoiceTipCapacity * kVoiceTipStride == kVoiceTipsSize, "the answer holds the record's entries");

} // namespace

CMotionDetect::CMotionDetect(CConfigManagerBase *parent)
{
    SetParent(parent);
}

bool CMotionDetect::IsShowSenseAndRegion()
{
    const SDK_SystemFunction *function = GetSystemFunction();
    return function && function->ability[kShowSenseAndRegion] != 0;
}

unsigned char *CMotionDetect::GetMotionDetectRegion()
{
    return DataManager()->GetMotionRegion();
}

int CMotionDetect::GetMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    if (!FirstChannelForDevice(channel))
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memset(info, 0, sizeof(*info));
    info->phoneAlarm = IsSupportPhoneAlarm();
    info->hddRecord = IsSupportHDDRecord();
    info->snap = IsSupportSnap();
    info->ftpTip = IsSupportFTPTip();
    info->ptz = IsSupportPtz();
    info->writeLog = IsSupportWriteLog();
    info->humanDetection = IsSupportHumanDetection();
    info->nvrHumanDetection = IsSupportNvrHumanDetection() ? 1 : IsSupportNvrNewHumanDetection();
    info->voiceTips = IsSupportAlarmVoiceTipsType();
    info->digitalChannels = GetDigChannelCount();
    info->analogChannels = GetByChannelCount();
    info->alarmOutputs = GetAlarmOutCount();
    const bool showSenseAndRegion = IsShowSenseAndRegion();
    const bool digital = channel >= GetByChannelCount();

    int result = GetConfigInfo(kMotion, reinterpret_cast<char *>(info->motion), sizeof(info->motion), channel,
                               DigitalChannelMark(channel));
    if (result < 0)
        return result;

    if (info->voiceTips) {
        // The whole buffer is offered, so an answer may fill every entry the record holds.
        std::vector<char> tips(kVoiceTipsSize, 0);
        result = GetRemoteAbility(kAbilityVoiceTips, -1, tips.data(), kVoiceTipsSize, nullptr);
        if (result > 0) {
            int count = 0;
            std::memcpy(&count, tips.data() + kVoiceTipCountAt, sizeof(count));
            count = BoundedCount(count, kVoiceTipCapacity);
            for (int i = 0; i < count; ++i) {
                const char *entry = tips.data() + kVoiceTipsAt + i * kVoiceTipStride;
                tagTulmo_VoiceTip &tip = info->voiceTipList[i];
                std::memcpy(&tip.value, entry, sizeof(tip.value));
                std::memcpy(tip.text, entry + sizeof(tip.value), sizeof(tip.text));
            }
            info->voiceTipCount = count;
        }
    }

    char *human = reinterpret_cast<char *>(info->human[channel]);
    char ability[kAbilitySize] = {};
    bool abilityRead = false;
    if (info->humanDetection) {
        result = GetConfigInfo(kHuman, human, sizeof(info->human[channel]), channel, nullptr);
        if (result < 0)
            return result;
        if (IsIPC()) {
            result = GetRemoteAbility(kAbilityCameraHuman, channel, ability, kAbilitySize, nullptr);
            abilityRead = result > 0;
        }
    }

    if (IsIPC()) {
        info->humanPedestrian = IsSupportPeaInHumanPed();
    } else {
        char channels[kAbilitySize] = {};
        result = GetRemoteAbility(kAbilityRecorderHuman, channel, channels, kAbilitySize, nullptr);
        info->humanPedestrian = static_cast<unsigned char>(channels[kAbilityAt + channel]);
    }

    if (info->nvrHumanDetection && digital) {
        result = GetConfigInfo(kHuman, human, sizeof(info->human[channel]), channel, nullptr);
        if (result < 0)
            return result;
        result = GetRemoteAbility(kAbilityDigitalHuman, channel, ability, kAbilitySize, nullptr);
        abilityRead = result > 0;
    }

    if (abilityRead)
        std::memcpy(info->humanAbility[channel], ability + kAbilityAt, sizeof(info->humanAbility[channel]));
    info->showSenseAndRegion = !digital || showSenseAndRegion;
    std::memcpy(info->region, GetMotionDetectRegion(), sizeof(info->region));
    return result;
}

int CMotionDetect::SaveMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    char *motion = reinterpret_cast<char *>(info->motion);
    if (channel == -1) {
        if (!IsSupportSetAllChannel())
            return CFGORA_ERR_SET_ALL_CHANNEL;
        const int result = SaveConfigInfo(kMotion, motion, sizeof(info->motion), 255, nullptr);
        if (result > 0 && IsSupportNvrNewHumanDetection())
            return SaveConfigInfo(kMotionAgain, motion, sizeof(info->motion), 255, nullptr);
        return result;
    }
    if (!IsChannelIndex(channel))
        return CFGORA_ERR_LOGIN_OR_RECORD;

    if (IsSupportHumanDetection() || info->nvrHumanDetection)
        SaveConfigInfo(kHuman, reinterpret_cast<char *>(info->human[channel]), sizeof(info->human[channel]), channel,
                       nullptr);
    int result = SaveConfigInfo(kMotion, motion, sizeof(info->motion), channel, nullptr);
    if (result < 0 || !info->nvrHumanDetection)
        return result;
    unsigned char trigger[3] = {};
    result = GetConfigInfo(kHumanTrigger, reinterpret_cast<char *>(trigger), sizeof(trigger), channel, nullptr);
    if (result <= 0)
        return result;
    if (trigger[0] || trigger[1] || trigger[2])
        return SaveConfigInfo(kMotionAgain, motion, sizeof(info->motion), channel, nullptr);
    return result;
}
