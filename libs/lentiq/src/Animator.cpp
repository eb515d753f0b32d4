/*
 * Produces a value that moves from a start to an end over a series of calls, in two motions: TLD
 * slows down toward the end, while TR runs to the end, swings back a fifth of the way and returns.
 * The create functions work out signed step sizes, and each get-step call moves the stored value
 * once and shapes the next step. Callers take the value first and then ask whether the motion is
 * finished, because the finishing call still returns the end value.
 */
#include "Animator.h"

#include <algorithm>

#include "VRLock.h"

namespace {

// True once the value has reached or passed the end in the direction from the reference.
bool arrived(double current, double reference, double end)
{
    return end > reference ? current >= end : current <= end;
}

} // namespace

TLDAnimator *TLD_Create(int time, double start, double end)
{
    auto *a = static_cast<TLDAnimator *>(VR_Malloc(sizeof(TLDAnimator)));
    if (!a)
        return nullptr;
    // One step stands for 20 units of time, and the + 1 keeps the divisor above zero for times
    // from 0 to 19. From 0 to 100 in 180 gives base 100 / 10 = 10; the values are then 50, 70,
    // 89.8 and 100.
    const double base = (end - start) / (time / 20 + 1);
    a->start = start;
    a->end = end;
    a->time = time;
    a->current = start;
    a->finished = 0;
    a->decrement = base / 50.0;
    a->step = 5.0 * base;
    // Steps carry the sign of the motion, so for a falling value the larger step is the lower
    // bound.
    if (base > 0) {
        a->lowerStep = base / 5.0;
        a->upperStep = 2.0 * base;
    } else {
        a->lowerStep = 2.0 * base;
        a->upperStep = base / 5.0;
    }
    return a;
}

double TLD_GetStepValue(TLDAnimator *a)
{
    if (!a)
        return 0.0;
    a->current += a->step;
    if (arrived(a->current, a->start, a->end)) {
        a->current = a->end;
        a->finished = 1;
        return a->end;
    }
    a->step -= a->decrement;
    a->step = std::min(a->step, a->upperStep);
    a->step = std::max(a->step, a->lowerStep);
    return a->current;
}

int TLD_IsFinished(const TLDAnimator *a)
{
    return a ? a->finished : 1;
}

void TLD_Destroy(TLDAnimator *a)
{
    VR_Free(a);
}

TRAnimator *TR_Create(int time, double start, double end)
{
    auto *a = static_cast<TRAnimator *>(VR_Malloc(sizeof(TRAnimator)));
    if (!a)
        return nullptr;
    const double span = end - start;
    a->start = start;
    a->end = end;
    a->rebound = end - span / 5.0;
    a->time = time;
    a->current = start;
    a->finished = 0;
    // The whole path is 1.4 spans: one to the end, a fifth back and a fifth forward again.
    a->baseStep = (span * 2.0 / 5.0 + span) / (time / 20 + 1);
    a->increment = a->baseStep / 10.0;
    a->step = a->baseStep;
    if (a->baseStep > 0) {
        a->lowerStep = a->baseStep / 10.0;
        a->upperStep = 1.5 * a->baseStep;
    } else {
        a->lowerStep = 1.5 * a->baseStep;
        a->upperStep = a->baseStep / 10.0;
    }
    a->phase = 0;
    return a;
}

double TR_GetStepValue(TRAnimator *a)
{
    if (!a)
        return 0.0;
    switch (a->phase) {
    case 0:
        a->current += a->step;
        if (arrived(a->current, a->start, a->end)) {
            a->current = a->end;
            a->step = a->increment + a->baseStep;
            a->phase = 1;
            return a->end;
        }
        a->step += a->increment;
        break;
    case 1:
        a->current -= a->step;
        if (a->rebound > a->end ? a->current >= a->rebound : a->current <= a->rebound) {
            a->current = a->rebound;
            a->step = a->baseStep * 0.5;
            a->phase = 2;
            return a->rebound;
        }
        a->step -= 1.2 * a->increment;
        break;
    case 2:
        a->current += a->step;
        if (arrived(a->current, a->rebound, a->end)) {
            a->current = a->end;
            a->step = a->increment + a->baseStep;
            a->phase = 3;
            return a->end;
        }
        a->step += a->increment;
        break;
    default:
        // The call after the second arrival marks the end, so even a start equal to the end takes
        // four calls.
        a->current = a->end;
        a->finished = 1;
        return a->end;
    }
    a->step = std::max(a->step, a->lowerStep);
    a->step = std::min(a->step, a->upperStep);
    return a->current;
}

int TR_IsFinished(const TRAnimator *a)
{
    return a ? a->finished : 1;
}

void TR_Destroy(TRAnimator *a)
{
    VR_Free(a);
}
