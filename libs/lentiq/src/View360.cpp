/*
 * Limits a view's angles to what its mount and shape allow, and builds the view they start from.
 * The mount decides first: 1, 2 and 3 have limits of their own, and the shape table serves the
 * remaining values. A start view passes through the same limits before it is handed back.
 */
#include "View360.h"

#include "Clamp.h"

namespace lentiq {

void view360Range(View360 &v, int mount, int shape, RangeRules rules)
{
    // Pan is limited for these two mounts alone; elsewhere it stays as given.
    if (mount == 2 || mount == 3) {
        v.pan = clampValue(v.pan, 0, 180);
        v.tilt = clampValue(v.tilt, 0, 180);
        v.fov = clampValue(v.fov, 5, 90);
        return;
    }
    if (mount == 1) {
        v.tilt = clampValue(v.tilt, 0, 90);
        v.fov = shape == 5 ? 90 : clampValue(v.fov, 5, 90);
        return;
    }
    const bool model = rules == RangeRules::Model;
    switch (shape) {
    case 0:
        v.tilt = clampValue(v.tilt, 0, 90);
        v.fov = clampValue(v.fov, 5, 90);
        break;
    case 1:
    case 2:
        v.tilt = shape == 1 ? clampValue(v.tilt, 60, 100) : clampValue(v.tilt, -100, -60);
        v.fov = 90;
        // Under the handler's rules the roll stays as it was.
        if (model)
            v.roll = 0;
        break;
    case 3:
        v.tilt = clampValue(v.tilt, -45, 45);
        v.fov = 90;
        break;
    case 4:
        v.tilt = clampValue(v.tilt, -10, 10);
        v.fov = 90;
        break;
    case 5:
    case 6:
        // Handlers pin these two shapes to one tilt and field of view, while the model lets both
        // move.
        if (!model) {
            v.tilt = 0;
            v.fov = 90;
            break;
        }
        v.tilt = clampValue(v.tilt, 0, 90);
        v.fov = clampValue(v.fov, 5, 90);
        break;
    case 7:
    case 8:
    case 9:
        v.tilt = clampValue(v.tilt, 0, 90);
        // The start value of 90 set by view360Default therefore comes out as 40 for these shapes.
        v.fov = clampValue(v.fov, 5, 40);
        break;
    default:
        v.tilt = clampValue(v.tilt, 0, 90);
        v.fov = clampValue(v.fov, 5, 90);
        break;
    }
}

void view360Default(View360 &v, int mount, int shape, RangeRules rules)
{
    v.pan = 90;
    v.fov = 90;
    if (mount == 0) {
        switch (shape) {
        case 1: v.tilt = 75; break;
        case 2: v.tilt = -75; break;
        case 5: v.pan = 0; break; // the panorama keeps its tilt
        default: v.tilt = 0; break;
        }
    } else if (mount == 3) {
        v.tilt = -90;
    } else {
        v.tilt = 90;
    }
    v.roll = 0;
    v.mountTilt = 0;
    view360Range(v, mount, shape, rules);
}

} // namespace lentiq
