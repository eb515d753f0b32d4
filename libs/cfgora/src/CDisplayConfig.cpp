/*
 * Moves the display records of a login between the device and one OUTPUT_MODE_CONFIG_INFO, with
 * one device command for each part of the record. The get asks which features the device has,
 * reads the parts that apply and leaves flags in the record; the save relies on some of those
 * flags, so it should be given a record that a get has filled. Both run their commands in a fixed
 * order and stop at the first hard failure of a checked step, which can leave the earlier parts
 * already transferred.
 */
#include "CDisplayConfig.h"

#include <cstring>

namespace {

enum {
    kChannels = 30,
    kChannelNames = 31,
    kCommand82 = 82,
    kCommand93 = 93,
    kDigitalConfigs = 79,
    kDigitalStates = 102,
    kVehicle = 109,
    kCommand127 = 127,
    kCommand128 = 128,
    kOsdInfo = 139,
    kPicture = 169,
};
// Up to this many channels in all, command 30 is written as one record.
constexpr long long kWholeRecordChannels = 16;

// The bytes of the picture, or -1 when its dimensions ask for more than the record holds (or a
// negative count).
long long pictureBytes(const OUTPUT_MODE_CONFIG_INFO &info)
{
    // One bit per picture point: 128 by 64 gives 8192 / 8 = 1024 bytes. Widening the first factor
    // makes the product a long long, so it does not overflow an int. The division drops a
    // remainder, so 10 by 3 gives 3.
    const long long count = static_cast<long long>(info.pictureDimensions[0]) * info.pictureDimensions[1] / 8;
    return count < 0 || count > static_cast<long long>(sizeof(info.picture)) ? -1 : count;
}

} // namespace

CDisplayConfig::CDisplayConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CDisplayConfig::GetDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    // The clearing stops in front of analogChannels. That field keeps the caller's value until it
    // is assigned near the end, so an early return leaves it as it was.
    std::memset(info, 0, offsetof(OUTPUT_MODE_CONFIG_INFO, analogChannels));
    const int analog = GetByChannelCount();
    const int digital = GetDigChannelCount();
    int result = CFGORA_OK;
    // The read is skipped only for a device whose channels are all digital. With no channels of
    // either kind it still runs.
    if (analog != 0 || digital == 0) {
        result = GetConfigInfo(kChannels, Bytes(info->channels), sizeof(info->channels), -1, nullptr);
        if (!ReadGood(result))
            return result;
    }
    result = GetConfigInfo(kChannelNames, Bytes(info->channelNames), sizeof(info->channelNames), -1, nullptr);
    if (!ReadGood(result))
        return result;
    result = GetConfigInfo(kCommand82, Bytes(info->command82), sizeof(info->command82), -1, nullptr);
    if (!ReadGood(result))
        return result;
    const bool ipc = IsIPC();
    if (!ipc) {
        result = GetConfigInfo(kCommand128, Bytes(info->command128), sizeof(info->command128), -1, nullptr);
        if (!ReadGood(result))
            return result;
        result = GetConfigInfo(kCommand127, Bytes(info->command127), sizeof(info->command127), -1, nullptr);
        if (!ReadGood(result))
            return result;
        // Set only after commands 128 and 127 were both read. The save sends command 127 back only
        // when this is set.
        info->outputRead = 1;
    }
    info->carSupported = IsSupportCar();
    if (info->carSupported) {
        result = GetConfigInfo(kVehicle, Bytes(info->vehicle), sizeof(info->vehicle), -1, nullptr);
        if (!ReadGood(result))
            return result;
    }
    info->osdInfoSupported = IsSupportOSDInfo();
    // The answer is dropped, so a failed read here does not fail the get; the same holds for the
    // two digital channel reads below.
    if (info->osdInfoSupported)
        GetConfigInfo(kOsdInfo, Bytes(info->osdInfo), sizeof(info->osdInfo), -1, nullptr);
    info->hddRecordSupported = IsSupportHDDRecord();
    info->digitalNamesEditable = IsSupportModifyDigChannelName();
    info->carPlateSupported = IsSupportCarPlateSet();
    info->ipc = ipc;
    info->analogChannels = analog;
    info->digitalChannels = digital;
    if (digital > 0 && !ipc) {
        GetConfigInfo(kDigitalConfigs, Bytes(info->digitalChannelConfigs), sizeof(info->digitalChannelConfigs), -1,
                      nullptr);
        GetConfigInfo(kDigitalStates, Bytes(info->digitalChannelStates), sizeof(info->digitalChannelStates), -1,
                      nullptr);
    }
    return result;
}

int CDisplayConfig::SaveDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    // Without OSD support the picture size counts as 0, so odd dimensions in the record cannot
    // block the save.
    const bool osdInfo = IsSupportOSDInfo();
    // Refused before anything is written: the picture must lie inside the record.
    const long long picture = osdInfo ? pictureBytes(*info) : 0;
    if (picture < 0)
        return CFGORA_ERR_LOGIN_OR_RECORD;

    int result = SaveConfigInfo(kCommand82, Bytes(info->command82), sizeof(info->command82), -1, nullptr);
    if (SaveFailed(result))
        return result;
    bool softFailure = false;
    if (info->outputRead) {
        result = SaveConfigInfo(kCommand127, Bytes(info->command127), sizeof(info->command127), -1, nullptr);
        // A soft failure is remembered and the save goes on; it is reported at the end if no later
        // checked write fails hard.
        if (result == CFGORA_DEVICE_SOFT_FAILURE)
            softFailure = true;
        else if (SaveFailed(result))
            return result;
    }
    const int analog = GetByChannelCount();
    if (analog > 0 || IsSupportModifyDigChannelName()) {
        // With 8 analog and 8 digital channels the sum is 16 and one write carries the record;
        // with 16 and 1 it is 17 and each analog channel is written alone.
        if (static_cast<long long>(analog) + GetDigChannelCount() <= kWholeRecordChannels) {
            SaveConfigInfo(kChannels, Bytes(info->channels), sizeof(info->channels), -1, nullptr);
        } else {
            for (int channel = 0; channel < BoundedCount(analog); ++channel) {
                // A failure ends this loop only: the channel names are still written, and their
                // answer is the one that counts.
                if (SaveFailed(SaveConfigInfo(kChannels, Bytes(info->channels[channel]), sizeof(info->channels[channel]),
                                              channel, nullptr)))
                    break;
            }
        }
        result = SaveConfigInfo(kChannelNames, Bytes(info->channelNames), sizeof(info->channelNames), -1, nullptr);
        if (SaveFailed(result))
            return result;
    }
    if (IsIPC()) {
        result = SaveConfigInfo(kCommand93, Bytes(info->command93), sizeof(info->command93), 0, nullptr);
        if (SaveFailed(result))
            return result;
    }
    if (info->carSupported) {
        result = SaveConfigInfo(kVehicle, Bytes(info->vehicle), sizeof(info->vehicle), -1, nullptr);
        if (SaveFailed(result))
            return result;
    }
    if (osdInfo) {
        result = SaveConfigInfo(kOsdInfo, Bytes(info->osdInfo), sizeof(info->osdInfo), -1, nullptr);
        if (result < 0)
            return result;
        // Sends only the bytes the dimensions call for, not the whole picture buffer, and sends
        // them to the picture's own channel instead of -1.
        result = SaveConfigInfo(kPicture, Bytes(info->picture), static_cast<long>(picture), info->pictureChannel, nullptr);
        if (result < 0)
            return result;
    }
    return softFailure ? CFGORA_DEVICE_SOFT_FAILURE : result;
}
