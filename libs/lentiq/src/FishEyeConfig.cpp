/*
 * Turns a texture size and an optional calibration into the fisheye circle in texture pixels, with
 * a linear conversion between radius and angle. The setters store their input and call
 * refreshConfig, which works out centre and radius and passes them to FishEyeConfig_init; that
 * call also raises the version number. FishEyeConfig_prepare has to run first, because the setters
 * compare new input with what is stored and skip the work when nothing differs. Nothing here takes
 * a lock.
 */
#include "FishEyeConfig.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Every fisheye circle is taken to cover this many degrees.
constexpr double kCircleFov = 170.0;

void refreshConfig(_FishEyeConfig *c)
{
    std::printf("----> refreshConfig\n");
    const int useful = FishEyeConfig_TextureUseful(c);
    const int fecValid = FishEyeConfig_isFecValid(c);
    std::printf("----> TextureUseful : %d\n", useful);
    std::printf("----> isFecValid : %d\n", fecValid);
    // Without a texture size the earlier circle and version stay. A type or calibration set before
    // the texture is kept and takes effect once the size arrives.
    if (!useful)
        return;

    const double w = c->textureWidth;
    const double h = c->textureHeight;
    double xCenter;
    double yCenter;
    double radius;
    if (fecValid) {
        // Calibration is given in pixels of its own image and is scaled to the texture. Radius 500
        // in a 1000 x 1000 image on a 2000 x 1500 texture gives radiusX 1000 and radiusY 750; type
        // 0 takes the smaller, other types take radiusX.
        const double radiusX = double(c->m_Fec_radius) * w / c->m_Fec_imgWidth;
        const double radiusY = h * c->m_Fec_radius / c->m_Fec_imgHeight;
        xCenter = double(c->m_Fec_xCenter) * w / c->m_Fec_imgWidth;
        yCenter = double(c->m_Fec_yCenter) * h / c->m_Fec_imgHeight;
        std::printf("----> radiusX : %f\n", radiusX);
        std::printf("----> radiusY : %f\n", radiusY);
        radius = c->vrType == 0 ? std::min(radiusX, radiusY) : radiusX;
        std::printf("----> mTextureWidht : %d\n", c->textureWidth);
        std::printf("----> mTextureHeight : %d\n", c->textureHeight);
        std::printf("----> m_Fec_xCenter : %d\n", c->m_Fec_xCenter);
        std::printf("----> m_Fec_yCenter : %d\n", c->m_Fec_yCenter);
        std::printf("----> m_Fec_imgWidth : %d\n", c->m_Fec_imgWidth);
        std::printf("----> m_Fec_imgHeight : %d\n", c->m_Fec_imgHeight);
        std::printf("----> m_Fec_radius : %d\n", c->m_Fec_radius);
        std::printf("----> xCenter : %f\n", xCenter);
        std::printf("----> yCenter : %f\n", yCenter);
        std::printf("----> radius : %f\n", radius);
    } else {
        xCenter = w * 0.5;
        yCenter = h * 0.5;
        // For a 1920 x 1080 texture, type 0 gets radius 540, a circle that fits inside, and other
        // types get 960, which reaches the left and right edges.
        radius = (c->vrType == 0 ? std::min(w, h) : std::max(w, h)) * 0.5;
    }
    // The centre loses its fraction here (539.5 becomes 539), while the radius keeps it.
    FishEyeConfig_init(c, int(xCenter), int(yCenter), kCircleFov, kCircleFov, radius);
}

} // namespace

int FishEyeConfig_prepare(_FishEyeConfig *config)
{
    std::memset(config, 0, sizeof(*config));
    // Minus one fails the tests in FishEyeConfig_isFecValid, so a new config counts as
    // uncalibrated.
    config->m_Fec_xCenter = config->m_Fec_yCenter = config->m_Fec_radius = -1;
    config->m_Fec_imgWidth = config->m_Fec_imgHeight = -1;
    return 0;
}

void FishEyeConfig_init(_FishEyeConfig *config, int centerX, int centerY, double fov, double circleFov,
                        double radius)
{
    std::printf("FishEyeConfig_init(%d, %d, %f, %f, %f)\n", centerX, centerY, fov, circleFov, radius);
    config->centerX = centerX;
    config->centerY = centerY;
    config->circleFOV = circleFov;
    config->circleRadius = radius;
    config->maxRadius = radius;
    config->maxFOV = std::min(fov, circleFov);
    // Radius and maxFOV must not be zero, as each divides the other. With radius 540 and 170
    // degrees, a pixel covers about 0.315 degrees and a degree about 3.18 pixels.
    config->degreesPerPixel = config->maxFOV / radius;
    config->pixelsPerDegree = radius / config->maxFOV;
    // Rises on each call, even if the values come out the same, so a reader that kept the old
    // number can tell that the circle was set again.
    ++config->version;
}

void FishEyeConfig_setVRType(_FishEyeConfig *config, int type)
{
    // A prepared config already has type 0, so setting 0 on it neither recomputes nor raises the
    // version.
    if (config->vrType == type)
        return;
    config->vrType = type;
    refreshConfig(config);
}

void FishEyeConfig_SetTexture(_FishEyeConfig *config, int width, int height)
{
    if (config->textureWidth == width && config->textureHeight == height)
        return;
    config->textureWidth = width;
    config->textureHeight = height;
    refreshConfig(config);
}

void FishEyeConfig_SetFecParams(_FishEyeConfig *config, int xCenter, int yCenter, int radius, int imgWidth,
                                int imgHeight)
{
    if (config->m_Fec_xCenter == xCenter && config->m_Fec_yCenter == yCenter && config->m_Fec_radius == radius
        && config->m_Fec_imgWidth == imgWidth && config->m_Fec_imgHeight == imgHeight)
        return;
    // All five values are stored before the refresh, so the circle is never computed from a mix of
    // old and new calibration. Values that fail FishEyeConfig_isFecValid bring back the circle
    // derived from the texture alone.
    config->m_Fec_xCenter = xCenter;
    config->m_Fec_yCenter = yCenter;
    config->m_Fec_radius = radius;
    config->m_Fec_imgWidth = imgWidth;
    config->m_Fec_imgHeight = imgHeight;
    refreshConfig(config);
}

void FishEyeConfig_Clear(_FishEyeConfig *config)
{
    // Resets the inputs only: type, version and the computed circle stay. With the stored size at
    // zero, the next positive texture size differs from it and triggers a refresh, even if it is
    // the size used before.
    config->textureWidth = config->textureHeight = 0;
    config->m_Fec_xCenter = config->m_Fec_yCenter = config->m_Fec_radius = -1;
    config->m_Fec_imgWidth = config->m_Fec_imgHeight = -1;
}

int FishEyeConfig_isFecValid(const _FishEyeConfig *config)
{
    // Zero is refused as well, so a circle centred on column 0 or row 0 counts as uncalibrated.
    return config->m_Fec_xCenter > 0 && config->m_Fec_yCenter > 0 && config->m_Fec_radius > 0
        && config->m_Fec_imgWidth > 0 && config->m_Fec_imgHeight > 0;
}

int FishEyeConfig_TextureUseful(const _FishEyeConfig *config)
{
    return config->textureWidth > 0 && config->textureHeight > 0;
}

int FishEyeConfig_GetCenterX(const _FishEyeConfig *config) { return config->centerX; }
int FishEyeConfig_GetCenterY(const _FishEyeConfig *config) { return config->centerY; }
double FishEyeConfig_GetCircleFOV(const _FishEyeConfig *config) { return config->circleFOV; }
double FishEyeConfig_GetCircleRadius(const _FishEyeConfig *config) { return config->circleRadius; }
double FishEyeConfig_GetMaxFOV(const _FishEyeConfig *config) { return config->maxFOV; }
double FishEyeConfig_GetMaxRadius(const _FishEyeConfig *config) { return config->maxRadius; }
// Width and height here are the circle's diameter, not the texture's size.
double FishEyeConfig_GetWidth(const _FishEyeConfig *config) { return 2.0 * config->maxRadius; }
double FishEyeConfig_GetHeight(const _FishEyeConfig *config) { return 2.0 * config->maxRadius; }

double FishEyeConfig_GetFOV(const _FishEyeConfig *config, double radius)
{
    // Radii past the circle's edge saturate at maxFOV. With radius 540 and 170 degrees, 270 pixels
    // give 85 degrees.
    if (radius > config->maxRadius)
        return config->maxFOV;
    return radius * config->degreesPerPixel;
}

double FishEyeConfig_GetRadius(const _FishEyeConfig *config, double angle)
{
    // Unlike FishEyeConfig_GetFOV this does not saturate: an angle past maxFOV answers -1, which
    // callers must tell apart from a radius.
    if (angle > config->maxFOV)
        return -1.0;
    return angle * config->pixelsPerDegree;
}

int FishEyeConfig_GetTextureWidth(const _FishEyeConfig *config) { return config->textureWidth; }
int FishEyeConfig_GetTextureHeight(const _FishEyeConfig *config) { return config->textureHeight; }
double FishEyeConfig_GetDisplayWidth(const _FishEyeConfig *config) { return double(config->textureWidth); }

double FishEyeConfig_GetDisplayHeight(const _FishEyeConfig *config)
{
    // The width is kept and the height follows the calibration image's proportions: a 1920 x 1080
    // texture calibrated on a 1000 x 1000 image is shown 1920 high.
    if (FishEyeConfig_isFecValid(config))
        return double(config->m_Fec_imgHeight) * config->textureWidth / config->m_Fec_imgWidth;
    return double(config->textureHeight);
}

int FishEyeConfig_getVersion(const _FishEyeConfig *config) { return config->version; }
