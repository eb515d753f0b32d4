// The program's main road, end to end: Tarvik's own start-up path (runProgram, as the executable
// runs it) in this process, against two simulated recorders on loopback, driven through its own
// widgets. Log in, find and add both recorders, open four channels and watch them move, steer a
// camera, take a snapshot, take in an alarm, lose a recorder and get it back, search a
// recording, play it, download it by time, log out. Screenshots of five pages stay with the
// test results.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

#include "Devsim.h"
#include "RoadKit.h"
#include "MediaChecks.h"
#include "ModalAnswerer.h"
#include "TempAppFolder.h"
#include "VideoWnd/CDeviceTree.h"
#include "VideoWnd/CDeviceTreeView.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CMonitorWidget.h"
#include "VideoWnd/VideoWndTypes.h"
#include "VideoWnd/CPTZButtons.h"
#include "VideoWnd/CPtzCtrlPanel.h"
#include "VideoWnd/CRealPlayWidget.h"
#include "VideoWnd/CVToolBtnPanel.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/CVideoWidget.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/CCommandButton.h"
#include "VideoWnd/QSubWidget.h"
#include "core/CMainIni.h"
#include "app/ProgramRun.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "devices/CChoiceGroupdlg.h"
#include "devices/CDeviceLoginDlg.h"
#include "devices/CDeviceManagerWidget.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "playback/CDownloadByTimeDialog.h"
#include "playback/CPlaybackRecordList.h"
#include "playback/CPlaybackSearchDevice.h"
#include "playback/CPlaybackToolBtnPanel.h"
#include "playback/CPlaybackWidget.h"
#include "widgets/CButtonPanel.h"
#include "shell/CCaptureDialog.h"
#include "shell/CDesktopInfoTipWidget.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CHomeWidget.h"
#include "shell/CTarvikMainWidget.h"
#include "widgets/FancyMessageBox.h"

using namespace tarvik::test;
using namespace tarvik::test::road;

namespace {

// In milliseconds, so five minutes, handed to ProgramRoad as its limit. Single waits inside the
// steps pass a limit of their own or take waitFor's default.
constexpr int kRoadMs = 300000;

// Puts the road's name before the page's, so "home" is kept as "MainRoad-home". The call must stay
// qualified with road::, because an unqualified name would find this function first and not the
// one it forwards to.
void keepScreenshot(QWidget *window, const char *page)
{
    road::keepScreenshot(window, QStringLiteral("MainRoad-%1").arg(QLatin1String(page)));
}

// The road, run inside the program's event loop once its main window is up.
class MainRoad : public ProgramRoad
{
public:
    // Both arguments are kept as references, so the folder and the simulator have to outlive the
    // road; the test declares them before it.
    MainRoad(const TempAppFolder &folder, Devsim &devsim)
        : ProgramRoad(kRoadMs)
        , m_folder(folder)
        , m_devsim(devsim)
    {
    }

    bool loggedOut() const { return m_loggedOut; }

private:
    // The order of the steps is fixed by what they leave behind. addBothRecorders fills m_devices,
    // liveVideo opens the windows that the steering, snapshot and both outage steps use, and
    // playback leaves the record list that downloadByTime reads. A new step belongs after the ones
    // whose state it needs.
    void run() override
    {
        runSteps({
            {"home page", [this] { homePage(); }},
            {"finding and adding both recorders", [this] { addBothRecorders(); }},
            {"four channels of live video", [this] { liveVideo(); }},
            {"steering a camera", [this] { steerCamera(); }},
            {"a snapshot", [this] { snapshot(); }},
            {"an alarm", [this] { alarm(); }},
            {"a recorder lost and back", [this] { reconnect(); }},
            {"a recorder silent past the keep-alive", [this] { silentOutage(); }},
            {"a recorder's configuration", [this] { deviceConfig(); }},
            {"playing a recording", [this] { playback(); }},
            {"downloading by time", [this] { downloadByTime(); }},
        });
        logout();
    }

    // ---- the steps ----

    void homePage()
    {
        // A failed ASSERT returns from the step method it stands in and from nothing above it, so
        // the lines below it may rely on what it checked.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
        EXPECT_EQ(m_window->currentPage(), m_window->homeWidget());
        keepScreenshot(m_window, "home");
    }

    void addBothRecorders()
    {
        QStringList asked;
        // The dialogs answered on the way are collected in asked, and their order counts: the
        // group is chosen first, then the login is filled in.
        m_devices = addRecorders(2, 4, &asked);
        EXPECT_EQ(asked, (QStringList{QStringLiteral("group"), QStringLiteral("login")}));
        // Later steps index m_devices[0] and m_devices[1] without a check of their own, so the
        // count has to be fatal here.
        ASSERT_EQ(m_devices.size(), 2);
        QStandardItemModel *added = CModelManager::Instance()->getModel(ModelAddedDeviceList);
        // Each row gets its recorder's version from the status the client asks for.
        constexpr int kVersionColumn = 4;
        // The versions arrive after the rows do, hence the wait. A row that is not there yet gives
        // an invalid index, whose data reads as an empty string, so it is waited for like an empty
        // cell.
        EXPECT_TRUE(waitFor([&] {
            return !added->index(0, kVersionColumn).data().toString().isEmpty()
                && !added->index(1, kVersionColumn).data().toString().isEmpty();
        })) << "versions: " << qPrintable(added->index(0, kVersionColumn).data().toString()) << " / "
            << qPrintable(added->index(1, kVersionColumn).data().toString());
        keepScreenshot(m_window, "devices");
    }

    // Null when the page is not found or is of another class. liveVideo asserts it once, and the
    // later steps use the result directly.
    CRealPlayWidget *livePage() const
    {
        return qobject_cast<CRealPlayWidget *>(CFuncWidgetManager::Instance()->findFuncWidget(FW_RealPlay1));
    }

    // Cells count from 0. The static_cast checks nothing at run time and passes a null on, so
    // callers assert the pointer before they use it.
    CVideoFrame *frameOf(int cell) const
    {
        CVideoWnd *grid = livePage()->displayWidget()->grid();
        return static_cast<CVideoFrame *>(grid->GetHWND(cell));
    }

    void liveVideo()
    {
        openFromHome(FW_NextRealPlay);
        CRealPlayWidget *page = livePage();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(m_window->currentPage(), page);
        // The split group's button with id 4 is the four-window layout; the mode is read back
        // before cells 0 to 3 are used.
        click(page->toolPanel()->splitGroup()->button(4));
        ASSERT_EQ(page->displayWidget()->getWindowMode(), 4);

        // Two channels of each recorder, each by a double click in the device tree.
        CDeviceTreeView *view = page->deviceTreeWidget()->deviceTree()->view();
        ASSERT_NE(view, nullptr);
        // The rows of a collapsed branch have no rectangle on screen, so the tree is opened before
        // channel rows are looked up and clicked.
        view->expandAll();
        for (int cell = 0; cell < 4; ++cell) {
            // Cells 0, 1, 2, 3 take recorders 0, 0, 1, 1 and channels 0, 1, 0, 1. The first
            // recorder thus fills cells 0 and 1 with the channel number equal to the cell number,
            // which reconnect and silentOutage build on.
            const long device = m_devices[cell / 2];
            const int channel = cell % 2;
            // Chosen before the double click, so that the channel opens in this cell and not in
            // the one used last.
            page->displayWidget()->setActionWnd(cell);
            const QModelIndex index = channelIndex(view, device, channel);
            ASSERT_TRUE(index.isValid()) << cell;
            // The rectangle below is in viewport coordinates, so the row has to be scrolled into
            // view first or the click would fall outside the visible part.
            view->scrollTo(index);
            const QPoint at = view->visualRect(index).center();
            doubleClick(view, at);
            // Each channel must be playing before the next turn moves the action window on.
            ASSERT_TRUE(waitFor([&] { return page->displayWidget()->IsChannelPlaying(device, channel); }))
                << "cell " << cell;
        }

        // Pictures of the main stream's size whose content changes.
        for (int cell = 0; cell < 4; ++cell) {
            CVideoFrame *frame = frameOf(cell);
            ASSERT_NE(frame, nullptr);
            // More than two drawn pictures show a running stream and not just a first frame that
            // stands still.
            ASSERT_TRUE(waitFor([&] { return frame->hasPicture() && frame->drawnPictures() > 2; }))
                << "cell " << cell << " draws pictures";
            EXPECT_EQ(frame->pictureWidth(), 704) << cell;
            EXPECT_EQ(frame->pictureHeight(), 576) << cell;
            const QImage first = frame->grabFramebuffer();
            // A blank or one-coloured window also yields an image, so a real picture is told by
            // having more than eight colours.
            EXPECT_GT(distinctColours(first), 8) << "cell " << cell << " shows a picture";
            // The grab is repeated until it differs from the first one, for up to ten seconds.
            EXPECT_TRUE(waitFor([&] { return frame->grabFramebuffer() != first; }, 10000))
                << "cell " << cell << " moves";
        }
        keepScreenshot(m_window, "live");
    }

    // Looks the window up by its own index and not by its place in the list. Null when no window
    // has that index or when it is not a CMonitorWidget.
    CMonitorWidget *cellOf(int index) const
    {
        for (CVideoWidget *cell : livePage()->displayWidget()->grid()->GetAllWnd()) {
            if (cell->GetWinIndex() == index)
                return qobject_cast<CMonitorWidget *>(cell);
        }
        return nullptr;
    }

    // Asks the simulator, not the client, where the camera points. The simulator counts recorders
    // from 1 and channels from 0, so m_devices[0] is its recorder 1. From a reply holding "pan=12
    // tilt=3", the first cut leaves "12 tilt=3" and the second "12"; a reply without "pan=" gives
    // 0.
    int pan(int device, int channel)
    {
        const QString report = m_devsim.control(QStringLiteral("ptz %1 %2").arg(device).arg(channel));
        return report.section(QStringLiteral("pan="), 1).section(QLatin1Char(' '), 0, 0).toInt();
    }

    // The first window's camera turns right while the pad's right sector is held, and stops when
    // it is let go.
    void steerCamera()
    {
        CMonitorWidget *cell = cellOf(0);
        ASSERT_NE(cell, nullptr);
        CPtzCtrlPanel *panel = livePage()->displayWidget()->grid()->ptzPanel();
        ASSERT_NE(panel, nullptr);
        click(cell->ptzButton());
        ASSERT_TRUE(waitFor([&] { return panel->isVisible(); })) << "the PTZ panel opens";
        CCommandButton *right = nullptr;
        // The button is found by the command it carries, so the search does not depend on captions
        // or on the pad's layout.
        for (CCommandButton *button : panel->directionPad()->findChildren<CCommandButton *>()) {
            if (button->command() == PTZ_RIGHT)
                right = button;
        }
        ASSERT_NE(right, nullptr);
        const int before = pan(1, 0);
        // A masked widget takes the mouse only within its shape, and the middle of its full
        // rectangle may lie outside that. The point therefore comes from the mask's bounding box;
        // an empty mask means the widget has none, and the rectangle serves.
        const QPoint inside = right->mask().isEmpty() ? right->rect().center() : right->mask().boundingRect().center();
        // Press and release are sent separately, so the button stays held for as long as the wait
        // for the turn lasts.
        QTest::mousePress(right, Qt::LeftButton, {}, inside);
        EXPECT_TRUE(waitFor([&] { return pan(1, 0) != before; }))
            << "the camera turns: " << qPrintable(m_devsim.control(QStringLiteral("ptz 1 0")));
        QTest::mouseRelease(right, Qt::LeftButton, {}, inside);
        // Holds because no earlier step steers this camera, so its pan is still at the start value
        // of 0.
        EXPECT_EQ(pan(1, 1), 0) << "the other camera stays";
        panel->hide();
    }

    // The first window's picture, shown for saving and kept on disk.
    void snapshot()
    {
        CMonitorWidget *cell = cellOf(0);
        ASSERT_NE(cell, nullptr);
        QString path;
        QSize size;
        // The handler writes to this method's locals through references and must be taken out
        // before they go. It answers false for a dialog of another class and true once it has
        // pressed Save.
        m_onDialog = [&](QWidget *modal) {
            auto *dialog = qobject_cast<CCaptureDialog *>(modal);
            if (!dialog)
                return false;
            // Path and picture size are copied out before Save is pressed, since the dialog may be
            // gone afterwards.
            path = dialog->picturePath();
            size = dialog->picture().size();
            click(buttonWithText(dialog, QStringLiteral("Save")));
            return true;
        };
        click(cell->captureButton());
        EXPECT_TRUE(waitFor([&] { return !path.isEmpty(); })) << "the snapshot is shown: " << qPrintable(notice());
        // Cleared before the ASSERT below, which could otherwise leave the method with the handler
        // still pointing at dead locals.
        m_onDialog = nullptr;
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(size, QSize(704, 576));
        const QImage saved(path);
        EXPECT_FALSE(saved.isNull()) << qPrintable(path);
        EXPECT_GT(distinctColours(saved), 8) << "the snapshot holds the picture";
        EXPECT_TRUE(path.startsWith(m_folder.path())) << "kept in the application's folder: " << qPrintable(path);
    }

    // Alarm inputs are taken in and sounded only once the operator asks for it.
    void alarm()
    {
        constexpr int kAlarmInput = 1;
        EXPECT_FALSE(CMainIni::isEnableIOAlarm()) << "off on a first run";
        EXPECT_FALSE(CMainIni::isEnableSoundIOAlarm()) << "off on a first run";
        // Both settings go on before the alarm is raised, and they stay on for the steps that
        // follow.
        CMainIni::EnableIOAlarm(true);
        CMainIni::EnableSoundIOAlarm(true);

        auto *tip = qobject_cast<CDesktopInfoTipWidget *>(CFuncWidgetManager::Instance()->getFuncWidget(FW_DesktopTip));
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(tip->isVisible()) << "the alarm tip is on the desktop";
        QStandardItemModel *alarms = CModelManager::Instance()->getModel(ModelAlarmList);
        // The checks count from the rows already there, so alarms listed earlier do not disturb
        // them.
        const int rowsBefore = alarms->rowCount();
        // The 2 in the command is the channel counted from zero; the list shows the same channel
        // as "3".
        ASSERT_EQ(m_devsim.control(QStringLiteral("alarm 1 %1 2 1").arg(kAlarmInput)), QStringLiteral("OK"));
        ASSERT_TRUE(waitFor([&] { return alarms->rowCount() == rowsBefore + 1; })) << "the alarm is listed";
        const int row = alarms->rowCount() - 1;
        QStringList cells;
        for (int column = 0; column < alarms->columnCount(); ++column)
            cells << alarms->index(row, column).data().toString();
        // These texts are compared letter for letter, so a changed wording in the program has to
        // be changed here too. A missing column reads as an empty string through value() and fails
        // the check without a crash.
        EXPECT_EQ(cells.value(1), QStringLiteral("Unprocess"));
        EXPECT_EQ(cells.value(2), QStringLiteral("Exteranl Happen"));
        EXPECT_EQ(cells.value(5), QStringLiteral("3")) << "the third channel";
        EXPECT_TRUE(waitFor([&] { return tip->countText() == QStringLiteral("%1").arg(rowsBefore + 1); }))
            << "the tip counts it: " << qPrintable(tip->countText());
        EXPECT_NE(CGlobalLogic::Instance()->alarmSound(kAlarmInput), nullptr) << "the alarm sound was asked for";
        // Where no sound server runs the operator is told so, once: no complaint of the steps after.
        QCoreApplication::processEvents();
        // Only this exact message is cleared. Any other notice stays, and deviceConfig, which
        // expects none, would then report it.
        if (notice() == QStringLiteral("No sound can be played: no sound server was found."))
            FancyMessageBox::Instance()->clear();
    }

    // A recorder that drops its link loses its windows, and gets them back with its link.
    void reconnect()
    {
        CDisplayWidget *display = livePage()->displayWidget();
        const long lost = m_devices[0];
        ASSERT_EQ(m_devsim.control(QStringLiteral("cut 1")), QStringLiteral("OK"));
        // Both windows must be seen closed first. Without this wait the one for their return could
        // succeed at once on windows that had not closed yet.
        ASSERT_TRUE(waitFor([&] { return !display->IsChannelPlaying(lost, 0) && !display->IsChannelPlaying(lost, 1); }))
            << "the lost recorder's windows close";
        EXPECT_TRUE(display->IsChannelPlaying(m_devices[1], 0)) << "the other recorder plays on";
        EXPECT_TRUE(display->IsChannelPlaying(m_devices[1], 1));
        ASSERT_TRUE(waitFor([&] { return display->IsChannelPlaying(lost, 0) && display->IsChannelPlaying(lost, 1); }))
            << "the windows reopen once the recorder is back";
        for (int cell = 0; cell < 2; ++cell) {
            // The value packs the recorder's handle in the low 24 bits and the channel above them:
            // handle 5 with channel 1 is 0x01000005, which splits into 5 and 1. Comparing the
            // channel with the cell works because liveVideo gave cells 0 and 1 the channels 0 and
            // 1.
            const long param = display->GetVideoParam(cell);
            EXPECT_EQ(param & 0xFFFFFF, lost) << "cell " << cell << " shows its own recorder again";
            EXPECT_EQ(int(param >> 24), cell) << "cell " << cell << " shows its own camera again";
            CVideoFrame *frame = frameOf(cell);
            ASSERT_NE(frame, nullptr);
            // The counter is compared with its value at this moment, so at least three new
            // pictures are needed and those drawn before do not count.
            const quint64 drawn = frame->drawnPictures();
            EXPECT_TRUE(waitFor([&] { return frame->drawnPictures() > drawn + 2u; })) << "cell " << cell << " moves again";
        }
    }
    // A recorder frozen as by a pulled cable: the stalled windows say so first, the keep-alive then
    // drops the link and closes them, and once the recorder answers again they reopen in their own
    // cells.
    void silentOutage()
    {
        CDisplayWidget *display = livePage()->displayWidget();
        const long lost = m_devices[0];
        // The step starts from playing windows; otherwise the wait for them to close would prove
        // nothing.
        ASSERT_TRUE(waitFor([&] { return display->IsChannelPlaying(lost, 0) && display->IsChannelPlaying(lost, 1); }));
        ASSERT_EQ(m_devsim.control(QStringLiteral("freeze 1")), QStringLiteral("OK"));
        ASSERT_TRUE(waitFor([&] { return !display->IsChannelPlaying(lost, 0) && !display->IsChannelPlaying(lost, 1); },
                            40000))
            << "the lost recorder's windows close";
        Tulmo_DeviceInfo info;
        // Closed windows do not yet mean a dropped link, so the client's own record is asked as
        // well. The recorder is thawed only after it reads offline, which makes the return below a
        // true reconnection and not a mere pause.
        ASSERT_TRUE(waitFor([&] { return Tulmo_Client_GetDeviceInfo(lost, &info) == 1 && info.online == 0; }, 40000))
            << "the keep-alive drops the silent recorder";
        ASSERT_EQ(m_devsim.control(QStringLiteral("thaw 1")), QStringLiteral("OK"));
        ASSERT_TRUE(waitFor([&] { return display->IsChannelPlaying(lost, 0) && display->IsChannelPlaying(lost, 1); },
                            40000))
            << "the windows reopen once the recorder answers again";
        for (int cell = 0; cell < 2; ++cell) {
            const long param = display->GetVideoParam(cell);
            EXPECT_EQ(param & 0xFFFFFF, lost) << "cell " << cell << " shows its own recorder again";
            EXPECT_EQ(int(param >> 24), cell) << "cell " << cell << " shows its own camera again";
        }
    }

    // The first recorder chosen in the configuration page's tree: its records are read.
    void deviceConfig()
    {
        openFromHome(FW_DeviceConfig, PanelConfig);
        auto *page = qobject_cast<CDeviceConfigWidget *>(m_window->currentPage());
        ASSERT_NE(page, nullptr) << "the configuration page is shown";
        auto *view = page->deviceTree()->findChild<CDeviceTreeView *>();
        ASSERT_NE(view, nullptr);
        view->expandAll();
        const QModelIndex device = deviceIndex(view, m_devices[0]);
        ASSERT_TRUE(device.isValid());
        // The click position is measured only after the view has come to rest, so that it still
        // matches the row when the click arrives.
        ASSERT_TRUE(waitFor([&] { return viewIdle(view); }));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(device).center());
        // The choice is awaited before the pending reads, because a count of zero says something
        // about this recorder only once it is the current one.
        ASSERT_TRUE(waitFor([&] { return page->currentDevice() == m_devices[0]; })) << "the recorder is chosen";
        EXPECT_TRUE(waitFor([&] { return page->pendingReadCount() == 0; })) << "its records are read";
        EXPECT_EQ(notice(), QString()) << "no complaint";
        keepScreenshot(m_window, "config");
    }

    CPlaybackWidget *playbackPage() const
    {
        return qobject_cast<CPlaybackWidget *>(CFuncWidgetManager::Instance()->findFuncWidget(FW_Playback));
    }

    // Today's recordings of the first recorder's first camera, the first one played.
    void playback()
    {
        playFirstRecording(m_devices[0]);
        // An ASSERT inside the helper returns from the helper alone, so the failure has to be
        // asked for here before the page is used. The question covers the whole test so far, not
        // just the last call.
        if (::testing::Test::HasFatalFailure())
            return;
        CDisplayWidget *display = playbackPage()->displayWidget();
        auto *frame = static_cast<CVideoFrame *>(display->grid()->GetHWND(0));
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(waitFor([&] { return frame->hasPicture() && frame->drawnPictures() > 2; }))
            << "the recording is drawn";
        const QImage shown = frame->grabFramebuffer();
        EXPECT_GT(distinctColours(shown), 8) << "the recording shows a picture";
        EXPECT_TRUE(waitFor([&] { return frame->grabFramebuffer() != shown; })) << "the recording moves";
        keepScreenshot(m_window, "playback");
    }

    // A minute of the first recording, chosen in its dialog, arrives as a file media tools read.
    void downloadByTime()
    {
        CPlaybackRecordList *list = playbackPage()->recordList();
        ASSERT_GT(list->model()->rowCount(), 0);
        const QString folder = CGlobalLogic::Instance()->getDownloadPath();
        ASSERT_FALSE(folder.isEmpty());
        // Taken before the download starts; the new file is found later as the difference from
        // this list.
        const QStringList before = filesBelow(folder);
        bool asked = false;
        m_onDialog = [&](QWidget *modal) {
            auto *dialog = qobject_cast<CDownloadByTimeDialog *>(modal);
            if (!dialog)
                return false;
            asked = true;
            const QList<QDateTimeEdit *> times = dialog->findChildren<QDateTimeEdit *>();
            if (times.size() != 2)
                return false;
            // The first field is the start and the second the end, so a recording from 10:00:00 is
            // asked for up to 10:01:00.
            times[1]->setDateTime(times[0]->dateTime().addSecs(60));
            click(buttonWithText(dialog, QStringLiteral("Download")));
            return true;
        };
        // The dialog is answered while this click is still running, which is why asked is checked
        // right after it without a wait.
        click(list->timeDownloadButton(0));
        m_onDialog = nullptr;
        ASSERT_TRUE(asked) << "the span is asked for";
        // Reads the state from the model on each call, so the wait sees changes; 2 is the state of
        // a finished span.
        const auto spanState = [&] { return list->model()->item(0, 0)->data(CPlaybackRecordList::SpanStateRole).toInt(); };
        ASSERT_TRUE(waitFor([&] { return spanState() == 2; }, 2 * kStepMs))
            << "the span download ends: " << spanState() << " " << qPrintable(notice());
        EXPECT_FALSE(list->isDownloadRunning());
        QStringList added;
        for (const QString &file : filesBelow(folder)) {
            if (!before.contains(file))
                added << file;
        }
        // Exactly one new file is expected, so a leftover part file or a second copy fails here.
        ASSERT_EQ(added.size(), 1) << qPrintable(added.join(QLatin1Char(' ')));
        EXPECT_TRUE(ffprobeReads(added.first(), kStepMs)) << qPrintable(added.first());
        EXPECT_TRUE(added.first().startsWith(m_folder.path())) << qPrintable(added.first());
    }

    void logout()
    {
        m_onDialog = nullptr;
        // Empties the texts gathered by the earlier steps, so that the list taken after the close
        // holds only what the close itself asked.
        ModalAnswerer::instance().takeSeenTexts();
        if (m_window)
            m_window->close();
        const QStringList asked = ModalAnswerer::instance().takeSeenTexts();
        EXPECT_EQ(asked.size(), 1) << "the close is asked once";
        if (!asked.isEmpty())
            EXPECT_TRUE(asked.first().startsWith(QStringLiteral("Do you want to close"))) << qPrintable(asked.first());
        // Stays false when the window is still visible, for example after a declined close, and
        // also when there was no window.
        m_loggedOut = m_window && !m_window->isVisible();
    }

    const TempAppFolder &m_folder;
    Devsim &m_devsim;
    // Recorder handles in the order they were added; index 0 is the recorder the simulator calls
    // 1.
    QList<long> m_devices;
    bool m_loggedOut = false;
};

} // namespace

TEST(MainRoadTest, FromTheLoginThroughLiveVideoAlarmsAndPlaybackToTheLogout)
{
    TempAppFolder folder;
    Devsim::Options options;
    options.devices = 2;
    options.channels = 4;
    Devsim devsim(options);
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    // Needs the simulator's port, so it comes after the start, and it has to be done before the
    // program runs on this folder.
    prepareFolder(folder, devsim.port(), 2);

    // Starts at a value that cannot pass the final check for 0.
    int result = -1;
    {
        // The road is not passed to runProgram; it only has to exist while the program runs, since
        // its steps are carried out inside that call. Its results are read before the block ends
        // and it goes.
        MainRoad road(folder, devsim);
        result = tarvik::runProgram(*qApp);
        EXPECT_TRUE(road.reachedTheEnd());
        EXPECT_TRUE(road.loggedOut());
    }
    EXPECT_EQ(result, 0);
}
