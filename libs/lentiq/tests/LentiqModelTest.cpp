// The display models' own rules without OpenGL: view ranges, default positions, shape
// transitions and morphs, and which sub-screen a touch selects.
#include <gtest/gtest.h>

#include <memory>

#include "LentiqTestHelpers.h"
#include "VRModel.h"

using lentiq::test::configFor;
using lentiq::test::printed;

namespace {

// Models are tables of function pointers that carry their own release function. The deleter calls
// it so that a model is given back even when a fatal assertion leaves the test early.
struct ModelDeleter {
    void operator()(_VRModel *m) const { m->release(m); }
};
using Model = std::unique_ptr<_VRModel, ModelDeleter>;

struct PTZ {
    double pan, tilt, fov, roll;
};

// The fields start at zero because getPTZ leaves its outputs untouched for an index outside the
// array.
PTZ ptzOf(_VRModel *m, int sub = 0)
{
    PTZ p{};
    m->getPTZ(m, sub, &p.pan, &p.tilt, &p.fov, &p.roll);
    return p;
}

class Lentiq360Model : public testing::Test
{
protected:
    // The order matters: setting a new mount puts the shape back to 0, so the shape has to follow
    // the mount. The backing size is what touch positions are later measured against.
    Model make(int mount, int shape, int backingW = 900, int backingH = 600)
    {
        Model m(createModel360VR(&m_config));
        m->init(m.get());
        m->setCameraMount(m.get(), mount);
        m->setShape(m.get(), shape);
        m->setBacking(m.get(), backingW, backingH);
        return m;
    }
    // The model is given this member's address; the fixture outlives the local models of each
    // test.
    _FishEyeConfig m_config = configFor(0, 512, 512);
};

// Out-of-range values are moved to the nearest limit, not refused. Under mount 0 and shape 0, tilt
// 120 becomes 90 and field of view 2 becomes 5, while pan 400 passes unchanged; mount 2 stops pan
// at 180. Shapes 1 and 2 also drop the roll.
TEST_F(Lentiq360Model, ViewsAreKeptInTheRangesOfMountAndShape)
{
    struct Case {
        int mount, shape;
        PTZ in, out;
    } cases[] = {
        {0, 0, {400, 120, 2, 0}, {400, 90, 5, 0}},
        {0, 0, {-20, -5, 120, 7}, {-20, 0, 90, 7}},
        {2, 0, {200, 90, 50, 0}, {180, 90, 50, 0}},
        {3, 0, {-10, -10, 50, 0}, {0, 0, 50, 0}},
        {0, 1, {10, 30, 30, 10}, {10, 60, 90, 0}},
        {0, 2, {10, -50, 30, 10}, {10, -60, 90, 0}},
        {0, 3, {0, 50, 30, 3}, {0, 45, 90, 3}},
        {0, 4, {0, 20, 30, 0}, {0, 10, 90, 0}},
        {0, 7, {0, 95, 60, 0}, {0, 90, 40, 0}},
        {0, 5, {0, 95, 2, 0}, {0, 90, 5, 0}},
        {1, 0, {0, 95, 2, 0}, {0, 90, 5, 0}},
        {1, 5, {0, 40, 30, 0}, {0, 40, 90, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mount " << c.mount << " shape " << c.shape);
        Model m = make(c.mount, c.shape);
        m->setPTZ(m.get(), 0, c.in.pan, c.in.tilt, c.in.fov, c.in.roll, 0);
        const PTZ p = ptzOf(m.get());
        // Exact comparison works because a value is either kept as given or replaced by the limit
        // itself.
        EXPECT_EQ(p.pan, c.out.pan);
        EXPECT_EQ(p.tilt, c.out.tilt);
        EXPECT_EQ(p.fov, c.out.fov);
        EXPECT_EQ(p.roll, c.out.roll);
    }
}

TEST_F(Lentiq360Model, DefaultPositionsByMountAndShape)
{
    struct Case {
        int mount, shape;
        PTZ view;
    } cases[] = {{0, 0, {90, 0, 90, 0}}, {0, 1, {90, 75, 90, 0}}, {0, 2, {90, -75, 90, 0}}, {0, 5, {0, 0, 90, 0}},
                 {0, 8, {90, 0, 40, 0}}, {1, 0, {90, 90, 90, 0}}, {2, 0, {90, 90, 90, 0}}, {3, 0, {90, 0, 90, 0}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mount " << c.mount << " shape " << c.shape);
        Model m = make(c.mount, c.shape);
        // Disturbs one view beforehand so that the reset has something to undo; the other five
        // show that it covers the whole array.
        m->setPTZ(m.get(), 4, 1, 2, 3, 4, 5);
        m->goToDefaultPosition(m.get());
        for (int sub = 0; sub < 6; ++sub) {
            const PTZ p = ptzOf(m.get(), sub);
            EXPECT_EQ(p.pan, c.view.pan);
            // The panorama keeps the tilt it had.
            EXPECT_EQ(p.tilt, c.shape == 5 && sub == 4 ? 2 : c.view.tilt);
            EXPECT_EQ(p.fov, c.view.fov);
            EXPECT_EQ(p.roll, 0);
        }
    }
}

TEST_F(Lentiq360Model, ShapeChangesRunThirtyFrameTransitions)
{
    Model m = make(0, 0);
    ZKVRVertices *sphere = nullptr;
    printed([&] { sphere = m->generateVertices(m.get()); });
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->numTriangles, 3600);
    // Nothing is pending once the set has been built, so a renderer can keep drawing it without
    // asking again.
    EXPECT_EQ(m->needRebuildVertices(m.get()), 0);

    m->setShape(m.get(), 5);
    int transitionFrames = 0;
    ZKVRVertices *set = nullptr;
    // Each generated set advances the transition by one frame, so the number of calls is the
    // number of frames. The bound of 100 ends the loop if the transition never completes.
    while (m->needRebuildVertices(m.get()) && transitionFrames < 100) {
        printed([&] { set = m->generateVertices(m.get()); });
        ++transitionFrames;
    }
    EXPECT_EQ(transitionFrames, 30);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->numTriangles, 3120) << "the panorama set at the end";
    EXPECT_EQ(m->generateVertices(m.get()), set) << "then cached";

    // Shapes 8 and 9 switch at once and choose their first small view.
    m->setShape(m.get(), 8);
    EXPECT_EQ(m->needRebuildVertices(m.get()), 0);
    EXPECT_EQ(m->getSelectedSubScreenId(m.get()), 1);
    m->setShape(m.get(), 9);
    EXPECT_EQ(m->getSelectedSubScreenId(m.get()), 0);
    EXPECT_EQ(m->getExtraCount(m.get()), 1);
    ZKVRVertices *strip = nullptr;
    printed([&] { strip = m->generateExtraVertices(m.get(), 0); });
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->numTriangles, 3120);
    // The count is 1, so index 0 is the only valid one and the next yields null.
    EXPECT_EQ(m->generateExtraVertices(m.get(), 1), nullptr);

    // Ceiling and wall mounts keep their shape.
    Model wall = make(2, 0);
    wall->setShape(wall.get(), 5);
    EXPECT_EQ(wall->getShape(wall.get()), 0);
    EXPECT_EQ(wall->needRebuildVertices(wall.get()), 0);
    // A new mount starts from the sphere.
    m->setCameraMount(m.get(), 1);
    EXPECT_EQ(m->getShape(m.get()), 0);
    EXPECT_EQ(m->getCameraMount(m.get()), 1);
}

// The answer and the stored selection can differ. In shape 8 a touch on the large view answers 0
// but keeps small view 1 selected, and in shape 9 a touch on the strip answers 2 and leaves the
// selection alone.
TEST_F(Lentiq360Model, TouchesSelectTheSubScreenUnderThem)
{
    struct Touch {
        int x, y;
        int answer, selected;
    };
    struct Case {
        int mount, shape;
        std::vector<Touch> touches;
    } cases[] = {
        {0, 7, {{100, 100, 0, 0}, {500, 100, 1, 1}, {100, 400, 2, 2}, {899, 599, 3, 3}}},
        {0, 8,
         {{700, 50, 1, 1}, {100, 100, 0, 1}, {700, 250, 2, 2}, {100, 500, 5, 5}, {400, 500, 4, 4}, {700, 500, 3, 3}}},
        {0, 9, {{500, 100, 1, 1}, {100, 500, 2, 1}, {100, 100, 0, 0}}},
        {0, 0, {{800, 500, 0, 0}}},
        {1, 8, {{700, 50, 0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mount " << c.mount << " shape " << c.shape);
        Model m = make(c.mount, c.shape);
        // All touches of a row go to the same model, so their order matters: each expected
        // selection may come from an earlier touch.
        for (const Touch &t : c.touches) {
            SCOPED_TRACE(testing::Message() << t.x << ", " << t.y);
            EXPECT_EQ(m->checkSubScreenId(m.get(), t.x, t.y), t.answer);
            EXPECT_EQ(m->getSelectedSubScreenId(m.get()), t.selected);
        }
    }
}

TEST_F(Lentiq360Model, SubScreenIndexesOutsideTheArrayAreIgnored)
{
    // Six views exist, so 6 is the first index past the end. Unknown shapes and mounts likewise
    // leave the current ones in place.
    Model m = make(0, 0);
    m->setPTZ(m.get(), 6, 1, 2, 3, 4, 5);
    m->setPTZ(m.get(), -1, 1, 2, 3, 4, 5);
    // A value that no view holds, so an unwanted write would show. The null arguments also show
    // that single outputs may be left out.
    double pan = -7;
    m->getPTZ(m.get(), 6, &pan, nullptr, nullptr, nullptr);
    EXPECT_EQ(pan, -7);
    m->setShape(m.get(), 11);
    m->setCameraMount(m.get(), 4);
    EXPECT_EQ(m->getShape(m.get()), 0);
    EXPECT_EQ(m->getCameraMount(m.get()), 0);
}

class Lentiq180Model : public testing::Test
{
protected:
    Model make()
    {
        Model m(createModel180VR(&m_config));
        m->init(m.get());
        m->setBacking(m.get(), 1600, 900);
        return m;
    }
    _FishEyeConfig m_config = configFor(1, 640, 360);
};

TEST_F(Lentiq180Model, ShapesChooseDrawModesAndMorphOverTwentyFrames)
{
    Model m = make();
    ZKVRVertices *circle = nullptr;
    printed([&] { circle = m->generateVertices(m.get()); });
    ASSERT_NE(circle, nullptr);

    m->setShape(m.get(), 5);
    EXPECT_EQ(m->getShape(m.get()), 5);
    ASSERT_EQ(m->needRebuildVertices(m.get()), 1);
    ZKVRVertices *first = nullptr;
    printed([&] { first = m->generateVertices(m.get()); });
    ASSERT_NE(first, nullptr);
    // The morph needs a buffer of its own: writing into the circle's set would destroy the
    // starting positions that later frames and the check below depend on.
    EXPECT_NE(first, circle);
    // One twentieth of the way from the circle toward the stretched picture.
    m->setDrawMode(m.get(), 1);
    ZKVRVertices *stretched = nullptr;
    printed([&] { stretched = m->generateVertices(m.get()); });
    // Going back to 0 and again to 5 restarts the morph from the circle, so the next set is its
    // first frame.
    m->setShape(m.get(), 0);
    m->setShape(m.get(), 5);
    printed([&] { first = m->generateVertices(m.get()); });
    // Samples the start, the middle and the last float: 12000 triangles of 9 floats end at index
    // 107999.
    for (int i : {0, 1, 2, 4500, 107999}) {
        const float expected = circle->positions[i] + (stretched->positions[i] - circle->positions[i]) / 20.0f;
        EXPECT_NEAR(first->positions[i], expected, 1e-5) << i;
    }
    // Starts at 1 because the first frame was generated above. The final call hands back the
    // cached stretched set itself, not a blended copy, which the pointer comparison shows.
    int calls = 1;
    ZKVRVertices *set = first;
    while (m->needRebuildVertices(m.get()) && calls < 100) {
        printed([&] { set = m->generateVertices(m.get()); });
        ++calls;
    }
    EXPECT_EQ(calls, 19);
    EXPECT_EQ(set, stretched);

    // Into and out of the cylinder there is no animation.
    m->setShape(m.get(), 3);
    printed([&] { set = m->generateVertices(m.get()); });
    EXPECT_EQ(m->needRebuildVertices(m.get()), 0);
    EXPECT_EQ(set->depth, 1.0);
    m->setShape(m.get(), 4);
    EXPECT_EQ(m->getShape(m.get()), 3) << "shape 4 is no shape of this model";

    // A morph of the caller's choice.
    m->setDrawModeCartoon(m.get(), 3, 0, 1, 10);
    // The requested morph is pending at once, and setting a draw mode directly cancels it.
    EXPECT_EQ(m->needRebuildVertices(m.get()), 1);
    m->setDrawMode(m.get(), 0);
    EXPECT_EQ(m->needRebuildVertices(m.get()), 0);
}

TEST_F(Lentiq180Model, TouchesSelectTheSubScreenUnderThem)
{
    Model m = make();
    // With a 1600x900 backing, shape 10 has view 0 on top and views 1 and 2 side by side below it.
    // Shape 7 splits the area into quarters, so (900, 500), past the middle at (800, 450), is view
    // 3.
    m->setShape(m.get(), 10);
    EXPECT_EQ(m->checkSubScreenId(m.get(), 100, 500), 0);
    EXPECT_EQ(m->checkSubScreenId(m.get(), 1000, 700), 2);
    EXPECT_EQ(m->checkSubScreenId(m.get(), 100, 700), 1);
    EXPECT_EQ(m->getSelectedSubScreenId(m.get()), 1);
    m->setShape(m.get(), 7);
    EXPECT_EQ(m->checkSubScreenId(m.get(), 900, 500), 3);
    m->setShape(m.get(), 0);
    EXPECT_EQ(m->checkSubScreenId(m.get(), 900, 500), 0);

    m->setRotateZoom(m.get(), 2, 10, 20, 30, 4);
    double v = 0, h = 0, r = 0, z = 0;
    m->getRotateZoom(m.get(), 2, &v, &h, &r, &z);
    EXPECT_EQ(v, 10);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(r, 30);
    EXPECT_EQ(z, 4);
    // The default is no rotation and a zoom of 1, since a zoom of 0 would shrink the picture to
    // nothing.
    m->goToDefaultPosition(m.get());
    m->getRotateZoom(m.get(), 2, &v, &h, nullptr, &z);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(z, 1);
    m->init(m.get());
    EXPECT_EQ(m->getShape(m.get()), 0) << "init keeps the shape";
    // This model has no mount, and its function pointer is null, so callers have to test it before
    // the call.
    EXPECT_EQ(m->getCameraMount, nullptr);
}

TEST(LentiqFlatModel, OneViewMovedAndZoomedWhateverTheSubScreen)
{
    _FishEyeConfig config = configFor(3, 704, 576);
    // Both creators have the same signature, which lets one list hold them and one body check
    // them.
    for (auto create : {createModelOriginal, createModelDovrik}) {
        Model m(create(&config));
        EXPECT_EQ(m->getShape, nullptr);
        EXPECT_EQ(m->checkSubScreenId, nullptr);
        EXPECT_EQ(m->needRebuildVertices(m.get()), 0);
        // Written through sub-screen 5 and read back through 0: the index is ignored because there
        // is a single view.
        m->setRotateZoom(m.get(), 5, 1, 2, 3, 4);
        double v = 0, h = 0, r = 0, z = 0;
        m->getRotateZoom(m.get(), 0, &v, &h, &r, &z);
        EXPECT_EQ(v, 1);
        EXPECT_EQ(h, 2);
        EXPECT_EQ(r, 3);
        EXPECT_EQ(z, 4);
        m->init(m.get());
        m->getRotateZoom(m.get(), 0, &v, nullptr, nullptr, &z);
        EXPECT_EQ(v, 0);
        EXPECT_EQ(z, 1);
    }
}

} // namespace
