#include "CConfigManager.h"

#include "CUserDataManager.h"

std::map<unsigned long, CConfigManager *> g_pConfigManagerMap;

CConfigManager *GetConfigManager(unsigned long loginId)
{
    auto it = g_pConfigManagerMap.find(loginId);
    return it == g_pConfigManagerMap.end() ? nullptr : it->second;
}

CConfigManager::CConfigManager()
    : m_recordManager(new CRecordManager(this))
    , m_alarmManager(new CAlarmManager(this))
    , m_systemConfigManager(new CSystemConfigManager(this))
    , m_toolsManager(new CToolsManager(this))
    , m_systemInfoManager(new CSystemInfoManager(this))
{
}

// The group managers go in the order they were made, then the login's data manager.
CConfigManager::~CConfigManager()
{
    m_recordManager.reset();
    m_alarmManager.reset();
    m_systemConfigManager.reset();
    m_toolsManager.reset();
    m_systemInfoManager.reset();
    CUserDataManager::unstance(m_loginId);
}

int CConfigManager::Init()
{
    return CUserDataManager::instance(m_loginId)->Init();
}

void CConfigManager::SetCallback(ConfigDataCallback get, ConfigDataCallback save, ConfigDataCallback remote,
                                 unsigned long long userValue)
{
    CUserDataManager::instance(m_loginId)->SetCallback(get, save, remote, userValue);
}

int CConfigManager::Refresh()
{
    return CUserDataManager::instance(m_loginId)->Refresh();
}

int CConfigManager::GetSystemFunction(SDK_SystemFunction *info, int channel)
{
    return CUserDataManager::instance(m_loginId)->GetSystemFunction(info, channel);
}

int CConfigManager::GetNetServiceFunction(NET_SERVER_ABILITY *info)
{
    return CUserDataManager::instance(m_loginId)->GetNetServerAbility(info);
}

int CConfigManager::GetRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel)
{
    return m_recordManager->GetRecordConfigInfo(info, channel);
}

int CConfigManager::SaveRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel)
{
    return m_recordManager->SaveRecordConfigInfo(info, channel);
}

int CConfigManager::GetShapshotConfigInfo(SDK_SnapshotConfig *info, int channel)
{
    return m_recordManager->GetShapshotConfigInfo(info, channel);
}

int CConfigManager::SaveShapshotConfigInfo(SDK_SnapshotConfig *info, int channel)
{
    return m_recordManager->SaveShapshotConfigInfo(info, channel);
}

int CConfigManager::GetShapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel)
{
    return m_recordManager->GetShapScheduleConfigInfo(info, channel);
}

int CConfigManager::SaveShapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel)
{
    return m_recordManager->SaveShapScheduleConfigInfo(info, channel);
}

int CConfigManager::GetMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->GetMotionAlarmConfigInfo(info, channel);
}

int CConfigManager::SaveMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->SaveMotionAlarmConfigInfo(info, channel);
}

int CConfigManager::GetShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->GetShelterAlarmConfigInfo(info, channel);
}

int CConfigManager::SaveShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->SaveShelterAlarmConfigInfo(info, channel);
}

int CConfigManager::GetVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->GetVideoLossAlarmConfigInfo(info, channel);
}

int CConfigManager::SaveVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->SaveVideoLossAlarmConfigInfo(info, channel);
}

int CConfigManager::GetAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short selector, int channel)
{
    return m_alarmManager->GetAlarmInConfigInfo(info, selector, channel);
}

int CConfigManager::SaveAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short selector, int channel)
{
    return m_alarmManager->SaveAlarmInConfigInfo(info, selector, channel);
}

int CConfigManager::GetAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info)
{
    return m_alarmManager->GetAlarmOutConfigInfo(info);
}

int CConfigManager::SaveAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info)
{
    return m_alarmManager->SaveAlarmOutConfigInfo(info);
}

int CConfigManager::GetVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->GetVideoAnalyseAlarmConfigInfo(info, channel);
}

int CConfigManager::SaveVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->SaveVideoAnalyseAlarmConfigInfo(info, channel);
}

int CConfigManager::GetAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info)
{
    return m_alarmManager->GetAbnormalAlarmConfigInfo(info);
}

int CConfigManager::SaveAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info)
{
    return m_alarmManager->SaveAbnormalAlarmConfigInfo(info);
}

int CConfigManager::GetBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->GetBlurCheckAlarmConfigInfo(info, channel);
}

int CConfigManager::SaveBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->SaveBlurCheckAlarmConfigInfo(info, channel);
}

int CConfigManager::GetPlateCheckAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->GetPlateCheckAlarmConfigInfo(info, channel);
}

int CConfigManager::SavePlateCheckAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->SavePlateCheckAlarmConfigInfo(info, channel);
}

int CConfigManager::GetFaceCheckAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->GetFaceCheckAlarmConfigInfo(info, channel);
}

int CConfigManager::SaveFaceCheckAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->SaveFaceCheckAlarmConfigInfo(info, channel);
}

int CConfigManager::GetFaceMotionCheckAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->GetFaceMotionCheckAlarmConfigInfo(info, channel);
}

int CConfigManager::SaveFaceMotionCheckAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return m_alarmManager->SaveFaceMotionCheckAlarmConfigInfo(info, channel);
}

int CConfigManager::GetHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel)
{
    return m_alarmManager->GetHumanMotionAlarmConfigInfo(info, channel);
}

int CConfigManager::SaveHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel)
{
    return m_alarmManager->SaveHumanMotionAlarmConfigInfo(info, channel);
}

int CConfigManager::GetGeneralConfigInfo(GENERAL_CONFIG_INFO *info)
{
    return m_systemConfigManager->GetGeneralConfigInfo(info);
}

int CConfigManager::SaveGeneralConfigInfo(GENERAL_CONFIG_INFO *info)
{
    return m_systemConfigManager->SaveGeneralConfigInfo(info);
}

int CConfigManager::GetEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel)
{
    return m_systemConfigManager->GetEncodeConfigInfo(info, channel);
}

int CConfigManager::SaveEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel)
{
    return m_systemConfigManager->SaveEncodeConfigInfo(info, channel);
}

int CConfigManager::GetCodeStreamValue(ENCODE_CONFIG_INFO *info, int channel, int stream, int *values)
{
    return m_systemConfigManager->GetCodeStreamValue(info, channel, stream, values);
}

int CConfigManager::GetNetCommonConfigInfo(NET_CONFIG_INFO *info)
{
    return m_systemConfigManager->GetNetCommonConfigInfo(info);
}

int CConfigManager::SaveNetCommonConfigInfo(NET_CONFIG_INFO *info)
{
    return m_systemConfigManager->SaveNetCommonConfigInfo(info);
}

int CConfigManager::GetNetServiceConfigInfo(char *info, int serviceType)
{
    return m_systemConfigManager->GetNetServiceConfigInfo(info, serviceType);
}

int CConfigManager::SaveNetServiceConfigInfo(char *info, int serviceType)
{
    return m_systemConfigManager->SaveNetServiceConfigInfo(info, serviceType);
}

int CConfigManager::SearchWifiDevices(SDK_NetWifiDeviceAll *info)
{
    return m_systemConfigManager->SearchWifiDevices(info);
}

int CConfigManager::GetDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *info)
{
    return m_systemConfigManager->GetDisplayConfigInfo(info);
}

int CConfigManager::SaveDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *info)
{
    return m_systemConfigManager->SaveDisplayConfigInfo(info);
}

int CConfigManager::GetCameraParamInfo(CAMERA_PARAM_INFO *info, int channel)
{
    return m_systemConfigManager->GetCameraParamInfo(info, channel);
}

int CConfigManager::SaveCameraParamInfo(CAMERA_PARAM_INFO *info, int channel)
{
    return m_systemConfigManager->SaveCameraParamInfo(info, channel);
}

int CConfigManager::GetPTZConfigInfo(PTZ_CONFIG_INFO *info)
{
    return m_systemConfigManager->GetPTZConfigInfo(info);
}

int CConfigManager::SavePTZConfigInfo(PTZ_CONFIG_INFO *info)
{
    return m_systemConfigManager->SavePTZConfigInfo(info);
}

int CConfigManager::GetUartConfigInfo(UART_CONFIG_INFO *info)
{
    return m_systemConfigManager->GetUartConfigInfo(info);
}

int CConfigManager::SaveUartConfigInfo(UART_CONFIG_INFO *info)
{
    return m_systemConfigManager->SaveUartConfigInfo(info);
}

int CConfigManager::GetTourConfigInfo(TOUR_CONFIG_INFO *info)
{
    return m_systemConfigManager->GetTourConfigInfo(info);
}

int CConfigManager::SaveTourConfigInfo(TOUR_CONFIG_INFO *info)
{
    return m_systemConfigManager->SaveTourConfigInfo(info);
}

int CConfigManager::GetSpotConfigInfo(SPOT_CONFIG_INFO *info)
{
    return m_systemConfigManager->GetSpotConfigInfo(info);
}

int CConfigManager::SaveSpotConfigInfo(SPOT_CONFIG_INFO *info)
{
    return m_systemConfigManager->SaveSpotConfigInfo(info);
}

int CConfigManager::GetDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO *info)
{
    return m_systemConfigManager->GetDigChannelInfo(info);
}

int CConfigManager::SaveDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO *info)
{
    return m_systemConfigManager->SaveDigChannelInfo(info);
}

int CConfigManager::GetRemoteChannelInfo(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO *info)
{
    return m_systemConfigManager->GetRemoteChannelInfo(info);
}

int CConfigManager::SearchLocalDeviceList(SDK_CONFIG_NET_COMMON *info, SearchDeviceProtocol protocol)
{
    return m_systemConfigManager->SearchLocalDeviceList(info, protocol);
}

int CConfigManager::SearchDeviceList(SDK_NetDevList *info, SearchDeviceProtocol protocol)
{
    return m_systemConfigManager->SearchDeviceList(info, protocol);
}

int CConfigManager::ModifyDeviceCommNetInfo(SDK_IPSetCfg *info)
{
    return m_systemConfigManager->ModifyDeviceCommNetInfo(info);
}

int CConfigManager::GetDecorderChannelState(SDK_NetDecorderChnStatusAll *info)
{
    return m_systemConfigManager->GetDecorderChannelState(info);
}

int CConfigManager::GetChannelModeConfigInfo(CHANNEL_MODE_CONFIG *info)
{
    return m_systemConfigManager->GetChannelModeConfigInfo(info);
}

int CConfigManager::SaveChannelModeConfigInfo(CHANNEL_MODE_CONFIG *info)
{
    return m_systemConfigManager->SaveChannelModeConfigInfo(info);
}

int CConfigManager::GetChannelName(SDK_ChannelNameConfigAll *info)
{
    return m_systemConfigManager->GetChannelName(info);
}

int CConfigManager::GetUserManagerConfigInfo(_USER_MANAGE_INFO *info)
{
    return m_toolsManager->GetUserManagerConfigInfo(info);
}

int CConfigManager::AddGroupInfo(_USER_GROUP_INFO group)
{
    return m_toolsManager->AddGroupInfo(group);
}

int CConfigManager::AddUserInfo(_USER_INFO user)
{
    return m_toolsManager->AddUserInfo(user);
}

int CConfigManager::ModifyGroupInfo(_CONF_MODIFYGROUP change)
{
    return m_toolsManager->ModifyGroupInfo(change);
}

int CConfigManager::ModifyUserInfo(_CONF_MODIFYUSER change)
{
    return m_toolsManager->ModifyUserInfo(change);
}

int CConfigManager::ModifyPassword(_CONF_MODIFY_PSW change)
{
    return m_toolsManager->ModifyPassword(change);
}

int CConfigManager::DeleteGroupInfo(char *groupName)
{
    return m_toolsManager->DeleteGroupInfo(groupName);
}

int CConfigManager::DeleteUserInfo(char *userName)
{
    return m_toolsManager->DeleteUserInfo(userName);
}

int CConfigManager::GetUserSafeQuestionInfo(SAFE_QUESTION_INFO *info)
{
    return m_toolsManager->GetUserSafeQuestionInfo(info);
}

int CConfigManager::SaveUserSafeQuestionInfo(SAFE_QUESTION_INFO *info)
{
    return m_toolsManager->SaveUserSafeQuestionInfo(info);
}

int CConfigManager::GetAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info)
{
    return m_toolsManager->GetAutoMaintainConfigInfo(info);
}

int CConfigManager::SaveAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info)
{
    return m_toolsManager->SaveAutoMaintainConfigInfo(info);
}

int CConfigManager::GetDefaultSetInfo(RESUME_DEFAULT_INFO *info)
{
    return m_toolsManager->GetDefaultSetInfo(info);
}

int CConfigManager::ResumeDefault(RESUME_DEFAULT_INFO *info)
{
    return m_toolsManager->ResumeDefault(info);
}

int CConfigManager::GetExportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info)
{
    return m_toolsManager->GetExportConfigInfo(info);
}

int CConfigManager::SaveImportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info)
{
    return m_toolsManager->SaveImportConfigInfo(info);
}

int CConfigManager::Reboot()
{
    return m_toolsManager->Reboot();
}

int CConfigManager::GetUpgradeConfigInfo(UPGRADE_CONFIG *info)
{
    return m_toolsManager->GetUpgradeConfigInfo(info);
}

int CConfigManager::GetDiskInfo(STORAGEDEVICEINFO_CONFIG *info)
{
    return m_systemInfoManager->GetDiskInfo(info);
}

int CConfigManager::SetDiskCtlInfo(STORAGEDEVICEINFO_CONFIG *info)
{
    return m_systemInfoManager->SetDiskCtlInfo(info);
}

int CConfigManager::GetLogInfo(SDK_LogSearchCondition condition, SDK_LogList *list)
{
    return m_systemInfoManager->GetLogInfo(condition, list);
}

int CConfigManager::ClearLogInfo()
{
    return m_systemInfoManager->ClearLogInfo();
}

int CConfigManager::GetSystemVirsionInfo(SYSTEM_VIRSION_INFO *info)
{
    return m_systemInfoManager->GetSystemVirsionInfo(info);
}
