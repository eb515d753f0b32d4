/*
 * Hovers over and drags a CFramelessWidget with simulated mouse input and compares its cursor and
 * geometry with tables. The press point decides what a drag does: the inside moves the widget, an
 * edge or corner resizes it, and both stop at the bounds given to the constructor. Each drag case
 * builds a fresh Area, so none starts from the geometry the one before it left.
 */
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "MouseDrive.h"
#include "widgets/CFramelessWidget.h"

namespace {

// Bounds (10, 10, 400, 300): right 409, bottom 309. The widget starts at (10, 10, 100, 100).
struct Area
{
    // The host reaches past the bounds on the right and below, so a drag that stops there was
    // stopped by the bounds and not by the host's edge. The host owns rect as its child.
    explicit Area(bool closeButton = false)
    {
        host.resize(500, 400);
        rect = new CFramelessWidget(QRect(10, 10, 400, 300), &host, closeButton);
        host.show();
    }
    // Hovers first, as a real pointer would, then drags by delta in a single step. local is in the
    // widget's own coordinates.
    void dragFrom(const QPoint &local, const QPoint &delta)
    {
        mouse::hover(rect, local);
        mouse::drag(rect, local, {delta});
    }
    QWidget host;
    CFramelessWidget *rect = nullptr;
};

} // namespace

TEST(FramelessWidgetTest, HoverRegionsFollowTheTable)
{
    // For a size of 100 the left strip ends at 3 and the right one starts at 97; 4 and 96 are
    // already inside. The top left corner, (1, 1), is no resize region.
    struct Case { QPoint pos; int region; Qt::CursorShape cursor; };
    const Case cases[] = {
        {{2, 50}, 1, Qt::SizeHorCursor},  {{3, 50}, 1, Qt::SizeHorCursor},   {{4, 50}, 0, Qt::SizeAllCursor},
        {{97, 50}, 2, Qt::SizeHorCursor}, {{96, 50}, 0, Qt::SizeAllCursor},  {{50, 3}, 3, Qt::SizeVerCursor},
        {{50, 98}, 4, Qt::SizeVerCursor}, {{99, 99}, 7, Qt::SizeFDiagCursor}, {{1, 99}, 6, Qt::SizeBDiagCursor},
        {{99, 1}, 8, Qt::SizeBDiagCursor}, {{1, 1}, 0, Qt::SizeAllCursor},   {{50, 50}, 0, Qt::SizeAllCursor},
    };
    Area a;
    for (const Case &c : cases) {
        // No row expects the arrow, so a call that left shape unset would fail.
        Qt::CursorShape shape = Qt::ArrowCursor;
        EXPECT_EQ(CFramelessWidget::regionAt(QSize(100, 100), c.pos, &shape), c.region) << c.pos.x() << "," << c.pos.y();
        EXPECT_EQ(shape, c.cursor) << c.pos.x() << "," << c.pos.y();
        mouse::hover(a.rect, c.pos);
        EXPECT_EQ(a.rect->cursor().shape(), c.cursor);
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(a.rect, &leave);
    EXPECT_EQ(a.rect->cursor().shape(), Qt::ArrowCursor);
}

TEST(FramelessWidgetTest, DraggingTheInsideMovesWithinTheBounds)
{
    struct Case { QPoint delta; QPoint pos; };
    const Case cases[] = {
        {{50, 40}, {60, 50}},
        {{-100, -100}, {10, 10}},
        {{1000, 0}, {309, 10}},   // bounds right 409 - width 100
        {{0, 1000}, {10, 209}},   // bounds bottom 309 - height 100
    };
    for (const Case &c : cases) {
        Area a;
        a.dragFrom(QPoint(50, 50), c.delta);
        EXPECT_EQ(a.rect->pos(), c.pos) << c.delta.x() << "," << c.delta.y();
        EXPECT_EQ(a.rect->size(), QSize(100, 100));
    }
}

TEST(FramelessWidgetTest, DraggingEdgesAndCornersResizesWithinBoundsAndLeastSize)
{
    // The limits use QRect::right(), which is x + width - 1, and bottom() likewise. The start (50,
    // 50, 100, 100) has right 149, so a left edge dragged to 10 gives 149 - 10 = 139, and one
    // pushed right stops at 149 - 25 = 124. A right edge dragged out gives 409 - 50 = 359.
    struct Case { QPoint grab; QPoint delta; QRect start; QRect geometry; };
    const Case cases[] = {
        {{1, 50}, {20, 0}, {50, 50, 100, 100}, {70, 50, 80, 100}},
        {{1, 50}, {500, 0}, {50, 50, 100, 100}, {124, 50, 25, 100}},   // at most 25 left of the old right edge
        {{1, 50}, {-500, 0}, {50, 50, 100, 100}, {10, 50, 139, 100}},  // stops at the bounds
        {{98, 50}, {1000, 0}, {50, 50, 100, 100}, {50, 50, 359, 100}},
        {{98, 50}, {-1000, 0}, {50, 50, 100, 100}, {50, 50, 25, 100}},
        {{50, 2}, {0, -500}, {50, 50, 100, 100}, {50, 10, 100, 139}},
        {{50, 2}, {0, 500}, {50, 50, 100, 100}, {50, 124, 100, 25}},
        {{50, 98}, {0, 1000}, {50, 50, 100, 100}, {50, 50, 100, 259}},
        {{99, 99}, {1000, 1000}, {50, 50, 100, 100}, {50, 50, 359, 259}},
        {{99, 99}, {-1000, -1000}, {50, 50, 100, 100}, {50, 50, 25, 25}},
        {{1, 99}, {-500, 30}, {50, 50, 100, 100}, {10, 50, 139, 130}},
        {{99, 1}, {30, -500}, {50, 50, 100, 100}, {50, 10, 130, 139}},
    };
    for (const Case &c : cases) {
        Area a;
        a.rect->setGeometry(c.start);
        a.dragFrom(c.grab, c.delta);
        EXPECT_EQ(a.rect->geometry(), c.geometry) << c.grab.x() << "," << c.grab.y() << " by " << c.delta.x() << ","
                                                  << c.delta.y();
        EXPECT_EQ(a.rect->cursor().shape(), Qt::ArrowCursor); // after the release
    }
}

TEST(FramelessWidgetTest, CloseButtonSitsInTheTopLeftCornerAndCloses)
{
    // The button is optional: without the argument closeButton() is null, so callers have to test
    // it.
    Area plain;
    EXPECT_EQ(plain.rect->closeButton(), nullptr);
    EXPECT_EQ(plain.rect->geometry(), QRect(10, 10, 100, 100));

    Area a(true);
    QToolButton *close = a.rect->closeButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->geometry(), QRect(0, 0, 20, 20));
    a.rect->resize(150, 120);
    EXPECT_EQ(close->pos(), QPoint(0, 0));
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(a.rect->isVisible());
}
