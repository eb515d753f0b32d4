#pragma once
// TulmoClient: the device-client library of Tarvik. Flat C-named functions; a result above 0 is
// success (as a rule 1), 0 or below an error code (tagTulmo_Result), -100 success after a reboot.
// Every asynchronous outcome arrives through the message callback, which runs on the thread that
// called Tulmo_Client_Init, through its Qt event loop, in the order the events happened.
// Texts are zero-terminated, in the local 8-bit encoding; a text longer than its record field is
// refused with Tulmo_Err_InvalidParam.
#include <QPoint>
#include <QString>

#include "CMyThread.h"
#include "TulmoExport.h"
#include "TulmoRecords.h"

// TinyXML (Debian's libtinyxml) comes with this library's link, as its XML classes.
#include <tinyxml.h>

enum tagTulmo_Result {
    Tulmo_Success = 1,
    Tulmo_Err_Unknown = 0,
    Tulmo_Err_InvalidParam = -1,
    Tulmo_Err_DeviceNotExist = -2,
    Tulmo_Err_Offline = -3,
    Tulmo_Err_Timeout = -4,
    Tulmo_Err_ConnectServer = -5,
    Tulmo_Err_GroupNotExist = -6,
    Tulmo_Err_InvalidPassword = -7,
    Tulmo_Err_UserNotExist = -8,
    Tulmo_Err_DeviceNameExist = -12,
    Tulmo_Err_DeviceIPExist = -13,
    Tulmo_Err_GroupExist = -14,
    Tulmo_Err_NoPower = -15,
    Tulmo_Err_NoVideoWindow = -23,
    Tulmo_Err_NotSupported = -25,
    Tulmo_Err_UserLocked = -27,
    Tulmo_Err_BlackList = -28,
    Tulmo_Err_NameInUse = -33,
    Tulmo_Err_UserExist = -38,
    Tulmo_Err_TextTooLong = -40,
    Tulmo_Err_FunctionNotSupported = -41,
    // Link refusals of a login: the device shows another key than the one pinned (or another
    // salt, or fewer rounds), the device did not confirm the login, the device broke the protocol.
    Tulmo_Err_DeviceKeyChanged = -50,
    Tulmo_Err_LoginNotConfirmed = -51,
    Tulmo_Err_LinkProtocol = -52,
    // A device added by its UUID: no host answering for the UUID showed the pinned key, and one
    // showed another (the device replaced, or someone in its place). Nothing is trusted and the
    // device is looked for again at every reconnect; one replaced is removed and added again.
    Tulmo_Err_OtherKeyForUuid = -53,
    Tulmo_SuccessAfterReboot = -100,
};

// Message kinds; the sub-kinds of each follow.
enum tagTulmo_MsgType {
    Tulmo_Msg_Device = 1,
    Tulmo_Msg_RealPlay = 2,
    Tulmo_Msg_Window = 3,
    Tulmo_Msg_Config = 4,
    Tulmo_Msg_Text = 7,
    // Sub-kind: the alarm kind; p4: channel (-1 the whole device), p5: the device's time, p6: status,
    // p7: the device's alarms dropped since its last report, p8: the alarms this one stands for.
    // Alarms come paced: a few per device at a time, one round every 40 ms at most.
    Tulmo_Msg_Alarm = 8,
};
typedef tagTulmo_MsgType Tulmo_MsgType;

enum tagTulmo_DeviceMsg {
    Tulmo_Dev_RecordChanged = 1,
    // p5: the login result. Tulmo_Err_OtherKeyForUuid is not repeated by the reconnect rounds after
    // it; p6 then carries the Tulmo_LogInfo the library wrote to its client log, the first time
    // since the device last logged in (null otherwise).
    Tulmo_Dev_LoginResult = 3,
    Tulmo_Dev_Disconnected = 4,
    Tulmo_Dev_TalkOpened = 5,         // p4: result
    Tulmo_Dev_RebootResult = 7,       // p5: result
    Tulmo_Dev_LogRow = 10,            // p6: Tulmo_LogInfo, p5: result
    Tulmo_Dev_LogPaging = 11,         // p4: previous page possible, p5: next page possible
    Tulmo_Dev_RecordFound = 12,       // p4: channel, p5: result, p6: Tulmo_RecordInfo or null
    Tulmo_Dev_LocalRecordStarted = 13,
    Tulmo_Dev_LocalRecordStopped = 14,
    Tulmo_Dev_AutoAddress = 15,       // p5: result
    Tulmo_Dev_ModifyIPResult = 16,    // p5: result
    Tulmo_Dev_ClearLogResult = 17,    // p5: result
    Tulmo_Dev_MoveRefused = 18,       // p6: Tulmo_LogInfo of a move a search answer asked for and the library refused
    Tulmo_Dev_Moved = 19,             // p6: Tulmo_LogInfo of the move; p7: the old and the new address, one a line
};

enum tagTulmo_RealPlayMsg {
    Tulmo_Play_Opened = 0,            // p4: channel, p5: stream, p8: result
    Tulmo_Play_Stopped = 1,
    Tulmo_Play_Disconnected = 3,      // p4: channel, p5: window, p8: stream
    Tulmo_Play_SubDisconnected = 4,   // p4: channel
    Tulmo_Play_Stalled = 5,           // p4: channel, p5: window; the stream brings no data
    Tulmo_Play_Resumed = 6,           // p4: channel, p5: window, p8: stream; its data comes again
};

enum tagTulmo_WindowMsg {
    Tulmo_Wnd_Shown = 0,
    Tulmo_Wnd_Closed = 1,
    Tulmo_Wnd_Captured = 2,
    Tulmo_Wnd_RecordState = 3,
    Tulmo_Wnd_RecordStateInverse = 4,
    Tulmo_Wnd_Resolution = 7,
    Tulmo_Wnd_PlaybackOpened = 8,
    Tulmo_Wnd_PlaybackClosed = 9,
    Tulmo_Wnd_DownloadFilePos = 10,
    Tulmo_Wnd_DownloadTimePos = 11,
    Tulmo_Wnd_DownloadFileState = 12,
    Tulmo_Wnd_DownloadTimeState = 13,
    Tulmo_Wnd_PlaybackStarted = 14,
    Tulmo_Wnd_PlaybackState = 15,
    Tulmo_Wnd_PlaybackSpeed = 16,
    Tulmo_Wnd_TourWindowMode = 17,
    Tulmo_Wnd_PtzResult = 18,         // p4: channel, p5: result
    Tulmo_Wnd_SoundState = 19,
    Tulmo_Wnd_ColorChanged = 20,
    Tulmo_Wnd_UserLoggedIn = 21,
    Tulmo_Wnd_ViewRemoved = 22,       // p6: the removed tagTulmo_ViewProjectInfo
    Tulmo_Wnd_VideoPicture = 23,
    Tulmo_Wnd_PlatePicture = 24,
    Tulmo_Wnd_ConvertDone = 26,
    Tulmo_Wnd_Proportion = 27,
};

enum tagTulmo_ConfigMsg {
    Tulmo_Cfg_Read = 0,               // p4: channel, p5: type, p6: the caller's buffer, p7: size, p8: result
    Tulmo_Cfg_Saved = 1,              // p4: channel, p5: type, p6: result
    Tulmo_Cfg_QualifiedRate = 2,      // p4: channel, p6: text, p8: stream
    Tulmo_Cfg_BitRates = 3,           // p4: channel, p5: stream, p6: text, p8: result
    Tulmo_Cfg_ChannelNames = 4,       // p5: result, p6: the caller's 4096-byte buffer
    Tulmo_Cfg_DecoderStatus = 5,      // p5: result, p6: the caller's 13696-byte buffer
    Tulmo_Cfg_FishEye = 6,
    Tulmo_Cfg_OemStatus = 7,
    Tulmo_Cfg_FunctionRead = 8,
    Tulmo_Cfg_FunctionSaved = 9,      // p4: function, p5: result
    Tulmo_Cfg_UpgradeProgress = 10,   // p4: 2 batch else 0, p5: progress or result, p6: state, p7: step, p8: device
};

enum tagTulmo_TextMsg {
    Tulmo_Text_Notice = 1,            // p6: UTF-8 text
};

// The message callback: kind, sub-kind, device, p4, p5, p6, p7, p8, user. Pointer payloads
// stay valid until the callback returns.
typedef void (*Tulmo_MessageCallback)(tagTulmo_MsgType kind, int sub, long device, int p4, int p5,
                                      char *p6, char *p7, unsigned long p8, void *user);
// The playback-position callback: window, position (-1 at the end), play time (seconds since 1970).
typedef void (*Tulmo_PlayPosCallback)(long window, long position, long time, void *user);
// Called with a window's video surface when its video data ended.
typedef int (*Tulmo_VideoDataEndCallback)(long surface);

extern "C" {

// Library
TULMO_API int Tulmo_Client_Init(int reserved, Tulmo_MessageCallback callback, void *user, int flags);
TULMO_API int Tulmo_Client_UnInit();
TULMO_API int Tulmo_Client_SetVideoDataEndCallback(Tulmo_VideoDataEndCallback callback);
TULMO_API int Tulmo_Client_CheckAppUpdate(tagTulmo_AppUpdateInfo *info);

// Client users and capabilities. Account type 0 local, 1 cloud (server: "Cloud/Url" when empty).
TULMO_API int Tulmo_Client_UserLogin(const char *name, const char *password, int accountType, const char *server);
TULMO_API int Tulmo_Client_GetLoginedUser(Tulmo_UserInfo *user);
TULMO_API int Tulmo_Client_GetFirstUser(Tulmo_UserInfo *user);
TULMO_API int Tulmo_Client_GetNextUser(Tulmo_UserInfo *user);
TULMO_API int Tulmo_Client_AddUser(const char *name, const char *password, int rights);          // the new user id
TULMO_API int Tulmo_Client_EditUser(const char *oldName, const char *newName, const char *password, int rights);
TULMO_API int Tulmo_Client_RemoveUser(const char *name);
TULMO_API int Tulmo_Client_GetUserPower(int right);   // bit 0: the logged-in user holds the right
// A secret of the program's own (a remembered password) sealed under this installation's store
// key, as upper-case hex of at most size - 1 characters; the length, or an error. Unsealing
// gives the text back (1), or 0 for a value this installation did not seal or that was altered.
TULMO_API int Tulmo_Client_SealSecret(const char *plain, char *hex, int size);
TULMO_API int Tulmo_Client_UnsealSecret(const char *hex, char *plain, int size);
TULMO_API int Tulmo_Client_GetVendorCap();            // bit n: vendor code n supported
TULMO_API int Tulmo_Client_GetPlatformCap();          // bit n: account type n supported

// Network search: blocks up to timeoutMs; count is the capacity on entry, the number found on return.
TULMO_API int Tulmo_Client_SearchDevice(Tulmo_LanDeviceInfo *devices, int *count, int includeAdded, int timeoutMs,
                                        tagTulmo_SearchDeviceType type);
TULMO_API int Tulmo_Client_GetLanDeviceInfo(const QString &key, Tulmo_LanDeviceInfo *device); // key: serial "_" mac

// Devices and groups
TULMO_API int Tulmo_Client_AddDeviceByIP(const char *address, int port, const char *user, const char *password,
                                         int vendor, const char *name, long group, int channels, int deviceType,
                                         int flag);   // the new device id
TULMO_API int Tulmo_Client_AddDeviceByID(const char *serial, const char *user, const char *password, int vendor,
                                         const char *name, long group);
TULMO_API int Tulmo_Client_AddDeviceByUUID(const char *serial, const char *user, const char *password, int vendor,
                                           const char *name, long group);
// Editing keeps what the device's first login pinned (its key, salt and rounds).
TULMO_API int Tulmo_Client_EditDevice(long device, Tulmo_DeviceInfo *info);
// After a login refused with Tulmo_Err_DeviceKeyChanged: the fingerprints ("SHA256:" and base64)
// of the pinned key and of the key the device showed, each zero-ended within `size` bytes.
// Tulmo_Err_DeviceNotExist when no such refusal is known.
TULMO_API int Tulmo_Client_GetChangedDeviceKey(long device, char *pinned, char *shown, int size);
// The operator's word that the device showed above is the one meant: `shown` is the fingerprint
// the operator saw, as Tulmo_Client_GetChangedDeviceKey gave it. Pins what the device showed (key,
// salt, rounds) and logs it in again; the result arrives as 1/3. Tulmo_Err_DeviceKeyChanged, with
// nothing pinned, when a later refused login showed another key (ask the operator again).
TULMO_API int Tulmo_Client_TrustDeviceKey(long device, const char *shown);
TULMO_API int Tulmo_Client_RemoveDevice(long device);
TULMO_API int Tulmo_Client_GetDeviceInfo(long device, Tulmo_DeviceInfo *info);
TULMO_API int Tulmo_Client_GetDeviceByID(const char *serial, Tulmo_DeviceInfo *info);
TULMO_API int Tulmo_Client_GetLocalDeviceList(long group, Tulmo_DeviceInfo *devices, int *count);
TULMO_API int Tulmo_Client_GetFirstDevice(Tulmo_DeviceInfo *info, long group);
TULMO_API int Tulmo_Client_GetNextDevice(Tulmo_DeviceInfo *info, long group);
TULMO_API int Tulmo_Client_DeviceLoginOrLogout(long device, int login);   // answers 1/3 or 1/4
TULMO_API int Tulmo_Client_AddGroup(const char *name);                    // the new group id
TULMO_API int Tulmo_Client_RemoveGroup(long group);
TULMO_API int Tulmo_Client_GetGroupList(Tulmo_DeviceGroupInfo *groups, int *count);
TULMO_API int Tulmo_Client_GetGroupInfoByName(const char *name, Tulmo_DeviceGroupInfo *group);
TULMO_API int Tulmo_Client_GetGroupInfo(long group, Tulmo_DeviceGroupInfo *info);

// Windows and live video. A surface is a QObject with the slot slot_BufferChange(ulong, int, int, int);
// a null surface unbinds the window, and a surface is unbound before it is destroyed.
TULMO_API int Tulmo_Client_CreatePlayWindow(int window, void *surface, int playback);
TULMO_API int Tulmo_Client_StartPreview(long device, int window, int channel, int stream, int flag);
TULMO_API int Tulmo_Client_StopPreview(int device, int channel);
TULMO_API int Tulmo_Client_StopPreviewByWnd(int window, int flag);
TULMO_API int Tulmo_Client_IsWindowPlaying(int window);
TULMO_API int Tulmo_Client_GetPlayStatus(int window, int *status);
TULMO_API int Tulmo_Client_GetWndChannelInfo(int window, long *device, int *channel);
TULMO_API int Tulmo_Client_DisplayRegion(int window, QPoint first, QPoint second, int width, int height, int on);
TULMO_API int Tulmo_Client_SetPlayRenderStatus(int firstWindow, int endWindow, int on);
TULMO_API int Tulmo_Client_SetFishEyeMode(long device, int channel, int mode);
TULMO_API int Tulmo_Client_SetFluencylevel(int level);
TULMO_API int Tulmo_Client_IsSupportOpenGL();

// Talk, snapshots, client recording, sound, colour, PTZ
TULMO_API int Tulmo_Client_StartTalk(long device);
TULMO_API int Tulmo_Client_StopTalk(long device);
TULMO_API int Tulmo_Client_CaptureByWnd(int window, int flag, const char *path);
TULMO_API int Tulmo_Client_CaptureByChannel(long device, int channel, int first, int second, int third, int fourth);
TULMO_API int Tulmo_Client_SetCapturePath(const char *folder);
TULMO_API int Tulmo_Client_GetCapturePath(char *folder, int length);
TULMO_API int Tulmo_Client_GetRecordPlan(int window, RecordPlanUnit *plan);
TULMO_API int Tulmo_Client_SetRecordPlan(RecordPlanUnit *plan);
TULMO_API int Tulmo_Client_isRecording(int window);
TULMO_API int Tulmo_Client_StopAllRecord();
// Recording of a device channel without any play window (the record-plan runner's): the stream's
// frames go into private-format files below `folder` (named by their start, yyyyMMdd_hhmmss.h264),
// a new file every packetMinutes; they are not rows of the local record index. Returns a handle above 0. The state is 2 while the
// stream opens or waits for its first key frame, 1 while a file is written (its path copied into
// `path`), and 0 or below once the recording has ended (-3 device lost, 0 the stream stalled or a
// file could not be written); an ended recording is stopped by its owner and started again.
TULMO_API int Tulmo_Client_StartRecordNoWindow(long device, int channel, int stream, const char *folder,
                                               int packetMinutes);
TULMO_API int Tulmo_Client_GetRecordNoWindowState(int handle, char *path, int length);
TULMO_API int Tulmo_Client_StopRecordNoWindow(int handle);
TULMO_API int Tulmo_Client_OpenSound(int window);
TULMO_API int Tulmo_Client_CloseSound(int window);
TULMO_API int Tulmo_Client_isSounding(int window);
TULMO_API int Tulmo_Client_SetColorInfo(int window, tagTulmo_ColorInfo *color);
TULMO_API int Tulmo_Client_GetColorInfo(int window, tagTulmo_ColorInfo *color);
TULMO_API int Tulmo_Client_SendPTZCommand(int window, int command, int speed, int param); // answers 3/18
TULMO_API int Tulmo_Client_SendPTZCommandByChannel(long device, int channel, int command, int speed,
                                                 int param);          // answers 3/18

// Record search, playback, download
TULMO_API int Tulmo_Client_QureyLocalRecordByChannel(long device, int channel, unsigned int begin, unsigned int end,
                                                     int recordType, Tulmo_RecordInfo *records, int *count);
TULMO_API int Tulmo_Client_QueryDeviceRecord(long device, int channel, unsigned int begin, unsigned int end,
                                             int recordType, int panelMode);   // answers 1/12
TULMO_API int Tulmo_Client_PlaybackByFile(int window, Tulmo_RecordInfo *records, int count, unsigned int start,
                                          Tulmo_PlayPosCallback callback, void *user);
TULMO_API int Tulmo_Client_StopPlayback(int window);
TULMO_API int Tulmo_Client_PasuePlayback(int window);   // toggles pause
TULMO_API int Tulmo_Client_FastPlayback(int window);
TULMO_API int Tulmo_Client_SlowPlayback(int window);
TULMO_API int Tulmo_Client_PlaybackNextFrame(int window);
TULMO_API int Tulmo_Client_PlaybackPreFrame(int window);
TULMO_API int Tulmo_Client_SeekPlayback(int window, unsigned long position);   // per mille of the recording
// 0 none, 1 playing, 2 paused, 4 single steps; kind 2 a device recording, 3 the client's own.
TULMO_API int Tulmo_Client_GetPlaybackStatus(int window, int *kind);
TULMO_API int Tulmo_Client_GetPlaySpeed(int window);    // 1024 is normal speed
TULMO_API int Tulmo_Client_StopAllPlayback();
TULMO_API int Tulmo_Client_StartDownloadRecordFile(Tulmo_RecordInfo *record, Tulmo_PlayPosCallback callback, void *user);
TULMO_API int Tulmo_Client_DownloadByTime(tagTulmo_TimeRecordInfo *request, Tulmo_PlayPosCallback callback, void *user);
TULMO_API int Tulmo_Client_StopDownloadRecordFile(int handle);
TULMO_API int Tulmo_Client_SetDownloadPath(const char *folder);
TULMO_API int Tulmo_Client_GetDownloadPath(char *folder, int length);
TULMO_API int Tulmo_Client_AlarmRecordPath(char *folder, int set);   // set 1: store folder; 0: read into 512 bytes
TULMO_API int Tulmo_Client_ChangedRecordFormatFromH264ToAVI(const QString &source, const QString &target, int flag);

// Device logs
TULMO_API int Tulmo_Client_QueryDeviceLogInfo(const QString &device, int reserved, int logType, unsigned int begin,
                                              unsigned int end, int pageStep);   // 0 new, 1 previous, 2 next page
TULMO_API int Tulmo_Client_ClearDevLog(const QString &device);
TULMO_API int Tulmo_Client_WriteLocalLogInfo(Tulmo_LogInfo record);

// Tours
TULMO_API int Tulmo_Client_GetTourGroupCount();
TULMO_API int Tulmo_Client_GetFirstTourGroup(Tulmo_TourGroupInfo *group);
TULMO_API int Tulmo_Client_GetNextTourGroup(Tulmo_TourGroupInfo *group);
TULMO_API int Tulmo_Client_AppendTourGroup(Tulmo_TourGroupInfo *group);   // writes the new id into the record
TULMO_API int Tulmo_Client_RemoveTourGroup(int group);
TULMO_API int Tulmo_Client_GetTourGroup(int group, Tulmo_TourGroupInfo *info);
TULMO_API int Tulmo_Client_EditTourGroup(int group, Tulmo_TourGroupInfo *info);
TULMO_API int Tulmo_Client_GetTourProjectsCountByGroupID(int group);
TULMO_API int Tulmo_Client_GetFirstTourProject(tagTulmo_ProjectInfo *project);
TULMO_API int Tulmo_Client_GetNextTourProject(tagTulmo_ProjectInfo *project);
TULMO_API int Tulmo_Client_AppendTourProject(tagTulmo_ProjectInfo *project); // writes the new id into the record
TULMO_API int Tulmo_Client_RemoveTourProject(int project);
TULMO_API int Tulmo_Client_GetTourProject(int project, tagTulmo_ProjectInfo *info);
TULMO_API int Tulmo_Client_EditTourProject(int project, tagTulmo_ProjectInfo *info);
TULMO_API int Tulmo_Client_StartTour(int firstWindow, int group);   // group -1: all groups
TULMO_API int Tulmo_Client_StopTour();
TULMO_API int Tulmo_Client_IsTouring();

// View projects
TULMO_API int Tulmo_Client_CreateViewProject(const char *name, int firstWindow, int windowCount); // the new view id
TULMO_API int Tulmo_Client_GetFirstViewProject(tagTulmo_ViewProjectInfo *view);
TULMO_API int Tulmo_Client_GetNextViewProject(tagTulmo_ViewProjectInfo *view);
TULMO_API int Tulmo_Client_GetViewProject(int view, tagTulmo_ViewProjectInfo *info);
TULMO_API int Tulmo_Client_RemoveViewProject(int view);   // answers 3/22

// Device configuration: records of a type and a channel (-1 the whole device), see ConfigTypes.h.
TULMO_API int Tulmo_Client_GetDeviceConfig(long device, int channel, int type, char *buffer, int length, int extra);
TULMO_API int Tulmo_Client_SetDeviceConfig(long device, int channel, int type, char *buffer, int length);
TULMO_API int Tulmo_Client_GetDeviceConfig_V2(long device, int channel, int type, char *buffer, int length, int extra);
TULMO_API int Tulmo_Client_SetDeviceConfig_V2(long device, int channel, int type, char *buffer, int length);
TULMO_API int Tulmo_Client_SetDeviceConfigByFunction(long device, int channel, int function, void *buffer, int extra,
                                                     int length, const char *text);   // waits for the device; answers 4/9 too
TULMO_API int Tulmo_Client_GetDeviceEncodeConfigBitRateValue(long device, int channel, char *encode, int recordChannel,
                                                             int stream, int *values);
TULMO_API int Tulmo_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(long device, int channel, char *encode,
                                                                           int recordChannel, char *previousFormat,
                                                                           int stream, int *values);
TULMO_API int Tulmo_Client_SearchWifiDevices(long device, int channel, char *buffer);   // answers type 22
TULMO_API int Tulmo_Client_GetChannelName(long device, char *buffer);      // 4096 bytes, answers 4/4
TULMO_API int Tulmo_Client_GetDecoderStatus(long device, char *buffer);    // 13696 bytes, answers 4/5
TULMO_API int Tulmo_Client_GetOemDeviceStatusInfo(long device);            // answers 4/7

// Device maintenance and addresses
TULMO_API int Tulmo_Client_RebootDevice(long device);                      // answers 1/7
TULMO_API int Tulmo_Client_SycDeviceTime(long device);
TULMO_API int Tulmo_Client_StartDeviceUpgrade(long device, char *data, int length, int kind); // answers 4/10
TULMO_API int Tulmo_Client_StartDeviceBatchUpgrade(char *path, int pathLength, long *devices, int count);
TULMO_API int Tulmo_Client_ModifyDeviceIP(long device, char *request);     // Tulmo_ModifyIPInfo, answers 1/16
TULMO_API int Tulmo_Client_GetAutoGetAddress(long device, char *answer);   // Tulmo_LanDeviceInfo, answers 1/15
TULMO_API int Tulmo_Client_ModifyIPWithoutLogin(const char *key, const char *ip, int port, const char *netmask,
                                                const char *gateway, const char *user, const char *password);
TULMO_API int Tulmo_Client_EnableAutoModDeviceIP(int on);

// Client recording settings and record plans
TULMO_API int Tulmo_Client_GetRecordSettings(RecordSettings *settings);
TULMO_API int Tulmo_Client_SetRecordSettings(RecordSettings *settings);
TULMO_API int Tulmo_Client_AddRecordPlanDevice(tagTulmo_RecordPlanDevice slot);
TULMO_API int Tulmo_Client_GetAllRecordPlanDevices(tagTulmo_RecordPlanDevice *records, int reserved); // records filled
TULMO_API int Tulmo_Client_AddRecordPlanTime(tagTulmo_RecordPlanTime *week);
TULMO_API int Tulmo_Client_RemoveRecordPlanTime(long device, int channel);
TULMO_API int Tulmo_Client_GetRecordPlanTimeByIDandChannel(tagTulmo_RecordPlanTime *week, long device, int channel);

} // extern "C"
