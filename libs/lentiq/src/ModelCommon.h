#pragma once
// Pieces the display models share: mesh conversion, the model record, and the final draw call.
#include "GridMesh.h"
#include "ProjectionMatrix.h"
#include "VRModel.h"

namespace lentiq {

// The near plane every model uses, as the single-precision 0.1 the views were tuned with.
constexpr double kNearPlane = 0.1000000014901161;
constexpr double kFarPlane = 30.0;

// Converts a mesh into drawable float arrays (winding reversed) and frees the mesh.
// With cutTexture the texture coordinates are cut to multiples of 1/1024.
ZKVRVertices *convertMesh(GridMesh *mesh, bool cutTexture);

// An empty vertex set with room for the given triangles; null when memory runs out.
ZKVRVertices *allocateVertices(int triangles, double depth);
// Releases each set of the array and empties its place.
void releaseVertexSets(ZKVRVertices **sets, int count);
// Quadrant under a point of a backing split in four: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
int quadrantOf(int x, int y, int width, int height);

// A zero-filled model record with texture scale 1 and the given parameter record (owned).
_VRModel *allocateModel(void *params);
void setModelBacking(_VRModel *model, int width, int height);
double modelTextureScale(_VRModel *model);
int modelAnswersZero(_VRModel *model);

// Field of view of the flat and 180-degree views for a zoom value.
double fovFromZoom(double zoom);

// Loads the matrix into u_mvpMatrix, zeroes u_verticalOffset and draws the triangles.
void drawTriangles(const ProjectionMatrix &mvp, int mvpLocation, int offsetLocation, int triangles);

// Viewport in points, scaled by the pixels-per-point factor.
void setViewport(int x, int y, int width, int height);

bool validSubScreenIndex(int subScreen);

} // namespace lentiq
