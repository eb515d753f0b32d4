#pragma once
// Export marker and the plain integer enumerations shared by every Lentiq header.
#include <stdint.h>

#if defined(LENTIQ_BUILDING)
#define LENTIQ_API __attribute__((visibility("default")))
#else
#define LENTIQ_API
#endif

#ifdef __cplusplus
#define LENTIQ_EXTERN_C_BEGIN extern "C" {
#define LENTIQ_EXTERN_C_END }
#else
#define LENTIQ_EXTERN_C_BEGIN
#define LENTIQ_EXTERN_C_END
#endif

// View shape, 0 to 10.
typedef int _ZKVRShape;
// Camera mount, 0 to 3; 4 answers "no model".
typedef int _ZKVRMount;
// Draw mode of the 180-degree model, 0 to 3.
typedef int _ZKVR180DrawMode;
// Pixel format: 1 RGBA, 3 planar YUV 4:2:0, 9 semi-planar U then V, 10 semi-planar V then U.
typedef int _ZKVRPixelFormat;

// The opaque handle of one dewarping view.
typedef struct _Lentiq_CTxt _Lentiq_CTxt;
typedef _Lentiq_CTxt *VRHANDLE;
