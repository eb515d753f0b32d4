/*
 * Checks CDrawerBox, a stack of headers of which at most one has its page open. The Box fixture
 * shows a drawer with two sections and presses their headers; Changes listens to the signals sent
 * around a change and compares them with the expected section before and after. Pages are judged
 * by isVisible, so the box has to be on screen before a test starts.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "MouseDrive.h"
#include "TempAppFolder.h"
#include "widgets/CDrawerBox.h"
#include "widgets/CDrawerBoxItem.h"

namespace {

// The labels are made by their member initializers, so they exist when the constructor body hands
// them to addItem.
struct Box
{
    Box()
    {
        box.setFixedWidth(190);
        box.addItem("Decoder", first);
        box.addItem("Cameras", second);
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    }
    CDrawerBoxItem *item(int i) const { return box.items().at(i); }
    // Sends the release along with the press, so that a click would come about if the header
    // behaved like an ordinary button.
    static void press(CDrawerBoxItem *item, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(item, button, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseRelease(item, button, Qt::NoModifier, QPoint(10, 10));
    }

    tarvik::test::TempAppFolder folder;
    CDrawerBox box;
    QLabel *first = new QLabel("decoders");
    QLabel *second = new QLabel("cameras");
};

// The four signals of one change, as (item, position) before and after.
struct Changes
{
    // Both signal names are overloaded, by item and by position, so QOverload has to pick the one
    // each spy listens to.
    explicit Changes(CDrawerBox &box)
        : itemChanging(&box, QOverload<CDrawerBoxItem *>::of(&CDrawerBox::currentItemChanging))
        , positionChanging(&box, QOverload<int>::of(&CDrawerBox::currentItemChanging))
        , itemChanged(&box, QOverload<CDrawerBoxItem *>::of(&CDrawerBox::currentItemChanged))
        , positionChanged(&box, QOverload<int>::of(&CDrawerBox::currentItemChanged))
    {
    }
    // Expects that `times` changes have been seen since the spies were made and that the last one
    // led from the first pair to the second.
    void expectLast(CDrawerBoxItem *fromItem, int from, CDrawerBoxItem *toItem, int to, int times)
    {
        // A wrong count leaves the function here, so last() is not called on an empty list of item
        // signals.
        ASSERT_EQ(itemChanging.count(), times);
        ASSERT_EQ(itemChanged.count(), times);
        EXPECT_EQ(itemChanging.last().at(0).value<CDrawerBoxItem *>(), fromItem);
        EXPECT_EQ(positionChanging.last().at(0).toInt(), from);
        EXPECT_EQ(itemChanged.last().at(0).value<CDrawerBoxItem *>(), toItem);
        EXPECT_EQ(positionChanged.last().at(0).toInt(), to);
    }
    QSignalSpy itemChanging, positionChanging, itemChanged, positionChanged;
};

} // namespace

TEST(DrawerBoxTest, AtMostOneSectionIsOpen)
{
    Box b;
    EXPECT_EQ(b.box.objectName(), "CDrawerBox");
    EXPECT_EQ(b.item(0)->objectName(), "DrawerBoxItem");
    EXPECT_EQ(b.item(0)->height(), 25);
    EXPECT_FALSE(b.first->isVisible());
    EXPECT_FALSE(b.second->isVisible());
    EXPECT_FALSE(b.item(0)->isChecked());
    EXPECT_FALSE(b.item(1)->isChecked());

    // The pointer type must be known to the meta-object system before the spies are made, or they
    // could not store it as a signal argument.
    qRegisterMetaType<CDrawerBoxItem *>();
    Changes changes(b.box);
    Box::press(b.item(0));
    // With no section open yet, the state before the change is a null item at position -1.
    changes.expectLast(nullptr, -1, b.item(0), 0, 1);
    EXPECT_TRUE(b.first->isVisible());
    EXPECT_TRUE(b.item(0)->isChecked());

    Box::press(b.item(1));
    changes.expectLast(b.item(0), 0, b.item(1), 1, 2);
    EXPECT_FALSE(b.first->isVisible());
    EXPECT_FALSE(b.item(0)->isChecked());
    EXPECT_TRUE(b.second->isVisible());

    Box::press(b.item(1)); // the open header stays open
    // Pressing the open header still sends the signals, with the same section before and after, so
    // a receiver can't take them as proof of a different section.
    changes.expectLast(b.item(1), 1, b.item(1), 1, 3);
    EXPECT_TRUE(b.second->isVisible());
    EXPECT_TRUE(b.item(1)->isChecked());
}

TEST(DrawerBoxTest, OnlyTheLeftButtonOpensAndTheHeaderNeverClicks)
{
    Box b;
    QSignalSpy clicked(b.item(0), &QAbstractButton::clicked);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        Box::press(b.item(0), button);
        EXPECT_FALSE(b.first->isVisible());
        // A press with another button must leave the current item unset as well as the page
        // closed.
        EXPECT_EQ(b.box.currentItem(), nullptr);
    }
    Box::press(b.item(0));
    EXPECT_TRUE(b.first->isVisible());
    // The section opened, yet the header is not left in the pressed state and clicked was not
    // sent; code that waits for clicked would not hear of the opening.
    EXPECT_FALSE(b.item(0)->isDown());
    EXPECT_EQ(clicked.count(), 0);
}

TEST(DrawerBoxTest, ASectionWithoutPageStillBecomesCurrent)
{
    Box b;
    b.box.addItem("Empty", nullptr);
    // Opens a section with a page first, so that its closing can be seen when the empty one
    // becomes current.
    Box::press(b.item(0));
    Box::press(b.item(2));
    EXPECT_EQ(b.box.currentItem(), b.item(2));
    EXPECT_EQ(b.box.currentPage(), nullptr);
    EXPECT_FALSE(b.first->isVisible());
    // The size hint is fixed: it stays 200 wide although the box is held at 190.
    EXPECT_EQ(b.box.sizeHint(), QSize(200, 200));
}
