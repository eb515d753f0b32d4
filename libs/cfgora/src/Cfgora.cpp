// The exported functions: each looks the login up and forwards to its configuration manager.
#include "Cfgora.h"

#include "CConfigManager.h"

namespace {

template <typename Operation>
int withLogin(unsigned long loginId, Operation operation)
{
    CConfigManager *manager = GetConfigManager(loginId);
    return manager ? operation(*manager) : CFGORA_ERR_LOGIN_OR_RECORD;
}

} // namespace

bool Cfgora_init(void *getCallback, void *saveCallback, void *remoteAbilityCallback, unsigned long long userValue,
                 unsigned long loginId)
{
    if (GetConfigManager(loginId))
        return false;
    auto *manager = new CConfigManager;
    g_pConfigManagerMap.emplace(loginId, manager);
    manager->SetID(loginId);
    manager->SetCallback(reinterpret_cast<ConfigDataCallback>(getCallback),
                         reinterpret_cast<ConfigDataCallback>(saveCallback),
                         reinterpret_cast<ConfigDataCallback>(remoteAbilityCallback), userValue);
    // A record that fails here is fetched again at its next use.
    manager->Init();
    return true;
}

bool Cfgora_UnInit(unsigned long loginId)
{
    auto it = g_pConfigManagerMap.find(loginId);
    if (it == g_pConfigManagerMap.end())
        return false;
    delete it->second;
    g_pConfigManagerMap.erase(it);
    return true;
}

bool Cfgora_Refresh(unsigned long loginId)
{
    CConfigManager *manager = GetConfigManager(loginId);
    if (!manager)
        return false;
    manager->Refresh();
    return true;
}

int Cfgora_GetSystemFunction(SDK_SystemFunction *info, unsigned long loginId, int channel)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetSystemFunction(info, channel); });
}

int Cfgora_GetNetServerAbility(NET_SERVER_ABILITY *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetNetServiceFunction(info); });
}

int Cfgora_FrameChange(ENCODE_CONFIG_INFO *info, int channel, SDK_VIDEO_FORMAT previous, int stream, int *values,
                       unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) {
        return m.GetSystemConfigManager()->GetEncodeConfig()->FrameChange(info, channel, previous, stream, values);
    });
}

// Upgrades are not done through this library.
int Cfgora_GetSystemUpgradeConfigInfo(_USER_MANAGE_INFO *, unsigned long loginId)
{
    return withLogin(loginId, [](CConfigManager &) { return CFGORA_NOTHING_DONE; });
}

int Cfgora_SystemUpgrade(char *, int, unsigned long loginId)
{
    return withLogin(loginId, [](CConfigManager &) { return CFGORA_NOTHING_DONE; });
}

int Cfgora_GetRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetRecordConfigInfo(info, channel); });
}

int Cfgora_SaveRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveRecordConfigInfo(info, channel); });
}

int Cfgora_GetSnapshotConfigInfo(SDK_SnapshotConfig *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetShapshotConfigInfo(info, channel); });
}

int Cfgora_SaveSnapshotConfigInfo(SDK_SnapshotConfig *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveShapshotConfigInfo(info, channel); });
}

int Cfgora_GetSnapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetShapScheduleConfigInfo(info, channel); });
}

int Cfgora_SaveSnapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveShapScheduleConfigInfo(info, channel); });
}

int Cfgora_GetMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetMotionAlarmConfigInfo(info, channel); });
}

int Cfgora_SaveMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveMotionAlarmConfigInfo(info, channel); });
}

int Cfgora_GetShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetShelterAlarmConfigInfo(info, channel); });
}

int Cfgora_SaveShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveShelterAlarmConfigInfo(info, channel); });
}

int Cfgora_GetVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetVideoLossAlarmConfigInfo(info, channel); });
}

int Cfgora_SaveVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveVideoLossAlarmConfigInfo(info, channel); });
}

int Cfgora_GetAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short selector, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetAlarmInConfigInfo(info, selector, channel); });
}

int Cfgora_SaveAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short selector, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveAlarmInConfigInfo(info, selector, channel); });
}

int Cfgora_GetAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetAlarmOutConfigInfo(info); });
}

int Cfgora_SaveAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveAlarmOutConfigInfo(info); });
}

int Cfgora_GetVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetVideoAnalyseAlarmConfigInfo(info, channel); });
}

int Cfgora_SaveVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveVideoAnalyseAlarmConfigInfo(info, channel); });
}

int Cfgora_GetAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetAbnormalAlarmConfigInfo(info); });
}

int Cfgora_SaveAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveAbnormalAlarmConfigInfo(info); });
}

int Cfgora_GetBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetBlurCheckAlarmConfigInfo(info, channel); });
}

int Cfgora_SaveBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveBlurCheckAlarmConfigInfo(info, channel); });
}

int Cfgora_GetPlateCheckAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetPlateCheckAlarmConfigInfo(info, channel); });
}

int Cfgora_SavePlateCheckAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SavePlateCheckAlarmConfigInfo(info, channel); });
}

int Cfgora_GetFaceCheckAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetFaceCheckAlarmConfigInfo(info, channel); });
}

int Cfgora_SaveFaceCheckAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveFaceCheckAlarmConfigInfo(info, channel); });
}

int Cfgora_GetFaceMotionCheckAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetFaceMotionCheckAlarmConfigInfo(info, channel); });
}

int Cfgora_SaveFaceMotionCheckAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveFaceMotionCheckAlarmConfigInfo(info, channel); });
}

int Cfgora_GetHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetHumanMotionAlarmConfigInfo(info, channel); });
}

int Cfgora_SaveHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveHumanMotionAlarmConfigInfo(info, channel); });
}

int Cfgora_GetGeneralConfigInfo(GENERAL_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetGeneralConfigInfo(info); });
}

int Cfgora_SaveGeneralConfigInfo(GENERAL_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveGeneralConfigInfo(info); });
}

int Cfgora_GetEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetEncodeConfigInfo(info, channel); });
}

int Cfgora_SaveEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveEncodeConfigInfo(info, channel); });
}

int Cfgora_GetCodeStreamValue(ENCODE_CONFIG_INFO *info, int channel, int stream, int *values, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetCodeStreamValue(info, channel, stream, values); });
}

int Cfgora_GetNetCommonConfigInfo(NET_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetNetCommonConfigInfo(info); });
}

int Cfgora_SaveNetCommonConfigInfo(NET_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveNetCommonConfigInfo(info); });
}

int Cfgora_GetNetServiceConfigInfo(char *info, int serviceType, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetNetServiceConfigInfo(info, serviceType); });
}

int Cfgora_SaveNetServiceConfigInfo(char *info, int serviceType, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveNetServiceConfigInfo(info, serviceType); });
}

int Cfgora_SearchWifiDevices(SDK_NetWifiDeviceAll *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SearchWifiDevices(info); });
}

int Cfgora_GetDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetDisplayConfigInfo(info); });
}

int Cfgora_SaveDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveDisplayConfigInfo(info); });
}

int Cfgora_GetCameraParamInfo(CAMERA_PARAM_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetCameraParamInfo(info, channel); });
}

int Cfgora_SaveCameraParamInfo(CAMERA_PARAM_INFO *info, int channel, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveCameraParamInfo(info, channel); });
}

int Cfgora_GetPTZConfigInfo(PTZ_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetPTZConfigInfo(info); });
}

int Cfgora_SavePTZConfigInfo(PTZ_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SavePTZConfigInfo(info); });
}

int Cfgora_GetUartConfigInfo(UART_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetUartConfigInfo(info); });
}

int Cfgora_SaveUartConfigInfo(UART_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveUartConfigInfo(info); });
}

int Cfgora_GetTourConfigInfo(TOUR_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetTourConfigInfo(info); });
}

int Cfgora_SaveTourConfigInfo(TOUR_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveTourConfigInfo(info); });
}

int Cfgora_GetSpotConfigInfo(SPOT_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetSpotConfigInfo(info); });
}

int Cfgora_SaveSpotConfigInfo(SPOT_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveSpotConfigInfo(info); });
}

int Cfgora_GetDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetDigChannelInfo(info); });
}

int Cfgora_SaveDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveDigChannelInfo(info); });
}

int Cfgora_GetDigRemoteChannelInfo(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetRemoteChannelInfo(info); });
}

int Cfgora_SearchLocalDeviceList(SDK_CONFIG_NET_COMMON *info, SearchDeviceProtocol protocol, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SearchLocalDeviceList(info, protocol); });
}

int Cfgora_SearchDeviceList(SDK_NetDevList *info, SearchDeviceProtocol protocol, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SearchDeviceList(info, protocol); });
}

int Cfgora_ModifyDeviceCommNetInfo(SDK_IPSetCfg *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.ModifyDeviceCommNetInfo(info); });
}

int Cfgora_GetDecorderChannelState(SDK_NetDecorderChnStatusAll *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetDecorderChannelState(info); });
}

int Cfgora_GetChannelModeConfigInfo(CHANNEL_MODE_CONFIG *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetChannelModeConfigInfo(info); });
}

int Cfgora_SaveChannelModeConfigInfo(CHANNEL_MODE_CONFIG *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveChannelModeConfigInfo(info); });
}

int Cfgora_GetChannelName(SDK_ChannelNameConfigAll *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetChannelName(info); });
}

int Cfgora_GetUserManagerConfigInfo(_USER_MANAGE_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetUserManagerConfigInfo(info); });
}

int Cfgora_AddGroupInfo(_USER_GROUP_INFO group, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.AddGroupInfo(group); });
}

int Cfgora_AddUserInfo(_USER_INFO user, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.AddUserInfo(user); });
}

int Cfgora_ModifyGroupInfo(_CONF_MODIFYGROUP change, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.ModifyGroupInfo(change); });
}

int Cfgora_ModifyUserInfo(_CONF_MODIFYUSER change, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.ModifyUserInfo(change); });
}

int Cfgora_ModifyPassword(_CONF_MODIFY_PSW change, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.ModifyPassword(change); });
}

int Cfgora_DeleteGroupInfo(char *groupName, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.DeleteGroupInfo(groupName); });
}

int Cfgora_DeleteUserInfo(char *userName, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.DeleteUserInfo(userName); });
}

int Cfgora_GetUserManagerSafeQuestion(SAFE_QUESTION_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetUserSafeQuestionInfo(info); });
}

int Cfgora_SaveUserManagerSafeQuestion(SAFE_QUESTION_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveUserSafeQuestionInfo(info); });
}

int Cfgora_GetAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetAutoMaintainConfigInfo(info); });
}

int Cfgora_SaveAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveAutoMaintainConfigInfo(info); });
}

int Cfgora_GetDefaultSetInfo(RESUME_DEFAULT_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetDefaultSetInfo(info); });
}

int Cfgora_ResumeDefault(RESUME_DEFAULT_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.ResumeDefault(info); });
}

int Cfgora_GetExportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetExportConfigInfo(info); });
}

int Cfgora_SaveImportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SaveImportConfigInfo(info); });
}

int Cfgora_Reboot(unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.Reboot(); });
}

int Cfgora_GetUpgradeConfigInfo(UPGRADE_CONFIG *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetUpgradeConfigInfo(info); });
}

int Cfgora_GetDiskInfo(STORAGEDEVICEINFO_CONFIG *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetDiskInfo(info); });
}

int Cfgora_SetDiskCtlInfo(STORAGEDEVICEINFO_CONFIG *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.SetDiskCtlInfo(info); });
}

int Cfgora_GetLogInfo(SDK_LogSearchCondition condition, SDK_LogList *list, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetLogInfo(condition, list); });
}

int Cfgora_ClearLogInfo(unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.ClearLogInfo(); });
}

int Cfgora_GetSystemVirsionInfo(SYSTEM_VIRSION_INFO *info, unsigned long loginId)
{
    return withLogin(loginId, [&](CConfigManager &m) { return m.GetSystemVirsionInfo(info); });
}
