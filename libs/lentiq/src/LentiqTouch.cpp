// Routing of touch and sensor calls to the selected sub-screen's handler, and the direct
// positioning of the overview layouts (touching the circle or the panorama aims the chosen view).
#include <algorithm>
#include <cmath>

#include "LentiqContext.h"

namespace {

using namespace lentiq;

constexpr double kRadToDeg = 180.0 / 3.141592653589793;

// Returns true when the call was used up here, so the caller skips the normal handler. Two
// sub-screens are involved: ctx->selected is the one touched, and chosen is the model's own
// selected view, which gets aimed.
bool preDealWithTouchEvent(_Lentiq_CTxt *ctx, bool adjusting, float x, float y)
{
    _VRModel *m = ctx->model;
    if (!m || !m->getShape || !m->getSelectedSubScreenId || !m->getPTZ)
        return false;
    const int w = ctx->backingWidth;
    const int h = ctx->backingHeight;
    const int shape = m->getShape(m);
    const int chosen = m->getSelectedSubScreenId(m);
    if (chosen < 0 || chosen >= LENTIQ_HANDLERS)
        return false;
    _VREvent *handler = ctx->handlers[chosen];
    if (!handler || !handler->setPTZ || !handler->autoAdjust)
        return false;
    const bool onPanorama = shape == 9 && ctx->selected >= 2;
    const bool onCircle = shape == 8 && ctx->selected == 0;
    if (!onPanorama && !onCircle)
        return false;
    if (adjusting) {
        handler->autoAdjust(handler);
        return true;
    }
    // Pan and tilt are replaced below; fov and roll are read so that they can be handed back
    // unchanged.
    double pan = 0, tilt = 0, fov = 0, roll = 0;
    m->getPTZ(m, chosen, &pan, &tilt, &fov, &roll);
    if (onPanorama) {
        const int strip = h / 3;
        if (w <= 0 || strip <= 0)
            return false;
        // The strip is the bottom third. With w = 1200, h = 900 and fov = 40, a touch at (600,
        // 750) gives pan 360 and tilt 45 * 150 / 300 + 5 = 27.5. Pan runs from 180 to 540 and is
        // not wrapped here.
        handler->setPTZ(handler, x * 360.0 / w + 180, (90 - fov - 5) * (h - y) / strip + 5, fov, roll);
        return true;
    }
    const int circleW = 2 * w / 3;
    const int circleH = 2 * h / 3;
    const double quarter = std::min(circleW, circleH) / 4.0;
    if (quarter <= 0)
        return false;
    const double dx = x - circleW / 2.0;
    const double dy = y - circleH / 2.0;
    const double angle = std::atan2(dy, dx) * kRadToDeg;
    // Distance from the centre becomes tilt, 60 degrees at one quarter of the circle's smaller
    // side. For a 900 by 900 surface the centre is (300, 300) and quarter is 150, so a touch at
    // (450, 300) gives pan 90 and tilt 60; from 225 pixels outwards tilt stays at 90.
    const double t = std::clamp(std::sqrt(dx * dx + dy * dy) * 60 / quarter, 0.0, 90.0);
    handler->setPTZ(handler, angle + 90, t, fov, roll);
    return true;
}

} // namespace

// Answers 1 just when an overview layout used the touch; 0 also covers a touch passed on to the
// handler.
int Lentiq_OnTouchDown(VRHANDLE handle, float x, float y)
{
    HandleRef ctx(handle);
    if (!ctx)
        return 0;
    _VRModel *m = ctx->model;
    // The sub-screen is picked on touch down and not looked up again by moves, so a drag stays
    // with the overview where it began, even after leaving its area.
    ctx->selected = m && m->checkSubScreenId ? m->checkSubScreenId(m, int(x), int(y)) : 0;
    if (preDealWithTouchEvent(ctx.get(), false, x, y))
        return 1;
    if (_VREvent *h = selectedHandler(ctx.get()); h && h->onTouchDown)
        h->onTouchDown(h, x, y);
    return 0;
}

int Lentiq_OnTouchMove(VRHANDLE handle, float x, float y)
{
    HandleRef ctx(handle);
    if (!ctx)
        return 0;
    if (preDealWithTouchEvent(ctx.get(), false, x, y))
        return 1;
    if (_VREvent *h = selectedHandler(ctx.get()); h && h->onTouchMove)
        h->onTouchMove(h, x, y);
    return 0;
}

int Lentiq_AutoAdjust(VRHANDLE handle)
{
    HandleRef ctx(handle);
    if (!ctx)
        return 0;
    // The coordinates are unused when adjusting, hence the zeros.
    if (preDealWithTouchEvent(ctx.get(), true, 0, 0))
        return 1;
    if (_VREvent *h = selectedHandler(ctx.get()); h && h->autoAdjust)
        h->autoAdjust(h);
    return 0;
}

namespace {

// Calls one operation of the selected handler when both exist.
template <typename... Args, typename... Values>
void toSelected(VRHANDLE handle, void (*_VREvent::*operation)(_VREvent *, Args...), Values... values)
{
    HandleRef ctx(handle);
    if (!ctx)
        return;
    if (_VREvent *h = selectedHandler(ctx.get()); h && h->*operation)
        (h->*operation)(h, values...);
}

} // namespace

// The overview positioning is not consulted here; the event goes straight to the selected handler.
void Lentiq_OnTouchUp(VRHANDLE handle, float x, float y)
{
    toSelected(handle, &_VREvent::onTouchUp, x, y);
}

void Lentiq_OnTouchPinch(VRHANDLE handle, float x1, float y1, float x2, float y2)
{
    toSelected(handle, &_VREvent::onTouchPinch, x1, y1, x2, y2);
}

void Lentiq_OnTouchPinchScale(VRHANDLE handle, float scale)
{
    toSelected(handle, &_VREvent::onTouchPinchScale, scale);
}

void Lentiq_OnTouchFling(VRHANDLE handle, float velocityX, float velocityY)
{
    toSelected(handle, &_VREvent::onTouchFling, velocityX, velocityY);
}

void Lentiq_OnAccelerometer(VRHANDLE handle, float x, float y, float z)
{
    toSelected(handle, &_VREvent::onAccelerometer, x, y, z);
}

void Lentiq_OnOrientation(VRHANDLE handle, float a, float b, float c)
{
    toSelected(handle, &_VREvent::onOrientation, a, b, c);
}
