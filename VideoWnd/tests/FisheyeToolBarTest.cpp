// The fisheye tool bar: its button set per fisheye type, the marked mount and shape, and the
// choice it reports.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

#include "TempAppFolder.h"
#include "VideoWnd/CVRToolWidget.h"

namespace {

// Builds bars directly with a type, a mount and a shape, then checks them through the shape
// group's button ids, the mount buttons and the emitted signal. The ids behave as mount * 11 +
// shape, so the Wall row (mount 1) starts at 11, and 16 is its shape 5. The two helpers read that
// group; ids() sorts because the expected lists are compared in order.
QList<int> ids(const CVRToolWidget &bar)
{
    QList<int> out;
    for (QAbstractButton *b : bar.shapeGroup()->buttons())
        out << bar.shapeGroup()->id(b);
    std::sort(out.begin(), out.end());
    return out;
}

int checkedId(const CVRToolWidget &bar)
{
    return bar.shapeGroup()->checkedId();
}

class FisheyeToolBarTest : public ::testing::Test
{
protected:
    tarvik::test::TempAppFolder folder;
};

TEST_F(FisheyeToolBarTest, ButtonSetsFollowTheFisheyeType)
{
    const QList<int> twoRows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 16};
    const QList<int> oneRow = {44, 47, 49, 51, 54};
    // Types 1, 2 and 4 share the two-row set and 3 and 5 the single row; 0 and 9 expect an empty
    // id list and a null ceiling button.
    const struct
    {
        int type;
        int kind;
        QList<int> ids;
        bool mounts;
    } rows[] = {{1, 1, twoRows, true}, {2, 1, twoRows, true}, {4, 1, twoRows, true},
                {3, 2, oneRow, false}, {5, 2, oneRow, false}, {0, 0, {}, false}, {9, 0, {}, false}};
    for (const auto &row : rows) {
        CVRToolWidget bar(row.type, 0, 0, nullptr);
        EXPECT_EQ(bar.getVRType(), row.kind) << row.type;
        EXPECT_EQ(ids(bar), row.ids) << row.type;
        EXPECT_EQ(bar.ceilingButton() != nullptr, row.mounts) << row.type;
        EXPECT_EQ(bar.objectName(), "VRtoolWidget");
    }
    // A parent is needed here: a top-level widget counts as hidden until shown, which would make
    // types 0 and 9 look alike. It also deletes both bars.
    QWidget surface;
    auto *none = new CVRToolWidget(0, 0, 0, &surface);
    EXPECT_TRUE(none->isHidden());
    auto *other = new CVRToolWidget(9, 0, 0, &surface);
    EXPECT_FALSE(other->isHidden()) << "an unknown type stays empty but not hidden";
}

TEST_F(FisheyeToolBarTest, ClicksReportMountAndShape)
{
    CVRToolWidget bar(1, 0, 0, nullptr);
    QSignalSpy chosen(&bar, &CVRToolWidget::sig_setVRMountAndShapeType);
    bar.shapeGroup()->button(16)->click(); // Wall row, Rectangle
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 5);
    EXPECT_TRUE(bar.wallButton()->isChecked());
    EXPECT_FALSE(bar.ceilingButton()->isChecked());
    bar.shapeGroup()->button(0)->click();
    EXPECT_EQ(chosen.at(1).at(0).toInt(), 0);
    EXPECT_EQ(chosen.at(1).at(1).toInt(), 0);

    bar.ceilingButton()->click(); // only its own look changes
    EXPECT_EQ(chosen.size(), 2);

    CVRToolWidget single(3, 4, 0, nullptr);
    QSignalSpy one(&single, &CVRToolWidget::sig_setVRMountAndShapeType);
    // 54 is 4 * 11 + 10, so the mount reported is 4 and the shape 10.
    single.shapeGroup()->button(54)->click();
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.at(0).at(0).toInt(), 4);
    EXPECT_EQ(one.at(0).at(1).toInt(), 10);
    EXPECT_EQ(single.shapeGroup()->button(44)->toolTip(), "Ball");
}

TEST_F(FisheyeToolBarTest, MarkingAPairWithoutButtonKeepsThePreviousShape)
{
    CVRToolWidget bar(1, 0, 7, nullptr);
    EXPECT_EQ(checkedId(bar), 7);
    // 1 * 11 + 3 gives 14, an id this bar lacks: the mount mark moves to Wall while the checked
    // shape stays at 7, in the other row.
    bar.setShowType(1, 3); // the Wall row has no Cylinder
    EXPECT_TRUE(bar.wallButton()->isChecked());
    EXPECT_EQ(checkedId(bar), 7);
    bar.setShowType(1, 0);
    EXPECT_EQ(checkedId(bar), 11);
}

TEST_F(FisheyeToolBarTest, ButtonSizeChangesOnlyWhenTheModeDoes)
{
    CVRToolWidget bar(1, 0, 0, nullptr);
    bar.changedBtnSize(1);
    EXPECT_EQ(bar.shapeGroup()->button(5)->size(), QSize(10, 10));
    EXPECT_EQ(bar.wallButton()->size(), QSize(10, 10));
    // 15 is neither mode's size (10 or 20), so a repeated resize would show.
    bar.shapeGroup()->button(5)->setFixedSize(15, 15);
    bar.changedBtnSize(1);
    EXPECT_EQ(bar.shapeGroup()->button(5)->size(), QSize(15, 15)) << "the same mode again does nothing";
    bar.changedBtnSize(0);
    EXPECT_EQ(bar.shapeGroup()->button(5)->size(), QSize(20, 20));
}

} // namespace
