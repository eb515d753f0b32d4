#pragma once
// Where the fisheye circle lies in the current picture and how radii map to viewing angles.
#include "LentiqExport.h"

LENTIQ_EXTERN_C_BEGIN

typedef struct _FishEyeConfig {
    int32_t centerX;
    int32_t centerY;
    double circleFOV;
    double circleRadius;
    double pixelsPerDegree;
    double maxFOV;
    double maxRadius;
    double degreesPerPixel;
    int32_t textureWidth;
    int32_t textureHeight;
    int32_t m_Fec_xCenter;
    int32_t m_Fec_yCenter;
    int32_t m_Fec_radius;
    int32_t m_Fec_imgWidth;
    int32_t m_Fec_imgHeight;
    int32_t version;
    int32_t vrType;
} _FishEyeConfig;

LENTIQ_API int FishEyeConfig_prepare(_FishEyeConfig *config);
LENTIQ_API void FishEyeConfig_init(_FishEyeConfig *config, int centerX, int centerY, double fov,
                                   double circleFov, double radius);
LENTIQ_API void FishEyeConfig_setVRType(_FishEyeConfig *config, int type);
LENTIQ_API void FishEyeConfig_SetTexture(_FishEyeConfig *config, int width, int height);
LENTIQ_API void FishEyeConfig_SetFecParams(_FishEyeConfig *config, int xCenter, int yCenter, int radius,
                                           int imgWidth, int imgHeight);
LENTIQ_API void FishEyeConfig_Clear(_FishEyeConfig *config);
LENTIQ_API int FishEyeConfig_isFecValid(const _FishEyeConfig *config);
LENTIQ_API int FishEyeConfig_TextureUseful(const _FishEyeConfig *config);
LENTIQ_API int FishEyeConfig_GetCenterX(const _FishEyeConfig *config);
LENTIQ_API int FishEyeConfig_GetCenterY(const _FishEyeConfig *config);
LENTIQ_API double FishEyeConfig_GetCircleFOV(const _FishEyeConfig *config);
LENTIQ_API double FishEyeConfig_GetCircleRadius(const _FishEyeConfig *config);
LENTIQ_API double FishEyeConfig_GetMaxFOV(const _FishEyeConfig *config);
LENTIQ_API double FishEyeConfig_GetMaxRadius(const _FishEyeConfig *config);
LENTIQ_API double FishEyeConfig_GetWidth(const _FishEyeConfig *config);
LENTIQ_API double FishEyeConfig_GetHeight(const _FishEyeConfig *config);
LENTIQ_API double FishEyeConfig_GetFOV(const _FishEyeConfig *config, double radius);
LENTIQ_API double FishEyeConfig_GetRadius(const _FishEyeConfig *config, double angle);
LENTIQ_API int FishEyeConfig_GetTextureWidth(const _FishEyeConfig *config);
LENTIQ_API int FishEyeConfig_GetTextureHeight(const _FishEyeConfig *config);
LENTIQ_API double FishEyeConfig_GetDisplayWidth(const _FishEyeConfig *config);
LENTIQ_API double FishEyeConfig_GetDisplayHeight(const _FishEyeConfig *config);
LENTIQ_API int FishEyeConfig_getVersion(const _FishEyeConfig *config);

LENTIQ_EXTERN_C_END
