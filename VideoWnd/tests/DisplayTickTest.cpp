// Live cells repaint together on the display tick: hidden cells upload nothing, a burst ends on
// its last picture, and cells far smaller than their pictures draw reduced copies.
#include <QCoreApplication>
#include <QEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

#include "I420Picture.h"
#include "ScreenPictures.h"
#include "facade/tests/FacadeFixture.h"
#include "VideoWnd/CDisplayTick.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/I420Reduction.h"

namespace {

using tarvik::test::bt601;
using tarvik::test::composedPicture;
using tarvik::test::makeI420;
using tarvik::test::solidI420;
using tarvik::test::waitFor;
using tarvik::test::Yuv;

bool near(const QColor &drawn, const QColor &expected, int tolerance = 3)
{
    return std::max({std::abs(drawn.red() - expected.red()), std::abs(drawn.green() - expected.green()),
                     std::abs(drawn.blue() - expected.blue())})
        <= tolerance;
}

void deliver(CVideoFrame &frame, const QByteArray &picture, int width, int height)
{
    frame.slot_BufferChange(ulong(picture.constData()), width, height, picture.size());
    frame.slot_BufferChange(1, 0, 0, 0);
}

// Greys of a burst, each far enough from the next to tell them apart when drawn.
QByteArray grey(int index, int side) { return solidI420(side, side, Yuv{40 + 30 * index, 128, 128}); }

TEST(I420ReductionTest, FactorLeavesThePictureAtLeastAsLargeAsTheCell)
{
    struct Case
    {
        int width, height, cellWidth, cellHeight, factor;
    };
    const Case cases[] = {
        {1920, 1080, 400, 225, 4},  // a cell of the 16-window split
        {1920, 1080, 1600, 900, 1}, // maximised: the whole picture
        {1920, 1080, 960, 540, 2},  // exactly half
        {1920, 1080, 961, 540, 1},  // a pixel more than half
        {704, 576, 200, 112, 2},    // the 64-window split
        {1920, 1080, 100, 60, 8},   // never more than eight
        {1920, 1080, 10, 10, 8},
        {1920, 1080, 0, 0, 1},      // not laid out yet
        {1920, 1080, 2000, 100, 1}, // wider than the picture
    };
    for (const Case &c : cases)
        EXPECT_EQ(tarvik::reductionFactor(c.width, c.height, c.cellWidth, c.cellHeight), c.factor)
            << c.width << "x" << c.height << " into " << c.cellWidth << "x" << c.cellHeight;
}

TEST(I420ReductionTest, CellCopiesHaveTheCellsSize)
{
    struct Case
    {
        int width, height, cellWidth, cellHeight;
        QSize kept;
    };
    const Case cases[] = {
        {1920, 1080, 398, 203, {398, 203}}, // a cell of the 16-window split
        {1920, 1080, 400, 225, {400, 225}},
        {704, 576, 198, 100, {198, 100}},   // the 64-window split
        {1920, 1080, 960, 540, {960, 540}}, // exactly half
        {1920, 1080, 961, 540, {}},         // not much larger: kept whole
        {1920, 1080, 1600, 900, {}},        // maximised
        {1920, 1080, 0, 0, {}},             // not laid out yet
        {704, 576, 798, 428, {798, 428}},   // enlarged in one direction: the cell's size
        {704, 576, 1598, 878, {1598, 878}}, // enlarged in both
        {1920, 1080, 2000, 100, {2000, 100}},
        {1920, 1080, 239, 135, {239, 134}}, // no larger than the reduced picture's even sides
        {1920, 1080, 10, 10, {10, 10}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tarvik::CellPictureScaler::keptSize(c.width, c.height, c.cellWidth, c.cellHeight), c.kept)
            << c.width << "x" << c.height << " into " << c.cellWidth << "x" << c.cellHeight;
}

TEST(I420ReductionTest, EverySampleIsTheRoundedMeanOfItsBlock)
{
    // Luma x + 16 * y over 8 x 4; chroma planes of 4 x 2 with their own patterns.
    const int w = 8, h = 4;
    QByteArray picture(int(CVideoFrame::pictureBytes(w, h)), '\0');
    auto *p = reinterpret_cast<uchar *>(picture.data());
    for (int i = 0; i < w * h; ++i)
        p[i] = uchar((i % w) + 16 * (i / w));
    const uchar chroma[2][8] = {{10, 20, 30, 40, 11, 21, 31, 41}, {200, 100, 0, 255, 201, 101, 1, 254}};
    std::memcpy(p + w * h, chroma[0], 8);
    std::memcpy(p + w * h + 8, chroma[1], 8);

    QByteArray reduced(int(CVideoFrame::pictureBytes(w / 2, h / 2)), '\0');
    tarvik::reduceI420(p, w, h, 2, reinterpret_cast<uchar *>(reduced.data()));
    const auto *r = reinterpret_cast<const uchar *>(reduced.constData());
    // Luma block (0,0): 0, 1, 16, 17 -> 8.5 rounds to 9; block (3,1): 38, 39, 54, 55 -> 46.5 -> 47.
    EXPECT_EQ(r[0], 9);
    EXPECT_EQ(r[4 + 3], 47);
    // Chroma 4 x 2 into 2 x 1: (10 + 20 + 11 + 21) / 4 = 15.5 -> 16; (0 + 255 + 1 + 254) / 4 = 127.5 -> 128.
    EXPECT_EQ(r[8], 16);
    EXPECT_EQ(r[9], 36);
    EXPECT_EQ(r[10], 151);
    EXPECT_EQ(r[11], 128);
}

class DisplayTickTest : public ::testing::Test
{
protected:
    CDisplayTick *tick = CDisplayTick::instance();
};

// A cell on a page not shown, or under a maximised cell, is hidden: its pictures are kept
// down to the newest and none is uploaded; shown again, it draws that newest one.
TEST_F(DisplayTickTest, HiddenCellUploadsNothingAndDrawsItsNewestWhenShown)
{
    QWidget page;
    page.resize(120, 80);
    auto *frame = new CVideoFrame(&page, 0);
    frame->setGeometry(0, 0, 64, 64);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    frame->hide();

    for (int i = 0; i < 3; ++i)
        deliver(*frame, grey(i, 32), 32, 32);
    const quint64 ticks = tick->ticks();
    ASSERT_TRUE(waitFor([&] { return frame->droppedPictures() == 2 && tick->ticks() > ticks + 1; }));
    EXPECT_EQ(frame->drawnPictures(), 0u);

    frame->show();
    ASSERT_TRUE(waitFor([&] { return frame->drawnPictures() == 1; }));
    EXPECT_TRUE(near(frame->grabFramebuffer().pixelColor(32, 32), bt601(Yuv{100, 128, 128})));
    EXPECT_EQ(frame->drawnPictures(), 1u) << "the older pictures of the backlog were never uploaded";
}

// Pictures arriving faster than the tick are drawn oldest first on the following ticks; those
// pushed out of the full queue are counted, and the burst ends on its last picture.
TEST_F(DisplayTickTest, BurstEndsOnItsLastPicture)
{
    CVideoFrame frame(nullptr, 0);
    frame.resize(32, 32);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const int burst = 6;
    for (int i = 0; i < burst; ++i)
        deliver(frame, grey(i, 32), 32, 32);
    EXPECT_EQ(frame.receivedPictures(), quint64(burst));
    ASSERT_TRUE(waitFor([&] { return frame.drawnPictures() + frame.droppedPictures() == quint64(burst); }));
    EXPECT_GE(frame.drawnPictures(), quint64(CPictureQueue::kDepth));
    EXPECT_TRUE(near(frame.grabFramebuffer().pixelColor(16, 16), bt601(Yuv{40 + 30 * (burst - 1), 128, 128})));
}

// A live cell far smaller than its pictures, or larger, keeps copies at its own size; nearly
// as large (maximised or full screen) it keeps them whole, and a cell that may be paused keeps
// them whole always.
TEST_F(DisplayTickTest, OnlyLiveCellsHoldCopiesAtTheirOwnSize)
{
    const QByteArray picture = solidI420(1920, 1080, Yuv{120, 128, 128});
    struct Case
    {
        bool live;
        QSize cell;
        QSize held;
    };
    const Case cases[] = {
        {true, {400, 225}, {400, 225}},
        {true, {1600, 900}, {1920, 1080}},
        {true, {100, 60}, {100, 60}},
        {true, {2000, 1200}, {2000, 1200}},
        {false, {400, 225}, {1920, 1080}},
    };
    for (const Case &c : cases) {
        CVideoFrame frame(nullptr, 0);
        frame.setReducedPicturesAllowed(c.live);
        frame.resize(400, 225);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        frame.resize(c.cell);
        ASSERT_TRUE(waitFor([&] { return frame.size() == c.cell; }));
        deliver(frame, picture, 1920, 1080);
        ASSERT_TRUE(waitFor([&] { return frame.drawnPictures() == 1; }));
        EXPECT_EQ(frame.heldPictureSize(), c.held) << (c.live ? "live " : "playback ") << c.cell.width();
        EXPECT_EQ(frame.pictureWidth(), 1920) << "the picture's own size is still told";
        EXPECT_TRUE(near(frame.grabFramebuffer().pixelColor(c.cell.width() / 2, c.cell.height() / 2),
                         bt601(Yuv{120, 128, 128})));
    }
}

// A live cell's copy at its own size holds its chroma at every sample: a picture of two
// colours, side by side and one above the other, is drawn in both colours where they lie, also
// after the cell was resized (smaller or larger than the picture) and given a copy of its new size.
TEST_F(DisplayTickTest, CellsDrawTheirFullChromaCopyInTheRightColours)
{
    const Yuv red{82, 90, 240}, blue{41, 240, 110};
    const QByteArray picture = makeI420(1920, 1080, [&](int x, int y) { return (x < 960) == (y < 540) ? red : blue; });
    CVideoFrame frame(nullptr, 0);
    frame.setReducedPicturesAllowed(true);
    frame.resize(200, 100);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    for (const QSize cell : {QSize(200, 100), QSize(398, 203), QSize(1998, 1201)}) {
        frame.resize(cell);
        ASSERT_TRUE(waitFor([&] { return frame.size() == cell; }));
        const quint64 drawn = frame.drawnPictures();
        deliver(frame, picture, 1920, 1080);
        ASSERT_TRUE(waitFor([&] { return frame.drawnPictures() == drawn + 1; }));
        EXPECT_EQ(frame.heldPictureSize(), tarvik::CellPictureScaler::keptSize(1920, 1080, cell.width(), cell.height()));
        const QImage drawnImage = frame.grabFramebuffer();
        const int w = cell.width(), h = cell.height();
        for (const QPoint at : {QPoint(w / 4, h / 4), QPoint(3 * w / 4, 3 * h / 4)})
            EXPECT_TRUE(near(drawnImage.pixelColor(at), bt601(red))) << drawnImage.pixelColor(at).name().toStdString()
                                                                     << " at " << at.x() << "," << at.y();
        for (const QPoint at : {QPoint(3 * w / 4, h / 4), QPoint(w / 4, 3 * h / 4)})
            EXPECT_TRUE(near(drawnImage.pixelColor(at), bt601(blue))) << drawnImage.pixelColor(at).name().toStdString()
                                                                      << " at " << at.x() << "," << at.y();
    }
}

// A picture is drawn into the frame buffer as it comes, between compositions, one picture a
// composition: the window's compositions show every picture of a burst in turn, ending on the
// last, on the screen itself.
TEST_F(DisplayTickTest, PicturesAreDrawnAheadOnePerComposition)
{
    CVideoFrame frame(nullptr, 0);
    frame.resize(32, 32);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    ASSERT_TRUE(waitFor([&] { return frame.isValid() && !tick->isRunning(); }));
    std::vector<quint64> aheadAtComposition;
    QObject::connect(&frame, &QOpenGLWidget::frameSwapped,
                     [&] { aheadAtComposition.push_back(frame.picturesDrawnAhead()); });

    const int burst = CPictureQueue::kDepth;
    for (int i = 0; i < burst; ++i)
        deliver(frame, grey(i, 32), 32, 32);
    ASSERT_TRUE(waitFor([&] {
        return frame.drawnPictures() == quint64(burst) && !aheadAtComposition.empty()
            && aheadAtComposition.back() == quint64(burst);
    })) << frame.drawnPictures() << " drawn, " << frame.picturesDrawnAhead() << " ahead, "
        << aheadAtComposition.size() << " compositions";
    EXPECT_EQ(frame.droppedPictures(), 0u);
    EXPECT_EQ(frame.picturesDrawnAhead(), quint64(burst)) << "every picture was drawn before its composition";
    for (size_t i = 1; i < aheadAtComposition.size(); ++i)
        EXPECT_LE(aheadAtComposition[i] - aheadAtComposition[i - 1], 1u) << "composition " << i;
    // What the X server shows, not the frame buffer: the composition put the last picture there.
    // Tests running beside this one share the X server, so their windows may lie over it for a
    // moment: it is raised and looked at again.
    QColor shown;
    EXPECT_TRUE(waitFor([&] {
        frame.raise();
        QCoreApplication::processEvents();
        shown = QGuiApplication::primaryScreen()->grabWindow(frame.winId()).toImage().pixelColor(16, 16);
        return near(shown, bt601(Yuv{40 + 30 * (burst - 1), 128, 128}));
    })) << qPrintable(shown.name());
}

// A video that ends while its newest picture lies drawn ahead and not yet composed leaves the
// slate for the window to show, not that picture, whether a stop ends it (an empty buffer) or
// the end of video callback does.
TEST_F(DisplayTickTest, AVideoEndingBeforeItsPictureDrawnAheadIsComposedLeavesTheSlate)
{
    const struct
    {
        const char *way;
        void (*end)(CVideoFrame &);
    } cases[] = {
        {"stop", [](CVideoFrame &f) { f.slot_BufferChange(0, 0, 0, 0); }},
        {"end of video", [](CVideoFrame &f) { CVideoFrame::VideoDataEndCallback(reinterpret_cast<long>(&f)); }},
    };
    const QColor slate(92, 102, 117);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        CVideoFrame frame(nullptr, 0);
        frame.resize(32, 32);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        ASSERT_TRUE(waitFor([&] { return frame.isValid() && !tick->isRunning(); }));
        const quint64 ahead = frame.picturesDrawnAhead();
        deliver(frame, solidI420(32, 32, Yuv{200, 60, 200}), 32, 32);
        // Only the frame's own queued call runs: it draws the picture ahead, and no composition
        // has taken it yet when the video ends.
        QCoreApplication::sendPostedEvents(&frame, QEvent::MetaCall);
        ASSERT_EQ(frame.picturesDrawnAhead(), ahead + 1);
        c.end(frame);
        QColor shown;
        EXPECT_TRUE(waitFor([&] {
            shown = composedPicture(&frame).pixelColor(16, 16);
            return near(shown, slate);
        }, 3000)) << qPrintable(shown.name());
    }
}

// Counts the compositions of a top-level window.
class Compositions : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::UpdateRequest ? 1 : 0;
        return false;
    }
};

// Four cells fed one after the other by a decoding thread are repainted together: the window
// is composed at most once per tick, never once per picture.
TEST_F(DisplayTickTest, CellsOfOneWindowAreComposedOncePerTick)
{
    QWidget page;
    auto *grid = new QGridLayout(&page);
    std::vector<CVideoFrame *> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back(new CVideoFrame(&page, 0));
        grid->addWidget(frames.back(), i / 2, i % 2);
    }
    page.resize(200, 200);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    Compositions compositions;
    page.installEventFilter(&compositions);
    const quint64 ticks = tick->ticks();

    const int rounds = 8;
    const QByteArray pictures[2] = {grey(0, 64), grey(5, 64)};
    for (int round = 0; round < rounds; ++round) {
        std::thread decoder([&] {
            for (CVideoFrame *frame : frames) {
                deliver(*frame, pictures[round % 2], 64, 64);
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
        });
        decoder.join();
        ASSERT_TRUE(waitFor([&] {
            return std::all_of(frames.begin(), frames.end(),
                               [&](CVideoFrame *f) { return f->drawnPictures() >= quint64(round + 1); });
        })) << "round " << round;
    }
    // A composition or two may come from the window's own first paints.
    EXPECT_LE(quint64(compositions.count), tick->ticks() - ticks + 2);
    EXPECT_LT(compositions.count, rounds * 4);
    for (CVideoFrame *frame : frames)
        EXPECT_TRUE(near(frame->grabFramebuffer().pixelColor(20, 20), bt601(Yuv{190, 128, 128})));
}

// Counts the paintings of a widget.
struct Paints : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// A list beside the cells that changes far more often than pictures come (an alarm flood) is
// painted with the cells on the tick: the window is not composed once more for each change.
// Once no picture comes and the tick has stopped, a change is painted at once again.
TEST_F(DisplayTickTest, OtherRepaintsOfAWindowWithCellsWaitForTheTick)
{
    QWidget page;
    auto *row = new QHBoxLayout(&page);
    auto *frame = new CVideoFrame(&page, 0);
    auto *list = new QWidget(&page);
    list->setMinimumSize(80, 80);
    row->addWidget(frame);
    row->addWidget(list);
    page.resize(200, 100);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    Compositions compositions;
    page.installEventFilter(&compositions);
    Paints listPaints;
    list->installEventFilter(&listPaints);

    QTimer changes;
    QObject::connect(&changes, &QTimer::timeout, list, qOverload<>(&QWidget::update));
    changes.start(4);
    const quint64 ticks = tick->ticks();
    const QByteArray pictures[2] = {grey(0, 64), grey(5, 64)};
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; clock.elapsed() < 800; ++i) {
        deliver(*frame, pictures[i % 2], 64, 64);
        QTest::qWait(40);
    }
    changes.stop();
    const quint64 ticked = tick->ticks() - ticks;
    EXPECT_GT(listPaints.count, 0) << "the list is painted while the cells play";
    EXPECT_LE(quint64(compositions.count), ticked + 2) << "ticks: " << ticked;

    ASSERT_TRUE(waitFor([&] { return !tick->isRunning(); }, 5000));
    const int painted = listPaints.count;
    list->update();
    EXPECT_TRUE(waitFor([&] { return listPaints.count > painted; }, 200));
}

// An ended video leaves nothing of its pictures in the cell, neither the textures' storage nor
// the reduction's last picture; the next video is drawn as before.
TEST_F(DisplayTickTest, AnEndedVideoLeavesNothingOfItsPicturesInTheCell)
{
    CVideoFrame frame(nullptr, 0);
    frame.setReducedPicturesAllowed(true);
    frame.resize(400, 225);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QByteArray grey = solidI420(1920, 1080, Yuv{120, 128, 128});
    for (quint64 k = 1; k <= 2; ++k) {
        deliver(frame, grey, 1920, 1080);
        ASSERT_TRUE(waitFor([&] { return frame.drawnPictures() == k; }));
    }
    EXPECT_GT(frame.keptPictureBytes(), 2 * 400 * 225 * 3) << "both texture sets and the reduction hold the picture";

    frame.slot_BufferChange(0, 0, 0, 0);
    EXPECT_TRUE(waitFor([&] { return frame.keptPictureBytes() == 0; })) << frame.keptPictureBytes() << " bytes kept";

    const Yuv red{82, 90, 240};
    deliver(frame, solidI420(1920, 1080, red), 1920, 1080);
    ASSERT_TRUE(waitFor([&] { return frame.drawnPictures() == 3; }));
    EXPECT_TRUE(near(frame.grabFramebuffer().pixelColor(200, 112), bt601(red)));
}

} // namespace
