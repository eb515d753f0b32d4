#pragma once
#include <cstdint>

// What the display stage asks of the port's player while it delivers: the played time stamped
// on every picture and block of sound, the play rate, and the frame count of the data source.
class IDisplaySource
{
public:
    virtual uint64_t GetPlayedTimeEX() = 0;
    virtual int GetFrameRate() = 0;
    virtual int64_t GetTotalFrames() = 0;

protected:
    ~IDisplaySource() = default;
};
