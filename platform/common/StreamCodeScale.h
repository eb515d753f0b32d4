#pragma once
// A bit-rate table value scaled to a stream's frame rate and I-frame interval, and the table a
// stream takes. Devices compute this in 32-bit integers that wrap; so does this, without
// undefined overflow, so every compiler gives the same answers. Plain C++, nothing of Qt.
#include <climits>
#include <cstdint>

#include "StreamCodeValues.h"

namespace tarvik::streamcode {

using StreamCodeTable = const int (*)[StreamCodeQualities];

inline int32_t wrapMul(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

inline int32_t wrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// False where the quotient is undefined (a divisor of 0, or the smallest int by -1).
inline bool wrapDiv(int32_t numerator, int32_t denominator, int32_t &quotient)
{
    if (denominator == 0 || (numerator == INT32_MIN && denominator == -1))
        return false;
    quotient = numerator / denominator;
    return true;
}

// Low bit rate first, then fisheye, then H.265, else the plain table.
inline StreamCodeTable chooseTable(bool lowBitrate, bool fisheyeBitrate, bool h265)
{
    if (lowBitrate)
        return LOWBITRATE_STREAM_CODE_VALUE;
    if (fisheyeBitrate)
        return FISHEYE_STREAM_CODE_VALUE;
    if (h265)
        return H265_STREAM_CODE_VALUE;
    return STREAM_CODE_VALUE;
}

// value × (fps × gop + 9) / (fullRate × gop + 9), multiplied before dividing; false when the
// division is undefined, and `bitRate` is then left alone.
inline bool scaledValue(int value, int gop, int fps, int fullRate, int &bitRate)
{
    const int32_t numerator = wrapMul(value, wrapAdd(wrapMul(fps, gop), 9));
    const int32_t denominator = wrapAdd(wrapMul(fullRate, gop), 9);
    int32_t quotient = 0;
    if (!wrapDiv(numerator, denominator, quotient))
        return false;
    bitRate = quotient;
    return true;
}

} // namespace tarvik::streamcode
