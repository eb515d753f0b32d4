// Playing a recording of a simulated recorder in the playback page: play, pause, speed,
// frame steps and seeking, with the tool bar following the reports.
#include "Devsim.h"
#include "PlaybackFixture.h"
#include "ScreenPictures.h"
#include "SkinShots.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/CVideoWidget.h"
#include "VideoWnd/QSubWidget.h"
#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CVideoWnd.h"
#include "playback/CPlaybackRecordList.h"
#include "playback/CPlaybackToolBtnPanel.h"
#include "playback/CPlaybackWidget.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <functional>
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
    // The first recording of the recorder's first camera playing in window 256, on the built
    // skin so that shots show the page as the operator sees it; its position reports followed.
    CDisplayWidget *playingFirstRecording(long device)
    {
        skin = std::make_unique<tarvik::test::RealSkin>(m_folder);
        CPlaybackRecordList *list = pageWithRecordings(device);
        if (HasFailure())
            return nullptr;
        QObject::connect(m_facade, &CGlobalLogic::playbackTimePos, page.get(), [this](long window, long position, long time) {
            if (window == 256 && position >= 0)
                reported = {time, position, reported.count + 1};
        });
        list->table()->selectRow(0);
        page->onPlayOrPause();
        CDisplayWidget *display = page->displayWidget();
        EXPECT_TRUE(waitFor([&] { return display->IsChannelPlaying(device, 0); }));
        return display;
    }
    // The record of a row of the file list.
    Tulmo_RecordInfo listedRecord(int row) const
    {
        CPlaybackRecordList *list = page->recordList();
        Tulmo_RecordInfo record{};
        list->GetRecordInfoFromRecordModel(list->model()->item(row), &record);
        return record;
    }
    // The recorder's links cut, and it answers no new one until thawed.
    void cutRecorder()
    {
        ASSERT_EQ(devsim.control(QStringLiteral("freeze 1")), QStringLiteral("OK"));
        ASSERT_EQ(devsim.control(QStringLiteral("cut 1")), QStringLiteral("OK"));
    }
    void shoot(const QString &name)
    {
        page->raise();
        QTest::qWait(200); // its last paint reaches the screen; for the eye only
        tarvik::test::saveShot(QGuiApplication::primaryScreen()->grabWindow(page->winId()), name);
    }
    CVideoFrame *cellFrame(int index) const
    {
        CVideoWnd *grid = page->displayWidget()->grid();
        return grid->GetVideoWidget(grid->GetHWND(index))->surface()->frame();
    }
    // Pictures of the simulated recorder's loop: two seconds, each begun by a key picture.
    static constexpr int kLoopPictures = 50;
    static constexpr int kRate = 25;
    // The key picture of the second `fromBegin` seconds into a recording.
    static int loopPictureAt(qint64 fromBegin) { return int(fromBegin % 2) * kRate; }
    // Which picture of the loop a window shows, by where the pattern's box stands (it sweeps
    // from the left edge to the right one over the loop); -1 without one.
    static int shownPicture(CVideoFrame *frame)
    {
        const QImage image = tarvik::test::composedPicture(frame);
        const int width = frame->pictureWidth(), height = frame->pictureHeight();
        if (image.isNull() || width <= 0 || height <= 0)
            return -1;
        const int box = std::max(8, height / 8);
        const int y = int(image.height() * (height - 1.5 * box) / height);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) > 225 && qGreen(pixel) > 225 && qBlue(pixel) > 225)
                return qRound(double(x) / image.width() * width / (width - box) * (kLoopPictures - 1));
        }
        return -1;
    }
    QString statusText(int index) const
    {
        CVideoWnd *grid = page->displayWidget()->grid();
        CVideoWidget *cell = grid->GetVideoWidget(grid->GetHWND(index));
        return cell ? cell->surface()->message() : QString();
    }
    struct Report
    {
        qint64 time = 0;
        long position = -1;
        int count = 0;
    };
    Devsim devsim;
    std::unique_ptr<tarvik::test::RealSkin> skin;
    std::unique_ptr<CPlaybackWidget> page;
    Report reported; // the last position report of window 256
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
    CDisplayWidget *display = playingFirstRecording(device);
    ASSERT_FALSE(HasFailure());
    page->onStopBtnClicked();
    ASSERT_TRUE(waitFor([&] { return !display->IsChannelPlaying(device, 0); }));
    EXPECT_EQ(statusText(0), QString());

    page->onPlayOrPause();
    ASSERT_TRUE(waitFor([&] { return display->IsChannelPlaying(device, 0); }));
    devsim.kill();
    ASSERT_TRUE(waitFor([&] { return !display->IsChannelPlaying(device, 0); }, 20000));
    EXPECT_TRUE(waitFor([&] { return statusText(0) == "Yard\nOffline"; })) << qPrintable(statusText(0));
    EXPECT_EQ(statusText(1), QString()) << "an idle window says nothing";
    shoot(QStringLiteral("playback-device-offline.png"));
    page.reset();
}

// The recorder comes back: the window that said it was offline plays on from where it stopped,
// without the operator asking, and the tool bar acts on it again. One the operator stopped stays
// stopped.
TEST_F(DevicePlayback, AWindowWhoseRecorderComesBackPlaysOnWhereItStopped)
{
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    const long device = addOnlineDevice("Yard", devsim.address(), devsim.port());
    CDisplayWidget *display = playingFirstRecording(device);
    ASSERT_FALSE(HasFailure());
    QSlider *slider = page->slider();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(slider->width() * 3 / 4, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &release);
    ASSERT_TRUE(waitFor([&] { return reported.position >= 700; })) << "it plays from three quarters on";

    ASSERT_NO_FATAL_FAILURE(cutRecorder());
    ASSERT_TRUE(waitFor([&] { return !display->IsChannelPlaying(device, 0); }, 20000));
    ASSERT_TRUE(waitFor([&] { return statusText(0) == "Yard\nOffline"; })) << qPrintable(statusText(0));
    const Report stopped = reported;

    ASSERT_EQ(devsim.control(QStringLiteral("thaw 1")), QStringLiteral("OK"));
    ASSERT_TRUE(waitFor([&] { return display->IsChannelPlaying(device, 0); }, 30000))
        << "the window plays again once its recorder is back: " << qPrintable(statusText(0));
    EXPECT_TRUE(waitFor([&] { return statusText(0).isEmpty(); })) << qPrintable(statusText(0));
    ASSERT_TRUE(waitFor([&] { return reported.count > stopped.count; })) << "its position is reported again";
    EXPECT_GE(reported.time, stopped.time) << "it plays on where it stopped, not from the beginning";
    EXPECT_GE(reported.position, 700);
    EXPECT_EQ(slider->value(), reported.position) << "the slider follows it again";
    EXPECT_EQ(page->GetActiveWndNo(), 256);
    EXPECT_EQ(tip(CPlaybackToolBtnPanel::PlayPause), "Pause");
    shoot(QStringLiteral("playback-device-back.png"));

    page->onStopBtnClicked();
    ASSERT_TRUE(waitFor([&] { return !display->IsChannelPlaying(device, 0); }));
    ASSERT_NO_FATAL_FAILURE(cutRecorder());
    ASSERT_TRUE(waitFor([&] {
        Tulmo_DeviceInfo info{};
        return m_facade->getDeviceInfo(device, &info) > 0 && info.online <= 0;
    }, 30000));
    QSignalSpy connected(m_facade, &CGlobalLogic::deviceConnected);
    ASSERT_EQ(devsim.control(QStringLiteral("thaw 1")), QStringLiteral("OK"));
    ASSERT_TRUE(waitFor([&] { return connected.count() > 0; }, 30000));
    int kind = 0;
    EXPECT_EQ(m_facade->getPlaybackStaus(256, &kind), 0) << "nothing was started again";
    EXPECT_EQ(statusText(0), QString());
    page.reset();
}

// The recorder is back but refuses the first try to play on: the window says that its device is
// connected, and one press of Play plays its recording on from where it stopped, whatever row of
// the list is chosen meanwhile.
TEST_F(DevicePlayback, AResumptionTheRecorderRefusesIsOnePressOfPlay)
{
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    const long device = addOnlineDevice("Yard", devsim.address(), devsim.port());
    CDisplayWidget *display = playingFirstRecording(device);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(waitFor([&] { return reported.count > 0; }));
    ASSERT_GT(page->recordList()->model()->rowCount(), 1);
    const Tulmo_RecordInfo first = listedRecord(0);

    ASSERT_NO_FATAL_FAILURE(cutRecorder());
    ASSERT_TRUE(waitFor([&] { return statusText(0) == "Yard\nOffline"; }, 20000)) << qPrintable(statusText(0));
    const Report stopped = reported;
    page->recordList()->table()->selectRow(1);
    ASSERT_EQ(devsim.control(QStringLiteral("refuse 1 -1 open")), QStringLiteral("OK"));
    ASSERT_EQ(devsim.control(QStringLiteral("thaw 1")), QStringLiteral("OK"));
    ASSERT_TRUE(waitFor([&] { return statusText(0) == "Yard\nConnected, press Play to resume"; }, 30000))
        << qPrintable(statusText(0));
    EXPECT_FALSE(display->IsChannelPlaying(device, 0));
    EXPECT_EQ(tip(CPlaybackToolBtnPanel::PlayPause), "Play");
    shoot(QStringLiteral("playback-device-connected-again.png"));

    page->onPlayOrPause();
    ASSERT_TRUE(waitFor([&] { return display->IsChannelPlaying(device, 0); })) << qPrintable(statusText(0));
    EXPECT_TRUE(waitFor([&] { return statusText(0).isEmpty(); })) << qPrintable(statusText(0));
    EXPECT_EQ(tip(CPlaybackToolBtnPanel::PlayPause), "Pause");
    ASSERT_TRUE(waitFor([&] { return reported.count > stopped.count; }));
    EXPECT_GE(reported.time, stopped.time);
    EXPECT_LT(reported.time, qint64(first.endTime)) << "the recording it played, not the row chosen since";
    page.reset();
}

// The recorder comes back under a window the operator left paused, stepped frame by frame or at
// another speed: the window comes back in that state and the tool bar says so. Paused or stepped,
// it shows the first picture of the second it was left in and never moves from it; Play plays on
// from there, and a step steps on to the next picture. A window left playing plays on.
TEST_F(DevicePlayback, AWindowThatComesBackIsLeftAsTheOperatorLeftIt)
{
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    const long device = addOnlineDevice("Yard", devsim.address(), devsim.port());
    CDisplayWidget *display = playingFirstRecording(device);
    ASSERT_FALSE(HasFailure());
    const qint64 fileBegin = listedRecord(0).beginTime;
    CVideoFrame *frame = cellFrame(0);
    enum Then { PlaysOn, PressPlay, PressNextFrame };
    struct Case
    {
        const char *what;
        std::function<void()> act;
        int state; // as the library tells it: 1 playing, 2 paused, 4 stepped
        int speed;
        const char *playTip, *fastTip, *slowTip;
        Then then;
        int speedThen; // after Play: a pause plays on at its speed, single steps at normal speed
    };
    const Case cases[] = {
        {"paused", [&] { page->onPlayOrPause(); }, 2, 1024, "Play", "Fast", "Slow", PressPlay, 1024},
        {"stepped frame by frame",
         [&] {
             page->onPlayOrPause();
             for (int i = 0; i < 3; ++i)
                 page->onNextFrame();
         },
         4, 1024, "Play", "Fast", "Slow", PressNextFrame, 1024},
        {"stepped, then played", [&] {
             page->onPlayOrPause();
             page->onNextFrame();
         },
         4, 1024, "Play", "Fast", "Slow", PressPlay, 1024},
        {"playing at half speed", [&] { page->onSlowBtnClicked(); }, 1, 512, "Pause", "Fast", "Slow X1/2", PlaysOn, 512},
        {"paused at four times the speed",
         [&] {
             page->onFastBtnClicked();
             page->onFastBtnClicked();
             page->onPlayOrPause();
         },
         2, 4096, "Play", "Fast X4", "Slow", PressPlay, 4096},
        {"paused at a quarter of the speed",
         [&] {
             page->onSlowBtnClicked();
             page->onSlowBtnClicked();
             page->onPlayOrPause();
         },
         2, 256, "Play", "Fast", "Slow X1/4", PressPlay, 256},
    };
    int kind = 0;
    const auto stateIs = [&](int state, int speed) {
        return m_facade->getPlaybackStaus(256, &kind) == state && m_facade->getPlaySpeed(256) == speed;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (m_facade->getPlaybackStaus(256, &kind) == 0) {
            page->recordList()->table()->selectRow(0);
            page->onPlayOrPause();
        }
        ASSERT_TRUE(waitFor([&] { return display->IsChannelPlaying(device, 0) && frame->hasPicture(); }));
        const int before = reported.count;
        ASSERT_TRUE(waitFor([&] { return reported.count > before; }));
        c.act();
        ASSERT_TRUE(waitFor([&] { return stateIs(c.state, c.speed); })) << m_facade->getPlaybackStaus(256, &kind);
        QTest::qWait(300);
        const Report leftAt = reported;

        ASSERT_NO_FATAL_FAILURE(cutRecorder());
        ASSERT_TRUE(waitFor([&] { return statusText(0) == "Yard\nOffline"; }, 20000)) << qPrintable(statusText(0));
        const quint64 picturesBefore = frame->receivedPictures();
        ASSERT_EQ(devsim.control(QStringLiteral("thaw 1")), QStringLiteral("OK"));
        ASSERT_TRUE(waitFor([&] { return statusText(0).isEmpty() && display->IsChannelPlaying(device, 0); }, 30000))
            << qPrintable(statusText(0));
        EXPECT_TRUE(stateIs(c.state, c.speed)) << "came back in state " << m_facade->getPlaybackStaus(256, &kind)
                                               << " at speed " << m_facade->getPlaySpeed(256);
        ASSERT_TRUE(waitFor([&] { return frame->receivedPictures() > picturesBefore && shownPicture(frame) >= 0; }))
            << "a picture is shown again";
        const int first = shownPicture(frame);
        if (c.then == PlaysOn) {
            EXPECT_TRUE(waitFor([&] { return reported.count > leftAt.count + 2; })) << "it plays on";
            EXPECT_GE(reported.time, leftAt.time) << "on where it was left, not from the beginning";
            EXPECT_LE(reported.time, leftAt.time + 10);
        } else {
            // Pictures carry whole seconds: it is started at the second it was left in.
            EXPECT_EQ(first, loopPictureAt(leftAt.time - fileBegin)) << "the first picture of the second it was left in";
            // Every look finds that picture: none before or after it was played.
            for (int look = 0; look < 20; ++look) {
                QTest::qWait(100);
                ASSERT_EQ(shownPicture(frame), first) << "it holds its picture, look " << look;
            }
            EXPECT_EQ(reported.count, leftAt.count) << "and its position does not move";
        }
        EXPECT_TRUE(stateIs(c.state, c.speed)) << "now in state " << m_facade->getPlaybackStaus(256, &kind);
        EXPECT_EQ(tip(CPlaybackToolBtnPanel::PlayPause).toStdString(), c.playTip);
        EXPECT_EQ(tip(CPlaybackToolBtnPanel::Fast).toStdString(), c.fastTip);
        EXPECT_EQ(tip(CPlaybackToolBtnPanel::Slow).toStdString(), c.slowTip);
        shoot(QStringLiteral("playback-back-%1.png").arg(QString(c.what).replace(QRegularExpression("\\W+"), "-")));

        if (c.then == PressNextFrame) {
            page->onNextFrame();
            EXPECT_TRUE(waitFor([&] { return shownPicture(frame) == (first + 1) % kLoopPictures; }))
                << "it steps on to the next picture: " << shownPicture(frame) << " after " << first;
            EXPECT_EQ(m_facade->getPlaybackStaus(256, &kind), 4);
        } else if (c.then == PressPlay) {
            page->onPlayOrPause();
            EXPECT_TRUE(waitFor([&] { return reported.count > leftAt.count; })) << "it plays";
            EXPECT_GE(reported.time, leftAt.time) << "on from the picture it held";
            EXPECT_LE(reported.time, leftAt.time + 5);
            EXPECT_TRUE(waitFor([&] { return shownPicture(frame) != first; }));
            EXPECT_TRUE(stateIs(1, c.speedThen)) << "plays at speed " << m_facade->getPlaySpeed(256);
            EXPECT_EQ(tip(CPlaybackToolBtnPanel::PlayPause).toStdString(), "Pause");
        }
        page->onStopBtnClicked();
        ASSERT_TRUE(waitFor([&] { return !display->IsChannelPlaying(device, 0); }));
    }
    page.reset();
}

// Two windows of the recorder come back: the one the operator left paused at twice the speed
// holds its picture though it is not the active one, the active one plays on, and the tool bar
// shows the active window's playback, not the speed given back to the other.
TEST_F(DevicePlayback, AHeldWindowBesideThePlayingOneComesBackHeld)
{
    ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
    const long device = addOnlineDevice("Yard", devsim.address(), devsim.port());
    CDisplayWidget *display = playingFirstRecording(device);
    ASSERT_FALSE(HasFailure());
    CPlaybackRecordList *list = page->recordList();
    const int rows = list->model()->rowCount();
    const QDate today = QDate::currentDate();
    ASSERT_GT(m_facade->queryDeviceRecordByChannel(device, 1, QDateTime(today, QTime(0, 0)),
                                                   QDateTime(today, QTime(23, 59, 59)), 0, 0),
              0);
    ASSERT_TRUE(waitFor([&] { return list->model()->rowCount() > rows; }));
    int other = 0;
    QObject::connect(m_facade, &CGlobalLogic::playbackTimePos, page.get(), [&](long window, long position, long) {
        if (window == 257 && position >= 0)
            ++other;
    });
    page->onActiveWnd(1);
    list->table()->selectRow(rows);
    ASSERT_EQ(listedRecord(rows).channel, 1);
    page->onPlayOrPause();
    ASSERT_TRUE(waitFor([&] { return display->IsChannelPlaying(device, 1) && other > 0; }));
    page->onFastBtnClicked();
    page->onPlayOrPause();
    int kind = 0;
    const auto heldState = [&] {
        return m_facade->getPlaybackStaus(257, &kind) == 2 && m_facade->getPlaySpeed(257) == 2048;
    };
    ASSERT_TRUE(waitFor(heldState));
    page->onActiveWnd(0);
    ASSERT_TRUE(waitFor([&] { return tip(CPlaybackToolBtnPanel::PlayPause) == "Pause"; }));
    QTest::qWait(300);
    const int otherLeft = other;

    ASSERT_NO_FATAL_FAILURE(cutRecorder());
    ASSERT_TRUE(waitFor([&] { return statusText(0) == "Yard\nOffline" && statusText(1) == "Yard\nOffline"; }, 20000));
    const Report stopped = reported;
    CVideoFrame *held = cellFrame(1);
    const quint64 picturesBefore = held->receivedPictures();
    ASSERT_EQ(devsim.control(QStringLiteral("thaw 1")), QStringLiteral("OK"));
    ASSERT_TRUE(waitFor([&] {
        return statusText(0).isEmpty() && statusText(1).isEmpty() && display->IsChannelPlaying(device, 0)
            && display->IsChannelPlaying(device, 1);
    }, 30000));
    ASSERT_TRUE(waitFor([&] { return held->receivedPictures() > picturesBefore && shownPicture(held) >= 0; }));
    const int first = shownPicture(held);
    for (int look = 0; look < 20; ++look) {
        QTest::qWait(100);
        ASSERT_EQ(shownPicture(held), first) << "the other holds its picture, look " << look;
    }
    EXPECT_TRUE(waitFor([&] { return reported.count > stopped.count + 2; })) << "the active window plays on";
    EXPECT_EQ(other, otherLeft);
    EXPECT_TRUE(heldState()) << m_facade->getPlaybackStaus(257, &kind) << " at " << m_facade->getPlaySpeed(257);
    EXPECT_EQ(m_facade->getPlaybackStaus(256, &kind), 1);
    EXPECT_EQ(page->GetActiveWndNo(), 256);
    EXPECT_EQ(tip(CPlaybackToolBtnPanel::PlayPause).toStdString(), "Pause");
    EXPECT_EQ(tip(CPlaybackToolBtnPanel::Fast).toStdString(), "Fast") << "the active window plays at normal speed";
    EXPECT_EQ(tip(CPlaybackToolBtnPanel::Slow).toStdString(), "Slow");
    shoot(QStringLiteral("playback-back-two-windows.png"));

    page->onActiveWnd(1);
    EXPECT_EQ(tip(CPlaybackToolBtnPanel::PlayPause).toStdString(), "Play");
    page->onPlayOrPause();
    EXPECT_TRUE(waitFor([&] { return other > otherLeft && shownPicture(held) != first; })) << "Play plays it on";
    EXPECT_EQ(m_facade->getPlaySpeed(257), 2048);
    page.reset();
}
