// The face area dialog on a shown dialog and real picture files: where a press starts a drawing,
// what a drag stores on the 0..8192 scale, what the picture does to the label, and what the
// dialog keeps between openings.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimerEvent>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

#include "TempAppFolder.h"
#include "devconfig/detection/CFaceDetectSelectAreaConfig.h"
#include "devconfig/detection/PictureArea.h"
#include "facade/tests/FacadeFixture.h"
#include "MouseDrive.h"

using tarvik::test::processEvents;

// Found by the tests' comparisons beside the record's own namespace.
static bool operator==(const tagTulmo_FaceRect &a, const tagTulmo_FaceRect &b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// googletest finds this by argument lookup, which needs it in the namespace of the type. Failure
// messages then show the four numbers instead of raw bytes.
static void PrintTo(const tagTulmo_FaceRect &r, std::ostream *out)
{
    *out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

namespace {

class FaceAreaDialogTest : public ::testing::Test
{
protected:
    // A dialog `width` wide, shown on a picture of 800 x 600 (the label then 3:4 of its width)
    // with `rect` loaded.
    void open(int width, tagTulmo_FaceRect rect = {})
    {
        // Every call builds a new dialog and destroys the one before it, so a test that calls open
        // in a loop starts without leftover drawing state.
        dialog = std::make_unique<CFaceDetectSelectAreaConfig>();
        // The width has to be set before the picture is loaded, since the label takes its width
        // from the dialog and its height from the picture's proportions: 700 wide gives 700 x 525.
        dialog->resize(width, 476);
        // The dialog copies the rectangle, so the address of this parameter may go out of scope
        // afterwards. The picture is loaded once the dialog shows.
        dialog->initFaceInfo(&rect, picture("face.png", QSize(800, 600)));
        dialog->show();
        processEvents(20);
    }
    QString picture(const char *name, QSize size, QColor colour = QColor(40, 70, 100))
    {
        // A single flat colour lets a pixel check tell the picture from the outline.
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_folder.filePath(QLatin1String(name));
        EXPECT_TRUE(image.save(path));
        return path;
    }
    QLabel *label() const { return dialog->findChild<QLabel *>(QStringLiteral("labelArea")); }
    // A press, moves to each point in turn and a release, all in the dialog's coordinates.
    void drag(const QPoint &from, const QList<QPoint> &through)
    {
        // An empty `through` leaves `last` at the press point, which makes the drag a plain click.
        // Moves carry no button of their own but report the left button as held, as real drag
        // events do.
        QWidget *w = dialog.get();
        mouse::send(w, QEvent::MouseButtonPress, from, w->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton);
        QPoint last = from;
        for (const QPoint &p : through) {
            mouse::send(w, QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton);
            last = p;
        }
        mouse::send(w, QEvent::MouseButtonRelease, last, w->mapToGlobal(last), Qt::LeftButton, Qt::NoButton);
    }
    // One tick of the repaint timer, without waiting for it.
    void tick()
    {
        // Carries the id of the dialog's own repaint timer, and sendEvent delivers it before
        // returning, so drawnRect can be checked on the next line.
        QTimerEvent event(dialog->repaintTimerId());
        QApplication::sendEvent(dialog.get(), &event);
    }

    // Declared before the dialog and therefore destroyed after it, so the picture files outlive
    // the dialog showing them.
    tarvik::test::TempAppFolder m_folder;
    std::unique_ptr<CFaceDetectSelectAreaConfig> dialog;
};

} // namespace

TEST_F(FaceAreaDialogTest, FormIsAFramelessBoxDialogWithoutATimerUntilThePicture)
{
    // Without initFaceInfo or show, this dialog reveals the defaults: no area, no path and timer
    // id 0.
    CFaceDetectSelectAreaConfig fresh;
    EXPECT_EQ(fresh.objectName(), QStringLiteral("BoxDialog_CFaceDetectSelectAreaConfig"));
    EXPECT_TRUE(fresh.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(fresh.size(), QSize(711, 476));
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("CFaceDetectSelectAreaConfig"));
    EXPECT_EQ(fresh.repaintTimerId(), 0);
    EXPECT_EQ(fresh.faceRect(), tagTulmo_FaceRect{});
    EXPECT_TRUE(fresh.picturePath().isEmpty());
    EXPECT_EQ(fresh.findChild<QToolButton *>("toolButtonOK")->text(), QStringLiteral("OK"));
    EXPECT_EQ(fresh.findChild<QToolButton *>("toolButtonCancel")->text(), QStringLiteral("Cancel"));

    open(711);
    EXPECT_NE(dialog->repaintTimerId(), 0) << "the first picture starts it";
    EXPECT_EQ(label()->size(), QSize(711, 533)) << "width kept, height 711 x 0.75 truncated";
    EXPECT_EQ(label()->pixmap(Qt::ReturnByValue).size(), QSize(711, 533));
    // Rounded corners: the corner pixel is cut away, its neighbours inside are kept.
    EXPECT_FALSE(dialog->mask().contains(QPoint(0, 0)));
    // The middle of the top and left edges must stay in the mask, so an empty mask cannot satisfy
    // the corner check.
    EXPECT_TRUE(dialog->mask().contains(QPoint(dialog->width() / 2, 0)));
    EXPECT_TRUE(dialog->mask().contains(QPoint(0, dialog->height() / 2)));
}

TEST_F(FaceAreaDialogTest, StoredAreaIsPlacedOnTheLabelTruncated)
{
    open(700, {4096, 4096, 2048, 2048});
    ASSERT_EQ(label()->size(), QSize(700, 525));
    // 4096 is half of 8192, so x is 350, and y is 262.5 cut to 262. The size 2048 gives 175 and
    // 131.25 cut to 131, which puts the end at (525, 393).
    EXPECT_EQ(dialog->storedStart(), QPoint(350, 262));
    EXPECT_EQ(dialog->storedEnd(), QPoint(525, 393));
    EXPECT_EQ(dialog->drawnRect(), QRect(QPoint(350, 262), QPoint(525, 393)));
    // The outline lies over the picture, its inside shows the picture.
    const QImage shot = label()->grab().toImage();
    // x 350 is the left side of the outline; x 400 lies between the sides at 350 and 525.
    EXPECT_EQ(shot.pixelColor(350, 300), QColor(0, 240, 0));
    EXPECT_EQ(shot.pixelColor(400, 300), QColor(40, 70, 100));

    QPoint start, end;
    CAreaDrawDialog::toLabel({1000, 0, 0, 0}, QSize(711, 533), &start, &end);
    // 1000 x 711 / 8192 is 86.79, cut to 86. The save test further down turns this 86 back into
    // 990.
    EXPECT_EQ(start.x(), 86);
    CAreaDrawDialog::toLabel({-100, 9000, 8192, -8192}, QSize(711, 533), &start, &end);
    EXPECT_EQ(start, QPoint(-8, 585)) << "neither clamped nor normalised";
    // Start and size are scaled and truncated separately and then added: -100 gives -8 and 8192
    // gives 711, so the end is 703. Scaling the sum 8092 in one step would give 702.
    EXPECT_EQ(end, QPoint(-8 + 711, 585 - 533));
}

// The label's top at y 40 is taken off before scaling. In the first case x is 70 x 8192 / 700 =
// 819 and y is (92 - 40) x 8192 / 525 = 811, with a width of 350 pixels = 4096 and a height of 263
// pixels = 4103. The stored start is the press point, so a drag to the left or upwards leaves a
// negative width or height. In the last case the end is clamped to (700, 0), above the label, and
// the height is -300 x 8192 / 525 = -4681.
TEST_F(FaceAreaDialogTest, DragsAreStoredAsDraggedOnTheScale)
{
    // Label (0, 40) 700 x 525 on a dialog 700 wide.
    const struct
    {
        const char *name;
        QPoint from;
        QList<QPoint> through;
        tagTulmo_FaceRect stored;
    } cases[] = {
        {"down and right", {70, 92}, {{200, 200}, {420, 355}}, {819, 811, 4096, 4103}},
        {"right to left", {420, 92}, {{70, 355}}, {4915, 811, -4096, 4103}},
        {"bottom to top", {70, 355}, {{420, 92}}, {819, 4915, 4096, -4103}},
        {"only across", {70, 92}, {{75, 93}}, {819, 811, 58, 15}},
        {"beside the picture, clamped to the dialog", {350, 300}, {{2000, -300}}, {4096, 4056, 4096, -4681}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open(700);
        drag(c.from, c.through);
        EXPECT_FALSE(dialog->isDrawing());
        EXPECT_EQ(dialog->faceRect(), c.stored);
        // A save clears both points, and the stored corners, which are relative to the label, then
        // read as (0, 0) less the label's position (0, 40).
        EXPECT_EQ(dialog->pressPoint(), QPoint(0, 0));
        EXPECT_EQ(dialog->endPoint(), QPoint(0, 0));
        EXPECT_EQ(dialog->storedStart(), QPoint(0, -40)) << "both corners reset to the dialog's origin";
        EXPECT_EQ(dialog->storedEnd(), QPoint(0, -40));
        tagTulmo_FaceRect out{};
        dialog->getFaceInfo(&out);
        EXPECT_EQ(out, c.stored);
    }

    // The save conversion itself: a full-width drag on a 711-pixel label; the mouse cannot make
    // it on a dialog as wide, whose odd width loses its last pixel to the clamp.
    open(711);
    // SaveCheckRect takes label coordinates, so the 40 pixels of title band do not appear here.
    EXPECT_TRUE(dialog->SaveCheckRect(QPoint(0, 0), QPoint(711, 533)));
    EXPECT_EQ(dialog->faceRect(), (tagTulmo_FaceRect{0, 0, 8192, 8192}));
    // Equal points are accepted and stored with zero size, so the five pixel minimum of a drag is
    // not part of this conversion. 86 x 8192 / 711 is 990.87, cut to 990.
    EXPECT_TRUE(dialog->SaveCheckRect(QPoint(86, 0), QPoint(86, 0)));
    EXPECT_EQ(dialog->faceRect().x, 990) << "a loaded 1000 comes back as 990";
    drag({0, 40}, {{900, 300}});
    // The move to 900 ends at 710, one pixel short of the label's width, so the result stays under
    // 8192.
    EXPECT_EQ(dialog->faceRect().width, 710 * 8192 / 711);
}

// The edges are inclusive at 0 + 700 and 40 + 525, one pixel beyond what QRect::right and bottom
// give for a rectangle of that size.
TEST_F(FaceAreaDialogTest, PressesOnTheLabelEdgesStartADrawingOnePixelBesideDoNot)
{
    // Label (0, 40) 700 x 525: right edge x 700, bottom edge y 565.
    const struct
    {
        QPoint at;
        bool starts;
    } cases[] = {
        {{700, 300}, true}, {{701, 300}, false}, {{300, 565}, true}, {{300, 566}, false},
        {{0, 40}, true},    {{-1, 300}, false},  {{300, 39}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << ", " << c.at.y());
        // A new dialog for each point, because a drawing that one press started would still be on
        // for the next.
        open(700);
        EXPECT_EQ(dialog->IsInLabelPicture(c.at), c.starts);
        mouse::send(dialog.get(), QEvent::MouseButtonPress, c.at, dialog->mapToGlobal(c.at), Qt::LeftButton,
                    Qt::LeftButton);
        EXPECT_EQ(dialog->isDrawing(), c.starts);
        // This holds for presses outside the label too, which the test after this one depends on.
        EXPECT_EQ(dialog->pressPoint(), c.at) << "every left press moves the press point";
    }
    // Other buttons start nothing.
    open(700);
    mouse::send(dialog.get(), QEvent::MouseButtonPress, {300, 300}, dialog->mapToGlobal(QPoint(300, 300)),
                Qt::RightButton, Qt::RightButton);
    EXPECT_FALSE(dialog->isDrawing());
    EXPECT_EQ(dialog->pressPoint(), QPoint(0, 0));
}

TEST_F(FaceAreaDialogTest, ClickKeepsTheDrawingStateAndTheNextDragFromOutsideIsSaved)
{
    open(700, {1, 2, 3, 4});
    // Press and release at one point. The release leaves the drawing state on, and the later steps
    // of this test build on that.
    drag({100, 100}, {});
    EXPECT_TRUE(dialog->isDrawing()) << "a click saves nothing";
    EXPECT_EQ(dialog->faceRect(), (tagTulmo_FaceRect{1, 2, 3, 4}));
    // The drag measures 4 by 3 pixels. Five pixels in one direction are enough, as the "only
    // across" drag of 5 by 1 shows.
    drag({100, 100}, {{104, 103}});
    EXPECT_TRUE(dialog->isDrawing()) << "under 5 pixels both ways";
    EXPECT_EQ(dialog->faceRect(), (tagTulmo_FaceRect{1, 2, 3, 4}));
    EXPECT_EQ(dialog->endPoint(), QPoint(104, 103));

    // From the title band, above the picture: the press only moves the press point.
    drag({70, 10}, {{420, 355}});
    EXPECT_FALSE(dialog->isDrawing());
    EXPECT_EQ(dialog->faceRect(), (tagTulmo_FaceRect{819, -468, 4096, 5383}));

    // Moves and releases without a drawing change nothing.
    mouse::send(dialog.get(), QEvent::MouseMove, {50, 50}, dialog->mapToGlobal(QPoint(50, 50)), Qt::NoButton,
                Qt::LeftButton);
    mouse::send(dialog.get(), QEvent::MouseButtonRelease, {50, 50}, dialog->mapToGlobal(QPoint(50, 50)),
                Qt::LeftButton, Qt::NoButton);
    // The save above ended the drawing, so this move no longer sets the end point.
    EXPECT_EQ(dialog->endPoint(), QPoint(0, 0));
    EXPECT_EQ(dialog->faceRect(), (tagTulmo_FaceRect{819, -468, 4096, 5383}));
}

TEST_F(FaceAreaDialogTest, OutlineFollowsTheDragAndThenShowsTheSavedArea)
{
    open(700, {4096, 4096, 2048, 2048});
    mouse::send(dialog.get(), QEvent::MouseButtonPress, {70, 92}, dialog->mapToGlobal(QPoint(70, 92)), Qt::LeftButton,
                Qt::LeftButton);
    tick();
    // A press alone gives no second corner, so the outline stays where the loaded area is.
    EXPECT_EQ(dialog->drawnRect(), QRect(QPoint(350, 262), QPoint(525, 393))) << "no end yet: the stored area";
    mouse::send(dialog.get(), QEvent::MouseMove, {20, 200}, dialog->mapToGlobal(QPoint(20, 200)), Qt::NoButton,
                Qt::LeftButton);
    tick();
    // The press (70, 92) is (70, 52) on the label and the move (20, 200) is (20, 160). The outline
    // is turned to run from the upper left, while the stored area keeps its direction.
    EXPECT_EQ(dialog->drawnRect(), QRect(QPoint(20, 52), QPoint(70, 160))) << "the drag, normalised for the eye";
    mouse::send(dialog.get(), QEvent::MouseButtonRelease, {20, 200}, dialog->mapToGlobal(QPoint(20, 200)),
                Qt::LeftButton, Qt::NoButton);
    tick();
    QPoint start, end;
    // toLabel does not normalise, so for this leftward drag the expected rectangle is normalised
    // before it is compared.
    CAreaDrawDialog::toLabel(dialog->faceRect(), label()->size(), &start, &end);
    EXPECT_EQ(dialog->drawnRect(), QRect(start, end).normalized()) << "the area just saved";
    // 20 - 70 = -50 pixels, and -50 x 8192 / 700 is -585.1, cut towards zero.
    EXPECT_EQ(dialog->faceRect().width, -585);
}

TEST_F(FaceAreaDialogTest, PictureStepKeepsTheLabelWidthAndIgnoresFilesWithoutAPicture)
{
    open(700, {4096, 4096, 2048, 2048});
    const QString wide = picture("wide.png", QSize(1600, 600), QColor(200, 20, 20));
    // The label keeps its width of 700 and becomes 262 high. The area is held on the scale, not in
    // pixels, so its start moves to half of the new height, 131.
    dialog->onUpdateCapturePic(wide);
    EXPECT_EQ(label()->size(), QSize(700, 262)) << "700 x 0.375";
    EXPECT_EQ(dialog->storedStart(), QPoint(350, 131));

    const int timer = dialog->repaintTimerId();
    const QImage before = label()->pixmap(Qt::ReturnByValue).toImage();
    // One path has no file behind it; the other is a file with the right extension whose content
    // is no image. Size, pixels, area and timer must all stay as the last good picture left them.
    for (const QString &bad : {m_folder.filePath("missing.png"), m_folder.filePath("text.png")}) {
        SCOPED_TRACE(qPrintable(bad));
        m_folder.writeFile("text.png", "not a picture");
        dialog->onUpdateCapturePic(bad);
        EXPECT_EQ(label()->size(), QSize(700, 262));
        EXPECT_EQ(label()->pixmap(Qt::ReturnByValue).toImage(), before);
        EXPECT_EQ(dialog->faceRect(), (tagTulmo_FaceRect{4096, 4096, 2048, 2048}));
        EXPECT_EQ(dialog->repaintTimerId(), timer);
    }

    // A first picture that cannot be read leaves the label unfixed and starts no timer.
    CFaceDetectSelectAreaConfig other;
    tagTulmo_FaceRect rect{5, 6, 7, 8};
    // The area is taken over even though the picture fails; text.png still exists from the loop
    // above.
    other.initFaceInfo(&rect, m_folder.filePath("text.png"));
    other.show();
    processEvents(20);
    EXPECT_EQ(other.repaintTimerId(), 0);
    EXPECT_TRUE(other.findChild<QLabel *>("labelArea")->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(other.faceRect(), rect);
}

TEST_F(FaceAreaDialogTest, InitKeepsOrReplacesTheCopyAndLoadsThePictureOnlyWhenShown)
{
    CFaceDetectSelectAreaConfig hidden;
    tagTulmo_FaceRect rect{100, 200, 300, 400};
    const QString path = picture("face.png", QSize(800, 600));
    hidden.initFaceInfo(&rect, path);
    EXPECT_EQ(hidden.picturePath(), path);
    EXPECT_EQ(hidden.repaintTimerId(), 0) << "hidden: only the path is kept";
    EXPECT_TRUE(hidden.findChild<QLabel *>("labelArea")->pixmap(Qt::ReturnByValue).isNull());
    // Changing the caller's rectangle after the call must not reach the dialog.
    rect.x = 1;
    EXPECT_EQ(hidden.faceRect().x, 100) << "a copy";

    // A null rectangle keeps the area held, while the path is replaced even by an empty one.
    hidden.initFaceInfo(nullptr, QString());
    EXPECT_TRUE(hidden.picturePath().isEmpty());
    EXPECT_EQ(hidden.faceRect(), (tagTulmo_FaceRect{100, 200, 300, 400}));

    hidden.initFaceInfo(nullptr, path);
    // Showing the dialog loads the path that was handed over while it was hidden, without another
    // initFaceInfo.
    hidden.show();
    processEvents(20);
    EXPECT_NE(hidden.repaintTimerId(), 0) << "shown: the picture is loaded";
    EXPECT_EQ(hidden.findChild<QLabel *>("labelArea")->size(), QSize(711, 533));
}

TEST_F(FaceAreaDialogTest, OkKeepsTheDrawingAndCancelDropsIt)
{
    // Both cases draw the same area over {1, 2, 3, 4}, so the button alone decides which of the
    // two getFaceInfo returns after closing.
    const struct
    {
        const char *button;
        tagTulmo_FaceRect kept;
        int result;
    } cases[] = {
        {"toolButtonOK", {819, 811, 4096, 4103}, QDialog::Accepted},
        {"toolButtonCancel", {1, 2, 3, 4}, QDialog::Rejected},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        open(700, {1, 2, 3, 4});
        drag({70, 92}, {{420, 355}});
        dialog->findChild<QToolButton *>(QLatin1String(c.button))->click();
        processEvents(20);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), c.result);
        tagTulmo_FaceRect out{};
        dialog->getFaceInfo(&out);
        EXPECT_EQ(out, c.kept);
    }
    // Escape is Cancel, a drag under way included.
    open(700, {5, 6, 7, 8});
    // One drawing is finished and a second has just been started when Escape arrives. Both go, and
    // the area given by the last initFaceInfo returns.
    drag({70, 92}, {{420, 355}});
    mouse::send(dialog.get(), QEvent::MouseButtonPress, QPoint(80, 100), dialog->mapToGlobal(QPoint(80, 100)),
                Qt::LeftButton, Qt::LeftButton);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isDrawing());
    EXPECT_EQ(dialog->faceRect(), (tagTulmo_FaceRect{5, 6, 7, 8}));
}
