#pragma once
#include <cstdint>

// A sound output that takes blocks of PCM and plays them in order.
class CAudioRender
{
public:
    virtual int init(int channels, int rate, int bits) = 0;
    virtual void clean() = 0;
    virtual void stop() = 0;
    virtual int write(const uint8_t *data, uint32_t length, int channels, int bits, int rate) = 0;
    virtual void terminating() = 0;
    virtual ~CAudioRender() = default;
    virtual bool setVolume(int volume) = 0;
};
