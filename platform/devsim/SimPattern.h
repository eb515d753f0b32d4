#pragma once
// The test pattern of a simulated channel: colour bars, a box that sweeps across the picture, and
// the device name, the channel name and a running clock in a built-in 5x7 font, drawn into the
// planes of an I420 picture.
#include <QByteArray>
#include <QVector>
#include <cstdint>

namespace simpattern {

struct Planes
{
    uint8_t *y = nullptr;
    uint8_t *u = nullptr;
    uint8_t *v = nullptr;
    int yStride = 0;
    int uvStride = 0;
    int width = 0;
    int height = 0;
};

// Picture `index` of a loop of `frames` pictures; the clock shows the loop time at `frameRate`.
void draw(const Planes &p, int index, int frames, int frameRate, const QByteArray &device, const QByteArray &channel);

} // namespace simpattern

namespace simpattern {

// An equidistant 180-degree fisheye looking along the axis of a cylinder that the pattern lines:
// the pattern's columns go round the circle (the colour bars become wedges), its top row lies at
// the centre and its bottom row on the rim. Black outside the circle.
class FishEyeLens
{
public:
    FishEyeLens(int width, int height, int centerX, int centerY, int radius);
    // `flat` and `out` are pictures of the lens's size.
    void project(const Planes &flat, const Planes &out) const;

private:
    int m_width;
    int m_height;
    QVector<int> m_luma;     // the flat pixel each picture pixel shows, -1 outside the circle
    QVector<int> m_chroma;
};

} // namespace simpattern
