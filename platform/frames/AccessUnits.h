#pragma once
// Splits an Annex B elementary stream (H.264 or H.265) into access units, so that each becomes
// one frame of a device format.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/frames/FrameWriter.h"

namespace tarvik::frames {

struct AccessUnit
{
    size_t offset = 0; // into the elementary stream, at its first start code
    size_t size = 0;
    bool key = false;  // holds an IDR (H.264) or IRAP (H.265) picture
};

// Where each NAL unit begins: at its start code, 00 00 01 or 00 00 00 01 counted from its first zero.
std::vector<size_t> startCodes(const uint8_t *data, size_t size);

std::vector<AccessUnit> splitAccessUnits(const uint8_t *data, size_t size, VideoCodec codec);

} // namespace tarvik::frames
