#pragma once
// Lentiq: fisheye dewarping on OpenGL. One handle per view; the caller owns the GL context and
// calls Lentiq_Prepare, Lentiq_Init and Lentiq_Drawself on its GL thread. Pictures, settings and
// touch input may come from other threads: every call takes the handle's lock.
#include "LentiqExport.h"

#define LENTIQ_VERSION "1.1.0"

LENTIQ_EXTERN_C_BEGIN

LENTIQ_API const char *Lentiq_Version(void);
LENTIQ_API void Lentiq_Create(VRHANDLE *handle);
LENTIQ_API void Lentiq_CreateNoTouchEvent(VRHANDLE *handle);
// With the context the handle was prepared on current, its textures and programs go too.
LENTIQ_API void Lentiq_Release(VRHANDLE handle);
// How many handles are alive: what a caller's leak check counts.
LENTIQ_API int Lentiq_LiveHandleCount(void);
// 0 360-degree, 1 180-degree, 3 Dovrik lens, 20 multi-picture grid, any other value the original picture.
LENTIQ_API void Lentiq_SetType(VRHANDLE handle, int type);
LENTIQ_API int Lentiq_GetType(VRHANDLE handle);
LENTIQ_API VRHANDLE Lentiq_SetAttribute(VRHANDLE handle);
LENTIQ_API void Lentiq_SetPPIZoom(int factor);

LENTIQ_API void Lentiq_Prepare(VRHANDLE handle);
LENTIQ_API void Lentiq_Init(VRHANDLE handle, int width, int height);
LENTIQ_API void Lentiq_getViewSize(VRHANDLE handle, int *width, int *height);
LENTIQ_API void Lentiq_Drawself(VRHANDLE handle);
LENTIQ_API int Lentiq_NeedContinue(void);

LENTIQ_API void Lentiq_SetRGBTexture(VRHANDLE handle, const unsigned char *data, int length, int width, int height);
LENTIQ_API void Lentiq_SetYUV420PTexture(VRHANDLE handle, const unsigned char *data, int length, int width,
                                         int height);
LENTIQ_API void Lentiq_SetTexture(VRHANDLE handle, _ZKVRPixelFormat format, const unsigned char *data, int length,
                                  int width, int height);
LENTIQ_API void Lentiq_Multi_SetScreenNumber(VRHANDLE handle, int rows, int columns);
LENTIQ_API void Lentiq_Multi_SetRGBTexture(VRHANDLE handle, int cell, const unsigned char *data, int length,
                                           int width, int height);
LENTIQ_API void Lentiq_Multi_SetYUV420PTexture(VRHANDLE handle, int cell, const unsigned char *data, int length,
                                               int width, int height);
LENTIQ_API void Lentiq_Multi_SetTexture(VRHANDLE handle, int cell, _ZKVRPixelFormat format,
                                        const unsigned char *data, int length, int width, int height);
LENTIQ_API void Lentiq_CleanUp(VRHANDLE handle);
LENTIQ_API void Lentiq_SetFecParams(VRHANDLE handle, int xCenter, int yCenter, int radius, int imgWidth,
                                    int imgHeight);

LENTIQ_API void Lentiq_SetDrawMode(VRHANDLE handle, _ZKVR180DrawMode mode);
LENTIQ_API void Lentiq_SetDrawModeCartoon(VRHANDLE handle, _ZKVR180DrawMode from, _ZKVR180DrawMode to, int step,
                                          int total);
LENTIQ_API void Lentiq_SetCameraMount(VRHANDLE handle, _ZKVRMount mount);
LENTIQ_API _ZKVRMount Lentiq_GetCameraMount(VRHANDLE handle);
LENTIQ_API void Lentiq_SetShape(VRHANDLE handle, _ZKVRShape shape);
LENTIQ_API _ZKVRShape Lentiq_GetShape(VRHANDLE handle);
LENTIQ_API void Lentiq_ResetPosition(VRHANDLE handle);

LENTIQ_API void Lentiq_SetPTZ(VRHANDLE handle, double pan, double tilt, double fov, double roll, double mountTilt);
LENTIQ_API void Lentiq_GetPTZ(VRHANDLE handle, double *pan, double *tilt, double *fov, double *roll);
LENTIQ_API void Lentiq_SetPTZ_SubScreen(VRHANDLE handle, int subScreen, double pan, double tilt, double fov,
                                        double roll, double mountTilt);
LENTIQ_API void Lentiq_GetPTZ_SubScreen(VRHANDLE handle, int subScreen, double *pan, double *tilt, double *fov,
                                        double *roll);
LENTIQ_API void Lentiq_SetRotateZoom(VRHANDLE handle, double vertical, double horizontal, double rotation,
                                     double zoom);
LENTIQ_API void Lentiq_GetRotateZoom(VRHANDLE handle, double *vertical, double *horizontal, double *rotation,
                                     double *zoom);
LENTIQ_API void Lentiq_SetRotateZoom_SubScreen(VRHANDLE handle, int subScreen, double vertical, double horizontal,
                                               double rotation, double zoom);
LENTIQ_API void Lentiq_GetRotateZoom_SubScreen(VRHANDLE handle, int subScreen, double *vertical,
                                               double *horizontal, double *rotation, double *zoom);

// 1 when the touch moved the chosen small view directly (overview layouts), else 0.
LENTIQ_API int Lentiq_OnTouchDown(VRHANDLE handle, float x, float y);
LENTIQ_API void Lentiq_OnTouchUp(VRHANDLE handle, float x, float y);
LENTIQ_API int Lentiq_OnTouchMove(VRHANDLE handle, float x, float y);
LENTIQ_API void Lentiq_OnTouchPinch(VRHANDLE handle, float x1, float y1, float x2, float y2);
LENTIQ_API void Lentiq_OnTouchPinchScale(VRHANDLE handle, float scale);
LENTIQ_API void Lentiq_OnTouchFling(VRHANDLE handle, float velocityX, float velocityY);
LENTIQ_API void Lentiq_OnAccelerometer(VRHANDLE handle, float x, float y, float z);
LENTIQ_API void Lentiq_OnOrientation(VRHANDLE handle, float a, float b, float c);
LENTIQ_API int Lentiq_AutoAdjust(VRHANDLE handle);
LENTIQ_API void Lentiq_StartAutoCruise(VRHANDLE handle, double speed);
LENTIQ_API void Lentiq_StopAutoCruise(VRHANDLE handle);
// 1 when a handler took the request, 0 when it was refused.
LENTIQ_API int Lentiq_DisplayRect(VRHANDLE handle, int x0, int y0, int x1, int y1, int width, int height);
LENTIQ_API int Lentiq_DisplayTarget(VRHANDLE handle, int x, int y, int width, int height);

LENTIQ_EXTERN_C_END
