/*
 * Builds 4 x 4 matrices for row vectors, with the translation in elements 12 to 14. Start with
 * ProjectionMatrix_init; each further operation is multiplied on the right, so it acts on the
 * vertex after those called before it. The projection therefore belongs at the end, once the mesh
 * has been turned and shifted.
 */
#include "ProjectionMatrix.h"

#include <cmath>
#include <cstring>

namespace {

// The library's own degree factor, kept as it is so angles match the stored views exactly.
constexpr double kDegToRad = 0.01745329252;

void combine(ProjectionMatrix *matrix, const double (&n)[16])
{
    ProjectionMatrix other;
    std::memcpy(other.m, n, sizeof(other.m));
    ProjectionMatrix_multiply(matrix, &other);
}

} // namespace

void ProjectionMatrix_init(ProjectionMatrix *matrix)
{
    std::memset(matrix->m, 0, sizeof(matrix->m));
    matrix->m[0] = matrix->m[5] = matrix->m[10] = matrix->m[15] = 1.0;
}

void ProjectionMatrix_set(ProjectionMatrix *matrix, int index, double value)
{
    if (index >= 0 && index < 16)
        matrix->m[index] = value;
}

// Gives direct access to the 16 values, not a copy, so writes through it change the matrix.
double *ProjectionMatrix_get(ProjectionMatrix *matrix)
{
    return matrix->m;
}

void ProjectionMatrix_multiply(ProjectionMatrix *m, const ProjectionMatrix *n)
{
    // The result is collected apart because m is still being read; this also lets both arguments
    // be the same matrix.
    double r[16];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r[4 * i + j] = m->m[4 * i] * n->m[j] + m->m[4 * i + 1] * n->m[4 + j] + m->m[4 * i + 2] * n->m[8 + j]
                + m->m[4 * i + 3] * n->m[12 + j];
        }
    }
    std::memcpy(m->m, r, sizeof(r));
}

void ProjectionMatrix_scale(ProjectionMatrix *matrix, double sx, double sy, double sz)
{
    const double n[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1};
    combine(matrix, n);
}

void ProjectionMatrix_translate(ProjectionMatrix *matrix, double tx, double ty, double tz)
{
    const double n[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, tx, ty, tz, 1};
    combine(matrix, n);
}

void ProjectionMatrix_rotateXAxis(ProjectionMatrix *matrix, double degrees)
{
    const double a = degrees * kDegToRad;
    const double c = std::cos(a), s = std::sin(a);
    // A positive angle turns y towards -z: at 90 degrees (0, 1, 0) becomes (0, 0, -1).
    const double n[16] = {1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1};
    combine(matrix, n);
}

void ProjectionMatrix_rotateYAxis(ProjectionMatrix *matrix, double degrees)
{
    const double a = degrees * kDegToRad;
    const double c = std::cos(a), s = std::sin(a);
    // Turns x towards -z, which is the opposite sense to the X and Z rotations as seen along their
    // own axes. Keep the signs, as callers' angles depend on them.
    const double n[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
    combine(matrix, n);
}

void ProjectionMatrix_rotateZAxis(ProjectionMatrix *matrix, double degrees)
{
    const double a = degrees * kDegToRad;
    const double c = std::cos(a), s = std::sin(a);
    // At 90 degrees (1, 0, 0) becomes (0, -1, 0).
    const double n[16] = {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    combine(matrix, n);
}

void ProjectionMatrix_frustrum(ProjectionMatrix *matrix, double fov, double zNear, double zFar, double width,
                               double height, double scale)
{
    // With scale 1 the fov is the full horizontal angle. For 90 degrees at 1600 x 900, x is scaled
    // by 1 and y by 1.78. The fov must lie strictly between 0 and 180, and the height must not be
    // 0.
    const double f = scale / std::tan(fov * kDegToRad * 0.5);
    double n[16] = {};
    n[0] = f;
    n[5] = f * width / height;
    // Maps z = -zNear to -1 and z = -zFar to 1 after the division by w, which element 11 sets to
    // -z.
    n[10] = (zNear + zFar) / (zNear - zFar);
    n[11] = -1.0;
    n[14] = 2.0 * zFar * zNear / (zNear - zFar);
    combine(matrix, n);
}
