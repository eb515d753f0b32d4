// Fisheye cameras of a simulated recorder in live cells: the fisheye tools appear for them (and
// never for a plain camera), a panorama chosen on the tool bar is drawn dewarped, a drag pans it,
// the wheel zooms it, mode 0 brings the circle back, and closing the page frees every Lentiq view.
// The panorama is drawn at the cell's size and not at all out of sight; forward-looking lenses
// get the 180-degree views of their one-row bar; a reconnect keeps a cell's view as it was.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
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
// Forward-looking lenses: their bar has one row of 180-degree shapes and no mount (4).
constexpr int ForwardChannel = 2, ForwardLens = 3;
constexpr int OtherForwardChannel = 3, OtherForwardLens = 5;
constexpr int NoMount = 4;
constexpr int ShapesPerMount = 11;

struct Drawing
{
    bool dewarping = false;
    int draws = 0;
    QSize size;
    int lentiqMount = -1;   // 4 from the 180-degree model, which has no mount
};

// What TulmoClient's fisheye view of the window drew.
Drawing drawing(int window)
{
    Drawing d;
    int width = 0, height = 0;
    d.dewarping = TulmoTest_FishEyeDrawing(window, &d.draws, &width, &height, &d.lentiqMount) == 1;
    d.size = QSize(width, height);
    return d;
}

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
        profile.fishEyes.insert(ForwardChannel, {ForwardLens, 0, 0});
        profile.fishEyes.insert(OtherForwardChannel, {OtherForwardLens, 0, 0});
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

    // Opens the channel in the window and waits for its fisheye tools.
    QSubWidget *openFishEye(long device, int channel, int window)
    {
        m_page->SetActiveWndNo(window);
        m_page->onRealPlay(device, channel, 0, 1);
        QSubWidget *surface = cell(window);
        if (!surface || !waitFor([&] { return surface->vrButton() && surface->vrTool(); }, 15000))
            return nullptr;
        return surface;
    }
    // A simulated recorder's fisheye channel in window 0, dewarped to one panorama strip.
    QSubWidget *openPanorama()
    {
        const long id = addSimulated(1);
        page();
        QSubWidget *fish = openFishEye(id, FishChannel, 0);
        if (!fish || CGlobalLogic::Instance()->setFishEyeMode(0, 1 + PanoramaMount * ShapesPerMount + PanoramaShape) != 1)
            return nullptr;
        return fish;
    }
    // A mouse drag over the frame in ten moves, as the cell reports it to the view.
    static void drag(CVideoFrame *frame, QPoint from, QPoint to)
    {
        emit frame->sig_vrMouseEventType(0, from.x(), from.y(), 0);
        for (int step = 1; step <= 10; ++step) {
            const QPoint at = from + (to - from) * step / 10;
            emit frame->sig_vrMouseEventType(2, at.x(), at.y(), 0);
        }
        emit frame->sig_vrMouseEventType(3, 0, 0, 0);
        emit frame->sig_vrMouseEventType(1, to.x(), to.y(), 0);
    }
    // The frame's size in device pixels.
    static QSize pixels(const QWidget *frame)
    {
        return frame->size() * frame->devicePixelRatioF();
    }
    // Share of a picture's pixels that are black.
    static double blackShare(const QImage &image)
    {
        int black = 0, all = 0;
        for (int y = 0; y < image.height(); y += 4) {
            for (int x = 0; x < image.width(); x += 4, ++all)
                black += barClass(image.pixelColor(x, y)) == 'k';
        }
        return all ? double(black) / all : 1.0;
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
    QAbstractButton *panorama = fish->vrTool()->shapeGroup()->button(PanoramaMount * ShapesPerMount + PanoramaShape);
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
    drag(frame, from, to);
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
    fish->vrTool()->shapeGroup()->button(PanoramaMount * ShapesPerMount + 0)->click();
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
    EXPECT_EQ(CGlobalLogic::Instance()->setFishEyeMode(0, 1 + PanoramaMount * ShapesPerMount + PanoramaShape), 1);
    ASSERT_TRUE(waitFor([&] { return !isCircle(drawn(0)); }, 15000));
    m_page.reset();
    EXPECT_TRUE(waitFor([&] { return Lentiq_LiveHandleCount() == handlesBefore; }, 15000))
        << Lentiq_LiveHandleCount() << " handles alive";
}

TEST_F(FishEyeLiveTest, APanoramaIsDrawnAtItsCellsSizeWhateverSizeTheCellTakes)
{
    QSubWidget *fish = openPanorama();
    ASSERT_NE(fish, nullptr);
    CVideoFrame *frame = fish->frame();
    for (const QSize &pageSize : {QSize(1280, 800), QSize(820, 520), QSize(1500, 900)}) {
        SCOPED_TRACE(pageSize.width());
        m_page->resize(pageSize);
        const int before = drawing(0).draws;
        // Drawn again after the resize, at the frame's own size.
        ASSERT_TRUE(waitFor([&] {
            const Drawing d = drawing(0);
            return d.dewarping && d.draws > before + 2 && d.size == pixels(frame);
        }, 15000)) << drawing(0).size.width() << "x" << drawing(0).size.height() << " drawn in "
                   << pixels(frame).width() << "x" << pixels(frame).height();
        QImage image;
        ASSERT_TRUE(waitFor([&] {
            image = drawn(0);
            const std::string high = runs(image, 0.5), low = runs(image, 0.75);
            return high.size() >= 4 && high == low && !isCircle(image);
        }, 15000)) << runs(image, 0.5) << " / " << runs(image, 0.75);
        EXPECT_EQ(image.size(), pixels(frame));
        save(image, QStringLiteral("panorama-%1").arg(pageSize.width()).toLatin1().constData());
    }
}

TEST_F(FishEyeLiveTest, AFisheyeCellOutOfSightDrawsNoPanorama)
{
    QSubWidget *fish = openPanorama();
    ASSERT_NE(fish, nullptr);
    ASSERT_TRUE(waitFor([&] { return drawing(0).draws > 5; }, 15000));
    CVideoFrame *frame = fish->frame();
    CVideoWnd *grid = m_page->displayWidget()->grid();
    CVideoWidget *widget = grid->GetVideoWidget(grid->GetHWND(0));
    struct Case
    {
        const char *name;
        std::function<void()> hide, show;
        bool picturesCome;   // a hidden page stops its pictures in TulmoClient
    };
    const Case cases[] = {
        {"its cell hidden", [&] { widget->hide(); }, [&] { widget->show(); }, true},
        {"its page hidden", [&] { m_page->hide(); }, [&] { m_page->show(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.hide();
        QCoreApplication::processEvents();
        waitFor([] { return false; }, 200);
        const int draws = drawing(0).draws;
        const quint64 received = frame->receivedPictures();
        // The wheel asks for nothing either.
        emit frame->sig_vrMouseEventType(4, frame->width() / 2, frame->height() / 2, 120);
        waitFor([] { return false; }, 1500);
        EXPECT_EQ(drawing(0).draws, draws);
        if (c.picturesCome)
            EXPECT_GE(frame->receivedPictures(), received + 20) << "the pictures came";
        c.show();
        EXPECT_TRUE(waitFor([&] { return drawing(0).draws > draws + 5; }, 15000)) << "in sight again, drawn again";
    }
}

TEST_F(FishEyeLiveTest, ForwardLookingLensesGetThe180DegreeViewsOfTheirOneRowBar)
{
    const long id = addSimulated(1);
    page();
    struct Case
    {
        const char *name;
        int channel, barType, mount;
        int shape;   // a view of the bar, drawn from the whole picture
    };
    const Case cases[] = {
        {"360-degree lens, panorama", FishChannel, 1, PanoramaMount, 5},
        {"lens 3, stretched", ForwardChannel, 2, NoMount, 5},
        {"lens 3, cylinder", ForwardChannel, 2, NoMount, 3},
        {"lens 5, stretched", OtherForwardChannel, 2, NoMount, 5},
        {"lens 5, four views", OtherForwardChannel, 2, NoMount, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QSubWidget *fish = openFishEye(id, c.channel, 0);
        ASSERT_NE(fish, nullptr);
        CVRToolWidget *bar = fish->vrTool();
        EXPECT_EQ(bar->getVRType(), c.barType);
        QAbstractButton *first = bar->shapeGroup()->button(c.mount * ShapesPerMount);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(waitFor([&] { return first->isChecked(); }, 5000)) << "the lens's own view is marked";
        ASSERT_TRUE(waitFor([&] { return isCircle(drawn(0)); }, 15000)) << "the circle as the camera sends it";
        fish->vrButton()->click();
        QAbstractButton *view = bar->shapeGroup()->button(c.mount * ShapesPerMount + c.shape);
        ASSERT_NE(view, nullptr);
        view->click();
        QImage image;
        // Lentiq draws it (a model without this view would leave the cell black).
        const int before = drawing(0).draws;
        const bool dewarped = waitFor([&] {
            image = drawn(0);
            return drawing(0).dewarping && drawing(0).draws > before + 3 && blackShare(image) < 0.75;
        }, 15000);
        save(image, QStringLiteral("view-%1-%2").arg(c.channel).arg(c.shape).toLatin1().constData());
        EXPECT_TRUE(dewarped) << blackShare(image) * 100 << " % black";
        // The model that drew it: the 360-degree one keeps the mount, the 180-degree one has none.
        EXPECT_EQ(drawing(0).lentiqMount, c.mount);
        EXPECT_TRUE(view->isChecked());
        m_page->displayWidget()->closeAllVideo();
        ASSERT_TRUE(waitFor([&] { return !fish->vrButton(); }, 15000));
    }
}

TEST_F(FishEyeLiveTest, APanoramaComesBackAsItWasAfterItsRecorderReconnects)
{
    const long id = addSimulated(1);
    page();
    QSubWidget *fish = openFishEye(id, FishChannel, 0);
    ASSERT_NE(fish, nullptr);
    fish->vrButton()->click();
    const int panoramaId = PanoramaMount * ShapesPerMount + PanoramaShape;
    fish->vrTool()->shapeGroup()->button(panoramaId)->click();
    CVideoFrame *frame = fish->frame();
    const auto samples = [&](const QImage &im) {
        std::string s;
        for (int i = 1; i < 40; ++i)
            s += barClass(im.pixelColor(im.width() * i / 40, int(im.height() * 0.6)));
        return s;
    };
    QImage image;
    ASSERT_TRUE(waitFor([&] {
        image = drawn(0);
        return runs(image, 0.5).size() >= 4 && runs(image, 0.5) == runs(image, 0.75) && !isCircle(image);
    }, 15000));
    const std::string unpanned = samples(image);
    // Panned away from where a new view would start.
    const QPoint from(frame->width() / 2, frame->height() / 2), to = from + QPoint(frame->width() / 4, 0);
    drag(frame, from, to);
    std::string panned;
    ASSERT_TRUE(waitFor([&] {
        image = drawn(0);
        const std::string now = samples(image);
        const bool settled = now == panned;
        panned = now;
        return settled && now != unpanned && runs(image, 0.5) == runs(image, 0.75);
    }, 15000)) << panned << " was " << unpanned;
    save(image, "before-reconnect");

    CDisplayWidget *display = m_page->displayWidget();
    ASSERT_EQ(m_devsim.control(QStringLiteral("cut 1")), QStringLiteral("OK"));
    ASSERT_TRUE(waitFor([&] { return !display->IsChannelPlaying(id, FishChannel); }, 20000));
    ASSERT_TRUE(waitFor([&] { return display->IsChannelPlaying(id, FishChannel) && fish->vrTool(); }, 30000))
        << "the cell reopens once the recorder is back";
    EXPECT_TRUE(waitFor([&] {
        QAbstractButton *marked = fish->vrTool()->shapeGroup()->checkedButton();
        return marked && fish->vrTool()->shapeGroup()->id(marked) == panoramaId;
    }, 5000)) << "the tool bar marks the panorama again";
    const bool kept = waitFor([&] {
        image = drawn(0);
        return !isCircle(image) && samples(image) == panned;
    }, 15000);
    save(image, "after-reconnect");
    EXPECT_TRUE(kept) << samples(image) << " should be " << panned << (isCircle(image) ? " (a circle)" : "");
}

} // namespace
