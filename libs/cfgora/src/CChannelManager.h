#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Digital channels, remote device searches and the channel mode.
class CChannelManager final : public CConfigBase
{
public:
    explicit CChannelManager(CConfigManagerBase *parent);

    int GetDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO *info);
    int SaveDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO *info);
    int GetRemoteChannelInfo(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO *info);
    int SearchLocalDeviceList(SDK_CONFIG_NET_COMMON *info, SearchDeviceProtocol protocol);
    int SearchDeviceList(SDK_NetDevList *info, SearchDeviceProtocol protocol);
    int ModifyDeviceCommNetInfo(SDK_IPSetCfg *info);
    int GetDecorderChannelState(SDK_NetDecorderChnStatusAll *info);
    int GetChannelModeConfigInfo(CHANNEL_MODE_CONFIG *info);
    int SaveChannelModeConfigInfo(CHANNEL_MODE_CONFIG *info);
    int GetChannelName(SDK_ChannelNameConfigAll *info);

private:
    bool builtWithNewChannelModes();
};
