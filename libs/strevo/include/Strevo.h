#pragma once
// Strevo: plays recorded files and live streams of surveillance video and hands every picture
// and block of sound to the caller's callbacks. Up to 500 ports play at once. The functions are
// exported with C++ linkage: their decorated names carry the argument types, which are thus
// part of the interface. They answer 1 for success and 0 for failure unless they answer a value;
// STREVO_GetLastError tells the last failure of a port.
//
// Callbacks run on the library's threads. Any call may be made from inside a callback and either
// works or answers 0 at once; it never waits: STREVO_Stop, STREVO_CloseFile and STREVO_CloseStream
// of the port whose read, render, sound or index thread runs the callback answer 0 with
// STREVO_ORDER_ERROR (they would wait for that very thread), and so does a call that needs the
// port while another thread stops or closes it. The file-end callback has a thread of its own and
// may stop or close its port.
#include <cstddef>
#include <cstdint>

#include "StrevoExport.h"
#include "StrevoParser.h"

#define STREVO_MAX_PORT 500

// Last-error codes of a port.
enum STREVO_ERROR {
    STREVO_NOERROR = 0,
    STREVO_PARA_OVER = 1,      // an argument out of range (volume above 1000)
    STREVO_ORDER_ERROR = 2,    // the port lacks the object the call needs
    STREVO_ALLOC_MEMORY_ERROR = 6,
};

// Handed to the decode callback; for sound, width and height are 0.
struct FRAME_INFO
{
    int64_t nWidth;
    int64_t nHeight;
    int64_t nStamp; // ms of play, as STREVO_GetPlayedTimeEx answers
    int64_t nType;  // T_YV12 picture (I420), T_AUDIO8 or T_AUDIO16
    int64_t nFrameRate;
};
static_assert(sizeof(FRAME_INFO) == 40, "FRAME_INFO layout");
enum { T_YV12 = 3, T_AUDIO8 = 100, T_AUDIO16 = 101 };

// A key frame of an indexed file.
struct FRAME_POS
{
    int64_t nFilePos;
    int64_t nFrameNum;
    int64_t nFrameTime; // ms from the start of the file
};
static_assert(sizeof(FRAME_POS) == 24, "FRAME_POS layout");

// The parser's frame record of the frame just parsed.
typedef H264_FRAME_INFO VIDEO_FRAME_INFO;

// A text kept for a port; the library stores it and never draws it.
struct OSD_INFO_TXT
{
    int32_t nPosX;
    int32_t nPosY;
    int64_t nColor;
    char szText[256]; // at most 255 characters are kept
    int32_t nFontWidth;
    int32_t nFontHeight;
    int32_t nReserved; // ignored
    int32_t nAlign;
    int32_t nShow;
    int32_t nPadding;
    int64_t nFlags;
};
static_assert(sizeof(OSD_INFO_TXT) == 304, "OSD_INFO_TXT layout");
static_assert(offsetof(OSD_INFO_TXT, szText) == 16, "OSD_INFO_TXT text");
static_assert(offsetof(OSD_INFO_TXT, nFontWidth) == 272, "OSD_INFO_TXT font");
static_assert(offsetof(OSD_INFO_TXT, nReserved) == 280, "OSD_INFO_TXT ignored field");
static_assert(offsetof(OSD_INFO_TXT, nFlags) == 296, "OSD_INFO_TXT flags");

typedef int PLAY_PARAM_TYPE;
struct STDH264_PACKET_INFO; // accepted by STREVO_InputStdH264Data, never read

#ifndef STREVO_HAVE_RECT
#define STREVO_HAVE_RECT
typedef struct tagRECT
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} RECT;
#endif

// Callbacks run on the library's threads; records handed to them live only during the call.
typedef void (*DecCBFun)(long nPort, char *pBuf, long nSize, FRAME_INFO *pFrameInfo, long nFrames);
typedef void (*DisplayCBFun)(long nPort, char *pBuf, long nSize, long nWidth, long nHeight, long nStamp, long nType,
                             long nUser);
typedef void (*AudioCBFun)(long nPort, unsigned char *pAudioBuf, long nSize, long nStamp, long nBits, long nUser);
typedef void (*DemuxCBFun)(long nPort, VIDEO_FRAME_INFO *pFrameInfo, long nUser);
typedef void (*FileRefDoneCBFun)(long nPort, long nUser);
typedef void (*FileEndCBFun)(long nPort, long nUser);
typedef void (*ImageSizeChangeCBFun)(long nPort, long nUser);
typedef void (*SourceBufCBFun)(long nPort, unsigned long nBufSize, long nUser);
typedef void (*DrawCBFun)(long nPort, void *hDc, long nUser);
typedef void (*VerifyCBFun)(long nPort, FRAME_POS *pFilePos, unsigned long bIsVideo, long nUser);
typedef void (*ConvertProgressCBFun)(unsigned long nDone, unsigned long nAll, long nUser);
typedef void (*InfoFrameCBFun)(long nPort, char *pInfo, long nSize, long nUser);
typedef void (*AudioCaptureCBFun)(char *pBuf, long nSize, long nUser);

// Ports and library information
STREVO_EXPORT int STREVO_GetPort(long *nPort);
STREVO_EXPORT int STREVO_FreePort(long nPort);
STREVO_EXPORT int STREVO_GetLastError(long nPort);
STREVO_EXPORT int STREVO_GetCaps();
STREVO_EXPORT long STREVO_GetSdkVersion();
STREVO_EXPORT int STREVO_GetFileHeadLength();
STREVO_EXPORT int STREVO_InitDDrawDevice();
STREVO_EXPORT int STREVO_ReleaseDDrawDevice();
STREVO_EXPORT int STREVO_GetDDrawDeviceTotalNums();

// Files
STREVO_EXPORT int STREVO_OpenFile(long nPort, char *sFileName);
STREVO_EXPORT int STREVO_CloseFile(long nPort);
STREVO_EXPORT unsigned long STREVO_GetFileTime(long nPort);
STREVO_EXPORT unsigned long STREVO_GetFileTotalFrames(long nPort);
STREVO_EXPORT int STREVO_GetRefValue(long nPort, unsigned char *pBuffer, unsigned long *pSize);
STREVO_EXPORT int STREVO_SetRefValue(long nPort, unsigned char *pBuffer, unsigned long nSize);
STREVO_EXPORT int STREVO_GetKeyFramePos(long nPort, unsigned long nValue, unsigned long nType, FRAME_POS *pFramePos);
STREVO_EXPORT int STREVO_GetNextKeyFramePos(long nPort, unsigned long nValue, unsigned long nType,
                                            FRAME_POS *pFramePos);
STREVO_EXPORT int STREVO_SetFileRefCallBack(long nPort, FileRefDoneCBFun fileRefDone, long nUser);
STREVO_EXPORT int STREVO_SetFileEndCallBack(long nPort, FileEndCBFun fileEnd, long nUser);
STREVO_EXPORT int STREVO_SetFileEndMsg(long nPort, void *hWnd, unsigned int nMsg);

// Streams
STREVO_EXPORT int STREVO_SetStreamOpenMode(long nPort, unsigned long nMode);
STREVO_EXPORT long STREVO_GetStreamOpenMode(long nPort);
STREVO_EXPORT int STREVO_OpenStream(long nPort, unsigned char *pFileHeadBuf, unsigned long nSize,
                                    unsigned long nBufPoolSize);
// nSize 0 (pBuf may be null) tells that the stream's data ended: what the port still holds of it
// comes out once the bytes before are read. The end is a place in the data, not a state: data
// given after it (the next recording, or more of the same stream) is taken as ever and read once
// the end was, and decodes on from the same pictures, nothing lost, however soon it comes.
// Pictures of B-frames that come after the end but belong before the pictures it gave out are
// shown after them. (Inside a group of more than 64 MiB, or a stream of one key frame, only its
// first end or stall of 10 s gives out the pictures the decoder holds: at a later one they stay
// held, and come as more data follows, or at a second end given with no data between, after
// which what follows plays from its next key frame.)
// An end inside a picture of a program stream, whose packets do not tell where a picture ends,
// never makes the cut picture a reference: with its rest it decodes whole. At the end it is given
// out as far as it came: one the decoder finds broken (H.264 conceals what is missing) is not
// shown and waits for its rest; one it finds whole (often H.265) is shown as far as it came, and
// not again with its rest. So a program stream that really ends inside a picture gives every
// picture before it, and the cut one only when the decoder finds it whole.
STREVO_EXPORT int STREVO_InputData(long nPort, unsigned char *pBuf, unsigned long nSize);
STREVO_EXPORT int STREVO_CloseStream(long nPort);
STREVO_EXPORT unsigned long STREVO_GetSourceBufferRemain(long nPort);
// Drops the bytes not read yet and the ends told in them, at once: data given after the call is
// kept and plays from its next key frame.
STREVO_EXPORT int STREVO_ResetSourceBuffer(long nPort);
STREVO_EXPORT int STREVO_SetSourceBufCallBack(long nPort, unsigned long nThreShold, SourceBufCBFun sourceBuf,
                                              long nUser);
STREVO_EXPORT int STREVO_ResetSourceBufFlag(long nPort);
STREVO_EXPORT int STREVO_InputStdH264Data(long nPort, STDH264_PACKET_INFO *pPacket);
STREVO_EXPORT int STREVO_ResetBuffer(long nPort, unsigned long nBufType);
STREVO_EXPORT unsigned long STREVO_GetBufferValue(long nPort, unsigned long nBufType);

// Play control
STREVO_EXPORT int STREVO_Play(long nPort, void *hWnd);
STREVO_EXPORT int STREVO_Stop(long nPort);
STREVO_EXPORT int STREVO_Pause(long nPort, unsigned long nPause);
STREVO_EXPORT int STREVO_Fast(long nPort);
STREVO_EXPORT int STREVO_Slow(long nPort);
STREVO_EXPORT int STREVO_NextFrame(long nPort);
STREVO_EXPORT int STREVO_PrevFrame(long nPort);
STREVO_EXPORT int STREVO_Back(long nPort);
STREVO_EXPORT int STREVO_SetPlayPos(long nPort, float fRelativePos);
STREVO_EXPORT float STREVO_GetPlayPos(long nPort);
STREVO_EXPORT int STREVO_SetPlayedTimeEx(long nPort, unsigned long nTime);
STREVO_EXPORT unsigned long STREVO_GetPlayedTimeEx(long nPort);
STREVO_EXPORT unsigned long STREVO_GetPlayedTime(long nPort);
STREVO_EXPORT int STREVO_SetCurrentFrameNum(long nPort, unsigned long nFrameNum);
STREVO_EXPORT long STREVO_GetCurrentFrameNum(long nPort);
STREVO_EXPORT long STREVO_GetPlayedFrames(long nPort);
STREVO_EXPORT long STREVO_GetPlayFPS(long nPort);
STREVO_EXPORT int STREVO_SetPlayFPS(long nPort, long nFPS);
STREVO_EXPORT long STREVO_GetCurTimeStamp(long nPort);
STREVO_EXPORT int STREVO_OnlyIFrame(long nPort, bool bOnly);
STREVO_EXPORT int STREVO_AdjustFluency(long nPort, int level);
STREVO_EXPORT int STREVO_AdjustFluencyEx(long nPort, int level);
STREVO_EXPORT int STREVO_SetDisplayBuf(long nPort, unsigned long nNum);
STREVO_EXPORT long STREVO_GetDisplayBuf(long nPort);
STREVO_EXPORT int STREVO_SetTimerType(long nPort, unsigned long nTimerType);
STREVO_EXPORT int STREVO_GetTimerType(long nPort, unsigned long *pTimerType);
STREVO_EXPORT int STREVO_StartDataRecord(long nPort, char *sFileName, long nType);
STREVO_EXPORT int STREVO_StopDataRecord(long nPort);

// Pictures and display
STREVO_EXPORT int STREVO_SetDecCallBack(long nPort, DecCBFun decCBFun);
STREVO_EXPORT int STREVO_SetDecCBStream(long nPort, unsigned long nStream);
STREVO_EXPORT int STREVO_SetDisplayCallBack(long nPort, DisplayCBFun displayCBFun, long nUser);
STREVO_EXPORT int STREVO_SetDemuxCallBack(long nPort, DemuxCBFun demuxCBFun, long nUser);
STREVO_EXPORT int STREVO_SetImageSizeChangeCallBack(long nPort, ImageSizeChangeCBFun imageSizeChange, long nUser);
STREVO_EXPORT int STREVO_SetImageSizeChangeMsg(long nPort, void *hWnd, unsigned int nMsg);
STREVO_EXPORT int STREVO_GetPictureSize(long nPort, long *pWidth, long *pHeight);
STREVO_EXPORT int STREVO_SetColor(long nPort, unsigned long nRegionNum, long nBrightness, long nContrast,
                                  long nSaturation, long nHue);
STREVO_EXPORT int STREVO_GetColor(long nPort, unsigned long nRegionNum, long *pBrightness, long *pContrast,
                                  long *pSaturation, long *pHue);
STREVO_EXPORT int STREVO_CatchPic(long nPort, char *sFileName, long nType);
STREVO_EXPORT int STREVO_CatchPicBuf(long nPort, char *pBuf, long nBufSize, long *pWidth, long *pHeight, long nRaw);
STREVO_EXPORT int STREVO_ConvertToBmpFile(unsigned char *pBuf, long nSize, long nWidth, long nHeight,
                                          char *sFileName, char *pBmpBuf);
STREVO_EXPORT int STREVO_RenderYUV420(long nPort, unsigned char *pYuv, int nWidth, int nHeight);
STREVO_EXPORT int STREVO_SetOsdTex(long nPort, OSD_INFO_TXT *pOsdInfo);
STREVO_EXPORT int STREVO_DeleteOsdTex(long nPort, int nId);
STREVO_EXPORT int STREVO_SetOverlayMode(long nPort, int bOverlay, unsigned long colorKey);
STREVO_EXPORT int STREVO_GetOverlayMode(long nPort);
STREVO_EXPORT unsigned long STREVO_GetColorKey(long nPort);
STREVO_EXPORT int STREVO_SetDisplayType(long nPort, long nType);
STREVO_EXPORT long STREVO_GetDisplayType(long nPort);
STREVO_EXPORT int STREVO_SetDisplayRegion(long nPort, unsigned long nRegionNum, RECT *pSrcRect, void *hDestWnd,
                                          int bEnable);
STREVO_EXPORT int STREVO_RefreshPlay(long nPort);
STREVO_EXPORT int STREVO_RefreshPlayEx(long nPort, unsigned long nRegionNum);
STREVO_EXPORT int STREVO_RigisterDrawFun(long nPort, DrawCBFun drawFun, long nUser);
STREVO_EXPORT int STREVO_SetVerifyCallBack(long nPort, unsigned long nBeginTime, unsigned long nEndTime,
                                           VerifyCBFun verifyFun, long nUser);
STREVO_EXPORT int STREVO_SetPicQuality(long nPort, int bHighQuality);
STREVO_EXPORT int STREVO_GetPictureQuality(long nPort, int *bHighQuality);
STREVO_EXPORT int STREVO_SetParam(long nPort, PLAY_PARAM_TYPE type, void *pValue);
STREVO_EXPORT int STREVO_SetInfoFrameCallBack(long nPort, InfoFrameCBFun infoFrameFun, long nUser);
STREVO_EXPORT int STREVO_SetInfoFrameCallBack_V2(long nPort, InfoFrameCBFun infoFrameFun, long nUser);

// Sound
STREVO_EXPORT int STREVO_PlaySound(long nPort);
STREVO_EXPORT int STREVO_StopSound();
STREVO_EXPORT int STREVO_PlaySoundShare(long nPort);
STREVO_EXPORT int STREVO_StopSoundShare(long nPort);
STREVO_EXPORT int STREVO_SetVolume(long nPort, unsigned short nVolume);
STREVO_EXPORT int STREVO_GetVolume(long nPort);
STREVO_EXPORT int STREVO_AdjustWaveAudio(long nPort, long nCoefficient);
STREVO_EXPORT int STREVO_SetAudioCallBack(long nPort, AudioCBFun audioCBFun, long nUser);
STREVO_EXPORT int STREVO_StartAudioCapture(AudioCaptureCBFun captureFun, long nChannels, long nBits, long nRate,
                                           long nUser);
STREVO_EXPORT int STREVO_StopAudioCapture();

// Conversion of a recorded file to AVI
STREVO_EXPORT int STREVO_ConvertFile(const char *sSource, const char *sTarget, long nType,
                                     ConvertProgressCBFun progress, unsigned long nUser);
