#include "CCameraPara.h"

#include <cstring>
#include <iterator>
#include <vector>

namespace {

enum {
    kDigitalConfigs = 79,
    kCamera = 94,
    kBroadTrends = 145,
    kCommand217 = 217,
    kFisheyeBitrate = 224,
    kHumanDetect = 302,
};
enum {
    kHumanAbility = 0,            // remote ability: human detection at 192
    kHumanAbilitySize = 300,
    kHumanAbilityAt = 192,
    kPhotosensitiveAbility = 1,   // remote ability: one byte per channel from 144
    kPhotosensitiveAbilitySize = 208,
    kPhotosensitiveAbilityAt = 144,
    kCameraAbilityHuman = 145,    // in the camera ability record
};
// Firmware built from this second on has the records of command 217.
constexpr char kCommand217Since[] = "2015041616313";

} // namespace

CCameraPara::CCameraPara(CConfigManagerBase *parent)
{
    SetParent(parent);
}

bool CCameraPara::reachesCamera(int channel)
{
    std::vector<SDK_NetDigitChnConfig> configs(kChannelCapacity);
    const int result = GetConfigInfo(kDigitalConfigs, reinterpret_cast<char *>(configs.data()),
                                     static_cast<long>(configs.size() * sizeof(SDK_NetDigitChnConfig)), -1, nullptr);
    const int analog = BoundedCount(GetByChannelCount());
    if (result <= 0 || channel < analog)
        return true;
    const SDK_NetDigitChnConfig &entry = configs[static_cast<size_t>(channel - analog)];
    if (entry.LinkMode != 0)
        return false;
    const Tulmo_RemoteChannel *remote = CurrentRemote(entry);
    return remote && remote->Protocol == 0;
}

int CCameraPara::GetCameraParaInfo(CAMERA_PARAM_INFO *info, int channel)
{
    if (!info || !IsChannelIndex(channel))
        return CFGORA_ERR_LOGIN_OR_RECORD;
    const bool ipc = IsIPC();
    if (!ipc && !reachesCamera(channel))
        return CFGORA_ERR_LOGIN_OR_RECORD;

    std::memset(info, 0, sizeof(*info));
    info->imageStyleSupported = IsSupportImgStyle();
    info->broadTrendsPresent = IsSupportBroadTrends();
    int result = GetConfigInfo(kCamera, Bytes(info->camera[channel]), sizeof(info->camera[channel]), channel, nullptr);
    if (result <= 0)
        return result;
    if (info->broadTrendsPresent) {
        result = GetConfigInfo(kBroadTrends, Bytes(info->broadTrends[channel]), sizeof(info->broadTrends[channel]),
                               channel, nullptr);
        if (result <= 0)
            return result;
    }
    const bool humanDetection = IsSupportHumanDetection();
    if (humanDetection) {
        result = GetConfigInfo(kHumanDetect, Bytes(info->humanDetect[channel]), sizeof(info->humanDetect[channel]),
                               channel, nullptr);
        if (result < 0)
            return result;
    }
    const unsigned char *cameraAbility = GetCameraAbility();
    if (cameraAbility)
        std::memcpy(info->cameraAbility, cameraAbility, sizeof(info->cameraAbility));

    char built[96];
    GetSoftBuildText(built, sizeof(built), true);
    info->command217Valid = std::strcmp(kCommand217Since, built) <= 0;

    if (ipc) {
        info->humanDetection = humanDetection || (cameraAbility && cameraAbility[kCameraAbilityHuman] == 1);
        info->softPhotosensitive = IsSupportSoftPhotoSensitive();
    } else {
        unsigned char human[kHumanAbilitySize] = {};
        int humanFlag = 0;
        if (GetRemoteAbility(kHumanAbility, channel, reinterpret_cast<char *>(human), sizeof(human), nullptr) == 1)
            std::memcpy(&humanFlag, human + kHumanAbilityAt, sizeof(humanFlag));
        info->humanDetection = humanFlag == 1;
        unsigned char photosensitive[kPhotosensitiveAbilitySize] = {};
        info->softPhotosensitive = GetRemoteAbility(kPhotosensitiveAbility, channel,
                                                    reinterpret_cast<char *>(photosensitive), sizeof(photosensitive),
                                                    nullptr) == 1
            ? photosensitive[kPhotosensitiveAbilityAt + channel]
            : 0;
    }
    info->fisheyeBitratePresent = IsSupportFisheyeBitrate();
    if (info->command217Valid) {
        // A camera keeps the records of every channel in one.
        const int read = ipc ? GetConfigInfo(kCommand217, Bytes(info->command217), sizeof(info->command217), -1, nullptr)
                             : GetConfigInfo(kCommand217, Bytes(info->command217[channel]),
                                             sizeof(info->command217[channel]), channel, nullptr);
        if (read <= 0)
            info->command217Valid = 0;
    }
    if (info->fisheyeBitratePresent) {
        result = GetConfigInfo(kFisheyeBitrate, Bytes(info->fisheyeBitrate), sizeof(info->fisheyeBitrate), -1, nullptr);
        if (result <= 0)
            return result;
    }
    return CFGORA_OK;
}

bool CCameraPara::saveChannel(CAMERA_PARAM_INFO *info, int channel, bool humanFirst, SaveStep &step)
{
    const bool human = IsSupportHumanDetection();
    auto saveHuman = [&] {
        // Its answer only becomes the latest result.
        if (human)
            step.take(SaveConfigInfo(kHumanDetect, Bytes(info->humanDetect[channel]), sizeof(info->humanDetect[channel]),
                                     channel, nullptr));
    };
    if (!step.take(SaveConfigInfo(kCamera, Bytes(info->camera[channel]), sizeof(info->camera[channel]), channel, nullptr)))
        return false;
    if (humanFirst)
        saveHuman();
    if (info->broadTrendsPresent
        && !step.take(SaveConfigInfo(kBroadTrends, Bytes(info->broadTrends[channel]), sizeof(info->broadTrends[channel]),
                                     channel, nullptr)))
        return false;
    if (info->command217Valid
        && !step.take(SaveConfigInfo(kCommand217, Bytes(info->command217[channel]), sizeof(info->command217[channel]),
                                     channel, nullptr)))
        return false;
    if (!humanFirst)
        saveHuman();
    return true;
}

int CCameraPara::SaveCameraParaInfo(CAMERA_PARAM_INFO *info, int channel)
{
    if (!info || (channel != -1 && !IsChannelIndex(channel)))
        return CFGORA_ERR_LOGIN_OR_RECORD;
    SaveStep step;
    if (channel == -1) {
        // Digital channels are not written.
        for (int i = 0; i < BoundedCount(GetByChannelCount()); ++i) {
            if (!saveChannel(info, i, false, step))
                return step.latest;
        }
    } else if (!saveChannel(info, channel, true, step)) {
        return step.latest;
    }
    if (info->fisheyeBitratePresent
        && !step.take(SaveConfigInfo(kFisheyeBitrate, Bytes(info->fisheyeBitrate), sizeof(info->fisheyeBitrate), -1,
                                     nullptr)))
        return step.latest;
    return step.result();
}
