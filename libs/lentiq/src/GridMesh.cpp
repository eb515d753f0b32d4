/*
 * Builds the triangle lists on which fisheye and flat pictures are drawn, for the 360-degree,
 * 180-degree, flat and lens-corrected views. Each builder reads sizes and circle from the config,
 * computes grid corners with a position and a texture coordinate, and hands two triangles per cell
 * to appendTriangle. The config needs its texture size and circle beforehand, because the builders
 * divide by them. The caller owns the returned mesh and gives it back through GridMesh_Free; a
 * null result means a refused draw mode or a failed allocation.
 */
#include "GridMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "VRLock.h"

namespace {

constexpr double kPi = 3.141592653589793;

GridMesh *createMesh(int capacityBytes)
{
    auto *mesh = static_cast<GridMesh *>(VR_Malloc(sizeof(GridMesh)));
    if (!mesh)
        return nullptr;
    mesh->triangles = static_cast<double *>(VR_Malloc(capacityBytes));
    mesh->numTriangles = 0;
    mesh->depth = 0;
    // If the triangle array cannot be allocated, the mesh is still returned with capacity 0.
    // appendTriangle then stores nothing, so the builder finishes with an empty mesh instead of
    // writing through null.
    mesh->capacity = mesh->triangles ? capacityBytes / int(GRIDMESH_TRIANGLE_DOUBLES * sizeof(double)) : 0;
    return mesh;
}

// Appends one triangle; a full mesh keeps what it has.
void appendTriangle(GridMesh *mesh, const meshVertex &a, const meshVertex &b, const meshVertex &c)
{
    if (!mesh || mesh->numTriangles >= mesh->capacity)
        return;
    double *t = mesh->triangles + mesh->numTriangles * GRIDMESH_TRIANGLE_DOUBLES;
    // A vertex is stored as x, y, z, u, v, so a triangle takes 15 doubles, or 120 bytes.
    for (const meshVertex *v : {&a, &b, &c}) {
        *t++ = v->x;
        *t++ = v->y;
        *t++ = v->z;
        *t++ = v->u;
        *t++ = v->v;
    }
    ++mesh->numTriangles;
}

// Rounding at a row's edge can put the argument a hair beyond 1.
double safeAsin(double x)
{
    return std::asin(std::clamp(x, -1.0, 1.0));
}

// Picture and display sizes the flat and 180-degree builders start from.
struct PictureSizes {
    double w, h, dw, dh;
};

PictureSizes pictureSizes(const _FishEyeConfig *c)
{
    return {double(FishEyeConfig_GetTextureWidth(c)), double(FishEyeConfig_GetTextureHeight(c)),
            FishEyeConfig_GetDisplayWidth(c), FishEyeConfig_GetDisplayHeight(c)};
}

// --- 360 degrees ---------------------------------------------------------------------------

struct Ring360 {
    // Rings before startRing, those nearest the circle's centre, are left out of the mesh.
    int startRing;
    double yOffset;
};

Ring360 ring360(int mount, int shape)
{
    if (mount != 0)
        return {0, 0.0};
    switch (shape) {
    case 3: return {1, -0.7417649525000001};
    // Centres the cylinder on height zero. Over 170 degrees the heights run from 0 to 1.4835, half
    // that angle in radians, and 0.7418 is half of it. Shapes 5 and 6 are brought roughly to the
    // middle in the same way, after their own height factors.
    case 4: return {0, -0.7417649525000001};
    case 5: return {4, -1.2566370614359172};
    case 6: return {8, -2.395464398362217};
    default: return {0, 0.0};
    }
}

bool isSphere360(int mount, int shape)
{
    if (mount == 0)
        return shape == 0 || shape == 1 || shape == 2 || shape == 7 || shape == 8 || shape == 9;
    return mount >= 1 && mount <= 3 && shape == 0;
}

// Maps a grid point to the fisheye circle for its texture coordinate and to the chosen surface for
// its position. theta runs from the centre (0) to the rim (a quarter turn), and phi goes round the
// circle.
meshVertex findPos(const _FishEyeConfig *c, int mount, int shape, double theta, double phi, double yOffset)
{
    const double w = FishEyeConfig_GetTextureWidth(c);
    const double h = FishEyeConfig_GetTextureHeight(c);
    // The sine packs rings closer together toward the rim. Ring 10 has theta 30 degrees and so
    // half the radius; with 170 degrees in all, half becomes 42.5 degrees from the axis, in
    // radians.
    const double r = std::sin(theta) * FishEyeConfig_GetMaxRadius(c);
    const double dx = r * std::cos(phi);
    const double dy = r * std::sin(phi);
    const double half = FishEyeConfig_GetFOV(c, r) * 0.017453293 * 0.5;
    // Starts at zero, so a mount and shape with no branch below puts its points at the origin.
    meshVertex v{};
    v.u = dx / w + FishEyeConfig_GetCenterX(c) / w;
    v.v = dy / h + FishEyeConfig_GetCenterY(c) / h;
    if (isSphere360(mount, shape)) {
        v.x = 1.09 * std::sin(half) * std::cos(phi);
        v.y = 1.09 * std::sin(half) * std::sin(phi);
        v.z = 1.09 * std::cos(half);
    } else if (mount == 0 && (shape == 3 || shape == 4)) {
        const double radius = shape == 3 ? 1.308 : 1.09;
        v.x = radius * std::cos(phi);
        // Distance from the circle's centre becomes height on the cylinder, and phi becomes the
        // way round it.
        v.y = half;
        v.z = radius * std::sin(phi);
    } else if (mount == 0 && (shape == 5 || shape == 6)) {
        // The cylinder unrolled: x runs from 0 to 2 pi on a flat sheet.
        v.x = phi;
        v.y = (shape == 5 ? 1.4 : 2.3) * half;
        v.z = 0.0;
    } else if (mount == 1 && shape == 5) {
        const double s = 1.09 * std::sin(half);
        const double sy = s * std::sin(phi);
        // 1.1881 is 1.09 squared. The division widens each row so that the rim approaches straight
        // sides at x = 1.09 and -1.09. The root stays real because half ends at 85 degrees, which
        // keeps sy below 1.09.
        v.x = 1.09 * s * std::cos(phi) / std::sqrt(1.1881000000000002 - sy * sy);
        v.y = sy;
        v.z = 0.5 * 1.09 * std::cos(half);
    }
    const bool cylinderOrPanorama = mount == 0 && shape >= 3 && shape <= 6;
    // On the other surfaces y follows sin(phi), as v does, but v grows downward and y upward,
    // hence the flip. Cylinder and panorama take y from the ring instead. The offset is added
    // afterwards so that it is not flipped too.
    if (!cylinderOrPanorama)
        v.y = -v.y;
    v.y += yOffset;
    return v;
}

// --- 180 degrees ---------------------------------------------------------------------------

struct Shared180 {
    double w, h, dw, dh, radius, cx, cy;
    double uRate, vRate, offX, offY, rf, top, bottom;
};

Shared180 shared180(const _FishEyeConfig *c)
{
    Shared180 s{};
    const PictureSizes sizes = pictureSizes(c);
    s.w = sizes.w;
    s.h = sizes.h;
    s.dw = sizes.dw;
    s.dh = sizes.dh;
    s.radius = FishEyeConfig_GetMaxRadius(c);
    s.cx = FishEyeConfig_GetCenterX(c);
    s.cy = FishEyeConfig_GetCenterY(c);
    // Texture pixels per display pixel. The display width equals the texture width, so uRate is 1;
    // a 1080-high texture shown 1920 high gives vRate 0.5625.
    s.uRate = s.w / s.dw;
    s.vRate = s.h / s.dh;
    s.offX = (s.cx - s.w / 2) / s.w;
    s.offY = (s.cy - s.h / 2) / s.h;
    // The circle's diameter as a share of the texture width: 1 when the circle spans it exactly.
    s.rf = 2 * s.radius / s.w;
    // Angles from the circle's centre up and down to where the picture ends. For 1920 x 1080 with
    // a centred circle of radius 960, both are asin(540 / 960), about 34 degrees. The cap at 1
    // gives 90 degrees when the whole circle lies inside the picture.
    s.top = std::asin(std::min(1.0, (s.cy / s.vRate) / s.radius));
    s.bottom = std::asin(std::min(1.0, (s.dh - s.cy / s.vRate) / s.radius));
    return s;
}

enum { kRows180 = 50, kSteps180 = 120 };

} // namespace

GridMesh *GridMesh_Create_360VR(const _FishEyeConfig *c, int mount, int shape)
{
    const int w = FishEyeConfig_GetTextureWidth(c);
    const int h = FishEyeConfig_GetTextureHeight(c);
    const double fishEye = std::max(w, h);
    std::printf("FishEyeConfig_GetWidth = %f\n", FishEyeConfig_GetWidth(c));
    std::printf("FishEyeConfig_GetHeight = %f\n", FishEyeConfig_GetHeight(c));
    std::printf("FishEyeConfig_GetTextureWidth = %d\n", w);
    std::printf("FishEyeConfig_GetTextureHeight = %d\n", h);
    std::printf("m_FishEyeWidth = %f\n", fishEye);
    std::printf("m_FishEyeHeight = %f\n", fishEye);
    std::printf("m_TextureWidth = %d\n", w);
    std::printf("m_FishEyeHeight = %d\n", h);
    std::printf("m_MaxRadius = %f\n", FishEyeConfig_GetMaxRadius(c));
    std::printf("m_Shape = %d\n", shape);

    // Room for 60 sectors of 30 rings with two triangles each: 3600 * 120 bytes. A finer grid
    // needs a larger number here, or appendTriangle drops the surplus.
    GridMesh *mesh = createMesh(432000);
    if (!mesh)
        return nullptr;
    const Ring360 ring = ring360(mount, shape);
    // 2 pi / 60 and pi / 32 would not both close the surface; the steps used are 2 pi / 60 and (pi
    // / 2) / 30, so the last sector meets the first and ring 30 lies on the rim.
    constexpr double kPhiStep = 0.10471975511965977;
    constexpr double kThetaStep = 0.05235987755982988;
    for (int l = 0; l < 60; ++l) {
        for (int j = ring.startRing; j < 30; ++j) {
            auto p = [&](int jj, int ll) {
                return findPos(c, mount, shape, jj * kThetaStep, ll * kPhiStep, ring.yOffset);
            };
            const meshVertex a = p(j, l), b = p(j + 1, l), cc = p(j + 1, l + 1), d = p(j, l + 1);
            // Both triangles share the diagonal from b to d. At ring 0, a and d coincide in the
            // centre, so the first one has no area there.
            appendTriangle(mesh, a, b, d);
            appendTriangle(mesh, b, cc, d);
        }
    }
    std::printf("numTriangles = %d", mesh->numTriangles);
    return mesh;
}

GridMesh *GridMesh_Create_180VR(int drawMode, const _FishEyeConfig *c)
{
    std::printf("GridMesh_Create_180VR : drawMode = %d\n", drawMode);
    if (drawMode < 0 || drawMode > 3) {
        std::printf("GridMesh_Create_180VR Error : drawMode = %d\n", drawMode);
        return nullptr;
    }
    const Shared180 s = shared180(c);
    const double twoRf = 2 * s.rf;

    // Row y positions and the x, z of step k depend on the mode; textures are shared.
    double rowLength = 0.0; // L of modes 1 to 3
    // Only the chosen mode's values are filled in below, and corner reads just those.
    double b1 = 0.0, e1 = 0.0, d1 = 0.0, e3 = 0.0, g3 = 0.0;
    switch (drawMode) {
    case 0:
        std::printf("180vr original : %f x %f, length = %f\n", s.w, s.h, 2.0);
        std::printf("180vr display as : %f x %f\n", s.dw, s.dh);
        std::printf("180vr mRadius : %f, mRadiusF : %f\n", s.radius, s.rf);
        std::printf("180vr center : %f x %f\n", s.cx, s.cy);
        std::printf("180vr original offset: %f x %f\n", s.cx - s.w / 2, s.cy - s.h / 2);
        std::printf("180vr original offset: %f x %f\n", s.offX, s.offY);
        std::printf("dispAngle = %f, uRate = %f, vRate = %f\n", kPi - s.top, s.uRate, s.vRate);
        break;
    case 1:
        std::printf("180vr stretch : %f x %f\n", s.w, s.h);
        d1 = 1.06 * s.rf;
        // rf cancels out, leaving about 2.61 * h / w: roughly 1.47 for a 1920 x 1080 texture.
        rowLength = 2 * std::asin(1 / 1.06) * d1 * (2 * s.h / s.w) / twoRf;
        b1 = 3.8 * s.vRate * s.dh / (rowLength * s.dw);
        e1 = (1 - s.offY) * b1 * -0.5 * 0.97;
        break;
    case 2:
        rowLength = kPi * s.h / s.w * 0.35;
        break;
    case 3:
        e3 = 1.06 * s.rf;
        g3 = 1.15 * e3;
        rowLength = 2 * std::asin(1 / 1.06) * e3 * (2 * s.h / s.w) / twoRf;
        break;
    }

    // Exactly 50 rows of 120 steps with two triangles each: 12000 * 120 bytes.
    GridMesh *mesh = createMesh(1440000);
    if (!mesh)
        return nullptr;
    if (drawMode == 2)
        mesh->depth = int(s.rf);
    else if (drawMode == 3)
        mesh->depth = int(g3);

    auto corner = [&](int row, int edge, int k) {
        // edge 0 is the row's upper edge (theta i), 1 its lower edge (theta i + 1)
        const double theta = kPi - s.top + (row + edge) * (s.top + s.bottom) / kRows180;
        // The cosine is negative or near zero here, so chord is the right end of the circle's row
        // and 1 - chord the left; u therefore falls as k grows. For a circle spanning the texture,
        // the middle row goes from 1 to 0.
        const double chord = (s.w / 2 - s.radius * std::cos(theta) * s.uRate) / s.w;
        meshVertex v{};
        const double uFrom = chord + s.offX;
        const double uTo = 1 - chord + s.offX;
        v.u = uFrom + (uTo - uFrom) * k / kSteps180;
        // In the 1920 x 1080 example the first row gives (540 - 540) / 1080 = 0 and the last row
        // 1.
        v.v = (s.h / 2 - s.radius * std::sin(theta) * s.vRate) / s.h + s.offY;
        const double st = k * twoRf / kSteps180 - s.rf;
        const double rowY = (kRows180 - 1 - row - edge) * rowLength / kRows180 / s.vRate - 0.5 * rowLength / s.vRate;
        switch (drawMode) {
        case 0:
            // Scaling by the cosine keeps the circle's outline. The other modes give all rows the
            // same width, which stretches the circle to straight sides.
            v.x = s.rf * std::cos(theta) * (1 - 2.0 * k / kSteps180) - s.offX;
            v.y = s.rf * std::sin(theta);
            v.z = 0;
            break;
        case 1:
            v.x = (safeAsin(st / d1) * d1 - s.offX) * 2 / twoRf;
            // The row factor falls from 49/50 to -1/50. With offY 0, e1 is -0.485 * b1, so the
            // strip reaches from 0.495 * b1 down to -0.505 * b1.
            v.y = (kRows180 - 1 - row - edge) * b1 / kRows180 + e1;
            v.z = -0.26;
            break;
        case 2: {
            // st / rf runs from -1 to 1, so psi makes one full turn and the sheet closes into a
            // cylinder of radius 0.6 * rf.
            const double psi = 2 * safeAsin(st / s.rf) + kPi;
            v.x = 0.6 * s.rf * std::sin(psi);
            v.y = rowY;
            v.z = -0.6 * s.rf * std::cos(psi);
            break;
        }
        case 3: {
            // Wraps the arc length asin(st / e3) * e3 round a cylinder 1.15 times as wide, which
            // leaves a curved sheet of about 61 degrees to either side, with z rising from 0 in
            // the middle.
            const double beta = safeAsin(st / e3) * e3 / g3;
            v.x = g3 * std::sin(beta);
            v.y = rowY;
            v.z = g3 - g3 * std::cos(beta);
            break;
        }
        }
        return v;
    };
    for (int i = 0; i < kRows180; ++i) {
        for (int k = 0; k < kSteps180; ++k) {
            // corner depends on row + edge, so a row's lower edge and the next row's upper edge
            // get identical values and no gap opens between them.
            const meshVertex a = corner(i, 0, k), b = corner(i, 1, k), cc = corner(i, 0, k + 1),
                             d = corner(i, 1, k + 1);
            appendTriangle(mesh, a, b, cc);
            appendTriangle(mesh, b, d, cc);
        }
    }
    return mesh;
}

GridMesh *GridMesh_Create_Original(const _FishEyeConfig *c, int backingWidth, int backingHeight)
{
    const PictureSizes sizes = pictureSizes(c);
    const double w = sizes.w, h = sizes.h, dw = sizes.dw, dh = sizes.dh;
    std::printf("GridMesh_Create_Original()\n");
    std::printf("backing : %d x %d\n", backingWidth, backingHeight);
    std::printf("original : %f x %f, length = %f\n", w, h, 2.0);
    double ratio = 1.0;
    // Shrinks a picture that is relatively taller than the view. A 1920 x 1080 picture in a 1920 x
    // 800 backing gets 800 / 1080, about 0.74. Otherwise, or while the backing size is unknown, it
    // keeps the full width.
    if (backingWidth > 0 && backingHeight > 0 && dh / dw > double(backingHeight) / backingWidth)
        ratio = double(backingHeight) * dw / backingWidth / dh;
    std::printf("display as : %f x %f, ratio : %f\n", dw, dh, ratio);
    const double sx = ratio * dw / w;
    // Both axes are divided by the width, which keeps the picture's proportions.
    const double sy = ratio * dh / w;

    GridMesh *mesh = createMesh(240);
    if (!mesh)
        return nullptr;
    // The initialisers give u and v first and then the position, unlike the order in which
    // appendTriangle stores them.
    const meshVertex topLeft{0, 0, -sx, sy, 0}, bottomLeft{0, 1, -sx, -sy, 0}, topRight{1, 0, sx, sy, 0},
        bottomRight{1, 1, sx, -sy, 0};
    appendTriangle(mesh, topLeft, bottomLeft, topRight);
    appendTriangle(mesh, bottomLeft, bottomRight, topRight);
    return mesh;
}

GridMesh *GridMesh_Create_Dovrik(const _FishEyeConfig *c, int backingWidth, int backingHeight)
{
    const PictureSizes sizes = pictureSizes(c);
    const double w = sizes.w, h = sizes.h, dw = sizes.dw, dh = sizes.dh;
    std::printf("GridMesh_Create_Dovrik()\n");
    std::printf("dovrik : %f x %f, length = %f\n", w, h, 2.0);
    std::printf("backing : %d x %d\n", backingWidth, backingHeight);
    double ratio = 1.0, ratioX = 1.0, ratioY = 1.0;
    if (backingWidth >= 1 && backingHeight >= 1) {
        const double rx = dh / dw;
        const double ry = double(backingHeight) / backingWidth;
        // Unlike GridMesh_Create_Original, this stretches the picture to the backing's
        // proportions. In x the two factors cancel to 1; in y the half height becomes backing
        // height over width. A 1920 x 1080 picture in a square backing gets ratioY 1.78, and
        // 0.5625 * 1.78 gives 1.
        if (rx > ry) {
            ratio = double(backingHeight) * dw / backingWidth / dh;
            ratioX = rx / ry;
        } else {
            ratioY = ry / rx;
        }
    }
    std::printf("display as : %f x %f, ratio : %f, ratioX : %f, ratioY : %f\n", dw, dh, ratio, ratioX, ratioY);
    const bool pal = FishEyeConfig_GetTextureWidth(c) == 704 && FishEyeConfig_GetTextureHeight(c) == 576;
    const double a = (pal ? 2.0 : 1.5) * w * 0.5;
    const double b = (pal ? 1.31 : 1.35) * w * 0.5;
    std::printf("display as : %f\n", b / a);

    auto corner = [&](int col, int row) {
        meshVertex v{};
        v.x = (col * (2 * dw / w) / 50 - dw / w) * ratio * ratioX;
        // Row 0 is the bottom edge; py is h / 2 there, so v is largest at the bottom.
        v.y = -((dh / w - row * (2 * dh / w) / 50) * ratio * ratioY);
        v.z = 0;
        const double px = -w / 2 + col * w / 50;
        const double py = h / 2 - row * h / 50;
        double qx = px, qy = py;
        // The formulas divide by px and py squared, so points on either axis keep their own place.
        if (py != 0 && px != 0) {
            const double sx = px > 0 ? 1.0 : -1.0;
            const double sy = py > 0 ? 1.0 : -1.0;
            // The root loses the sign, which sx and sy restore. For 1920 x 1080, a is 1440 and b
            // 1296; the corner (960, 540) samples about (926, 378), so u is 0.98 and v 0.85.
            qx = sx * std::sqrt((a * a - py * py) / (a * a / (px * px) - py * py / (b * b)));
            qy = sy * std::sqrt((px * px - b * b) / (px * px / (a * a) - b * b / (py * py)));
        }
        // fmax also turns a NaN of the lens formula into 0
        v.u = std::fmax(0.0, w / 2 + qx) / w;
        v.v = std::fmax(0.0, h / 2 + qy) / h;
        return v;
    };

    // 50 x 50 cells with two triangles each: 5000 * 120 bytes.
    GridMesh *mesh = createMesh(600000);
    if (!mesh)
        return nullptr;
    for (int row = 0; row < 50; ++row) {
        for (int col = 0; col < 50; ++col) {
            const meshVertex p = corner(col, row), q = corner(col, row + 1), r = corner(col + 1, row),
                             s = corner(col + 1, row + 1);
            appendTriangle(mesh, p, q, r);
            appendTriangle(mesh, q, s, r);
        }
    }
    return mesh;
}

void GridMesh_Free(GridMesh *mesh)
{
    if (!mesh)
        return;
    // The array goes first, as its pointer is read from the record freed next.
    VR_Free(mesh->triangles);
    VR_Free(mesh);
}

void releaseVertices(ZKVRVertices *vertices)
{
    if (!vertices)
        return;
    VR_Free(vertices->texCoords);
    VR_Free(vertices->positions);
    VR_Free(vertices);
}
