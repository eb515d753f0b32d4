/*
 * Turns double-precision meshes into float arrays for OpenGL, and provides the model record and
 * the draw call that the models build on. A model gets its record from allocateModel, fills in its
 * own callbacks, and passes each new mesh through convertMesh, which consumes it. When drawing, it
 * composes a matrix and hands it to drawTriangles, which works on the vertex arrays and shader
 * program currently bound. On release a model has to free its vertex sets first, since deleteModel
 * frees just the parameter block and the record.
 */
#include "ModelCommon.h"

#include <cstring>

#include "LentiqGL.h"
#include "LentiqOpenGL.h"
#include "VRLock.h"

namespace lentiq {

ZKVRVertices *allocateVertices(int triangles, double depth)
{
    auto *set = static_cast<ZKVRVertices *>(VR_Malloc(sizeof(ZKVRVertices)));
    if (!set)
        return nullptr;
    set->numTriangles = triangles;
    set->depth = depth;
    // Three vertices of two 4-byte floats make 24 bytes per triangle, and three floats make 36 for
    // the positions. The spare 4 bytes keep the request above zero for an empty mesh.
    set->texCoords = static_cast<float *>(VR_Malloc(24 * triangles + 4));
    set->positions = static_cast<float *>(VR_Malloc(36 * triangles + 4));
    if (!set->texCoords || !set->positions) {
        releaseVertices(set);
        return nullptr;
    }
    return set;
}

void releaseVertexSets(ZKVRVertices **sets, int count)
{
    for (int i = 0; i < count; ++i) {
        releaseVertices(sets[i]);
        sets[i] = nullptr;
    }
}

int quadrantOf(int x, int y, int width, int height)
{
    return (y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0);
}

ZKVRVertices *convertMesh(GridMesh *mesh, bool cutTexture)
{
    if (!mesh)
        return nullptr;
    const int count = mesh->numTriangles;
    ZKVRVertices *set = allocateVertices(count, mesh->depth);
    if (!set) {
        GridMesh_Free(mesh);
        return nullptr;
    }
    auto texture = [cutTexture](double t) {
        // The cast drops the fraction: 0.3 * 1024 = 307.2 becomes 307, stored as about 0.2998.
        return cutTexture ? float(double(int(t * 1024.0)) / 1024.0) : float(t);
    };
    // Swapping the last two corners reverses the winding; the z flip in the models' matrices
    // mirrors the mesh and reverses it once more.
    static const int kOrder[3] = {0, 2, 1};
    for (int t = 0; t < count; ++t) {
        const double *tri = mesh->triangles + t * GRIDMESH_TRIANGLE_DOUBLES;
        for (int n = 0; n < 3; ++n) {
            // A source vertex is five doubles: x, y, z and two texture coordinates.
            const double *v = tri + kOrder[n] * 5;
            float *p = set->positions + t * 9 + n * 3;
            p[0] = float(v[0]);
            p[1] = float(v[1]);
            p[2] = float(v[2]);
            float *tc = set->texCoords + t * 6 + n * 2;
            tc[0] = texture(v[3]);
            tc[1] = texture(v[4]);
        }
    }
    GridMesh_Free(mesh);
    return set;
}

// Takes over params even on failure, when it frees them. Callbacks not set here or by the model
// stay null.
_VRModel *allocateModel(void *params)
{
    auto *model = static_cast<_VRModel *>(VR_Malloc(sizeof(_VRModel)));
    if (!model) {
        VR_Free(params);
        return nullptr;
    }
    std::memset(model, 0, sizeof(*model));
    model->textureScale = 1.0;
    model->params = params;
    model->setBacking = setModelBacking;
    model->getTextureScale = modelTextureScale;
    model->needContinue = modelAnswersZero;
    return model;
}

void setModelBacking(_VRModel *model, int width, int height)
{
    model->backingWidth = width;
    model->backingHeight = height;
}

double modelTextureScale(_VRModel *model)
{
    return model->textureScale;
}

int modelAnswersZero(_VRModel *)
{
    return 0;
}

double fovFromZoom(double zoom)
{
    if (zoom == 1.0)
        return 90.0;
    // Two straight lines meet at zoom 1: 0.25 gives 100 degrees, 1 gives 90 and 20 gives 20.
    // Nothing is clamped, so zoom 25 would give about 1.6.
    if (zoom < 1.0)
        return (zoom - 0.25) * -10.0 / 0.75 + 100.0;
    return (zoom - 1.0) * -70.0 / 19.0 + 90.0;
}

void drawTriangles(const ProjectionMatrix &mvp, int mvpLocation, int offsetLocation, int triangles)
{
    float m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = float(mvp.m[i]);
    // No transpose is needed: the translation sits in elements 12 to 14, where OpenGL expects it.
    glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, m);
    checkOpenGLError("model matrix", 1);
    glUniform1f(offsetLocation, 0.0f);
    checkOpenGLError("model offset", 2);
    if (triangles > 0) {
        glDrawArrays(GL_TRIANGLES, 0, triangles * 3);
        checkOpenGLError("model draw", 3);
    }
}

void setViewport(int x, int y, int width, int height)
{
    const int f = getPPIScale();
    glViewport(x * f, y * f, width * f, height * f);
    checkOpenGLError("model viewport", 4);
}

bool validSubScreenIndex(int subScreen)
{
    return subScreen >= 0 && subScreen < VRMODEL_MAX_SUBSCREENS;
}

} // namespace lentiq

void deleteModel(_VRModel *model)
{
    if (!model)
        return;
    VR_Free(model->params);
    VR_Free(model);
}
