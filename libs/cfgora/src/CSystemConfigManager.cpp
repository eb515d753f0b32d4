#include "CSystemConfigManager.h"

CSystemConfigManager::CSystemConfigManager(CConfigManagerBase *parent)
    : m_generalConfig(new CGeneralConfig(parent))
    , m_encodeConfig(new CEncodeConfig(parent))
    , m_netCommonConfig(new CNetCommonConfig(parent))
    , m_netService(new CNetService(parent))
    , m_displayConfig(new CDisplayConfig(parent))
    , m_cameraPara(new CCameraPara(parent))
    , m_ptzConfig(new CPTZConfig(parent))
    , m_uartConfig(new CUartConfig(parent))
    , m_tourConfig(new CTourConfig(parent))
    , m_spotConfig(new CSpotConfig(parent))
    , m_channelManager(new CChannelManager(parent))
{
}

// Areas go in the order they were made.
CSystemConfigManager::~CSystemConfigManager()
{
    m_generalConfig.reset();
    m_encodeConfig.reset();
    m_netCommonConfig.reset();
    m_netService.reset();
    m_displayConfig.reset();
    m_cameraPara.reset();
    m_ptzConfig.reset();
    m_uartConfig.reset();
    m_tourConfig.reset();
    m_spotConfig.reset();
    m_channelManager.reset();
}

int CSystemConfigManager::GetGeneralConfigInfo(GENERAL_CONFIG_INFO *info)
{
    return m_generalConfig->GetGeneralConfigInfo(info);
}

int CSystemConfigManager::SaveGeneralConfigInfo(GENERAL_CONFIG_INFO *info)
{
    return m_generalConfig->SaveGeneralConfigInfo(info);
}

int CSystemConfigManager::GetEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel)
{
    return m_encodeConfig->GetEncodeConfigInfo(info, channel);
}

int CSystemConfigManager::SaveEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel)
{
    return m_encodeConfig->SaveEncodeConfigInfo(info, channel);
}

int CSystemConfigManager::GetCodeStreamValue(ENCODE_CONFIG_INFO *info, int channel, int stream, int *values)
{
    return m_encodeConfig->GetCodeStreamValue(info, channel, stream, values, 0);
}

int CSystemConfigManager::GetNetCommonConfigInfo(NET_CONFIG_INFO *info)
{
    return m_netCommonConfig->GetNetCommonConfigInfo(info);
}

int CSystemConfigManager::SaveNetCommonConfigInfo(NET_CONFIG_INFO *info)
{
    return m_netCommonConfig->SaveNetCommonConfigInfo(info);
}

int CSystemConfigManager::GetNetServiceConfigInfo(char *info, int serviceType)
{
    return m_netService->GetNetServiceInfo(info, serviceType);
}

int CSystemConfigManager::SaveNetServiceConfigInfo(char *info, int serviceType)
{
    return m_netService->SaveNetServiceInfo(info, serviceType);
}

int CSystemConfigManager::SearchWifiDevices(SDK_NetWifiDeviceAll *info)
{
    return m_netService->SearchDevice(info);
}

int CSystemConfigManager::GetDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *info)
{
    return m_displayConfig->GetDisplayConfigInfo(info);
}

int CSystemConfigManager::SaveDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *info)
{
    return m_displayConfig->SaveDisplayConfigInfo(info);
}

int CSystemConfigManager::GetCameraParamInfo(CAMERA_PARAM_INFO *info, int channel)
{
    return m_cameraPara->GetCameraParaInfo(info, channel);
}

int CSystemConfigManager::SaveCameraParamInfo(CAMERA_PARAM_INFO *info, int channel)
{
    return m_cameraPara->SaveCameraParaInfo(info, channel);
}

int CSystemConfigManager::GetPTZConfigInfo(PTZ_CONFIG_INFO *info)
{
    return m_ptzConfig->GetPTZConfigInfo(info);
}

int CSystemConfigManager::SavePTZConfigInfo(PTZ_CONFIG_INFO *info)
{
    return m_ptzConfig->SavePTZConfigInfo(info);
}

int CSystemConfigManager::GetUartConfigInfo(UART_CONFIG_INFO *info)
{
    return m_uartConfig->GetUartConfigInfo(info);
}

int CSystemConfigManager::SaveUartConfigInfo(UART_CONFIG_INFO *info)
{
    return m_uartConfig->SaveUartConfigInfo(info);
}

int CSystemConfigManager::GetTourConfigInfo(TOUR_CONFIG_INFO *info)
{
    return m_tourConfig->GetTourConfigInfo(info);
}

int CSystemConfigManager::SaveTourConfigInfo(TOUR_CONFIG_INFO *info)
{
    return m_tourConfig->SaveTourConfigInfo(info);
}

int CSystemConfigManager::GetSpotConfigInfo(SPOT_CONFIG_INFO *info)
{
    return m_spotConfig->GetSpotConfigInfo(info);
}

int CSystemConfigManager::SaveSpotConfigInfo(SPOT_CONFIG_INFO *info)
{
    return m_spotConfig->SaveSpotConfigInfo(info);
}

int CSystemConfigManager::GetDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO *info)
{
    return m_channelManager->GetDigChannelInfo(info);
}

int CSystemConfigManager::SaveDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO *info)
{
    return m_channelManager->SaveDigChannelInfo(info);
}

int CSystemConfigManager::GetRemoteChannelInfo(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO *info)
{
    return m_channelManager->GetRemoteChannelInfo(info);
}

int CSystemConfigManager::SearchLocalDeviceList(SDK_CONFIG_NET_COMMON *info, SearchDeviceProtocol protocol)
{
    return m_channelManager->SearchLocalDeviceList(info, protocol);
}

int CSystemConfigManager::SearchDeviceList(SDK_NetDevList *info, SearchDeviceProtocol protocol)
{
    return m_channelManager->SearchDeviceList(info, protocol);
}

int CSystemConfigManager::ModifyDeviceCommNetInfo(SDK_IPSetCfg *info)
{
    return m_channelManager->ModifyDeviceCommNetInfo(info);
}

int CSystemConfigManager::GetDecorderChannelState(SDK_NetDecorderChnStatusAll *info)
{
    return m_channelManager->GetDecorderChannelState(info);
}

int CSystemConfigManager::GetChannelModeConfigInfo(CHANNEL_MODE_CONFIG *info)
{
    return m_channelManager->GetChannelModeConfigInfo(info);
}

int CSystemConfigManager::SaveChannelModeConfigInfo(CHANNEL_MODE_CONFIG *info)
{
    return m_channelManager->SaveChannelModeConfigInfo(info);
}

int CSystemConfigManager::GetChannelName(SDK_ChannelNameConfigAll *info)
{
    return m_channelManager->GetChannelName(info);
}
