// The flat models: the whole picture fitted into the view (original), or the same with the mesh
// that corrects the Dovrik lens. Both are moved and zoomed as one view.
#include <cstdio>
#include <cstring>

#include "LentiqOpenGL.h"
#include "ModelCommon.h"
#include "VRLock.h"

namespace {

using namespace lentiq;

// The two integers receive the backing width and height.
typedef GridMesh *(*FlatMeshBuilder)(const _FishEyeConfig *, int, int);

struct VerticesHolder {
    ZKVRVertices *set;
};

// Zero-filled at creation. The config is borrowed: it is read when a mesh is built and isn't freed
// with the model.
struct ParamsFlatModel {
    double zoom;
    double vertical;
    double horizontal;
    double rotation;
    VerticesHolder *holder;
    int32_t triangles;
    _FishEyeConfig *config;
    FlatMeshBuilder builder;
};

ParamsFlatModel *P(_VRModel *m)
{
    return static_cast<ParamsFlatModel *>(m->params);
}

// Serves as both the init and the go-to-default callback, so it must leave the vertices alone.
void flatDefault(_VRModel *m)
{
    ParamsFlatModel *p = P(m);
    p->zoom = 1.0;
    p->vertical = p->horizontal = p->rotation = 0.0;
}

// Clearing the holder pointer makes a repeated call harmless and lets the next generate call build
// a new mesh.
void flatClearVertices(_VRModel *m)
{
    ParamsFlatModel *p = P(m);
    if (p->holder) {
        releaseVertices(p->holder->set);
        VR_Free(p->holder);
        p->holder = nullptr;
    }
}

void flatRelease(_VRModel *m)
{
    // Has to come first, because deleteModel frees the block that holds the pointer to the
    // vertices.
    flatClearVertices(m);
    deleteModel(m);
}

// Builds the mesh once and then returns the same set, which the model keeps owning. The backing
// size is read at that moment, so a later size reaches the mesh after flatClearVertices.
ZKVRVertices *flatGenerateVertices(_VRModel *m)
{
    ParamsFlatModel *p = P(m);
    if (p->holder && p->holder->set)
        return p->holder->set;
    std::printf("createVertices()\n");
    ZKVRVertices *set = convertMesh(p->builder(p->config, m->backingWidth, m->backingHeight), false);
    if (!set)
        return nullptr;
    if (!p->holder) {
        p->holder = static_cast<VerticesHolder *>(VR_Malloc(sizeof(VerticesHolder)));
        if (!p->holder) {
            // The set isn't attached to the model yet, so it would leak without this.
            releaseVertices(set);
            return nullptr;
        }
    }
    p->holder->set = set;
    // flatDrawSelf takes its count from here; before the first successful build it is 0 and no
    // triangles are drawn.
    p->triangles = set->numTriangles;
    return set;
}

void flatDrawSelf(_VRModel *m, int mvpLoc, int offsetLoc)
{
    ParamsFlatModel *p = P(m);
    // The projection divides by the height.
    if (m->backingWidth <= 0 || m->backingHeight <= 0)
        return;
    ProjectionMatrix mvp;
    ProjectionMatrix_init(&mvp);
    ProjectionMatrix_scale(&mvp, 1, 1, -1);
    // 180 units move the picture by 1, half the view width at zoom 1. Horizontal 90 gives x =
    // -0.5, and vertical 90 gives y = +0.5 before the projection stretches y by width / height.
    ProjectionMatrix_translate(&mvp, p->horizontal / -180, p->vertical / 180, 0);
    // At distance 1 and zoom 1 the fov is 90 degrees, so x from -1 to 1 just fills the width.
    ProjectionMatrix_translate(&mvp, 0, 0, -1);
    ProjectionMatrix_frustrum(&mvp, fovFromZoom(p->zoom), kNearPlane, kFarPlane, m->backingWidth,
                              m->backingHeight, 1);
    drawTriangles(mvp, mvpLoc, offsetLoc, p->triangles);
}

// There is a single view, so the index is ignored. Values are stored unchecked and take effect at
// the next draw.
void flatSetRotateZoom(_VRModel *m, int, double vertical, double horizontal, double rotation, double zoom)
{
    ParamsFlatModel *p = P(m);
    p->vertical = vertical;
    p->horizontal = horizontal;
    p->rotation = rotation;
    p->zoom = zoom;
}

void flatGetRotateZoom(_VRModel *m, int, double *vertical, double *horizontal, double *rotation, double *zoom)
{
    const ParamsFlatModel *p = P(m);
    if (vertical)
        *vertical = p->vertical;
    if (horizontal)
        *horizontal = p->horizontal;
    if (rotation)
        *rotation = p->rotation;
    if (zoom)
        *zoom = p->zoom;
}

// The two flat models differ in the builder alone. Callbacks not assigned here, such as setPTZ,
// stay null, so a caller has to test for them.
_VRModel *createFlatModel(_FishEyeConfig *config, FlatMeshBuilder builder)
{
    auto *p = static_cast<ParamsFlatModel *>(VR_Malloc(sizeof(ParamsFlatModel)));
    if (!p)
        return nullptr;
    std::memset(p, 0, sizeof(*p));
    p->zoom = 1.0;
    p->config = config;
    p->builder = builder;
    _VRModel *m = allocateModel(p);
    // The parameters are already freed by allocateModel here.
    if (!m)
        return nullptr;
    m->init = flatDefault;
    m->release = flatRelease;
    m->generateVertices = flatGenerateVertices;
    m->clearVertices = flatClearVertices;
    m->drawSelf = flatDrawSelf;
    m->goToDefaultPosition = flatDefault;
    m->setRotateZoom = flatSetRotateZoom;
    m->getRotateZoom = flatGetRotateZoom;
    m->needRebuildVertices = modelAnswersZero;
    return m;
}

} // namespace

_VRModel *createModelOriginal(_FishEyeConfig *config)
{
    return createFlatModel(config, GridMesh_Create_Original);
}

_VRModel *createModelDovrik(_FishEyeConfig *config)
{
    return createFlatModel(config, GridMesh_Create_Dovrik);
}
