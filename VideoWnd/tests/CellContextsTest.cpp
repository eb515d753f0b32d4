// A page's cells take the software renderer's memory only once they are shown: the playback
// page's display area makes 64 cells and shows 4, and only those 4 get an OpenGL context when
// the page joins the main window; a larger split gives the newly shown cells theirs, and they
// draw.
#include <QStackedLayout>
#include <QTest>
#include <gtest/gtest.h>

#include "I420Picture.h"
#include "facade/tests/FacadeFixture.h"
#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/VideoWndTypes.h"

namespace {

using tarvik::test::solidI420;
using tarvik::test::waitFor;
using tarvik::test::Yuv;

class CellContextsTest : public tarvik::test::FacadeTest
{
protected:
    static int framesWithContext(const CDisplayWidget &display)
    {
        int count = 0;
        for (const CVideoFrame *frame : display.findChildren<CVideoFrame *>())
            count += frame->context() ? 1 : 0;
        return count;
    }
};

TEST_F(CellContextsTest, OnlyShownCellsGetAContext)
{
    // The main window's page stack, on screen with another page before the playback page comes.
    QWidget window;
    auto *stack = new QStackedLayout(&window);
    stack->addWidget(new QWidget);
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto *display = new CDisplayWidget(nullptr, WND_TYPE_PLAYBACK, 256, 64);
    display->setWindowMode(4);
    ASSERT_EQ(display->findChildren<CVideoFrame *>().size(), 64);
    stack->addWidget(display);
    stack->setCurrentWidget(display);
    ASSERT_TRUE(waitFor([&] { return framesWithContext(*display) == 4; }));
    QTest::qWait(100);
    EXPECT_EQ(framesWithContext(*display), 4) << "the 60 hidden cells have none";

    display->setWindowMode(16);
    EXPECT_TRUE(waitFor([&] { return framesWithContext(*display) == 16; })) << framesWithContext(*display);
    auto *shownLater = static_cast<CVideoFrame *>(display->grid()->GetHWND(12));
    ASSERT_NE(shownLater, nullptr);
    const QByteArray grey = solidI420(64, 48, Yuv{120, 128, 128});
    const quint64 drawn = shownLater->drawnPictures();
    shownLater->slot_BufferChange(ulong(grey.constData()), 64, 48, grey.size());
    shownLater->slot_BufferChange(1, 0, 0, 0);
    EXPECT_TRUE(waitFor([&] { return shownLater->drawnPictures() > drawn; })) << "a cell shown later draws";
}

} // namespace
