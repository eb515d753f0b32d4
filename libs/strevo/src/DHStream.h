#pragma once
// Older variant of the private frame format: FD/FE I-frames, FC P-frames, F0 audio.
#include "StreamParser.h"

class DHStream : public StreamParser
{
public:
    DHStream();

    bool CheckSign(uint32_t sign) override;
    bool ParseOneFrame() override;
};
