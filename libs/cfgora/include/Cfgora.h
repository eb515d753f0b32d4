#pragma once
// libCfgora: device configuration records per login, read and written through the caller's
// three callbacks. Every call runs on the caller's thread and calls back inside the call; the
// caller makes one call at a time for the whole process.
//
// The functions have C++ linkage, so the linked names carry the parameter types. The three
// login functions return bool; every other function an int above 0 for success (1, or 2 where
// nothing was asked of the device), 0 or a negative code for failure: one of the codes below,
// or a device answer passed through unchanged.
#include "CfgoraExport.h"
#include "CfgoraHelpers.h"
#include "CfgoraRecords.h"

// command, channel (signed 32-bit in the low 32 bits; -1 the whole device, 255 every channel),
// buffer, size, the user value given to Cfgora_init, out length (mostly null).
typedef int (*ConfigDataCallback)(unsigned long command, unsigned long channel, char *buffer,
                                  unsigned long size, unsigned long long userValue,
                                  unsigned long *outLength);

enum CfgoraResult {
    CFGORA_NOTHING_DONE = 0,                // also: a save with no save callback set
    CFGORA_OK = 1,
    CFGORA_NOTHING_ASKED = 2,               // the read router asked nothing of the device
    CFGORA_ERR_LOGIN_OR_RECORD = -1,        // login not registered, or a null record
    CFGORA_ERR_SUBNET_MASK = -1001,         // not a run of one bits from the top
    CFGORA_ERR_GATEWAY = -1002,             // the gateway lies outside the address's subnet
    CFGORA_ERR_SET_ALL_CHANNEL = -1005,     // channel -1 on a save, device cannot set all at once
    CFGORA_ERR_USER_EXISTS = -1006,
    CFGORA_ERR_GROUP_EXISTS = -1007,
    CFGORA_ERR_NO_SUCH_USER = -1008,
    CFGORA_ERR_OLD_PASSWORD = -1009,
    CFGORA_ERR_NO_SUCH_GROUP = -1010,
    CFGORA_ERR_USER_RESERVED = -1011,
    CFGORA_ERR_NO_ANALYSE_ABILITY = -1012,
    CFGORA_ERR_GROUP_HAS_USERS = -1013,
    // Device answers that areas test for.
    CFGORA_DEVICE_END_OF_READ = -11300,     // ends the PTZ and digital-channel reads
    CFGORA_DEVICE_SOFT_FAILURE = -11401,    // a multi-step save goes on and reports it at the end
};

// Logins.
CFGORA_API bool Cfgora_init(void *getCallback, void *saveCallback, void *remoteAbilityCallback,
                            unsigned long long userValue, unsigned long loginId);
CFGORA_API bool Cfgora_UnInit(unsigned long loginId);
CFGORA_API bool Cfgora_Refresh(unsigned long loginId);

// Abilities and tools.
CFGORA_API int Cfgora_GetSystemFunction(SDK_SystemFunction *info, unsigned long loginId, int channel);
CFGORA_API int Cfgora_Reboot(unsigned long loginId);

// Recording and snapshots.
CFGORA_API int Cfgora_GetRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SaveRecordConfigInfo(RECORDSETTING_CONFIG *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_GetSnapshotConfigInfo(SDK_SnapshotConfig *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SaveSnapshotConfigInfo(SDK_SnapshotConfig *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_GetSnapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SaveSnapScheduleConfigInfo(SNAPSCHDULE_CONFIG *info, int channel, unsigned long loginId);

// Alarms and detection.
CFGORA_API int Cfgora_GetHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SaveHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_GetMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SaveMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_GetShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SaveShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_GetVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SaveVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_GetBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SaveBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_GetPlateCheckAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SavePlateCheckAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_GetFaceMotionCheckAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SaveFaceMotionCheckAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_GetFaceCheckAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SaveFaceCheckAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_GetAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short selector, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SaveAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *info, short selector, int channel, unsigned long loginId);
CFGORA_API int Cfgora_GetAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_SaveAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_GetVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SaveVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_GetAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_SaveAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info, unsigned long loginId);

// Camera and channels.
CFGORA_API int Cfgora_GetCameraParamInfo(CAMERA_PARAM_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SaveCameraParamInfo(CAMERA_PARAM_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_GetDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_SaveDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_GetDigRemoteChannelInfo(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_GetChannelName(SDK_ChannelNameConfigAll *info, unsigned long loginId);
CFGORA_API int Cfgora_SearchLocalDeviceList(SDK_CONFIG_NET_COMMON *info, SearchDeviceProtocol protocol, unsigned long loginId);
CFGORA_API int Cfgora_SearchDeviceList(SDK_NetDevList *info, SearchDeviceProtocol protocol, unsigned long loginId);
CFGORA_API int Cfgora_ModifyDeviceCommNetInfo(SDK_IPSetCfg *info, unsigned long loginId);
CFGORA_API int Cfgora_GetDecorderChannelState(SDK_NetDecorderChnStatusAll *info, unsigned long loginId);
CFGORA_API int Cfgora_GetChannelModeConfigInfo(CHANNEL_MODE_CONFIG *info, unsigned long loginId);
CFGORA_API int Cfgora_SaveChannelModeConfigInfo(CHANNEL_MODE_CONFIG *info, unsigned long loginId);

// Disks, logs and version.
CFGORA_API int Cfgora_GetDiskInfo(STORAGEDEVICEINFO_CONFIG *info, unsigned long loginId);
CFGORA_API int Cfgora_SetDiskCtlInfo(STORAGEDEVICEINFO_CONFIG *info, unsigned long loginId);
CFGORA_API int Cfgora_GetLogInfo(SDK_LogSearchCondition condition, SDK_LogList *list, unsigned long loginId);
CFGORA_API int Cfgora_ClearLogInfo(unsigned long loginId);
CFGORA_API int Cfgora_GetSystemVirsionInfo(SYSTEM_VIRSION_INFO *info, unsigned long loginId);

// Display, encoding and general settings.
CFGORA_API int Cfgora_GetDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_SaveDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_GetEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_SaveEncodeConfigInfo(ENCODE_CONFIG_INFO *info, int channel, unsigned long loginId);
CFGORA_API int Cfgora_GetCodeStreamValue(ENCODE_CONFIG_INFO *info, int channel, int stream, int *values,
                                         unsigned long loginId);
CFGORA_API int Cfgora_FrameChange(ENCODE_CONFIG_INFO *info, int channel, SDK_VIDEO_FORMAT previous, int stream,
                                  int *values, unsigned long loginId);
CFGORA_API int Cfgora_GetGeneralConfigInfo(GENERAL_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_SaveGeneralConfigInfo(GENERAL_CONFIG_INFO *info, unsigned long loginId);

// Network.
CFGORA_API int Cfgora_GetNetCommonConfigInfo(NET_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_SaveNetCommonConfigInfo(NET_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_GetNetServerAbility(NET_SERVER_ABILITY *info, unsigned long loginId);
CFGORA_API int Cfgora_GetNetServiceConfigInfo(char *info, int serviceType, unsigned long loginId);
CFGORA_API int Cfgora_SaveNetServiceConfigInfo(char *info, int serviceType, unsigned long loginId);
CFGORA_API int Cfgora_SearchWifiDevices(SDK_NetWifiDeviceAll *info, unsigned long loginId);

// PTZ, spot, tour and serial ports.
CFGORA_API int Cfgora_GetPTZConfigInfo(PTZ_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_SavePTZConfigInfo(PTZ_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_GetSpotConfigInfo(SPOT_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_SaveSpotConfigInfo(SPOT_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_GetTourConfigInfo(TOUR_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_SaveTourConfigInfo(TOUR_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_GetUartConfigInfo(UART_CONFIG_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_SaveUartConfigInfo(UART_CONFIG_INFO *info, unsigned long loginId);

// Upgrade, defaults and maintenance.
CFGORA_API int Cfgora_GetSystemUpgradeConfigInfo(_USER_MANAGE_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_SystemUpgrade(char *info, int value, unsigned long loginId);
CFGORA_API int Cfgora_GetDefaultSetInfo(RESUME_DEFAULT_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_ResumeDefault(RESUME_DEFAULT_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_GetAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info, unsigned long loginId);
CFGORA_API int Cfgora_SaveAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG *info, unsigned long loginId);
CFGORA_API int Cfgora_GetExportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info, unsigned long loginId);
CFGORA_API int Cfgora_SaveImportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info, unsigned long loginId);
CFGORA_API int Cfgora_GetUpgradeConfigInfo(UPGRADE_CONFIG *info, unsigned long loginId);

// Device accounts.
CFGORA_API int Cfgora_GetUserManagerConfigInfo(_USER_MANAGE_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_AddGroupInfo(_USER_GROUP_INFO group, unsigned long loginId);
CFGORA_API int Cfgora_AddUserInfo(_USER_INFO user, unsigned long loginId);
CFGORA_API int Cfgora_ModifyGroupInfo(_CONF_MODIFYGROUP change, unsigned long loginId);
CFGORA_API int Cfgora_ModifyUserInfo(_CONF_MODIFYUSER change, unsigned long loginId);
CFGORA_API int Cfgora_ModifyPassword(_CONF_MODIFY_PSW change, unsigned long loginId);
CFGORA_API int Cfgora_DeleteGroupInfo(char *groupName, unsigned long loginId);
CFGORA_API int Cfgora_DeleteUserInfo(char *userName, unsigned long loginId);
CFGORA_API int Cfgora_GetUserManagerSafeQuestion(SAFE_QUESTION_INFO *info, unsigned long loginId);
CFGORA_API int Cfgora_SaveUserManagerSafeQuestion(SAFE_QUESTION_INFO *info, unsigned long loginId);
