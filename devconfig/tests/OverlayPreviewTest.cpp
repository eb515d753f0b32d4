// The widgets laid over a channel's picture: the two draggable labels (titles and the OSD
// block) and the mask rectangle.
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "SkinShots.h"
#include "TempAppFolder.h"
#include "devconfig/record/COsdInfoWidget.h"
#include "devconfig/record/COverplayOSDWidget.h"
#include "devconfig/record/CRegionalCoverageWidget.h"
#include "MouseDrive.h"

namespace {

// The picture area (100, 50) 400 x 300 inside an 800 x 600 page.
const QRect Picture(100, 50, 400, 300);

// Holds the parent for a test's widgets. Labels and masks made with new under host are never
// deleted by the tests; host deletes them as its children when the Page goes out of scope.
struct Page
{
    Page() { host.resize(800, 600); }
    QWidget host;
};

// Both labels, placed at (120, 60) and sized 120 x 24 as the page does after setPicRect.
using MakeLabel = std::function<COverlayDragLabel *(QWidget *)>;
// The factories let one test body run over both label classes. The move comes before setPicRect
// because that call takes the label's present place as labelPos(); in the other order labelPos()
// would not match pos() before the first drag.
const std::pair<const char *, MakeLabel> Labels[] = {
    {"title", [](QWidget *host) {
         auto *label = new COverplayOSDWidget(host, 0);
         label->move(120, 60);
         label->setPicRect(Picture.x(), Picture.y(), Picture.width(), Picture.height(), "Camera 01");
         label->resize(120, 24);
         return label;
     }},
    {"OSD block", [](QWidget *host) {
         auto *label = new COsdInfoWidget(host);
         // Value initialisation leaves the other lines empty. The struct ends with the lambda
         // while the label lives on with its page.
         Tulmo_OSDInfoConfig osd{};
         std::strcpy(osd.lines[0], "Gate 3");
         label->move(120, 60);
         label->setPicRect(Picture.x(), Picture.y(), Picture.width(), Picture.height(), 4, &osd);
         label->resize(120, 24);
         return label;
     }},
};

// held is the state after the press, so it includes button itself. The local point is worked out
// from the label's place at the time of the call: once the label has moved by (10, 5), the same
// global point maps to a local one smaller by (10, 5).
void press(QWidget *w, const QPoint &global, Qt::MouseButton button, Qt::MouseButtons held)
{
    mouse::send(w, QEvent::MouseButtonPress, w->mapFromGlobal(global), global, button, held);
}
void moveTo(QWidget *w, const QPoint &global, Qt::MouseButtons held)
{
    mouse::send(w, QEvent::MouseMove, w->mapFromGlobal(global), global, Qt::NoButton, held);
}
// Here held lists the buttons still down, so it leaves out the one let go.
void release(QWidget *w, const QPoint &global, Qt::MouseButton button, Qt::MouseButtons held)
{
    mouse::send(w, QEvent::MouseButtonRelease, w->mapFromGlobal(global), global, button, held);
}

} // namespace

TEST(OverlayPreviewTest, DraggingALabelStopsAtEveryEdgeOfThePicture)
{
    struct Case
    {
        const char *name;
        QSize size;       // resized after setPicRect, as for a longer text
        QPoint delta;
        QPoint pos;
    };
    // Every label starts at (120, 60). Its x may run from 100 to 500 - width and its y from 50 to
    // 350 - height: a width of 300 gives 200, a height of 96 gives 254. An axis that hits no edge
    // keeps its plain sum, as in the first case, where y becomes 60 + 5 = 65.
    const Case cases[] = {
        {"left", {120, 24}, {-1000, 5}, {100, 65}},
        {"top", {120, 24}, {5, -1000}, {125, 50}},
        {"right", {120, 24}, {1000, 0}, {380, 60}},     // 500 - 120
        {"bottom", {120, 24}, {0, 1000}, {120, 326}},   // 350 - 24
        {"inside", {120, 24}, {30, 40}, {150, 100}},
        {"right, widened to 300", {300, 24}, {1000, 0}, {200, 60}},
        {"bottom, four lines high", {120, 96}, {0, 1000}, {120, 254}},
        {"corner, widened", {300, 96}, {1000, 1000}, {200, 254}},
    };
    for (const auto &[kind, make] : Labels) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kind) + ", " + c.name);
            Page page;
            COverlayDragLabel *label = make(&page.host);
            // The size changes after setPicRect, so the limits have to come from the size the
            // label has during the drag. Limits stored in setPicRect for a width of 120 would let
            // the 300-wide label reach x 380.
            label->resize(c.size);
            // Both steps are offsets from the grip point, not from each other. In the case
            // "inside" the steps are (15, 20) and (30, 40), and the label ends 30 right and 40
            // down, not 45 and 60.
            mouse::drag(label, QPoint(5, 5), {c.delta / 2, c.delta});
            EXPECT_EQ(label->pos(), c.pos);
            EXPECT_EQ(label->labelPos(), c.pos);
            EXPECT_TRUE(Picture.contains(label->geometry()));
        }
    }
}

TEST(OverlayPreviewTest, ALabelWiderThanThePictureEndsAtOneLimit)
{
    // 500 wide in a 400-wide area: the lower limit is 100, the upper 0. A candidate above the
    // upper limit ends there, any other at the lower limit.
    struct Case
    {
        int dx;
        int x;
    };
    // The candidate is 100 + dx, compared with the upper limit 100 + 400 - 500 = 0. A dx of -99
    // gives 1, which is above 0 and ends at 0; -100 gives 0, which is not above it and ends at
    // 100.
    const Case cases[] = {{-50, 0}, {50, 0}, {-99, 0}, {-100, 100}, {-110, 100}, {-1000, 100}};
    for (const auto &[kind, make] : Labels) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kind) + ", dx " + std::to_string(c.dx));
            Page page;
            COverlayDragLabel *label = make(&page.host);
            label->setGeometry(100, 60, 500, 24);
            mouse::drag(label, QPoint(5, 5), {QPoint(c.dx, 0)});
            EXPECT_EQ(label->x(), c.x);
        }
    }
}

// Follows one drag event by event: pos() changes with each move, while labelPos() keeps the old
// place until a button is released.
TEST(OverlayPreviewTest, ADragRunsFromTheFirstPressAndIsTakenAtTheRelease)
{
    for (const auto &[kind, make] : Labels) {
        SCOPED_TRACE(kind);
        Page page;
        COverlayDragLabel *label = make(&page.host);
        const QPoint start = label->pos();
        // Taken once, before the label moves, so all later offsets refer to one fixed screen
        // point. Mapping (5, 5) again after a move would add the distance already travelled.
        const QPoint grip = label->mapToGlobal(QPoint(5, 5));

        // Moves without a press do nothing.
        moveTo(label, grip + QPoint(30, 30), Qt::NoButton);
        EXPECT_EQ(label->pos(), start);

        press(label, grip, Qt::LeftButton, Qt::LeftButton);
        moveTo(label, grip + QPoint(10, 5), Qt::LeftButton);
        EXPECT_EQ(label->pos(), start + QPoint(10, 5));
        EXPECT_EQ(label->labelPos(), start);

        // A second button elsewhere neither restarts the drag nor moves its anchor.
        press(label, grip + QPoint(60, 40), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        // Had this press become the new anchor, the next move, to grip + (20, 10), would count as
        // (-40, -30) from here and pull the label back instead of taking it to start + (20, 10).
        EXPECT_EQ(label->pos(), start + QPoint(10, 5));
        moveTo(label, grip + QPoint(20, 10), Qt::LeftButton | Qt::RightButton);
        EXPECT_EQ(label->pos(), start + QPoint(20, 10));
        EXPECT_EQ(label->labelPos(), start);
        EXPECT_TRUE(label->isDragging());

        // Releasing either button ends the drag, even the one that did not start it. The left
        // button is still down here, yet the move that follows has no effect without a new press.
        release(label, grip + QPoint(20, 10), Qt::RightButton, Qt::LeftButton);
        EXPECT_FALSE(label->isDragging());
        EXPECT_EQ(label->labelPos(), start + QPoint(20, 10));
        moveTo(label, grip + QPoint(80, 80), Qt::LeftButton);
        EXPECT_EQ(label->pos(), start + QPoint(20, 10));

        // setPicRect takes the present place too.
        label->move(300, 200);
        EXPECT_EQ(label->labelPos(), start + QPoint(20, 10));
        // The two classes take different setPicRect arguments, so the call needs the concrete
        // type. The OSD block is also given a null config here, and must still take its place.
        if (auto *title = qobject_cast<COverplayOSDWidget *>(label))
            title->setPicRect(Picture.x(), Picture.y(), Picture.width(), Picture.height(), "Camera 02");
        else
            static_cast<COsdInfoWidget *>(label)->setPicRect(Picture.x(), Picture.y(), Picture.width(),
                                                             Picture.height(), 4, nullptr);
        EXPECT_EQ(label->labelPos(), QPoint(300, 200));
    }
}

TEST(OverlayPreviewTest, LabelsShowTheMoveCursorWhileThePointerIsOverThem)
{
    for (const auto &[kind, make] : Labels) {
        SCOPED_TRACE(kind);
        Page page;
        COverlayDragLabel *label = make(&page.host);
        // The enter and leave events are sent straight to the label, so the result depends neither
        // on the real pointer nor on the page being shown.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(label, &enter);
        EXPECT_EQ(label->cursor().shape(), Qt::SizeAllCursor);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(label, &leave);
        EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST(OverlayPreviewTest, TheTitleLabelHoldsItsTextInAHiddenWhiteBox)
{
    Page page;
    // This label is on the stack, so it must be declared after page. It is then destroyed first
    // and leaves its parent; in the other order host would try to delete an object it did not
    // allocate.
    COverplayOSDWidget label(&page.host, 1);
    label.setPicRect(0, 0, 400, 300, QString::fromUtf8("2024-05-01 通道"));
    EXPECT_EQ(label.objectName(), QStringLiteral("OverPlayOSDLabel"));
    EXPECT_EQ(label.getName(), QString::fromUtf8("2024-05-01 通道"));
    EXPECT_EQ(label.textLabel()->text(), label.getName());
    // isHidden() is asked rather than isVisible(), because the page is never shown here and
    // isVisible() would be false for any child.
    EXPECT_TRUE(label.textLabel()->isHidden());
    EXPECT_EQ(label.textLabel()->font().pointSize(), 19);
    EXPECT_EQ(label.getFont().family(), label.textLabel()->font().family());
    EXPECT_TRUE(label.autoFillBackground());
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(label.labelKind(), 1);
}

TEST(OverlayPreviewTest, TheOsdBlockMeasuresItsLongestLine)
{
    struct Case
    {
        const char *name;
        std::vector<QByteArray> lines;
        int lineCount;
        QByteArray longest;
    };
    const QByteArray full(64, 'N');   // a line without its terminator
    // Of equally long lines the first wins: the second and third lines both have 12 bytes and the
    // second is expected. Lines past the count are ignored, so with a count of 3 the 8-byte fourth
    // line loses to "abcdef". A count of 9 is cut to the four lines there are.
    const Case cases[] = {
        {"10, 12, 12 and 5 bytes", {"0123456789", "second line!", "third line!!", "short"}, 4, "second line!"},
        {"all empty", {"", "", "", ""}, 4, ""},
        {"the longest beyond the count", {"ab", "abcdef", "abc", "abcdefgh"}, 3, "abcdef"},
        {"a line filling its slot", {"ab", full, "", ""}, 4, full},
        {"more lines asked than there are", {"ab", "abc", "", "abcd"}, 9, "abcd"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tulmo_OSDInfoConfig osd{};
        // Gives the reserved bytes a known non-zero value, so the memcmp below also shows that
        // they come back unchanged.
        std::memset(osd.reserved284, 'R', sizeof osd.reserved284);
        for (size_t i = 0; i < c.lines.size(); ++i)
            std::memcpy(osd.lines[i], c.lines[i].constData(), size_t(c.lines[i].size()));
        Page page;
        COsdInfoWidget block(&page.host);
        block.setPicRect(0, 0, 400, 300, c.lineCount, &osd);
        EXPECT_EQ(block.textLabel()->text(), QString::fromLatin1(c.longest));
        EXPECT_EQ(block.textLabel()->font().pointSize(), 15);
        EXPECT_LE(block.lineCount(), 4);
        EXPECT_EQ(std::memcmp(&block.osd(), &osd, sizeof osd), 0);
        EXPECT_FALSE(block.autoFillBackground());
    }
}

TEST(OverlayPreviewTest, AMaskStaysInsideItsBoundsAndAtLeast25Square)
{
    tarvik::test::TempAppFolder app;
    struct Case
    {
        const char *name;
        QPoint grip;      // where the rectangle, at (200, 100) 100 x 100, is pressed
        QPoint delta;
        QRect geometry;
    };
    // Bounds right() 499, bottom() 349.
    const Case cases[] = {
        {"moved far right and down", {50, 50}, {1000, 1000}, {399, 249, 100, 100}},
        {"moved far left and up", {50, 50}, {-1000, -1000}, {100, 50, 100, 100}},
        {"right edge pulled past the bounds", {99, 50}, {1000, 0}, {200, 100, 299, 100}},
        {"right edge pushed past the left", {99, 50}, {-1000, 0}, {200, 100, 25, 100}},
        {"left edge pushed past the right", {0, 50}, {1000, 0}, {274, 100, 25, 100}},
        {"top edge pulled past the bounds", {50, 0}, {0, -1000}, {200, 50, 100, 149}},
        {"bottom-right corner folded", {99, 99}, {-1000, -1000}, {200, 100, 25, 25}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        auto *mask = new CRegionalCoverageWidget(Picture, &page.host, true);
        // A new mask starts at the top left corner of its bounds, 100 x 100, until setArea places
        // it.
        EXPECT_EQ(mask->geometry(), QRect(Picture.topLeft(), QSize(100, 100)));
        mask->setArea(QRect(200, 100, 100, 100));
        page.host.show();
        mouse::hover(mask, c.grip);
        mouse::drag(mask, c.grip, {c.delta / 2, c.delta});
        EXPECT_EQ(mask->geometry(), c.geometry);
        EXPECT_TRUE(Picture.contains(mask->geometry()));
    }
}

TEST(OverlayPreviewTest, SetAreaPlacesAMaskExactlyAndCloseHidesIt)
{
    tarvik::test::TempAppFolder app;
    Page page;
    auto *mask = new CRegionalCoverageWidget(Picture, &page.host, true);
    page.host.show();
    // Exactly as asked, even outside the bounds: the page's stored masks are not clamped.
    for (const QRect &rect : {QRect(150, 80, 60, 40), QRect(90, 40, 10, 10)}) {
        // The second rectangle lies wholly outside the picture and is smaller than 25 x 25, so
        // neither the bounds nor the minimum size that hold for drags apply to setArea.
        mask->setArea(rect);
        EXPECT_EQ(mask->geometry(), rect);
    }
    EXPECT_EQ(mask->objectName(), QStringLiteral("CoverageWidget"));
    EXPECT_EQ(mask->palette().color(QPalette::Window), QColor(255, 255, 255));
    ASSERT_NE(mask->closeButton(), nullptr);
    EXPECT_EQ(mask->closeButton()->geometry(), QRect(0, 0, 20, 20));
    // Becomes null if the mask is destroyed, so the ASSERT after the click stops the test before
    // mask is used again. Closing has to leave the object usable, since it is shown once more
    // below.
    QPointer<CRegionalCoverageWidget> alive(mask);
    mask->closeButton()->click();
    ASSERT_FALSE(alive.isNull());
    EXPECT_FALSE(mask->isVisible());
    // isVisible() can be true here because page.host was shown earlier; a child of a hidden page
    // would still report false.
    mask->show();
    EXPECT_TRUE(mask->isVisible());

    // With false as the last argument the mask has no close button, so callers must expect
    // closeButton() to be null.
    auto *green = new CRegionalCoverageWidget(Picture, &page.host, false);
    EXPECT_EQ(green->closeButton(), nullptr);
    EXPECT_TRUE(green->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(green->palette().color(QPalette::Window), QColor(0, 255, 0));
}

TEST(OverlayPreviewTest, LooksRightOverAPicture)
{
    tarvik::test::TempAppFolder app;
    // Built from app, so it has to be declared after it and is destroyed before it.
    tarvik::test::RealSkin skin(app);
    Page page;
    auto *picture = new QLabel(&page.host);
    // Red runs from 40 to 139 and green from 90 to 149, with blue fixed at 120. No pixel of the
    // scene is white, which the colour checks at the end rely on.
    QImage scene(Picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < scene.height(); ++y)
        for (int x = 0; x < scene.width(); ++x)
            scene.setPixelColor(x, y, QColor(40 + x / 4, 90 + y / 5, 120));
    picture->setPixmap(QPixmap::fromImage(scene));
    // The picture is created before the labels and the mask, so these later siblings are stacked
    // above it.
    picture->setGeometry(Picture);

    // Rounds the width up to the next multiple of 8, with at least one pixel to spare: 100 gives
    // 104, and 104 gives 112. It must run after setPicRect, which sets the text measured here; for
    // the OSD block that is the longest line.
    const auto sized = [](COverlayDragLabel *label, int lines) {
        const int text = QFontMetrics(label->textLabel()->font()).horizontalAdvance(label->textLabel()->text());
        label->resize(text / 8 * 8 + 8, 24 * lines);
        label->show();
    };
    auto *title = new COverplayOSDWidget(&page.host, 0);
    title->move(110, 60);
    title->setPicRect(Picture.x(), Picture.y(), Picture.width(), Picture.height(), QString::fromUtf8("Camera 01 通道"));
    sized(title, 1);
    auto *time = new COverplayOSDWidget(&page.host, 1);
    time->move(200, 320);
    time->setPicRect(Picture.x(), Picture.y(), Picture.width(), Picture.height(), "2024-05-01 13:45:10");
    sized(time, 1);
    Tulmo_OSDInfoConfig osd{};
    std::strcpy(osd.lines[0], "Gate 3");
    std::strcpy(osd.lines[1], "North entrance, lane 2");
    std::strcpy(osd.lines[3], "通道一");
    auto *block = new COsdInfoWidget(&page.host);
    block->move(120, 150);
    block->setPicRect(Picture.x(), Picture.y(), Picture.width(), Picture.height(), 4, &osd);
    sized(block, 4);
    auto *mask = new CRegionalCoverageWidget(Picture, &page.host, true);
    mask->setArea(QRect(360, 90, 110, 70));
    page.host.show();
    QApplication::processEvents();

    // The grab starts at the picture's corner, so page coordinates lose 100 in x and 50 in y. The
    // first sample is (320, 80) in the shot, inside the mask, which covers x 260 to 369 and y 40
    // to 109 there.
    const QImage shot = page.host.grab(Picture).toImage();
    // The mask is an opaque white box; the OSD block lets the picture through beside its text.
    EXPECT_EQ(QColor(shot.pixel(360 - 100 + 60, 90 - 50 + 40)), QColor(255, 255, 255));
    // Samples two pixels in from the block's right edge and 30 below its top, within the second of
    // its 24-pixel lines. White here would mean that the block had filled its background as the
    // title label does.
    EXPECT_NE(QColor(shot.pixel(block->x() - 100 + block->width() - 2, block->y() - 50 + 30)), QColor(255, 255, 255));
    tarvik::test::saveShot(page.host.grab(Picture), "overlay-preview.png");
}
