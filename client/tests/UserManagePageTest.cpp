// The User Manager page: a row per stored user in order of arrival, the add button while fewer
// than five rows show, Add finding the first free default name, and removal by the row's id.
#include <QFrame>
#include <QHBoxLayout>
#include <QTest>

#include "UserFixture.h"
#include "widgets/CButtonPanel.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CHomeWidget.h"
#include "shell/CMainTabBar.h"
#include "shell/CTarvikMainWidget.h"

using namespace usertest;

namespace {

// Exercises the user page from its add button to its rows, with the store behind it as the
// reference. The page shows the add button only below five rows, so tests that need many stored
// names and the button together make the page's first read come back empty. That forced result
// serves one call, so it is armed immediately before page() and the store is read only afterwards.
// The last test opens the page from the home screen instead of building it alone.
class UserManagePageTest : public UserTest
{
};

TEST_F(UserManagePageTest, AStoreWithoutUsersShowsTheAddButtonAndAddCreatesOperator)
{
    // A result of 0 ends a walk over the users before it starts. The account "admin" is still
    // stored; only the page's own read misses it.
    TulmoTest_FailNext("Tulmo_Client_GetFirstUser", 0); // the store reads as empty once
    CUserListWidget *users = page();
    EXPECT_EQ(users->rowCount(), 0);
    EXPECT_TRUE(users->rows().isEmpty());
    QToolButton *add = users->addButton();
    ASSERT_TRUE(add->isVisible());
    EXPECT_EQ(add->toolTip(), "Add");
    EXPECT_EQ(add->size(), QSize(150, 115));
    const QWidget *box = users->findChild<QWidget *>("ButtonPanelGroup");
    ASSERT_NE(box, nullptr);
    EXPECT_LT(add->mapTo(box, QPoint()).x(), 30) << "at the left of the group box";

    QTest::mouseClick(add, Qt::LeftButton);
    // The row of "admin" does not turn up after the click, so Add appends the new user's row and
    // does not read the whole store again.
    EXPECT_EQ(rowNames(), QStringList{"operator"});
    const auto created = stored("operator");
    ASSERT_TRUE(created);
    EXPECT_EQ(created->rights, 0xffff);
    EXPECT_EQ(tarvik::fieldBytes(created->password), QByteArray());
    // The row must carry the id given by the store, because its removal goes by that id.
    EXPECT_EQ(users->rows().first()->userInfo().userId, created->userId);
}

TEST_F(UserManagePageTest, AddTakesTheFirstFreeDefaultName)
{
    // The plain name comes first and the numbers start at 2. With "operator" and "operator3" taken
    // the gap gives "operator2"; with only "operator2" taken the plain name is free. No rows are
    // shown, so the taken names can only be known from the store.
    const struct
    {
        QList<QByteArray> taken;
        const char *created;
    } cases[] = {
        {{}, "operator"},
        {{"operator"}, "operator2"},
        {{"operator", "operator2", "operator3", "operator4"}, "operator5"},
        {{"operator", "operator3"}, "operator2"},
        {{"operator2"}, "operator"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.created);
        for (const QByteArray &name : c.taken)
            storeUser(name);
        TulmoTest_FailNext("Tulmo_Client_GetFirstUser", 0); // no rows, so the button shows
        CUserListWidget *users = page();
        // Read after the page is built. An earlier walk would use up the armed result, and the
        // page would then list the users.
        const QStringList before = storedNames();
        QTest::mouseClick(users->addButton(), Qt::LeftButton);
        EXPECT_EQ(rowNames(), QStringList{c.created});
        EXPECT_EQ(storedNames(), before + QStringList{c.created});
        // The page is gone before the users are removed, so the clean-up does not act on its rows.
        m_page.reset();
        // Walks a copied list of names, so removing users does not disturb the loop. The logged-in
        // "admin" is kept for the next case.
        for (const QString &name : storedNames()) {
            if (name != "admin")
                Tulmo_Client_RemoveUser(name.toUtf8().constData());
        }
    }
}

TEST_F(UserManagePageTest, NoFreeDefaultNameAddsNothing)
{
    storeUser("operator");
    // Together with the plain name this takes every default name up to the highest number the page
    // tries. There is no "operator1", so the loop starts at 2.
    for (int n = 2; n <= CUserListWidget::LastOperatorNumber; ++n)
        storeUser("operator" + QByteArray::number(n));
    TulmoTest_FailNext("Tulmo_Client_GetFirstUser", 0);
    CUserListWidget *users = page();
    // Within this test the local hides the helper stored().
    const int stored = storedNames().size();
    QTest::mouseClick(users->addButton(), Qt::LeftButton);
    EXPECT_EQ(users->rowCount(), 0);
    EXPECT_EQ(storedNames().size(), stored);
    // Running out of names is silent: no row, no user and no message.
    EXPECT_EQ(notice(), QString());
}

TEST_F(UserManagePageTest, TheFifthRowHidesAddAndARemovalShowsItAgain)
{
    CUserListWidget *users = page();
    EXPECT_EQ(rowNames(), QStringList{"admin"});
    // The button must be visible before each of the four clicks, that is at 1, 2, 3 and 4 rows.
    // "admin" and four operators make the five rows at which it hides.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(users->addButton()->isVisible()) << i;
        QTest::mouseClick(users->addButton(), Qt::LeftButton);
    }
    EXPECT_EQ(rowNames(), (QStringList{"admin", "operator", "operator2", "operator3", "operator4"}));
    EXPECT_EQ(users->rowCount(), 5);
    EXPECT_FALSE(users->addButton()->isVisible());

    QTest::mouseClick(part<QToolButton>(row("operator2"), "TabCloseButton"), Qt::LeftButton);
    EXPECT_EQ(rowNames(), (QStringList{"admin", "operator", "operator3", "operator4"}));
    EXPECT_EQ(users->rowCount(), 4);
    EXPECT_TRUE(users->addButton()->isVisible());
    // The row and the user must both be gone, since a removal from the page alone would bring the
    // row back on the next load.
    EXPECT_FALSE(stored("operator2"));
    EXPECT_EQ(notice(), QString()) << "removal asks nothing and tells nothing";

    // The freed name comes back at the end, in order of arrival.
    QTest::mouseClick(users->addButton(), Qt::LeftButton);
    // "operator2" is the first free name again, but its row follows "operator4": the place comes
    // from the time of adding and not from the number.
    EXPECT_EQ(rowNames(), (QStringList{"admin", "operator", "operator3", "operator4", "operator2"}));
    EXPECT_FALSE(users->addButton()->isVisible());
}

TEST_F(UserManagePageTest, SevenStoredUsersShowSevenRowsInStoreOrder)
{
    QStringList expected{"admin"};
    for (const char *name : {"north", "south", "east", "west", "gate", "yard"}) {
        storeUser(name);
        expected << name;
    }
    CUserListWidget *users = page();
    // Five rows limit only the add button. Users already stored are all shown, however many there
    // are above that.
    EXPECT_EQ(rowNames(), expected);
    EXPECT_EQ(users->rowCount(), 7);
    EXPECT_FALSE(users->addButton()->isVisible());
    // The box reads rows, then the add button, then the filler.
    auto *box = qobject_cast<QHBoxLayout *>(users->findChild<QWidget *>("ButtonPanelGroup")->layout());
    ASSERT_NE(box, nullptr);
    // Seven rows, the add button and the filler make 9 items, at indexes 0 to 6, 7 and 8. The
    // hidden button keeps its place in the layout.
    ASSERT_EQ(box->count(), 9);
    EXPECT_EQ(box->itemAt(7)->widget(), users->addButton());
    EXPECT_EQ(qobject_cast<QFrame *>(box->itemAt(8)->widget()) != nullptr, true);
}

TEST_F(UserManagePageTest, ARefusedRemovalLeavesTheRow)
{
    storeUser("guard");
    CUserListWidget *users = page();
    // The store refuses the removal, so the row may go only after the store has agreed.
    TulmoTest_FailNext("Tulmo_Client_RemoveUser", Tulmo_Err_NoPower);
    QTest::mouseClick(part<QToolButton>(row("guard"), "TabCloseButton"), Qt::LeftButton);
    EXPECT_EQ(rowNames(), (QStringList{"admin", "guard"}));
    EXPECT_EQ(users->rowCount(), 2);
    EXPECT_TRUE(row("guard")->isVisible());
    EXPECT_TRUE(stored("guard"));
    EXPECT_EQ(notice(), QString());
}

TEST_F(UserManagePageTest, ANewUserHasTheOperatorPictureAndEveryRightTicked)
{
    CUserListWidget *users = page();
    QTest::mouseClick(users->addButton(), Qt::LeftButton);
    CUserInfoWidget *added = row("operator");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->userInfo().level, 1);
    EXPECT_EQ(added->userInfo().rights, 0xffff);
    auto *picture = part<QAbstractButton>(added, "UserButton");
    // Compared as pixels with the skin file at 80 by 80, so a button showing the wrong picture is
    // found even if its other properties are right.
    EXPECT_EQ(shown(picture), skinPicture("/buttons/user_operator.png", QSize(80, 80)));
    EXPECT_NE(shown(picture), shown(part<QAbstractButton>(row("admin"), "UserButton")));
    // isVisibleTo() asks about the close button within its row only, whatever the state of the
    // widgets above the row.
    EXPECT_TRUE(part<QToolButton>(added, "TabCloseButton")->isVisibleTo(added));

    // Stays -1 if the dialog never ran, which tells that case apart from a dialog with nothing
    // ticked.
    int ticked = -1;
    withRightsDialog(added, [&](CUserAuthorityWidget *dialog) {
        ticked = 0;
        for (int r = 0; r < CUserAuthorityWidget::RightCount; ++r)
            ticked += dialog->isRightChecked(r) ? 1 : 0;
        // Closes the dialog, as withRightsDialog() requires, and by Cancel, since the test only
        // reads the ticks.
        dialog->onBtnCancel();
    });
    EXPECT_EQ(ticked, 10);
}

TEST_F(UserManagePageTest, HomesUserManagerOpensThePage)
{
    {
        CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
        window.show();
        QAbstractButton *entry = window.homeWidget()->panel(PanelConfig)->button(FW_UserManage);
        ASSERT_NE(entry, nullptr);
        QTest::mouseClick(entry, Qt::LeftButton);
        auto *opened = qobject_cast<CUserManageWidget *>(window.currentPage());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->objectName(), "MainWidget_UserManageWidget");
        // Only "admin" is stored in a fresh folder, so one row shows that the page opened from
        // home has read the store.
        EXPECT_EQ(opened->userList()->rowCount(), 1);
        EXPECT_TRUE(window.tabBar()->hasTab(FW_UserManage));
    }
    // Called after the block has destroyed the window, so that no page of the window is still in
    // use when the manager goes.
    CFuncWidgetManager::Uninstance();
}

} // namespace
