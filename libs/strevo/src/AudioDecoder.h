#pragma once
#include "IDecode.h"

// Sound of the device formats to PCM, chosen by the frame's encode type.
class AudioDecoder : public IDecode
{
public:
    static constexpr int kOutputSize = 3072;

    AudioDecoder() = default;
    virtual ~AudioDecoder() = default;

    // encodeType is the frame's audio codec number; out must hold kOutputSize bytes.
    // Answers the PCM bytes written, 0 for a refused type or a length outside its range.
    int decode(const uint8_t *data, uint32_t length, uint8_t *out, int encodeType, int unused) override;
    using IDecode::decode;
    int reset() override { return 0; }
    int resize(int, int) override { return 0; }
};
