/*
 * Creates and destroys the event handlers and holds the motion they share. For the pan and zoom
 * view, gestures write targets into a PanZoomState, and panZoomStep moves the current values
 * toward them once per call, with a running rebound taking precedence. None of the pan and zoom
 * functions takes the event lock itself, so a caller that frees or steps rebounds has to hold it
 * where another thread may do the same.
 */
#include "EventCommon.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Lentiq.h"

namespace lentiq {

_VREvent *allocateEvent(VRHANDLE handle, int index, int paramsSize, void (*dropAnimators)(void *params))
{
    auto *event = static_cast<_VREvent *>(VR_Malloc(sizeof(_VREvent)));
    if (!event)
        return nullptr;
    std::memset(event, 0, sizeof(*event));
    event->params = VR_Malloc(paramsSize);
    if (!event->params) {
        VR_Free(event);
        return nullptr;
    }
    std::memset(event->params, 0, size_t(paramsSize));
    // Needs an EventParamsHeader as the first member of the params type; destroyEvent relies on
    // the same layout.
    static_cast<EventParamsHeader *>(event->params)->dropAnimators = dropAnimators;
    event->handle = handle;
    event->index = index;
    VRLock_Create(&event->lock);
    return event;
}

double viewWidthOf(VRHANDLE handle)
{
    int width = 0;
    Lentiq_getViewSize(handle, &width, nullptr);
    return width > 0 ? double(width) : kDefaultViewWidth;
}

bool orientationChanged(float (&last)[3], float a, float b, float c, float &deltaA, float &deltaC)
{
    deltaA = a - last[0];
    const float deltaB = b - last[1];
    deltaC = c - last[2];
    // Stored even when the jump is refused, so a wrap from 350 to 5 loses one event and the next
    // is compared with 5.
    last[0] = a;
    last[1] = b;
    last[2] = c;
    return !(std::fabs(deltaA) > 20 || std::fabs(deltaB) > 20 || std::fabs(deltaC) > 20);
}

void printTargetOffset(int x, int y, int width, int height, double &dx, double &dy)
{
    dy = double(y) - height / 2;
    dx = double(x) - width / 2;
    std::printf("rect center(%f, %f)\n", double(x), double(y));
    std::printf("image center(%f, %f)\n", double(width / 2), double(height / 2));
    std::printf("dy : %f, dx = %f\n", dy, dx);
}

void displayRectCentre(_VREvent *event, int x0, int y0, int x1, int y1, int width, int height)
{
    if (event->displayTarget)
        event->displayTarget(event, (x0 + x1) / 2, (y0 + y1) / 2, width, height);
}

void panZoomInit(PanZoomState &s)
{
    std::memset(&s, 0, sizeof(s));
    s.zoomTarget = s.zoom = s.zoomAtStart = 1.0;
    s.pinchStart = -1.0;
}

void panZoomStopRebounds(PanZoomState &s)
{
    TR_Destroy(s.reboundX);
    TR_Destroy(s.reboundY);
    s.reboundX = s.reboundY = nullptr;
}

void panZoomTouchDown(PanZoomState &s, float x, float y)
{
    s.touchStartX = x;
    s.touchStartY = y;
    s.pinch = 0;
    // Takes the target, not the zoom shown, so a pinch during easing builds on where the zoom was
    // heading.
    s.zoomAtStart = s.zoomTarget;
    s.pinchStart = -1.0;
    s.lastX = x;
    s.lastY = y;
}

void panZoomDrag(_VREvent *event, PanZoomState &s, float x, float y, void (*stepY)(_VREvent *, double),
                 void (*stepX)(_VREvent *, double))
{
    if (s.pinch)
        return;
    stepY(event, -(x - s.lastX) * kDragFactor);
    stepX(event, -(y - s.lastY) * kDragFactor);
    s.lastX = x;
    s.lastY = y;
}

void panZoomFling(_VREvent *event, PanZoomState &s, float vx, float vy, void (*stepY)(_VREvent *, double),
                  void (*stepX)(_VREvent *, double))
{
    stepY(event, vx / -100.0 * kDragFactor);
    // stepY may clear the flag, as the one in Event180VR.cpp does, so it is set again after each
    // call.
    s.fling = 1;
    stepX(event, vy / -20.0 * kDragFactor);
    s.fling = 1;
}

double panZoomStepScale(const PanZoomState &s)
{
    return s.zoom > 2 ? s.zoom / 2 : 1.0;
}

namespace {

void moveToward(double &current, double target, double step)
{
    if (current < target)
        current = current + step > target ? target : current + step;
    else if (current > target)
        current = current - step < target ? target : current - step;
}

void easeAngle(double &current, double target, bool fling)
{
    const double diff = std::fabs(current - target);
    // A distance of 20 gives 4, then 8 normally or 1.33 after a fling. The lower limit makes the
    // angle arrive instead of closing in forever.
    double step = diff > 50 ? 10.0 : diff / 5;
    step = fling ? step / 3 : step * 2;
    step = clampValue(step, 0.10000000149011612, 10.0);
    moveToward(current, target, step);
}

} // namespace

void panZoomStep(PanZoomState &s)
{
    // The slow rate goes with targets below 1: from 1 to 0.25 takes about 20 steps, from 1 to 10
    // takes 24.
    moveToward(s.zoom, s.zoomTarget, s.zoomTarget >= 1 ? 0.38 : 0.0375);
    easeAngle(s.currentX, s.targetX, s.fling);
    easeAngle(s.currentY, s.targetY, s.fling);
    easeAngle(s.currentRotation, s.targetRotation, s.fling);
    if (s.reboundX) {
        // Replaces the value eased above for as long as the rebound lasts.
        s.currentX = TR_GetStepValue(s.reboundX);
        if (TR_IsFinished(s.reboundX)) {
            TR_Destroy(s.reboundX);
            s.reboundX = nullptr;
        }
    }
    if (s.reboundY) {
        s.currentY = TR_GetStepValue(s.reboundY);
        if (TR_IsFinished(s.reboundY)) {
            TR_Destroy(s.reboundY);
            s.reboundY = nullptr;
        }
    }
}

} // namespace lentiq

void destroyEvent(_VREvent *event)
{
    if (!event)
        return;
    // The animators are reached through params and the lock lies inside the event, so each is
    // released before its holder.
    auto *header = static_cast<lentiq::EventParamsHeader *>(event->params);
    if (header && header->dropAnimators)
        header->dropAnimators(event->params);
    VR_Free(event->params);
    VRLock_Destroy(&event->lock);
    VR_Free(event);
}
