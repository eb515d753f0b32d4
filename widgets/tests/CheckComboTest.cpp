/*
 * Checks CCheckCombox, a combo box whose items carry a tick. The tests change ticks through the
 * class's own methods, through clicks on the closed box and through clicks in the open list, then
 * read them back row by row with Combo::states. The "All" item and its signal are tested apart
 * from the ordinary items, as a change of an ordinary item stays with that item.
 */
#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "widgets/CCheckCombox.h"

namespace {

// With "All" in row 0, channel i (counted from 0) stands in row i + 1 and row 2 starts ticked;
// without it channel i stands in row i and row 1 starts ticked.
struct Combo
{
    Combo(bool withAll = true)
    {
        if (withAll)
            box.appendItem("All", false, CCheckCombox::kAllItem, CCheckCombox::kAllItem);
        for (int i = 0; i < 3; ++i)
            box.appendItem(QString("Channel %1").arg(i + 1), i == 1, 100 + i, i);
        box.resize(200, 25);
        box.show();
    }
    QList<bool> states() const
    {
        QList<bool> out;
        for (int row = 0; row < box.count(); ++row)
            out << box.isItemChecked(row);
        return out;
    }
    CCheckCombox box;
};

} // namespace

TEST(CheckComboTest, ItemsCarryValueIndexAndState)
{
    Combo c;
    // The user data is text of the form value:index:state, so "101:1:1" is value 101, index 1,
    // ticked.
    EXPECT_EQ(c.box.itemData(0, Qt::UserRole).toString(), "-100:-100:0");
    EXPECT_EQ(c.box.itemData(2, Qt::UserRole).toString(), "101:1:1");
    EXPECT_EQ(c.box.itemText(3), "Channel 3");
    CCheckCombox wide;
    // The value does not fit in 32 bits, so the text shows whether it is cut short on the way.
    wide.appendItem("big", true, 5000000000L, 7);
    EXPECT_EQ(wide.itemData(0, Qt::UserRole).toString(), "5000000000:7:1");
}

TEST(CheckComboTest, TheAllItemTicksOrClearsTheOthers)
{
    Combo c;
    QSignalSpy spy(&c.box, &CCheckCombox::checkedStateChange);
    c.box.updateIndexStatus(0);
    EXPECT_EQ(c.states(), QList<bool>({true, true, true, true}));
    c.box.updateIndexStatus(2); // an ordinary item leaves "All" alone
    EXPECT_EQ(c.states(), QList<bool>({true, true, false, true}));
    // "All" is still ticked, so it turns off and the others take its new state. They are not
    // flipped one by one, or row 2, already clear, would be ticked again.
    c.box.updateIndexStatus(0);
    EXPECT_EQ(c.states(), QList<bool>({false, false, false, false}));
    // Three updates but two signals: the one for the ordinary row 2 sent none.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 0);
    EXPECT_TRUE(spy.at(0).at(1).toBool());
    EXPECT_FALSE(spy.at(1).at(1).toBool());
    EXPECT_EQ(c.box.itemData(1, Qt::UserRole).toString(), "100:0:0");

    // Rows outside the list, here -1 and 9, are ignored.
    c.box.updateIndexStatus(-1);
    c.box.onSetCheckedState(0, true); // set by program: no signal, others untouched
    c.box.onSetCheckedState(9, true);
    EXPECT_EQ(c.states(), QList<bool>({true, false, false, false}));
    EXPECT_EQ(spy.count(), 2);

    Combo noAll(false);
    QSignalSpy quiet(&noAll.box, &CCheckCombox::checkedStateChange);
    for (int row = 0; row < noAll.box.count(); ++row)
        noAll.box.updateIndexStatus(row);
    EXPECT_EQ(quiet.count(), 0);
    // Each row was flipped once from its start of false, true, false.
    EXPECT_EQ(noAll.states(), QList<bool>({true, false, true}));
}

TEST(CheckComboTest, ClickOnTheIconColumnTogglesTheCurrentItemWithoutOpening)
{
    Combo c;
    c.box.setCurrentIndex(1);
    // An x equal to the icon width still counts as the icon column.
    QTest::mouseClick(&c.box, Qt::LeftButton, {}, QPoint(c.box.iconSize().width(), 12));
    EXPECT_TRUE(c.box.isItemChecked(1));
    EXPECT_FALSE(c.box.view()->isVisible());
    QTest::mouseClick(&c.box, Qt::LeftButton, {}, QPoint(3, 12));
    EXPECT_FALSE(c.box.isItemChecked(1));
}

TEST(CheckComboTest, InTheOpenListTheIconColumnTogglesAndTheTextChooses)
{
    Combo c;
    c.box.showPopup();
    QAbstractItemView *view = c.box.view();
    ASSERT_TRUE(view->isVisible());
    // Takes x from the box and y from the row, since the icon column is measured from the box's
    // left edge. QTest's click does not move the real cursor, so it is placed on the spot first.
    const auto clickRow = [&](int row, int xInBox) {
        const QRect r = view->visualRect(c.box.model()->index(row, 0));
        const QPoint global(c.box.mapToGlobal(QPoint(xInBox, 0)).x(), view->viewport()->mapToGlobal(r.center()).y());
        QCursor::setPos(global);
        const QPoint local = view->viewport()->mapFromGlobal(global);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, local);
    };
    // Row 2 starts ticked and loses its tick; row 3 then gains one. The list stays open after
    // both.
    clickRow(2, 4);
    ASSERT_TRUE(view->isVisible());
    clickRow(3, 4);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(c.states(), QList<bool>({false, false, false, true}));
    clickRow(1, 150);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(c.box.currentIndex(), 1);
    EXPECT_EQ(c.states(), QList<bool>({false, false, false, true}));
}
