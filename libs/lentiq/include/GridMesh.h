#pragma once
// Triangle meshes that lay the fisheye picture onto model space, and the float arrays drawn from them.
#include "FishEyeConfig.h"

LENTIQ_EXTERN_C_BEGIN

typedef struct _meshVertex {
    double u;
    double v;
    double x;
    double y;
    double z;
} meshVertex;

// A triangle is 15 doubles: three vertices, each x, y, z, u, v.
enum { GRIDMESH_TRIANGLE_DOUBLES = 15 };

typedef struct _GridMesh {
    double *triangles;
    int32_t numTriangles;
    int32_t depth; // whole part of the cylinder radius of 180-degree draw modes 2 and 3
    int32_t capacity;
} GridMesh;

typedef struct _ZKVRVertices {
    float *texCoords; // 6 per triangle
    float *positions; // 9 per triangle
    int32_t numTriangles;
    double depth;
} ZKVRVertices;

LENTIQ_API GridMesh *GridMesh_Create_360VR(const _FishEyeConfig *config, int mount, int shape);
LENTIQ_API GridMesh *GridMesh_Create_180VR(int drawMode, const _FishEyeConfig *config);
LENTIQ_API GridMesh *GridMesh_Create_Original(const _FishEyeConfig *config, int backingWidth, int backingHeight);
LENTIQ_API GridMesh *GridMesh_Create_Dovrik(const _FishEyeConfig *config, int backingWidth, int backingHeight);
LENTIQ_API void GridMesh_Free(GridMesh *mesh);

LENTIQ_API void releaseVertices(ZKVRVertices *vertices);

LENTIQ_EXTERN_C_END
