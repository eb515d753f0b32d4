/*
 * These tests drive the main window with simulated clicks, direct calls and emitted signals, then
 * check its tab bar, page stack and home buttons. A function number is the common key: it selects
 * a tab, a page in the shared CFuncWidgetManager cache and the right a user needs. Pages outlive
 * their tabs, so many checks compare page pointers or look into the cache as well as at the bar.
 * The manager, the message box and the global data are single shared instances, so a login must
 * come before the window is built, and leftover state has to be cleared between users or tests.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "facade/tests/FacadeFixture.h"
#include "Devsim.h"
#include "ModalAnswerer.h"
#include "core/CGlobalData.h"
#include "core/CMainIni.h"
#include "facade/CModelManager.h"
#include "logs/CLogInfoWidget.h"
#include "playback/CPlaybackWidget.h"
#include "VideoWnd/CRealPlayWidget.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "decoder/CDecCofingPanel.h"
#include "widgets/CButtonPanel.h"
#include "shell/CDesktopInfoTipWidget.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CHomeWidget.h"
#include "shell/CMainTab.h"
#include "shell/CMainTabBar.h"
#include "shell/CTarvikMainWidget.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::FacadeTest;

namespace {

class MainWindowTest : public FacadeTest
{
protected:
    // Resets the modal answer and drops the page manager first, then runs the base teardown, which
    // C++ does not call by itself for an override. Without the Uninstance call, cached pages and
    // marked live slots would carry over into the next test.
    void TearDown() override
    {
        tarvik::test::ModalAnswerer::instance().resetAnswer();
        CFuncWidgetManager::Uninstance();
        FacadeTest::TearDown();
    }
    // Logs in a level-1 client user holding the given rights bits.
    bool loginOperator(int rights)
    {
        // The admin login must succeed before addUser is tried, as the || stops at the first
        // failure. An id of zero or below counts as failure, so callers have to assert on the
        // result.
        if (!loginAdmin() || m_facade->addUser("op", "pw", rights) <= 0)
            return false;
        // The new user's folder is created by hand before the login, and the final userLogin then
        // makes the operator, not the admin, the current user.
        QDir().mkpath(m_folder.filePath("data/users/op"));
        return m_facade->userLogin("op", "pw", 0, "") > 0;
    }
    // Reads the text of the one shared message box. The text stays until something replaces it, so
    // an expected empty notice only means something after the text has been cleared.
    static QString notice() { return FancyMessageBox::Instance()->text(); }
    static QStackedLayout *stack(CTarvikMainWidget &w) { return w.pageStack(); }
};

} // namespace

TEST_F(MainWindowTest, TabsOpenOnceByFunctionNumberAndClosingKeepsThePage)
{
    ASSERT_TRUE(loginAdmin());
    CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
    window.resize(1400, 800);
    window.show();
    CMainTabBar *bar = window.tabBar();
    EXPECT_EQ(window.objectName(), "MainWindow");
    EXPECT_EQ(bar->height(), 80);
    ASSERT_TRUE(bar->hasTab(FW_Home));
    EXPECT_FALSE(bar->tab(FW_Home)->tabInfo().closable);
    EXPECT_EQ(stack(window)->count(), 1);

    // The page is looked up by number and switched to at once, so currentPage() right after the
    // call is the page just opened. The pointer is kept to prove later that the same object comes
    // back.
    window.onSelectedFuction(FW_Log);
    ASSERT_TRUE(bar->hasTab(FW_Log));
    EXPECT_EQ(bar->tab(FW_Log)->tabInfo().title, "Log");
    EXPECT_TRUE(bar->tab(FW_Log)->tabInfo().closable);
    QWidget *log = window.currentPage();
    ASSERT_NE(qobject_cast<CLogInfoWidget *>(log), nullptr);

    window.onSelectedFuction(FW_Home);
    window.onSelectedFuction(FW_Log); // the second opening only switches to it
    EXPECT_EQ(bar->tabCount(), 2);
    EXPECT_EQ(stack(window)->count(), 2);
    EXPECT_EQ(window.currentPage(), log);

    window.onSelectedFuction(FW_Playback);
    EXPECT_NE(qobject_cast<CPlaybackWidget *>(window.currentPage()), nullptr);

    // An admin is logged in, so these numbers are not held back by a missing right: they simply
    // have no tab to open.
    for (int ignored : {1, 16, 44, 45, 48, 99}) {
        window.onSelectedFuction(ignored);
        EXPECT_FALSE(bar->hasTab(ignored)) << ignored;
    }

    QTest::mouseClick(bar->tab(FW_Log)->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(bar->hasTab(FW_Log));
    // Index 1 follows from the order of opening: Home is page 0 and Log was added next. Closing a
    // tab therefore removes neither the page nor its place, and the selection below must return
    // the same pointer.
    EXPECT_EQ(stack(window)->indexOf(log), 1); // the page stays in the stack and the cache
    window.onSelectedFuction(FW_Log);
    EXPECT_EQ(window.currentPage(), log);
    EXPECT_TRUE(bar->hasTab(FW_Log));
}

TEST_F(MainWindowTest, HomeButtonsOpenTheirFunctionsAndEveryLiveSlotGetsItsTab)
{
    ASSERT_TRUE(loginAdmin());
    CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
    window.resize(1600, 800);
    window.show();
    CHomeWidget *home = window.homeWidget();
    const auto click = [](QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); };

    click(home->panel(PanelConfig)->button(FW_AlarmConfig));
    EXPECT_TRUE(window.tabBar()->hasTab(FW_AlarmConfig));
    // Each click on the same "next" button must take the following free slot. Every live page owns
    // a block of 64 window ids, so the bases run 0, 64, 128 and 192; overlapping blocks would let
    // two pages share ids.
    for (int live = FW_RealPlay1; live <= FW_RealPlay4; ++live) {
        click(home->panel(PanelGeneral)->button(FW_NextRealPlay));
        ASSERT_TRUE(window.tabBar()->hasTab(live)) << live;
        EXPECT_EQ(window.tabInfo(live).title, "Monitor");
        auto *page = qobject_cast<CRealPlayWidget *>(window.currentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetBaseWndID(), (live - FW_RealPlay1) * 64);
    }
    // All four in use: the first live page opens again.
    click(home->panel(PanelGeneral)->button(FW_NextRealPlay));
    EXPECT_EQ(window.tabBar()->tab(FW_RealPlay1)->button()->isChecked(), true);

    // A live page asking for another function reaches the window exactly once.
    window.onSelectedFuction(FW_RealPlay1);
    auto *live = qobject_cast<CRealPlayWidget *>(window.currentPage());
    ASSERT_NE(live, nullptr);
    emit live->emitGotoFunctionWidget(FW_RecordSettings);
    EXPECT_TRUE(window.tabBar()->hasTab(FW_RecordSettings));
    // The spy is attached after the tab was opened, so it counts only what the bar emits while
    // closing. Closing the current tab must select a replacement with one signal, not several.
    QSignalSpy selected(window.tabBar(), &CMainTabBar::selectedFunction);
    window.tabBar()->closeTab(FW_RecordSettings, false);
    EXPECT_EQ(selected.count(), 1);
}

TEST_F(MainWindowTest, RefusedRightsShowNoPowerAndAddNoTab)
{
    // Rights travel as a bit mask: the enum value is a bit number and has to be shifted before it
    // is passed on.
    ASSERT_TRUE(loginOperator(1 << Tulmo_Right_Monitor));
    CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
    window.show();
    window.onSelectedFuction(FW_Playback);
    EXPECT_EQ(notice(), "No Power!");
    EXPECT_FALSE(window.tabBar()->hasTab(FW_Playback));
    // A live page needs only the monitor right, so the same user who was refused playback gets
    // this tab.
    window.onSelectedFuction(FW_RealPlay2);
    EXPECT_TRUE(window.tabBar()->hasTab(FW_RealPlay2));

    // Level 1: neither a User Manager entry nor its button.
    EXPECT_FALSE(window.hasFunction(FW_UserManage));
    EXPECT_EQ(window.homeWidget()->panel(PanelConfig)->button(FW_UserManage), nullptr);
    EXPECT_NE(window.homeWidget()->panel(PanelConfig)->button(FW_SystemConfig), nullptr);
    // Leaving out the entry and the button is not enough: asking for the function by its number
    // must fail too.
    window.onSelectedFuction(FW_UserManage);
    EXPECT_FALSE(window.tabBar()->hasTab(FW_UserManage));
}

TEST_F(MainWindowTest, ARefusedLivePageGivesItsSlotBack)
{
    ASSERT_TRUE(loginOperator(1 << Tulmo_Right_Playback));
    CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
    window.show();
    QTest::mouseClick(window.homeWidget()->panel(PanelGeneral)->button(FW_NextRealPlay), Qt::LeftButton,
                      Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(notice(), "No Power!");
    EXPECT_FALSE(window.tabBar()->hasTab(FW_RealPlay1));
    // Live slots count from 0, so slot 0 belongs to FW_RealPlay1. If a refusal left it marked, the
    // slot would stay taken with no tab to close and free it.
    EXPECT_FALSE(CFuncWidgetManager::Instance()->IsRealPlayWidgetShowed(0));
}

TEST_F(MainWindowTest, HomesDecoderOpensTheDecoderPageOnlyWithTheDeviceManagerRight)
{
    const struct { const char *user; int rights; bool opens; } rows[] = {
        {"wall", 1 << Tulmo_Right_DeviceManger, true},
        {"watch", 1 << Tulmo_Right_Monitor, false},
    };
    ASSERT_TRUE(loginAdmin());
    // All users are added in a loop of their own, while the admin is still logged in. The logins
    // in the second loop replace the admin, so adding a user there would run under the previous
    // row's rights.
    for (const auto &row : rows) {
        ASSERT_GT(m_facade->addUser(row.user, "pw", row.rights), 0);
        QDir().mkpath(m_folder.filePath(QStringLiteral("data/users/") + row.user));
    }
    for (const auto &row : rows) {
        ASSERT_GT(m_facade->userLogin(row.user, "pw", 0, ""), 0) << row.user;
        // Clears whatever an earlier step left in the shared box, so that the empty text expected
        // for the allowed user really means that no notice came up.
        FancyMessageBox::Instance()->setText(QString());
        {
            CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
            window.show();
            QTest::mouseClick(window.homeWidget()->panel(PanelExtensions)->button(FW_Decoder), Qt::LeftButton,
                              Qt::NoModifier, QPoint(5, 5));
            EXPECT_EQ(window.tabBar()->hasTab(FW_Decoder), row.opens) << row.user;
            EXPECT_EQ(qobject_cast<CDecCofingPanel *>(window.currentPage()) != nullptr, row.opens) << row.user;
            EXPECT_EQ(notice(), row.opens ? "" : "No Power!") << row.user;
        }
        // The inner block has already destroyed the window, so none still uses the manager.
        // Dropping it here gives the next user a new one with no pages cached from the previous
        // login.
        CFuncWidgetManager::Uninstance();
    }
}

TEST_F(MainWindowTest, EachFunctionNeedsItsRight)
{
    // Function, right (-1: always allowed).
    const struct { int function; int right; } table[] = {
        {1, 0}, {2, 0}, {5, 0}, {6, 4}, {7, 1}, {8, 9}, {9, 5}, {10, -1}, {11, 8}, {12, -1}, {13, 3}, {14, 6},
        {15, -1}, {16, -1}, {44, -1}, {45, 8}, {46, 4}, {47, 4}, {48, 9}, {49, 7}, {0, -1},
    };
    // requiredRight is static and depends only on the function number, so this part runs before
    // any login.
    for (const auto &row : table)
        EXPECT_EQ(CFuncWidgetManager::requiredRight(FunctionWidget(row.function)), row.right) << row.function;

    ASSERT_TRUE(loginOperator((1 << Tulmo_Right_Playback) | (1 << Tulmo_Right_DeviceManger)));
    CFuncWidgetManager *manager = CFuncWidgetManager::Instance();
    for (const auto &row : table) {
        // Works out the expected answer from the table: a row such as {10, -1} is open to
        // everybody, and any other row is open only when its right is one of the two bits given to
        // this user.
        const bool held = row.right < 0 || row.right == Tulmo_Right_Playback || row.right == Tulmo_Right_DeviceManger;
        EXPECT_EQ(manager->GetUserPower(FunctionWidget(row.function)), held) << row.function;
    }
}

TEST_F(MainWindowTest, ConfigurationRequestsBindThePageOnlyWhenActiveAndAllowed)
{
    ASSERT_TRUE(loginAdmin());
    CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
    window.show();
    // A request is followed only by the active window, so the test waits for activation, which the
    // window system grants asynchronously. Without the wait the first request could be ignored.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The frame binds only to a device that is online: one simulated recorder, and a second
    // device nothing answers for (port 1 of an unused loopback address).
    tarvik::test::Devsim devsim;
    ASSERT_TRUE(devsim.start()) << devsim.error().toStdString();
    const long first = m_facade->addDevice(0, 0, devsim.address(1), devsim.port(), QString(), QStringLiteral("admin"),
                                           QString(), QStringLiteral("first"), 0, 4, 2, 1);
    const long second = m_facade->addDevice(0, 0, QStringLiteral("127.0.0.242"), 1, QString(), QStringLiteral("admin"),
                                            QString(), QStringLiteral("second"), 0, 4, 2, 1);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    // The model manager is created before the device list is updated, because the wait below reads
    // the device's online state from its tree.
    CModelManager::Instance();
    m_facade->updateDeviceList();
    // Going online takes time, so the state is polled for up to 15 seconds while events keep being
    // processed. The item may not exist yet on early rounds, hence the null test before its data
    // is read.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QStandardItem *item = CModelManager::Instance()->findDeviceItem(ModelDeviceTree, first);
            return item && item->data(RoleOnline).toInt() >= 1;
        },
        15000));
    emit m_facade->config(first);
    ASSERT_TRUE(window.tabBar()->hasTab(FW_DeviceConfig));
    auto *page = qobject_cast<CDeviceConfigWidget *>(window.currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentDevice(), first);

    // The dialog takes activation away from the main window. The second request therefore arrives
    // while the window is inactive, and the page must stay on the first device.
    QWidget dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    emit m_facade->config(second);
    EXPECT_EQ(page->currentDevice(), first);
}

TEST_F(MainWindowTest, ARefusedConfigurationRequestLeavesThePageUnbound)
{
    ASSERT_TRUE(loginOperator(1 << Tulmo_Right_Monitor));
    CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    emit m_facade->config(42);
    EXPECT_EQ(notice(), "No Power!");
    EXPECT_FALSE(window.tabBar()->hasTab(FW_DeviceConfig));
    // findFuncWidget only looks in the cache and, unlike getFuncWidget, creates nothing. A null
    // result shows that the right was checked before any page was made, not merely before the tab
    // was added.
    EXPECT_EQ(CFuncWidgetManager::Instance()->findFuncWidget(FW_DeviceConfig), nullptr);
}

TEST_F(MainWindowTest, ClosingAsksAndOnYesLogsTheLogoutAndKeepsTheLivePages)
{
    ASSERT_TRUE(loginAdmin());
    auto &answerer = tarvik::test::ModalAnswerer::instance();
    // Built with the default type, which asks before closing. It lives on the heap and close()
    // does not delete it, so the test does so at the end.
    auto *window = new CTarvikMainWidget;
    window->show();
    window->onSelectedFuction(FW_RealPlay2);
    CFuncWidgetManager *manager = CFuncWidgetManager::Instance();
    // Gives the live page in slot 1 a layout of 9 windows, a value that must turn up in the global
    // data after the confirmed close.
    CFuncWidgetManager::setRealPreviewWndCount(manager->findFuncWidget(FW_RealPlay2), 9);
    QWidget *tip = manager->getFuncWidget(FW_DesktopTip);
    tip->show();
    // Clears the stored flag first, so that finding it set later can only come from closing the
    // window.
    CGlobalData::Instance()->SetRealWidgetShowed(1, false);

    // Throws away texts seen earlier, so that the count of one below covers this close alone.
    answerer.takeSeenTexts();
    // With "No" the close is refused and must have no side effects: the window and the tip stay
    // visible and the flag for slot 1 stays cleared.
    answerer.setAnswerText("No");
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    const QStringList asked = answerer.takeSeenTexts();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith("Do you want to close ")) << asked.first().toStdString();
    EXPECT_FALSE(CGlobalData::Instance()->IsRealWingetShowed(1));
    EXPECT_TRUE(tip->isVisible());

    answerer.setAnswerText("Yes");
    EXPECT_TRUE(window->close());
    // The open live pages are stored by slot: slot 1 is marked with its 9 windows, while slot 0,
    // which was never opened, stays unmarked.
    EXPECT_TRUE(CGlobalData::Instance()->IsRealWingetShowed(1));
    EXPECT_EQ(CGlobalData::Instance()->GetRealWidgetPlayWndCount(1), 9);
    EXPECT_FALSE(CGlobalData::Instance()->IsRealWingetShowed(0));
    EXPECT_FALSE(tip->isVisible());
    const QList<tarvik::test::LogRow> rows = storedLogs("operateLogInfo", 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("SubLogType").toInt(), 2);
    // Logging out concerns no device or channel, so both ids hold -1.
    EXPECT_EQ(rows.first().value("DeviceID").toInt(), -1);
    EXPECT_EQ(rows.first().value("ChannelID").toInt(), -1);
    delete window;
}

TEST_F(MainWindowTest, ShapeAndStartStatus)
{
    ASSERT_TRUE(loginAdmin());
    // The settings are written first and then loaded again with initData, so that windows built
    // afterwards see the frameless mode and the corner radius of 10.
    ASSERT_TRUE(m_folder.writeFile("config.ini", "[GUI]\nhasframe=false\nTarvikMainWidgetArcR=10\n"));
    CMainIni::initData();
    for (const int status : {4, 0}) {
        CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
        window.resize(600, 400);
        window.showWndStatus(status);
        // Status 4 starts the window maximized and 0 starts it normal. The mask is checked only
        // for the normal one, as the loop moves on for any other status.
        EXPECT_EQ(window.tabBar()->isMaximized(), status == 4) << status;
        if (status)
            continue;
        // The window may be larger than asked (its pages' least size): check its own corners.
        const auto expectRoundedCorners = [&window] {
            const QRegion mask = window.mask();
            const int w = window.width(), h = window.height();
            EXPECT_FALSE(mask.contains(QPoint(0, 0)));
            EXPECT_FALSE(mask.contains(QPoint(w - 1, 0)));
            EXPECT_FALSE(mask.contains(QPoint(w - 1, h - 1)));
            EXPECT_TRUE(mask.contains(QPoint(10, 10)));
            EXPECT_TRUE(mask.contains(QPoint(w - 11, h - 11)));
            EXPECT_TRUE(mask.contains(QPoint(0, h / 2)));
        };
        expectRoundedCorners();
        // The size changes while the window is hidden. A mask kept from the old size would leave
        // the new right and bottom corners outside it, so the check at (w - 11, h - 11) would
        // fail.
        window.hide();
        window.resize(window.size() + QSize(120, 60));
        window.show();
        expectRoundedCorners();
    }
}

TEST_F(MainWindowTest, APageLeavingTheStackClosesItsOwnTab)
{
    ASSERT_TRUE(loginAdmin());
    CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
    window.resize(1400, 800);
    window.show();
    for (int id : {FW_Log, FW_Tour, FW_AlarmInfo})
        window.onSelectedFuction(id);
    CFuncWidgetManager *manager = CFuncWidgetManager::Instance();
    // Pages start at Home 0, Log 1, Tour 2 and AlarmInfo 3. Deleting Log moves AlarmInfo to index
    // 2, where Tour used to be, so a tab matched by a remembered index would close Tour in the
    // next step. The cache must forget the deleted page too, or the later selection would use a
    // dangling pointer.
    delete manager->findFuncWidget(FW_Log);
    EXPECT_FALSE(window.tabBar()->hasTab(FW_Log));
    EXPECT_TRUE(window.tabBar()->hasTab(FW_Tour));
    // The pages behind moved up; the right tab still goes with each of them.
    delete manager->findFuncWidget(FW_AlarmInfo);
    EXPECT_FALSE(window.tabBar()->hasTab(FW_AlarmInfo));
    EXPECT_TRUE(window.tabBar()->hasTab(FW_Tour));
    window.onSelectedFuction(FW_Log); // made again
    EXPECT_NE(window.currentPage(), nullptr);
    EXPECT_TRUE(window.tabBar()->hasTab(FW_Log));
}

TEST_F(MainWindowTest, ThePageCacheKeepsOnePagePerFunctionAndTracksLiveSlots)
{
    ASSERT_TRUE(loginAdmin());
    CFuncWidgetManager *manager = CFuncWidgetManager::Instance();
    QWidget *playback = manager->getFuncWidget(FW_Playback);
    ASSERT_NE(qobject_cast<CPlaybackWidget *>(playback), nullptr);
    // Playback's window ids begin at 256, directly after the four live blocks of 64 (0 to 255).
    EXPECT_EQ(qobject_cast<CPlaybackWidget *>(playback)->GetBaseWndID(), 256);
    EXPECT_EQ(manager->getFuncWidget(FW_Playback), playback);
    EXPECT_EQ(playback->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    // Numbers without a page give null, so callers have to test the result before using it.
    for (int none : {0, 1, 17, 43, 50})
        EXPECT_EQ(manager->getFuncWidget(FunctionWidget(none)), nullptr) << none;

    QWidget *live = manager->getFuncWidget(FW_RealPlay2);
    ASSERT_NE(qobject_cast<CRealPlayWidget *>(live), nullptr);
    EXPECT_EQ(qobject_cast<CRealPlayWidget *>(live)->GetBaseWndID(), 64);
    EXPECT_TRUE(manager->IsRealPlayWidgetShowed(1));
    // Resetting frees only the slot mark. The page object is kept, which is why the next request
    // returns the same pointer and marks the slot once more.
    manager->resetFuncWidget(FW_RealPlay2);
    EXPECT_FALSE(manager->IsRealPlayWidgetShowed(1));
    EXPECT_EQ(manager->getFuncWidget(FW_RealPlay2), live); // the page stays; asking marks the slot again
    EXPECT_TRUE(manager->IsRealPlayWidgetShowed(1));
    manager->resetFuncWidget(FW_RealPlay2);

    // Each request hands out the lowest free slot and marks it at once, though no page is made.
    // Five requests for four slots thus give 0, 1, 2, 3 and then -1 for none left.
    QList<int> freeSlots;
    for (int i = 0; i < 5; ++i)
        freeSlots << manager->getUserfulFuncWidget(FW_NextRealPlay);
    EXPECT_EQ(freeSlots, QList<int>({0, 1, 2, 3, -1}));
    // Freeing FW_RealPlay3 opens slot 2, and the next request must find that gap.
    manager->resetFuncWidget(FW_RealPlay3);
    EXPECT_EQ(manager->getUserfulFuncWidget(FW_NextRealPlay), 2);
    EXPECT_EQ(manager->getUserfulFuncWidget(FW_RealPlay1), -1);

    // The alarm tip needs the alarm list, which is made hidden first.
    ASSERT_EQ(manager->findFuncWidget(FW_AlarmInfo), nullptr);
    EXPECT_NE(qobject_cast<CDesktopInfoTipWidget *>(manager->getFuncWidget(FW_DesktopTip)), nullptr);
    ASSERT_NE(manager->findFuncWidget(FW_AlarmInfo), nullptr);
    EXPECT_FALSE(manager->findFuncWidget(FW_AlarmInfo)->isVisible());
}

TEST_F(MainWindowTest, EveryPageOffersTheMembersTheWindowCallsOnIt)
{
    ASSERT_TRUE(loginAdmin());
    // A page class replacing a placeholder keeps these as slots and signals.
    for (int id = FW_RealPlay1; id <= FW_RealPlay4; ++id) {
        // createFunctionPage goes past the cache, so the caller owns the page and deletes it.
        QWidget *page = CFuncWidgetManager::createFunctionPage(FunctionWidget(id));
        const QMetaObject *meta = page->metaObject();
        // The signal is looked up by its text signature, and indexOfSignal gives -1 when it is
        // missing. Renaming it or changing its argument would compile and fail only here.
        EXPECT_GE(meta->indexOfSignal("emitGotoFunctionWidget(int)"), 0) << id;
        // The static helpers report whether the page took the call. Reading 16 back shows that the
        // value really reached the page.
        EXPECT_TRUE(CFuncWidgetManager::setRealPreviewWndCount(page, 16)) << id;
        EXPECT_EQ(CFuncWidgetManager::realPreviewWndCount(page), 16) << id;
        EXPECT_TRUE(CFuncWidgetManager::triggerFunction(page, 2)) << id;
        delete page;
    }
    QWidget *config = CFuncWidgetManager::createFunctionPage(FW_DeviceConfig);
    EXPECT_TRUE(CFuncWidgetManager::selectDevice(config, 7));
    delete config;
    QWidget *log = CFuncWidgetManager::createFunctionPage(FW_Log);
    // A null page is allowed and answers -1, which cannot be mistaken for a window count.
    EXPECT_EQ(CFuncWidgetManager::realPreviewWndCount(nullptr), -1);
    EXPECT_EQ(CFuncWidgetManager::pageClassName(FW_Log), "CLogInfoWidget");
    EXPECT_EQ(CFuncWidgetManager::pageClassName(FunctionWidget(3)), "CRealPlayWidget");
    delete log;
}

TEST_F(MainWindowTest, TrayMenuAndExtraWindows)
{
    ASSERT_TRUE(loginAdmin());
    CFuncWidgetManager *manager = CFuncWidgetManager::Instance();
    QStringList entries;
    for (QAction *a : manager->trayMenu()->actions())
        entries << a->text();
    // The order matters as well as the texts, because the next step triggers the last entry as
    // Quit.
    EXPECT_EQ(entries, QStringList({"Hide alarm tip", "Quit"}));
    QSignalSpy quit(manager, &CFuncWidgetManager::closeAllWidget);
    manager->trayMenu()->actions().last()->trigger();
    EXPECT_EQ(quit.count(), 1);
    manager->onSetActionText("Show alarm tip");
    EXPECT_EQ(manager->alarmTipAction()->text(), "Show alarm tip");

    // The return value is not a number of closed windows: an empty list gives 1 as well.
    EXPECT_EQ(manager->closeAllSubTarvikMainWidget(), 1); // empty list
    // QPointer becomes null when its object is destroyed, so it can show that the manager deleted
    // the window itself. Once added, the window must not be deleted by the test.
    QPointer<CTarvikMainWidget> extra = new CTarvikMainWidget(nullptr, {}, MainWidgetSub);
    manager->addTarvikMainWidget(extra);
    EXPECT_EQ(manager->closeAllSubTarvikMainWidget(), 1);
    EXPECT_TRUE(extra.isNull());
    EXPECT_TRUE(manager->mainWidgets().isEmpty());

    // A main window brought back from the tray shows normal.
    CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
    window.showMinimized();
    // A context click belongs to the menu and must leave the window minimized; only the double
    // click below brings it back.
    window.OnSystemTrayClicked(QSystemTrayIcon::Context);
    EXPECT_TRUE(window.isMinimized());
    window.OnSystemTrayClicked(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(window.isMinimized());
}
