// The render target draws the I420 pictures it is given with the BT.601 colours, on real
// OpenGL (Mesa under Xvfb), whichever thread delivers them.
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

#include "I420Picture.h"
#include "facade/tests/FacadeFixture.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/QSubWidget.h"

namespace {

using tarvik::test::bt601;
using tarvik::test::makeI420;
using tarvik::test::solidI420;
using tarvik::test::Yuv;

// A few known patches: near white, a red, a green and a blue in studio-range YUV.
const Yuv kWhite{235, 128, 128};
const Yuv kRed{81, 90, 240};
const Yuv kGreen{145, 54, 34};
const Yuv kBlue{41, 240, 110};

::testing::AssertionResult near(const QColor &drawn, const QColor &expected, int tolerance = 3)
{
    const int worst = std::max({std::abs(drawn.red() - expected.red()), std::abs(drawn.green() - expected.green()),
                                std::abs(drawn.blue() - expected.blue())});
    if (worst <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "drawn " << drawn.name().toStdString() << ", expected "
                                         << expected.name().toStdString();
}

class VideoFrameRenderTest : public ::testing::Test
{
protected:
    void show(int width, int height)
    {
        frame.resize(width, height);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    void deliver(const QByteArray &picture, int width, int height)
    {
        frame.slot_BufferChange(ulong(picture.constData()), width, height, picture.size());
        frame.slot_BufferChange(1, 0, 0, 0);
    }
    QColor at(const QImage &image, int x, int y) { return image.pixelColor(x, y); }

    CVideoFrame frame{nullptr, 0};
};

TEST_F(VideoFrameRenderTest, QuadrantsKeepTheirPlaceAndBt601Colours)
{
    show(64, 64);
    const Yuv quadrants[2][2] = {{kWhite, kRed}, {kGreen, kBlue}};
    const QByteArray picture = makeI420(64, 64, [&](int x, int y) { return quadrants[y / 32][x / 32]; });
    deliver(picture, 64, 64);
    const QImage drawn = frame.grabFramebuffer();
    ASSERT_EQ(drawn.size(), QSize(64, 64));
    EXPECT_TRUE(near(at(drawn, 16, 16), bt601(kWhite))) << "top left";
    EXPECT_TRUE(near(at(drawn, 48, 16), bt601(kRed))) << "top right";
    EXPECT_TRUE(near(at(drawn, 16, 48), bt601(kGreen))) << "bottom left";
    EXPECT_TRUE(near(at(drawn, 48, 48), bt601(kBlue))) << "bottom right";
}

TEST_F(VideoFrameRenderTest, IdleFrameShowsSlateAndEndOfVideoReturnsToIt)
{
    show(32, 32);
    const QColor slate(92, 102, 117);
    EXPECT_TRUE(near(at(frame.grabFramebuffer(), 16, 16), slate, 2));

    const QByteArray red = solidI420(32, 32, kRed);
    frame.slot_BufferChange(ulong(red.constData()), 32, 32, red.size());
    // Held but not yet shown: only a call with 1 shows it.
    EXPECT_TRUE(near(at(frame.grabFramebuffer(), 16, 16), slate, 2));
    frame.slot_BufferChange(1, 0, 0, 0);
    EXPECT_TRUE(near(at(frame.grabFramebuffer(), 16, 16), bt601(kRed)));

    EXPECT_EQ(CVideoFrame::VideoDataEndCallback(reinterpret_cast<long>(&frame)), 1);
    EXPECT_TRUE(near(at(frame.grabFramebuffer(), 16, 16), slate, 2));
}

// Chroma rows of 10 bytes need a row alignment of 1, and an odd height puts the V plane at
// w*h + (w/2)*(h/2): both show in a picture whose V value changes from row to row.
TEST_F(VideoFrameRenderTest, OddSizesUseTightRowsAndTheTrueChromaOffset)
{
    const int w = 20, h = 15; // chroma 10 x 7
    show(80, 70);
    auto colourAt = [](int, int y) { return Yuv{128, 128, 60 + 25 * (y / 2)}; };
    const QByteArray picture = makeI420(w, h, colourAt);
    deliver(picture, w, h);
    const QImage drawn = frame.grabFramebuffer();
    for (int row : {0, 3, 6}) {
        const int y = 10 * row + 5; // middle of chroma row `row` (10 pixels each)
        for (int x : {4, 40, 76})
            EXPECT_TRUE(near(at(drawn, x, y), bt601(colourAt(0, row * 2)), 4)) << "chroma row " << row << " x " << x;
    }
}

TEST_F(VideoFrameRenderTest, RefusedPicturesLeaveTheDrawnOneInPlace)
{
    show(16, 16);
    const QByteArray green = solidI420(16, 16, kGreen);
    deliver(green, 16, 16);
    ASSERT_TRUE(near(at(frame.grabFramebuffer(), 8, 8), bt601(kGreen)));

    const QByteArray blue = solidI420(16, 16, kBlue);
    frame.slot_BufferChange(ulong(blue.constData()), 16, 16, blue.size() - 1); // too small for 16 x 16
    frame.slot_BufferChange(ulong(blue.constData()), 16, 32, blue.size());     // claims more rows than given
    EXPECT_TRUE(near(at(frame.grabFramebuffer(), 8, 8), bt601(kGreen)));
    EXPECT_EQ(frame.pictureHeight(), 16);
}

// TulmoClient calls the slots straight from its decoding thread; the frame copies under its
// lock and repaints on the interface thread.
TEST_F(VideoFrameRenderTest, PicturesFromAnotherThreadAreDrawn)
{
    show(32, 32);
    const quint64 before = frame.drawnPictures();
    const QByteArray blue = solidI420(32, 32, kBlue);
    std::thread decoder([&] {
        for (int i = 0; i < 20; ++i) {
            QMetaObject::invokeMethod(&frame, "slot_BufferChange", Qt::DirectConnection,
                                      Q_ARG(ulong, ulong(blue.constData())), Q_ARG(int, 32), Q_ARG(int, 32),
                                      Q_ARG(int, blue.size()));
            QMetaObject::invokeMethod(&frame, "slot_BufferChange", Qt::DirectConnection, Q_ARG(ulong, 1ul),
                                      Q_ARG(int, 0), Q_ARG(int, 0), Q_ARG(int, 0));
            QThread::msleep(2);
        }
    });
    decoder.join();
    EXPECT_TRUE(tarvik::test::waitFor([&] { return frame.drawnPictures() > before; }));
    EXPECT_TRUE(near(at(frame.grabFramebuffer(), 16, 16), bt601(kBlue)));
}

// The Changed form reports the state to the surface; its pictures must still be drawn.
TEST_F(VideoFrameRenderTest, ChangedFormRepaintsTheFrame)
{
    show(32, 32);
    const QByteArray white = solidI420(32, 32, kWhite);
    QTest::qWait(50);
    const quint64 before = frame.drawnPictures();
    frame.slot_BufferChanged(ulong(white.constData()), 32, 32, white.size());
    EXPECT_TRUE(tarvik::test::waitFor([&] { return frame.drawnPictures() > before; }));
}

// A floating surface moves its frame to a window of its own: a new context, same picture.
TEST(VideoFrameWindowTest, FloatingKeepsThePicture)
{
    QWidget page;
    page.resize(200, 200);
    auto *surface = new QSubWidget(&page, 0);
    surface->resize(160, 140);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    surface->SetWndStatus(1);
    const QByteArray red = solidI420(64, 64, kRed);
    surface->frame()->slot_BufferChange(ulong(red.constData()), 64, 64, red.size());
    surface->frame()->slot_BufferChange(1, 0, 0, 0);
    ASSERT_TRUE(near(surface->frame()->grabFramebuffer().pixelColor(60, 60), bt601(kRed)));

    surface->setFloating(true);
    ASSERT_TRUE(surface->isWindow());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(surface));
    EXPECT_TRUE(near(surface->frame()->grabFramebuffer().pixelColor(60, 60), bt601(kRed)));
    surface->setFloating(false);
    EXPECT_FALSE(surface->isWindow());
    EXPECT_TRUE(near(surface->frame()->grabFramebuffer().pixelColor(60, 60), bt601(kRed)));
}

} // namespace
