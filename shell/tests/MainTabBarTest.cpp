#include <QApplication>
#include <QEventLoop>
#include <QLayout>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "TempAppFolder.h"
#include "core/CGlobalData.h"
#include "core/CMainIni.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CMainTab.h"
#include "shell/CMainTabBar.h"

namespace {

struct Bar
{
    // The room for tabs is (bar width - fixed width); tabs are 100 wide by default.
    explicit Bar(int tabsRoom = 1000)
    {
        window.resize(1200, 600);
        bar = new CMainTabBar(&window);
        bar->setFixedHeight(80);
        window.show();
        bar->setGeometry(0, 0, bar->fixedWidth() + tabsRoom, 80);
        bar->addTab("Home", QIcon(), false, nullptr, 0);
    }
    tarvik::test::TempAppFolder folder;
    QWidget window;
    CMainTabBar *bar = nullptr;
};

} // namespace

TEST(MainTabBarTest, LongTitlesWrapBeforeTheirFirstBlankFromTheSixthCharacter)
{
    struct Case { const char *title; const char *shown; bool wrapped; };
    const Case cases[] = {
        {"Record Settings", "Record\n Settings", true},
        {"Device Manager", "Device Manager", false},
        {"Configuration Pages", "Configuration\n Pages", true},
        {"VeryLongTitleWithoutBlank", "VeryLongTitleWithoutBlank", false},
        {"Ab cdefghijklmnop", "Ab cdefghijklmnop", false}, // the only blank lies before position 5
    };
    for (const Case &c : cases) {
        bool wrapped = !c.wrapped;
        EXPECT_EQ(CMainTabBar::wrappedTitle(c.title, &wrapped), QString(c.shown)) << c.title;
        EXPECT_EQ(wrapped, c.wrapped) << c.title;
    }
    Bar b;
    b.bar->addTab("Record Settings", QIcon(), true, nullptr, 8);
    b.bar->addTab("Device Manager", QIcon(), true, nullptr, 6);
    EXPECT_EQ(b.bar->tab(8)->button()->iconSize(), QSize(35, 35));
    EXPECT_EQ(b.bar->tab(8)->tabInfo().title, "Record\n Settings");
    EXPECT_EQ(b.bar->tab(6)->width(), 100);
    // Fourteen characters wider than the 100 pixel tab are broken by the same rule.
    const QFontMetrics metrics(b.bar->font());
    ASSERT_GT(metrics.horizontalAdvance(QStringLiteral("Device Manager")), 92) << "the font is narrower than expected";
    EXPECT_EQ(b.bar->tab(6)->tabInfo().title, "Device\n Manager");
    EXPECT_EQ(b.bar->tab(6)->button()->iconSize(), QSize(35, 35));
    EXPECT_EQ(CMainTabBar::wrappedTitle("Device Manager", metrics, 1000), "Device Manager") << "it fits a wide tab";
    EXPECT_EQ(CMainTabBar::wrappedTitle("Monitor", metrics, 10), "Monitor") << "no blank to break at";
    EXPECT_EQ(CMainTabBar::wrappedTitle("User Manager", metrics, 40), "User\n Manager") << "a first word of four letters";
}

TEST(MainTabBarTest, AddingSelectsAndAnOpenIdIsNotAddedTwice)
{
    Bar b;
    QSignalSpy selected(b.bar, &CMainTabBar::selectedFunction);
    EXPECT_EQ(b.bar->addTab("Playback", QIcon(), true, nullptr, 7), 7);
    EXPECT_EQ(b.bar->addTab("Log", QIcon(), true, nullptr, 9), 9);
    EXPECT_TRUE(b.bar->tab(9)->button()->isChecked());
    EXPECT_EQ(b.bar->addTab("Other title", QIcon(), true, nullptr, 7), 7);
    EXPECT_EQ(b.bar->tabCount(), 3);
    EXPECT_EQ(b.bar->tab(7)->tabInfo().title, "Playback");
    EXPECT_TRUE(b.bar->tab(7)->button()->isChecked());
    EXPECT_FALSE(b.bar->tab(9)->button()->isChecked());
    EXPECT_EQ(b.bar->visibleTabIds(), QList<int>({0, 9, 7}));
    EXPECT_EQ(selected.count(), 0); // adding is not choosing

    QTest::mouseClick(b.bar->tab(9)->button(), Qt::LeftButton);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 9);
    EXPECT_TRUE(b.bar->hasTab(9));
    EXPECT_FALSE(b.bar->hasTab(3));
}

TEST(MainTabBarTest, TabsThatDoNotFitGoToTheOverflowMenuAndComeBack)
{
    Bar b(350); // room for three tabs, not for a fourth
    b.bar->addTab("A", QIcon(), true, nullptr, 6);
    b.bar->addTab("B", QIcon(), true, nullptr, 7);
    EXPECT_FALSE(b.bar->hiddenTabsButton()->isVisible());
    b.bar->addTab("C", QIcon(), true, nullptr, 8);
    EXPECT_EQ(b.bar->visibleTabIds(), QList<int>({0, 8, 7}));
    EXPECT_EQ(b.bar->hiddenTabIds(), QList<int>({6}));
    EXPECT_FALSE(b.bar->tab(6)->isVisible());
    EXPECT_TRUE(b.bar->hiddenTabsButton()->isVisible());

    b.bar->setCurrentIndex(6); // as the overflow menu does
    EXPECT_EQ(b.bar->visibleTabIds(), QList<int>({0, 6, 8}));
    EXPECT_EQ(b.bar->hiddenTabIds(), QList<int>({7}));
    EXPECT_TRUE(b.bar->tab(6)->isVisible());
    EXPECT_TRUE(b.bar->tab(6)->button()->isChecked());

    // Closing while a tab is hidden brings it back, tabs width unchanged.
    const int width = b.bar->tabsWidth();
    QSignalSpy selected(b.bar, &CMainTabBar::selectedFunction);
    b.bar->closeTab(8, false);
    EXPECT_EQ(b.bar->tabsWidth(), width);
    EXPECT_EQ(b.bar->visibleTabIds(), QList<int>({0, 6, 7}));
    EXPECT_FALSE(b.bar->hiddenTabsButton()->isVisible());
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 0);
    EXPECT_TRUE(b.bar->tab(0)->button()->isChecked());
    b.bar->closeTab(7, false);
    EXPECT_EQ(b.bar->tabsWidth(), width - 100);
}

TEST(MainTabBarTest, ResizingHidesAndReshowsTabsOneByOne)
{
    Bar b;
    for (int id : {6, 7, 8, 9})
        b.bar->addTab("T", QIcon(), true, nullptr, id);
    EXPECT_EQ(b.bar->tabsWidth(), 500);
    // Only what fits stays: two tabs in a room of 250, three in 350, all five in 500.
    const struct
    {
        int room;
        QList<int> visible;
        QList<int> hidden;
    } cases[] = {
        {250, {0, 9}, {6, 7, 8}},
        {350, {0, 9, 8}, {6, 7}},
        {399, {0, 9, 8}, {6, 7}},
        {500, {0, 9, 8, 7, 6}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.room);
        b.bar->resize(b.bar->fixedWidth() + c.room, 80);
        EXPECT_EQ(b.bar->visibleTabIds(), c.visible);
        EXPECT_EQ(b.bar->hiddenTabIds(), c.hidden);
        EXPECT_EQ(b.bar->tabsWidth(), 100 * c.visible.size());
        EXPECT_EQ(b.bar->hiddenTabsButton()->isVisible(), !c.hidden.isEmpty());
    }
}

// What the operator sees of the bar: every open tab either lies whole inside the bar, left of
// the free area and the buttons, or is listed in the overflow menu; none is cut off.
::testing::AssertionResult allReachable(CMainTabBar *bar, const QList<int> &open)
{
    bar->layout()->activate();
    QApplication::processEvents();
    const int freeLeft = bar->freeArea()->geometry().left();
    for (int id : open) {
        CMainTab *tab = bar->tab(id);
        if (!tab)
            return ::testing::AssertionFailure() << "tab " << id << " is gone";
        const bool listed = bar->hiddenTabIds().contains(id);
        if (listed == tab->isVisible())
            return ::testing::AssertionFailure() << "tab " << id << (listed ? " is listed and shown" : " is neither shown nor listed");
        if (tab->isVisible() && (tab->geometry().right() >= freeLeft || tab->geometry().right() >= bar->width()))
            return ::testing::AssertionFailure() << "tab " << id << " ends at " << tab->geometry().right()
                                                 << ", the free area starts at " << freeLeft;
    }
    if (bar->freeArea()->width() < bar->freeArea()->minimumWidth())
        return ::testing::AssertionFailure() << "the free area is " << bar->freeArea()->width() << " wide";
    return ::testing::AssertionSuccess();
}

TEST(MainTabBarTest, ManyTabsNeitherOverflowTheBarNorHideATabOutOfReach)
{
    tarvik::test::TempAppFolder folder;
    QWidget window;
    auto *bar = new CMainTabBar(&window);
    bar->setFixedHeight(80);
    window.resize(1280, 720);
    bar->setGeometry(0, 0, 1280, 80);
    window.show();
    QList<int> open{0};
    bar->addTab("Home", QIcon(), false, nullptr, 0);
    // Thirteen tabs, the Device Manager among the first opened, as an operator's day makes them.
    bar->addTab("Device Manager", QIcon(), true, nullptr, 6);
    open << 6;
    for (int id = 7; id < 19; ++id) {
        bar->addTab(QStringLiteral("Page %1").arg(id), QIcon(), true, nullptr, id);
        open << id;
        ASSERT_TRUE(allReachable(bar, open)) << open.size() << " tabs";
    }
    EXPECT_FALSE(bar->hiddenTabIds().isEmpty()) << "thirteen tabs do not fit 1280 pixels";
    EXPECT_TRUE(bar->hiddenTabsButton()->isVisible());
    // Choosing the Device Manager from the menu brings it back into the row.
    bar->setCurrentIndex(6);
    EXPECT_TRUE(bar->tab(6)->isVisible());
    EXPECT_TRUE(allReachable(bar, open));

    // Room kept free (the alarm tip's) pushes tabs into the menu; narrower and wider windows too.
    bar->freeArea()->setMinimumWidth(150);
    QApplication::processEvents();
    EXPECT_TRUE(allReachable(bar, open));
    for (int width : {900, 1920, 640, 1280}) {
        SCOPED_TRACE(width);
        bar->resize(width, 80);
        EXPECT_TRUE(allReachable(bar, open));
        EXPECT_TRUE(bar->tab(6)->isVisible()) << "the tab of the page on show stays on the bar";
    }
    // Closing tabs brings listed ones back, never past the room.
    for (int id : {9, 12, 7, 18}) {
        bar->closeTab(id, false);
        open.removeOne(id);
        EXPECT_TRUE(allReachable(bar, open)) << "after closing " << id;
    }
}

TEST(MainTabBarTest, ClosingFreesLiveSlotsKeepsTheNextIdAndReportsTheLastTab)
{
    tarvik::test::TempAppFolder folder;
    QWidget window;
    CMainTabBar counted(&window);
    const int first = counted.addTab("A", QIcon(), true, nullptr, -1);
    const int second = counted.addTab("B", QIcon(), true, nullptr, -1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    counted.closeTab(second, false);
    EXPECT_EQ(counted.nextId(), 2);
    // Closing never takes an id back: the next one cannot clash with the still open first tab.
    counted.closeTab(first, false);
    counted.addTab("C", QIcon(), true, nullptr, -1);
    const int third = counted.addTab("D", QIcon(), true, nullptr, -1);
    EXPECT_EQ(third, 3);
    EXPECT_EQ(counted.tabCount(), 2);

    Bar b;
    CFuncWidgetManager *manager = CFuncWidgetManager::Instance();
    manager->SetRealPlayWidgetShowed(1, true);

    b.bar->addTab("Live 2", QIcon(), true, nullptr, 3);
    QTest::mouseClick(b.bar->tab(3)->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(b.bar->hasTab(3));
    EXPECT_FALSE(manager->IsRealPlayWidgetShowed(1));

    manager->SetRealPlayWidgetShowed(2, true);
    b.bar->closeTab(4, true); // no such tab: the slot is still freed
    EXPECT_FALSE(manager->IsRealPlayWidgetShowed(2));

    QSignalSpy empty(b.bar, &CMainTabBar::tabIsEmpty);
    EXPECT_EQ(empty.count(), 0);
    b.bar->closeTab(0, false);
    EXPECT_EQ(empty.count(), 1);
    EXPECT_EQ(b.bar->tabCount(), 0);
}

TEST(MainTabBarTest, CloseButtonShowsOnlyOverAClosableTab)
{
    Bar b;
    b.bar->addTab("Log", QIcon(), true, nullptr, 9);
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(b.bar->tab(0), &enter);
    EXPECT_FALSE(b.bar->tab(0)->closeButton()->isVisible());
    QApplication::sendEvent(b.bar->tab(9), &enter);
    EXPECT_TRUE(b.bar->tab(9)->closeButton()->isVisible());
    EXPECT_EQ(b.bar->tab(9)->closeButton()->pos(), QPoint(80, -1));
    QApplication::sendEvent(b.bar->tab(9), &leave);
    EXPECT_FALSE(b.bar->tab(9)->closeButton()->isVisible());
}

TEST(MainTabBarTest, OnlyATabFromAnotherBarIsAcceptedAsADrop)
{
    Bar b;
    QSignalSpy dropped(b.bar, &CMainTabBar::dropWidget);
    // Without a running platform drag an event names no source widget.
    const auto drop = [&](QMimeData *data) {
        QDropEvent event(QPointF(10, 10), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        static_cast<QObject *>(b.bar)->event(&event);
        return event.isAccepted();
    };
    QMimeData channel;
    channel.setData("realplayChannel_id", "1");
    EXPECT_FALSE(drop(&channel));
    QMimeData list;
    list.setData("application/x-qabstractitemmodeldatalist", "x");
    EXPECT_FALSE(drop(&list));
    QMimeData withId;
    withId.setData("id", "5");
    EXPECT_FALSE(drop(&withId));
    QMimeData plain;
    plain.setText("tab");
    EXPECT_TRUE(drop(&plain));
    EXPECT_EQ(dropped.count(), 0); // no source widget: nothing to take over
    EXPECT_FALSE(b.bar->isDropOnMine());

    QSignalSpy selected(b.bar, &CMainTabBar::selectedFunction);
    EXPECT_TRUE(b.bar->dropedTab(0));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 0);
}

TEST(MainTabBarTest, MaximiseToggleIgnoresItsArgument)
{
    Bar b;
    const QRect normal = b.window.geometry();
    b.bar->setMaxWindow(true);
    EXPECT_TRUE(b.bar->isMaximized());
    EXPECT_TRUE(b.bar->maxButton()->isChecked());
    b.bar->onMaxNormal(true);
    EXPECT_FALSE(b.bar->isMaximized());
    EXPECT_EQ(b.window.geometry(), normal);
    EXPECT_EQ(b.bar->maxButton()->toolTip(), "Max");
}

TEST(MainTabBarTest, SkinSwitchStoresTheNameAndRestartsOnlyOnYes)
{
    Bar b;
    auto &answerer = tarvik::test::ModalAnswerer::instance();
    const QString current = CMainIni::currentThemeName();

    answerer.takeSeenTexts();
    b.bar->onSelectSkin(current);
    EXPECT_TRUE(answerer.takeSeenTexts().isEmpty());

    answerer.setAnswer(QMessageBox::NoButton);
    // "No" is the second button; the answerer presses the default ("Yes") unless told which box button.
    answerer.setDialogHandler(nullptr);
    CFuncWidgetManager::Instance()->SetRealPlayWidgetShowed(0, true);
    CGlobalData::Instance()->SetRealWidgetShowed(0, false);
    int result = 0;
    QEventLoop loop;
    QTimer::singleShot(0, b.bar, [&] { b.bar->onSelectSkin("night"); });
    QTimer::singleShot(5000, &loop, [&] { loop.exit(-1); });
    result = loop.exec();
    EXPECT_EQ(result, 799);
    EXPECT_EQ(answerer.takeSeenTexts(), QStringList({"Do you want to restart this application immediately?"}));
    EXPECT_EQ(CMainIni::currentThemeName(), "night");
    EXPECT_TRUE(CGlobalData::Instance()->IsRealWingetShowed(0)); // kept for the next start
    CMainIni::setThemeName(current);
    CFuncWidgetManager::Instance()->SetRealPlayWidgetShowed(0, false);
}
