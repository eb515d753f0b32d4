#include "CChannelManager.h"

CChannelManager::CChannelManager(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CChannelManager::GetDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CChannelManager::SaveDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CChannelManager::GetRemoteChannelInfo(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CChannelManager::SearchLocalDeviceList(SDK_CONFIG_NET_COMMON *, SearchDeviceProtocol)
{
    return CFGORA_NOTHING_DONE;
}

int CChannelManager::SearchDeviceList(SDK_NetDevList *, SearchDeviceProtocol)
{
    return CFGORA_NOTHING_DONE;
}

int CChannelManager::ModifyDeviceCommNetInfo(SDK_IPSetCfg *)
{
    return CFGORA_NOTHING_DONE;
}

int CChannelManager::GetDecorderChannelState(SDK_NetDecorderChnStatusAll *)
{
    return CFGORA_NOTHING_DONE;
}

int CChannelManager::GetChannelModeConfigInfo(CHANNEL_MODE_CONFIG *)
{
    return CFGORA_NOTHING_DONE;
}

int CChannelManager::SaveChannelModeConfigInfo(CHANNEL_MODE_CONFIG *)
{
    return CFGORA_NOTHING_DONE;
}

int CChannelManager::GetChannelName(SDK_ChannelNameConfigAll *)
{
    return CFGORA_NOTHING_DONE;
}
