#pragma once
#include "Strevo.h"

#include <atomic>
#include <cstdint>

enum CALLBACK_TYPE {
    CB_DEC = 0,
    CB_DISPLAY,
    CB_DRAW,
    CB_FILEREF,
    CB_SOURCEBUF,
    CB_AUDIO,
    CB_VERIFY,
    CB_ENCCHANGE,
    CB_FILEEND,
    CB_DEMUX,
    CB_COUNT
};
enum DEC_TYPE { DEC_VIDEO = 1, DEC_AUDIO = 2 };

// The callbacks a caller registered for one port. A callback is enabled while a non-null function
// is registered; every Process call answers 1 when it called the function. Callers register while
// the port's threads call: every field is atomic.
class CCallback
{
public:
    explicit CCallback(long port);

    int SetDecCallBack(DecCBFun fn);
    int SetDisplayCallBack(DisplayCBFun fn, long user);
    int SetDrawCallback(DrawCBFun fn, long user);
    int SetFileRefCallBack(FileRefDoneCBFun fn, long user);
    int SetSourceBufCallBack(unsigned long threshold, SourceBufCBFun fn, long user);
    int SetAudioCallBack(AudioCBFun fn, long user);
    int SetVerifyCallBack(unsigned long begin, unsigned long end, VerifyCBFun fn, long user);
    int SetEncChangeCallBack(ImageSizeChangeCBFun fn, long user);
    int SetFileEndCallBack(FileEndCBFun fn, long user);
    int SetDemuxCallBack(DemuxCBFun fn, long user);

    int GetCBStatus(int kind) const;
    // Re-arms the source-buffer callback once it has fired (1); else 0.
    int ResetSourceBufFlag();
    void ArmSourceBuf() { m_sourceBufArmed = 1; }

    int ProcessDec(char *data, long size, FRAME_INFO *info, long frames);
    int ProcessDisplay(char *data, long size, long width, long height, long stamp, long type);
    int ProcessDraw(void *dc);
    int ProcessFileRef();
    // Calls while armed and while the unread bytes are at or below the threshold, then disarms.
    int ProcessSourceBuf(unsigned long remain);
    int ProcessAudio(unsigned char *data, long size, long stamp, long bits);
    int ProcessVerify(FRAME_POS *pos, unsigned long isVideo);
    int ProcessEncChange();
    int ProcessFileEnd();
    int ProcessDemux(VIDEO_FRAME_INFO *frame);

private:
    long m_port;
    std::atomic<int> m_enabled[CB_COUNT] = {};
    // Set by the caller's thread, taken by the play thread.
    std::atomic<int> m_sourceBufArmed{1};

    std::atomic<DecCBFun> m_dec{nullptr};
    std::atomic<DisplayCBFun> m_display{nullptr};
    std::atomic<long> m_displayUser{0};
    std::atomic<DrawCBFun> m_draw{nullptr};
    std::atomic<long> m_drawUser{0};
    std::atomic<FileRefDoneCBFun> m_fileRef{nullptr};
    std::atomic<long> m_fileRefUser{0};
    std::atomic<SourceBufCBFun> m_sourceBuf{nullptr};
    std::atomic<long> m_sourceBufUser{0};
    std::atomic<uint64_t> m_sourceBufThreshold{0};
    std::atomic<bool> m_sourceBufFired{false};
    std::atomic<AudioCBFun> m_audio{nullptr};
    std::atomic<long> m_audioUser{0};
    std::atomic<VerifyCBFun> m_verify{nullptr};
    std::atomic<long> m_verifyUser{0};
    std::atomic<uint64_t> m_verifyBegin{0};
    std::atomic<uint64_t> m_verifyEnd{0};
    std::atomic<ImageSizeChangeCBFun> m_encChange{nullptr};
    std::atomic<long> m_encChangeUser{0};
    std::atomic<FileEndCBFun> m_fileEnd{nullptr};
    std::atomic<long> m_fileEndUser{0};
    std::atomic<DemuxCBFun> m_demux{nullptr};
    std::atomic<long> m_demuxUser{0};
};
