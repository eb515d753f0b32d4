/*
 * Gives the record operations of one login a single flat interface, with GetConfigManager finding
 * the object for a login. The record methods are grouped by the manager they belong to, and record
 * data travels through structures the caller supplies, so the object itself holds just the five
 * owned managers and the login number. Configuration areas such as CDisplayConfig receive it as a
 * CConfigManagerBase, which exposes nothing but that number.
 */
#pragma once
// One per login: the five group managers with their configuration areas, and the forwarding of
// every exported record operation to the area that does the work.
#include <map>
#include <memory>

#include "CAlarmManager.h"
#include "CConfigManagerBase.h"
#include "CRecordManager.h"
#include "CSystemConfigManager.h"
#include "CSystemInfoManager.h"
#include "CToolsManager.h"

// The base destructor is protected and not virtual, so this object cannot be deleted through a
// CConfigManagerBase pointer; whoever ends its life must hold it as a CConfigManager, the type the
// map stores. Because the class is final, no derived part can be skipped by such a delete. The
// unique_ptr members make it non-copyable, so one login's managers cannot get two owners.
class CConfigManager final : public CConfigManagerBase
{
public:
    CConfigManager();
    ~CConfigManager();

    unsigned long GetID() override { return m_loginId; }
    // Changes the stored number only. The key under which the object sits in g_pConfigManagerMap
    // is separate and does not follow.
    void SetID(unsigned long loginId) override { m_loginId = loginId; }

    // The five getters lend plain pointers: ownership stays with the unique_ptr members, so
    // callers must not delete them or keep them beyond the life of this object.
    CRecordManager *GetRecordManager() const { return m_recordManager.get(); }
    CAlarmManager *GetAlarmManager() const { return m_alarmManager.get(); }
    CSystemConfigManager *GetSystemConfigManager() const { return m_systemConfigManager.get(); }
    CToolsManager *GetToolsManager() const { return m_toolsManager.get(); }
    CSystemInfoManager *GetSystemInfoManager() const { return m_systemInfoManager.get(); }

    // The login's data manager.
    int Init();
    // All three callbacks have the same type, so the compiler accepts them in any order; get,
    // save, remote must be kept by the caller.
    void SetCallback(ConfigDataCallback get, ConfigDataCallback save, ConfigDataCallback remote,
                     unsigned long long userValue);
    int Refresh();
    int GetSystemFunction(SDK_SystemFunction *info, int channel);
    int GetNetServiceFunction(NET_SERVER_ABILITY *info);

    // CRecordManager
    int GetRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel);
    int SaveRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel);
    int GetShapshotConfigInfo(SDK_SnapshotConfig *info, int channel);
    int SaveShapshotConfigInfo(SDK_SnapshotConfig *info, int channel);
    int GetShapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel);
    int SaveShapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel);
    // CAlarmManager
    int GetMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel);
    int SaveMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel);
    int GetShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel);
    int SaveShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel);
    int GetVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel);
    int SaveVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel);
    int GetAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short selector, int channel);
    int SaveAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short selector, int channel);
    int GetAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info);
    int SaveAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info);
    int GetVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel);
    int SaveVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel);
    int GetAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info);
    int SaveAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info);
    int GetBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int SaveBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int GetPlateCheckAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int SavePlateCheckAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int GetFaceCheckAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int SaveFaceCheckAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int GetFaceMotionCheckAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int SaveFaceMotionCheckAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel);
    int GetHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel);
    int SaveHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel);
    // CSystemConfigManager
    int GetGeneralConfigInfo(GENERAL_CONFIG_INFO *info);
    int SaveGeneralConfigInfo(GENERAL_CONFIG_INFO *info);
    // The encode area clears the whole structure before it reads, and it remembers the channel and
    // other settings for the later stream queries and the save. Call this before either of them.
    int GetEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel);
    // A channel of -1 means every channel, with channel 0's settings as the source. The record is
    // not const because the encode area fills parts of it while saving, such as copying main[0] to
    // main[1] and main[2].
    int SaveEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel);
    // The array is input as well as output. The encode area reads values[7] before it fills
    // anything, and a zero there asks for a new bit rate for the main or first extra stream, so
    // pass at least eight initialised ints.
    int GetCodeStreamValue(ENCODE_CONFIG_INFO *info, int channel, int stream, int *values);
    int GetNetCommonConfigInfo(NET_CONFIG_INFO *info);
    int SaveNetCommonConfigInfo(NET_CONFIG_INFO *info);
    // The buffer is untyped, so the compiler cannot check that its size and layout suit the
    // serviceType passed with it.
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
    // CToolsManager
    int GetUserManagerConfigInfo(_USER_MANAGE_INFO *info);
    // The account structures are passed by value, so nothing the callee changes in them reaches
    // the caller.
    int AddGroupInfo(_USER_GROUP_INFO group);
    int AddUserInfo(_USER_INFO user);
    int ModifyGroupInfo(_CONF_MODIFYGROUP change);
    int ModifyUserInfo(_CONF_MODIFYUSER change);
    int ModifyPassword(_CONF_MODIFY_PSW change);
    int DeleteGroupInfo(char *groupName);
    int DeleteUserInfo(char *userName);
    int GetUserSafeQuestionInfo(SAFE_QUESTION_INFO *info);
    int SaveUserSafeQuestionInfo(SAFE_QUESTION_INFO *info);
    int GetAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info);
    int SaveAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info);
    int GetDefaultSetInfo(RESUME_DEFAULT_INFO *info);
    int ResumeDefault(RESUME_DEFAULT_INFO *info);
    int GetExportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info);
    int SaveImportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info);
    int Reboot();
    int GetUpgradeConfigInfo(UPGRADE_CONFIG *info);
    // CSystemInfoManager
    int GetDiskInfo(STORAGEDEVICEINFO_CONFIG *info);
    int SetDiskCtlInfo(STORAGEDEVICEINFO_CONFIG *info);
    int GetLogInfo(SDK_LogSearchCondition condition, SDK_LogList *list);
    int ClearLogInfo();
    int GetSystemVirsionInfo(SYSTEM_VIRSION_INFO *info);

private:
    // Members are destroyed in reverse order of declaration: the system information manager goes
    // first and the record manager last. Reordering these lines changes that order.
    std::unique_ptr<CRecordManager> m_recordManager;
    std::unique_ptr<CAlarmManager> m_alarmManager;
    std::unique_ptr<CSystemConfigManager> m_systemConfigManager;
    std::unique_ptr<CToolsManager> m_toolsManager;
    std::unique_ptr<CSystemInfoManager> m_systemInfoManager;
    // Holds 0 until a login number is stored, so a GetID call made before that does not identify a
    // login.
    unsigned long m_loginId = 0;
};

// The logins, by the caller's login ID. Managers still registered at unload are not deleted.
extern std::map<unsigned long, CConfigManager *> g_pConfigManagerMap;

// The login's manager, or null when the ID is not registered.
CConfigManager *GetConfigManager(unsigned long loginId);
