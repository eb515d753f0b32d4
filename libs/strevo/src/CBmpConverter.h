#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// I420 to a 24-bit BMP image with fixed-point BT.601 arithmetic. Two half-resolution sizes are
// stretched to full frames: 640..720 x 240..288 (lines doubled) and 320..352 x 480..576
// (every sample doubled).
class CBmpConverter
{
public:
    static constexpr int kHeaderSize = 54;
    static constexpr int kMaxSide = 16384;

    // Width and height of the image a picture converts to.
    static void convertedSize(int width, int height, int *outWidth, int *outHeight);
    // Bytes of the whole image, 0 for a size that cannot be converted.
    static size_t imageSize(int width, int height);
    // false for sizes below 2 x 2 or above kMaxSide, or a picture shorter than width x height x 3/2.
    static bool convert(const uint8_t *picture, size_t pictureSize, int width, int height, std::vector<uint8_t> *image);
};
