// The dome preset shelter dialog: its 0..8192 conversions on the 500 x 350 picture, what OK
// writes for shown, closed and switched-off areas, and a new picture undoing unsaved moves.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "TempAppFolder.h"
#include "devconfig/analysis/CDomeCameraPresetPoint.h"
#include "devconfig/record/CRegionalCoverageWidget.h"

namespace {

using Area = Tulmo_BALLCAMERA_AREA_S;

// Builds a record whose first flags are 1 for the given areas and 2 for the rest. At most six
// areas may be passed, as the arrays hold no more.
Tulmo_BALLCAMERA_COVER_S cover(int enable, std::initializer_list<Area> areas = {})
{
    Tulmo_BALLCAMERA_COVER_S c = {};
    c.enable = enable;
    for (int i = 0; i < 6; ++i)
        c.flag[i] = 2;
    int i = 0;
    for (const Area &a : areas) {
        c.flag[i] = 1;
        c.area[i++] = a;
    }
    return c;
}

// Turns an area into a vector, so that areas can be compared and printed by the test macros.
std::vector<int> fields(const Area &a)
{
    return {a.x, a.y, a.width, a.height};
}

// Saves the dialog as it stands and returns what the owner would copy.
Tulmo_BALLCAMERA_COVER_S saved(CDomeCameraPresetPoint &dialog)
{
    // The spy must exist before the click, because the signal is sent while OK is handled.
    QSignalSpy spy(&dialog, &CDomeCameraPresetPoint::savePresetPointInfo);
    dialog.okButton()->click();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    return dialog.cover();
}

// An area's widget may not exist yet, so a null pointer counts as not shown. isHidden() is used
// because the dialog itself stays unshown, which would make isVisible() false for them all.
int visibleAreas(const CDomeCameraPresetPoint &dialog)
{
    int n = 0;
    for (int i = 0; i < CDomeCameraPresetPoint::kAreaCount; ++i)
        n += dialog.area(i) && !dialog.area(i)->isHidden();
    return n;
}

} // namespace

// Before a record is loaded nothing can be added and no area widget exists.
TEST(DomeShelterDialogTest, PictureIsTheFixedLabel)
{
    CDomeCameraPresetPoint dialog;
    EXPECT_EQ(dialog.getVideoArea().size(), QSize(500, 350));
    EXPECT_FALSE(dialog.addButton()->isEnabled());
    EXPECT_EQ(dialog.area(0), nullptr);
}

// A new area starts at the picture's corner with 60 x 80 pixels. Saved as shares of 8192 that is
// 60 * 8192 / 500 = 983.04, cut to 983, and 80 * 8192 / 350 = 1872.46, cut to 1872.
TEST(DomeShelterDialogTest, NewAreaUnmovedIsStoredInPictureShares)
{
    CDomeCameraPresetPoint dialog;
    Tulmo_BALLCAMERA_COVER_S c = cover(1);
    dialog.updataPresetPointInfo(&c);
    ASSERT_TRUE(dialog.enableBox()->isChecked());
    ASSERT_TRUE(dialog.addButton()->isEnabled());
    dialog.addButton()->click();
    const QRect p = dialog.getVideoArea();
    ASSERT_NE(dialog.area(0), nullptr);
    EXPECT_EQ(dialog.area(0)->geometry(), QRect(p.topLeft(), QSize(60, 80)));
    const Tulmo_BALLCAMERA_COVER_S out = saved(dialog);
    EXPECT_EQ(out.enable, 1);
    EXPECT_EQ(out.flag[0], 1);
    EXPECT_EQ(fields(out.area[0]), (std::vector<int>{0, 0, 983, 1872}));
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(out.flag[i], 2) << i;
        EXPECT_EQ(fields(out.area[i]), (std::vector<int>{0, 0, 0, 0})) << i;
    }
}

// Both directions cut off the fraction, so saving without a move can still change the numbers. A
// stored x of 100 is shown at 100 * 500 / 8192 = 6.1, so pixel 6, and goes back as 6 * 8192 / 500
// = 98.3, so 98. The second case reaches past the lower edge and keeps its height.
TEST(DomeShelterDialogTest, StoredAreasAreShownAndSavedByTruncation)
{
    struct Case
    {
        Area stored;
        QRect shownFromPicture;   // relative to the picture's top-left corner
        Area savedUnmoved;
    };
    const Case cases[] = {
        {{100, 0, 983, 1872}, QRect(6, 0, 59, 79), {98, 0, 966, 1849}},
        {{0, 100, 8192, 8192}, QRect(0, 4, 500, 350), {0, 93, 8192, 8192}},
        {{4096, 4096, 1024, 2048}, QRect(250, 175, 62, 87), {4096, 4096, 1015, 2036}},
        {{8191, 8191, 160, 160}, QRect(499, 349, 9, 6), {8175, 8168, 147, 140}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.x);
        CDomeCameraPresetPoint dialog;
        Tulmo_BALLCAMERA_COVER_S in = cover(1, {c.stored});
        dialog.updataPresetPointInfo(&in);
        // Area widgets are placed in the dialog's coordinates, so the picture's corner is added to
        // the expected rectangle.
        const QRect p = dialog.getVideoArea();
        ASSERT_NE(dialog.area(0), nullptr);
        EXPECT_EQ(dialog.area(0)->geometry(), c.shownFromPicture.translated(p.topLeft()));
        EXPECT_EQ(visibleAreas(dialog), 1);
        EXPECT_EQ(fields(saved(dialog).area[0]), fields(c.savedUnmoved));
    }
}

// 2 and 0 both open as switched off, and saving writes 2 for either.
TEST(DomeShelterDialogTest, SwitchedOffRecordOpensUncheckedAndKeepsItsAreas)
{
    for (int enable : {2, 0}) {
        SCOPED_TRACE(enable);
        CDomeCameraPresetPoint dialog;
        // Two areas are shown first, so that widgets left over from an earlier record must be
        // hidden and must not be saved with the next one.
        Tulmo_BALLCAMERA_COVER_S on = cover(1, {{100, 200, 900, 900}, {3000, 3000, 500, 500}});
        dialog.updataPresetPointInfo(&on);
        ASSERT_EQ(visibleAreas(dialog), 2);

        Tulmo_BALLCAMERA_COVER_S off = cover(enable, {{10, 20, 30, 40}});
        dialog.updataPresetPointInfo(&off);
        EXPECT_FALSE(dialog.enableBox()->isChecked());
        EXPECT_FALSE(dialog.addButton()->isEnabled());
        EXPECT_EQ(visibleAreas(dialog), 0);

        const Tulmo_BALLCAMERA_COVER_S out = saved(dialog);
        EXPECT_EQ(out.enable, 2);
        EXPECT_EQ(out.flag[0], 1);
        // The stored values come back untouched because they don't pass through pixels: an x of 10
        // would otherwise become pixel 0 and return as 0.
        EXPECT_EQ(fields(out.area[0]), (std::vector<int>{10, 20, 30, 40}));
        EXPECT_EQ(out.flag[1], 2);
    }
}

// Closing an area unsets its own slot and zeroes its numbers. The second area stays in slot 1 and
// doesn't move up.
TEST(DomeShelterDialogTest, ClosedAreaIsSavedUnset)
{
    CDomeCameraPresetPoint dialog;
    Tulmo_BALLCAMERA_COVER_S in = cover(1, {{100, 200, 900, 900}, {3000, 3000, 500, 500}});
    dialog.updataPresetPointInfo(&in);
    ASSERT_NE(dialog.area(0)->closeButton(), nullptr);
    dialog.area(0)->closeButton()->click();
    const Tulmo_BALLCAMERA_COVER_S out = saved(dialog);
    EXPECT_EQ(out.flag[0], 2);
    EXPECT_EQ(fields(out.area[0]), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(out.flag[1], 1);
}

// One stored area and five clicks make six. The next click finds no hidden area left and changes
// nothing.
TEST(DomeShelterDialogTest, AddingFillsTheFirstHiddenAreaAndStopsAtSix)
{
    CDomeCameraPresetPoint dialog;
    Tulmo_BALLCAMERA_COVER_S in = cover(1, {{4096, 0, 800, 800}});
    dialog.updataPresetPointInfo(&in);
    std::vector<QRect> before;
    for (int n = 1; n < 6; ++n)
        dialog.addButton()->click();
    ASSERT_EQ(visibleAreas(dialog), 6);
    // 4096 * 500 / 8192 = 250, so the stored area is still in place and adding took only free
    // slots.
    EXPECT_EQ(dialog.area(0)->geometry().left(), dialog.getVideoArea().left() + 250);
    for (int i = 0; i < 6; ++i)
        before.push_back(dialog.area(i)->geometry());
    dialog.addButton()->click();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog.area(i)->geometry(), before[i]) << i;
    EXPECT_EQ(visibleAreas(dialog), 6);
}

// Only a picture that loads puts the areas back to the loaded record. An empty path, a broken file
// and a missing one leave the moved area alone.
TEST(DomeShelterDialogTest, ArrivingPictureUndoesUnsavedMoves)
{
    tarvik::test::TempAppFolder folder;
    QImage shot(704, 576, QImage::Format_RGB32);
    shot.fill(QColor(30, 120, 60));
    const QString path = folder.filePath(QStringLiteral("preset.png"));
    ASSERT_TRUE(shot.save(path));
    ASSERT_TRUE(folder.writeFile(QStringLiteral("broken.png"), "not a picture"));

    CDomeCameraPresetPoint dialog;
    Tulmo_BALLCAMERA_COVER_S in = cover(1, {{4096, 4096, 1024, 2048}});
    dialog.updataPresetPointInfo(&in);
    const QRect placed = dialog.area(0)->geometry();
    // Placed at (250, 175) in the picture and moved to (150, 125), so it stays inside and differs
    // clearly from the stored place.
    const QRect moved = placed.translated(-100, -50);
    dialog.area(0)->setArea(moved);

    // Nothing to show: the areas stay where the operator left them.
    for (const QString &none : {QString(), folder.filePath(QStringLiteral("broken.png")),
                                folder.filePath(QStringLiteral("missing.png"))}) {
        emit dialog.updateCapturePic(none);
        EXPECT_EQ(dialog.area(0)->geometry(), moved) << qPrintable(none);
        EXPECT_TRUE(dialog.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    }

    emit dialog.updateCapturePic(path);
    // The 704 x 576 picture is stretched to the label's 500 x 350 without keeping its proportions,
    // so the 0..8192 shares cover it fully in both directions.
    EXPECT_EQ(dialog.pictureLabel()->pixmap(Qt::ReturnByValue).size(), QSize(500, 350));
    EXPECT_EQ(dialog.area(0)->geometry(), placed);
}
