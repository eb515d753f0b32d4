// Touch, sensor and automatic movement of one 360-degree sub-screen: gestures become pan, tilt,
// roll and field of view; animations run one step per drawn frame and write the view into the model.
#include <cmath>
#include <cstdio>

#include "EventCommon.h"
#include "Lentiq.h"
#include "View360.h"

namespace {

using namespace lentiq;

constexpr double kRadToDeg = 180.0 / 3.141592653589793;

struct ParamsEvent360VR {
    EventParamsHeader header;
    View360 view; // what this handler writes into the model
    int32_t mount;
    int32_t shape;
    // 1 after a touch down or up, 2 while a pinch runs; the first pinch event after a 1 starts a
    // new measurement.
    int32_t touchState;
    double pinchStart;
    double pinchLast;
    double panAtStart;
    double rollAtStart;
    int32_t rotate;
    float angle;
    int32_t startAnglePending;
    float startAngle;
    double touchStartX;
    double touchStartY;
    double tiltAtStart;
    double fovAtStart;
    // Once set, drags, flings and the start of a rotation are off until the next touch down.
    int32_t gestureLock;
    TLDAnimator *panAnimator;
    TLDAnimator *tiltAnimator;
    TLDAnimator *fovAnimator;
    TRAnimator *tiltRebound;
    TLDAnimator *flingTilt;
    TLDAnimator *flingPan;
    double inertia;
    // Set by animateTo and cleared when the field-of-view animation ends or a touch begins.
    int32_t animating;
    float orientation[3];
    int32_t cruise;
    double cruiseSpeed;
    double previousScale; // of pinch-by-scale events; below 0 while there is none
};

ParamsEvent360VR *P(_VREvent *e)
{
    return static_cast<ParamsEvent360VR *>(e->params);
}

// Clears the slot as well as freeing it: e360RunStep takes a non-null pointer for a running
// animation.
template <typename A, typename D>
void drop(A *&animator, D destroy)
{
    destroy(animator);
    animator = nullptr;
}

void dropAnimators(void *params)
{
    auto *p = static_cast<ParamsEvent360VR *>(params);
    drop(p->panAnimator, TLD_Destroy);
    drop(p->tiltAnimator, TLD_Destroy);
    drop(p->fovAnimator, TLD_Destroy);
    drop(p->tiltRebound, TR_Destroy);
    drop(p->flingTilt, TLD_Destroy);
    drop(p->flingPan, TLD_Destroy);
}

void checkRange(ParamsEvent360VR *p)
{
    view360Range(p->view, p->mount, p->shape, RangeRules::Handler);
}

void setDefault(ParamsEvent360VR *p)
{
    view360Default(p->view, p->mount, p->shape, RangeRules::Handler);
}

double tiltLimit(const ParamsEvent360VR *p)
{
    // Looking closer allows more tilt: a field of view of 40 gives 50, one of 90 or more gives 0.
    return clampValue(90 - p->view.fov, 0, (p->mount == 2 || p->mount == 3) ? 180 : 90);
}

// Ends every motion that e360RunStep would apply, but leaves the animating flag to the caller.
void stopAnimation(_VREvent *e)
{
    EventLock lock(e);
    ParamsEvent360VR *p = P(e);
    dropAnimators(p);
    p->inertia = 0;
    p->cruise = 0;
}

// Covers just the zoom and tilt animations; pan animations, flings and rebounds do not block new
// gestures.
bool isCartoonDrawing(_VREvent *e)
{
    EventLock lock(e);
    const ParamsEvent360VR *p = P(e);
    return p->tiltAnimator || p->fovAnimator || p->animating;
}

// A new target replaces a running animation and starts from the values reached so far, so the view
// does not jump. Both animations get the same time, so zoom and tilt advance together.
void animateTo(_VREvent *e, double fov, double tilt)
{
    EventLock lock(e);
    ParamsEvent360VR *p = P(e);
    drop(p->fovAnimator, TLD_Destroy);
    drop(p->tiltAnimator, TLD_Destroy);
    p->fovAnimator = TLD_Create(2000, p->view.fov, fov);
    p->tiltAnimator = TLD_Create(2000, p->view.tilt, tilt);
    p->animating = 1;
}

// Zooms into the preset dewarped view.
void defaultDewarpStat(_VREvent *e)
{
    animateTo(e, 40, 50);
}

// Sends a tilt beyond the limit back with a bounce. At a field of view of 40, a tilt of 70 runs to
// 50, out to 54 and back to 50. The tilt fling has to go first, since e360RunStep would keep
// adding it on top of the rebound.
void adjustEdge(_VREvent *e)
{
    ParamsEvent360VR *p = P(e);
    const double limit = tiltLimit(p);
    if (p->view.tilt <= limit)
        return;
    EventLock lock(e);
    drop(p->flingTilt, TLD_Destroy);
    drop(p->tiltRebound, TR_Destroy);
    p->tiltRebound = TR_Create(800, p->view.tilt, limit);
}

// Writes the dewarped view at once, without an animation, and spreads the sub-screens around the
// circle by index: shape 8 gives index 1 to 5 the pans 0, 72, 144, 216 and 288; shape 7 uses
// quarter turns.
void setDewarpStat(_VREvent *e)
{
    EventLock lock(e);
    ParamsEvent360VR *p = P(e);
    const int k = e->index;
    p->view.fov = 40;
    p->view.tilt = 50;
    if (p->shape == 9)
        p->view.pan = 180.0 * k;
    else if (p->shape == 8)
        p->view.pan = 72.0 * k - 72;
    else if (p->shape == 7)
        p->view.pan = 90.0 * k;
}

// The rule of the plain sphere view after sensor input: zoom in when looking down from wide,
// else keep the view inside the circle.
void sensorRule(_VREvent *e)
{
    ParamsEvent360VR *p = P(e);
    if (p->mount != 0 || p->shape != 0)
        return;
    if (p->view.tilt > 0 && p->view.fov >= 85)
        defaultDewarpStat(e);
    else if (p->view.tilt > tiltLimit(p))
        p->view.tilt = tiltLimit(p);
}

// --- operations -------------------------------------------------------------------------

void e360SetPTZ(_VREvent *e, double pan, double tilt, double fov, double roll)
{
    // Has to come before the new values, or the next step of a running animation would overwrite
    // them.
    stopAnimation(e);
    EventLock lock(e);
    ParamsEvent360VR *p = P(e);
    p->view.pan = pan;
    p->view.tilt = tilt;
    p->view.fov = fov;
    p->view.roll = roll;
}

void e360TouchDown(_VREvent *e, float x, float y)
{
    stopAnimation(e);
    ParamsEvent360VR *p = P(e);
    p->touchState = 1;
    p->touchStartX = x;
    p->touchStartY = y;
    p->panAtStart = p->view.pan;
    p->tiltAtStart = p->view.tilt;
    p->fovAtStart = p->view.fov;
    p->rollAtStart = p->view.roll;
    p->pinchStart = -1;
    p->gestureLock = 0;
    p->rotate = 0;
    p->startAnglePending = 1;
    p->startAngle = 0;
    // stopAnimation has just dropped the field-of-view animation that would have cleared this;
    // left set, it would block e360TouchMove.
    p->animating = 0;
    p->previousScale = -1;
}

void e360TouchUp(_VREvent *e, float x, float y)
{
    ParamsEvent360VR *p = P(e);
    // Later moves are measured from this point and from the view as it now stands, so they
    // continue without a jump.
    p->touchStartX = int(x);
    p->touchStartY = int(y);
    p->panAtStart = p->view.pan;
    p->tiltAtStart = p->view.tilt;
    p->touchState = 1;
}

void e360TouchMove(_VREvent *e, float x, float y)
{
    ParamsEvent360VR *p = P(e);
    if (isCartoonDrawing(e) || p->gestureLock)
        return;
    const double d = p->mount == 0 ? -1.0 : 1.0;
    // Turns pixels into degrees, fewer of them the narrower the field of view. With the default
    // view width and a field of view of 90, dragging 100 pixels to the right on mount 0 lowers the
    // pan by 25.
    const double scale = kDefaultViewWidth / viewWidthOf(e->handle) * p->view.fov / 360;
    p->view.pan = p->panAtStart + (x - p->touchStartX) * d * scale;
    p->view.tilt = p->tiltAtStart - (y - p->touchStartY) * d * scale;
}

// The zoom part of a pinch: t is the target field of view, change the step since the last event.
// True when the gesture started an animation or an edge rebound instead of setting the zoom.
bool pinchZoom(_VREvent *e, double t, double change)
{
    ParamsEvent360VR *p = P(e);
    if (p->mount == 0) {
        p->gestureLock = 1;
        // A quick closing of the fingers, or widening past 70, goes to the wide view: from 60, a
        // ratio of 0.8 gives t = 75 and starts the animation.
        if (change < 0.8 || (p->fovAtStart < t && t > 70)) {
            animateTo(e, 90, 0);
            return true;
        }
        if (change > 1.2) {
            if (t > 15) {
                defaultDewarpStat(e);
            } else {
                p->view.fov = t;
                adjustEdge(e);
            }
            return true;
        }
    }
    p->view.fov = t;
    return false;
}

void e360TouchPinch(_VREvent *e, float x1, float y1, float x2, float y2)
{
    ParamsEvent360VR *p = P(e);
    if (isCartoonDrawing(e) || p->shape == 8)
        return;
    const double dist = std::hypot(double(x2) - x1, double(y2) - y1);
    // Coincident fingers give no distance to compare with.
    if (dist <= 0)
        return;
    // A new pinch starts from the present zoom; while it goes on, the drag reference follows the
    // second finger, so a later drag starts from the current view.
    if (p->touchState == 1) {
        p->pinchStart = -1;
        p->fovAtStart = p->view.fov;
    } else {
        p->touchStartX = int(x2);
        p->touchStartY = int(y2);
        p->panAtStart = p->view.pan;
        p->tiltAtStart = p->view.tilt;
    }
    p->touchState = 2;
    if (p->pinchStart < 0) {
        p->pinchStart = dist;
        // Fingers that start closer than 250 only zoom; the lock keeps them from starting a
        // rotation.
        if (dist < 250)
            p->gestureLock = 1;
        p->pinchLast = dist;
    }
    const double ratio = dist / p->pinchStart;
    const double previous = p->pinchLast;
    p->pinchLast = dist;
    const double f0 = p->fovAtStart;
    const bool rotating = p->rotate;
    const float fingerAngle = float(std::atan2(double(y2) - y1, double(x2) - x1) * kRadToDeg);
    double t;
    // Decides between zoom and rotation. A spread beyond 1.2 settles on zoom; a turn of more than
    // 10 degrees while the distance stays within a tenth settles on rotation, which then holds the
    // field of view at its starting value. Until one is settled the pinch still zooms.
    if (ratio > 1.2 && !p->rotate) {
        p->gestureLock = 1;
        p->angle = 0;
    } else if (p->gestureLock) {
        p->angle = 0;
    } else if (p->startAnglePending) {
        p->startAngle = fingerAngle;
        p->startAnglePending = 0;
    } else {
        p->angle = fingerAngle;
        if (ratio > 0.9 && ratio < 1.1 && std::fabs(p->angle - p->startAngle) > 10) {
            p->rotate = 1;
            p->view.roll = p->angle - p->startAngle + p->rollAtStart;
            pinchZoom(e, f0, dist / previous);
            return;
        }
    }
    if (rotating) {
        p->view.roll = p->angle - p->startAngle + p->rollAtStart;
        t = f0;
    } else {
        // Spreading narrows the view: from 90, fingers going from 300 to 450 apart give 90 / 1.5 =
        // 60.
        t = f0 / ratio;
    }
    pinchZoom(e, t, dist / previous);
}

void e360TouchPinchScale(_VREvent *e, float scale)
{
    ParamsEvent360VR *p = P(e);
    if (isCartoonDrawing(e) || p->shape == 8)
        return;
    // The lock doubles as the mark of a gesture already begun: the first event notes the zoom and
    // takes its own scale as the previous one, which makes change 1.
    if (!p->gestureLock) {
        p->gestureLock = 1;
        p->fovAtStart = p->view.fov;
        p->previousScale = scale;
    } else if (p->previousScale < 0) {
        p->previousScale = scale;
    }
    const double t = p->fovAtStart / scale;
    const double change = scale / p->previousScale;
    p->previousScale = scale;
    pinchZoom(e, t, change);
}

void e360TouchFling(_VREvent *e, float vx, float vy)
{
    ParamsEvent360VR *p = P(e);
    if (isCartoonDrawing(e) || p->gestureLock)
        return;
    EventLock lock(e);
    // A third of the faster speed component, at most 2000: a speed of 1500 gives 500.
    int time = int(std::fmax(std::fabs(vx), std::fabs(vy)) * 1000 / 3000);
    if (time > 2000)
        time = 2000;
    // Before Lentiq_Init the view width is 0; the default width keeps the speed finite.
    const double scale = kDefaultViewWidth / viewWidthOf(e->handle) * p->view.fov / 360;
    drop(p->flingTilt, TLD_Destroy);
    drop(p->flingPan, TLD_Destroy);
    // The animated value is the speed, not the angle: it falls to 0 while e360RunStep adds it to
    // the tilt on each step.
    p->flingTilt = TLD_Create(time, vy / 100.0 * scale, 0);
    p->flingPan = TLD_Create(time, -vx / 100.0 * scale, 0);
}

void e360Accelerometer(_VREvent *e, float x, float y, float)
{
    ParamsEvent360VR *p = P(e);
    p->view.pan += 5.0 * x;
    p->view.tilt += 5.0 * y;
    sensorRule(e);
}

void e360Orientation(_VREvent *e, float a, float b, float c)
{
    ParamsEvent360VR *p = P(e);
    float da = 0, dc = 0;
    if (!orientationChanged(p->orientation, a, b, c, da, dc))
        return;
    // Changes up to 0.6 are left out, and as the reading is already stored they do not add up over
    // events.
    if (std::fabs(dc) > 0.6f)
        p->view.pan += 1.2 * dc;
    if (std::fabs(da) > 0.6f)
        p->view.tilt += 1.2 * da;
    sensorRule(e);
}

void e360RunStep(_VREvent *e)
{
    ParamsEvent360VR *p = P(e);
    {
        EventLock lock(e);
        if (p->panAnimator) {
            p->view.pan = TLD_GetStepValue(p->panAnimator);
            if (TLD_IsFinished(p->panAnimator))
                drop(p->panAnimator, TLD_Destroy);
        }
        // The tilt animation comes before a rebound, which waits in its slot until the animation
        // is done.
        if (p->tiltAnimator) {
            p->view.tilt = TLD_GetStepValue(p->tiltAnimator);
            if (TLD_IsFinished(p->tiltAnimator))
                drop(p->tiltAnimator, TLD_Destroy);
        } else if (p->tiltRebound) {
            p->view.tilt = TR_GetStepValue(p->tiltRebound);
            if (TR_IsFinished(p->tiltRebound))
                drop(p->tiltRebound, TR_Destroy);
        }
        if (p->fovAnimator) {
            p->view.fov = TLD_GetStepValue(p->fovAnimator);
            if (TLD_IsFinished(p->fovAnimator)) {
                drop(p->fovAnimator, TLD_Destroy);
                p->animating = 0;
            }
        }
        if (p->flingTilt) {
            p->view.tilt += TLD_GetStepValue(p->flingTilt);
            if (TLD_IsFinished(p->flingTilt))
                drop(p->flingTilt, TLD_Destroy);
        }
        if (p->flingPan) {
            p->view.pan += TLD_GetStepValue(p->flingPan);
            if (TLD_IsFinished(p->flingPan)) {
                // the small speed the fling ended with keeps the view drifting
                p->inertia = -p->flingPan->step;
                // Has to follow the line above, which still reads the step. That step points
                // toward 0, against the fling, so its negative drifts on in the fling's direction.
                drop(p->flingPan, TLD_Destroy);
            }
        } else if (p->inertia != 0 && p->mount == 0 && (p->shape < 5 || p->shape > 9)) {
            p->view.pan += p->inertia;
        } else if (p->cruise && p->mount == 0) {
            p->view.pan += p->cruiseSpeed;
        }
    }
    // Runs after all the motions, so the range check covers whatever they and the gestures wrote
    // before the view goes to the model.
    checkRange(p);
    Lentiq_SetPTZ_SubScreen(e->handle, e->index, p->view.pan, p->view.tilt, p->view.fov, p->view.roll, p->view.mountTilt);
}

void e360AutoAdjust(_VREvent *e)
{
    ParamsEvent360VR *p = P(e);
    if (isCartoonDrawing(e) || p->mount != 0)
        return;
    const bool served = p->shape == 0 || p->shape == 7 || p->shape == 8
        || (p->shape == 9 && (e->index == 0 || e->index == 1));
    if (!served)
        return;
    if (p->view.fov >= 85 && p->view.tilt > 0)
        defaultDewarpStat(e);
    else
        adjustEdge(e);
}

void e360SetDrawMode(_VREvent *, _ZKVR180DrawMode) {}

void e360SetMount(_VREvent *e, _ZKVRMount mount)
{
    ParamsEvent360VR *p = P(e);
    if (p->mount == mount)
        return;
    p->mount = mount;
    p->shape = 0;
    setDefault(p);
}

void e360SetShape(_VREvent *e, _ZKVRShape shape)
{
    ParamsEvent360VR *p = P(e);
    p->shape = shape;
    setDefault(p);
    const int k = e->index;
    // setDefault comes first, so the preset view is what remains for the dewarped sub-screens;
    // shape 8 leaves index 0 at the default.
    if ((shape == 9 && (k == 0 || k == 1)) || (shape == 8 && k >= 1 && k <= 5) || shape == 7)
        setDewarpStat(e);
}

void e360StartAutoCruise(_VREvent *e, double speed)
{
    ParamsEvent360VR *p = P(e);
    if (p->mount != 0)
        return;
    {
        EventLock lock(e);
        p->cruise = 1;
        p->cruiseSpeed = speed * 0.2;
        // Inertia would otherwise win over the cruise in e360RunStep, which applies one of the
        // two.
        p->inertia = 0;
    }
    if (p->shape == 0)
        defaultDewarpStat(e);
}

void e360StopAutoCruise(_VREvent *e)
{
    EventLock lock(e);
    P(e)->cruise = 0;
    P(e)->cruiseSpeed = 0;
}

void e360DisplayTarget(_VREvent *e, int x, int y, int w, int h)
{
    ParamsEvent360VR *p = P(e);
    double dx = 0, dy = 0;
    printTargetOffset(x, y, w, h, dx, dy);
    double angle = std::atan2(-dy, dx) * kRadToDeg;
    const double distance = std::sqrt(dx * dx + dy * dy);
    std::printf("pan : %f, tilt : %f -> angle : %f, distance = %f\n", p->view.pan, p->view.tilt, angle, distance);
    EventLock lock(e);
    drop(p->panAnimator, TLD_Destroy);
    drop(p->flingPan, TLD_Destroy);
    p->inertia = 0;
    p->cruise = 0;
    drop(p->tiltAnimator, TLD_Destroy);

    // Picture rows grow downward, hence the -dy above. A point straight above the centre gives
    // angle 90, then 270 here, and the target pan (270 + 180) % 360 = 90.
    angle = 360 - (angle < 0 ? angle + 360 : angle);
    std::printf("need roate : %f", angle);
    const double from = int(p->view.pan) % 360;
    const double to = (int(angle) % 360 + 180) % 360;
    std::printf("fromPan : %f - > %f", from, to);
    p->panAnimator = TLD_Create(1000, from, to);

    const double halfW = w / 2, halfH = h / 2;
    const double r = std::sqrt(halfW * halfW + halfH * halfH);
    // The tilt grows with the distance from the centre: 0 there and the limit in the corners.
    // Halfway to a corner, a limit of 50 gives 25.
    const double target = distance * tiltLimit(p) / r;
    p->tiltAnimator = TLD_Create(1000, p->view.tilt, target);
    std::printf("fromTilt : %f - > %f", p->view.tilt, target);
}


} // namespace

_VREvent *createEvent360VR(VRHANDLE handle, int index)
{
    _VREvent *e = allocateEvent(handle, index, sizeof(ParamsEvent360VR), dropAnimators);
    if (!e)
        return nullptr;
    ParamsEvent360VR *p = P(e);
    p->view.reserved = 1.0;
    p->view.fov = 180;
    // Below 0 means no pinch yet; with 0, a pinch arriving before the first touch down would
    // divide by it.
    p->pinchStart = -1;
    p->previousScale = -1;
    setDefault(p);
    e->setPTZ = e360SetPTZ;
    e->onTouchDown = e360TouchDown;
    e->onTouchUp = e360TouchUp;
    e->onTouchMove = e360TouchMove;
    e->onTouchPinch = e360TouchPinch;
    e->onTouchPinchScale = e360TouchPinchScale;
    e->onTouchFling = e360TouchFling;
    e->onAccelerometer = e360Accelerometer;
    e->onOrientation = e360Orientation;
    e->runStep = e360RunStep;
    e->autoAdjust = e360AutoAdjust;
    e->setDrawMode = e360SetDrawMode;
    e->setMount = e360SetMount;
    e->setShape = e360SetShape;
    e->startAutoCruise = e360StartAutoCruise;
    e->stopAutoCruise = e360StopAutoCruise;
    e->displayRect = displayRectCentre;
    e->displayTarget = e360DisplayTarget;
    return e;
}
