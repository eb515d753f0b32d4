#include "CCallback.h"

CCallback::CCallback(long port)
    : m_port(port)
{
}

namespace {
template <typename F>
int store(std::atomic<F> &slot, F fn, std::atomic<int> &enabled)
{
    slot = fn;
    enabled = fn != nullptr;
    return 1;
}
} // namespace

int CCallback::SetDecCallBack(DecCBFun fn)
{
    return store(m_dec, fn, m_enabled[CB_DEC]);
}

int CCallback::SetDisplayCallBack(DisplayCBFun fn, long user)
{
    m_displayUser = user;
    return store(m_display, fn, m_enabled[CB_DISPLAY]);
}

int CCallback::SetDrawCallback(DrawCBFun fn, long user)
{
    m_drawUser = user;
    return store(m_draw, fn, m_enabled[CB_DRAW]);
}

int CCallback::SetFileRefCallBack(FileRefDoneCBFun fn, long user)
{
    m_fileRefUser = user;
    return store(m_fileRef, fn, m_enabled[CB_FILEREF]);
}

int CCallback::SetSourceBufCallBack(unsigned long threshold, SourceBufCBFun fn, long user)
{
    m_sourceBufUser = user;
    m_sourceBufThreshold = threshold;
    return store(m_sourceBuf, fn, m_enabled[CB_SOURCEBUF]);
}

int CCallback::SetAudioCallBack(AudioCBFun fn, long user)
{
    m_audioUser = user;
    return store(m_audio, fn, m_enabled[CB_AUDIO]);
}

int CCallback::SetVerifyCallBack(unsigned long begin, unsigned long end, VerifyCBFun fn, long user)
{
    m_verifyUser = user;
    m_verifyBegin = begin;
    m_verifyEnd = end;
    return store(m_verify, fn, m_enabled[CB_VERIFY]);
}

int CCallback::SetEncChangeCallBack(ImageSizeChangeCBFun fn, long user)
{
    m_encChangeUser = user;
    return store(m_encChange, fn, m_enabled[CB_ENCCHANGE]);
}

int CCallback::SetFileEndCallBack(FileEndCBFun fn, long user)
{
    m_fileEndUser = user;
    return store(m_fileEnd, fn, m_enabled[CB_FILEEND]);
}

int CCallback::SetDemuxCallBack(DemuxCBFun fn, long user)
{
    m_demuxUser = user;
    return store(m_demux, fn, m_enabled[CB_DEMUX]);
}

int CCallback::GetCBStatus(int kind) const
{
    return kind >= 0 && kind < CB_COUNT ? m_enabled[kind].load() : 0;
}

int CCallback::ResetSourceBufFlag()
{
    if (!m_sourceBufFired)
        return 0;
    m_sourceBufArmed = 1;
    return 1;
}

int CCallback::ProcessDec(char *data, long size, FRAME_INFO *info, long frames)
{
    const DecCBFun fn = m_dec;
    if (!fn)
        return 0;
    fn(m_port, data, size, info, frames);
    return 1;
}

int CCallback::ProcessDisplay(char *data, long size, long width, long height, long stamp, long type)
{
    const DisplayCBFun fn = m_display;
    if (!fn)
        return 0;
    fn(m_port, data, size, width, height, stamp, type, m_displayUser);
    return 1;
}

int CCallback::ProcessDraw(void *dc)
{
    const DrawCBFun fn = m_draw;
    if (!fn)
        return 0;
    fn(m_port, dc, m_drawUser);
    return 1;
}

int CCallback::ProcessFileRef()
{
    const FileRefDoneCBFun fn = m_fileRef;
    if (!fn)
        return 0;
    fn(m_port, m_fileRefUser);
    return 1;
}

int CCallback::ProcessSourceBuf(unsigned long remain)
{
    const SourceBufCBFun fn = m_sourceBuf;
    if (!fn || remain > m_sourceBufThreshold || !m_sourceBufArmed.exchange(0))
        return 0;
    m_sourceBufFired = true;
    fn(m_port, remain, m_sourceBufUser);
    return 1;
}

int CCallback::ProcessAudio(unsigned char *data, long size, long stamp, long bits)
{
    const AudioCBFun fn = m_audio;
    if (!fn)
        return 0;
    fn(m_port, data, size, stamp, bits, m_audioUser);
    return 1;
}

int CCallback::ProcessVerify(FRAME_POS *pos, unsigned long isVideo)
{
    const VerifyCBFun fn = m_verify;
    if (!fn)
        return 0;
    fn(m_port, pos, isVideo, m_verifyUser);
    return 1;
}

int CCallback::ProcessEncChange()
{
    const ImageSizeChangeCBFun fn = m_encChange;
    if (!fn)
        return 0;
    fn(m_port, m_encChangeUser);
    return 1;
}

int CCallback::ProcessFileEnd()
{
    const FileEndCBFun fn = m_fileEnd;
    if (!fn)
        return 0;
    fn(m_port, m_fileEndUser);
    return 1;
}

int CCallback::ProcessDemux(VIDEO_FRAME_INFO *frame)
{
    const DemuxCBFun fn = m_demux;
    if (!fn)
        return 0;
    fn(m_port, frame, m_demuxUser);
    return 1;
}
