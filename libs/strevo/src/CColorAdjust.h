#pragma once
#include <cstdint>

// Brightness, contrast, saturation and hue of I420 pictures, as the player stores them.
class CColorAdjust
{
public:
    // The stored form: offset, factor, saturation, angle in degrees (neutral 0, 128, 64, 0).
    struct Settings
    {
        int32_t brightnessOffset = 0;
        int32_t contrastFactor = 128;
        int32_t saturation = 64;
        int32_t hueAngle = 0;
    };

    // From and to the caller's scale of 0..128 with 64 neutral; values are not range-checked.
    static Settings fromScale(long brightness, long contrast, long saturation, long hue);
    static void toScale(const Settings &s, long *brightness, long *contrast, long *saturation, long *hue);

    static bool isNeutral(const Settings &s);
    // In place on a w x h I420 picture.
    static void apply(uint8_t *picture, int width, int height, const Settings &s);

    // The hue tables: 361 entries for -180..+180 degrees, scaled by 128.
    static const int32_t *sineTable();
    static const int32_t *cosineTable();
};
