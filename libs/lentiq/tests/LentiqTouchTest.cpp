// Touch sequences through the exported calls, with the handlers stepped once per frame as the
// draw step does; what the handlers write into the models is read back. No OpenGL is needed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Lentiq.h"
#include "LentiqContext.h"
#include "LentiqTestHelpers.h"

using lentiq::test::printed;

namespace {

// Members stand in the order in which Lentiq_GetPTZ_SubScreen fills them and setPTZ takes them.
// They are doubles because their addresses go straight to that call. Angles are in degrees.
struct PTZ {
    double pan, tilt, fov, roll;
};

// x is the vertical and y the horizontal movement: in the tests below a sideways drag changes y
// and leaves x to up and down.
struct RotateZoom {
    double x, y, rotation, zoom;
};

// A handle with touch handlers, before Lentiq_Init (the view width is still 0).
class Rig
{
public:
    // makeHandle creates the handle and then sets its type, so the touch handlers exist before the
    // first test step.
    explicit Rig(int type) : h(lentiq::test::makeHandle(type, true)) {}
    // A Rig owns h and releases it here, once. Pass a Rig by reference, as flingFrames does, since
    // a copy would hold the same handle.
    ~Rig()
    {
        printed([&] { Lentiq_Release(h); });
    }

    // What Lentiq_Drawself does with the handlers each frame.
    void frames(int n)
    {
        // gtest allows one stdout capture at a time, so frames and aim must not be called from
        // inside another printed().
        printed([&] {
            for (int i = 0; i < n; ++i) {
                // Read again on each pass, so the steps follow the layout that is current in that
                // frame.
                const int shape = Lentiq_GetShape(h);
                for (int k = 0; k < 6; ++k) {
                    _VREvent *e = h->handlers[k];
                    // Handler 0 steps in any shape; handlers 1 to 5 step only in the layouts with
                    // several views, shapes 7 to 10. A missing handler or step function is
                    // skipped.
                    if (e && e->runStep && (k == 0 || (shape >= 7 && shape <= 10)))
                        e->runStep(e);
                }
            }
        });
    }

    PTZ ptz(int sub = 0)
    {
        // Zeroed first, so a value the call leaves alone reads as 0 and not as garbage.
        PTZ p{};
        Lentiq_GetPTZ_SubScreen(h, sub, &p.pan, &p.tilt, &p.fov, &p.roll);
        return p;
    }

    RotateZoom rotateZoom(int sub = 0)
    {
        RotateZoom r{};
        Lentiq_GetRotateZoom_SubScreen(h, sub, &r.x, &r.y, &r.rotation, &r.zoom);
        return r;
    }

    // Puts the handler of sub-screen 0 at a view of its own.
    void aim(double pan, double tilt, double fov, double roll = 0)
    {
        // The handlers are C structs of function pointers, so the handler is passed to its own
        // function. The frame that follows carries the new view into the model, where ptz() reads
        // it.
        h->handlers[0]->setPTZ(h->handlers[0], pan, tilt, fov, roll);
        frames(1);
    }

    // The whole distance arrives in one move event and no frame is stepped here. The caller must
    // run frames() before reading the result.
    void drag(float x0, float y0, float x1, float y1)
    {
        Lentiq_OnTouchDown(h, x0, y0);
        Lentiq_OnTouchMove(h, x1, y1);
        Lentiq_OnTouchUp(h, x1, y1);
    }

    VRHANDLE h = nullptr;
};

TEST(Lentiq360Touch, DragsTurnTheViewByTheFieldOfView)
{
    struct Case {
        int mount;
        double fov; // 0: the default view
        float dx, dy;
        // Expected angles are the start plus or minus points * 0.25 * fov / 90. At 45 degrees, 100
        // points to the left give 90 + 100 * 0.125 = 102.5. Mount 1 starts at tilt 90, so 40
        // points downward give 90 - 10 = 80.
        double pan, tilt;
    } cases[] = {
        {0, 0, 100, 0, 65, 0},   // 100 points on 1024 at 90 degrees: 25 degrees
        {0, 0, 0, 40, 90, 10},   // downward tilts out toward the rim
        {0, 45, -100, 0, 102.5, 0},
        {1, 0, 100, 0, 115, 90}, // other mounts turn the other way
        {1, 0, 0, 40, 90, 80},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mount " << c.mount << " dx " << c.dx << " dy " << c.dy);
        Rig rig(0);
        // The mount comes first, because setting it moves the handler to that mount's default view
        // and would undo an aim() made earlier.
        printed([&] { Lentiq_SetCameraMount(rig.h, c.mount); });
        if (c.fov > 0)
            rig.aim(90, 0, c.fov);
        rig.drag(500, 300, 500 + c.dx, 300 + c.dy);
        // One frame is enough here: a drag on this model is applied at once, while the type 1
        // model below eases toward a target.
        rig.frames(1);
        EXPECT_DOUBLE_EQ(rig.ptz().pan, c.pan);
        EXPECT_DOUBLE_EQ(rig.ptz().tilt, c.tilt);
    }
}

TEST(Lentiq360Touch, ANarrowPinchLocksTheGestureAndAFastPinchInZoomsOut)
{
    Rig rig(0);
    Lentiq_OnTouchDown(rig.h, 100, 100);
    Lentiq_OnTouchPinch(rig.h, 100, 100, 300, 100); // 200 points apart
    Lentiq_OnTouchMove(rig.h, 400, 300);
    Lentiq_OnTouchFling(rig.h, 5000, 5000);
    // A fling plays out over several frames, so a single step might hide one that was wrongly
    // started.
    rig.frames(5);
    EXPECT_EQ(rig.ptz().pan, 90) << "no drag or fling after the locking pinch";
    EXPECT_EQ(rig.ptz().tilt, 0);

    // Starts from a narrow, tilted view, so that zooming out has both fov and tilt to bring back.
    rig.aim(0, 50, 40);
    Lentiq_OnTouchDown(rig.h, 100, 100);
    // The first pinch after a touch gives the distance to compare with, here 300 points; the next
    // one is 200 points.
    Lentiq_OnTouchPinch(rig.h, 100, 100, 400, 100);
    Lentiq_OnTouchPinch(rig.h, 100, 100, 300, 100); // two thirds of the previous distance
    int frames = 0;
    // The limit of 500 ends the loop even if the view never arrives, and the checks below then
    // fail instead of the test hanging.
    while ((rig.ptz().fov != 90 || rig.ptz().tilt != 0) && frames < 500) {
        rig.frames(1);
        ++frames;
    }
    // The animation lasts at most 2000 time units at 20 per frame: 100 frames, plus one for the
    // end.
    EXPECT_LE(frames, 2000 / 20 + 1);
    EXPECT_EQ(rig.ptz().fov, 90);
    EXPECT_EQ(rig.ptz().tilt, 0);
}

TEST(Lentiq360Touch, TwoFingersTurningRollTheView)
{
    Rig rig(0);
    printed([&] { Lentiq_SetCameraMount(rig.h, 1); });
    Lentiq_OnTouchDown(rig.h, 0, 0);
    Lentiq_OnTouchPinch(rig.h, 0, 0, 300, 0);
    // The second finger moves by pi / 6, which is 30 degrees, on a circle of radius 300. The
    // distance stays the same, so the roll changes while fov keeps its 90.
    Lentiq_OnTouchPinch(rig.h, 0, 0, float(300 * std::cos(0.5235987755982988)), float(300 * std::sin(0.5235987755982988)));
    rig.frames(1);
    // The tolerance covers the rounding of the finger position to float.
    EXPECT_NEAR(rig.ptz().roll, 30, 1e-4);
    EXPECT_EQ(rig.ptz().fov, 90);

    // Fingers on one spot give no distance to divide by: the pinch is ignored.
    Lentiq_OnTouchDown(rig.h, 5, 5);
    Lentiq_OnTouchPinch(rig.h, 5, 5, 5, 5);
    Lentiq_OnTouchPinch(rig.h, 5, 5, 5, 5);
    // The distance now goes from 0 to 45 points. Dividing by the stored 0 would give infinity or
    // NaN, which the two checks below would catch.
    Lentiq_OnTouchPinch(rig.h, 5, 5, 50, 5);
    rig.frames(1);
    EXPECT_TRUE(std::isfinite(rig.ptz().fov));
    EXPECT_TRUE(std::isfinite(rig.ptz().roll));
}

// Frames until a fling's decelerating speed gives way to the steady drift it ends with.
int flingFrames(Rig &rig, float vx, std::vector<double> *pans = nullptr)
{
    // Each call starts from the same view, so results for different speeds can be compared. The
    // touch down that follows ends any drift left by an earlier call.
    rig.aim(90, 0, 90);
    Lentiq_OnTouchDown(rig.h, 0, 0);
    Lentiq_OnTouchFling(rig.h, vx, 0);
    // Holds the start plus one entry per frame, 301 in all, so pan[i] - pan[i - 1] is the step
    // made in frame i.
    std::vector<double> pan{rig.ptz().pan};
    // The longest deceleration takes about 100 frames, which leaves some 200 frames of drift to
    // find.
    for (int i = 0; i < 300; ++i) {
        rig.frames(1);
        pan.push_back(rig.ptz().pan);
    }
    if (pans)
        *pans = pan;
    // Looks at three neighbouring steps and stops at the first three that are equal. While the
    // fling decelerates, they differ. The loop bound keeps pan[i + 2] inside the vector.
    for (size_t i = 1; i + 2 < pan.size(); ++i) {
        const double a = pan[i] - pan[i - 1], b = pan[i + 1] - pan[i], c = pan[i + 2] - pan[i + 1];
        if (std::fabs(a - b) < 1e-9 && std::fabs(b - c) < 1e-9)
            return int(i) - 1;
    }
    // No steady stretch was found. The caller's checks against 0 and against the slower fling fail
    // on -1.
    return -1;
}

TEST(Lentiq360Touch, FlingsDecelerateThenDriftUntilTheNextTouch)
{
    Rig rig(0);
    // Before Lentiq_Init the width is 0: the default 1024 points keep the speed finite.
    Lentiq_OnTouchDown(rig.h, 0, 0);
    Lentiq_OnTouchFling(rig.h, -1000, 0);
    rig.frames(1);
    // Traced: 1000 / 100 * 0.25 = 2.5 degrees per frame, with 0.25 degrees per point as for a
    // drag.
    const double start = 1000 / 100.0 * 0.25; // degrees per frame at 90 degrees on 1024 points
    // 333 / 20 is an integer division, 16, so the speed falls by 2.5 / 17, about 0.147, per unit.
    // The first frame then ends at 90 + 2.5 - 5 * 0.147, about 91.76.
    const double base = -start / (333 / 20 + 1);
    EXPECT_NEAR(rig.ptz().pan, 90 + start + 5 * base, 1e-9);

    // The duration grows with the speed up to 2000 time units.
    const int slow = flingFrames(rig, 900);
    const int fast = flingFrames(rig, 9000);
    const int faster = flingFrames(rig, 30000);
    EXPECT_GT(slow, 0);
    EXPECT_GT(fast, slow);
    EXPECT_EQ(faster, fast) << "capped at 2000";

    std::vector<double> pans;
    flingFrames(rig, -6000, &pans);
    // The last two entries lie long after the deceleration, so their difference is the drift
    // alone.
    const double drift = pans.back() - pans[pans.size() - 2];
    EXPECT_GT(drift, 0) << "the view keeps drifting the way it was flung";
    EXPECT_LT(drift, 1);
    Lentiq_OnTouchDown(rig.h, 0, 0);
    // flingFrames leaves the view drifting, so it is the touch down just above that must stop it.
    // The comparison after ten frames is exact.
    const double stopped = rig.ptz().pan;
    rig.frames(10);
    EXPECT_EQ(rig.ptz().pan, stopped);
}

TEST(Lentiq360Touch, DisplayTargetTurnsTowardThePoint)
{
    struct Case {
        int x, y;
        double fov;
        // On a 100 by 100 picture the middle of the top edge is pan 90 and the middle of the right
        // edge is 180. At fov 90 the tilt stays 0. At fov 40 it is the distance from the centre,
        // 50, divided by that of a corner, sqrt(5000), times 50: about 35.36.
        double pan, tilt;
    } cases[] = {{50, 50, 90, 180, 0}, {50, 0, 90, 90, 0}, {50, 0, 40, 90, 50 * 50 / std::sqrt(5000.0)},
                 {100, 50, 40, 180, 50 * 50 / std::sqrt(5000.0)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " at " << c.fov);
        Rig rig(0);
        rig.aim(0, 0, c.fov);
        int result = 0;
        printed([&] { result = Lentiq_DisplayTarget(rig.h, c.x, c.y, 100, 100); });
        EXPECT_EQ(result, 1);
        // The turn is spread over frames, so the test runs well past its end before reading the
        // view.
        rig.frames(80);
        EXPECT_NEAR(rig.ptz().pan, c.pan, 1e-9);
        EXPECT_NEAR(rig.ptz().tilt, c.tilt, 1e-9);
    }
}

TEST(Lentiq360Touch, LayoutsPresetTheirSmallViews)
{
    struct Case {
        int shape;
        std::vector<int> subs;
        // The expected pan is panFrom + panStep * k. Shape 8 starts at sub-screen 1, since 0 shows
        // the whole circle there: view 1 gets -72 + 72 = 0 and view 5 gets 288.
        double panStep, panFrom;
    } cases[] = {{7, {0, 1, 2, 3}, 90, 0}, {8, {1, 2, 3, 4, 5}, 72, -72}, {9, {0, 1}, 180, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shape);
        Rig rig(0);
        printed([&] { Lentiq_SetShape(rig.h, c.shape); });
        rig.frames(1);
        for (int k : c.subs) {
            EXPECT_EQ(rig.ptz(k).pan, c.panFrom + c.panStep * k) << k;
            EXPECT_EQ(rig.ptz(k).tilt, 50);
            EXPECT_EQ(rig.ptz(k).fov, 40);
        }
    }
    // A new mount moves the handlers to its default view.
    Rig rig(0);
    printed([&] { Lentiq_SetCameraMount(rig.h, 1); });
    rig.frames(1);
    EXPECT_EQ(rig.ptz().tilt, 90);
    // Back to mount 0 first, so the tilt of 75 below belongs to shape 1 with the default mount.
    printed([&] { Lentiq_SetCameraMount(rig.h, 0); });
    printed([&] { Lentiq_SetShape(rig.h, 1); });
    rig.frames(1);
    EXPECT_EQ(rig.ptz().tilt, 75);
}

TEST(Lentiq360Touch, SensorsAndCruiseMoveTheView)
{
    Rig rig(0);
    Lentiq_OnAccelerometer(rig.h, 1, 2, 0);
    // Enough frames for the zoom to finish; the exact comparisons below need the animation to land
    // on its target and not merely near it.
    rig.frames(150);
    // Tilting the device from the wide view zooms into the dewarped view.
    EXPECT_EQ(rig.ptz().pan, 95);
    EXPECT_EQ(rig.ptz().tilt, 50);
    EXPECT_EQ(rig.ptz().fov, 40);

    Lentiq_StartAutoCruise(rig.h, 10);
    const double pan = rig.ptz().pan;
    rig.frames(5);
    // Speed 10 turns the view by 2 degrees per frame, so five frames give 10.
    EXPECT_DOUBLE_EQ(rig.ptz().pan, pan + 5 * 2);
    Lentiq_StopAutoCruise(rig.h);
    rig.frames(5);
    EXPECT_DOUBLE_EQ(rig.ptz().pan, pan + 5 * 2);

    // Orientation: a jump of more than 20 is ignored, small turns move the view.
    Lentiq_OnOrientation(rig.h, 0, 0, 0);
    Lentiq_OnOrientation(rig.h, 0, 0, 30);
    // The ignored jump to 30 still becomes the new reference: 35 - 30 = 5, times 1.2, turns the
    // view by 6. Measured from 0, this event would be a jump of 35 and be ignored too.
    Lentiq_OnOrientation(rig.h, 0, 0, 35);
    rig.frames(1);
    EXPECT_DOUBLE_EQ(rig.ptz().pan, pan + 10 + 1.2 * 5);
}

TEST(Lentiq180Touch, DragsMoveTheTargetsWithinTheDrawModesBounds)
{
    Rig rig(1);
    rig.drag(100, 100, 10, 100);
    rig.frames(40);
    // 90 points at about 0.4444 degrees per point give 40. A second equal drag would reach 80, but
    // is held at 70.
    EXPECT_NEAR(rig.rotateZoom().y, 40, 1e-4);
    rig.drag(100, 100, 10, 100);
    rig.frames(40);
    EXPECT_NEAR(rig.rotateZoom().y, 70, 1e-9) << "the circle view stops at 70";

    // Stretched and zoomed to 4, the bounds grow to 98 and 84.
    printed([&] { Lentiq_SetShape(rig.h, 5); });
    Lentiq_OnTouchDown(rig.h, 0, 0);
    Lentiq_OnTouchPinch(rig.h, 0, 0, 100, 0);
    // From 100 to 400 points apart is a ratio of 4, which takes the zoom from 1 to 4.
    Lentiq_OnTouchPinch(rig.h, 0, 0, 400, 0);
    rig.frames(40);
    EXPECT_NEAR(rig.rotateZoom().zoom, 4, 1e-9);
    for (int i = 0; i < 10; ++i)
        rig.drag(1000, 1000, 0, 0);
    // The ten long drags push both targets far past their bounds, so what is read after easing is
    // the bounds themselves.
    rig.frames(60);
    EXPECT_NEAR(rig.rotateZoom().y, 98, 1e-9);
    EXPECT_NEAR(rig.rotateZoom().x, 84, 1e-9);
}

TEST(Lentiq180Touch, AFlingMovesTheTargetAndTheViewComesToRest)
{
    Rig rig(1);
    Lentiq_OnTouchDown(rig.h, 0, 0);
    Lentiq_OnTouchFling(rig.h, -900, 450);
    std::vector<double> y;
    for (int i = 0; i < 60; ++i) {
        rig.frames(1);
        y.push_back(rig.rotateZoom().y);
    }
    // The sideways speed is divided by 100 and the vertical one by 20 before the scale per point:
    // 900 / 100 * 0.4444 is about 4, and -450 / 20 * 0.4444 is about -10.
    EXPECT_NEAR(y.back(), 900 / 100.0 * 0.4444444477558136, 1e-6);
    EXPECT_NEAR(rig.rotateZoom().x, -450 / 20.0 * 0.4444444477558136, 1e-6);
    for (size_t i = 1; i < y.size(); ++i)
        EXPECT_GE(y[i], y[i - 1]) << "eases toward the target without overshooting";
    rig.frames(5);
    EXPECT_EQ(rig.rotateZoom().y, y.back()) << "at rest";
}

TEST(Lentiq180Touch, PinchesSwitchBetweenTheCircleAndTheCurvedScreen)
{
    Rig rig(1);
    Lentiq_OnTouchDown(rig.h, 0, 0);
    Lentiq_OnTouchPinch(rig.h, 0, 0, 100, 0);
    Lentiq_OnTouchPinch(rig.h, 0, 0, 125, 0); // 25 points in one event
    rig.frames(30);
    EXPECT_NEAR(rig.rotateZoom().zoom, 10, 1e-9) << "the curved screen starts at zoom 10";

    Lentiq_OnTouchDown(rig.h, 0, 0);
    // 10 * 3 would be 30, so the upper limit of 20 applies.
    Lentiq_OnTouchPinchScale(rig.h, 3);
    rig.frames(40);
    EXPECT_NEAR(rig.rotateZoom().zoom, 20, 1e-9) << "never beyond 20";
    Lentiq_OnTouchDown(rig.h, 0, 0);
    // 20 * 0.55 = 11, inside the range; the wider tolerance covers the float 0.55f.
    Lentiq_OnTouchPinchScale(rig.h, 0.55f);
    rig.frames(40);
    EXPECT_NEAR(rig.rotateZoom().zoom, 11, 1e-5) << "never below 10 while it stays curved";

    Lentiq_OnTouchDown(rig.h, 0, 0);
    Lentiq_OnTouchPinch(rig.h, 0, 0, 200, 0);
    // 40 / 200 is 0.2, and 11 * 0.2 = 2.2 is held at 10.
    Lentiq_OnTouchPinch(rig.h, 0, 0, 40, 0);
    rig.frames(40);
    EXPECT_NEAR(rig.rotateZoom().zoom, 10, 1e-5) << "a start above 10 keeps the curved screen";
    printed([&] { Lentiq_SetDrawMode(rig.h, 3); });
    Lentiq_OnTouchDown(rig.h, 0, 0);
    // Puts the zoom at exactly 10, because a start above 10 would keep the curved screen as in the
    // case before. Half of 10 is 5, below the 9 at which the circle returns with zoom 1.
    printed([&] { Lentiq_SetRotateZoom(rig.h, 0, 0, 0, 10); });
    rig.h->handlers[0]->onTouchPinchScale(rig.h->handlers[0], 0.5f);
    rig.frames(40);
    EXPECT_NEAR(rig.rotateZoom().zoom, 1, 1e-5) << "pinching below 9 returns to the circle";
}

TEST(Lentiq180Touch, CruiseBouncesBetweenFortyDegreesEachWay)
{
    Rig rig(1);
    Lentiq_StartAutoCruise(rig.h, 10);
    std::vector<double> y;
    // At 2 degrees per frame, 0 to one end takes 20 frames and on to the other end 40 more, so 100
    // frames include both turning points.
    for (int i = 0; i < 100; ++i) {
        rig.frames(1);
        y.push_back(rig.rotateZoom().y);
    }
    EXPECT_EQ(*std::max_element(y.begin(), y.end()), 40);
    EXPECT_EQ(*std::min_element(y.begin(), y.end()), -40);
    for (size_t i = 1; i < y.size(); ++i)
        EXPECT_LE(std::fabs(y[i] - y[i - 1]), 2 + 1e-9);
    Lentiq_StopAutoCruise(rig.h);
    const double held = rig.rotateZoom().y;
    rig.frames(3);
    EXPECT_EQ(rig.rotateZoom().y, held);
}

TEST(Lentiq180Touch, FourViewsGetTheirPresets)
{
    Rig rig(1);
    printed([&] { Lentiq_SetShape(rig.h, 7); });
    rig.frames(60);
    // Vertical and horizontal angle for each view, in the order top-left, top-right, bottom-left,
    // bottom-right; negative is up and left.
    const double presets[4][2] = {{-20, -35}, {-20, 35}, {35, -35}, {35, 35}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(rig.rotateZoom(k).x, presets[k][0], 1e-9);
        EXPECT_NEAR(rig.rotateZoom(k).y, presets[k][1], 1e-9);
        EXPECT_NEAR(rig.rotateZoom(k).zoom, 15, 1e-9);
    }
    // Looking far aside in the circle view switches to the curved screen.
    Rig tilted(1);
    Lentiq_OnAccelerometer(tilted.h, 5, 0, 0);
    tilted.frames(30);
    EXPECT_NEAR(tilted.rotateZoom().zoom, 10, 1e-9);
    EXPECT_NEAR(tilted.rotateZoom().y, 0, 1e-9);
}

TEST(LentiqFlatTouch, PinchZoomsDragMovesOnlyAZoomedPicture)
{
    Rig rig(3);
    rig.drag(100, 100, 0, 0);
    rig.frames(10);
    EXPECT_EQ(rig.rotateZoom().x, 0) << "an unzoomed picture stays";
    EXPECT_EQ(rig.rotateZoom().y, 0);

    struct Case {
        float distance;
        // Spreading the fingers multiplies the ratio by 4: 110 / 100 * 4 = 4.4, and 600 / 100 * 4
        // = 24 is held at 20. Closing them uses the plain ratio, 0.9.
        double zoom;
    } cases[] = {{110, 4.4}, {90, 0.9}, {600, 20}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.distance);
        Rig pinched(3);
        Lentiq_OnTouchDown(pinched.h, 0, 0);
        Lentiq_OnTouchPinch(pinched.h, 0, 0, 100, 0);
        Lentiq_OnTouchPinch(pinched.h, 0, 0, c.distance, 0);
        pinched.frames(120);
        EXPECT_NEAR(pinched.rotateZoom().zoom, c.zoom, 1e-5);
    }

    // Zoomed to 2.5 and moved, an automatic adjustment returns to the whole picture; at 4 it stays.
    for (float scale : {2.5f, 4.0f}) {
        SCOPED_TRACE(scale);
        Rig zoomed(3);
        Lentiq_OnTouchDown(zoomed.h, 0, 0);
        // A pinch given as a scale sets the zoom to that scale, without the factor of 4 seen
        // above.
        Lentiq_OnTouchPinchScale(zoomed.h, scale);
        zoomed.frames(30);
        zoomed.drag(100, 100, 80, 80);
        zoomed.frames(30);
        EXPECT_NE(zoomed.rotateZoom().y, 0);
        Lentiq_AutoAdjust(zoomed.h);
        zoomed.frames(60);
        EXPECT_NEAR(zoomed.rotateZoom().zoom, scale > 3 ? scale : 1, 1e-5);
        // Compares two truth values: the picture must be centred again at 2.5 and must still be
        // moved at 4.
        EXPECT_EQ(zoomed.rotateZoom().y == 0, scale < 3);
    }

    // This rig is still unzoomed; neither the accelerometer nor a display target may change it.
    const RotateZoom before = rig.rotateZoom();
    Lentiq_OnAccelerometer(rig.h, 5, 5, 5);
    printed([&] { EXPECT_EQ(Lentiq_DisplayTarget(rig.h, 1, 1, 10, 10), 0); });
    rig.frames(5);
    EXPECT_EQ(rig.rotateZoom().y, before.y);
    EXPECT_EQ(rig.rotateZoom().zoom, before.zoom);
}

} // namespace
