// The 360-degree model: a fisheye that sees a whole hemisphere, laid on a sphere, a cylinder or
// unrolled into panoramas, in up to six sub-screens with their own pan, tilt and zoom.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "FishEyeConfig.h"
#include "LentiqOpenGL.h"
#include "ModelCommon.h"
#include "VRLock.h"
#include "View360.h"

namespace {

using namespace lentiq;

constexpr int kMounts = 4;
constexpr int kShapes = 11;
// Generate calls a shape change takes: blends at 1/30 to 29/30, then the 30th call delivers the
// plain target mesh.
constexpr int kTransitionSteps = 30;
// One panorama turn in hundredths of a mesh unit. drawView moves the strip by -pan / 100, so
// adding this value to the pan shifts it by 6.283 units, which is 2π.
constexpr double kPanoramaTurn = 628.3185307179587;

using ParamsPTZ = View360;

// The five values a shape transition interpolates, in this order.
struct ViewValues {
    // The brace lists in this file fill these by position, so a reordering would silently swap
    // angles.
    double pan, roll, tilt, mountTilt, fov;
};

// Zero-filled at creation, and freed as one block by deleteModel. Vertex sets reached from here
// must be released before that, because nothing else points to them.
struct Params360VRModel {
    int32_t mount;
    int32_t shape;
    ParamsPTZ sub[VRMODEL_MAX_SUBSCREENS];
    // Size of the set m360GenerateVertices returned last, which m360DrawSelf draws with.
    // Generating therefore has to come before drawing.
    int32_t triangles;
    // Built on first use, at index mount * kShapes + shape: mount 1 with shape 5 sits at 16. Later
    // changes to the config don't reach a mesh already stored here until the cache is cleared.
    ZKVRVertices *cache[kMounts * kShapes];
    _FishEyeConfig *config;
    // These may stay different after a transition has ended, so compare them together with step.
    int32_t from;
    int32_t to;
    int32_t step;
    ZKVRVertices *transition;
    ViewValues start;
    ViewValues current;
    int32_t selected;
};

Params360VRModel *P(_VRModel *m)
{
    return static_cast<Params360VRModel *>(m->params);
}

const ParamsPTZ kInitialPTZ = {0.0, 0.0, 1.0, 0.0, 0.0, 180.0};

void checkRange(const Params360VRModel *p, ParamsPTZ &s)
{
    view360Range(s, p->mount, p->shape, RangeRules::Model);
}

void setDefault(const Params360VRModel *p, ParamsPTZ &s)
{
    view360Default(s, p->mount, p->shape, RangeRules::Model);
}

// Returns a set the model keeps owning. A failed build leaves the slot null, so the next call
// tries again.
ZKVRVertices *normalVertices(Params360VRModel *p, int mount, int shape)
{
    if (mount < 0 || mount >= kMounts || shape < 0 || shape >= kShapes)
        return nullptr;
    // These three layouts show the same mesh as shape 0 through several viewports, so they share
    // its slot instead of building copies.
    if (mount == 0 && shape >= 7 && shape <= 9)
        shape = 0;
    ZKVRVertices *&slot = p->cache[mount * kShapes + shape];
    if (!slot)
        slot = convertMesh(GridMesh_Create_360VR(p->config, mount, shape), true);
    return slot;
}

// Besides steps left, this needs a blended set to exist. If a blend could not be allocated,
// drawing falls back to the stored view, which suits the plain mesh that is returned instead.
bool transitionRunning(const Params360VRModel *p)
{
    return p->from != p->to && p->step <= kTransitionSteps - 1 && p->transition;
}

// Must run before p->shape is overwritten, since the old shape is taken from there. The end of the
// movement isn't stored: m360GenerateVertices reads it from sub[0] on each step, so a PTZ change
// during the transition is followed.
void startTransition(Params360VRModel *p, int newShape, const ViewValues &start)
{
    p->from = p->shape;
    p->to = newShape;
    p->step = 0;
    p->start = start;
    p->current = start;
}

// --- operations -------------------------------------------------------------------------

void m360Init(_VRModel *m)
{
    Params360VRModel *p = P(m);
    p->mount = 0;
    for (ParamsPTZ &s : p->sub) {
        s = kInitialPTZ;
        setDefault(p, s);
    }
}

void m360ClearVertices(_VRModel *m)
{
    Params360VRModel *p = P(m);
    releaseVertexSets(p->cache, kMounts * kShapes);
    releaseVertices(p->transition);
    p->transition = nullptr;
}

void m360Release(_VRModel *m)
{
    m360ClearVertices(m);
    deleteModel(m);
}

void m360SetCameraMount(_VRModel *m, _ZKVRMount mount)
{
    Params360VRModel *p = P(m);
    if (mount < 0 || mount >= kMounts || mount == p->mount)
        return;
    p->mount = mount;
    // Shape 0 is the one shape mounts 2 and 3 offer, as m360SetShape refuses changes there.
    // Returning early for an equal mount keeps the current shape.
    p->shape = 0;
}

_ZKVRMount m360GetCameraMount(_VRModel *m) { return P(m)->mount; }
_ZKVRShape m360GetShape(_VRModel *m) { return P(m)->shape; }

void m360SetShape(_VRModel *m, _ZKVRShape shape)
{
    Params360VRModel *p = P(m);
    if (shape < 0 || shape >= kShapes || shape == p->shape)
        return;
    if (p->mount == 2 || p->mount == 3)
        return;
    // Start and target are the same fixed view here, so the mesh changes form while the camera
    // stands still, unless the PTZ is changed meanwhile.
    if (p->mount == 1) {
        ParamsPTZ &s = p->sub[0];
        s.pan = 90;
        s.roll = 0;
        s.tilt = 90;
        s.mountTilt = 0;
        s.fov = 90;
        startTransition(p, shape, {90, 0, 90, 0, 90});
        p->shape = shape;
        return;
    }
    // Equal ends mean no transition. The sphere mesh is used at once, and the preselected view is
    // 1 for shape 8, whose view 0 is a fixed picture, and 0 for shape 9.
    if (shape == 9 || shape == 8) {
        p->from = p->to = shape;
        p->selected = shape == 8 ? 1 : 0;
    } else {
        const ParamsPTZ &s = p->sub[0];
        double pan = s.pan;
        // drawView turns shape 1 by -pan and shape 2 by +pan. With pan 30, shape 1 is turned by
        // -30; starting shape 2 at -30 gives the same turn, so the picture doesn't jump, and it
        // then moves through 0 to 30.
        if ((p->shape == 1 && shape == 2) || (p->shape == 2 && shape == 1))
            pan = -pan;
        if (shape == 5)
            pan = 0;
        startTransition(p, shape, {pan, s.roll, s.tilt, s.mountTilt, s.fov});
        p->selected = 0;
    }
    p->shape = shape;
}

// Advances the transition by one step per call, so the number of calls sets its length, not the
// clock. The result is the blended set or a cached one; both stay owned by the model. If an end
// mesh or the blend buffer is unavailable, the plain mesh of the current shape is returned.
ZKVRVertices *m360GenerateVertices(_VRModel *m)
{
    Params360VRModel *p = P(m);
    if (p->step < kTransitionSteps)
        ++p->step;
    if (p->step < kTransitionSteps && p->from != p->to) {
        ZKVRVertices *from = normalVertices(p, p->mount, p->from);
        ZKVRVertices *to = normalVertices(p, p->mount, p->to);
        if (from && to) {
            // The buffer is reused between steps and replaced when the target has a different
            // size, because the copies below write as much as the target holds.
            if (p->transition && p->transition->numTriangles != to->numTriangles) {
                releaseVertices(p->transition);
                p->transition = nullptr;
            }
            if (!p->transition)
                p->transition = allocateVertices(to->numTriangles, to->depth);
            if (p->transition) {
                ZKVRVertices *t = p->transition;
                // Texture coordinates come from the target from the first step; just the positions
                // move.
                std::memcpy(t->texCoords, to->texCoords, size_t(to->numTriangles) * 6 * sizeof(float));
                const int n = to->numTriangles * 9;
                const int fromN = from->numTriangles * 9;
                const double k = double(p->step) / kTransitionSteps;
                // Nine floats per triangle. With 100 triangles in the old mesh and 150 in the new
                // one, floats 0 to 899 are blended and 900 to 1349 are zero, which collapses the
                // surplus triangles into a point until the plain mesh takes over.
                for (int i = 0; i < n; ++i)
                    t->positions[i] = i < fromN ? float(from->positions[i] + (to->positions[i] - from->positions[i]) * k)
                                                : 0.0f;
                const ParamsPTZ &s = p->sub[0];
                const ViewValues target = {s.pan, s.roll, s.tilt, s.mountTilt, s.fov};
                p->current.pan = p->start.pan + (target.pan - p->start.pan) * k;
                p->current.roll = p->start.roll + (target.roll - p->start.roll) * k;
                p->current.tilt = p->start.tilt + (target.tilt - p->start.tilt) * k;
                p->current.mountTilt = p->start.mountTilt + (target.mountTilt - p->start.mountTilt) * k;
                p->current.fov = p->start.fov + (target.fov - p->start.fov) * k;
                p->triangles = t->numTriangles;
                return t;
            }
        }
    }
    // Reached at the last step too: dropping the blend here makes transitionRunning false, so
    // drawing returns to the stored PTZ values.
    releaseVertices(p->transition);
    p->transition = nullptr;
    ZKVRVertices *set = normalVertices(p, p->mount, p->shape);
    p->triangles = set ? set->numTriangles : 0;
    return set;
}

// One view of sub-screen s; basePan replaces the stored pan (panoramas compute their own).
void drawView(_VRModel *m, int s, double basePan, int mvpLoc, int offsetLoc, double panShift, int triangles)
{
    Params360VRModel *p = P(m);
    const ParamsPTZ &sp = p->sub[s];
    const double w = m->backingWidth;
    const double h = m->backingHeight;
    double pan = basePan + panShift, roll = sp.roll, tilt = sp.tilt, mountTilt = sp.mountTilt, fov = sp.fov;
    double xScale = 1.0, yScale = 1.0;
    // The large picture of shape 8 is a fixed overview that ignores its stored PTZ.
    if (p->shape == 8 && s == 0) {
        pan = roll = tilt = mountTilt = 0;
        fov = 91;
    }
    // The strip below shape 9 is centred by half a turn of pan and scaled to show one whole turn.
    // At 1600 x 900, xScale is 0.566, so 6.283 units shrink to 3.556; the projection factor 0.5625
    // makes that 2, the full clip width.
    if (p->shape == 9 && s >= 2) {
        pan = 314.1592653589793;
        roll = tilt = mountTilt = 0;
        fov = 90;
        xScale = w / h * 2 * 100 / kPanoramaTurn;
        yScale = 1.21;
    }
    // The interpolated values replace basePan and the stored view. For shape 7 the four quadrants
    // start from one common view, 90 degrees of pan apart.
    if (transitionRunning(p)) {
        pan = p->current.pan + (p->shape == 7 ? 90.0 * s : panShift);
        roll = p->current.roll;
        tilt = p->current.tilt;
        mountTilt = p->current.mountTilt;
        fov = p->current.fov;
    }

    ProjectionMatrix mvp;
    ProjectionMatrix_init(&mvp);
    double zOffset = -1.0;
    const bool sphere = p->mount == 0
        && (p->shape == 0 || p->shape == 7 || p->shape == 8 || (p->shape == 9 && s < 2));
    // Above 40 the zoom moves the camera while the projection stays at 90 degrees: fov 90 gives
    // zOffset -1 and a turn of exactly -tilt, fov 140 gives -2.12. From 40 down the camera rests
    // at 0.12 and the projection narrows. Both formulas meet at 40, with zOffset 0.12, a = 59.5 *
    // (tilt + 17) and a projection of 90, so a change to one needs the matching change in the
    // other or the zoom will jump there.
    if (sphere) {
        double a;
        if (fov > 40) {
            const double r = fov - 90;
            zOffset = -1.12 * r / 50 - 1;
            a = (r * 30.5 / 50 + 90) * (tilt - 17 * r / 50);
            fov = 90;
        } else {
            zOffset = 0.12;
            a = ((fov - 40) * -16 / 35 + 59.5) * (tilt + 30 * (fov - 40) / 35 + 17);
            fov = fov + 50;
        }
        ProjectionMatrix_rotateZAxis(&mvp, roll);
        ProjectionMatrix_rotateZAxis(&mvp, 90 - pan);
        ProjectionMatrix_rotateXAxis(&mvp, -a / 90);
    } else if (p->mount == 0) {
        switch (p->shape) {
        case 1:
            ProjectionMatrix_rotateZAxis(&mvp, roll);
            ProjectionMatrix_rotateZAxis(&mvp, -pan);
            ProjectionMatrix_rotateXAxis(&mvp, tilt);
            ProjectionMatrix_translate(&mvp, 0, -0.2, 0.55);
            break;
        case 2:
            ProjectionMatrix_rotateZAxis(&mvp, roll);
            ProjectionMatrix_rotateZAxis(&mvp, pan);
            ProjectionMatrix_rotateXAxis(&mvp, tilt);
            ProjectionMatrix_translate(&mvp, 0, 0.2, 0.55);
            break;
        case 3:
            ProjectionMatrix_rotateYAxis(&mvp, pan);
            ProjectionMatrix_rotateXAxis(&mvp, tilt);
            ProjectionMatrix_translate(&mvp, 0, 0, 1.2);
            break;
        case 4:
            ProjectionMatrix_rotateYAxis(&mvp, -pan);
            ProjectionMatrix_rotateXAxis(&mvp, -tilt);
            ProjectionMatrix_translate(&mvp, 0, 0, -1.2);
            break;
        // Flat strips: pan slides them sideways, and tilt and roll have no effect.
        case 5:
        case 6:
        case 9:
            ProjectionMatrix_translate(&mvp, -pan / 100, 0, 0);
            break;
        default:
            break;
        }
    } else if (p->mount == 1) {
        // Shape 5 gets no rotation under this mount and is seen straight on.
        if (p->shape != 5) {
            ProjectionMatrix_rotateZAxis(&mvp, roll);
            ProjectionMatrix_rotateXAxis(&mvp, mountTilt - 90);
            ProjectionMatrix_rotateZAxis(&mvp, 90 - pan);
            ProjectionMatrix_rotateXAxis(&mvp, tilt);
        }
    } else if (p->mount == 2) {
        ProjectionMatrix_rotateZAxis(&mvp, roll - 180);
        ProjectionMatrix_rotateXAxis(&mvp, mountTilt - 90);
        ProjectionMatrix_rotateZAxis(&mvp, 90 - pan);
        ProjectionMatrix_rotateXAxis(&mvp, tilt);
    } else {
        ProjectionMatrix_rotateZAxis(&mvp, roll);
        ProjectionMatrix_rotateZAxis(&mvp, 90 - pan);
        ProjectionMatrix_rotateXAxis(&mvp, tilt);
    }
    // The z flip has to come before the shift. In the other order zOffset would change sign and
    // put the mesh on the wrong side of the camera, which looks along -z.
    ProjectionMatrix_scale(&mvp, xScale, yScale, -1);
    ProjectionMatrix_translate(&mvp, 0, 0, zOffset);
    // Uses the size of the whole backing, not of the sub-screen. At 1600 x 900 the factor is
    // 0.5625, so x is scaled by 0.5625 and y by 1 times the cotangent of half the fov, and the
    // angle spans the height.
    ProjectionMatrix_frustrum(&mvp, fov, kNearPlane, kFarPlane, w, h, std::min(w, h) / std::max(w, h));
    drawTriangles(mvp, mvpLoc, offsetLoc, triangles);
}

// A panorama of sub-screen s in a view of width x height points, drawn twice when it wraps.
void drawPanorama(_VRModel *m, int mvpLoc, int offsetLoc, int width, int height, int s)
{
    Params360VRModel *p = P(m);
    // Visible width in pan units: 1600 x 900 gives 355.6 of the 628 in a turn.
    const double f = double(width) / height * 2 * 100;
    // Sub-screen 1 looks half a turn further than 0. The remainder keeps the sign of the pan,
    // hence the correction: -50 becomes 578.
    int g = (int(p->sub[s].pan) + 314 * s) % 628;
    if (g < 0)
        g += 628;
    // The stored pan stays as set: a view without a handler must not drift from frame to frame.
    const double pan = int(-0.5 * f + g);
    drawView(m, s, pan, mvpLoc, offsetLoc, 0, p->triangles);
    // g marks the right edge. In the 1600 x 900 case with pan 100, the base pan is int(-77.8) =
    // -77 and the view reaches from about -255 to 101. What lies below 0 comes from a second copy
    // one turn on, at 551. During a transition drawView ignores basePan, so no second copy is
    // drawn.
    if (f > g && !transitionRunning(p))
        drawView(m, s, pan, mvpLoc, offsetLoc, kPanoramaTurn, p->triangles);
}

struct Rect {
    int x, y, w, h;
};

// Viewports in points, GL origin at the bottom-left, for the layouts with several sub-screens.
int layout(int shape, int w, int h, Rect (&r)[VRMODEL_MAX_SUBSCREENS])
{
    switch (shape) {
    case 7:
        r[0] = {0, h / 2, w / 2, h / 2};
        r[1] = {w / 2, h / 2, w / 2, h / 2};
        r[2] = {0, 0, w / 2, h / 2};
        r[3] = {w / 2, 0, w / 2, h / 2};
        return 4;
    case 8:
        r[0] = {0, h / 3, 2 * w / 3, 2 * h / 3};
        r[1] = {2 * w / 3, 2 * h / 3, w / 3, h / 3};
        r[2] = {2 * w / 3, h / 3, w / 3, h / 3};
        r[3] = {2 * w / 3, 0, w / 3, h / 3};
        r[4] = {w / 3, 0, w / 3, h / 3};
        r[5] = {0, 0, w / 3, h / 3};
        return 6;
    case 9:
        // The bottom third stays free for the strip that m360DrawExtra adds.
        r[0] = {0, h / 3, w / 2, 2 * h / 3};
        r[1] = {w / 2, h / 3, w / 2, 2 * h / 3};
        return 2;
    default:
        return 0;
    }
}

void m360DrawSelf(_VRModel *m, int mvpLoc, int offsetLoc)
{
    Params360VRModel *p = P(m);
    const int w = m->backingWidth;
    const int h = m->backingHeight;
    if (w <= 0 || h <= 0)
        return;
    if (p->shape == 5) {
        drawPanorama(m, mvpLoc, offsetLoc, w, h, 0);
        return;
    }
    if (p->shape == 6) {
        // The lower strip follows the upper one; the half turn between them is added in
        // drawPanorama, not stored.
        p->sub[1].pan = p->sub[0].pan;
        p->sub[1].tilt = p->sub[0].tilt;
        p->sub[1].fov = p->sub[0].fov;
        setViewport(0, h / 2, w, h / 2);
        drawPanorama(m, mvpLoc, offsetLoc, w, h / 2, 0);
        setViewport(0, 0, w, h / 2);
        drawPanorama(m, mvpLoc, offsetLoc, w, h / 2, 1);
        return;
    }
    Rect rects[VRMODEL_MAX_SUBSCREENS];
    const int views = layout(p->shape, w, h, rects);
    // No viewport is set for a single view, nor for shape 5, so the one in force is used.
    if (views == 0) {
        drawView(m, 0, p->sub[0].pan, mvpLoc, offsetLoc, 0, p->triangles);
        return;
    }
    for (int s = 0; s < views; ++s) {
        setViewport(rects[s].x, rects[s].y, rects[s].w, rects[s].h);
        drawView(m, s, p->sub[s].pan, mvpLoc, offsetLoc, 0, p->triangles);
    }
}

int m360GetExtraCount(_VRModel *m)
{
    return P(m)->shape == 9 ? 1 : 0;
}

// The strip of shape 9 is the shape 5 mesh from the same cache, so the caller gets a set it
// doesn't own.
ZKVRVertices *m360GenerateExtraVertices(_VRModel *m, int index)
{
    Params360VRModel *p = P(m);
    if (index != 0 || p->shape != 9)
        return nullptr;
    return normalVertices(p, p->mount, 5);
}

void m360DrawExtra(_VRModel *m, int index, int mvpLoc, int offsetLoc)
{
    Params360VRModel *p = P(m);
    if (index != 0 || p->shape != 9 || m->backingWidth <= 0 || m->backingHeight <= 0)
        return;
    // p->triangles counts the sphere, so the strip needs its own number. Without a mesh the count
    // is 0 and nothing is drawn.
    ZKVRVertices *panorama = normalVertices(p, p->mount, 5);
    setViewport(0, 0, m->backingWidth, m->backingHeight / 3);
    // Index 2 selects the fixed strip view in drawView.
    drawView(m, 2, p->sub[2].pan, mvpLoc, offsetLoc, 0, panorama ? panorama->numTriangles : 0);
}

void m360GoToDefaultPosition(_VRModel *m)
{
    Params360VRModel *p = P(m);
    for (ParamsPTZ &s : p->sub)
        setDefault(p, s);
}

void m360SetPTZ(_VRModel *m, int sub, double pan, double tilt, double fov, double roll, double mountTilt)
{
    if (!validSubScreenIndex(sub))
        return;
    Params360VRModel *p = P(m);
    ParamsPTZ &s = p->sub[sub];
    s.pan = pan;
    s.tilt = tilt;
    s.fov = fov;
    s.roll = roll;
    s.mountTilt = mountTilt;
    // Runs after the whole record is stored, with the limits of the current mount and shape, so
    // m360GetPTZ may return other values than were passed in.
    checkRange(p, s);
}

void m360GetPTZ(_VRModel *m, int sub, double *pan, double *tilt, double *fov, double *roll)
{
    if (!validSubScreenIndex(sub))
        return;
    const ParamsPTZ &s = P(m)->sub[sub];
    if (pan)
        *pan = s.pan;
    if (tilt)
        *tilt = s.tilt;
    if (fov)
        *fov = s.fov;
    if (roll)
        *roll = s.roll;
}

// Unlike transitionRunning, this is already true right after a shape change, before the first
// blend exists; otherwise the transition would never be started.
int m360NeedRebuildVertices(_VRModel *m)
{
    const Params360VRModel *p = P(m);
    return p->from != p->to && p->step < kTransitionSteps;
}

// Here y counts from the top, while layout counts from the bottom. In 1200 x 900 with shape 8,
// (900, 100) gives 1 and (100, 700) gives 5. The fixed pictures, view 0 of shape 8 and the strip
// of shape 9, are reported but not recorded, so the earlier selection survives a touch on them.
int m360CheckSubScreenId(_VRModel *m, int x, int y)
{
    Params360VRModel *p = P(m);
    const int w = m->backingWidth;
    const int h = m->backingHeight;
    int id = 0;
    if (p->mount != 0) {
        if (p->shape == 8)
            return 0;
    } else if (p->shape == 9) {
        if (y >= 2 * h / 3)
            return 2;
        id = x >= w / 2 ? 1 : 0;
    } else if (p->shape == 8) {
        if (y < 2 * h / 3) {
            if (x < 2 * w / 3)
                return 0;
            id = y < h / 3 ? 1 : 2;
        } else {
            id = x < w / 3 ? 5 : (x < 2 * w / 3 ? 4 : 3);
        }
    } else if (p->shape == 7) {
        id = quadrantOf(x, y, w, h);
    }
    p->selected = id;
    return id;
}

int m360GetSelectedSubScreenId(_VRModel *m)
{
    return P(m)->selected;
}

} // namespace

_VRModel *createModel360VR(_FishEyeConfig *config)
{
    auto *p = static_cast<Params360VRModel *>(VR_Malloc(sizeof(Params360VRModel)));
    if (!p)
        return nullptr;
    std::memset(p, 0, sizeof(*p));
    for (ParamsPTZ &s : p->sub)
        s = kInitialPTZ;
    // Kept as a pointer and read whenever a mesh is built, so it must outlive that use; releasing
    // the model doesn't free it.
    p->config = config;
    // Marks the transition as finished, so the first generate call returns the plain mesh.
    p->step = kTransitionSteps;
    _VRModel *m = allocateModel(p);
    // allocateModel has already freed p in this case; freeing it here would be a double free.
    if (!m)
        return nullptr;
    m->init = m360Init;
    m->release = m360Release;
    m->setCameraMount = m360SetCameraMount;
    m->getCameraMount = m360GetCameraMount;
    m->setShape = m360SetShape;
    m->getShape = m360GetShape;
    m->generateVertices = m360GenerateVertices;
    m->clearVertices = m360ClearVertices;
    m->drawSelf = m360DrawSelf;
    m->getExtraCount = m360GetExtraCount;
    m->generateExtraVertices = m360GenerateExtraVertices;
    m->drawExtra = m360DrawExtra;
    m->goToDefaultPosition = m360GoToDefaultPosition;
    m->setPTZ = m360SetPTZ;
    m->getPTZ = m360GetPTZ;
    m->needRebuildVertices = m360NeedRebuildVertices;
    m->checkSubScreenId = m360CheckSubScreenId;
    m->getSelectedSubScreenId = m360GetSelectedSubScreenId;
    return m;
}
