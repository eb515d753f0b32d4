#include "CPTZConfig.h"

#include <cstring>

namespace {

enum {
    kPtzLines = 21,
    kRs485Lines = 85,
    kRs485Protocols = 86,    // asked for channel 0
    kRestoreState = 175,
};
constexpr int kAllChannelsAtOnce = 255;
constexpr long kRestoreStateSize = offsetof(PTZ_CONFIG_INFO, ptzLines) - offsetof(PTZ_CONFIG_INFO, powerOnEnabled);
constexpr long kProtocolListSize = offsetof(PTZ_CONFIG_INFO, rs485Lines) - offsetof(PTZ_CONFIG_INFO, ptzProtocolCount);
static_assert(kRestoreStateSize == 3076 && kProtocolListSize == 3204, "PTZ blocks");
static_assert(sizeof(PTZ_CONFIG_INFO) - offsetof(PTZ_CONFIG_INFO, rs485ProtocolCount) == kProtocolListSize,
              "the second protocol list");

} // namespace

CPTZConfig::CPTZConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CPTZConfig::GetPTZConfigInfo(PTZ_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memset(info, 0, sizeof(*info));
    info->channelCount = GetChannelCount();
    info->powerOnSupported = IsSupportResumePtzState();
    if (info->powerOnSupported
        && GetConfigInfo(kRestoreState, Bytes(info->powerOnEnabled), kRestoreStateSize, -1, nullptr)
            == CFGORA_DEVICE_END_OF_READ)
        return CFGORA_DEVICE_END_OF_READ;
    int result;
    if (GetByChannelCount() > 0) {
        // Also fetches the PTZ protocol list copied below.
        result = GetConfigInfo(kPtzLines, Bytes(info->ptzLines), sizeof(info->ptzLines), -1, nullptr);
        if (!ReadGood(result))
            return result;
    }
    result = GetConfigInfo(kRs485Protocols, Bytes(info->rs485ProtocolCount), kProtocolListSize, 0, nullptr);
    if (!ReadGood(result))
        return result;
    result = GetConfigInfo(kRs485Lines, Bytes(info->rs485Lines), sizeof(info->rs485Lines), -1, nullptr);
    if (!ReadGood(result))
        return result;
    std::memcpy(&info->ptzProtocolCount, GetPtzFunc(), kProtocolListSize);
    return result;
}

int CPTZConfig::SavePTZConfigInfo(PTZ_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    int result;
    const int analog = GetByChannelCount();
    if (analog > 0) {
        if (info->channelCount == -1) {
            if (!IsSupportSetAllChannel())
                return CFGORA_ERR_SET_ALL_CHANNEL;
            result = SaveConfigInfo(kPtzLines, Bytes(info->ptzLines[0]), sizeof(info->ptzLines[0]), kAllChannelsAtOnce,
                                    nullptr);
            if (result <= 0)
                return result;
        } else {
            for (int channel = 0; channel < BoundedCount(analog); ++channel) {
                result = SaveConfigInfo(kPtzLines, Bytes(info->ptzLines[channel]), sizeof(info->ptzLines[channel]),
                                        channel, nullptr);
                if (result <= 0)
                    return result;
            }
        }
    }
    result = SaveConfigInfo(kRs485Lines, Bytes(info->rs485Lines), sizeof(info->rs485Lines), -1, nullptr);
    if (result <= 0)
        return result;
    if (IsSupportResumePtzState())
        return SaveConfigInfo(kRestoreState, Bytes(info->powerOnEnabled), kRestoreStateSize, -1, nullptr);
    return result;
}
