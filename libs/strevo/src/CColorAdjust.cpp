#include "CColorAdjust.h"

#include <algorithm>
#include <cmath>

namespace {

struct HueTables
{
    int32_t sine[361];
    int32_t cosine[361];
    HueTables()
    {
        for (int i = 0; i <= 360; ++i) {
            const double x = (i - 180) * 3.1415926 / 180;
            sine[i] = static_cast<int32_t>(std::sin(x) * 128);
            cosine[i] = static_cast<int32_t>(std::cos(x) * 128);
        }
    }
};

// Built once, on first use, by whichever thread comes first.
const HueTables &tables()
{
    static const HueTables t;
    return t;
}

uint8_t clampByte(int64_t v)
{
    return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255));
}

uint8_t chroma(int64_t t)
{
    if (t < -128)
        return 0;
    return static_cast<uint8_t>(std::min<int64_t>(t + 128, 255));
}

} // namespace

const int32_t *CColorAdjust::sineTable()
{
    return tables().sine;
}

const int32_t *CColorAdjust::cosineTable()
{
    return tables().cosine;
}

CColorAdjust::Settings CColorAdjust::fromScale(long brightness, long contrast, long saturation, long hue)
{
    Settings s;
    s.brightnessOffset = static_cast<int32_t>(4 * brightness - 256);
    s.contrastFactor = static_cast<int32_t>(2 * contrast);
    s.saturation = static_cast<int32_t>(saturation);
    s.hueAngle = static_cast<int32_t>(hue * 45 / 16 - 180);
    return s;
}

void CColorAdjust::toScale(const Settings &s, long *brightness, long *contrast, long *saturation, long *hue)
{
    *brightness = (s.brightnessOffset + 256) / 4;
    *contrast = s.contrastFactor / 2;
    *saturation = s.saturation;
    *hue = (16 * static_cast<long>(s.hueAngle) + 2880) / 45;
}

bool CColorAdjust::isNeutral(const Settings &s)
{
    return s.brightnessOffset == 0 && s.contrastFactor == 128 && s.saturation == 64 && s.hueAngle == 0;
}

void CColorAdjust::apply(uint8_t *picture, int width, int height, const Settings &s)
{
    if (!picture || width <= 0 || height <= 0)
        return;
    const size_t lumaSize = static_cast<size_t>(width) * height;
    if (s.brightnessOffset != 0 || s.contrastFactor != 128) {
        const int64_t factor = s.contrastFactor, offset = s.brightnessOffset;
        for (size_t i = 0; i < lumaSize; ++i)
            picture[i] = clampByte(((picture[i] * factor + 64) >> 7) + offset);
    }
    if (s.saturation == 64 && s.hueAngle == 0)
        return;
    // A hue beyond the caller's scale would index outside the tables: hold it at the ends.
    const int index = std::clamp(s.hueAngle, -180, 180) + 180;
    const int64_t sine = tables().sine[index], cosine = tables().cosine[index], saturation = s.saturation;
    const size_t chromaSize = static_cast<size_t>(width / 2) * (height / 2);
    uint8_t *uPlane = picture + lumaSize;
    uint8_t *vPlane = uPlane + chromaSize;
    for (size_t i = 0; i < chromaSize; ++i) {
        const int64_t u = uPlane[i] - 128, v = vPlane[i] - 128;
        uPlane[i] = chroma(((((u * cosine) >> 7) + ((v * sine) >> 7)) * saturation) >> 6);
        vPlane[i] = chroma(((((v * cosine) >> 7) - ((u * sine) >> 7)) * saturation) >> 6);
    }
}
