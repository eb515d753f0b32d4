// The pages and dialogs of a first day's work, as the operator sees them at 1280 x 720 and
// 1920 x 1080: the real program (its own start-up, style sheet and skin) against two simulated
// recorders. Every visible widget is walked: no text wider or taller than its room, no child
// outside its parent, no siblings over each other unless one floats by design, no button with
// neither text nor picture, no window titled by a class name; and every picture the code or the
// style sheet names is in the built skin. A screenshot of each page and dialog stays with the
// test results.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "Devsim.h"
#include "LayoutAudit.h"
#include "ModalAnswerer.h"
#include "RoadKit.h"
#include "ScreenPictures.h"
#include "TempAppFolder.h"
#include "VideoWnd/CColorControlWidget.h"
#include "VideoWnd/CDeviceTree.h"
#include "VideoWnd/CDeviceTreeView.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CMonitorWidget.h"
#include "VideoWnd/CPtzCtrlPanel.h"
#include "VideoWnd/CRealPlayWidget.h"
#include "VideoWnd/CVToolBtnPanel.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/CVideoWidget.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/QSubWidget.h"
#include "app/ProgramRun.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "devices/CChoiceGroupdlg.h"
#include "devices/CDeviceLoginDlg.h"
#include "devices/CDeviceManagerWidget.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "playback/CPlaybackRecordList.h"
#include "playback/CPlaybackSearchDevice.h"
#include "playback/CPlaybackWidget.h"
#include "widgets/CButtonPanel.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CHomeWidget.h"
#include "shell/CMainTab.h"
#include "shell/CMainTabBar.h"
#include "shell/CTarvikMainWidget.h"
#include "shell/CWizardDlg.h"

using namespace tarvik::test;
using namespace tarvik::test::road;

namespace {

// Within the test's own time-out, and room for the camera steps' bounds on a loaded run.
constexpr int kRoadMs = 500000;

const QSize kSizes[] = {QSize(1280, 720), QSize(1920, 1080)};

class AuditRoad : public ProgramRoad
{
public:
    explicit AuditRoad(Devsim &devsim)
        : ProgramRoad(kRoadMs)
        , m_devsim(devsim)
    {
        // Floating by design: the title strip and tool buttons of a cell over its picture, a
        // tab's close button over the tab, the loading cover over its page.
        for (const char *name : {"TabCloseButton", "CLoadingWidget", "VRTool", "CVRToolWidget", "QSizeGrip", "SurfaceMessage"})
            m_audit.allowOverlap(QLatin1String(name));
        m_audit.allowOutside(QStringLiteral("TabCloseButton"));
    }

    const QStringList &faults() const { return m_faults; }
    const QStringList &seenDialogs() const { return m_seenDialogs; }

private:
    static QString platform() { return QGuiApplication::platformName(); }

    void audit(QWidget *widget, const QString &name)
    {
        QApplication::processEvents();
        for (const QString &fault : m_audit.check(widget))
            m_faults << QStringLiteral("[%1] %2").arg(name, fault);
        keepScreenshot(widget, QStringLiteral("LayoutAudit-%1-%2").arg(platform(), name));
    }

    // The main window at each size: its page as the operator sees it then.
    void auditPage(const QString &name)
    {
        for (const QSize &size : kSizes) {
            m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            m_window->resize(size);
            QTest::qWait(100);
            QApplication::processEvents();
            audit(m_window, QStringLiteral("%1-%2x%3").arg(name).arg(size.width()).arg(size.height()));
        }
    }

    // Each kind of dialog is looked at once, when it first comes up.
    void auditDialog(QWidget *modal)
    {
        const QString name = QLatin1String(modal->metaObject()->className());
        if (m_seenDialogs.contains(name))
            return;
        m_seenDialogs << name;
        QTest::qWait(50);
        audit(modal, name);
    }

    bool answer(QWidget *modal) override
    {
        auditDialog(modal);
        return ProgramRoad::answer(modal);
    }

    void run() override
    {
        runSteps({
            {"home page", [this] { homePage(); }},
            {"device list", [this] { deviceList(); }},
            {"device configuration", [this] { deviceConfig(); }},
            {"live page", [this] { livePage(); }},
            {"PTZ and colour panels", [this] { panels(); }},
            {"playback", [this] { playback(); }},
            {"many tabs", [this] { manyTabs(); }},
        });
        m_onDialog = nullptr;
        m_window->close();
    }

    // ---- the pages ----

    void homePage()
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
        // The first run's wizard comes up beside the main window; it is looked at and put away.
        EXPECT_TRUE(waitFor([&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (qobject_cast<CWizardDlg *>(top) && top->isVisible()) {
                    auditDialog(top);
                    top->close();
                    return true;
                }
            }
            return false;
        })) << "the wizard comes up on a first run";
        auditPage(QStringLiteral("home"));
        // The About box, from the tab bar.
        m_onDialog = [](QWidget *modal) {
            static_cast<QDialog *>(modal)->reject();
            return true;
        };
        m_window->tabBar()->onAbout();
        m_onDialog = nullptr;
    }

    void deviceList()
    {
        m_devices = addRecorders(2, 4);
        ASSERT_EQ(m_devices.size(), 2);
        auto *page = qobject_cast<CDeviceManagerWidget *>(m_window->currentPage());
        ASSERT_NE(page, nullptr);
        auditPage(QStringLiteral("devices"));
        // The editor of a manually added device, left without saving.
        click(buttonWithText(page, QStringLiteral("Manual Add")));
    }

    void deviceConfig()
    {
        openFromHome(FW_DeviceConfig, PanelConfig);
        auto *page = qobject_cast<CDeviceConfigWidget *>(m_window->currentPage());
        ASSERT_NE(page, nullptr);
        auto *view = page->deviceTree()->findChild<CDeviceTreeView *>();
        ASSERT_NE(view, nullptr);
        view->expandAll();
        const QModelIndex device = deviceIndex(view, m_devices[0]);
        ASSERT_TRUE(device.isValid());
        ASSERT_TRUE(waitFor([&] { return viewIdle(view); }));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(device).center());
        ASSERT_TRUE(waitFor([&] { return page->currentDevice() == m_devices[0]; }));
        EXPECT_TRUE(waitFor([&] { return page->pendingReadCount() == 0; }));
        auditPage(QStringLiteral("config"));
        constexpr int kGeneralPage = 33;
        page->onFunctionSelected(kGeneralPage);
        EXPECT_TRUE(waitFor([&] { return page->pendingReadCount() == 0; }));
        auditPage(QStringLiteral("config-general"));
        page->onReturnMainPanel();
    }

    CRealPlayWidget *live() const
    {
        return qobject_cast<CRealPlayWidget *>(CFuncWidgetManager::Instance()->findFuncWidget(FW_RealPlay1));
    }

    void split(int count)
    {
        QAbstractButton *button = live()->toolPanel()->splitGroup()->button(count);
        ASSERT_NE(button, nullptr) << count;
        click(button);
        ASSERT_EQ(live()->displayWidget()->getWindowMode(), count);
    }

    void livePage()
    {
        openFromHome(FW_NextRealPlay);
        CRealPlayWidget *page = live();
        ASSERT_NE(page, nullptr);
        CDisplayWidget *display = page->displayWidget();
        split(16);
        playAllCameras();
        // Eight streams starting beside the rest of a parallel, sanitized run take their time.
        ASSERT_TRUE(waitFor([&] { return allCamerasPlay(); }, 3 * kStepMs)) << "eight cameras play";
        auditPage(QStringLiteral("live-16"));
        // "Close All Video": no cell keeps anything of its last picture.
        display->closeAllVideo();
        expectClosed(16);
        auditPage(QStringLiteral("live-closed"));
        playAllCameras();
        ASSERT_TRUE(waitFor([&] { return allCamerasPlay(); }, 3 * kStepMs)) << "eight cameras play again";
        // The second recorder goes away and refuses its account when asked again: its windows
        // say that it is offline and being reconnected.
        const long lost = m_devices[1];
        ASSERT_EQ(m_devsim.control(QStringLiteral("refuse 2 -7")), QStringLiteral("OK"));
        ASSERT_EQ(m_devsim.control(QStringLiteral("cut 2")), QStringLiteral("OK"));
        EXPECT_TRUE(waitFor([&] {
            for (int channel = 0; channel < 4; ++channel) {
                if (display->IsChannelPlaying(lost, channel))
                    return false;
            }
            return true;
        })) << "the lost recorder's windows close";
        QTest::qWait(200);
        auditPage(QStringLiteral("live-lost"));
        CGlobalLogic::Instance()->loginDevice(lost);
        EXPECT_TRUE(waitFor([&] { return display->IsChannelPlaying(lost, 0); })) << "and come back with it";
        stalledCells();
        split(4);
        expectMoving(4, "after 16 windows");
        auditPage(QStringLiteral("live-4"));
        split(1);
        auditPage(QStringLiteral("live-1"));
        split(4);
        expectMoving(4, "after one window");
        // The view name dialog of Save View.
        m_onDialog = [](QWidget *modal) {
            static_cast<QDialog *>(modal)->reject();
            return true;
        };
        click(page->toolPanel()->functionGroup()->button(1));
        // A snapshot shown for keeping.
        click(cell(0)->captureButton());
        EXPECT_TRUE(waitFor([&] { return m_seenDialogs.contains(QStringLiteral("CCaptureDialog")); }))
            << "the snapshot dialog comes up";
        m_onDialog = nullptr;
    }

    // The first recorder's streams stall: its four cells say so over no picture, and play on
    // when the data comes again.
    void stalledCells()
    {
        const auto saying = [&](bool stalled) {
            for (int index = 0; index < 4; ++index) {
                const QString said = cell(index)->surface()->message();
                if (stalled ? !said.endsWith(QLatin1String("\nNo video data, waiting...")) : !said.isEmpty())
                    return false;
            }
            return true;
        };
        ASSERT_EQ(m_devsim.control(QStringLiteral("stall 1")), QStringLiteral("OK"));
        EXPECT_TRUE(waitFor([&] { return saying(true); })) << "the stalled cells say so";
        if (platform() == QLatin1String("xcb")) {
            CVideoWnd *grid = live()->displayWidget()->grid();
            for (int index = 0; index < 4; ++index) {
                auto *frame = static_cast<CVideoFrame *>(grid->GetHWND(index));
                double share = 1.0;
                EXPECT_TRUE(waitFor([&] {
                    share = cameraPictureShare(composedPicture(frame));
                    return share < 0.01;
                }, 5000)) << "stalled cell " << index << " still shows " << int(share * 100) << "% of its last picture";
            }
        }
        auditPage(QStringLiteral("live-stalled"));
        ASSERT_EQ(m_devsim.control(QStringLiteral("thaw 1")), QStringLiteral("OK"));
        EXPECT_TRUE(waitFor([&] { return saying(false); })) << "and play on when the data comes again";
        expectMoving(4, "after the stall");
    }

    // The first count cells draw new pictures (where pictures are drawn at all: on an X server).
    void expectMoving(int count, const char *when)
    {
        if (platform() != QLatin1String("xcb"))
            return;
        CVideoWnd *grid = live()->displayWidget()->grid();
        for (int index = 0; index < count; ++index) {
            auto *frame = static_cast<CVideoFrame *>(grid->GetHWND(index));
            const quint64 drawn = frame->drawnPictures();
            EXPECT_TRUE(waitFor([&] { return frame->drawnPictures() > drawn + 2; }))
                << "cell " << index << " shows its video " << when;
        }
    }

    // Both recorders' cameras, on the sub stream, from the first window on.
    void playAllCameras()
    {
        CRealPlayWidget *page = live();
        page->displayWidget()->setActionWnd(page->GetBaseWndID());
        page->onActiveWnd(0);
        for (long device : m_devices)
            page->onPlayDevice(device, 1);
    }

    bool allCamerasPlay() const
    {
        CDisplayWidget *display = live()->displayWidget();
        return std::all_of(m_devices.begin(), m_devices.end(), [&](long id) {
            for (int channel = 0; channel < 4; ++channel) {
                if (!display->IsChannelPlaying(id, channel))
                    return false;
            }
            return true;
        });
    }

    // The first count cells are closed and, where pictures are drawn, blank on the screen.
    void expectClosed(int count)
    {
        CVideoWnd *grid = live()->displayWidget()->grid();
        for (int index = 0; index < count; ++index) {
            EXPECT_TRUE(waitFor([&] { return !cell(index)->IsPlaying(); })) << "cell " << index << " closes";
            if (platform() != QLatin1String("xcb"))
                continue;
            auto *frame = static_cast<CVideoFrame *>(grid->GetHWND(index));
            double share = 1.0;
            EXPECT_TRUE(waitFor([&] {
                share = cameraPictureShare(composedPicture(frame));
                return share < 0.01;
            }, 5000)) << "cell " << index << " still shows " << int(share * 100) << "% of its last picture";
        }
    }

    CMonitorWidget *cell(int index) const
    {
        CVideoWnd *grid = live()->displayWidget()->grid();
        return qobject_cast<CMonitorWidget *>(grid->GetVideoWidget(grid->GetHWND(index)));
    }

    void panels()
    {
        CVideoWnd *grid = live()->displayWidget()->grid();
        click(cell(0)->ptzButton());
        CPtzCtrlPanel *ptz = grid->ptzPanel();
        ASSERT_TRUE(waitFor([&] { return ptz->isVisible(); })) << "the PTZ panel opens";
        QTest::qWait(100);
        audit(ptz, QStringLiteral("ptz"));
        // "Set Tour" opens the point tour dialog.
        m_onDialog = [](QWidget *modal) {
            static_cast<QDialog *>(modal)->reject();
            return true;
        };
        for (QToolButton *button : ptz->findChildren<QToolButton *>()) {
            if (button->toolTip() == QLatin1String("Set Tour"))
                click(button);
        }
        m_onDialog = nullptr;
        EXPECT_TRUE(m_seenDialogs.contains(QStringLiteral("CPointTourDialog")));
        ptz->hide();

        CColorControlWidget *colour = grid->colorPanel();
        EXPECT_TRUE(cell(0)->colorButton()->isVisible()) << "the cell offers its colour panel";
        click(cell(0)->colorButton());
        ASSERT_TRUE(waitFor([&] { return colour->isVisible(); })) << "the colour panel opens";
        QTest::qWait(100);
        audit(colour, QStringLiteral("colour"));
        colour->hide();
    }

    void playback()
    {
        playFirstRecording(m_devices[0]);
        if (::testing::Test::HasFatalFailure())
            return;
        auto *page = qobject_cast<CPlaybackWidget *>(CFuncWidgetManager::Instance()->findFuncWidget(FW_Playback));
        CPlaybackRecordList *list = page->recordList();
        auditPage(QStringLiteral("playback"));
        m_onDialog = [](QWidget *modal) {
            static_cast<QDialog *>(modal)->reject();
            return true;
        };
        click(list->timeDownloadButton(0));
        m_onDialog = nullptr;
    }

    // A day's worth of pages open at once: thirteen tabs. Every tab lies whole on the bar or is
    // listed in its overflow menu, and the alarm tip stands on the bar's free area, over no
    // control, at every size.
    void manyTabs()
    {
        for (int id : {FW_RecordSettings, FW_Log, FW_Tour, FW_SystemConfig, FW_AlarmInfo, FW_AlarmConfig,
                       FW_UserManage, FW_RecordPlan, FW_Backup, FW_EMap, FW_NextRealPlay, FW_BatchUpgrade}) {
            if (m_window->tabBar()->tabCount() >= 13)
                break;
            m_window->onSelectedFuction(id);
            QApplication::processEvents();
        }
        CMainTabBar *bar = m_window->tabBar();
        ASSERT_GE(bar->tabCount(), 13);
        m_window->onSelectedFuction(FW_DeviceManager);
        auto *tip = CFuncWidgetManager::Instance()->findFuncWidget(FW_DesktopTip);
        if (!tip || !tip->isVisible())
            m_faults << QStringLiteral("[many tabs] the alarm tip is not on show, so where it stands goes unchecked");
        for (const QSize &size : kSizes) {
            const QString name = QStringLiteral("many-tabs-%1x%2").arg(size.width()).arg(size.height());
            m_window->resize(size);
            QTest::qWait(100);
            QApplication::processEvents();
            const int freeLeft = bar->freeArea()->geometry().left();
            for (int id : bar->visibleTabIds() + bar->hiddenTabIds()) {
                CMainTab *tab = bar->tab(id);
                if (bar->hiddenTabIds().contains(id))
                    continue;
                if (tab->geometry().right() >= freeLeft)
                    m_faults << QStringLiteral("[%1] tab %2 runs under the bar's buttons").arg(name).arg(id);
            }
            if (!bar->tab(FW_DeviceManager)->isVisible())
                m_faults << QStringLiteral("[%1] the Device Manager, the shown page, has no tab on show").arg(name);
            if (tip && tip->isVisible()) {
                const QRect placed = tip->frameGeometry();
                const QRect free(bar->freeArea()->mapToGlobal(QPoint(0, 0)), bar->freeArea()->size());
                if (placed.intersects(m_window->frameGeometry()) && !free.contains(placed))
                    m_faults << QStringLiteral("[%1] the alarm tip at (%2, %3) covers the window beside the free area (%4, %5, %6 x %7)")
                                    .arg(name)
                                    .arg(placed.x())
                                    .arg(placed.y())
                                    .arg(free.x())
                                    .arg(free.y())
                                    .arg(free.width())
                                    .arg(free.height());
            }
            audit(m_window, name);
            if (tip && tip->isVisible())
                keepTipShot(tip, name);
        }
    }

    // The window as the operator sees it, with the alarm tip painted where it floats over it.
    void keepTipShot(QWidget *tip, const QString &name)
    {
        QImage shot = m_window->grab().toImage();
        QPainter painter(&shot);
        painter.drawPixmap(tip->frameGeometry().topLeft() - m_window->mapToGlobal(QPoint(0, 0)), tip->grab());
        painter.end();
        keepScreenshot(shot, QStringLiteral("LayoutAudit-%1-%2-tip").arg(platform(), name));
    }

    Devsim &m_devsim;
    LayoutAudit m_audit;
    QList<long> m_devices;
    QStringList m_faults;
    QStringList m_seenDialogs;
};

// The main window as it opens on the screen it is shown on, under a window manager that frames
// it: the frame, title bar included, lies on the screen, and so does the live page's device
// tree, down to its bottom.
class ScreenRoad : public ProgramRoad
{
public:
    ScreenRoad()
        : ProgramRoad(kRoadMs)
    {
    }

    const QStringList &faults() const { return m_faults; }

private:
    void run() override
    {
        runSteps({
            {"the window on the screen", [this] { windowOnScreen(); }},
            {"the live page on the screen", [this] { livePageOnScreen(); }},
        });
        m_window->close();
    }

    QRect area() const { return m_window->screen()->availableGeometry(); }

    void windowOnScreen()
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
        // The first run's wizard is put away: it is not what is looked at here.
        waitFor([&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (qobject_cast<CWizardDlg *>(top) && top->isVisible()) {
                    top->close();
                    return true;
                }
            }
            return false;
        }, 5000);
        // The window manager frames the window, then the program fits the frame on the screen.
        if (!qEnvironmentVariableIsEmpty("TARVIK_WINDOW_MANAGER"))
            ASSERT_TRUE(waitFor([&] { return m_window->frameGeometry() != m_window->geometry(); }, 10000))
                << "the window manager frames the main window";
        const bool fits = waitFor([&] { return area().contains(m_window->frameGeometry()); }, 10000);
        if (!fits)
            m_faults << QStringLiteral("the main window's frame (%1, %2, %3 x %4) runs off the screen's area (%5 x %6)")
                            .arg(m_window->frameGeometry().x())
                            .arg(m_window->frameGeometry().y())
                            .arg(m_window->frameGeometry().width())
                            .arg(m_window->frameGeometry().height())
                            .arg(area().width())
                            .arg(area().height());
    }

    void livePageOnScreen()
    {
        addRecorders(1, 4);
        openFromHome(FW_NextRealPlay);
        auto *page = qobject_cast<CRealPlayWidget *>(CFuncWidgetManager::Instance()->findFuncWidget(FW_RealPlay1));
        ASSERT_NE(page, nullptr);
        CDeviceTreeWidget *tree = page->deviceTreeWidget();
        ASSERT_TRUE(waitFor([&] { return tree->isVisible(); }));
        QTest::qWait(200); // the last paint reaches the screen; for the eye only
        QApplication::processEvents();
        const QRect placed(tree->mapToGlobal(QPoint(0, 0)), tree->size());
        if (!area().contains(placed))
            m_faults << QStringLiteral("the live page's device tree (%1, %2, %3 x %4) is cut by the screen's edge")
                            .arg(placed.x())
                            .arg(placed.y())
                            .arg(placed.width())
                            .arg(placed.height());
        const QSize size = m_window->screen()->size();
        keepScreenshot(m_window->screen()->grabWindow(0).toImage(),
                       QStringLiteral("LayoutAudit-%1-screen-%2x%3").arg(QGuiApplication::platformName()).arg(size.width()).arg(size.height()));
    }

    QStringList m_faults;
};

} // namespace

TEST(LayoutAuditTest, EveryPictureTheCodeAndTheStyleSheetNameIsInTheSkin)
{
    const QString skin = binDir() + QStringLiteral("/skin/default");
    const QStringList missing = LayoutAudit::missingPictures(QString::fromLocal8Bit(qgetenv("TARVIK_SOURCE_DIR")), skin);
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(QLatin1Char('\n')));
}

TEST(LayoutAuditTest, PagesAndDialogsOfAFirstDayFitTheirRoom)
{
    TempAppFolder folder;
    Devsim::Options options;
    options.devices = 2;
    options.channels = 4;
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    prepareFolder(folder, devsim.port(), 2);

    AuditRoad road(devsim);
    const int result = tarvik::runProgram(*qApp);
    EXPECT_TRUE(road.reachedTheEnd());
    EXPECT_EQ(result, 0);
    for (const char *dialog : {"CLoginDlg", "CWizardDlg", "CAboutDialog", "CChoiceGroupdlg", "CDeviceLoginDlg",
                               "CDeviceEditDlg", "CAddViewProjectDlg", "CCaptureDialog", "CPointTourDialog",
                               "CDownloadByTimeDialog"})
        EXPECT_TRUE(road.seenDialogs().contains(QLatin1String(dialog))) << dialog << " was looked at";
    EXPECT_TRUE(road.faults().isEmpty()) << road.faults().size() << " faults:\n"
                                         << qPrintable(road.faults().join(QLatin1Char('\n')));
}

// Run on a screen of 1280 x 720 under a window manager (LayoutAuditWmTest): the main window's
// minimum and title bar are larger than that screen, and the screen wins.
TEST(LayoutAuditTest, TheMainWindowAndItsTitleBarFitTheScreen)
{
    TempAppFolder folder;
    Devsim devsim;
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    prepareFolder(folder, devsim.port(), 1);

    ScreenRoad road;
    const int result = tarvik::runProgram(*qApp);
    EXPECT_TRUE(road.reachedTheEnd());
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(road.faults().isEmpty()) << qPrintable(road.faults().join(QLatin1Char('\n')));
}
