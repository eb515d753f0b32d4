#pragma once
// Planar I420 pictures made by tests and benchmarks, and the colour the frame's BT.601 shader
// should draw for a luma and chroma triple.
#include <QByteArray>
#include <QColor>
#include <algorithm>
#include <cmath>
#include <functional>

#include "VideoWnd/CVideoFrame.h"

namespace tarvik::test {

struct Yuv
{
    int y;
    int u;
    int v;
};

// Luma from the pixel, chroma from the top-left pixel of each 2 x 2 block.
inline QByteArray makeI420(int width, int height, const std::function<Yuv(int x, int y)> &colourAt)
{
    QByteArray picture(int(CVideoFrame::pictureBytes(width, height)), '\0');
    auto *y = reinterpret_cast<uchar *>(picture.data());
    const int cw = width / 2;
    const int ch = height / 2;
    uchar *u = y + width * height;
    uchar *v = u + cw * ch;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            y[row * width + col] = uchar(colourAt(col, row).y);
    for (int row = 0; row < ch; ++row) {
        for (int col = 0; col < cw; ++col) {
            const Yuv c = colourAt(col * 2, row * 2);
            u[row * cw + col] = uchar(c.u);
            v[row * cw + col] = uchar(c.v);
        }
    }
    return picture;
}

inline QByteArray solidI420(int width, int height, Yuv colour)
{
    return makeI420(width, height, [colour](int, int) { return colour; });
}

// y + 1.13983 v, y - 0.39465 u - 0.58060 v, y + 2.03211 u, on 0..1 with u, v centred on 0.
inline QColor bt601(Yuv c)
{
    const double y = c.y / 255.0;
    const double u = c.u / 255.0 - 0.5;
    const double v = c.v / 255.0 - 0.5;
    auto channel = [](double value) { return int(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    return QColor(channel(y + 1.13983 * v), channel(y - 0.39465 * u - 0.58060 * v), channel(y + 2.03211 * u));
}

} // namespace tarvik::test
