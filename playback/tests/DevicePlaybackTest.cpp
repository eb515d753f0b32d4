// Playing a recording of a simulated recorder in the playback page: play, pause, speed,
// frame steps and seeking, with the tool bar following the reports.
#include "Devsim.h"
#include "PlaybackFixture.h"
#include "SkinShots.h"
#include "VideoWnd/CVideoWidget.h"
#include "VideoWnd/QSubWidget.h"
#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CVideoWnd.h"
#include "playback/CPlaybackRecordList.h"
#include "playback/CPlaybackToolBtnPanel.h"
#include "playback/CPlaybackWidget.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSlider>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <memory>

using tarvik::test::Devsim;
using tarvik::test::PlaybackTest;

class DevicePlayback : public PlaybackTest
{
protected:
    void destroyWidgets() override { page.reset(); }
    CPlaybackToolBtnPanel *toolBar() const { return page->findChild<CPlaybackToolBtnPanel *>(); }
    QString tip(int id) const { return toolBar()->button(id)->toolTip(); }
    // The page on the screen with the day's recordings of channel 0 of the recorder, listed.
    CPlaybackRecordList *pageWithRecordings(long device)
    {
        page = std::make_unique<CPlaybackWidget>(nullptr, 256);
        page->resize(1280, 800);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        const QDate today = QDate::currentDate();
        EXPECT_GT(m_facade->queryDeviceRecordByChannel(device, 0, QDateTime(today, QTime(0, 0)),
                                                       QDateTime(today, QTime(23, 59, 59)), 0, 0),
                  0);
        CPlaybackRecordList *list = page->recordList();
        EXPECT_TRUE(waitFor([&] { return list->model()->rowCount() > 0; }));
        return list;
    }
    QString statusText(int index) const
    {
        CVideoWnd *grid = page->displayWidget()->grid();
        CVideoWidget *cell = grid->GetVideoWidget(grid->GetHWND(index));
        return cell ? cell->surface()->message() : QString();
    }
    Devsim devsim;
    std::unique_ptr<CPlaybackWidget> page;
};

TEST_F(DevicePlayback, PlayPauseSpeedStepAndSeek)
{
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    const long device = addOnlineDevice("Yard", devsim.address(), devsim.port());
    CPlaybackRecordList *list = pageWithRecordings(device);
    ASSERT_FALSE(HasFailure());

    list->table()->selectRow(0);
    page->onPlayOrPause(); // no playback in the window: starts the selected recording
    ASSERT_TRUE(waitFor([&] { return page->displayWidget()->IsChannelPlaying(device, 0); }));
    EXPECT_EQ(page->GetActiveWndNo(), 256) << "the tool bar acts on the window that plays";
    EXPECT_EQ(page->displayWidget()->grid()->currentIndex(), 0) << "and it stays highlighted";
    ASSERT_TRUE(waitFor([&] { return page->slider()->value() > 0; })) << "the slider follows the playback";
    EXPECT_EQ(tip(CPlaybackToolBtnPanel::PlayPause), "Pause");

    page->onFastBtnClicked();
    ASSERT_TRUE(waitFor([&] { return tip(CPlaybackToolBtnPanel::Fast) == "Fast X2"; }));
    page->onSlowBtnClicked();
    ASSERT_TRUE(waitFor([&] { return tip(CPlaybackToolBtnPanel::Fast) == "Fast"; }));

    page->onPlayOrPause(); // pause
    ASSERT_TRUE(waitFor([&] { return tip(CPlaybackToolBtnPanel::PlayPause) == "Play"; }));
    const int paused = page->slider()->value();
    page->onNextFrame();
    page->onPreFrame();

    QSlider *slider = page->slider();
    const int x = slider->width() * 3 / 4;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &release);
    page->onPlayOrPause(); // resume from the new place
    ASSERT_TRUE(waitFor([&] { return slider->value() >= 700; }));
    EXPECT_NE(slider->value(), paused);

    page->onStopBtnClicked();
    ASSERT_TRUE(waitFor([&] { return !page->displayWidget()->IsChannelPlaying(device, 0); }));
}

// A recorder that goes away while its recording plays: the window says that its device is
// offline, as a live window does; a playback the operator stops says nothing.
TEST_F(DevicePlayback, AWindowWhoseRecorderGoesAwaySaysItIsOffline)
{
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    const long device = addOnlineDevice("Yard", devsim.address(), devsim.port());
    // The built skin, so that the shot shows the page as the operator sees it.
    tarvik::test::RealSkin skin(m_folder);
    CPlaybackRecordList *list = pageWithRecordings(device);
    ASSERT_FALSE(HasFailure());
    list->table()->selectRow(0);
    CDisplayWidget *display = page->displayWidget();

    page->onPlayOrPause();
    ASSERT_TRUE(waitFor([&] { return display->IsChannelPlaying(device, 0); }));
    page->onStopBtnClicked();
    ASSERT_TRUE(waitFor([&] { return !display->IsChannelPlaying(device, 0); }));
    EXPECT_EQ(statusText(0), QString());

    page->onPlayOrPause();
    ASSERT_TRUE(waitFor([&] { return display->IsChannelPlaying(device, 0); }));
    devsim.kill();
    ASSERT_TRUE(waitFor([&] { return !display->IsChannelPlaying(device, 0); }, 20000));
    EXPECT_TRUE(waitFor([&] { return statusText(0) == "Yard\nOffline"; })) << qPrintable(statusText(0));
    EXPECT_EQ(statusText(1), QString()) << "an idle window says nothing";
    page->raise();
    QTest::qWait(200);
    tarvik::test::saveShot(QGuiApplication::primaryScreen()->grabWindow(page->winId()),
                           QStringLiteral("playback-device-offline.png"));
    page.reset();
}
