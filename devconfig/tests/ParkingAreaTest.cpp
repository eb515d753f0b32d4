// The parking places: the area rectangle under the mouse, and the area dialog's conversions,
// picture sizes, count rules and confirmation, on a real picture file.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>

#include "TempAppFolder.h"
#include "devconfig/detection/CCoverArea.h"
#include "devconfig/detection/CDistrictSetDisplay.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::processEvents;

namespace {

// Bounds (10, 40, 630, 360): right 639, bottom 399.
const QRect kBounds(10, 40, 630, 360);

// Puts one area into a shown window that is large enough for kBounds, so points can be mapped
// between the area and the screen. The window is the area's parent and deletes it, so the raw
// pointer needs no cleanup.
struct Host
{
    Host()
    {
        window.resize(700, 460);
        area = new CCoverArea(kBounds, &window, false, QStringLiteral("L"));
        window.show();
        // The show has to be handled before a test maps points, since drag() works from global
        // positions.
        processEvents(20);
    }
    // A hover at `grab`, then a drag by `delta` pressed and released through QTest's mouse; each
    // move names its point in the area's coordinates of that moment, as the window system does.
    void drag(const QPoint &grab, const QPoint &delta, Qt::MouseButton button = Qt::LeftButton)
    {
        // The hover comes first because a real pointer reaches a spot before it presses there, and
        // the area tracks the mouse with no button held.
        QMouseEvent hover(QEvent::MouseMove, grab, area->mapToGlobal(grab), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &hover);
        // The anchor is global because a moved or resized area shifts its own coordinates; a local
        // start point would drift with each step.
        const QPoint start = area->mapToGlobal(grab);
        QTest::mousePress(area, button, {}, grab);
        for (int step = 1; step <= 4; ++step) {
            // Each step is measured from the start, not from the step before, so rounding does not
            // add up: a delta of 30 gives 8, 15, 23 and 30, and the fourth step is exactly the
            // delta.
            const QPoint at = start + delta * step / 4;
            QMouseEvent move(QEvent::MouseMove, area->mapFromGlobal(at), at, Qt::NoButton, button, Qt::NoModifier);
            QApplication::sendEvent(area, &move);
        }
        QTest::mouseRelease(area, button, {}, area->mapFromGlobal(start + delta));
    }
    QWidget window;
    CCoverArea *area = nullptr;
};

// Builds a record in which each place has its own numbers, so places that get mixed up show in a
// comparison: place 1 is {200, 400, 1001, 1501}. All places are filled whatever the count says,
// and the count is taken unchecked so that tests can pass values such as -1.
tagTulmo_PgsDetectParam param(int count)
{
    tagTulmo_PgsDetectParam p;
    // Clears the padding and the fields not set below as well, because the tests compare whole
    // records with memcmp.
    std::memset(&p, 0, sizeof(p));
    for (int i = 0; i < Tulmo_PgsAreas; ++i)
        p.areas[i] = {100 * (i + 1), 200 * (i + 1), 1000 + i, 1500 + i};
    p.areaCount = count;
    p.city = 4;
    p.province = 7;
    p.reserved8 = 0x1234;
    p.maxPlate = 300;
    p.minPlate = 40;
    return p;
}

// Writes a one-coloured image of the given size into the folder and returns its path. The file
// suffix picks the format, and a failed save fails the test but still returns the path.
QString picture(const tarvik::test::TempAppFolder &folder, const char *name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 60, 90));
    const QString path = folder.filePath(QLatin1String(name));
    EXPECT_TRUE(image.save(path));
    return path;
}

} // namespace

TEST(ParkingAreaTest, AreaLooksAsAPlaceAndIgnoresOtherButtons)
{
    Host h;
    EXPECT_EQ(h.area->objectName(), QStringLiteral("CCoverArea"));
    // A new area starts at the top left of its bounds, 100 by 100, before setArea is called.
    EXPECT_EQ(h.area->geometry(), QRect(10, 40, 100, 100));
    EXPECT_EQ(h.area->closeButton(), nullptr);
    EXPECT_TRUE(h.area->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(h.area->hasMouseTracking());
    EXPECT_EQ(h.area->captionLabel()->text(), QStringLiteral("L"));
    h.area->setArea(QRect(50, 60, 200, 150));
    EXPECT_EQ(h.area->captionLabel()->pos(), QPoint(2, 2));
    // Only the outline is drawn: the middle stays see-through.
    const QImage shot = h.area->grab().toImage();
    // The area is 200 by 150 here, so (199, 149) is its last pixel; the checks cover two opposite
    // corners and one point of the top edge.
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(0, 240, 0));
    EXPECT_EQ(shot.pixelColor(199, 149), QColor(0, 240, 0));
    EXPECT_EQ(shot.pixelColor(100, 0), QColor(0, 240, 0));

    // setArea places outside the bounds and below the least size without complaint.
    h.area->setArea(QRect(-20, 500, 10, 12));
    EXPECT_EQ(h.area->geometry(), QRect(-20, 500, 10, 12));
    h.area->setArea(QRect(100, 100, 100, 100));
    // One grab is in the middle, where a left drag moves the area, and the other is in the right
    // edge band, where it resizes. Neither button may do either.
    h.drag(QPoint(50, 50), QPoint(40, 30), Qt::RightButton);
    h.drag(QPoint(98, 50), QPoint(40, 30), Qt::MiddleButton);
    EXPECT_EQ(h.area->geometry(), QRect(100, 100, 100, 100)) << "only the left button drags";
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(50, 50), h.area->mapToGlobal(QPoint(50, 50)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    // A mouse event is created as accepted. Clearing the flag first means that an accepted event
    // afterwards was accepted by a handler.
    press.ignore();
    QApplication::sendEvent(h.area, &press);
    EXPECT_TRUE(press.isAccepted()) << "a right press is not passed on to the picture";
}

// The drag rules of the parking place are the frameless widget's: the corner that moves, the
// edge bands, the least size and the bounds' last pixel, each as the place's own words put it.
TEST(ParkingAreaTest, DragsFollowTheZonesTheLeastSizeAndTheBounds)
{
    // In most rows the area starts at 100 with a size of 100, so its last column is 199. Bounds
    // end at 639 and 399, and an edge stops at 638 and 398: 638 - 100 + 1 gives the width 539, and
    // 398 - 100 + 1 the height 299. A left edge stopped by a limit gets its width as 199 - x, so x
    // = 10 gives 189; a free drag to 130 keeps column 199 and gives 70.
    const struct
    {
        const char *rule;
        QRect start;
        // Local to the area; this point alone decides between moving and resizing, and which edges
        // follow.
        QPoint grab;
        QPoint delta;
        QRect geometry;
    } cases[] = {
        {"2 px from the top and the left: the corner moves", {100, 100, 100, 100}, {2, 2}, {30, 20}, {130, 120, 100, 100}},
        {"1, 0 moves as well", {100, 100, 100, 100}, {1, 0}, {-10, 5}, {90, 105, 100, 100}},
        {"3 px from both edges is the left edge", {100, 100, 100, 100}, {3, 3}, {30, 20}, {130, 100, 70, 100}},
        {"3 px from the top only is the top edge", {100, 100, 100, 100}, {50, 3}, {0, 20}, {100, 120, 100, 80}},
        {"right edge dragged past the left stops at 25", {100, 100, 100, 100}, {98, 50}, {-300, 0}, {100, 100, 25, 100}},
        {"left edge dragged past the right keeps 25 at right - 25", {100, 100, 100, 100}, {1, 50}, {300, 0}, {174, 100, 25, 100}},
        {"top edge dragged past the bottom keeps 25 at bottom - 25", {100, 100, 100, 100}, {50, 1}, {0, 300}, {100, 174, 100, 25}},
        {"bottom edge dragged past the top stops at 25", {100, 100, 100, 100}, {50, 98}, {0, -300}, {100, 100, 100, 25}},
        {"right edge stops one pixel inside the bounds", {100, 100, 100, 100}, {98, 50}, {1000, 0}, {100, 100, 539, 100}},
        {"bottom edge stops one pixel inside the bounds", {100, 100, 100, 100}, {50, 98}, {0, 1000}, {100, 100, 100, 299}},
        {"left edge past the bounds lands on bounds x", {100, 100, 100, 100}, {1, 50}, {-500, 0}, {10, 100, 189, 100}},
        {"top edge past the bounds lands on bounds y", {100, 100, 100, 100}, {50, 1}, {0, -500}, {100, 40, 100, 159}},
        {"bottom-right corner past the bounds", {100, 100, 100, 100}, {99, 99}, {1000, 1000}, {100, 100, 539, 299}},
        {"bottom-left corner", {100, 100, 100, 100}, {1, 99}, {-20, 30}, {80, 100, 120, 130}},
        {"top-right corner", {100, 100, 100, 100}, {99, 1}, {30, -20}, {100, 80, 130, 120}},
        {"moved against the bottom right: last row and column one pixel inside", {100, 100, 100, 100}, {50, 50}, {2000, 2000},
         {539, 299, 100, 100}},
        {"moved against the top left", {100, 100, 100, 100}, {50, 50}, {-2000, -2000}, {10, 40, 100, 100}},
        {"placed outside: the first move applies the bounds", {700, 500, 60, 60}, {30, 30}, {5, 5}, {579, 339, 60, 60}},
        {"placed too small: the first resize applies the least size", {100, 100, 10, 10}, {8, 5}, {0, 0}, {100, 100, 25, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rule);
        // A new window and area for each row, so no drag state or cursor carries over from the row
        // before.
        Host h;
        h.area->setArea(c.start);
        h.drag(c.grab, c.delta);
        EXPECT_EQ(h.area->geometry(), c.geometry);
        EXPECT_EQ(h.area->cursor().shape(), Qt::ArrowCursor) << "after the release";
    }
}

// Stored places are parts of 8192 of the picture's width and height. Both directions drop the
// fraction towards zero, so a round trip may lose a little: 2048 * 630 / 8192 = 157.5 becomes 157,
// and 157 * 8192 / 630 comes back as 2041.
TEST(ParkingAreaTest, StoredPlacesTurnIntoPixelsAndBackByTruncation)
{
    const QRect video(10, 40, 630, 360);
    const struct
    {
        tagTulmo_PgsArea stored;
        QRect pixels;
        // Negative values also truncate towards zero: -800 * 630 / 8192 = -61.5 becomes -61, plus
        // the origin 10 is -51, and back it is -793. In the last row 13 and 22 are the largest
        // sizes that still give 0 pixels, and they come back as 0.
        tagTulmo_PgsArea back;
    } cases[] = {
        {{4096, 4096, 2048, 2048}, {325, 220, 157, 90}, {4096, 4096, 2041, 2048}},
        {{0, 0, 8192, 8192}, {10, 40, 630, 360}, {0, 0, 8192, 8192}},
        {{-800, 9000, 100, 50}, {-51, 435, 7, 2}, {-793, 8988, 91, 45}},
        {{1, 1, 13, 22}, {10, 40, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.x);
        const QRect pixels = CDistrictSetDisplay::toPixels(c.stored, video);
        EXPECT_EQ(pixels, c.pixels);
        const tagTulmo_PgsArea back = CDistrictSetDisplay::toScale(pixels, video);
        EXPECT_EQ(std::memcmp(&back, &c.back, sizeof(back)), 0)
            << back.x << "," << back.y << "," << back.width << "," << back.height;
    }
    // A stored value whose product leaves 32 bits wraps as the device's arithmetic does.
    EXPECT_EQ(CDistrictSetDisplay::toPixels({4000000, 0, 0, 0}, video).x(), 10 + int(qint32(quint32(4000000u * 630u)) / 8192));

    // The width is fixed and the height follows the picture's proportions, truncated: 480 * 630 /
    // 640 = 472.5 becomes 472. The height may exceed the 360 of the default video area.
    const struct
    {
        QSize picture;
        QSize label;
    } sizes[] = {{{1920, 1080}, {630, 354}}, {{640, 480}, {630, 472}}, {{704, 576}, {630, 515}}, {{630, 360}, {630, 360}}};
    for (const auto &s : sizes)
        EXPECT_EQ(CDistrictSetDisplay::labelSize(s.picture, 630), s.label) << s.picture.width() << "x" << s.picture.height();
}

TEST(ParkingAreaTest, DialogLoadsShowsTheCountAndConfirms)
{
    tarvik::test::TempAppFolder folder;
    CDistrictSetDisplay dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("CDistrictSetDisplay"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Regional Settings"));
    EXPECT_EQ(dialog.getVideoArea(), QRect(10, 40, 630, 360)) << "before any layout";
    // The places do not exist until the first initPlateInfo.
    EXPECT_EQ(dialog.area(0), nullptr);

    tagTulmo_PgsDetectParam p = param(2);
    p.areas[0] = {4096, 4096, 2048, 2048};
    EXPECT_EQ(dialog.initPlateInfo(&p, QString()), 1);
    // Only the first three places carry a caption; the other four are expected to have an empty
    // one.
    const QString captions[] = {QString::fromUtf8("\xe5\xb7\xa6"), QString::fromUtf8("\xe4\xb8\xad"),
                                QString::fromUtf8("\xe5\x8f\xb3"), QString(), QString(), QString(), QString()};
    for (int i = 0; i < CDistrictSetDisplay::Areas; ++i) {
        ASSERT_NE(dialog.area(i), nullptr);
        EXPECT_EQ(dialog.area(i)->captionLabel()->text(), captions[i]);
        EXPECT_EQ(dialog.area(i)->bounds(), QRect(10, 40, 630, 360));
        EXPECT_EQ(dialog.area(i)->geometry(), CDistrictSetDisplay::toPixels(p.areas[i], QRect(10, 40, 630, 360)));
        // Every place is created and positioned, but only as many as the count says are shown. The
        // dialog itself is still hidden, so the check asks for visibility relative to it.
        EXPECT_EQ(dialog.area(i)->isVisibleTo(&dialog), i < 2);
    }
    EXPECT_EQ(dialog.area(0)->geometry(), QRect(325, 220, 157, 90));
    EXPECT_EQ(dialog.countBox()->currentText(), QStringLiteral("2"));

    // Choosing a number shows its places at once; nothing is stored until OK.
    dialog.countBox()->setCurrentIndex(2);
    EXPECT_TRUE(dialog.area(2)->isVisibleTo(&dialog));
    // The working copy still says 2 while three places are shown, since the choice lives only in
    // the box until OK.
    EXPECT_EQ(dialog.workingCopy().areaCount, 2);
    dialog.countBox()->setCurrentIndex(1);

    // OK with 2: areas 0 and 1 and the count; 2 to 6 and the page's fields as they were.
    dialog.onOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    tagTulmo_PgsDetectParam out;
    EXPECT_EQ(dialog.getPlateInfo(&out), 1);
    tagTulmo_PgsDetectParam expected = p;
    // Even an unmoved place is rewritten from its pixels on OK, so the width comes back as 2041
    // instead of 2048.
    expected.areas[0] = {4096, 4096, 2041, 2048};
    // The same loss for place 1: {200, 400, 1001, 1501} becomes {195, 386, 988, 1479}.
    expected.areas[1] = CDistrictSetDisplay::toScale(CDistrictSetDisplay::toPixels(p.areas[1], QRect(10, 40, 630, 360)),
                                                     QRect(10, 40, 630, 360));
    EXPECT_EQ(std::memcmp(&out, &expected, sizeof(out)), 0);

    // Counts no item stands for: no selection, that many places shown, and an untouched OK
    // keeps the count and every place.
    for (int count : {0, 7, -1, 5}) {
        SCOPED_TRACE(count);
        const tagTulmo_PgsDetectParam stored = param(count);
        // The dialog is given a copy, so the record used for the comparison cannot be changed
        // through the pointer.
        tagTulmo_PgsDetectParam copy = stored;
        dialog.initPlateInfo(&copy, QString());
        EXPECT_EQ(dialog.countBox()->currentIndex(), -1);
        for (int i = 0; i < CDistrictSetDisplay::Areas; ++i)
            EXPECT_EQ(dialog.area(i)->isVisibleTo(&dialog), i < count) << i;
        // A place is moved on purpose: with no number selected, OK must not store even that.
        dialog.area(0)->setArea(QRect(20, 50, 60, 60));
        dialog.onOK();
        dialog.getPlateInfo(&out);
        EXPECT_EQ(std::memcmp(&out, &stored, sizeof(out)), 0);
        // Picking a number then stores it and its places.
        dialog.countBox()->setCurrentIndex(0);
        dialog.onOK();
        dialog.getPlateInfo(&out);
        EXPECT_EQ(out.areaCount, 1);
        // The place still stands where it was put before the first OK. Its x of 20 less the origin
        // 10 is 10 pixels, stored as 130.
        EXPECT_EQ(out.areas[0].x, (10 * 8192) / 630);
    }

    // A null record keeps the working copy; Cancel changes nothing.
    dialog.getPlateInfo(&out);
    dialog.initPlateInfo(nullptr, QString());
    // Gives Cancel something to discard.
    dialog.area(0)->setArea(QRect(300, 300, 50, 50));
    dialog.reject();
    tagTulmo_PgsDetectParam after;
    dialog.getPlateInfo(&after);
    EXPECT_EQ(std::memcmp(&out, &after, sizeof(out)), 0);
}

TEST(ParkingAreaTest, PicturesSizeTheLabelAndUnreadableOnesChangeNothing)
{
    tarvik::test::TempAppFolder folder;
    CDistrictSetDisplay dialog;
    tagTulmo_PgsDetectParam p = param(3);
    dialog.initPlateInfo(&p, QString());
    QVector<QRect> placed;
    for (int i = 0; i < CDistrictSetDisplay::Areas; ++i)
        placed << dialog.area(i)->geometry();

    // The order matters: the 640 by 480 picture comes last, and the checks after the loop expect
    // its label height of 472.
    const struct
    {
        const char *file;
        QSize picture;
        QSize label;
    } pictures[] = {{"wide.png", {1920, 1080}, {630, 354}}, {"vga.png", {640, 480}, {630, 472}}};
    for (const auto &k : pictures) {
        SCOPED_TRACE(k.file);
        const QString path = picture(folder, k.file, k.picture);
        EXPECT_EQ(dialog.initPlateInfo(&p, path), 1);
        EXPECT_EQ(dialog.picturePath(), path);
        EXPECT_EQ(dialog.pictureLabel()->size(), k.label);
        EXPECT_EQ(dialog.pictureLabel()->pixmap(Qt::ReturnByValue).size(), k.label);
        for (int i = 0; i < CDistrictSetDisplay::Areas; ++i)
            EXPECT_EQ(dialog.area(i)->bounds(), QRect(10, 40, 630, 360)) << "the drag bounds stay";
    }

    // Shown once, the dialog converts on the label's real place and height.
    dialog.show();
    processEvents(50);
    // From here the height is the label's 472, not the default 360, so the same pixels convert to
    // other stored values than before the dialog was shown.
    const QRect video = dialog.getVideoArea();
    EXPECT_EQ(video.size(), QSize(630, 472));
    EXPECT_EQ(video.topLeft(), QPoint(10, 40));
    dialog.hide();

    // Files that are no picture: the label, its picture and the places stay as they were.
    QFile broken(folder.filePath(QStringLiteral("broken.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // The cache key identifies the pixmap's contents, so an equal key shows that the picture was
    // not replaced, not even by one of the same size.
    const QPixmap before = dialog.pictureLabel()->pixmap(Qt::ReturnByValue);
    for (const QString &path : {broken.fileName(), folder.filePath(QStringLiteral("missing.jpg"))}) {
        dialog.onUpdateCapturePic(path);
        EXPECT_EQ(dialog.pictureLabel()->size(), QSize(630, 472));
        EXPECT_EQ(dialog.pictureLabel()->pixmap(Qt::ReturnByValue).cacheKey(), before.cacheKey());
    }
    dialog.initPlateInfo(&p, QString());
    EXPECT_EQ(dialog.pictureLabel()->pixmap(Qt::ReturnByValue).cacheKey(), before.cacheKey()) << "an empty path keeps it";
}
