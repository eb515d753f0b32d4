#pragma once
// Two animators that move one value from a start to an end, one step per drawn frame:
// TLD slows down toward the end, TR overshoots, comes back to a rebound point and settles.
#include "LentiqExport.h"

LENTIQ_EXTERN_C_BEGIN

typedef struct _TLDAnimator {
    double start;
    double end;
    int32_t time;
    double current;
    int32_t finished;
    double decrement;
    double step;
    double lowerStep;
    double upperStep;
} TLDAnimator;

typedef struct _TRAnimator {
    double start;
    double end;
    double rebound;
    int32_t time;
    double current;
    int32_t finished;
    double baseStep;
    double increment;
    double step;
    double lowerStep;
    double upperStep;
    int32_t phase;
} TRAnimator;

LENTIQ_API TLDAnimator *TLD_Create(int time, double start, double end);
LENTIQ_API double TLD_GetStepValue(TLDAnimator *animator);
LENTIQ_API int TLD_IsFinished(const TLDAnimator *animator);
LENTIQ_API void TLD_Destroy(TLDAnimator *animator);

LENTIQ_API TRAnimator *TR_Create(int time, double start, double end);
LENTIQ_API double TR_GetStepValue(TRAnimator *animator);
LENTIQ_API int TR_IsFinished(const TRAnimator *animator);
LENTIQ_API void TR_Destroy(TRAnimator *animator);

LENTIQ_EXTERN_C_END
