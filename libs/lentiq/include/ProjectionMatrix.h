#pragma once
// 4 x 4 matrices of doubles in OpenGL's uniform layout (element 4c + r is row r of column c).
// Every combining call adds a transformation that acts after the earlier ones.
#include "LentiqExport.h"

LENTIQ_EXTERN_C_BEGIN

typedef struct _ProjectionMatrix {
    double m[16];
} ProjectionMatrix;

LENTIQ_API void ProjectionMatrix_init(ProjectionMatrix *matrix);
LENTIQ_API void ProjectionMatrix_set(ProjectionMatrix *matrix, int index, double value);
LENTIQ_API double *ProjectionMatrix_get(ProjectionMatrix *matrix);
LENTIQ_API void ProjectionMatrix_multiply(ProjectionMatrix *m, const ProjectionMatrix *n);
LENTIQ_API void ProjectionMatrix_scale(ProjectionMatrix *matrix, double sx, double sy, double sz);
LENTIQ_API void ProjectionMatrix_translate(ProjectionMatrix *matrix, double tx, double ty, double tz);
LENTIQ_API void ProjectionMatrix_rotateXAxis(ProjectionMatrix *matrix, double degrees);
LENTIQ_API void ProjectionMatrix_rotateYAxis(ProjectionMatrix *matrix, double degrees);
LENTIQ_API void ProjectionMatrix_rotateZAxis(ProjectionMatrix *matrix, double degrees);
LENTIQ_API void ProjectionMatrix_frustrum(ProjectionMatrix *matrix, double fov, double zNear, double zFar,
                                          double width, double height, double scale);

LENTIQ_EXTERN_C_END
