// The overview navigator: scales, the frame for a zoom, marks, presses, collapse and expand.
#include <QGraphicsWidget>
#include <QPainter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "E-Map/CThumbnail.h"
#include "MapFixture.h"

using namespace maptest;

namespace {

QPixmap plan(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor(60, 110, 160));
    return pixmap;
}

// Returns the place asked for by one press and release. The far-off point stands for no signal or
// more than one, so a release that emitted again would fail the comparison.
QPoint pressAt(CThumbnail &thumbnail, QPoint at)
{
    QSignalSpy moved(&thumbnail, &CThumbnail::translateto);
    QTest::mousePress(&thumbnail, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&thumbnail, Qt::LeftButton, Qt::NoModifier, at);
    return moved.size() == 1 ? moved[0][0].toPoint() : QPoint(-9999, -9999);
}

} // namespace

TEST(ThumbnailTest, BeforeAnyPictureZoomAndCentreChangeNothing)
{
    CThumbnail thumbnail;
    EXPECT_EQ(thumbnail.size(), QSize(15, 15));
    // Zoom and centre have no effect until a picture is set: the zoom stays 1 and the frame covers
    // the full 200x150.
    thumbnail.scaled(4);
    thumbnail.translate(800, 600);
    EXPECT_EQ(thumbnail.zoom(), 1.0);
    EXPECT_EQ(thumbnail.frameSize(), QSize(200, 150));
    EXPECT_EQ(thumbnail.offset(), QPoint(0, 0));
    // Without a picture the scales are 1, and a press is passed on unchanged.
    EXPECT_EQ(pressAt(thumbnail, QPoint(7, 9)), QPoint(7, 9));
}

TEST(ThumbnailTest, ScalesFrameAndPressesForAPicture)
{
    CThumbnail thumbnail;
    QPixmap picture = plan(QSize(1600, 1200));
    thumbnail.setPixmap(picture);
    // The overview is 200x150, so 200 / 1600 and 150 / 1200 both give 0.125.
    EXPECT_EQ(thumbnail.xScale(), 0.125);
    EXPECT_EQ(thumbnail.yScale(), 0.125);
    EXPECT_EQ(thumbnail.pixmap().size(), QSize(200, 150));
    thumbnail.showHide(true);
    // A press is divided by the scales: 100 / 0.125 = 800 and 75 / 0.125 = 600.
    EXPECT_EQ(pressAt(thumbnail, QPoint(100, 75)), QPoint(800, 600));

    // A drag with the left button held follows the mouse; other buttons do nothing.
    QSignalSpy moved(&thumbnail, &CThumbnail::translateto);
    // In a move event the held button is in the button state, not in the button that caused the
    // event, which is why the latter is NoButton.
    QMouseEvent drag(QEvent::MouseMove, QPoint(40, 30), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&thumbnail, &drag);
    QTest::mousePress(&thumbnail, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0][0].toPoint(), QPoint(320, 240));

    thumbnail.scaled(2);
    EXPECT_EQ(thumbnail.frameSize(), QSize(100, 75));
    thumbnail.translate(800, 600);
    // The centre 800:600 lies at 100:75 in the overview. Less half the 100x75 frame this is 50 and
    // 37.5, and halves round upward: 37.5 gives 38, and -37.5 below gives -37.
    EXPECT_EQ(thumbnail.offset(), QPoint(50, 38));
    thumbnail.translate(QPoint(0, 0));
    EXPECT_EQ(thumbnail.offset(), QPoint(-50, -37));

    thumbnail.scaled(0.5);
    // A zoom under 1 would make the frame 400x300; it is limited to the size of the overview.
    EXPECT_EQ(thumbnail.frameSize(), QSize(200, 150));
    thumbnail.translate(800, 600);
    EXPECT_EQ(thumbnail.offset(), QPoint(0, 0));
}

TEST(ThumbnailTest, HeightRatioAndMarks)
{
    CThumbnail thumbnail;
    QPixmap picture = plan(QSize(1600, 1200));
    thumbnail.setPixmap(picture);
    thumbnail.sethwscale(0.6);
    // The ratio sets the height at once, 200 * 0.6 = 120, but the scale changes with the next
    // setPixmap: 120 / 1200 = 0.1.
    EXPECT_EQ(thumbnail.thumbnailHeight(), 120);
    EXPECT_EQ(thumbnail.yScale(), 0.125); // until the next picture
    EXPECT_EQ(thumbnail.pixmap().size(), QSize(200, 150));
    thumbnail.setPixmap(picture);
    EXPECT_EQ(thumbnail.yScale(), 0.1);

    QGraphicsWidget a, b;
    a.setPos(-40, 25);
    b.setPos(800.4, 600.6);
    QMap<QString, QGraphicsWidget *> items{{"12_0", &a}, {"9_1", nullptr}, {"2", &b}};
    thumbnail.sethwscale(0.75);
    thumbnail.setPixmap(picture);
    thumbnail.updateItems(items);
    // In key order: "12_0", "2"; the null item is skipped.
    EXPECT_EQ(thumbnail.marks(), QList<QPoint>({QPoint(-5, 3), QPoint(100, 75)}));
}

TEST(ThumbnailTest, ANullPictureCollapsesAndResetsTheHeight)
{
    CThumbnail thumbnail;
    QPixmap picture = plan(QSize(1600, 1200));
    thumbnail.sethwscale(0.5);
    thumbnail.setPixmap(picture);
    thumbnail.toggleButton()->click();
    EXPECT_TRUE(thumbnail.toggleButton()->isChecked());
    // Expanded, the widget is one pixel larger than the overview each way: 200 by 200 * 0.5, plus
    // 1.
    EXPECT_EQ(thumbnail.size(), QSize(201, 101));
    thumbnail.toggleButton()->click();
    EXPECT_EQ(thumbnail.size(), QSize(15, 15));
    thumbnail.toggleButton()->click();

    QPixmap none;
    thumbnail.setPixmap(none);
    EXPECT_EQ(thumbnail.size(), QSize(15, 15));
    EXPECT_FALSE(thumbnail.toggleButton()->isChecked());
    // The ratio of 0.5 set above is dropped and the height returns to 150.
    EXPECT_EQ(thumbnail.thumbnailHeight(), 150);
    EXPECT_TRUE(thumbnail.pixmap().isNull());
    EXPECT_EQ(thumbnail.findChildren<QToolButton *>().size(), 1);
}

TEST(ThumbnailTest, SitsInTheBottomRightCornerOfItsScrollArea)
{
    QScrollArea area;
    area.resize(640, 480);
    auto *thumbnail = new CThumbnail(&area);
    area.show();
    QPixmap picture = plan(QSize(1600, 1200));
    thumbnail->setPixmap(picture);
    thumbnail->showHide(true);
    const QSize room = area.viewport()->size();
    // The bottom right of a QRect is its last pixel inside, hence the - 1. The wait gives the
    // event loop time to settle the layout.
    QTRY_COMPARE_WITH_TIMEOUT(thumbnail->geometry().bottomRight(), QPoint(room.width() - 1, room.height() - 1), 10000);
}

TEST(ThumbnailTest, Screenshot)
{
    QScrollArea area;
    area.resize(480, 360);
    auto *thumbnail = new CThumbnail(&area);
    area.show();
    QPixmap picture(QSize(1600, 1200));
    picture.fill(QColor(230, 226, 214));
    {
        // The inner block ends the painter before the pixmap is handed on.
        QPainter p(&picture);
        p.setPen(QPen(QColor(90, 90, 90), 12));
        p.drawRect(100, 100, 1400, 1000);
        p.drawLine(800, 100, 800, 1100);
    }
    thumbnail->setPixmap(picture);
    QGraphicsWidget a, b;
    a.setPos(400, 300);
    b.setPos(1200, 900);
    QMap<QString, QGraphicsWidget *> items{{"12_0", &a}, {"12_1", &b}};
    thumbnail->updateItems(items);
    // Zoom and centre come after setPixmap, since they have no effect before it.
    thumbnail->scaled(2);
    thumbnail->translate(800, 600);
    saveShot(area.grab(), "Thumbnail-collapsed.png");
    thumbnail->toggleButton()->click();
    QCoreApplication::processEvents();
    saveShot(area.grab(), "Thumbnail-expanded.png");
    EXPECT_EQ(thumbnail->size(), QSize(201, 151));
}
