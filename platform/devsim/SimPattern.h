#pragma once
// The test pattern of a simulated channel: colour bars, a box that sweeps across the picture, and
// the device name, the channel name and a running clock in a built-in 5x7 font, drawn into the
// planes of an I420 picture.
#include <QByteArray>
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
