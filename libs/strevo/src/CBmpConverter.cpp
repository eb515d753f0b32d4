#include "CBmpConverter.h"

#include <algorithm>
#include <cstring>

namespace {

struct Tables
{
    int32_t y[256], bu[256], gu[256], gv[256], rv[256];
    Tables()
    {
        for (int i = 0; i < 256; ++i) {
            y[i] = 9535 * (i - 16);
            bu[i] = 16531 * (i - 128);
            gu[i] = 3203 * (i - 128);
            gv[i] = 6660 * (i - 128);
            rv[i] = 13074 * (i - 128);
        }
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

uint8_t clampByte(int32_t v)
{
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

void put16(uint8_t *p, uint16_t v)
{
    p[0] = v & 0xFF;
    p[1] = v >> 8;
}

void put32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = (v >> (8 * i)) & 0xFF;
}

enum class Stretch { None, Lines, Samples };

Stretch stretchFor(int w, int h)
{
    if (w >= 640 && w <= 720 && h >= 240 && h <= 288)
        return Stretch::Lines;
    if (w >= 320 && w <= 352 && h >= 480 && h <= 576)
        return Stretch::Samples;
    return Stretch::None;
}

bool sizeAccepted(int w, int h)
{
    return w >= 2 && h >= 2 && w <= CBmpConverter::kMaxSide && h <= CBmpConverter::kMaxSide;
}

size_t rowSize(int w)
{
    return (static_cast<size_t>(w) * 3 + 3) & ~size_t(3);
}

} // namespace

void CBmpConverter::convertedSize(int width, int height, int *outWidth, int *outHeight)
{
    switch (stretchFor(width, height)) {
    case Stretch::Lines:
        *outWidth = width;
        *outHeight = 2 * height;
        return;
    case Stretch::Samples:
        *outWidth = 2 * width;
        *outHeight = height;
        return;
    case Stretch::None:
        break;
    }
    *outWidth = width;
    *outHeight = height;
}

size_t CBmpConverter::imageSize(int width, int height)
{
    if (!sizeAccepted(width, height))
        return 0;
    int w = 0, h = 0;
    convertedSize(width, height, &w, &h);
    return kHeaderSize + rowSize(w) * h;
}

bool CBmpConverter::convert(const uint8_t *picture, size_t pictureSize, int width, int height,
                            std::vector<uint8_t> *image)
{
    if (!picture || !image || !sizeAccepted(width, height))
        return false;
    const size_t lumaSize = static_cast<size_t>(width) * height;
    const int halfW = width / 2, halfH = height / 2;
    const size_t chromaSize = static_cast<size_t>(halfW) * halfH;
    if (pictureSize < lumaSize + 2 * chromaSize)
        return false;
    const Stretch stretch = stretchFor(width, height);
    int w = 0, h = 0;
    convertedSize(width, height, &w, &h);
    const size_t stride = rowSize(w);
    image->assign(kHeaderSize + stride * h, 0);
    uint8_t *bmp = image->data();
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(bmp + 2, static_cast<uint32_t>(image->size()));
    put32(bmp + 10, kHeaderSize);
    put32(bmp + 14, 40);
    put32(bmp + 18, static_cast<uint32_t>(w));
    put32(bmp + 22, static_cast<uint32_t>(h));
    put16(bmp + 26, 1);
    put16(bmp + 28, 24);

    const Tables &t = tables();
    const uint8_t *yPlane = picture;
    const uint8_t *uPlane = picture + lumaSize;
    const uint8_t *vPlane = uPlane + chromaSize;
    // Each output pixel maps back to its source sample; the stretched sizes repeat samples
    // exactly as doubling the planes would.
    for (int row = 0; row < h; ++row) {
        const int srcRow = stretch == Stretch::Lines ? row / 2 : row;
        const int chromaRow = std::min(srcRow / 2, halfH - 1);
        uint8_t *out = bmp + kHeaderSize + stride * static_cast<size_t>(h - 1 - row);
        for (int col = 0; col < w; ++col) {
            const int srcCol = stretch == Stretch::Samples ? col / 2 : col;
            const int chromaCol = std::min(srcCol / 2, halfW - 1);
            const int32_t y = t.y[yPlane[static_cast<size_t>(srcRow) * width + srcCol]];
            const size_t c = static_cast<size_t>(chromaRow) * halfW + chromaCol;
            const uint8_t u = uPlane[c], v = vPlane[c];
            out[3 * col] = clampByte((y + t.bu[u]) >> 13);
            out[3 * col + 1] = clampByte((y - (t.gv[v] + t.gu[u])) >> 13);
            out[3 * col + 2] = clampByte((y + t.rv[v]) >> 13);
        }
    }
    return true;
}
