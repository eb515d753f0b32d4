// Touch input of the flat views: pinch to zoom into the picture, drag and fling the zoomed picture.
#include <cmath>

#include "EventCommon.h"
#include "Lentiq.h"

namespace {

using namespace lentiq;

struct ParamsEventOriginal {
    EventParamsHeader header;
    PanZoomState view;
};

// Works only for handlers made by createEventOriginal, as e->params is cast without a check.
PanZoomState &V(_VREvent *e)
{
    return static_cast<ParamsEventOriginal *>(e->params)->view;
}

void dropAnimators(void *params)
{
    panZoomStopRebounds(static_cast<ParamsEventOriginal *>(params)->view);
}

// An unzoomed picture cannot be moved.
void step(_VREvent *e, double delta, double &target, double base, double perZoom)
{
    PanZoomState &v = V(e);
    if (v.zoomTarget <= 1)
        return;
    // The limit grows with zoom: at zoom 4, stepY allows 70 + 4 * 0.5 * 7 = 84 either way and
    // stepX 60 + 4 * 0.5 * 4 = 68.
    const double a = v.zoomTarget * 0.5 * perZoom;
    target = clampValue(target + delta / panZoomStepScale(v), -base - a, base + a);
    v.fling = 0;
}

void stepY(_VREvent *e, double delta)
{
    step(e, delta, V(e).targetY, 70, 7);
}

void stepX(_VREvent *e, double delta)
{
    step(e, delta, V(e).targetX, 60, 4);
}

// Changes targets only; panZoomStep eases the shown values later. The zoom is held within 0.25 to
// 20, and at 1 or below the picture is also sent back to its centre, since step refuses to move it
// there.
void setZoom(PanZoomState &v, double z)
{
    if (z <= 0.25) {
        v.zoomTarget = 0.25;
        v.targetX = v.targetY = v.targetRotation = 0;
    } else if (z >= 20) {
        v.zoomTarget = 20;
    } else {
        v.zoomTarget = z;
        if (z <= 1)
            v.targetX = v.targetY = v.targetRotation = 0;
    }
}

void eoTouchDown(_VREvent *e, float x, float y)
{
    PanZoomState &v = V(e);
    {
        // panZoomStopRebounds needs the handler lock, which is released again before the touch is
        // recorded.
        EventLock lock(e);
        panZoomStopRebounds(v);
    }
    panZoomTouchDown(v, x, y);
}

void eoTouchUp(_VREvent *e, float x, float y)
{
    V(e).lastX = x;
    V(e).lastY = y;
}

void eoTouchMove(_VREvent *e, float x, float y)
{
    panZoomDrag(e, V(e), x, y, stepY, stepX);
}

void eoTouchPinch(_VREvent *e, float x1, float y1, float x2, float y2)
{
    PanZoomState &v = V(e);
    const double dist = std::hypot(double(x2) - x1, double(y2) - y1);
    // Coincident fingers give no distance to compare with.
    if (dist <= 0)
        return;
    // A negative pinchStart means no distance has been stored yet, so the first event sets it and
    // gives a ratio of 1.
    if (v.pinchStart < 0) {
        v.pinchStart = dist;
        v.pinch = 1;
    }
    const double r = dist / v.pinchStart;
    // With zoomAtStart 1, a ratio of 2 asks for zoom 8 and a ratio of 0.5 for 0.5. Spreading
    // beyond five times the first distance adds nothing.
    setZoom(v, v.zoomAtStart * (r > 1 ? 4 * std::fmin(r, 5.0) : r));
    v.lastX = x2;
    v.lastY = y2;
}

void eoTouchPinchScale(_VREvent *e, float s)
{
    PanZoomState &v = V(e);
    v.pinch = 1;
    // A zero scale leaves the zoom target alone, though the pinch is still flagged.
    if (s != 0)
        setZoom(v, s * v.zoomAtStart);
}

void eoTouchFling(_VREvent *e, float vx, float vy)
{
    panZoomFling(e, V(e), vx, vy, stepY, stepX);
}

void eoRunStep(_VREvent *e)
{
    PanZoomState &v = V(e);
    {
        // Easing runs under the handler lock; this scope ends before the new values are handed to
        // the handle.
        EventLock lock(e);
        panZoomStep(v);
    }
    Lentiq_SetRotateZoom(e->handle, v.currentX, v.currentY, v.currentRotation, v.zoom);
}

void eoAutoAdjust(_VREvent *e)
{
    PanZoomState &v = V(e);
    // A target of 2.5 snaps back to an unzoomed, centred picture, while 3.5 stays as it is.
    if (v.zoomTarget <= 3) {
        v.zoomTarget = 1;
        v.targetX = v.targetY = v.targetRotation = 0;
    }
}

// Draw mode, mount and shape have no effect on the flat view; the empty functions fill the
// handler's slots.
void eoSetDrawMode(_VREvent *, _ZKVR180DrawMode) {}
void eoSetMount(_VREvent *, _ZKVRMount) {}
void eoSetShape(_VREvent *, _ZKVRShape) {}

} // namespace

_VREvent *createEventOriginal(VRHANDLE handle)
{
    _VREvent *e = allocateEvent(handle, 0, sizeof(ParamsEventOriginal), dropAnimators);
    if (!e)
        return nullptr;
    // The record arrives zero-filled, so the view state needs its starting values before a
    // callback can use it.
    panZoomInit(V(e));
    e->onTouchDown = eoTouchDown;
    e->onTouchUp = eoTouchUp;
    e->onTouchMove = eoTouchMove;
    e->onTouchPinch = eoTouchPinch;
    e->onTouchPinchScale = eoTouchPinchScale;
    e->onTouchFling = eoTouchFling;
    e->runStep = eoRunStep;
    e->autoAdjust = eoAutoAdjust;
    e->setDrawMode = eoSetDrawMode;
    e->setMount = eoSetMount;
    e->setShape = eoSetShape;
    return e;
}
