// The 180-degree model: a forward-looking fisheye shown as the circle itself, stretched flat,
// wrapped around a cylinder or bent onto a curved screen, in one to four sub-screens; a change of
// draw mode may morph the vertices over a number of frames.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "FishEyeConfig.h"
#include "LentiqOpenGL.h"
#include "ModelCommon.h"
#include "VRLock.h"

namespace {

using namespace lentiq;

constexpr int kDrawModes = 4;
constexpr int kShapeMorphSteps = 20;

struct RotateZoom {
    double zoom;
    double vertical;
    double horizontal;
    double rotation;
};

// The model's whole state, reached through m->params. It is cleared with memset, so members must
// stay plain data. Each cache entry holds the mesh of one draw mode, built on first use, while
// morph holds the blended set.
struct Params180VRModel {
    RotateZoom sub[VRMODEL_MAX_SUBSCREENS];
    int32_t selected;
    int32_t drawMode;
    int32_t shape;
    // Set while a morph is wanted; clearing it makes m180GenerateVertices fall back to the mesh of
    // drawMode.
    int32_t pending;
    int32_t from;
    int32_t to;
    int32_t step;
    int32_t total;
    // Set when step has changed since the last blend, so that the positions have to be computed
    // again.
    int32_t active;
    ZKVRVertices *morph;
    ZKVRVertices *cache[kDrawModes];
    // Depth and triangles describe the set last returned for drawing; drawView relies on both.
    double depth;
    int32_t triangles;
    double offsetX;
    double offsetY;
    _FishEyeConfig *config;
};

const RotateZoom kInitialView = {1.0, 0.0, 0.0, 0.0};

Params180VRModel *P(_VRModel *m)
{
    return static_cast<Params180VRModel *>(m->params);
}

// Draw mode each shape selects; -1 for shapes the model ignores.
int drawModeOfShape(int shape)
{
    static const int kModes[11] = {0, -1, -1, 2, -1, 1, -1, 3, -1, -1, 3};
    return shape >= 0 && shape <= 10 ? kModes[shape] : -1;
}

// The returned set stays owned by the cache. A failed build leaves the entry null, so the next
// call tries again.
ZKVRVertices *checkVerticesCache(Params180VRModel *p, int mode)
{
    if (mode < 0 || mode >= kDrawModes) {
        std::printf("getVerticesCache() mode is error : %d\n", mode);
        std::printf("createVertices(%d)\n", mode);
        std::printf("createVertices() mode is error : %d\n", mode);
        return nullptr;
    }
    if (p->cache[mode])
        return p->cache[mode];
    std::printf("createVertices(%d)\n", mode);
    ZKVRVertices *set = convertMesh(GridMesh_Create_180VR(mode, p->config), true);
    if (set) {
        p->triangles = set->numTriangles;
        p->depth = set->depth;
    }
    p->cache[mode] = set;
    return set;
}

void clearMorph(Params180VRModel *p)
{
    // Equal from and to values, like a zero pending flag, are enough to make morphing() false.
    p->pending = p->from = p->to = p->step = p->total = p->active = 0;
}

// Resets views, morph and offsets but keeps the cached meshes, which do not depend on the view.
void m180Init(_VRModel *m)
{
    Params180VRModel *p = P(m);
    p->drawMode = 0;
    for (RotateZoom &s : p->sub)
        s = kInitialView;
    p->selected = 0;
    clearMorph(p);
    p->offsetX = p->offsetY = 0;
    releaseVertices(p->morph);
    p->morph = nullptr;
}

void m180ClearVertices(_VRModel *m)
{
    releaseVertexSets(P(m)->cache, kDrawModes);
}

void m180Release(_VRModel *m)
{
    Params180VRModel *p = P(m);
    releaseVertices(p->morph);
    p->morph = nullptr;
    m180ClearVertices(m);
    // This has to come last, because the releases above reach their data through m.
    deleteModel(m);
}

// Starts a morph from the previous draw mode, not from a blend already on display. Going from mode
// 0 to shape 5 gives from 0, to 1, step 1 of 20. Setting shape 5 again gives from 1, to 1, which
// ends the morph and shows the target mesh at once.
void m180SetShape(_VRModel *m, _ZKVRShape shape)
{
    Params180VRModel *p = P(m);
    const int mode = drawModeOfShape(shape);
    if (mode < 0)
        return;
    const int old = p->drawMode;
    p->drawMode = mode;
    if (!(p->from == old && p->to == mode && p->step == 1 && p->total == kShapeMorphSteps)) {
        p->from = old;
        p->to = mode;
        p->step = 1;
        p->total = kShapeMorphSteps;
        p->active = 1;
    }
    p->pending = 1;
    p->shape = shape;
}

_ZKVRShape m180GetShape(_VRModel *m) { return P(m)->shape; }

// Switches without a transition and cancels a running morph, so it must not follow
// m180SetDrawModeCartoon if that morph is to be seen.
void m180SetDrawMode(_VRModel *m, _ZKVR180DrawMode mode)
{
    Params180VRModel *p = P(m);
    if (mode < 0 || mode >= kDrawModes)
        return;
    p->drawMode = mode;
    clearMorph(p);
}

void m180SetDrawModeCartoon(_VRModel *m, _ZKVR180DrawMode from, _ZKVR180DrawMode to, int step, int total)
{
    Params180VRModel *p = P(m);
    if (from < 0 || from >= kDrawModes || to < 0 || to >= kDrawModes)
        return;
    // Repeating the current request leaves active alone, so an existing blend for this step is not
    // computed again.
    if (p->from == from && p->to == to && p->step == step && p->total == total) {
        p->pending = 1;
        return;
    }
    p->from = from;
    p->to = to;
    p->step = step;
    p->total = total;
    p->active = 1;
    p->pending = 1;
}

bool morphing(const Params180VRModel *p)
{
    // The check on total also protects the division in interpolate().
    return p->pending && p->from != p->to && p->total > 0;
}

// Positions between two sets, texture coordinates of the target set.
void interpolate(Params180VRModel *p, const ZKVRVertices *from, const ZKVRVertices *to)
{
    // The blended set always has the size of the target, so a buffer left from a morph to another
    // size is replaced.
    if (p->morph && p->morph->numTriangles != to->numTriangles) {
        releaseVertices(p->morph);
        p->morph = nullptr;
    }
    if (!p->morph)
        p->morph = allocateVertices(to->numTriangles, to->depth);
    if (!p->morph)
        return;
    ZKVRVertices *t = p->morph;
    // Each triangle has three vertices, hence 6 texture floats here and 9 position floats below.
    std::memcpy(t->texCoords, to->texCoords, size_t(to->numTriangles) * 6 * sizeof(float));
    const int n = std::min(from->numTriangles, to->numTriangles) * 9;
    const float k = float(p->step) / float(p->total);
    for (int i = 0; i < n; ++i)
        t->positions[i] = from->positions[i] + (to->positions[i] - from->positions[i]) * k;
    // Vertices without a counterpart in the source set have nothing to blend from and take their
    // final place at once.
    for (int i = n; i < to->numTriangles * 9; ++i)
        t->positions[i] = to->positions[i];
}

// Each call during a morph also advances it by one step, so call it once per frame and before
// drawing. The result belongs to the model, either in the cache or in morph, and must not be
// released by the caller.
ZKVRVertices *m180GenerateVertices(_VRModel *m)
{
    Params180VRModel *p = P(m);
    ZKVRVertices *result = nullptr;
    if (morphing(p)) {
        ZKVRVertices *from = checkVerticesCache(p, p->from);
        ZKVRVertices *to = checkVerticesCache(p, p->to);
        // The multi-view shapes and changes to or from mode 2 skip the blending and go straight to
        // the target mesh.
        if (p->shape == 7 || p->shape == 10 || p->from == 2 || p->to == 2) {
            p->active = 0;
            p->pending = 0;
            result = to;
        } else {
            if (p->active || !p->morph) {
                if (from && to)
                    interpolate(p, from, to);
                else
                    std::printf("----------------> error pCtxtFrom = %p, pCtxtTo = %p\n", static_cast<void *>(from),
                                static_cast<void *>(to));
                p->active = 0;
            }
            // The step is raised after blending. With 20 steps from step 1, calls 1 to 18 return
            // blends of 0.05 to 0.90, and call 19 returns the target mesh itself.
            ++p->step;
            if (p->step < p->total) {
                p->active = 1;
                result = p->morph;
            } else {
                p->active = 0;
                p->pending = 0;
                result = to;
            }
        }
    } else {
        result = checkVerticesCache(p, p->drawMode);
        if (!result) {
            std::printf("error pCtxt = NULL\n");
            return nullptr;
        }
    }
    const _FishEyeConfig *c = p->config;
    if (FishEyeConfig_isFecValid(c)) {
        // The offset is the distance of the fisheye centre from the image centre as a fraction of
        // the image size: width 1000 and centre 480 give (500 - 480) / 1000 = 0.02.
        p->offsetX = (c->m_Fec_imgWidth * 0.5 - c->m_Fec_xCenter) / c->m_Fec_imgWidth;
        p->offsetY = (0.5 * c->m_Fec_imgHeight - c->m_Fec_yCenter) / c->m_Fec_imgHeight;
    } else {
        p->offsetX = p->offsetY = 0;
    }
    // During a morph the result can be null; the depth and triangle count of the previous set are
    // then kept.
    if (result) {
        p->depth = result->depth;
        p->triangles = result->numTriangles;
    }
    return result;
}

// Builds the matrix for one view and draws the current mesh with it. The viewport must already be
// set; width and height here just feed the projection.
void drawView(_VRModel *m, int s, int mvpLoc, int offsetLoc, int width, int height)
{
    Params180VRModel *p = P(m);
    const RotateZoom &v = p->sub[s];
    const double d = p->depth;
    ProjectionMatrix mvp;
    ProjectionMatrix_init(&mvp);
    ProjectionMatrix_scale(&mvp, 1, 1, -1);
    ProjectionMatrix_rotateYAxis(&mvp, 180);
    if (p->offsetX != 0 || p->offsetY != 0)
        ProjectionMatrix_translate(&mvp, p->offsetX, p->offsetY, 0);
    double tx, ty;
    switch (p->drawMode) {
    // The flat picture is moved without turning: horizontal 50 shifts it by -0.5.
    case 1:
        tx = -v.horizontal / 100;
        ty = v.vertical / 100;
        break;
    case 2:
        ProjectionMatrix_rotateYAxis(&mvp, -v.horizontal);
        ProjectionMatrix_rotateXAxis(&mvp, 0.5 * v.vertical);
        ProjectionMatrix_translate(&mvp, 0, 0, -d);
        tx = 0;
        ty = 0.1;
        break;
    case 3:
        // The two translations by the mesh depth enclose the turns, so the mesh turns about its
        // own axis instead of the origin.
        ProjectionMatrix_translate(&mvp, 0, 0, -d);
        ProjectionMatrix_rotateYAxis(&mvp, v.horizontal);
        ProjectionMatrix_rotateZAxis(&mvp, v.rotation);
        ProjectionMatrix_translate(&mvp, 0, 0, d);
        ProjectionMatrix_rotateXAxis(&mvp, -0.5 * v.vertical);
        tx = 0;
        ty = v.vertical / 100;
        break;
    default:
        // Turning and shifting are combined here: horizontal 90 turns by 45 degrees and shifts by
        // -0.5.
        ProjectionMatrix_rotateYAxis(&mvp, 0.5 * v.horizontal);
        ProjectionMatrix_rotateXAxis(&mvp, -0.5 * v.vertical);
        tx = -v.horizontal / 180;
        ty = v.vertical / 180;
        break;
    }
    ProjectionMatrix_translate(&mvp, tx, ty, 0);
    ProjectionMatrix_translate(&mvp, 0, 0, -1);
    ProjectionMatrix_frustrum(&mvp, fovFromZoom(v.zoom), kNearPlane, kFarPlane, width, height, 1);
    drawTriangles(mvp, mvpLoc, offsetLoc, p->triangles);
}

void m180DrawSelf(_VRModel *m, int mvpLoc, int offsetLoc)
{
    Params180VRModel *p = P(m);
    const int w = m->backingWidth;
    const int h = m->backingHeight;
    if (w <= 0 || h <= 0)
        return;
    if (p->shape == 10) {
        // GL viewports count y from the bottom, so view 0 fills the upper two thirds. Dividing
        // before doubling keeps the parts aligned: h = 1000 gives a lower row of 333 and an upper
        // view of 666.
        setViewport(0, h / 3, 2 * (w / 2), 2 * (h / 3));
        drawView(m, 0, mvpLoc, offsetLoc, w, 2 * (h / 3));
        setViewport(0, 0, w / 2, h / 3);
        drawView(m, 1, mvpLoc, offsetLoc, w / 2, h / 3);
        setViewport(w / 2, 0, w / 2, h / 3);
        drawView(m, 2, mvpLoc, offsetLoc, w / 2, h / 3);
    } else if (p->shape == 7) {
        // Views 0 and 1 form the upper row, 2 and 3 the lower one.
        const int x[4] = {0, w / 2, 0, w / 2};
        const int y[4] = {h / 2, h / 2, 0, 0};
        for (int s = 0; s < 4; ++s) {
            setViewport(x[s], y[s], w / 2, h / 2);
            drawView(m, s, mvpLoc, offsetLoc, w / 2, h / 2);
        }
    } else {
        // No viewport is set for a single view, so the one already in force applies.
        drawView(m, 0, mvpLoc, offsetLoc, w, h);
    }
}

void m180GoToDefaultPosition(_VRModel *m)
{
    for (RotateZoom &s : P(m)->sub)
        s = kInitialView;
}

void m180SetRotateZoom(_VRModel *m, int sub, double vertical, double horizontal, double rotation, double zoom)
{
    if (!validSubScreenIndex(sub))
        return;
    RotateZoom &s = P(m)->sub[sub];
    s.vertical = vertical;
    s.horizontal = horizontal;
    s.rotation = rotation;
    s.zoom = zoom;
}

// A bad index leaves the outputs untouched, and a null pointer skips that value.
void m180GetRotateZoom(_VRModel *m, int sub, double *vertical, double *horizontal, double *rotation, double *zoom)
{
    if (!validSubScreenIndex(sub))
        return;
    const RotateZoom &s = P(m)->sub[sub];
    if (vertical)
        *vertical = s.vertical;
    if (horizontal)
        *horizontal = s.horizontal;
    if (rotation)
        *rotation = s.rotation;
    if (zoom)
        *zoom = s.zoom;
}

// Stays 1 until m180GenerateVertices has finished the morph, which tells the caller to keep
// generating.
int m180NeedRebuildVertices(_VRModel *m)
{
    return morphing(P(m)) ? 1 : 0;
}

int m180CheckSubScreenId(_VRModel *m, int x, int y)
{
    Params180VRModel *p = P(m);
    const int w = m->backingWidth;
    const int h = m->backingHeight;
    int id = 0;
    // Touch y counts from the top, opposite to the viewports in m180DrawSelf. With h = 900, y =
    // 599 hits view 0 and y = 600 hits view 1 or 2, depending on x.
    if (p->shape == 10)
        id = y < 2 * h / 3 ? 0 : (x >= w / 2 ? 2 : 1);
    else if (p->shape == 7)
        id = quadrantOf(x, y, w, h);
    p->selected = id;
    return id;
}

int m180GetSelectedSubScreenId(_VRModel *m)
{
    return P(m)->selected;
}

} // namespace

_VRModel *createModel180VR(_FishEyeConfig *config)
{
    auto *p = static_cast<Params180VRModel *>(VR_Malloc(sizeof(Params180VRModel)));
    if (!p)
        return nullptr;
    std::memset(p, 0, sizeof(*p));
    // Zeroed memory would leave zoom at 0, while the neutral view has zoom 1.
    for (RotateZoom &s : p->sub)
        s = kInitialView;
    p->config = config;
    _VRModel *m = allocateModel(p);
    if (!m)
        return nullptr;
    m->init = m180Init;
    m->release = m180Release;
    m->setShape = m180SetShape;
    m->getShape = m180GetShape;
    m->setDrawMode = m180SetDrawMode;
    m->setDrawModeCartoon = m180SetDrawModeCartoon;
    m->generateVertices = m180GenerateVertices;
    m->clearVertices = m180ClearVertices;
    m->drawSelf = m180DrawSelf;
    m->goToDefaultPosition = m180GoToDefaultPosition;
    m->setRotateZoom = m180SetRotateZoom;
    m->getRotateZoom = m180GetRotateZoom;
    m->needRebuildVertices = m180NeedRebuildVertices;
    m->checkSubScreenId = m180CheckSubScreenId;
    m->getSelectedSubScreenId = m180GetSelectedSubScreenId;
    return m;
}
