/*
 * Checks a custom title bar that moves, maximises, restores and closes the window it sits in. Most
 * tests build a Panel, send mouse input to the bar or its buttons, and then look at the owner's
 * geometry or visibility as well as the bar's own state. The last test builds its widgets by hand,
 * because it has to change a shared static setting before the bar is set up.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "MouseDrive.h"
#include "TempAppFolder.h"
#include "core/CMainIni.h"
#include "widgets/CDialogTitle.h"

namespace {

struct Panel
{
    explicit Panel(const QRect &geometry = QRect(100, 100, 300, 200))
    {
        owner.setGeometry(geometry);
        title = new CDialogTitle(&owner);
        title->initUI(QString());
        title->setGeometry(0, 0, 300, 30);
        owner.show();
    }
    // Members are destroyed in reverse order, so the folder exists before the widgets and outlives
    // them. The title bar is a child of owner and is deleted with it.
    tarvik::test::TempAppFolder folder;
    QWidget owner;
    CDialogTitle *title = nullptr;
};

QRect available(const QWidget &w)
{
    // screenAt() returns null when the point lies on no screen; the primary screen then stands in.
    QScreen *screen = QGuiApplication::screenAt(w.geometry().center());
    return (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
}

} // namespace

TEST(TitleBarTest, ButtonsStandAtTheRightEnd)
{
    Panel p;
    EXPECT_EQ(p.title->objectName(), "DlgTitleBar");
    EXPECT_EQ(p.title->closeButton()->objectName(), "SysClose");
    EXPECT_EQ(p.title->closeButton()->pos(), QPoint(275, 5));
    EXPECT_EQ(p.title->maxButton()->pos(), QPoint(253, 5));
    EXPECT_EQ(p.title->minButton()->pos(), QPoint(231, 5));
    EXPECT_FALSE(p.title->minButton()->isVisibleTo(&p.owner)); // dialog titles have no minimise
    EXPECT_TRUE(p.title->maxButton()->isCheckable());
}

TEST(TitleBarTest, TitleAlsoNamesTheOwner)
{
    Panel p;
    p.title->setTitle("Colour");
    EXPECT_EQ(p.title->title(), "Colour");
    EXPECT_EQ(p.owner.windowTitle(), "Colour");
}

TEST(TitleBarTest, DraggingMovesTheOwnerAndFirstRestoresAMaximisedOne)
{
    Panel p;
    const QPoint start = p.owner.pos();
    // The steps are offsets from the press point, not from each other: the owner ends at (30, 20),
    // not at the sum (40, 25).
    mouse::drag(p.title, QPoint(50, 10), {QPoint(10, 5), QPoint(30, 20)});
    EXPECT_EQ(p.owner.pos(), start + QPoint(30, 20));
    mouse::drag(p.title, QPoint(50, 10), {QPoint(30, 20)}, Qt::RightButton);
    EXPECT_EQ(p.owner.pos(), start + QPoint(30, 20));

    const QRect normal = p.owner.geometry();
    QTest::mouseClick(p.title->maxButton(), Qt::LeftButton);
    ASSERT_TRUE(p.title->isMaximized());
    EXPECT_EQ(p.owner.geometry(), available(p.owner));
    const QPoint maximisedAt = p.owner.pos();
    mouse::drag(p.title, QPoint(50, 10), {QPoint(10, 0)});
    EXPECT_FALSE(p.title->isMaximized());
    EXPECT_EQ(p.owner.size(), normal.size());
    // Restoring brings back the old size but not the old position: the move starts from the corner
    // the maximised window had.
    EXPECT_EQ(p.owner.pos(), maximisedAt + QPoint(10, 0));
}

TEST(TitleBarTest, MaximiseButtonTogglesAndReports)
{
    Panel p;
    const QRect before = p.owner.geometry();
    QSignalSpy maximum(p.title, &CDialogTitle::maximumSignal);
    QTest::mouseClick(p.title->maxButton(), Qt::LeftButton);
    EXPECT_TRUE(p.title->maxButton()->isChecked());
    EXPECT_EQ(p.title->maxButton()->toolTip(), "Normal");
    QTest::mouseClick(p.title->maxButton(), Qt::LeftButton);
    EXPECT_FALSE(p.title->maxButton()->isChecked());
    EXPECT_EQ(p.title->maxButton()->toolTip(), "Max");
    EXPECT_EQ(p.owner.geometry(), before);
    ASSERT_EQ(maximum.count(), 2);
    EXPECT_TRUE(maximum.at(0).at(0).toBool());
    EXPECT_FALSE(maximum.at(1).at(0).toBool());
}

TEST(TitleBarTest, DoubleClickMaximisesOnlyWithTheLeftButtonOutsideSimpleMode)
{
    Panel p;
    QTest::mouseDClick(p.title, Qt::RightButton, {}, QPoint(50, 10));
    EXPECT_FALSE(p.title->isMaximized());
    p.title->setSimpleEnable(true);
    QTest::mouseDClick(p.title, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_FALSE(p.title->isMaximized());
    p.title->setSimpleEnable(false);
    EXPECT_TRUE(p.title->minButton()->isVisibleTo(&p.owner));
    QTest::mouseDClick(p.title, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_TRUE(p.title->isMaximized());
}

TEST(TitleBarTest, CloseHidesTheOwnerBeforeReporting)
{
    Panel p;
    bool ownerHidden = false;
    // Visibility is recorded while the signal is being delivered, since a check after the click
    // could not tell which came first. If the signal never came, the flag would stay false and the
    // test would fail.
    QObject::connect(p.title, &CDialogTitle::closed, [&] { ownerHidden = !p.owner.isVisible(); });
    QTest::mouseClick(p.title->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(ownerHidden);
}

TEST(TitleBarTest, FramedWindowsHideTheThreeButtons)
{
    tarvik::test::TempAppFolder folder;
    // This call has to come before _bFrame is saved and changed, otherwise a later first load
    // could overwrite the value set here.
    CMainIni::isHasFrame(); // loads the settings
    const bool saved = CMainIni::_bFrame;
    CMainIni::_bFrame = true;
    QWidget owner;
    // Declared after owner, so it is destroyed first; a parent destroyed earlier would try to
    // delete this stack object.
    CDialogTitle title(&owner);
    title.initUI(QString());
    owner.show();
    EXPECT_FALSE(title.maxButton()->isVisible());
    EXPECT_FALSE(title.closeButton()->isVisible());
    // The setting is static and would carry over into later tests. The checks above use EXPECT,
    // which does not return on failure, so this line is still reached.
    CMainIni::_bFrame = saved;
}
