#pragma once
// The touch and animation handler of one sub-screen: its own state, its own recursive lock and a
// table of operations. Any slot may be empty; every caller tests a slot before calling it.
#include "VRLock.h"

LENTIQ_EXTERN_C_BEGIN

typedef struct _VREvent _VREvent;

struct _VREvent {
    VRHANDLE handle;
    VRLock lock;
    int32_t index;
    void *params;

    void (*setPTZ)(_VREvent *event, double pan, double tilt, double fov, double roll);
    void (*onTouchDown)(_VREvent *event, float x, float y);
    void (*onTouchUp)(_VREvent *event, float x, float y);
    void (*onTouchMove)(_VREvent *event, float x, float y);
    void (*onTouchPinch)(_VREvent *event, float x1, float y1, float x2, float y2);
    void (*onTouchPinchScale)(_VREvent *event, float scale);
    void (*onTouchFling)(_VREvent *event, float velocityX, float velocityY);
    void (*onAccelerometer)(_VREvent *event, float x, float y, float z);
    void (*onOrientation)(_VREvent *event, float a, float b, float c);
    void (*runStep)(_VREvent *event);
    void (*autoAdjust)(_VREvent *event);
    void (*setDrawMode)(_VREvent *event, _ZKVR180DrawMode mode);
    void (*setMount)(_VREvent *event, _ZKVRMount mount);
    void (*setShape)(_VREvent *event, _ZKVRShape shape);
    void (*startAutoCruise)(_VREvent *event, double speed);
    void (*stopAutoCruise)(_VREvent *event);
    void (*displayRect)(_VREvent *event, int x0, int y0, int x1, int y1, int width, int height);
    void (*displayTarget)(_VREvent *event, int x, int y, int width, int height);
};

LENTIQ_API _VREvent *createEvent360VR(VRHANDLE handle, int index);
LENTIQ_API _VREvent *createEvent180VR(VRHANDLE handle, int index);
LENTIQ_API _VREvent *createEventOriginal(VRHANDLE handle);
LENTIQ_API void destroyEvent(_VREvent *event);

LENTIQ_EXTERN_C_END
