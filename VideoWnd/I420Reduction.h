#pragma once
// Reduced copies of planar I420 pictures for cells far smaller than the picture: each side is
// divided by a power of two and every sample is the rounded mean of its block, so a cell
// samples about as many texels as it has pixels instead of up to 64 times more.
#include <QtGlobal>

namespace tarvik {

constexpr int kMaxReduction = 8;

// The largest power of two (up to kMaxReduction) that leaves the picture at least as large as
// the target in both directions; 1 for an empty target.
int reductionFactor(int width, int height, int targetWidth, int targetHeight);

// Sides of the picture reduced by factor.
inline int reducedSide(int side, int factor) { return side / factor; }

// Writes the reduced I420 picture of pictureBytes(width / factor, height / factor) bytes.
void reduceI420(const uchar *picture, int width, int height, int factor, uchar *out);

} // namespace tarvik
