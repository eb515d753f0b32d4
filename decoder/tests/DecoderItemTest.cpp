// Decoder boxes: handles, painting, moving and resizing through the outline inside the wall
// area, the record written on release, and clicks in and out of edit mode.
#include <QGraphicsRectItem>
#include <QGraphicsSceneHoverEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "SceneMouse.h"
#include "SchemeFixture.h"
#include "decoder/CDecoderItem.h"
#include "decoder/QTVWallScene.h"

using namespace tarvik::test;
using decodertest::addWindow;

namespace {

// The wall with one box of decoder 7 in edit mode; painting it lays out the handles.
struct OneBox
{
    explicit OneBox(const QRect &rect, bool editable = true)
    {
        addWindow(&scheme, 7, "Decoder", rect);
        scene.setSceneRect(DecoderWall::area());
        scene.initScene(&scheme);
        // setEditable reaches the boxes that exist at the time of the call, so it has to follow
        // initScene.
        scene.setEditable(editable);
        box = scene.boxes(7).first();
    }
    DECODER_WND *record() const { return scheme.windows.first(); }
    QImage paint()
    {
        QImage image(DecoderWall::kWidth, DecoderWall::kHeight, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The tests read pixels at scene coordinates, which needs one scene unit to fall on one
        // pixel; hence an image of the wall's own size.
        scene.render(&painter, QRectF(image.rect()), scene.sceneRect());
        return image;
    }
    // Selected and painted, so its handles show; the scene point at the middle of a handle.
    QPointF handleCentre(EResizeFocus::PosInHost pos)
    {
        box->setSelected(true);
        paint();
        for (EResizeFocus *handle : box->resizeFocus()) {
            if (handle->getInHost() == pos)
                return handle->mapToScene(handle->rect().center());
        }
        // The failure is recorded but the caller goes on, with the point (0, 0).
        ADD_FAILURE() << "no handle " << pos;
        return {};
    }
    // Each delta counts from the press point, not from the delta before it: {4, 4} and {10, 10}
    // end 10 units away, not 14. An empty list makes a plain click.
    void dragFrom(const QPointF &scenePoint, const QList<QPointF> &deltas, Qt::MouseButton button = Qt::LeftButton)
    {
        drag(scene, box, box->mapFromScene(scenePoint), deltas, button);
    }

    // Declared before the scene, so it is destroyed after it: the records outlive the boxes that
    // were set up from them.
    PREPROGRAM scheme;
    QTVWallScene scene;
    CDecoderItem *box = nullptr;
};

TEST(DecoderItemTest, HandlesAreMadeInOrderAndPlacedByTheTable)
{
    OneBox wall(QRect(100, 100, 200, 150));
    const double W = 200, H = 150, s = 6;
    // The places are top left corners in box coordinates. With these sizes the north middle handle
    // is at (100 - 3 - 1, 1 + 6) = (96, 7) and the south-east one at (200 - 12 - 1, 150 - 12 - 1)
    // = (187, 137).
    const struct
    {
        EResizeFocus::PosInHost pos;
        QPointF place;
        Qt::CursorShape cursor;
    } handles[] = {
        {EResizeFocus::NORTH_MIDDLE, {W / 2 - s / 2 - 1, 1 + s}, Qt::SizeVerCursor},
        {EResizeFocus::NORTH_EAST, {W - 2 * s - 1, 1 + s}, Qt::SizeBDiagCursor},
        {EResizeFocus::NORTH_WEST, {1 + s, 1 + s}, Qt::SizeFDiagCursor},
        {EResizeFocus::SOUTH_MIDDLE, {W / 2 - s / 2 - 1, H - 2 * s - 1}, Qt::SizeVerCursor},
        {EResizeFocus::SOUTH_EAST, {W - 2 * s - 1, H - 2 * s - 1}, Qt::SizeFDiagCursor},
        {EResizeFocus::SOUTH_WEST, {1 + s, H - 2 * s - 1}, Qt::SizeBDiagCursor},
        {EResizeFocus::EAST_MIDDLE, {W - 2 * s - 1, H / 2 - s / 2 - 1}, Qt::SizeHorCursor},
        {EResizeFocus::WEST_MIDDLE, {1 + s, H / 2 - s / 2 - 1}, Qt::SizeHorCursor},
    };
    wall.box->setSelected(true);
    wall.paint();
    const QList<EResizeFocus *> made = wall.box->resizeFocus();
    ASSERT_EQ(made.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EResizeFocus *handle = made[i];
        EXPECT_EQ(handle->getInHost(), handles[i].pos) << i;
        EXPECT_EQ(handle->pos(), handles[i].place) << i;
        EXPECT_EQ(handle->rect(), QRectF(0, 0, 6, 6)) << i;
        // Qt leaves item types from QGraphicsItem::UserType, 65536, upwards to applications. The
        // handle is UserType + 1 and the box, checked at the end, UserType + 100, so the two can
        // be told apart by type.
        EXPECT_EQ(handle->type(), 65537);
        EXPECT_TRUE(handle->isVisible()) << i;
        // The event is sent straight to the handle, as there is no view to turn a pointer movement
        // into a hover. The cursor is read after it.
        QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverEnter);
        wall.scene.sendEvent(handle, &hover);
        EXPECT_EQ(handle->cursor().shape(), handles[i].cursor) << i;
    }
    EXPECT_EQ(EResizeFocus::placeOn(EResizeFocus::PosInHost(8), W, H, s), QPointF(0, 0));
    EXPECT_EQ(wall.box->type(), 65636);
}

TEST(DecoderItemTest, HandlesShowOnlyWhileSelectedInEditMode)
{
    OneBox wall(QRect(100, 100, 100, 80));
    // Paints before counting, because the handles are shown or hidden during a paint. Without it
    // the count would be that of the state before.
    auto shown = [&] {
        wall.paint();
        int visible = 0;
        for (EResizeFocus *handle : wall.box->resizeFocus())
            visible += handle->isVisible();
        return visible;
    };
    EXPECT_EQ(shown(), 0) << "not selected";
    wall.box->setSelected(true);
    EXPECT_EQ(shown(), 8);
    wall.scene.setEditable(false);
    EXPECT_EQ(shown(), 0) << "edit mode left: hidden at the next paint";
}

TEST(DecoderItemTest, PaintsItsRectangleInsetByTheHandleSize)
{
    // Out of edit mode no handles are drawn over the edges. The copy cuts out the box, so the
    // pixel positions below are box coordinates.
    OneBox wall(QRect(300, 200, 200, 150), false);
    const QImage image = wall.paint().copy(300, 200, 200, 150);
    const QColor fill(49, 135, 194);
    const QColor wallColour = wall.scene.backgroundBrush().color();
    // Filled 6, 6, 188 × 138; the white border drawn on that rectangle's edges.
    EXPECT_EQ(image.pixelColor(5, 50), wallColour);
    EXPECT_EQ(image.pixelColor(6, 50), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(7, 50), fill);
    EXPECT_EQ(image.pixelColor(193, 50), fill);
    // The rectangle starts at 6 and is 188 wide, so its right edge falls on 6 + 188 = 194 and the
    // fill ends at 193. Downwards the same sum is 6 + 138 = 144.
    EXPECT_EQ(image.pixelColor(194, 50), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(195, 50), wallColour);
    EXPECT_EQ(image.pixelColor(50, 5), wallColour);
    EXPECT_EQ(image.pixelColor(50, 6), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(50, 143), fill);
    EXPECT_EQ(image.pixelColor(50, 144), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(50, 145), wallColour);
    // The name in white, centred.
    int white = 0;
    // Row 75 is the middle of the height of 150, and the columns keep clear of the border, so
    // bright pixels here come from the text. The fill has a lightness of about 121, well under the
    // limit of 200.
    for (int x = 60; x < 140; ++x)
        white += image.pixelColor(x, 75).lightness() > 200;
    EXPECT_GT(white, 0);
}

// Each handle dragged by (10, 10) from a 100 × 80 box at (500, 500): the record on release.
TEST(DecoderItemTest, HandlesResizeByTheirSide)
{
    // The side opposite the handle stays put. The north-west handle moves the corner to (510, 510)
    // and leaves 90 × 70, so the far corner is still at (600, 580); the north middle handle
    // ignores the sideways 10 and changes just the top and the height.
    const struct
    {
        EResizeFocus::PosInHost pos;
        QRect written;
    } cases[] = {
        {EResizeFocus::NORTH_MIDDLE, {500, 510, 100, 70}}, {EResizeFocus::NORTH_EAST, {500, 510, 110, 70}},
        {EResizeFocus::EAST_MIDDLE, {500, 500, 110, 80}},  {EResizeFocus::SOUTH_EAST, {500, 500, 110, 90}},
        {EResizeFocus::SOUTH_MIDDLE, {500, 500, 100, 90}}, {EResizeFocus::SOUTH_WEST, {510, 500, 90, 90}},
        {EResizeFocus::WEST_MIDDLE, {510, 500, 90, 80}},   {EResizeFocus::NORTH_WEST, {510, 510, 90, 70}},
    };
    for (const auto &c : cases) {
        // A fresh wall for each case, so that one resize does not become the start of the next.
        OneBox wall(QRect(500, 500, 100, 80));
        wall.dragFrom(wall.handleCentre(c.pos), {{4, 4}, {10, 10}});
        EXPECT_EQ(wall.record()->rect, c.written) << c.pos;
        EXPECT_EQ(wall.box->pos(), QPointF(c.written.topLeft())) << c.pos;
        // After a resize from the top or left the box has moved its own origin: the rectangle
        // starts at (0, 0) again and the shift is in pos().
        EXPECT_EQ(wall.box->boundingRect(), QRectF(QPointF(0, 0), QSizeF(c.written.size()))) << c.pos;
        EXPECT_EQ(wall.box->outline(), nullptr) << "no outline after the release";
    }
}

TEST(DecoderItemTest, TheOutlineKeepsItsLimits)
{
    {
        // 18 × 8 would be below 20: the outline stays as it was.
        OneBox wall(QRect(500, 500, 100, 80));
        const QPointF corner = wall.handleCentre(EResizeFocus::SOUTH_EAST);
        // The events are sent one by one instead of through dragFrom, because the outline has to
        // be looked at between the press and the release.
        sendMouse(wall.scene, QEvent::GraphicsSceneMousePress, corner, Qt::LeftButton, Qt::LeftButton);
        ASSERT_NE(wall.box->outline(), nullptr);
        EXPECT_EQ(wall.box->outline()->pen().style(), Qt::DotLine);
        sendMouse(wall.scene, QEvent::GraphicsSceneMouseMove, corner + QPointF(-70, -60), Qt::NoButton, Qt::LeftButton);
        // The outline is the painted rectangle in box coordinates, 6 in from each side: 100 - 12 =
        // 88 by 80 - 12 = 68. Taking off 70 and 60 gives the refused 18 × 8.
        EXPECT_EQ(wall.box->outline()->rect(), QRectF(6, 6, 88, 68));
        EXPECT_EQ(wall.box->pos(), QPointF(500, 500)) << "the box waits for the release";
        sendMouse(wall.scene, QEvent::GraphicsSceneMouseRelease, corner + QPointF(-70, -60), Qt::LeftButton,
                  Qt::NoButton);
        EXPECT_EQ(wall.record()->rect, QRect(500, 500, 100, 80));
    }
    {
        // The smallest box.
        OneBox wall(QRect(500, 500, 100, 80));
        // The first step leaves an outline of 88 - 68 = 20 by 68 - 48 = 20, just at the limit, and
        // the second is refused. With 6 on each side the box becomes 32 × 32.
        wall.dragFrom(wall.handleCentre(EResizeFocus::SOUTH_EAST), {{-68, -48}, {-90, -90}});
        EXPECT_EQ(wall.record()->rect, QRect(500, 500, 32, 32));
    }
    {
        // A handle may not pull the painted rectangle past the wall's edge.
        OneBox wall(QRect(0, 0, 100, 80));
        // The limit is on the painted rectangle, so the box itself may start below zero: at (-2,
        // -3) the paint begins at (4, 3), still inside, while at (-10, -10) it would begin at (-4,
        // -4).
        wall.dragFrom(wall.handleCentre(EResizeFocus::NORTH_WEST), {{-2, -3}, {-10, -10}});
        EXPECT_EQ(wall.record()->rect, QRect(-2, -3, 102, 83)) << "stopped at the last place inside";
    }
    {
        // Moving across x = 2000 stops at the last position inside.
        OneBox wall(QRect(1800, 100, 100, 80));
        // At x = 1900 the painted rectangle ends at 1900 + 94 = 1994. The next step, to 1950,
        // would take it to 2044, so that step and the one after it are refused.
        wall.dragFrom(QPointF(1850, 140), {{50, 0}, {100, 0}, {150, 0}, {160, 0}});
        EXPECT_EQ(wall.record()->rect, QRect(1900, 100, 100, 80));
        EXPECT_LE(wall.record()->rect.right() - 6, 2000) << "the painted rectangle stays on the wall";
    }
}

TEST(DecoderItemTest, AMoveWritesTheCutPositionIntoTheRecord)
{
    OneBox wall(QRect(100, 100, 100, 80));
    QSignalSpy right(wall.box, &CDecoderItem::rightClicked);
    wall.dragFrom(QPointF(150, 140), {{3, 0}, {10.6, 0.4}});
    // The item keeps the fractions while the record gets them cut off: 110.6 is written as 110,
    // where rounding would give 111.
    EXPECT_EQ(wall.box->pos(), QPointF(110.6, 100.4));
    EXPECT_EQ(wall.record()->rect, QRect(110, 100, 100, 80));
    EXPECT_TRUE(wall.box->isSelected()) << "a move selects the box";
    EXPECT_EQ(right.size(), 0);
}

TEST(DecoderItemTest, OutsideEditModeThePressDoesNothingButClicksReport)
{
    OneBox wall(QRect(100, 100, 100, 80), false);
    QSignalSpy right(wall.box, &CDecoderItem::rightClicked);
    QSignalSpy doubled(wall.box, &CDecoderItem::doubleClicked);
    // A left press with a move, which in edit mode would select the box and shift it.
    wall.dragFrom(QPointF(150, 140), {{40, 40}});
    EXPECT_FALSE(wall.box->isSelected());
    EXPECT_EQ(wall.box->pos(), QPointF(100, 100));
    EXPECT_EQ(wall.record()->rect, QRect(100, 100, 100, 80));

    wall.dragFrom(QPointF(150, 140), {}, Qt::RightButton);
    ASSERT_EQ(right.size(), 1);
    EXPECT_EQ(right[0][0].value<long>(), 7L);
    sendMouse(wall.scene, QEvent::GraphicsSceneMouseDoubleClick, {150, 140}, Qt::LeftButton, Qt::LeftButton);
    // Qt sends the double click in place of the second press, so a release has to follow it to end
    // the sequence.
    sendMouse(wall.scene, QEvent::GraphicsSceneMouseRelease, {150, 140}, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(doubled.size(), 1);
    EXPECT_EQ(doubled[0][0].value<long>(), 7L);

    // In edit mode both work as well, and the scene passes them on.
    wall.scene.setEditable(true);
    // These two spies start here and so count one click each, while the box's own spies have been
    // counting since the first round and reach two.
    QSignalSpy sceneRight(&wall.scene, &QTVWallScene::rightClicked);
    QSignalSpy sceneDoubled(&wall.scene, &QTVWallScene::doubleClicked);
    wall.dragFrom(QPointF(150, 140), {}, Qt::RightButton);
    sendMouse(wall.scene, QEvent::GraphicsSceneMouseDoubleClick, {150, 140}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(wall.scene, QEvent::GraphicsSceneMouseRelease, {150, 140}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(right.size(), 2);
    EXPECT_EQ(doubled.size(), 2);
    EXPECT_EQ(sceneRight.size(), 1);
    EXPECT_EQ(sceneDoubled.size(), 1);
    EXPECT_EQ(wall.record()->rect, QRect(100, 100, 100, 80)) << "clicks move nothing";
}

} // namespace
