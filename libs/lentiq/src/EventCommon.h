#pragma once
// Pieces the touch handlers share: allocation, the eased pan-and-zoom state of the 180-degree and
// flat handlers, sensor bookkeeping and small numeric helpers.
#include "Animator.h"
#include "Clamp.h"
#include "VREvent.h"

namespace lentiq {

// Drag and fling distances are scaled against this width when the view size is not known yet.
constexpr double kDefaultViewWidth = 1024.0;
// Degrees per point of finger travel for the 180-degree and flat views (4/9 in single precision).
constexpr double kDragFactor = 0.4444444477558136;

// Every handler's parameter record starts with this, so destroyEvent can drop running animators.
struct EventParamsHeader {
    void (*dropAnimators)(void *params);
};

// A zero-filled handler with its recursive lock and a zero-filled parameter record (owned).
_VREvent *allocateEvent(VRHANDLE handle, int index, int paramsSize, void (*dropAnimators)(void *params));

class EventLock
{
public:
    explicit EventLock(_VREvent *event) : m_event(event) { VRLock_Lock(&m_event->lock); }
    ~EventLock() { VRLock_UnLock(&m_event->lock); }
    EventLock(const EventLock &) = delete;
    EventLock &operator=(const EventLock &) = delete;

private:
    _VREvent *m_event;
};

// The width given to Lentiq_Init, or the default width before it.
double viewWidthOf(VRHANDLE handle);

// Remembers the three angles; false when any of them jumped by more than 20 since the last call.
bool orientationChanged(float (&last)[3], float a, float b, float c, float &deltaA, float &deltaC);

// Prints where a target lies against the picture's centre; answers its offset from the centre.
void printTargetOffset(int x, int y, int width, int height, double &dx, double &dy);
// The display-rectangle operation of every handler: aim at the rectangle's centre.
void displayRectCentre(_VREvent *event, int x0, int y0, int x1, int y1, int width, int height);

// Targets and current values that ease toward them once per frame.
struct PanZoomState {
    float lastY;
    float lastX;
    double zoomTarget;
    double zoom;
    double targetX;
    double targetY;
    double targetRotation;
    double currentX;
    double currentY;
    double currentRotation;
    int32_t fling;
    double touchStartX;
    double touchStartY;
    int32_t pinch;
    double zoomAtStart;
    double pinchStart;
    TRAnimator *reboundX;
    TRAnimator *reboundY;
};

void panZoomInit(PanZoomState &s);
// Called under the handler lock.
void panZoomStopRebounds(PanZoomState &s);
void panZoomTouchDown(PanZoomState &s, float x, float y);
// The drag as angle steps, horizontal movement to Y and vertical to X.
void panZoomDrag(_VREvent *event, PanZoomState &s, float x, float y, void (*stepY)(_VREvent *, double),
                 void (*stepX)(_VREvent *, double));
void panZoomFling(_VREvent *event, PanZoomState &s, float vx, float vy, void (*stepY)(_VREvent *, double),
                  void (*stepX)(_VREvent *, double));
// One frame of easing; called under the handler lock.
void panZoomStep(PanZoomState &s);
// Divisor of an angle step: zoomed-in views move slower.
double panZoomStepScale(const PanZoomState &s);

} // namespace lentiq
