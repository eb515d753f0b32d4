// Touch, sensor and cruise input of one 180-degree sub-screen: targets for the two angles, the
// rotation and the zoom, eased toward once per frame; some gestures switch the whole draw mode.
#include <cmath>
#include <cstdio>

#include "EventCommon.h"
#include "Lentiq.h"

namespace {

using namespace lentiq;

struct ParamsEvent180VR {
    EventParamsHeader header;
    // 0 is the circle view and 3 the curved screen; 1 has the free zoom from 0.25 to 20, and 2
    // leaves the Y angle unbounded.
    int32_t drawMode;
    PanZoomState view;
    double pinchLast;
    float orientation[3];
    int32_t cruise;
    double cruiseSpeed;
};

ParamsEvent180VR *P(_VREvent *e)
{
    return static_cast<ParamsEvent180VR *>(e->params);
}

void dropAnimators(void *params)
{
    panZoomStopRebounds(static_cast<ParamsEvent180VR *>(params)->view);
}

// Switches the whole handle; this handler then starts from the new mode's neutral view.
void switchDrawMode(_VREvent *e, int mode)
{
    Lentiq_SetDrawMode(e->handle, mode);
    PanZoomState &v = P(e)->view;
    v.targetX = v.targetY = v.targetRotation = 0;
    // Read from drawMode after the call above, not from mode, so the zoom fits the mode this
    // handler really holds. The current values are left alone and ease to the new targets.
    v.zoomTarget = P(e)->drawMode == 3 ? 10 : 1;
}

// Moves the Y target by delta, less when zoomed in, and limits it by mode. In mode 1 the limit
// widens with the zoom: at 4 it is 70 + 28 = 98. It ends by clearing fling, so a caller that wants
// the slow easing has to set fling again afterwards.
void stepY(_VREvent *e, double delta)
{
    ParamsEvent180VR *p = P(e);
    PanZoomState &v = p->view;
    double value = v.targetY + delta / panZoomStepScale(v);
    if (p->drawMode == 1) {
        const double b = v.zoomTarget > 1 ? 70 + 7 * v.zoomTarget : 70;
        value = clampValue(value, -b, b);
    } else if (p->drawMode != 2) {
        value = clampValue(value, -70, 70);
    }
    v.targetY = value;
    v.fling = 0;
}

// Works like stepY with a limit of 60, which also holds in mode 2; in mode 1 a zoom of 4 gives 84.
void stepX(_VREvent *e, double delta)
{
    ParamsEvent180VR *p = P(e);
    PanZoomState &v = p->view;
    double value = v.targetX + delta / panZoomStepScale(v);
    const double b = p->drawMode == 1 && v.zoomTarget > 1 ? 60 + 6 * v.zoomTarget : 60;
    v.targetX = clampValue(value, -b, b);
    v.fling = 0;
}

// In the circle view, looking far off-centre switches to the curved screen.
void circleRule(_VREvent *e)
{
    const ParamsEvent180VR *p = P(e);
    if (p->drawMode == 0 && (std::fabs(p->view.targetY) > 35 || std::fabs(p->view.targetX) > 30))
        switchDrawMode(e, 3);
}

void e180TouchDown(_VREvent *e, float x, float y)
{
    ParamsEvent180VR *p = P(e);
    {
        // e180RunStep uses the rebounds under this lock; freeing them without it could pull them
        // away in the middle of a step.
        EventLock lock(e);
        panZoomStopRebounds(p->view);
        p->cruise = 0;
    }
    panZoomTouchDown(p->view, x, y);
    p->pinchLast = -1;
}

void e180TouchUp(_VREvent *e, float x, float y)
{
    P(e)->view.lastX = x;
    P(e)->view.lastY = y;
}

void e180TouchMove(_VREvent *e, float x, float y)
{
    panZoomDrag(e, P(e)->view, x, y, stepY, stepX);
}

void e180TouchPinch(_VREvent *e, float x1, float y1, float x2, float y2)
{
    ParamsEvent180VR *p = P(e);
    PanZoomState &v = p->view;
    const double dist = std::hypot(double(x2) - x1, double(y2) - y1);
    // Coincident fingers give no distance to compare with.
    if (dist <= 0)
        return;
    // The first event of a pinch only sets the reference: change is then 0, so the zoom waits for
    // the next event.
    if (v.pinchStart < 0) {
        v.pinchStart = p->pinchLast = dist;
        v.pinch = 1;
    }
    const double change = dist - p->pinchLast;
    if (change != 0) {
        // Half of the growth counts: fingers going from 200 to 300 apart give r = 1.25, so in mode
        // 3 a zoom of 10 becomes 12.5.
        const double r = (dist / v.pinchStart - 1) * 0.5 + 1;
        switch (p->drawMode) {
        case 0:
            if (change > 20 && r > 1)
                switchDrawMode(e, 3);
            break;
        case 1:
            v.zoomTarget = clampValue(dist / v.pinchStart * v.zoomAtStart, 0.25, 20);
            break;
        case 3:
            v.zoomTarget = clampValue(r * v.zoomAtStart, 10, 20);
            // Leaving the curved screen takes a shrink of more than 30 in one event, in a gesture
            // that began at the lowest zoom; a slower pinch just stays at 10.
            if (r < 1 && change < -30 && v.zoomAtStart <= 10)
                switchDrawMode(e, 0);
            break;
        default:
            break;
        }
        p->pinchLast = dist;
    }
    v.lastX = x2;
    v.lastY = y2;
}

void e180TouchPinchScale(_VREvent *e, float s)
{
    ParamsEvent180VR *p = P(e);
    PanZoomState &v = p->view;
    v.pinch = 1;
    if (s == 0)
        return;
    // s counts from the start of the gesture, not from the last event. In mode 3, from a zoom of
    // 10, a scale below 0.9 returns to the circle view.
    const double z = s * v.zoomAtStart;
    switch (p->drawMode) {
    case 0:
        if (s > 1 && z > 1.05)
            switchDrawMode(e, 3);
        break;
    case 1:
        v.zoomTarget = clampValue(z, 0.25, 20);
        break;
    case 3:
        v.zoomTarget = clampValue(z, 10, 20);
        if (s < 1 && z < 9 && v.zoomAtStart <= 10)
            switchDrawMode(e, 0);
        break;
    default:
        break;
    }
}

void e180TouchFling(_VREvent *e, float vx, float vy)
{
    panZoomFling(e, P(e)->view, vx, vy, stepY, stepX);
}

void e180Accelerometer(_VREvent *e, float x, float y, float)
{
    PanZoomState &v = P(e)->view;
    // The reading sets the angle outright instead of adding to it: 4 gives 48, and 5 or more gives
    // the limit of 60.
    v.targetX = clampValue(12.0 * y, -60, 60);
    v.targetY = clampValue(12.0 * x, -70, 70);
    v.fling = 1;
    circleRule(e);
}

void e180Orientation(_VREvent *e, float a, float b, float c)
{
    ParamsEvent180VR *p = P(e);
    float da = 0, dc = 0;
    if (!orientationChanged(p->orientation, a, b, c, da, dc))
        return;
    // stepY and stepX divide by half the zoom above 2, so this gain cancels out and the target
    // moves by twice the change at any zoom: a change of 3 gives 6 both at zoom 1 and at 10.
    const double gain = std::fmax(p->view.zoom, 2.0);
    if (std::fabs(dc) > 0.6f) {
        stepY(e, gain * dc);
        p->view.fling = 1;
    }
    if (std::fabs(da) > 0.6f) {
        stepX(e, gain * da);
        p->view.fling = 1;
    }
    circleRule(e);
}

void e180RunStep(_VREvent *e)
{
    ParamsEvent180VR *p = P(e);
    PanZoomState &v = p->view;
    {
        EventLock lock(e);
        panZoomStep(v);
        if (p->cruise) {
            v.currentY += p->cruiseSpeed;
            if (v.currentY < -40) {
                v.currentY = -40;
                p->cruiseSpeed = -p->cruiseSpeed;
            } else if (v.currentY > 40) {
                v.currentY = 40;
                p->cruiseSpeed = -p->cruiseSpeed;
            }
            // Keeps the target on the cruising angle; otherwise the next panZoomStep would pull
            // the view back.
            v.targetY = v.currentY;
        }
    }
    Lentiq_SetRotateZoom_SubScreen(e->handle, e->index, v.currentX, v.currentY, v.currentRotation, v.zoom);
}

void e180AutoAdjust(_VREvent *e)
{
    ParamsEvent180VR *p = P(e);
    PanZoomState &v = p->view;
    switch (p->drawMode) {
    case 0:
        if (std::fabs(v.targetY) > 35 || std::fabs(v.targetX) > 30) {
            switchDrawMode(e, 3);
        } else {
            v.targetX = v.targetY = v.targetRotation = 0;
            v.zoomTarget = 1;
        }
        break;
    case 1:
        if (v.zoomTarget <= 2) {
            v.targetX = v.targetY = v.targetRotation = 0;
            v.zoomTarget = 1;
        }
        break;
    case 3:
        if (v.zoomTarget >= 10) {
            EventLock lock(e);
            const float b = float(v.zoomTarget - 10);
            // The reach grows with the zoom: 40 at zoom 10, 50 at 15 and 60 at 20.
            const double bound = float(2 * b + 40);
            v.targetY = clampValue(v.targetY, -bound, bound);
            v.targetX = clampValue(v.targetX, -bound, bound);
            // clampValue returns the bound itself, so the exact comparison holds after clamping.
            // With current 60 and bound 50 the rebound runs from 60 to 50, out to 52 and back to
            // 50.
            if (std::fabs(v.currentX) > std::fabs(v.targetX) && std::fabs(v.targetX) == bound) {
                TR_Destroy(v.reboundX);
                v.reboundX = TR_Create(700, v.currentX, v.targetX);
            }
            if (std::fabs(v.currentY) > std::fabs(v.targetY) && std::fabs(v.targetY) == bound) {
                TR_Destroy(v.reboundY);
                v.reboundY = TR_Create(700, v.currentY, v.targetY);
            }
            v.fling = 1;
        }
        break;
    default:
        break;
    }
}

void e180SetDrawMode(_VREvent *e, _ZKVR180DrawMode mode)
{
    P(e)->drawMode = mode;
}

void e180SetMount(_VREvent *, _ZKVRMount) {}

void e180SetShape(_VREvent *e, _ZKVRShape shape)
{
    ParamsEvent180VR *p = P(e);
    PanZoomState &v = p->view;
    const int k = e->index;
    const int before = p->drawMode;
    auto reset = [&](int mode) {
        p->drawMode = mode;
        v.targetX = v.targetY = v.targetRotation = 0;
        v.zoomTarget = 1;
        // Mode 2 lets the Y angle grow without limit, so the view restarts at zero rather than
        // easing back over a long way.
        if (before == 2)
            v.currentX = v.currentY = v.currentRotation = 0;
    };
    switch (shape) {
    case 0:
        reset(0);
        break;
    case 5:
        reset(1);
        break;
    case 3:
        p->drawMode = 2;
        v.targetX = v.targetY = v.targetRotation = 0;
        v.zoomTarget = 1;
        break;
    case 7: {
        static const double kPresets[4][2] = {{-20, -35}, {-20, 35}, {35, -35}, {35, 35}};
        p->drawMode = 3;
        v.targetX = v.targetY = v.targetRotation = 0;
        v.zoomTarget = 10;
        if (k < 0 || k > 3)
            break;
        v.targetX = kPresets[k][0];
        v.targetY = kPresets[k][1];
        v.targetRotation = 0;
        v.zoomTarget = 15;
        // Starting from zoom 1 at the centre makes the view glide into its preset; at 0.38 per
        // step the zoom needs 37 steps to reach 15.
        v.zoom = 1;
        v.currentRotation = v.currentY = v.currentX = 0;
        break;
    }
    case 10:
        p->drawMode = 3;
        v.targetX = v.targetY = v.targetRotation = 0;
        v.zoomTarget = 10;
        // Index 0 looks at the centre, 1 and 2 to either side; any other index gets the targets
        // but keeps its current view.
        if (k == 1 || k == 2) {
            v.targetX = 0;
            v.targetY = k == 1 ? -35 : 35;
            v.targetRotation = 0;
            v.zoomTarget = 10;
            v.zoom = 1;
            v.currentRotation = 0;
        } else if (k == 0) {
            v.zoom = 1;
            v.currentRotation = 0;
        } else {
            break;
        }
        v.currentY = v.currentX = 0;
        break;
    default:
        break;
    }
}

void e180StartAutoCruise(_VREvent *e, double speed)
{
    ParamsEvent180VR *p = P(e);
    if (p->drawMode == 2)
        return;
    {
        EventLock lock(e);
        p->cruise = 1;
        // Added once per e180RunStep: a speed of 1 gives 0.2 per step, so about 200 steps from the
        // centre to the turning point at 40.
        p->cruiseSpeed = speed * 0.2;
        p->view.targetX = p->view.targetY = p->view.currentX = p->view.currentY = 0;
    }
    switchDrawMode(e, 3);
}

void e180StopAutoCruise(_VREvent *e)
{
    EventLock lock(e);
    P(e)->cruise = 0;
    P(e)->cruiseSpeed = 0;
}

void e180DisplayTarget(_VREvent *e, int x, int y, int w, int h)
{
    ParamsEvent180VR *p = P(e);
    PanZoomState &v = p->view;
    double dx = 0, dy = 0;
    printTargetOffset(x, y, w, h, dx, dy);
    if (p->drawMode != 3)
        return;
    // Same reach as in e180AutoAdjust, here spread over half the picture: at zoom 10 and a width
    // of 1000, a point 250 right of the centre gives 250 * 40 / 500 = 20.
    const double l = (v.zoomTarget - 10) * 20 / 10 + 40;
    std::printf("xMax : %f, yMax : %f \n", l, l);
    const double ex = dx * l / (w / 2);
    const double fy = dy * l / (h / 2);
    std::printf("xAngle : %f, yAngle : %f -> %f, %f\n", v.currentX, v.currentY, ex, fy);
    EventLock lock(e);
    v.targetX = ex;
    v.targetY = fy;
}


} // namespace

_VREvent *createEvent180VR(VRHANDLE handle, int index)
{
    // The block comes back zeroed, which means draw mode 0, no cruise and a null setPTZ, as this
    // handler installs none.
    _VREvent *e = allocateEvent(handle, index, sizeof(ParamsEvent180VR), dropAnimators);
    if (!e)
        return nullptr;
    ParamsEvent180VR *p = P(e);
    panZoomInit(p->view);
    p->pinchLast = -1;
    e->onTouchDown = e180TouchDown;
    e->onTouchUp = e180TouchUp;
    e->onTouchMove = e180TouchMove;
    e->onTouchPinch = e180TouchPinch;
    e->onTouchPinchScale = e180TouchPinchScale;
    e->onTouchFling = e180TouchFling;
    e->onAccelerometer = e180Accelerometer;
    e->onOrientation = e180Orientation;
    e->runStep = e180RunStep;
    e->autoAdjust = e180AutoAdjust;
    e->setDrawMode = e180SetDrawMode;
    e->setMount = e180SetMount;
    e->setShape = e180SetShape;
    e->startAutoCruise = e180StartAutoCruise;
    e->stopAutoCruise = e180StopAutoCruise;
    e->displayRect = displayRectCentre;
    e->displayTarget = e180DisplayTarget;
    return e;
}
