// Every display model on real OpenGL: a synthetic sky made with ffmpeg, seen through a fisheye
// lens, is dewarped and the known colour patches are looked for where the geometry puts them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

#include "FisheyePictures.h"
#include "LentiqGLTest.h"
#include "Lentiq.h"
#include "LentiqTestHelpers.h"

namespace {

using namespace lentiq::test;

// The tests derive touch points and frame lines from these two sizes, and both must match the
// drawing surface that the fixture's template arguments describe.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Tests here go in one order: view() makes a handle with a picture, a shape or angle is set,
// frames() draws, and the image is reduced to colour letters. R, G, B, Y stand for the quadrants'
// colours, M for the centre patch, K for black and '?' for a colour of no class.
class LentiqViewTest : public LentiqGLTest<kWidth, kHeight>
{
protected:
    // A prepared handle of the type, holding the picture; touch handlers only when asked.
    VRHANDLE view(int type, FisheyePictures::Kind kind, bool touch = false, const char *format = "rgba")
    {
        // Without touch handlers nothing rewrites the view between frames, so angles set by a test
        // stay as set.
        VRHANDLE h = handle(type, touch);
        give(h, kind, format);
        return h;
    }

    // Returns void because gtest's ASSERT macros need that. A failed ASSERT leaves only this
    // function, so view() still returns its handle.
    static void give(VRHANDLE h, FisheyePictures::Kind kind, const char *format = "rgba")
    {
        const QByteArray pixels = FisheyePictures::instance().pixels(kind, format);
        ASSERT_FALSE(pixels.isEmpty()) << FisheyePictures::instance().error().toStdString();
        const std::string f = format;
        // Any name other than the first three is sent as code 10, which the tests use for nv21. A
        // new format needs its own branch here.
        const int code = f == "rgba" ? 1 : f == "yuv420p" ? 3 : f == "nv12" ? 9 : 10;
        printed([&] {
            Lentiq_SetTexture(h, code, reinterpret_cast<const unsigned char *>(pixels.constData()), pixels.size(),
                              FisheyePictures::width(kind), FisheyePictures::height(kind));
        });
    }

    static QImage frames(VRHANDLE h, int count = 3)
    {
        // Holds the last of the drawn frames. Shape changes advance with each draw, so count
        // decides how far a morph has come, and a count of 0 gives a null image.
        QImage image;
        printed([&] {
            for (int i = 0; i < count; ++i)
                image = s_surface->draw(h);
        });
        return image;
    }

    // Colours at points given as fractions of the view, one string per row of points.
    static std::string colours(const QImage &image, const std::vector<std::pair<double, double>> &points)
    {
        std::string s;
        for (const auto &p : points)
            s += colourAt(image, p.first, p.second);
        return s;
    }

    // Runs of colour along a row, e.g. "BRG" for blue, then red, then green; runs narrower than
    // four pixels (frame lines, edges) are left out.
    static std::string bands(const QImage &image, double fy)
    {
        std::string s;
        // fy must stay below 1, or the row would lie outside the image.
        const int y = int(fy * image.height());
        char run = 0;
        int length = 0;
        // Goes one step past the last column, where c becomes 0. That closes the last run, which
        // would otherwise be lost when it touches the right edge.
        for (int x = 0; x <= image.width(); ++x) {
            const char c = x < image.width() ? colourClass(image.pixel(x, y)) : 0;
            if (c == run) {
                ++length;
                continue;
            }
            // A colour equal to the last one noted is not added again, so 20 red, 2 unclear and 30
            // red pixels give "R" and not "RR".
            if (run && run != '?' && length >= 4 && (s.empty() || s.back() != run))
                s += run;
            run = c;
            length = 1;
        }
        return s;
    }

    // Frame-red pixels in the rows y - 2 to y + 2 between x0 and x1, the best row.
    static int framePixels(const QImage &image, int y, int x0, int x1)
    {
        int best = 0;
        // Clamped to the image, so a y near the border does not read rows that do not exist.
        for (int row = std::max(0, y - 2); row <= std::min(image.height() - 1, y + 2); ++row) {
            int count = 0;
            for (int x = x0; x < x1; ++x) {
                const QRgb p = image.pixel(x, row);
                // The comparison adds 1 or 0. The upper limit on red keeps fully saturated red,
                // 255, from counting as frame.
                count += qRed(p) > 200 && qRed(p) < 250 && qGreen(p) > 5 && qGreen(p) < 40 && qBlue(p) < 40;
            }
            // The best single row and not the sum, since the frame line may land on any of the
            // five rows.
            best = std::max(best, count);
        }
        return best;
    }

    // Compares with a small committed picture of the same view.
    static void expectLikeGolden(const QImage &image, const QString &name)
    {
        // Shrinking with smoothing averages away differences of single pixels, such as those at
        // edges. 48 by 27 has the same proportions as the 320 by 180 view.
        const QImage small = image.scaled(48, 27, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // With this variable set, the small picture is also written to that directory, which is
        // how a golden picture can be made anew. The comparison still runs afterwards.
        const QByteArray out = qgetenv("LENTIQ_GOLDEN_OUT");
        if (!out.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(out));
            small.save(QString::fromLocal8Bit(out) + "/" + name + ".png");
        }
        const QString path = sourceDir() + "/libs/lentiq/tests/golden/" + name + ".png";
        QImage golden(path);
        ASSERT_FALSE(golden.isNull()) << "missing " << path.toStdString();
        // Brings the loaded picture to RGB32 whatever format the PNG was stored in, so the
        // comparison does not depend on it.
        golden = golden.convertToFormat(QImage::Format_RGB32);
        EXPECT_LT(meanDifference(small, golden), 12.0) << name.toStdString();
    }

    // The variable must name the source directory; when it is unset the path starts at /libs and
    // expectLikeGolden stops at its ASSERT.
    static QString sourceDir() { return QString::fromLocal8Bit(qgetenv("TARVIK_SOURCE_DIR")); }
};

// Order is top-left, top-right, bottom-left, bottom-right, so an upright picture reads "RGBY". The
// points keep close to the middle because the circle does not fill the width of the view.
const std::vector<std::pair<double, double>> kQuadrants = {{0.40, 0.25}, {0.60, 0.25}, {0.40, 0.75}, {0.60, 0.75}};

TEST_F(LentiqViewTest, SphereShowsTheCircleUprightAndTurnsWithThePan)
{
    VRHANDLE h = view(0, FisheyePictures::Circle360);
    QImage image = frames(h);
    EXPECT_EQ(colours(image, kQuadrants), "RGBY");
    EXPECT_EQ(colourAt(image, 0.5, 0.5), 'M');
    EXPECT_EQ(colours(image, {{0.02, 0.05}, {0.98, 0.95}}), "KK") << "outside the circle";
    expectLikeGolden(image, "sphere");

    struct Case {
        double pan;
        // The view starts at pan 90 with RG over BY. A quarter turn further the rows read GY over
        // RB, half a turn gives YB over GR, and pan 0 turns it the other way to BR over YG.
        const char *quadrants;
    } cases[] = {{180, "GYRB"}, {270, "YBGR"}, {0, "BRYG"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pan);
        Lentiq_SetPTZ(h, c.pan, 0, 90, 0, 0);
        EXPECT_EQ(colours(frames(h, 1), kQuadrants), c.quadrants);
    }

    // Looking down toward the rim at the top of the picture and zooming in leaves the centre.
    Lentiq_SetPTZ(h, 90, 60, 30, 0, 0);
    image = frames(h, 1);
    // Red and green are the upper two quadrants, so seeing them side by side shows that the view
    // looks at the top of the picture.
    EXPECT_EQ(colours(image, {{0.25, 0.3}, {0.75, 0.3}}), "RG") << "the top of the picture, dewarped";
    EXPECT_NE(colourAt(image, 0.5, 0.5), 'M');
    EXPECT_LT(shareOf(image, 'K'), 0.05) << "a dewarped view fills the screen";
}

TEST_F(LentiqViewTest, EveryPixelFormatGivesTheSameView)
{
    // The RGBA picture is the measure for the three YUV formats.
    const QImage reference = frames(view(0, FisheyePictures::Circle360));
    for (const char *format : {"yuv420p", "nv12", "nv21"}) {
        SCOPED_TRACE(format);
        const QImage image = frames(view(0, FisheyePictures::Circle360, false, format));
        EXPECT_EQ(colours(image, kQuadrants), "RGBY");
        EXPECT_EQ(colourAt(image, 0.5, 0.5), 'M');
        // Some difference is expected, since the YUV formats store colour at a quarter of the
        // resolution and have to be converted back.
        EXPECT_LT(meanDifference(reference, image), 6.0);
    }
}

TEST_F(LentiqViewTest, MountsTurnTheCircle)
{
    struct Case {
        int mount;
        // Mount 2 swaps both rows and columns, which is half a turn; mounts 1 and 3 show the
        // circle upright.
        const char *quadrants;
    } cases[] = {{1, "RGBY"}, {2, "YBGR"}, {3, "RGBY"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mount);
        VRHANDLE h = view(0, FisheyePictures::Circle360);
        printed([&] { Lentiq_SetCameraMount(h, c.mount); });
        EXPECT_EQ(Lentiq_GetCameraMount(h), c.mount);
        const QImage image = frames(h);
        EXPECT_EQ(colours(image, kQuadrants), c.quadrants);
        EXPECT_EQ(colourAt(image, 0.5, 0.5), 'M');
    }
}

TEST_F(LentiqViewTest, PanoramasUnrollTheCircleAroundItsCentre)
{
    VRHANDLE h = view(0, FisheyePictures::Circle360);
    printed([&] { Lentiq_SetShape(h, 5); });
    // The change of shape takes thirty frames, so the thirty-first shows the finished panorama.
    QImage image = frames(h, 31);
    // Around the circle the quadrants follow yellow, blue, red, green; the centre lies at the bottom.
    const std::string cycle = "YBRGYBRG";
    const std::string row = bands(image, 0.4);
    // Without a minimum length the search below would prove little, since an empty string is found
    // in any text.
    EXPECT_GE(row.size(), 3u) << row;
    EXPECT_NE(cycle.find(row), std::string::npos) << row;
    EXPECT_NE(bands(image, 0.9).find('M'), std::string::npos);
    EXPECT_EQ(bands(image, 0.1).find('M'), std::string::npos);
    EXPECT_EQ(frames(h, 1), image) << "a view without handlers stays where it is";
    // Starts at -1, a value the view does not have, so a call that wrote nothing would be noticed.
    double pan = -1;
    Lentiq_GetPTZ(h, &pan, nullptr, nullptr, nullptr);
    EXPECT_EQ(pan, 0);

    // Two panoramas: the lower one looks the opposite way.
    printed([&] { Lentiq_SetShape(h, 6); });
    image = frames(h, 31);
    // Paired by position with "YBRG": opposite yellow lies red, opposite blue lies green. Each is
    // two steps along the cycle.
    const std::string opposite = "RGYB"; // of Y, B, R, G
    int compared = 0, matching = 0;
    // Takes 25 samples, from 0.02 to 0.98 of the width. Samples where either half shows no
    // quadrant colour are left out.
    for (double x = 0.02; x < 1; x += 0.04) {
        const char top = colourAt(image, x, 0.3), bottom = colourAt(image, x, 0.8);
        const size_t i = std::string("YBRG").find(top);
        if (i == std::string::npos || std::string("YBRG").find(bottom) == std::string::npos)
            continue;
        ++compared;
        matching += opposite[i] == bottom;
    }
    EXPECT_GT(compared, 15);
    // A fifth may disagree, because samples beside a boundary between quadrants can fall on either
    // side: with 25 compared, 20 must match.
    EXPECT_GE(matching, compared * 8 / 10);
    expectLikeGolden(image, "panorama2");
}

TEST_F(LentiqViewTest, QuadViewLooksFourWaysAndFramesTheSelectedView)
{
    // With touch handlers, because they give the four views their angles.
    VRHANDLE h = view(0, FisheyePictures::Circle360, true);
    printed([&] { Lentiq_SetShape(h, 7); });
    const QImage image = frames(h, 31);
    // Each view looks outward at pan 0, 90, 180, 270: the left and right of a boundary between quadrants.
    EXPECT_EQ(colours(image, {{0.12, 0.1}, {0.38, 0.1}}), "BR");
    EXPECT_EQ(colours(image, {{0.62, 0.1}, {0.88, 0.1}}), "RG");
    EXPECT_EQ(colours(image, {{0.12, 0.6}, {0.38, 0.6}}), "GY");
    EXPECT_EQ(colours(image, {{0.62, 0.6}, {0.88, 0.6}}), "YB");
    // The red frame runs along the inner edges of the selected sub-screen, 0 (top-left) at first.
    EXPECT_GT(framePixels(image, kHeight / 2 - 1, 0, kWidth / 2), kWidth / 2 - 20);
    EXPECT_LT(framePixels(image, kHeight / 2 + 1, kWidth / 2, kWidth), 10);

    // Touching a quadrant selects it.
    EXPECT_EQ(Lentiq_OnTouchDown(h, kWidth * 0.75f, kHeight * 0.75f), 0);
    Lentiq_OnTouchUp(h, kWidth * 0.75f, kHeight * 0.75f);
    const QImage selected = frames(h, 1);
    // View 3 is the bottom-right one, so its frame now runs just below mid height in the right
    // half, and the old one must be gone.
    EXPECT_GT(framePixels(selected, kHeight / 2 + 1, kWidth / 2, kWidth), kWidth / 2 - 20);
    EXPECT_LT(framePixels(selected, kHeight / 2 - 1, 0, kWidth / 2), 10);
}

TEST_F(LentiqViewTest, CircleWithFiveViewsAndDirectAiming)
{
    VRHANDLE h = view(0, FisheyePictures::Circle360, true);
    printed([&] { Lentiq_SetShape(h, 8); });
    QImage image = frames(h, 2);
    EXPECT_EQ(colourAt(image, 0.33, 0.36), 'M') << "the whole circle at the top-left";
    EXPECT_EQ(colours(image, {{0.72, 0.1}, {0.95, 0.1}}), "BR") << "view 1 at pan 0";
    expectLikeGolden(image, "circle5");

    // Choose view 3 (right column, bottom), then touch the circle's centre: view 3 looks straight down.
    EXPECT_EQ(Lentiq_OnTouchDown(h, kWidth * 0.9f, kHeight * 0.9f), 0);
    // The circle takes the left and upper two thirds of the view: 2 * 320 / 3 = 213 and 2 * 180 /
    // 3 = 120, so its centre is at 106.5, 60. The two thirds are rounded down as integers before
    // the halving.
    const float centreX = (2 * kWidth / 3) / 2.0f, centreY = (2 * kHeight / 3) / 2.0f;
    EXPECT_EQ(Lentiq_OnTouchDown(h, centreX, centreY), 1);
    // The touch changes the handler; a frame has to run before the getter shows it.
    frames(h, 1);
    double tilt = -1, fov = -1;
    Lentiq_GetPTZ_SubScreen(h, 3, nullptr, &tilt, &fov, nullptr);
    EXPECT_EQ(tilt, 0);
    EXPECT_EQ(fov, 40);
    // Dragging toward the rim tilts it out; the angle of the touch becomes its pan.
    EXPECT_EQ(Lentiq_OnTouchMove(h, centreX, centreY + 15), 1);
    frames(h, 1);
    double pan = -1;
    Lentiq_GetPTZ_SubScreen(h, 3, &pan, &tilt, nullptr, nullptr);
    EXPECT_NEAR(pan, 180, 1e-9);
    // Traced: 15 * 60 / 30 = 30 degrees. The touch lies straight below the centre, which is pan
    // 180.
    EXPECT_NEAR(tilt, 15 * 60 / 30.0, 1e-9); // a quarter of the circle view's 120 points
}

TEST_F(LentiqViewTest, TwoViewsOverAPanoramaStrip)
{
    VRHANDLE h = view(0, FisheyePictures::Circle360, true);
    printed([&] { Lentiq_SetShape(h, 9); });
    const QImage image = frames(h, 2);
    EXPECT_EQ(colours(image, {{0.12, 0.2}, {0.38, 0.2}}), "BR") << "view 0 at pan 0";
    EXPECT_EQ(colours(image, {{0.62, 0.2}, {0.88, 0.2}}), "GY") << "view 1 at pan 180";
    const std::string strip = bands(image, 0.8);
    // The strip can start anywhere in the cycle, so it is looked up in the doubled order, as for
    // the panoramas.
    EXPECT_NE(std::string("YBRGYBRG").find(strip), std::string::npos) << strip;
    EXPECT_GE(strip.size(), 4u) << "the strip shows the whole turn";

    // Touching the strip aims the chosen view there.
    EXPECT_EQ(Lentiq_OnTouchDown(h, kWidth / 2.0f, kHeight - 1.0f), 1);
    frames(h, 1);
    double pan = -1;
    Lentiq_GetPTZ_SubScreen(h, 0, &pan, nullptr, nullptr, nullptr);
    EXPECT_NEAR(pan, 360, 1e-9);
}

TEST_F(LentiqViewTest, CylindersAndBowls)
{
    VRHANDLE h = view(0, FisheyePictures::Circle360);
    struct Case {
        int shape;
        const char *golden;
    } cases[] = {{1, "bowl_up"}, {2, "bowl_down"}, {3, "cylinder_out"}, {4, "cylinder_in"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        printed([&] {
            // Going back to shape 0 first gives each shape the same starting point, since one
            // handle serves all four.
            Lentiq_SetShape(h, 0);
            Lentiq_SetShape(h, c.shape);
        });
        const QImage image = frames(h, 31);
        // A coarse check that the model is on screen at all; its form is left to the golden
        // picture.
        EXPECT_GT(shareOf(image, 'M') + shareOf(image, 'R') + shareOf(image, 'G'), 0.05);
        expectLikeGolden(image, c.golden);
    }
}

TEST_F(LentiqViewTest, ShapeChangesMorphOverThirtyFrames)
{
    VRHANDLE h = view(0, FisheyePictures::Circle360);
    const QImage sphere = frames(h);
    printed([&] { Lentiq_SetShape(h, 5); });
    std::vector<QImage> steps;
    for (int i = 0; i < 31; ++i)
        steps.push_back(frames(h, 1));
    const QImage panorama = frames(h, 1);
    // An exact match with one more frame shows that the morph has ended by the thirty-first.
    EXPECT_EQ(steps.back(), panorama);
    EXPECT_NE(steps[14], sphere);
    EXPECT_NE(steps[14], panorama);
    // steps[14] is the fifteenth frame, about halfway, so it must differ clearly from the finished
    // panorama.
    EXPECT_GT(meanDifference(steps[14], panorama), 5);
}

TEST_F(LentiqViewTest, The180ModelInEachDrawMode)
{
    VRHANDLE h = view(1, FisheyePictures::Circle180, true);
    QImage image = frames(h);
    EXPECT_EQ(colours(image, kQuadrants), "RGBY");
    EXPECT_EQ(colourAt(image, 0.5, 0.5), 'M');
    EXPECT_EQ(colours(image, {{0.02, 0.05}, {0.98, 0.95}}), "KK") << "outside the circle";

    printed([&] { Lentiq_SetShape(h, 5); });
    // The change to the stretched mode needs fewer frames than a change of shape on the 360 model:
    // 22 are enough here.
    image = frames(h, 22);
    EXPECT_EQ(colours(image, {{0.03, 0.05}, {0.97, 0.05}, {0.03, 0.95}, {0.97, 0.95}}), "RGBY")
        << "stretched over the whole view";
    expectLikeGolden(image, "stretched");

    printed([&] { Lentiq_SetShape(h, 3); });
    image = frames(h, 3);
    EXPECT_EQ(colourAt(image, 0.5, 0.5), 'M');
    EXPECT_GT(shareOf(image, 'K'), 0.5) << "a small cylinder";
    expectLikeGolden(image, "cylinder180");

    // Four views of the curved screen, each looking at its quadrant.
    printed([&] { Lentiq_SetShape(h, 7); });
    // The handlers ease each view toward its own angles, so this takes more frames than the change
    // of layout alone.
    image = frames(h, 45);
    EXPECT_EQ(colours(image, {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}}), "RGBY");

    // One wide view over two small ones looking left and right.
    printed([&] { Lentiq_SetShape(h, 10); });
    image = frames(h, 45);
    EXPECT_EQ(colourAt(image, 0.5, 0.33), 'M');
    // find_first_of gives 0 only if the first letter is R or B, so this tests the left point: the
    // left view must show one of the left quadrants. The next check does the same for the right.
    EXPECT_EQ(colours(image, {{0.1, 0.8}, {0.9, 0.8}}).find_first_of("RB"), 0u);
    EXPECT_NE(std::string("GY").find(colourAt(image, 0.9, 0.8)), std::string::npos);
    expectLikeGolden(image, "curved3");
}

TEST_F(LentiqViewTest, DrawModeMorphsAndSwitches)
{
    VRHANDLE h = view(1, FisheyePictures::Circle180);
    const QImage circle = frames(h);
    printed([&] { Lentiq_SetShape(h, 5); });
    // Ten frames stop partway. The twelve that follow make 22 in all, the count after which the
    // stretched mode is finished.
    const QImage between = frames(h, 10);
    const QImage stretched = frames(h, 12);
    EXPECT_GT(meanDifference(between, circle), 1);
    EXPECT_GT(meanDifference(between, stretched), 1);

    // Setting the draw mode switches at once.
    printed([&] { Lentiq_SetDrawMode(h, 0); });
    // One frame is drawn, so any morph back to the circle would still be visible in the
    // difference.
    EXPECT_LT(meanDifference(frames(h, 1), circle), 1);
}

TEST_F(LentiqViewTest, FlatPictureFitsMovesAndZooms)
{
    // A square surface makes a wide picture leave bars above and below. The surface is shared by
    // the tests, so its size is restored at the end; use EXPECT and not ASSERT in between, as a
    // failed ASSERT would skip that.
    s_surface->resize(kWidth, kWidth);
    VRHANDLE h = view(2, FisheyePictures::Flat);
    QImage image = frames(h);
    EXPECT_EQ(colours(image, kQuadrants), "RGBY");
    EXPECT_EQ(colourAt(image, 0.5, 0.5), 'M');
    EXPECT_EQ(colours(image, {{0.5, 0.1}, {0.5, 0.9}}), "KK") << "bars above and below a wide picture";
    EXPECT_EQ(colours(image, {{0.01, 0.3}, {0.99, 0.7}}), "RY") << "the width is filled";

    // Half a unit to the left: the centre moves to a quarter of the width.
    Lentiq_SetRotateZoom(h, 0, 90, 0, 1);
    image = frames(h, 1);
    EXPECT_EQ(colourAt(image, 0.25, 0.5), 'M');
    EXPECT_EQ(colourAt(image, 0.9, 0.5), 'K');

    struct Zoom {
        double zoom;
        // A point that must still be black, with red expected at 0.1. At zoom 0.25 this pins the
        // picture's left edge between 0.07 and 0.1 of the width. 0 means the picture reaches the
        // border.
        double blackUpTo; // of the width, at mid height
    } zooms[] = {{0.25, 0.07}, {1, 0.0}};
    for (const Zoom &z : zooms) {
        SCOPED_TRACE(z.zoom);
        Lentiq_SetRotateZoom(h, 0, 0, 0, z.zoom);
        image = frames(h, 1);
        EXPECT_EQ(colourAt(image, z.blackUpTo, 0.4), z.blackUpTo > 0 ? 'K' : 'R');
        EXPECT_EQ(colourAt(image, 0.1, 0.4), 'R');
    }
    // Zoom 20 narrows the view to 20 degrees: the centre patch fills the middle.
    Lentiq_SetRotateZoom(h, 0, 0, 0, 20);
    image = frames(h, 1);
    EXPECT_EQ(colours(image, {{0.35, 0.5}, {0.65, 0.5}}), "MM");
    double vertical = -1, horizontal = -1, rotation = -1, zoom = -1;
    // The vertical angle comes first, then the horizontal one, the order in which
    // Lentiq_SetRotateZoom is called above.
    Lentiq_GetRotateZoom(h, &vertical, &horizontal, &rotation, &zoom);
    EXPECT_EQ(zoom, 20);
    EXPECT_EQ(horizontal, 0);
    s_surface->resize(kWidth, kHeight);
}

TEST_F(LentiqViewTest, DovrikLensView)
{
    VRHANDLE h = view(3, FisheyePictures::Flat);
    const QImage image = frames(h);
    EXPECT_EQ(colours(image, kQuadrants), "RGBY");
    EXPECT_EQ(colourAt(image, 0.5, 0.5), 'M');
    // The colour points settle only the orientation; a change in the lens's curvature that leaves
    // those five points alone shows up here.
    expectLikeGolden(image, "dovrik");
}

TEST_F(LentiqViewTest, MultiPictureGridPutsEachCellInPlace)
{
    // Uses handle() and not view(), because this type takes one picture per cell.
    VRHANDLE h = handle(20, false);
    // Two rows of three: cells count from 0 along the top row, then 3 to 5 along the bottom.
    Lentiq_Multi_SetScreenNumber(h, 2, 3);
    // Solid cells: RGBA red, green, blue; YUV yellow, magenta, white (the last in the bottom-right).
    const unsigned char rgba[3][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    const unsigned char yuv[3][3] = {{210, 16, 146}, {107, 202, 222}, {235, 128, 128}};
    for (int cell = 0; cell < 6; ++cell) {
        std::vector<unsigned char> picture;
        if (cell < 3) {
            for (int i = 0; i < 16 * 16; ++i)
                picture.insert(picture.end(), rgba[cell], rgba[cell] + 4);
            printed([&] { Lentiq_Multi_SetRGBTexture(h, cell, picture.data(), int(picture.size()), 16, 16); });
        } else {
            // A 16 by 16 YUV420P picture is 256 bytes of Y followed by 64 of U and 64 of V, 384 in
            // all, since both colour planes are 8 by 8.
            picture.assign(16 * 16, yuv[cell - 3][0]);
            picture.insert(picture.end(), 64, yuv[cell - 3][1]);
            picture.insert(picture.end(), 64, yuv[cell - 3][2]);
            printed([&] { Lentiq_Multi_SetYUV420PTexture(h, cell, picture.data(), int(picture.size()), 16, 16); });
        }
    }
    const QImage image = frames(h);
    EXPECT_EQ(colours(image, {{1 / 6.0, 0.25}, {0.5, 0.25}, {5 / 6.0, 0.25}, {1 / 6.0, 0.75}, {0.5, 0.75},
                              {5 / 6.0, 0.75}}),
              "RGBYMW");
    // Cell 6 is one past the last of the six. The call must refuse it with exactly this message,
    // which has no line end.
    const std::string out = printed([&] {
        const unsigned char pixel[4] = {};
        Lentiq_Multi_SetRGBTexture(h, 6, pixel, 4, 1, 1);
    });
    EXPECT_EQ(out, "Multi_Image Parameter Error!");
}

TEST_F(LentiqViewTest, PixelsPerPointScaleEveryViewport)
{
    VRHANDLE h = view(0, FisheyePictures::Circle360);
    const QImage points = frames(h);
    printed([&] {
        // Half the size in points at two pixels per point gives the same 320 by 180 pixels, so
        // both images can be compared.
        Lentiq_SetPPIZoom(2);
        Lentiq_Init(h, kWidth / 2, kHeight / 2);
    });
    const QImage pixels = frames(h);
    // The scale is set without a handle and so outlives this one; later tests count on 1.
    printed([&] { Lentiq_SetPPIZoom(1); });
    EXPECT_EQ(colours(pixels, kQuadrants), "RGBY");
    EXPECT_LT(meanDifference(points, pixels), 4);
}

} // namespace
