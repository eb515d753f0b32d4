// Matrices, animators, the circle configuration and the meshes: arithmetic without OpenGL.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "Animator.h"
#include "GridMesh.h"
#include "LentiqTestHelpers.h"
#include "ProjectionMatrix.h"
#include "VRModel.h"

using lentiq::test::configFor;
using lentiq::test::printed;

namespace {

// Multiplies the matrix by a column vector. Elements are stored column by column, so row r of
// column c sits at 4 * c + r; the x translation, for example, is element 12. The result is not
// divided by w, which lets a test check w itself.
std::array<double, 4> apply(ProjectionMatrix &m, std::array<double, 4> v)
{
    const double *e = ProjectionMatrix_get(&m);
    std::array<double, 4> r{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r[row] += e[4 * col + row] * v[col];
    return r;
}

// One row of the table below. The build functions are lambdas without captures, because only those
// convert to a plain function pointer.
struct MatrixCase {
    const char *name;
    void (*build)(ProjectionMatrix *);
    std::array<double, 4> in;
    std::array<double, 4> out;
};

// Each case starts from an initialised matrix, applies its build steps and pushes one point
// through the result. The pairs with swapped steps are what pin the order, since a single
// transform would pass either way.
TEST(LentiqMatrix, TransformsActInTheOrderTheyAreAdded)
{
    const MatrixCase cases[] = {
        {"identity", [](ProjectionMatrix *) {}, {1, 2, 3, 1}, {1, 2, 3, 1}},
        {"translate", [](ProjectionMatrix *m) { ProjectionMatrix_translate(m, 0, 0, -1); }, {0, 0, 0, 1},
         {0, 0, -1, 1}},
        {"translate then scale",
         [](ProjectionMatrix *m) {
             // The first call acts on the point first: the origin moves to x = 1 and the scale
             // then doubles that to 2.
             ProjectionMatrix_translate(m, 1, 0, 0);
             ProjectionMatrix_scale(m, 2, 2, 2);
         },
         {0, 0, 0, 1}, {2, 0, 0, 1}},
        {"scale then translate",
         [](ProjectionMatrix *m) {
             // Here the origin is scaled while still at 0, so only the later move shows and x ends
             // at 1, not 2.
             ProjectionMatrix_scale(m, 2, 2, 2);
             ProjectionMatrix_translate(m, 1, 0, 0);
         },
         {0, 0, 0, 1}, {1, 0, 0, 1}},
        {"rotate z", [](ProjectionMatrix *m) { ProjectionMatrix_rotateZAxis(m, 90); }, {1, 0, 0, 1}, {0, -1, 0, 1}},
        {"rotate x", [](ProjectionMatrix *m) { ProjectionMatrix_rotateXAxis(m, 90); }, {0, 1, 0, 1}, {0, 0, -1, 1}},
        {"rotate y", [](ProjectionMatrix *m) { ProjectionMatrix_rotateYAxis(m, 90); }, {1, 0, 0, 1}, {0, 0, -1, 1}},
        {"rotate z then x",
         [](ProjectionMatrix *m) {
             // The z turn takes (1, 0, 0) to (0, -1, 0), and the x turn takes that to (0, 0, 1).
             // In the opposite order the x turn would leave the point alone and the result would
             // be (0, -1, 0).
             ProjectionMatrix_rotateZAxis(m, 90);
             ProjectionMatrix_rotateXAxis(m, 90);
         },
         {1, 0, 0, 1}, {0, 0, 1, 1}},
        {"perspective", [](ProjectionMatrix *m) { ProjectionMatrix_frustrum(m, 90, 0.1, 30, 2, 1, 1); },
         {1, 0.5, -1, 1}, {1, 1, 1 * 30.1 / 29.9 - 6.0 / 29.9, 1}},
    };
    for (const MatrixCase &c : cases) {
        SCOPED_TRACE(c.name);
        ProjectionMatrix m;
        ProjectionMatrix_init(&m);
        c.build(&m);
        // For the perspective case the point lies at z = -1, so w comes out as 1. The half angle
        // of 45 degrees has tangent 1, which leaves x at 1, while the 2:1 aspect raises y from 0.5
        // to 1.
        const auto r = apply(m, c.in);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(r[i], c.out[i], 1e-9) << "component " << i;
    }
}

TEST(LentiqMatrix, ElementsFollowTheUniformLayout)
{
    ProjectionMatrix m;
    ProjectionMatrix_init(&m);
    ProjectionMatrix_translate(&m, 0, 0, -1);
    // Element 14 is column 3, row 2: the z translation in column-major order. In row-major storage
    // it would be element 11.
    EXPECT_EQ(ProjectionMatrix_get(&m)[14], -1.0);

    ProjectionMatrix p;
    ProjectionMatrix_init(&p);
    // The last argument scales both picture axes: element 0 is 0.5, and element 5 is that times
    // the aspect, 0.5 * 1600 / 900, about 0.889.
    ProjectionMatrix_frustrum(&p, 90, 0.1, 30, 1600, 900, 0.5);
    const double *e = ProjectionMatrix_get(&p);
    EXPECT_NEAR(e[0], 0.5, 1e-9);
    EXPECT_NEAR(e[5], 0.5 * 1600 / 900, 1e-9);
    // Element 11 puts -z into w and element 15 adds no constant, so w is purely the distance in
    // front of the eye. Both are exact values, hence no tolerance.
    EXPECT_EQ(e[11], -1.0);
    EXPECT_EQ(e[15], 0.0);

    // The index addresses the stored array directly: 3 is column 0, row 3.
    ProjectionMatrix_set(&m, 3, 7.5);
    ProjectionMatrix_set(&m, 16, 1.0); // beyond the matrix: ignored
    EXPECT_EQ(ProjectionMatrix_get(&m)[3], 7.5);
}

// Steps the animator until it reports the end. The start value is not in the list, since the first
// entry is already one step on. The limit turns an animator that never finishes into a failed
// comparison instead of a hanging test.
std::vector<double> run(TLDAnimator *a, int limit = 1000)
{
    std::vector<double> values;
    while (!TLD_IsFinished(a) && int(values.size()) < limit)
        values.push_back(TLD_GetStepValue(a));
    return values;
}

TEST(LentiqAnimator, DeceleratingStepsShrinkAndStopOnTheEnd)
{
    TLDAnimator *up = TLD_Create(300, 0, 160);
    // After the first move of 50 the steps are 20, 19.8, 19.6, 19.4 and 19.2, each 0.2 shorter.
    // The next would be 19 and reach 167, so it is cut to 12 and lands on 160.
    const std::vector<double> expected = {50, 70, 89.8, 109.4, 128.8, 148, 160};
    const auto values = run(up);
    // Fatal on purpose: the loop below indexes expected with positions taken from values.
    ASSERT_EQ(values.size(), expected.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], 1e-9) << i;
    EXPECT_EQ(TLD_IsFinished(up), 1);
    TLD_Destroy(up);

    struct Case {
        int time;
        double start, end;
    } cases[] = {{300, 100, 0}, {2000, -5, 3}, {0, 4, -4}, {800, 2, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << ": " << c.start << " -> " << c.end);
        TLDAnimator *a = TLD_Create(c.time, c.start, c.end);
        const auto v = run(a);
        // Even with no time or no distance the animator has to deliver one value, and back() on an
        // empty vector would be undefined.
        ASSERT_FALSE(v.empty());
        // Compared exactly: the last step has to assign the end value, not merely come close to
        // it.
        EXPECT_EQ(v.back(), c.end);
        // The sign lets the same two checks serve both directions. Falling from 100 to 0, a step
        // from 100 to 60 gives (60 - 100) * -1 = 40, which counts as forward. A start equal to the
        // end counts as rising.
        const double dir = c.end >= c.start ? 1 : -1;
        double previous = c.start;
        for (double x : v) {
            EXPECT_GE((x - previous) * dir, 0) << "moves backwards";
            EXPECT_LE((x - c.end) * dir, 0) << "passes the end";
            previous = x;
        }
        TLD_Destroy(a);
    }
}

TEST(LentiqAnimator, ReboundOvershootsReturnsAndSettles)
{
    TRAnimator *a = TR_Create(300, 0, 100);
    // This step is consumed here and is missing from values below, yet it remains the lower bound
    // for all later values.
    EXPECT_NEAR(TR_GetStepValue(a), 8.75, 1e-9);
    std::vector<double> values;
    while (!TR_IsFinished(a) && values.size() < 1000)
        values.push_back(TR_GetStepValue(a));
    ASSERT_GE(values.size(), 4u);
    EXPECT_EQ(values.back(), 100.0);
    // 100, down to the rebound point 80, back to 100, then finished.
    const auto firstEnd = std::find(values.begin(), values.end(), 100.0);
    ASSERT_NE(firstEnd, values.end());
    const auto rebound = std::find(firstEnd, values.end(), 80.0);
    ASSERT_NE(rebound, values.end());
    EXPECT_NE(std::find(rebound, values.end(), 100.0), values.end());
    // Despite the test's name no value goes beyond 100: the rebound moves back from the end,
    // toward the start.
    for (double v : values) {
        EXPECT_GE(v, 8.75);
        EXPECT_LE(v, 100.0);
    }
    TR_Destroy(a);

    // The mirrored run: 10 is the lowest value reached, so the rebound goes upward from it, and
    // the animator still has to rest on 10 exactly.
    TRAnimator *down = TR_Create(800, 50, 10);
    double lowest = 50;
    while (!TR_IsFinished(down))
        lowest = std::min(lowest, TR_GetStepValue(down));
    EXPECT_EQ(lowest, 10.0);
    EXPECT_EQ(down->current, 10.0);
    TR_Destroy(down);

    // A null animator counts as finished, so a loop such as the one in run() ends at once, and
    // both destroy functions accept null.
    EXPECT_EQ(TLD_IsFinished(nullptr), 1);
    EXPECT_EQ(TR_IsFinished(nullptr), 1);
    TLD_Destroy(nullptr);
    TR_Destroy(nullptr);
}

// Type 1 takes the radius from the width and type 0 takes the smaller one: 1920x1080 gives 960 and
// 540. Device parameters are given in pixels of the device's own image and are scaled to the
// picture on each axis separately.
TEST(LentiqFishEyeConfig, CircleComesFromThePictureOrTheDeviceParameters)
{
    struct Case {
        const char *name;
        int type, width, height;
        int fec[5]; // x centre, y centre, radius, image width, image height; zeros: none
        int centerX, centerY;
        double radius;
        double displayHeight;
    } cases[] = {
        {"landscape 180", 1, 1920, 1080, {}, 960, 540, 960, 1080},
        {"landscape 360", 0, 1920, 1080, {}, 960, 540, 540, 1080},
        {"device circle", 1, 1000, 1000, {1000, 1000, 900, 2000, 2000}, 500, 500, 450, 1000},
        {"device image taller, 360 takes the smaller radius", 0, 1000, 1000, {1000, 750, 600, 2000, 3000}, 500,
         250, 200, 1500},
        {"device image taller, 180 takes the horizontal radius", 1, 1000, 1000, {1000, 750, 600, 2000, 3000}, 500,
         250, 300, 1500},
        {"squeezed picture", 1, 1000, 1000, {1000, 750, 900, 2000, 1500}, 500, 500, 450, 750},
        {"one pixel", 0, 1, 1, {}, 0, 0, 0.5, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        _FishEyeConfig cfg = configFor(c.type, c.width, c.height);
        // An x centre of 0 marks a row without device parameters; its empty braces set all five
        // numbers to zero.
        if (c.fec[0])
            printed([&] { FishEyeConfig_SetFecParams(&cfg, c.fec[0], c.fec[1], c.fec[2], c.fec[3], c.fec[4]); });
        EXPECT_EQ(FishEyeConfig_GetCenterX(&cfg), c.centerX);
        EXPECT_EQ(FishEyeConfig_GetCenterY(&cfg), c.centerY);
        EXPECT_DOUBLE_EQ(FishEyeConfig_GetMaxRadius(&cfg), c.radius);
        EXPECT_DOUBLE_EQ(FishEyeConfig_GetWidth(&cfg), 2 * c.radius);
        EXPECT_DOUBLE_EQ(FishEyeConfig_GetMaxFOV(&cfg), 170);
        // The full 170 degrees are spread over the radius, not the diameter: with a radius of 960
        // that is about 0.177 degrees per pixel.
        EXPECT_DOUBLE_EQ(cfg.degreesPerPixel, 170 / c.radius);
        EXPECT_DOUBLE_EQ(FishEyeConfig_GetDisplayHeight(&cfg), c.displayHeight);
        EXPECT_DOUBLE_EQ(FishEyeConfig_GetDisplayWidth(&cfg), c.width);
    }
}

TEST(LentiqFishEyeConfig, AnglesRadiiAndVersions)
{
    _FishEyeConfig cfg = configFor(1, 1920, 1080);
    // An angle above 170 is refused with -1, whereas a radius beyond the rim, 961 against 960, is
    // held at 170 degrees. In between the mapping is linear, so 85 degrees lies at 480.
    EXPECT_EQ(FishEyeConfig_GetRadius(&cfg, 171), -1);
    EXPECT_DOUBLE_EQ(FishEyeConfig_GetRadius(&cfg, 85), 480);
    EXPECT_DOUBLE_EQ(FishEyeConfig_GetFOV(&cfg, 961), 170);
    EXPECT_DOUBLE_EQ(FishEyeConfig_GetFOV(&cfg, 480), 85);

    // The version tells users of the configuration that it has changed. Two identical calls raise
    // it once: the first changes the size, the second finds nothing new.
    const int version = FishEyeConfig_getVersion(&cfg);
    printed([&] {
        FishEyeConfig_SetTexture(&cfg, 1280, 720);
        FishEyeConfig_SetTexture(&cfg, 1280, 720);
    });
    EXPECT_EQ(FishEyeConfig_getVersion(&cfg), version + 1);

    // Unchanged device parameters do nothing; without a picture nothing is recomputed.
    printed([&] { FishEyeConfig_SetFecParams(&cfg, -1, -1, -1, -1, -1); });
    EXPECT_EQ(FishEyeConfig_getVersion(&cfg), version + 1);
    FishEyeConfig_Clear(&cfg);
    EXPECT_FALSE(FishEyeConfig_TextureUseful(&cfg));
    EXPECT_FALSE(FishEyeConfig_isFecValid(&cfg));
    const std::string out = printed([&] { FishEyeConfig_setVRType(&cfg, 0); });
    EXPECT_NE(out.find("----> TextureUseful : 0"), std::string::npos);
    EXPECT_EQ(FishEyeConfig_getVersion(&cfg), version + 1);
    // 640 is half of the 1280 pixel width, computed while the type was still 1. A recomputation
    // for type 0 would have given 360, half of the height, so the old value proves that none took
    // place.
    EXPECT_DOUBLE_EQ(FishEyeConfig_GetMaxRadius(&cfg), 640);

    // A parameter of 0 or below leaves the device parameters unused.
    _FishEyeConfig partial = configFor(1, 1000, 1000);
    printed([&] { FishEyeConfig_SetFecParams(&partial, 500, 500, 0, 1000, 1000); });
    EXPECT_FALSE(FishEyeConfig_isFecValid(&partial));
    // The result is half of the 1000 pixel picture, the same as without any device parameters.
    EXPECT_DOUBLE_EQ(FishEyeConfig_GetMaxRadius(&partial), 500);
}

// Runs a mesh builder with its console output captured and dropped. The mesh leaves the lambda
// through the captured reference, and the caller has to release it with GridMesh_Free.
GridMesh *quiet(const std::function<GridMesh *()> &build)
{
    GridMesh *mesh = nullptr;
    printed([&] { mesh = build(); });
    return mesh;
}

// A vertex is five doubles: x, y, z and then the two texture coordinates. Corner 2 therefore
// starts 10 doubles into its triangle. The pointer leads into the mesh and is valid only until the
// mesh is freed.
const double *vertexOf(const GridMesh *mesh, int triangle, int corner)
{
    return mesh->triangles + triangle * GRIDMESH_TRIANGLE_DOUBLES + corner * 5;
}

TEST(LentiqGridMesh, The360MeshCoversTheCircleOnTheSphere)
{
    const _FishEyeConfig cfg = configFor(0, 1920, 1080);
    struct Case {
        int mount, shape, triangles;
        double sphereRadius; // 0: not a sphere
    } cases[] = {{0, 0, 3600, 1.09}, {0, 3, 3480, 0}, {0, 5, 3120, 0}, {0, 6, 2640, 0},
                 {0, 8, 3600, 1.09}, {2, 0, 3600, 1.09}, {1, 5, 3600, 0}};
    // Every shape has to keep its texture coordinates inside the picture's circle; the distance
    // from the origin is checked only where the table gives a sphere radius.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mount " << c.mount << " shape " << c.shape);
        GridMesh *mesh = quiet([&] { return GridMesh_Create_360VR(&cfg, c.mount, c.shape); });
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->numTriangles, c.triangles);
        for (int t = 0; t < mesh->numTriangles; ++t) {
            for (int k = 0; k < 3; ++k) {
                const double *v = vertexOf(mesh, t, k);
                // Turns texture coordinates back into pixels measured from the circle's centre at
                // (960, 540). A u of 0.5 gives 0, and the rim is 540 pixels away in any direction.
                const double px = v[3] * 1920 - 960, py = v[4] * 1080 - 540;
                ASSERT_LE(std::hypot(px, py), 540 + 1e-6) << "texture outside the circle";
                if (c.sphereRadius > 0)
                    ASSERT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), c.sphereRadius, 1e-9);
            }
        }
        GridMesh_Free(mesh);
    }
    GridMesh *full = quiet([&] { return GridMesh_Create_360VR(&cfg, 0, 0); });
    // The full sphere fills the allocated space completely, while shapes such as 5 store fewer
    // triangles.
    EXPECT_EQ(full->numTriangles, full->capacity);
    // The picture's right-hand side lies at +x, its lower half at -y (mirrored).
    const double *right = vertexOf(full, 29 * 2, 1); // ring 30 at azimuth 0
    EXPECT_GT(right[0], 1.0);
    // The rim lies 540 pixels right of the centre, so u is 1500 / 1920 = 0.78125.
    EXPECT_NEAR(right[3], (960.0 + 540) / 1920, 1e-9);
    GridMesh_Free(full);
    GridMesh_Free(nullptr);
}

TEST(LentiqGridMesh, The180MeshesByDrawMode)
{
    const _FishEyeConfig cfg = configFor(1, 1920, 1080);
    // An unknown mode yields null and a message, so callers have to test the result before using
    // the mesh.
    const std::string out = printed([&] { EXPECT_EQ(GridMesh_Create_180VR(4, &cfg), nullptr); });
    EXPECT_NE(out.find("GridMesh_Create_180VR Error : drawMode = 4\n"), std::string::npos);
    // For this picture the factor is 1. The depth is cut to a whole number, so mode 2 gives 1 and
    // mode 3 gives int(1.219), also 1.
    const double rf = 2.0 * 960 / 1920;
    const int depths[4] = {0, 0, int(rf), int(1.15 * 1.06 * rf)};
    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(mode);
        GridMesh *mesh = quiet([&] { return GridMesh_Create_180VR(mode, &cfg); });
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->numTriangles, 12000);
        EXPECT_EQ(mesh->depth, depths[mode]);
        // The limits start reversed so that the first vertices replace them.
        double vMin = 1, vMax = 0;
        for (int t = 0; t < mesh->numTriangles; ++t) {
            for (int k = 0; k < 3; ++k) {
                const double *v = vertexOf(mesh, t, k);
                // Checked before the minimum and maximum because a NaN loses every comparison and
                // would slip past std::min and std::max unnoticed.
                for (int i = 0; i < 5; ++i)
                    ASSERT_TRUE(std::isfinite(v[i]));
                vMin = std::min(vMin, v[4]);
                vMax = std::max(vMax, v[4]);
            }
        }
        // The rows span the picture from its first to its last row.
        EXPECT_NEAR(vMin, 0, 1e-9);
        EXPECT_NEAR(vMax, 1, 1e-9);
        if (mode == 0) {
            // The circle as it is: flat, spanning the width.
            const double *first = vertexOf(mesh, 0, 0);
            EXPECT_EQ(first[2], 0);
        }
        GridMesh_Free(mesh);
    }
}

// The picture keeps its proportions by shrinking one axis of the quad: 1920x1080 in a square gets
// the full width and a half height of 1080 / 1920 = 0.5625. A backing of 0 by 0 gives the same
// result as the square one.
TEST(LentiqGridMesh, TheOriginalMeshFitsThePictureIntoTheBacking)
{
    struct Case {
        int width, height, backingW, backingH;
        double sx, sy;
    } cases[] = {{1920, 1080, 1000, 1000, 1, 0.5625},
                 {1080, 1920, 1000, 1000, 0.5625, 1},
                 {1920, 1080, 0, 0, 1, 0.5625},
                 {1000, 1000, 1600, 900, 0.5625, 0.5625}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.backingW << "x" << c.backingH);
        const _FishEyeConfig cfg = configFor(2, c.width, c.height);
        GridMesh *mesh = quiet([&] { return GridMesh_Create_Original(&cfg, c.backingW, c.backingH); });
        ASSERT_EQ(mesh->numTriangles, 2);
        // The first corner is at the top left. Positions grow upward and texture coordinates
        // downward, so a positive y goes with v = 0.
        const double *topLeft = vertexOf(mesh, 0, 0);
        EXPECT_NEAR(topLeft[0], -c.sx, 1e-9);
        EXPECT_NEAR(topLeft[1], c.sy, 1e-9);
        EXPECT_EQ(topLeft[3], 0);
        EXPECT_EQ(topLeft[4], 0);
        const double *bottomRight = vertexOf(mesh, 1, 1);
        EXPECT_NEAR(bottomRight[0], c.sx, 1e-9);
        EXPECT_NEAR(bottomRight[1], -c.sy, 1e-9);
        EXPECT_EQ(bottomRight[3], 1);
        EXPECT_EQ(bottomRight[4], 1);
        GridMesh_Free(mesh);
    }
}

TEST(LentiqGridMesh, TheDovrikMeshCorrectsTheLensAwayFromTheAxes)
{
    const _FishEyeConfig cfg = configFor(3, 1000, 500);
    GridMesh *mesh = quiet([&] { return GridMesh_Create_Dovrik(&cfg, 1000, 500); });
    // 50 columns by 50 rows of cells, with two triangles in each.
    ASSERT_EQ(mesh->numTriangles, 5000);
    bool corrected = false;
    for (int t = 0; t < mesh->numTriangles; ++t) {
        for (int k = 0; k < 3; ++k) {
            const double *v = vertexOf(mesh, t, k);
            ASSERT_GE(v[3], 0);
            ASSERT_GE(v[4], 0);
            // Corners on the middle row or column keep their pixel offsets.
            const double col = (v[0] + 1) * 25, row = (1 - (-v[1] / 0.5)) * 25;
            const double px = -500 + std::round(col) * 20, py = 250 - std::round(row) * 10;
            if (py == 0 || px == 0) {
                EXPECT_NEAR(v[3], (500 + px) / 1000, 1e-9);
                EXPECT_NEAR(v[4], (250 + py) / 500, 1e-9);
            } else if (std::fabs(v[3] - (500 + px) / 1000) > 1e-3) {
                corrected = true;
            }
        }
    }
    EXPECT_TRUE(corrected);
    GridMesh_Free(mesh);

    struct Lens {
        int width, height;
        const char *ratio;
    } lenses[] = {{704, 576, "display as : 0.655000\n"}, {720, 576, "display as : 0.900000\n"}};
    // The printed ratio depends on the picture size and is not simply height over width, which
    // would be about 0.818 for 704x576 and 0.8 for 720x576.
    for (const Lens &l : lenses) {
        const _FishEyeConfig c = configFor(3, l.width, l.height);
        GridMesh *m = nullptr;
        const std::string out = printed([&] { m = GridMesh_Create_Dovrik(&c, 0, 0); });
        EXPECT_NE(out.find(l.ratio), std::string::npos) << out;
        GridMesh_Free(m);
    }
}

TEST(LentiqGridMesh, VertexSetsReverseTheWindingAndCutTextures)
{
    // The configurations are declared before the models that receive their addresses, so they
    // outlive them.
    _FishEyeConfig cfg360 = configFor(0, 1000, 1000);
    _FishEyeConfig cfgFlat = configFor(2, 1000, 700);
    struct Case {
        const char *name;
        _VRModel *model;
        bool cut;
    } cases[] = {{"360", createModel360VR(&cfg360), true},
                 {"180", createModel180VR(&cfgFlat), true},
                 {"dovrik", createModelDovrik(&cfgFlat), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZKVRVertices *set = nullptr;
        printed([&] {
            c.model->setBacking(c.model, 1000, 700);
            set = c.model->generateVertices(c.model);
        });
        ASSERT_NE(set, nullptr);
        bool offGrid = false;
        // Six numbers per triangle: three vertices with two texture coordinates each.
        for (int i = 0; i < set->numTriangles * 6; ++i) {
            // Multiplying by a power of two loses no bits, so a coordinate lies on the 1/1024 grid
            // exactly when the product is whole: 0.5 gives 512, while 0.3 gives about 307.2.
            const double scaled = set->texCoords[i] * 1024.0;
            if (scaled != std::floor(scaled))
                offGrid = true;
        }
        // Models that cut must have no coordinate off the grid; the other one must have at least
        // one, which shows that its values are passed on uncut.
        EXPECT_EQ(offGrid, !c.cut);
        c.model->release(c.model);
    }

    // Winding: vertex 0, then 2, then 1 of each mesh triangle.
    GridMesh *mesh = quiet([&] { return GridMesh_Create_Original(&cfgFlat, 1000, 700); });
    _VRModel *original = createModelOriginal(&cfgFlat);
    ZKVRVertices *set = nullptr;
    printed([&] {
        original->setBacking(original, 1000, 700);
        set = original->generateVertices(original);
    });
    for (int t = 0; t < 2; ++t) {
        const int order[3] = {0, 2, 1};
        for (int n = 0; n < 3; ++n) {
            // Positions take 9 floats per triangle and texture coordinates 6. For t = 1 and n = 1,
            // positions[12] and texCoords[8] must come from corner 2 of the second mesh triangle.
            const double *v = vertexOf(mesh, t, order[n]);
            EXPECT_FLOAT_EQ(set->positions[t * 9 + n * 3], float(v[0]));
            EXPECT_FLOAT_EQ(set->positions[t * 9 + n * 3 + 1], float(v[1]));
            EXPECT_FLOAT_EQ(set->texCoords[t * 6 + n * 2], float(v[3]));
        }
    }
    // The same pointer comes back on a second request, so a caller must not free the set, and it
    // is used here only before the model is released.
    EXPECT_EQ(original->generateVertices(original), set) << "cached";
    GridMesh_Free(mesh);
    original->release(original);
}

} // namespace
