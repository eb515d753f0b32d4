// A fisheye camera of a simulated recorder in a live cell: the fisheye tools appear for it (and
// never for a plain camera), a panorama chosen on the tool bar is drawn dewarped, a drag pans it,
// the wheel zooms it, mode 0 brings the circle back, and closing the page frees every Lentiq view.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>

#include "Lentiq.h"
#include "SkinShots.h"
#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CRealPlayWidget.h"
#include "VideoWnd/CVRToolWidget.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/CVideoWidget.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/QSubWidget.h"
#include "core/CGlobalData.h"
#include "facade/CGlobalLogic.h"
#include "LiveFixture.h"
#include "facade/tests/ModelFixture.h"
#include "platform/tulmoclient/TulmoTest.h"

using namespace tarvik::test;

namespace {

constexpr int FishChannel = 1;
constexpr int PanoramaMount = 0, PanoramaShape = 5;   // ceiling mount, one panorama strip

// The bar colours of the test pattern, as the cell draws them: a class letter per pixel.
char barClass(const QColor &c)
{
    const int r = c.red(), g = c.green(), b = c.blue();
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi < 50)
        return 'k';
    if (hi - lo < 40)
        return 'w';
    const auto big = [&](int v) { return v > hi * 2 / 3; };
    const int key = (big(r) ? 4 : 0) | (big(g) ? 2 : 0) | (big(b) ? 1 : 0);
    return "?bgcrmyw"[key];
}

// The runs of colour classes along a row, runs narrower than six pixels left out.
std::string runs(const QImage &image, double fy)
{
    std::string out;
    const int y = int(fy * (image.height() - 1));
    char current = 0;
    int length = 0;
    for (int x = 0; x <= image.width(); ++x) {
        const char c = x < image.width() ? barClass(image.pixelColor(x, y)) : 0;
        if (c == current) {
            ++length;
            continue;
        }
        if (current && length >= 6 && (out.empty() || out.back() != current))
            out += current;
        current = c;
        length = 1;
    }
    return out;
}

class FishEyeLiveTest : public DevsimModelTest
{
protected:
    FishEyeLiveTest()
        : DevsimModelTest(1, 4)
    {
        Devsim::Profile profile;
        profile.fishEyes.insert(FishChannel, {1, 0, 0});
        m_devsim.options().profiles.insert(1, profile);
    }
    void TearDown() override
    {
        m_page.reset();
        m_skin.reset();
        forgetLiveWindows();
        DevsimModelTest::TearDown();
    }
    CRealPlayWidget *page()
    {
        // The built skin, so the cell's tool bar shows its own pictures in the shots.
        m_skin = std::make_unique<tarvik::test::RealSkin>(m_folder);
        m_page = std::make_unique<CRealPlayWidget>(nullptr, 0);
        m_page->resize(1280, 800);
        m_page->show();
        return m_page.get();
    }
    QSubWidget *cell(int window) const
    {
        CVideoWnd *grid = m_page->displayWidget()->grid();
        CVideoWidget *widget = grid->GetVideoWidget(grid->GetHWND(window));
        return widget ? widget->surface() : nullptr;
    }
    // What the cell drew last (after the next display tick).
    QImage drawn(int window)
    {
        return cell(window)->frame()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }
    void save(const QImage &image, const char *name)
    {
        tarvik::test::saveShot(QPixmap::fromImage(image), QStringLiteral("fisheye-%1.png").arg(QLatin1String(name)));
    }
    bool isCircle(const QImage &image)
    {
        // Raw fisheye: black corners, and the bars above the centre are others than below it.
        for (const QPoint corner : {QPoint(3, 3), QPoint(image.width() - 4, image.height() - 4)}) {
            if (barClass(image.pixelColor(corner)) != 'k')
                return false;
        }
        const std::string high = runs(image, 0.15), low = runs(image, 0.85);
        if (high.size() < 3 || low.size() < 3)
            return false;
        for (char c : high) {
            if (c != 'k' && c != 'w' && low.find(c) != std::string::npos)
                return false;
        }
        return true;
    }

    std::unique_ptr<tarvik::test::RealSkin> m_skin;
    std::unique_ptr<CRealPlayWidget> m_page;
};

TEST_F(FishEyeLiveTest, APanoramaIsDrawnPannedZoomedAndUndoneAndTheViewIsFreedWithThePage)
{
    const long id = addSimulated(1);
    CRealPlayWidget *p = page();
    const int handlesBefore = Lentiq_LiveHandleCount();
    p->SetActiveWndNo(0);
    p->onRealPlay(id, FishChannel, 0, 1);
    p->SetActiveWndNo(1);
    p->onRealPlay(id, 0, 0, 1);
    QSubWidget *fish = cell(0);
    QSubWidget *plain = cell(1);
    ASSERT_TRUE(fish && plain);
    ASSERT_TRUE(waitFor([&] { return fish->vrButton() && fish->vrButton()->isVisible(); }, 15000))
        << "the fisheye camera brings the fisheye tools";
    ASSERT_TRUE(waitFor([&] { return isCircle(drawn(0)); }, 15000)) << "first the circle as the camera sends it";
    save(drawn(0), "circle");
    EXPECT_EQ(plain->vrButton(), nullptr) << "a plain camera never shows the fisheye tools";

    // The tool bar: ceiling mount, one panorama strip.
    fish->vrButton()->click();
    ASSERT_TRUE(fish->vrTool() && fish->vrTool()->isVisible());
    QAbstractButton *panorama = fish->vrTool()->shapeGroup()->button(PanoramaMount * 11 + PanoramaShape);
    ASSERT_NE(panorama, nullptr);
    panorama->click();
    QImage image;
    // The bars run straight across the panorama: the same run of colours high and low in it.
    const bool unrolled = waitFor([&] {
        image = drawn(0);
        const std::string high = runs(image, 0.5), low = runs(image, 0.75);
        return high.size() >= 4 && high == low && !isCircle(image);
    }, 15000);
    save(image, "panorama");
    save(fish->grab().toImage(), "cell-with-tool-bar");
    ASSERT_TRUE(unrolled) << runs(image, 0.5) << " / " << runs(image, 0.75);
    // A snapshot keeps what the camera sent.
    QTemporaryDir shots;
    const QString snapshot = shots.filePath(QStringLiteral("fisheye.bmp"));
    ASSERT_EQ(Tulmo_Client_CaptureByWnd(0, 0, snapshot.toLocal8Bit().constData()), 1);
    const QImage captured = QImage(snapshot).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(captured.size(), QSize(704, 576));
    EXPECT_TRUE(isCircle(captured)) << runs(captured, 0.15) << " / " << runs(captured, 0.85);
    EXPECT_EQ(Lentiq_LiveHandleCount(), handlesBefore + 1);

    // A drag pans: the bars move along the strip.
    CVideoFrame *frame = fish->frame();
    const QPoint from(frame->width() / 2, frame->height() / 2);
    const QPoint to = from + QPoint(frame->width() / 5, 0);
    emit frame->sig_vrMouseEventType(0, from.x(), from.y(), 0);
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = from + (to - from) * step / 10;
        emit frame->sig_vrMouseEventType(2, at.x(), at.y(), 0);
    }
    emit frame->sig_vrMouseEventType(3, 0, 0, 0);
    emit frame->sig_vrMouseEventType(1, to.x(), to.y(), 0);
    const auto samples = [&](const QImage &im) {
        std::string s;
        for (int i = 1; i < 40; ++i)
            s += barClass(im.pixelColor(im.width() * i / 40, int(im.height() * 0.6)));
        return s;
    };
    const std::string still = samples(image);
    ASSERT_TRUE(waitFor([&] {
        image = drawn(0);
        return samples(image) != still && runs(image, 0.5) == runs(image, 0.75);
    }, 15000)) << samples(image) << " was " << still;
    save(image, "panned");

    // The ceiling-mount single view is the ball: after its shape change has run (the meshes are
    // morphed over thirty pictures) it shows the whole circle again, in one piece.
    fish->vrTool()->shapeGroup()->button(PanoramaMount * 11 + 0)->click();
    const auto centreBar = [](const QImage &im) {
        const int y = im.height() / 2, mid = im.width() / 2;
        const char c = barClass(im.pixelColor(mid, y));
        int left = mid, right = mid;
        while (left > 0 && barClass(im.pixelColor(left - 1, y)) == c)
            --left;
        while (right < im.width() - 1 && barClass(im.pixelColor(right + 1, y)) == c)
            ++right;
        return right - left + 1;
    };
    // Whole: around the centre the wedges follow one another, each colour once.
    const auto whole = [&](const QImage &im) {
        const double radius = im.height() * 0.22;
        std::string around;
        char last = 0;
        int length = 0;
        for (int step = 0; step <= 360; ++step) {
            const double a = step * 3.141592653589793 / 180;
            const char c = step < 360 ? barClass(im.pixelColor(int(im.width() / 2 + radius * std::cos(a)),
                                                               int(im.height() / 2 + radius * std::sin(a))))
                                      : 0;
            if (c == last) {
                ++length;
                continue;
            }
            if (last && length >= 4 && (around.empty() || around.back() != last))
                around += last;
            last = c;
            length = 1;
        }
        if (around.size() > 1 && around.front() == around.back())
            around.pop_back();
        std::string sorted = around;
        std::sort(sorted.begin(), sorted.end());
        return around.size() >= 6 && std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end() && isCircle(im);
    };
    const bool settled = waitFor([&] {
        image = drawn(0);
        return whole(image) && centreBar(image) < image.width() / 2;
    }, 15000);
    save(image, "single");
    ASSERT_TRUE(settled) << runs(image, 0.5) << " / " << runs(image, 0.6);
    const int widthBefore = centreBar(image);
    for (int step = 0; step < 4; ++step)
        emit frame->sig_vrMouseEventType(4, from.x(), from.y(), 120);
    ASSERT_TRUE(waitFor([&] {
        image = drawn(0);
        return centreBar(image) > widthBefore * 5 / 4;
    }, 15000)) << centreBar(image) << " wide, before " << widthBefore;
    save(image, "zoomed");

    // Mode 0 brings the circle back.
    EXPECT_EQ(CGlobalLogic::Instance()->setFishEyeMode(0, 0), 1);
    EXPECT_TRUE(waitFor([&] { return isCircle(drawn(0)); }, 15000));

    // Dewarping again, then the page closes: its view goes with it.
    EXPECT_EQ(CGlobalLogic::Instance()->setFishEyeMode(0, 1 + PanoramaMount * 11 + PanoramaShape), 1);
    ASSERT_TRUE(waitFor([&] { return !isCircle(drawn(0)); }, 15000));
    m_page.reset();
    EXPECT_TRUE(waitFor([&] { return Lentiq_LiveHandleCount() == handlesBefore; }, 15000))
        << Lentiq_LiveHandleCount() << " handles alive";
}

} // namespace
