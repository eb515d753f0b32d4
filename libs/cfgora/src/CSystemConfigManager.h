#pragma once
#include <memory>

#include "CGeneralConfig.h"
#include "CEncodeConfig.h"
#include "CNetCommonConfig.h"
#include "CNetService.h"
#include "CDisplayConfig.h"
#include "CCameraPara.h"
#include "CPTZConfig.h"
#include "CUartConfig.h"
#include "CTourConfig.h"
#include "CSpotConfig.h"
#include "CChannelManager.h"

class CConfigManagerBase;

// The system configuration areas of a login.
class CSystemConfigManager
{
public:
    explicit CSystemConfigManager(CConfigManagerBase *parent);
    ~CSystemConfigManager();

    CGeneralConfig *GetGeneralConfig() const { return m_generalConfig.get(); }
    CEncodeConfig *GetEncodeConfig() const { return m_encodeConfig.get(); }
    CNetCommonConfig *GetNetCommonConfig() const { return m_netCommonConfig.get(); }
    CNetService *GetNetService() const { return m_netService.get(); }
    CDisplayConfig *GetDisplayConfig() const { return m_displayConfig.get(); }
    CCameraPara *GetCameraParam() const { return m_cameraPara.get(); }
    CPTZConfig *GetPTZConfig() const { return m_ptzConfig.get(); }
    CUartConfig *GetUartConfig() const { return m_uartConfig.get(); }
    CTourConfig *GetTourConfig() const { return m_tourConfig.get(); }
    CSpotConfig *GetSpotConfig() const { return m_spotConfig.get(); }
    CChannelManager *GetChannelManager() const { return m_channelManager.get(); }

    int GetGeneralConfigInfo(GENERAL_CONFIG_INFO *info);
    int SaveGeneralConfigInfo(GENERAL_CONFIG_INFO *info);
    int GetEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel);
    int SaveEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel);
    int GetCodeStreamValue(ENCODE_CONFIG_INFO *info, int channel, int stream, int *values);
    int GetNetCommonConfigInfo(NET_CONFIG_INFO *info);
    int SaveNetCommonConfigInfo(NET_CONFIG_INFO *info);
    int GetNetServiceConfigInfo(char *info, int serviceType);
    int SaveNetServiceConfigInfo(char *info, int serviceType);
    int SearchWifiDevices(SDK_NetWifiDeviceAll *info);
    int GetDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *info);
    int SaveDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *info);
    int GetCameraParamInfo(CAMERA_PARAM_INFO *info, int channel);
    int SaveCameraParamInfo(CAMERA_PARAM_INFO *info, int channel);
    int GetPTZConfigInfo(PTZ_CONFIG_INFO *info);
    int SavePTZConfigInfo(PTZ_CONFIG_INFO *info);
    int GetUartConfigInfo(UART_CONFIG_INFO *info);
    int SaveUartConfigInfo(UART_CONFIG_INFO *info);
    int GetTourConfigInfo(TOUR_CONFIG_INFO *info);
    int SaveTourConfigInfo(TOUR_CONFIG_INFO *info);
    int GetSpotConfigInfo(SPOT_CONFIG_INFO *info);
    int SaveSpotConfigInfo(SPOT_CONFIG_INFO *info);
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
    std::unique_ptr<CGeneralConfig> m_generalConfig;
    std::unique_ptr<CEncodeConfig> m_encodeConfig;
    std::unique_ptr<CNetCommonConfig> m_netCommonConfig;
    std::unique_ptr<CNetService> m_netService;
    std::unique_ptr<CDisplayConfig> m_displayConfig;
    std::unique_ptr<CCameraPara> m_cameraPara;
    std::unique_ptr<CPTZConfig> m_ptzConfig;
    std::unique_ptr<CUartConfig> m_uartConfig;
    std::unique_ptr<CTourConfig> m_tourConfig;
    std::unique_ptr<CSpotConfig> m_spotConfig;
    std::unique_ptr<CChannelManager> m_channelManager;
};
