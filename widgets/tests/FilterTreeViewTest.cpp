/*
 * Checks CMyFilterTreeView, a tree view that puts its own proxy model between itself and the model
 * it is given. The Tree fixture fills a small source model and shows the view; the tests send raw
 * press and release events to the viewport and watch the view's signals. Indexes taken from the
 * view belong to the proxy, while check states are set and read on the source items, so a test
 * also shows that a change passes through the proxy.
 */
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

#include "MouseDrive.h"
#include "TempAppFolder.h"
#include "widgets/CMyFilterProxyModel.h"
#include "widgets/CMyFilterTreeView.h"

namespace {

// A view over a small tree: "Group" with two children, then a flat item without a check box.
struct Tree
{
    Tree()
    {
        auto *group = new QStandardItem("Group");
        group->setCheckable(true);
        group->setCheckState(Qt::Unchecked);
        // The second name is long on purpose: the column width test needs a child that is wider
        // than its group.
        for (const char *name : {"Camera 1", "Camera 2 with a much longer name than the others"}) {
            auto *child = new QStandardItem(name);
            child->setCheckable(true);
            child->setCheckState(Qt::Unchecked);
            group->appendRow(child);
        }
        model.appendRow(group);
        model.appendRow(new QStandardItem("Plain"));
        // The view is handed the source model, but its model() then returns the proxy.
        view.setModel(&model);
        view.resize(300, 300);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // Asks the view's model, so the result is a proxy index, fit for visualRect and for comparison
    // with what the signals carry.
    QModelIndex row(int r) const { return view.model()->index(r, 0); }
    // The point `dx` pixels right of the item's left edge, at half the row's height, in viewport
    // coordinates.
    QPoint at(const QModelIndex &index, int dx) const
    {
        const QRect r = view.visualRect(index);
        return QPoint(r.left() + dx, r.center().y());
    }
    // Reports no button as held, because at a release Qt no longer counts the released button
    // among them.
    void release(const QPoint &p, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse::send(view.viewport(), QEvent::MouseButtonRelease, p, view.viewport()->mapToGlobal(p), button,
                    Qt::NoButton);
    }
    // `held` has to include `button` itself, as in a real press; a second button in it stands for
    // one already down.
    void press(const QPoint &p, Qt::MouseButton button, Qt::MouseButtons held)
    {
        mouse::send(view.viewport(), QEvent::MouseButtonPress, p, view.viewport()->mapToGlobal(p), button, held);
    }

    tarvik::test::TempAppFolder folder;
    // The model is declared before the view, so it is destroyed after it and the view does not
    // outlive its source.
    QStandardItemModel model;
    CMyFilterTreeView view;
};

} // namespace

TEST(FilterTreeViewTest, ShowsEverySourceRowThroughItsProxyWithoutHeaderOrEditing)
{
    Tree t;
    EXPECT_EQ(t.view.objectName(), "FileterTreeView");
    EXPECT_EQ(t.view.model(), t.view.proxyModel());
    EXPECT_EQ(t.view.proxyModel()->sourceModel(), &t.model);
    EXPECT_EQ(t.view.model()->rowCount(), 2);
    EXPECT_EQ(t.view.model()->rowCount(t.row(0)), 2);
    EXPECT_EQ(t.row(1).data().toString(), "Plain");
    EXPECT_TRUE(t.view.header()->isHidden());
    EXPECT_FALSE(t.view.rootIsDecorated());
    EXPECT_EQ(t.view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(t.view.sizeHint().width(), 200);
    t.view.resize(700, 50);
    // The hinted width stays 200 even when the view is 700 wide.
    EXPECT_EQ(t.view.sizeHint().width(), 200);
}

// Sends a release without a press before it: the release alone flips the box. The zone runs from
// the item's left edge up to and including 25 pixels; at 26 nothing happens.
TEST(FilterTreeViewTest, AReleaseOnTheLeftEdgeFlipsTheCheck)
{
    struct Case
    {
        const char *what;
        int row;           // 0 checkable group, 1 plain item
        Qt::CheckState before;
        int dx;            // from the item's left edge
        Qt::CheckState after;
        int signalled;
    };
    const Case cases[] = {
        {"inside the zone", 0, Qt::Unchecked, 3, Qt::Checked, 1},
        {"last pixel of the zone", 0, Qt::Unchecked, 25, Qt::Checked, 1},
        {"checked becomes unchecked", 0, Qt::Checked, 10, Qt::Unchecked, 1},
        {"partly checked becomes unchecked", 0, Qt::PartiallyChecked, 10, Qt::Unchecked, 1},
        {"right of the zone", 0, Qt::Unchecked, 26, Qt::Unchecked, 0},
        {"no check box", 1, Qt::Unchecked, 3, Qt::Unchecked, 0},
    };
    for (const Case &c : cases) {
        Tree t;
        QStandardItem *item = t.model.item(c.row);
        // The plain item is left alone, because setCheckState would store a check state in it and
        // it would no longer be an item without one.
        if (item->isCheckable())
            item->setCheckState(c.before);
        // Made after the state is set, so that the preparation can't be counted as a signal.
        QSignalSpy changed(&t.view, &CMyFilterTreeView::checkChanged);
        t.release(t.at(t.row(c.row), c.dx));
        EXPECT_EQ(changed.count(), c.signalled) << c.what;
        if (item->isCheckable())
            EXPECT_EQ(item->checkState(), c.after) << c.what;
        if (c.signalled)
            EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), t.row(c.row)) << c.what;
    }
}

TEST(FilterTreeViewTest, PressesOnTheCurrentItemReportLeftAndRightClicks)
{
    Tree t;
    QSignalSpy left(&t.view, &CMyFilterTreeView::leftClicked);
    QSignalSpy right(&t.view, &CMyFilterTreeView::rightClicked);
    // 40 pixels in is right of the check zone, so these releases can't flip a box.
    const QPoint onPlain = t.at(t.row(1), 40);

    t.press(onPlain, Qt::RightButton, Qt::RightButton);
    t.release(onPlain, Qt::RightButton);
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right.at(0).at(0).value<QModelIndex>(), t.row(1));

    t.press(onPlain, Qt::LeftButton, Qt::LeftButton);
    t.release(onPlain);
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.at(0).at(0).value<QModelIndex>(), t.row(1));

    t.press(onPlain, Qt::LeftButton, Qt::LeftButton | Qt::RightButton); // both held: nothing
    t.release(onPlain);
    // Two collapsed rows fill just the top of the view, so a point 5 pixels above the bottom hits
    // no item, although "Plain" is still the current one.
    const QPoint below(40, t.view.viewport()->height() - 5); // empty area while an item is current
    t.press(below, Qt::LeftButton, Qt::LeftButton);
    t.release(below);
    t.press(below, Qt::RightButton, Qt::RightButton);
    // Neither the press with both buttons held nor those in the empty area added a signal.
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(right.count(), 1);
}

TEST(FilterTreeViewTest, ExpandingAndCollapsingRefitsTheFirstColumn)
{
    Tree t;
    // Narrower than any content here, so a refit shows as growth.
    t.view.setColumnWidth(0, 30);
    t.view.expand(t.row(0));
    const int expanded = t.view.columnWidth(0);
    EXPECT_GT(expanded, 30); // the long child name now counts
    // Narrowed again, or the width left by the expansion would pass for a refit on collapse.
    t.view.setColumnWidth(0, 30);
    t.view.collapse(t.row(0));
    EXPECT_GT(t.view.columnWidth(0), 30);
    // The long child is hidden now and no longer counts, so the column ends up narrower than when
    // expanded.
    EXPECT_LT(t.view.columnWidth(0), expanded);
}
