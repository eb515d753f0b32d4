#pragma once
// AVI chunks "00dc"/"00db" (video) and "01wb" (audio) of a RIFF file, in particular the files
// this library writes: their I-frame chunks begin 00 00 00 FD and a packed date.
#include "H264StreamParser.h"
#include "StreamParser.h"

class AVIStream : public StreamParser
{
public:
    explicit AVIStream(const AviHeaderInfo &info);

    bool CheckSign(uint32_t sign) override;
    bool ParseOneFrame() override;
    bool CheckIfFrameValid() override;

private:
    void takeInfoFrames(H264_FRAME_INFO *video);
    void classifyVideo(H264_FRAME_INFO *video);

    uint32_t m_width;
    uint32_t m_height;
    uint32_t m_frameRate;
    uint32_t m_bitsPerSample;
    uint32_t m_sampleRate;
    bool m_atIndex = false;
};
