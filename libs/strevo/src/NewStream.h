#pragma once
// Private frame format: FC/FE I-frames with a 12-byte header, FD P-frames, FA audio, F9 info.
#include "StreamParser.h"

class NewStream : public StreamParser
{
public:
    NewStream();

    bool CheckSign(uint32_t sign) override;
    bool ParseOneFrame() override;

private:
    void setFrameTime(H264_FRAME_INFO *frame) const;

    int64_t m_iFrameTime = 0;
    uint32_t m_frameRate = 25;
    uint32_t m_width = 352;
    uint32_t m_height = 288;
    uint32_t m_pFrames = 0;
};
