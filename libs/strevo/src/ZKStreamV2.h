#pragma once
// Second private frame format: EC I-frames and EE other pictures with a 16-byte header, ED
// P-frames, EA audio and F9 info; timeStamp carries the millisecond within the second.
#include "StreamParser.h"

class ZKStreamV2 : public StreamParser
{
public:
    ZKStreamV2();

    bool CheckSign(uint32_t sign) override;
    bool ParseOneFrame() override;
    bool CheckIfFrameValid() override;

private:
    int64_t m_iFrameTime = 0;
    int64_t m_currentTime = 0;
    uint32_t m_iCounter = 0;
    uint32_t m_frameRate = 25;
    uint32_t m_width = 352;
    uint32_t m_height = 288;
};
