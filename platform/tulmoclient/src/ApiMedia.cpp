// The media path (live video, playback, download, talk, local recording, tours): every call
// answers "not supported" and posts nothing until that path is built.
#include "TulmoClient.h"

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

int Tulmo_Client_IsWindowPlaying(int)
{
    return 0;
}

int Tulmo_Client_GetPlayStatus(int, int *)
{
    return Tulmo_Err_NotSupported;
}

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

int Tulmo_Client_GetColorInfo(int, tagTulmo_ColorInfo *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_QureyLocalRecordByChannel(long, int, unsigned int, unsigned int, int, Tulmo_RecordInfo *, int *)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_QueryDeviceRecord(long, int, unsigned int, unsigned int, int, int)
{
    return Tulmo_Err_NotSupported;
}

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

int Tulmo_Client_GetPlaySpeed(int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_StopAllPlayback()
{
    return Tulmo_Err_NotSupported;
}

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

int Tulmo_Client_StartTour(int, int)
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_StopTour()
{
    return Tulmo_Err_NotSupported;
}

int Tulmo_Client_IsTouring()
{
    return 0;
}
