// The Tour Config page: the group tree, default names of added groups, removal, the rename
// in place with its checks in order, the context menu, the tour state and Home's entry.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "TourFixture.h"
#include "client/CTourConfigWidget.h"
#include "client/CTourInfoList.h"
#include "client/CTourNodeWidget.h"
#include "widgets/CButtonPanel.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CHomeWidget.h"
#include "shell/CMainTabBar.h"
#include "shell/CTarvikMainWidget.h"

using namespace tourtest;

namespace {

// Drives the tour group page over a store that each test fills first, since the page lists the
// groups it finds when it is built. The helpers press rows, type into the in-place editor and read
// the context menu. They all go through the one `page` pointer, so makePage() has to run before
// them. Results are checked in the tree rows, in the project panel beside the tree and in the
// store itself, because a refused action must leave the three in agreement.
class TourGroupsTest : public TourTest
{
protected:
    // The page is destroyed here and not with the fixture object, because the base TearDown runs
    // before any member is destroyed and the page would outlive what that step takes down.
    void TearDown() override
    {
        page.reset();
        TourTest::TearDown();
    }
    // A second call builds the new page before the assignment destroys the old one, so both exist
    // for a moment. Tests that need a fresh page alone call page.reset() first.
    CTourInfoList *makePage()
    {
        page = std::make_unique<CTourInfoList>();
        page->resize(1100, 700);
        return page.get();
    }
    // Lists the rows under the root in tree order, so one comparison checks the number of groups
    // and their order together.
    QStringList rows() const
    {
        QStringList texts;
        for (int r = 0; r < page->rootItem()->rowCount(); ++r)
            texts << page->rootItem()->child(r)->text();
        return texts;
    }
    QStandardItem *row(int r) const { return page->rootItem()->child(r); }
    // Emits the view's signal by hand. No mouse event takes place, so the view does not move its
    // current index by itself; tests that depend on the current row set it with setCurrentIndex().
    void press(QStandardItem *item) { emit page->groupTree()->pressed(item->index()); }
    // Returns null when the row got no editor or its widget is not a line edit, and rename()
    // asserts on that.
    QLineEdit *openEditor(QStandardItem *item)
    {
        page->onEditClicked(item->index());
        return qobject_cast<QLineEdit *>(page->groupTree()->indexWidget(item->index()));
    }
    // Types a name into the row's editor and commits it with Enter (or drops it with Escape).
    void rename(QStandardItem *item, const QString &name, Qt::Key key = Qt::Key_Return)
    {
        QLineEdit *editor = openEditor(item);
        // A failed assertion leaves only this helper, not the test that called it, so the caller's
        // expectations still run and report too.
        ASSERT_TRUE(editor);
        editor->setText(name);
        QTest::keyClick(editor, key);
        processEvents();
    }
    QStringList menuTexts()
    {
        // The caller owns the returned menu, so the unique_ptr deletes it once the texts are
        // copied.
        std::unique_ptr<QMenu> menu(page->buildContextMenu());
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << a->text();
        return texts;
    }
    // Without a current index the data is an invalid variant and this gives 0, so a result of -1
    // shows that the root row really is current.
    int currentId() const { return page->groupTree()->currentIndex().data(CTourInfoList::IdRole).toInt(); }

    std::unique_ptr<CTourInfoList> page;
};

TEST_F(TourGroupsTest, WithoutGroupsTheRootRowStandsAloneAndThePanelIsHidden)
{
    CTourInfoList *p = makePage();
    // The root row is the model's single top-level row, and the groups are its children. Its id of
    // -1 tells it apart from a stored group.
    ASSERT_EQ(p->groupModel()->rowCount(), 1);
    EXPECT_EQ(p->rootItem()->text(), "Tour List");
    EXPECT_EQ(p->rootItem()->data(CTourInfoList::IdRole).toInt(), -1);
    EXPECT_FALSE(p->rootItem()->isEditable());
    EXPECT_EQ(p->rootItem()->rowCount(), 0);
    EXPECT_TRUE(p->projectPanel()->isHidden());
    EXPECT_FALSE(p->deleteButton()->isEnabled());
    EXPECT_EQ(menuTexts(), QStringList{"Add Group"});
    p->onEditClicked(p->rootItem()->index());
    EXPECT_FALSE(p->groupTree()->indexWidget(p->rootItem()->index())) << "the root row opens no editor";
}

TEST_F(TourGroupsTest, AddTakesTheFirstFreeDefaultName)
{
    const int one = addTourGroup("Tour Task 1");
    const int three = addTourGroup("Tour Task 3");
    ASSERT_GT(one, 0);
    CTourInfoList *p = makePage();
    EXPECT_EQ(rows(), (QStringList{"Tour Task 1", "Tour Task 3"}));
    EXPECT_EQ(row(1)->data(CTourInfoList::IdRole).toInt(), three);
    EXPECT_TRUE(p->projectPanel()->isHidden()) << "the store has no group 0";
    EXPECT_EQ(currentId(), -1);
    // With two groups stored the new name is "Tour Task 4", although "Tour Task 2" is unused. That
    // fits a search starting at the group count plus one: 2 + 1 = 3 is taken, 4 is free. In the
    // next test the single group Hall leads to "Tour Task 2" in the same way.
    p->addButton()->click();
    EXPECT_EQ(rows(), (QStringList{"Tour Task 1", "Tour Task 3", "Tour Task 4"}));
    EXPECT_EQ(m_facade->getTourGroupCount(), 3);
    // The current row must already be the new one after the click, and the panel must follow the
    // same id.
    EXPECT_EQ(currentId(), row(2)->data(CTourInfoList::IdRole).toInt());
    EXPECT_EQ(p->projectPanel()->currentGroupId(), currentId());
    EXPECT_TRUE(p->projectPanel()->tiles().isEmpty());
}

// An added group is opened as a press on its row opens it: its (empty) panel is shown and Delete
// acts on it, whether the panel was hidden or showed another group, by the button or by the root
// row's menu. A group the store refuses changes nothing.
TEST_F(TourGroupsTest, AnAddedGroupIsOpenedAsAPressOpensIt)
{
    const int hall = addTourGroup("Hall");
    addProject(hall, "H1", 4, {{0, r1, 0, 0}});
    struct Case
    {
        const char *what;
        bool hallShown; // Hall pressed before, else the root row
        bool byMenu;
    };
    const Case cases[] = {
        {"Add with the panel hidden", false, false},
        {"Add with another group shown", true, false},
        {"the root row's Add Group", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CTourInfoList *p = makePage();
        press(c.hallShown ? row(0) : p->rootItem());
        // Confirms the starting state of the case, so that the later check for a visible panel
        // means something when it was hidden before.
        ASSERT_EQ(p->projectPanel()->isHidden(), !c.hallShown);
        if (c.byMenu) {
            // The menu depends on the current row. The root row is current on a fresh page, so
            // "Add Group" is its first action.
            std::unique_ptr<QMenu> menu(p->buildContextMenu());
            ASSERT_EQ(menu->actions().first()->text(), "Add Group");
            menu->actions().first()->trigger();
        } else {
            p->addButton()->click();
        }
        // The name is the same in each pass, because the Delete at the end brings the store back
        // to Hall alone.
        ASSERT_EQ(rows(), (QStringList{"Hall", "Tour Task 2"}));
        const int added = row(1)->data(CTourInfoList::IdRole).toInt();
        EXPECT_EQ(currentId(), added);
        EXPECT_FALSE(p->projectPanel()->isHidden()) << "the new group's panel is shown";
        EXPECT_EQ(p->projectPanel()->currentGroupId(), added);
        EXPECT_TRUE(p->projectPanel()->tiles().isEmpty());
        ASSERT_TRUE(p->deleteButton()->isEnabled());
        p->deleteButton()->click();
        EXPECT_EQ(rows(), QStringList{"Hall"}) << "Delete removes the new group, not the one shown before";
        // Hall was the group shown before the add in the second case, so a Delete acting on a
        // stale id would remove it here.
        EXPECT_EQ(storedGroupName(hall), "Hall");
        page.reset();
    }

    // Refused by the store: no row, and the panel and Delete stay as they were.
    CTourInfoList *p = makePage();
    press(p->rootItem());
    // Makes the next append return -1. The assertion on the result stops the test if the failure
    // was not armed, as the add would then succeed.
    ASSERT_EQ(TulmoTest_FailNext("Tulmo_Client_AppendTourGroup", -1), 1);
    p->addButton()->click();
    EXPECT_EQ(rows(), QStringList{"Hall"});
    EXPECT_TRUE(p->projectPanel()->isHidden());
    EXPECT_FALSE(p->deleteButton()->isEnabled());
}

TEST_F(TourGroupsTest, AddDoesNothingAtTwoHundredFiftyFiveGroups)
{
    for (int i = 0; i < 255; ++i)
        ASSERT_GE(addTourGroup(QString("G%1").arg(i)), 0) << i;
    CTourInfoList *p = makePage();
    ASSERT_EQ(p->rootItem()->rowCount(), 255);
    clearNotice();
    // Calls the slot directly, so the limit is checked in the add itself and does not rest on the
    // state of the button.
    p->onAddGroup();
    EXPECT_EQ(m_facade->getTourGroupCount(), 255);
    EXPECT_EQ(p->rootItem()->rowCount(), 255);
    EXPECT_TRUE(notice().isEmpty());
}

TEST_F(TourGroupsTest, RenameChecksRunInOrder)
{
    addTourGroup("Hall");
    const int yard = addTourGroup("Yard");
    const QString sixtyFour(64, QLatin1Char('n'));
    const QString sixtyThree(63, QLatin1Char('n'));
    struct Case
    {
        const char *what;
        QString name;
        QString notice;
        QString stored;
    };
    // The cases share one page and one store, so their order counts. The four refused names leave
    // "Yard" in place, which the unchanged case needs, and the accepted ones come last. 64
    // characters are refused and 63 is the longest name that passes. A row's own name counts as
    // taken. Quotes, the semicolon and the dashes must be stored as plain text.
    const Case cases[] = {
        {"64 characters", sixtyFour, "Group Name length mast less than 64", "Yard"},
        {"empty", "", "Group Name length can not be empty", "Yard"},
        {"unchanged", "Yard", "Group name is already exist", "Yard"},
        {"a sibling's name", "Hall", "Group name is already exist", "Yard"},
        {"63 characters", sixtyThree, "Group name edit success", sixtyThree},
        {"a single quote", "Bob's \"yard\"; --", "Group name edit success", "Bob's \"yard\"; --"},
    };
    CTourInfoList *p = makePage();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clearNotice();
        rename(row(1), c.name);
        EXPECT_EQ(notice(), c.notice);
        EXPECT_EQ(storedGroupName(yard), c.stored);
        EXPECT_EQ(row(1)->text(), c.stored) << "a refused name is restored";
        // Only an accepted name moves on to the panel, which then shows the renamed group under
        // its new title.
        if (c.notice == "Group name edit success") {
            EXPECT_EQ(p->projectPanel()->currentGroupId(), yard);
            EXPECT_EQ(p->projectPanel()->groupBox()->title(), c.name);
        }
    }
    // Read back by a fresh page, verbatim.
    page.reset();
    makePage();
    EXPECT_EQ(row(1)->text(), "Bob's \"yard\"; --");
}

TEST_F(TourGroupsTest, EscapeAndARefusedEditKeepTheOldName)
{
    const int hall = addTourGroup("Hall");
    makePage();
    clearNotice();
    rename(row(0), "Other", Qt::Key_Escape);
    EXPECT_EQ(row(0)->text(), "Hall");
    EXPECT_EQ(storedGroupName(hall), "Hall");
    EXPECT_TRUE(notice().isEmpty());

    // Here the name passes the page's own checks and the store refuses it, so the row has to go
    // back to the text it had before the edit.
    ASSERT_EQ(TulmoTest_FailNext("Tulmo_Client_EditTourGroup", -3), 1);
    rename(row(0), "Other");
    EXPECT_EQ(notice(), "Group name edit failed");
    EXPECT_EQ(row(0)->text(), "Hall");
    EXPECT_EQ(storedGroupName(hall), "Hall");
}

TEST_F(TourGroupsTest, PressesChooseTheGroupAndDeleteRemovesIt)
{
    const int hall = addTourGroup("Hall");
    const int yard = addTourGroup("Yard");
    addProject(yard, "Y1", 4, {{0, r1, 0, 0}});
    CTourInfoList *p = makePage();
    // No row has been pressed yet. The panel holds Yard because it was the last group listed, so
    // the press on Hall below is a real change.
    EXPECT_EQ(p->projectPanel()->currentGroupId(), yard) << "each listed group passed through the panel";
    press(row(0));
    EXPECT_EQ(p->projectPanel()->currentGroupId(), hall);
    EXPECT_TRUE(p->projectPanel()->tiles().isEmpty());
    press(row(1));
    EXPECT_FALSE(p->projectPanel()->isHidden());
    EXPECT_TRUE(p->deleteButton()->isEnabled());
    EXPECT_EQ(p->projectPanel()->currentGroupId(), yard);
    EXPECT_EQ(p->projectPanel()->tiles().size(), 1);
    // press() leaves the view's current index alone, and the menu is built for the current row, so
    // Yard is made current before the menu is read.
    page->groupTree()->setCurrentIndex(row(1)->index());
    EXPECT_EQ(menuTexts(), (QStringList{"Edit Group", "Delete"}));

    p->deleteButton()->click();
    EXPECT_EQ(rows(), QStringList{"Hall"});
    // After the removal the selection falls back to the root row and not to the neighbour Hall, so
    // a second Delete cannot take another group.
    EXPECT_EQ(currentId(), -1);
    EXPECT_TRUE(p->projectPanel()->isHidden()) << "no group has the root row's id";
    EXPECT_EQ(m_facade->getTourGroupCount(), 1);

    press(p->rootItem());
    EXPECT_FALSE(p->deleteButton()->isEnabled());
    p->onGroupRemoved(); // the root row is current: nothing
    EXPECT_EQ(m_facade->getTourGroupCount(), 1);
}

TEST_F(TourGroupsTest, ARunningTourRefusesDeleteAndDisablesTheShownPage)
{
    addTourGroup("Hall");
    CTourInfoList *p = makePage();
    startTour();
    // onGroupRemoved() works on the current row. Without this line the root row would be current
    // and the call would do nothing, with no notice to check.
    page->groupTree()->setCurrentIndex(row(0)->index());
    p->onGroupRemoved();
    EXPECT_EQ(notice(), "please stop tour first");
    // The count is 2 because startTour() adds a group of its own beside Hall.
    EXPECT_EQ(m_facade->getTourGroupCount(), 2);

    clearNotice();
    p->show();
    EXPECT_FALSE(p->isEnabled());
    EXPECT_EQ(notice(), "please stop tour first");
    // The tour state is looked at when the page is shown. show() does nothing on a widget that is
    // already visible, so the page is hidden before the second check.
    p->hide();
    ASSERT_GT(m_facade->stopTour(), 0);
    clearNotice();
    p->show();
    EXPECT_TRUE(p->isEnabled());
    EXPECT_TRUE(notice().isEmpty());
}

TEST_F(TourGroupsTest, HomesTourConfigOpensThePage)
{
    addTourGroup("Hall");
    {
        // The window lives in an inner block so that it is gone, together with the pages it shows,
        // before the manager is torn down below.
        CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
        window.show();
        QAbstractButton *tour = window.homeWidget()->panel(PanelConfig)->button(FW_Tour);
        ASSERT_TRUE(tour);
        QTest::mouseClick(tour, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_TRUE(window.tabBar()->hasTab(FW_Tour));
        auto *shown = qobject_cast<CTourInfoList *>(CFuncWidgetManager::Instance()->findFuncWidget(FW_Tour));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->rootItem()->rowCount(), 1);
    }
    CFuncWidgetManager::Uninstance();
}

TEST_F(TourGroupsTest, Screenshot)
{
    // The skin is a local and ends with the test body, while the page lives until TearDown, so the
    // picture has to be taken inside the body.
    RealSkin skin(m_folder);
    const int hall = addTourGroup("Hall");
    addTourGroup("Yard");
    addProject(hall, "Entrance", 4, {{0, r1, 0, 0}});
    addProject(hall, "Corridor", 8, {{0, r1, 1, 0}});
    CTourInfoList *p = makePage();
    press(row(0));
    p->groupTree()->setCurrentIndex(row(0)->index());
    p->show();
    processEvents(50);
    saveShot(p->grab(), "tour-config-page.png");
}

} // namespace
