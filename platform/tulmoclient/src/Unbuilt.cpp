// Every call answers "not supported" until its part of the library is built; none posts a message.
#include "TulmoClient.h"

// The count is set to 0 before the error goes back, so a caller that loops over the results
// without looking at the return value runs over none. A null count is allowed; the device array is
// not touched.
int Tulmo_Client_SearchDevice(Tulmo_LanDeviceInfo *, int *count, int, int, tagTulmo_SearchDeviceType)
{
    if (count)
        *count = 0;
    return Tulmo_Err_NotSupported;
}

// The record is left unwritten; after this error it still holds what the caller put there.
int Tulmo_Client_GetLanDeviceInfo(const QString &, Tulmo_LanDeviceInfo *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_DeviceLoginOrLogout(long, int)
{
    return Tulmo_Err_NotSupported;
}

// The pointer is neither used nor kept, so what it points to need not outlive the call.
int Tulmo_Client_CreatePlayWindow(int, void *, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_StartPreview(long, int, int, int, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_StopPreview(int, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_StopPreviewByWnd(int, int)
{
    return Tulmo_Err_NotSupported;
}

// Answers a yes or no question, so it returns 0 for no: a caller that tests the result as a truth
// value would take a non-zero error code for a playing window.
int Tulmo_Client_IsWindowPlaying(int)
{
    return 0;
}

// The status behind the pointer is not written; the return value alone tells the caller that there
// is none.
int Tulmo_Client_GetPlayStatus(int, int *)
{
    return Tulmo_Err_NotSupported;
}

// Neither pointer is written, so device and channel variables keep the values they had before the
// call.
int Tulmo_Client_GetWndChannelInfo(int, long *, int *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_DisplayRegion(int, QPoint, QPoint, int, int, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_SetPlayRenderStatus(int, int, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_SetFishEyeMode(long, int, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_SetFluencylevel(int)
{
    return Tulmo_Err_NotSupported;
}

// 0 means no here as well, so the answer can be used directly in a condition.
int Tulmo_Client_IsSupportOpenGL()
{
    return 0;
}

int Tulmo_Client_StartTalk(long)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_StopTalk(long)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_CaptureByWnd(int, int, const char *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_CaptureByChannel(long, int, int, int, int, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_isRecording(int)
{
    return 0;
}

int Tulmo_Client_StopAllRecord()
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_OpenSound(int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_CloseSound(int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_isSounding(int)
{
    return 0;
}

int Tulmo_Client_SetColorInfo(int, tagTulmo_ColorInfo *)
{
    return Tulmo_Err_NotSupported;
}

// The colours stay as the caller set them; values passed to the set call above are not remembered
// and cannot be read back.
int Tulmo_Client_GetColorInfo(int, tagTulmo_ColorInfo *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_SendPTZCommand(int, int, int, int)
{
    return Tulmo_Err_NotSupported;
}

// Neither the record array nor the int behind the last pointer is written, unlike the device
// search, which sets its count to 0; a caller has to look at the return value before it reads
// either.
int Tulmo_Client_QureyLocalRecordByChannel(long, int, unsigned int, unsigned int, int, Tulmo_RecordInfo *, int *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_QueryDeviceRecord(long, int, unsigned int, unsigned int, int, int)
{
    return Tulmo_Err_NotSupported;
}

// The position callback is neither called nor kept, and the same goes for the pointer passed with
// it, so both may go away once the call returns.
int Tulmo_Client_PlaybackByFile(int, Tulmo_RecordInfo *, int, unsigned int, Tulmo_PlayPosCallback, void *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_StopPlayback(int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_PasuePlayback(int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_FastPlayback(int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_SlowPlayback(int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_PlaybackNextFrame(int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_PlaybackPreFrame(int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_SeekPlayback(int, unsigned long)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_GetPlaybackStatus(int, int *)
{
    return Tulmo_Err_NotSupported;
}

// There is no pointer for a result, so the error code arrives where a caller may expect a speed
// and has to be told apart from one.
int Tulmo_Client_GetPlaySpeed(int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_StopAllPlayback()
{
    return Tulmo_Err_NotSupported;
}

// No download begins and the callback gets no call, so a caller must not wait for a final position
// after this error.
int Tulmo_Client_StartDownloadRecordFile(Tulmo_RecordInfo *, Tulmo_PlayPosCallback, void *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_DownloadByTime(tagTulmo_TimeRecordInfo *, Tulmo_PlayPosCallback, void *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_StopDownloadRecordFile(int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_ChangedRecordFormatFromH264ToAVI(const QString &, const QString &, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_QueryDeviceLogInfo(const QString &, int, int, unsigned int, unsigned int, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_ClearDevLog(const QString &)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_StartTour(int, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_StopTour()
{
    return Tulmo_Err_NotSupported;
}

// StartTour above starts nothing, so no tour can be running and the answer is a plain 0.
int Tulmo_Client_IsTouring()
{
    return 0;
}

int Tulmo_Client_GetDeviceConfig(long, int, int, char *, int, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_SetDeviceConfig(long, int, int, char *, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_GetDeviceConfig_V2(long, int, int, char *, int, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_SetDeviceConfig_V2(long, int, int, char *, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_SetDeviceConfigByFunction(long, int, int, void *, int, int, const char *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_GetDeviceEncodeConfigBitRateValue(long, int, char *, int, int, int *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(long, int, char *, int, char *, int, int *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_SearchWifiDevices(long, int, char *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_GetChannelName(long, char *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_GetDecoderStatus(long, char *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_GetOemDeviceStatusInfo(long)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_RebootDevice(long)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_SycDeviceTime(long)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_StartDeviceUpgrade(long, char *, int, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_StartDeviceBatchUpgrade(char *, int, long *, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_ModifyDeviceIP(long, char *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_GetAutoGetAddress(long, char *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_ModifyIPWithoutLogin(const char *, const char *, int, const char *, const char *, const char *, const char *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_EnableAutoModDeviceIP(int)
{
    return Tulmo_Err_NotSupported;
}
