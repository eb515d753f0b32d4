#pragma once

namespace lentiq {

// The lower bound when the value is below it, else the upper bound when above it.
inline double clampValue(double v, double lo, double hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

} // namespace lentiq
