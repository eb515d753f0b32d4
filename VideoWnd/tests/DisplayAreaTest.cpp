// The display area of a page: play window numbers, lazy registration, the split, cell
// buttons, the menu, full screen and the relays to its page, on the real facade and TulmoClient.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "facade/tests/FacadeFixture.h"
#include "ModalAnswerer.h"
#include "TempAppFolder.h"
#include "VideoWnd/CCommandButton.h"
#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CMonitorWidget.h"
#include "VideoWnd/CPTZButtons.h"
#include "VideoWnd/CPtzCtrlPanel.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/QSubWidget.h"
#include "core/CMainIni.h"
#include "widgets/FancyMessageBox.h"

namespace {

class DisplayAreaTest : public tarvik::test::FacadeTest
{
protected:
    // Builds a page whose windows are numbered from base, so cell i is window base + i. It has no
    // parent, which leaves the returned pointer as its only owner.
    std::unique_ptr<CDisplayWidget> makeDisplay(int base, int shown = 4, int kind = WND_TYPE_REALPLAY)
    {
        auto display = std::make_unique<CDisplayWidget>(nullptr, kind, base, shown);
        display->resize(800, 600);
        return display;
    }
    // Takes a cell index, not a play window number, and goes through the window handle by which
    // the grid looks up its cells. The grid keeps the widget.
    static CVideoWidget *cell(CDisplayWidget &d, int index) { return d.grid()->GetVideoWidget(d.grid()->GetHWND(index)); }
    static QStringList menuTexts(CDisplayWidget &d, int index)
    {
        QMenu menu;
        d.fillCellMenu(&menu, d.grid()->GetHWND(index));
        QStringList texts;
        for (QAction *a : menu.actions())
            texts << a->text();
        return texts;
    }
};

TEST_F(DisplayAreaTest, PlayWindowNumbersMapToCellsOfTheirOwnPageOnly)
{
    const struct
    {
        // The first window number of a page. The bases lie 64 apart, so each page owns the numbers
        // base to base + 63.
        int base;
        int kind;
    } pages[] = {{0, WND_TYPE_REALPLAY},   {64, WND_TYPE_REALPLAY},  {128, WND_TYPE_REALPLAY},
                 {192, WND_TYPE_REALPLAY}, {256, WND_TYPE_PLAYBACK}};
    for (const auto &page : pages) {
        SCOPED_TRACE(page.base);
        auto d = makeDisplay(page.base, 4, page.kind);
        d->setWindowMode(9);
        // The device is in the low bits and the channel in the top byte: 7 | (3 << 24) is
        // 50331655, which IsChannelPlaying(7, 3) must take apart again below.
        const long param = 7 | (3L << 24);
        // Window 6 of the neighbouring pages: base - 58 is the page before and base + 70 the page
        // after. For base 64 these are 6 and 134. A page that only took the number modulo 64 would
        // open its own cell 6.
        for (int foreign : {page.base - 58, page.base + 64 + 6, page.base + 70})
            d->onOpenVideo(foreign, param);
        for (int i = 0; i < 9; ++i)
            EXPECT_FALSE(cell(*d, i)->IsPlaying()) << "window of another page reached cell " << i;

        d->onOpenVideo(page.base + 6, param);
        EXPECT_TRUE(cell(*d, 6)->IsPlaying());
        EXPECT_EQ(d->GetVideoParam(6), param);
        EXPECT_TRUE(d->IsChannelPlaying(7, 3));
        // Closing must also reset the parameter to 0, or the cell would still name the channel it
        // showed.
        d->onCloseVideo(page.base + 6);
        EXPECT_FALSE(cell(*d, 6)->IsPlaying());
        EXPECT_EQ(d->GetVideoParam(6), 0);
    }
}

TEST_F(DisplayAreaTest, WindowsAreRegisteredTheFirstTimeTheyAreShown)
{
    auto d = makeDisplay(64);
    EXPECT_EQ(d->registeredCount(), 4);
    EXPECT_EQ(d->grid()->createdCount(), 4);
    // Going from 4 to 9 adds only the five new windows. Shrinking afterwards unregisters nothing,
    // so showing 9 again still counts 9 and no window is registered twice.
    d->setWindowMode(9);
    EXPECT_EQ(d->registeredCount(), 9);
    d->setWindowMode(4);
    d->setWindowMode(9);
    EXPECT_EQ(d->registeredCount(), 9);
    EXPECT_EQ(d->getWindowMode(), 9);
    // The signal has to lead to the same registration as a direct call of setWindowMode.
    emit d->changeWindowMode(16);
    EXPECT_EQ(d->registeredCount(), 16);
    EXPECT_EQ(d->grid()->createdCount(), 16);
    // A page has 64 windows, so a split of 65 is refused and the 16 stay.
    d->setWindowMode(65);
    EXPECT_EQ(d->getWindowMode(), 16);
}

// Global, because a Qt message handler is a plain function and cannot capture a local list.
QStringList s_warnings;

// Keeps warnings only; other messages are dropped while this handler is installed.
void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        s_warnings << text;
}

// A cell still bound when it is destroyed can be drawn into by the media thread while it goes.
TEST_F(DisplayAreaTest, ItsWindowsAreUnboundBeforeItsCellsGo)
{
    for (const int kind : {WND_TYPE_REALPLAY, WND_TYPE_PLAYBACK}) {
        SCOPED_TRACE(kind);
        auto d = makeDisplay(kind == WND_TYPE_PLAYBACK ? 256 : 0, 4, kind);
        // Grows the split first, so that windows registered later are covered along with the four
        // from the start.
        d->setWindowMode(9);
        ASSERT_EQ(d->registeredCount(), 9);
        s_warnings.clear();
        // Installed around the destruction alone and put back before the check, so only warnings
        // from tearing down the page are collected.
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        d.reset();
        qInstallMessageHandler(previous);
        EXPECT_TRUE(s_warnings.filter(QStringLiteral("destroyed while registered")).isEmpty())
            << qPrintable(s_warnings.join(QLatin1Char('\n')));
    }
}

TEST_F(DisplayAreaTest, ShrinkingTheSplitPastTheActiveCellActivatesTheFirst)
{
    auto d = makeDisplay(0, 16);
    // The window number equals the cell index here only because the base is 0.
    d->setActionWnd(10);
    EXPECT_EQ(d->currentIndex(), 10);
    // A split of 4 leaves cells 0 to 3. Cell 10 is no longer shown and cannot stay active, so the
    // choice falls back to 0.
    d->setWindowMode(4);
    EXPECT_EQ(d->currentIndex(), 0);
}

// The facade reports play window numbers; the grid counts cells from this page's base.
TEST_F(DisplayAreaTest, ResolutionAndProportionReportsFindTheirCell)
{
    auto d = makeDisplay(64);
    d->setWindowMode(9);
    // The cast relies on a live page building its cells as CMonitorWidget.
    auto *live = static_cast<CMonitorWidget *>(cell(*d, 6));
    live->proportionBox()->setCurrentIndex(1); // "Original": follow the picture
    // Window 70 on a page with base 64 is cell 6, so the surface takes 1920 / 1080, about 1.78.
    emit d->changeRealResolution(70, 1920, 1080);
    EXPECT_DOUBLE_EQ(live->surface()->wndProportion(), 1920.0 / 1080.0);
    // A square picture would give 1.0, so the unchanged 1.78 proves that the report was ignored.
    emit d->changeRealResolution(6, 800, 800); // live page 1's window 6
    EXPECT_DOUBLE_EQ(live->surface()->wndProportion(), 1920.0 / 1080.0);

    // Put back to the first entry, so the report below has something to change.
    live->proportionBox()->setCurrentIndex(0);
    emit d->videoProportionChanged(70, true);
    EXPECT_EQ(live->proportionBox()->currentIndex(), 1);
    // Window 6 would be cell -58 and window 200 cell 136; both are outside this page and must not
    // touch the box.
    emit d->videoProportionChanged(6, false);
    emit d->videoProportionChanged(200, false);
    EXPECT_EQ(live->proportionBox()->currentIndex(), 1);
}

TEST_F(DisplayAreaTest, DropsOpenOnlyKnownDevicesAndExchangeOnlyOwnWindows)
{
    ASSERT_TRUE(loginAdmin());
    // The port is unused and the device need not connect: a drop asks only whether its id is
    // known.
    const long device = m_facade->addDevice(0, 0, "127.0.0.9", tarvik::test::unusedPort(), "", "admin", "", "Gate", 0, 4, 0, 1);
    ASSERT_GT(device, 0);
    auto d = makeDisplay(64);
    QSignalSpy open(d.get(), &CDisplayWidget::openVideoByDrag);
    QSignalSpy exchange(d.get(), &CDisplayWidget::changeWindow);
    // Cell 2 of base 64, so window 66 is the target in all the signals below.
    CVideoFrame *target = cell(*d, 2)->surface()->frame();

    emit target->sig_openVideoByDrag(device, 1);
    emit target->sig_openVideoByDrag(device + 100, 1);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.at(0).at(0).toLongLong(), device);
    EXPECT_EQ(open.at(0).at(1).toInt(), 1);
    EXPECT_EQ(open.at(0).at(2).toInt(), 66);

    // Only 64 to 127 belong to this page, so 3 and 128 are dropped. 127 passes although just four
    // windows are shown: ownership counts, not visibility.
    for (int from : {65, 3, 128, 127})
        emit target->sig_changeWndByDrag(from);
    ASSERT_EQ(exchange.size(), 2);
    EXPECT_EQ(exchange.at(0).at(0).toInt(), 65);
    EXPECT_EQ(exchange.at(0).at(1).toInt(), 66);
    EXPECT_EQ(exchange.at(1).at(0).toInt(), 127);
}

// The audio button shows what the sound is after the switch, not what the click made of it.
TEST_F(DisplayAreaTest, AudioButtonShowsTheRealSoundState)
{
    auto d = makeDisplay(0);
    auto *live = static_cast<CMonitorWidget *>(cell(*d, 1));
    // The click itself switches the button on, so the page has to switch it back once opening the
    // sound has failed.
    live->audioButton()->click(); // no video in the window: the sound cannot open
    EXPECT_FALSE(live->audioButton()->isChecked());
    EXPECT_FALSE(d->grid()->SoundState(d->grid()->GetHWND(1)));
    // Using a cell's button also makes that cell the active one.
    EXPECT_EQ(d->currentIndex(), 1);
}

TEST_F(DisplayAreaTest, CloseButtonAsksThePageToStop)
{
    auto live = makeDisplay(128);
    QSignalSpy stopVideo(live.get(), &CDisplayWidget::stopVideo);
    static_cast<CMonitorWidget *>(cell(*live, 3))->closeButton()->click();
    ASSERT_EQ(stopVideo.size(), 1);
    // The page sends the play window number, 128 + 3, not the cell index.
    EXPECT_EQ(stopVideo.at(0).at(0).toInt(), 131);

    auto playback = makeDisplay(256, 4, WND_TYPE_PLAYBACK);
    QSignalSpy stop(playback.get(), &CDisplayWidget::stop);
    // The signal is raised on the grid itself, with the handle and button a cell would report. A
    // playback page answers with stop instead of stopVideo.
    emit playback->grid()->wndBtnClicked(playback->grid()->GetHWND(2), BTN_CLOSE);
    EXPECT_EQ(stop.size(), 1);
}

TEST_F(DisplayAreaTest, RecordWithoutDiskOffersTheRecordSettings)
{
    // The folder named in the box further down lies under this user's name, so the login comes
    // first.
    ASSERT_TRUE(loginAdmin());
    auto d = makeDisplay(0);
    QSignalSpy go(d.get(), &CDisplayWidget::gotoFunctionWidget);
    auto *live = static_cast<CMonitorWidget *>(cell(*d, 0));
    live->recordButton()->click(); // the box is answered with its default, "Yes"
    ASSERT_EQ(go.size(), 1);
    EXPECT_EQ(go.at(0).at(0).toInt(), 8);
    EXPECT_FALSE(live->recordButton()->isChecked());
    const QString asked = tarvik::test::ModalAnswerer::instance().takeSeenTexts().join("\n");
    EXPECT_TRUE(asked.contains("No disk has been set yet, go to set?")) << qPrintable(asked);
    // The recording goes on without a disk: the box says where its file goes.
    EXPECT_TRUE(asked.contains("This recording goes to " + m_folder.filePath("data/users/admin/records") + "."))
        << qPrintable(asked);
}

TEST_F(DisplayAreaTest, MenuOffersWhatTheGridAndCellAllow)
{
    auto live = makeDisplay(0);
    EXPECT_EQ(menuTexts(*live, 1), QStringList());
    // The parameter 5 means device 5, channel 0. One playing window is enough for an idle cell to
    // offer "Close All Video"; "Close Video" needs the cell itself to play.
    live->onOpenVideo(0, 5);
    EXPECT_EQ(menuTexts(*live, 1), QStringList({"Close All Video"}));
    EXPECT_EQ(menuTexts(*live, 0), QStringList({"Close All Video", "Close Video"}));

    auto playback = makeDisplay(256, 4, WND_TYPE_PLAYBACK);
    EXPECT_EQ(menuTexts(*playback, 0), QStringList());
    playback->onOpenVideo(256, 5);
    // A playback cell has no "Close All Video" but offers "Audio". The positions 0 and 1 used
    // below follow this order.
    EXPECT_EQ(menuTexts(*playback, 0), QStringList({"Close Video", "Audio"}));

    QSignalSpy stop(playback.get(), &CDisplayWidget::stop);
    // onMenuTriggered is given only the action, so the cell it is meant for is made active first.
    playback->grid()->SetActiveWnd(0);
    QMenu menu;
    playback->fillCellMenu(&menu, playback->grid()->GetHWND(0));
    playback->onMenuTriggered(menu.actions().at(0));
    EXPECT_EQ(stop.size(), 1);

    QAction *audio = menu.actions().at(1);
    // Does what a click on a checkable entry would do before the handler runs.
    audio->setChecked(true);
    playback->onMenuTriggered(audio);
    EXPECT_FALSE(playback->grid()->SoundState(playback->grid()->GetHWND(0))) << "the sound did not open";
}

TEST_F(DisplayAreaTest, FullScreenEndsWithEscapeOnly)
{
    auto d = makeDisplay(0);
    d->show();
    QSignalSpy left(d.get(), &CDisplayWidget::setWndModeNum);
    QTest::keyClick(d->grid(), Qt::Key_Escape);
    EXPECT_EQ(left.size(), 0) << "Esc outside full screen does nothing";

    d->onShowFullScreen(true);
    EXPECT_TRUE(d->isFullScreen());
    // For full screen the grid becomes a window of its own; it has to return into the page
    // afterwards, as the last check shows.
    EXPECT_TRUE(d->grid()->isWindow());
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Press the key 'ESC' to exit the full screen");
    // The window system may maximize the grid some time after the call, so the test waits up to
    // five seconds before it sends the key.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->grid()->isMaximized(); }, 5000));
    QTest::keyClick(d->grid(), Qt::Key_Escape);
    EXPECT_EQ(left.size(), 1);
    EXPECT_FALSE(d->isFullScreen());
    EXPECT_FALSE(d->grid()->isWindow());
}

TEST_F(DisplayAreaTest, PtzButtonNeedsTheUsersRight)
{
    auto d = makeDisplay(0);
    QSignalSpy shown(d.get(), &CDisplayWidget::showPtzWidget);
    // Nobody is logged in yet, so the click may only show the notice. After the login the same
    // button opens the panel.
    static_cast<CMonitorWidget *>(cell(*d, 0))->ptzButton()->click();
    EXPECT_EQ(shown.size(), 0);
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "No Power!");

    ASSERT_TRUE(loginAdmin());
    static_cast<CMonitorWidget *>(cell(*d, 0))->ptzButton()->click();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(d->grid()->ptzPanel()->isVisible());
}

// With the automatic stream switch on, only a window that plays asks for another stream.
TEST_F(DisplayAreaTest, DoubleClickOnAnIdleWindowAsksForNoStream)
{
    ASSERT_TRUE(loginAdmin());
    // Written before the page is created, so the setting is in place whenever the page reads it.
    CMainIni::writeSetting(CMainIni::userSettingsFile("admin"), "Monitor/AutoStream", true);
    auto d = makeDisplay(0);
    d->show();
    QSignalSpy grid(d->grid(), &CVideoWnd::sig_DoubleClickChangedStreamType);
    QSignalSpy stream(d.get(), &CDisplayWidget::changeStream);
    QTest::mouseDClick(cell(*d, 1)->surface(), Qt::LeftButton, {}, QPoint(10, 30));
    // The grid passes on every double-click; it is the page that must hold it back when the window
    // is idle.
    EXPECT_EQ(grid.size(), 1);
    EXPECT_EQ(stream.size(), 0);
}

// A held direction stops on the window where it started, also when the panel hides.
TEST_F(DisplayAreaTest, PtzStopGoesToTheWindowWhereThePressBegan)
{
    auto d = makeDisplay(64);
    QStringList sent;
    // The lambda runs directly inside the emission, so ptzWindow() is read at the moment of
    // sending. Each entry reads "command,value@window".
    QObject::connect(d.get(), &CDisplayWidget::ptzControl, [&](int command, int value) {
        sent << QString("%1,%2@%3").arg(command).arg(value).arg(d->ptzWindow());
    });
    CPtzCtrlPanel *panel = d->grid()->ptzPanel();
    panel->show();
    auto *left = qobject_cast<CCommandButton *>(panel->directionPad()->childAt(10, 46));
    // qobject_cast gives null if another widget, or none, lies at that spot; the presses below
    // need the button.
    ASSERT_TRUE(left);

    // Pressed on 65 and released after the switch to 67: both the start and the stop must name 65,
    // or the first camera would go on turning.
    d->setActionWnd(65);
    QTest::mousePress(left, Qt::LeftButton, {}, QPoint(10, 46));
    d->setActionWnd(67);
    QTest::mouseRelease(left, Qt::LeftButton, {}, QPoint(10, 46));
    // No direction is held now, so the speed goes to the active window 67.
    panel->speedSlider()->setValue(3);

    QTest::mousePress(left, Qt::LeftButton, {}, QPoint(10, 46));
    d->setActionWnd(66);
    // Hiding stands in for the release that never comes. The stop goes to 67, where the press
    // began, although 66 is active by now.
    panel->hide();
    EXPECT_EQ(sent.join(";"), "2,1@65;2,0@65;24,3@67;2,1@67;2,0@67")
        << "latched windows: " << sent.join(";").toStdString();
}

} // namespace
