#pragma once
#include <cstdint>

// One decoder of the play graph: video decoders write I420 into the caller's picture buffer,
// the audio decoder writes PCM. The meaning of the two integers differs per decoder.
class IDecode
{
public:
    virtual int decode(const uint8_t *data, uint32_t length, uint8_t *out, int a, int b) = 0;
    virtual int reset() = 0;
    virtual int resize(int width, int height) = 0;
    // A frame held as memory blocks (the picture queue's form); the base takes none.
    virtual int decode(const uint8_t *const *blocks, const int *lengths, int count, uint8_t *out)
    {
        (void)blocks; (void)lengths; (void)count; (void)out;
        return 0;
    }

protected:
    ~IDecode() = default;
};
