// Live video from a real simulated recorder into registered test frames: pictures of the right
// size that change, the messages of opening, stopping, cutting and stalling, and a frame that
// goes away.
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>

#include "CMediaTest.h"
#include "TulmoTest.h"

namespace {

constexpr int MainWidth = 704, MainHeight = 576, SubWidth = 352, SubHeight = 288;

class LiveVideoTest : public CMediaTest
{
protected:
    QByteArray config() const override { return CTulmoSession::fastLinkConfig("[Media]\nStallMs=1500\n"); }
    void SetUp() override
    {
        CMediaTest::SetUp();
        Tulmo_Client_SetVideoDataEndCallback(&CPictureFrame::videoDataEnd);
        for (int w = 0; w < 4; ++w)
            bindFrame(w);
    }
    QVector<CDeliveredMessage> of(int kind, int sub, int window = -1) const
    {
        QVector<CDeliveredMessage> found;
        for (const CDeliveredMessage &m : session->messages(kind, sub)) {
            if (window < 0 || m.p5 == window)
                found.append(m);
        }
        return found;
    }
};

TEST_F(LiveVideoTest, FourChannelsPlayIntoFourFramesAtTheirSizes)
{
    for (int w = 0; w < 4; ++w)
        ASSERT_EQ(Tulmo_Client_StartPreview(device, w, w, w % 2, 0), 1);
    ASSERT_TRUE(waitUntil([&] {
        for (const auto &f : frames) {
            if (f->pictures() < 40)
                return false;
        }
        return true;
    }));
    for (int w = 0; w < 4; ++w) {
        SCOPED_TRACE(w);
        const CPictureFrame &f = *frames[w];
        EXPECT_EQ(f.width(), w % 2 ? SubWidth : MainWidth);
        EXPECT_EQ(f.height(), w % 2 ? SubHeight : MainHeight);
        EXPECT_TRUE(f.isShown());
        EXPECT_FALSE(f.badSize());
        EXPECT_GE(f.distinctPictures(), 20) << "the clock and the sweeping box change every picture";
        EXPECT_EQ(Tulmo_Client_IsWindowPlaying(w), 1);
        long shownDevice = 0;
        int shownChannel = -1;
        EXPECT_EQ(Tulmo_Client_GetWndChannelInfo(w, &shownDevice, &shownChannel), 1);
        EXPECT_EQ(shownDevice, device);
        EXPECT_EQ(shownChannel, w);
        const auto shown = of(Tulmo_Msg_Window, Tulmo_Wnd_Shown, w);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].p4, w);
        EXPECT_EQ(shown[0].device, device);
    }
    const auto opened = session->messages(Tulmo_Msg_RealPlay, Tulmo_Play_Opened);
    ASSERT_EQ(opened.size(), 4);
    for (const CDeliveredMessage &m : opened) {
        EXPECT_EQ(int(m.p8), 1);
        EXPECT_EQ(m.p5, m.p4 % 2) << "the stream of the channel";
    }
    bool sizeOfWindow1 = false;
    for (const CDeliveredMessage &m : session->messages(Tulmo_Msg_Window, Tulmo_Wnd_Resolution))
        sizeOfWindow1 |= m.device == 1 && m.p4 == SubWidth && m.p5 == SubHeight;
    EXPECT_TRUE(sizeOfWindow1) << "3/7 carries the window in place of the device";
}

TEST_F(LiveVideoTest, StoppingAWindowOrAChannelEndsItsPictures)
{
    ASSERT_EQ(Tulmo_Client_StartPreview(device, 0, 0, 1, 0), 1);
    ASSERT_EQ(Tulmo_Client_StartPreview(device, 1, 2, 1, 0), 1);
    ASSERT_TRUE(waitUntil([&] { return frames[0]->pictures() > 5 && frames[1]->pictures() > 5; }));

    struct Case
    {
        const char *what;
        std::function<int()> stop;
        int window;
        int channel;
    };
    const Case cases[] = {
        {"by window", [] { return Tulmo_Client_StopPreviewByWnd(0, 0); }, 0, 0},
        {"by channel", [&] { return Tulmo_Client_StopPreview(int(device), 2); }, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        session->clearMessages();
        ASSERT_EQ(c.stop(), 1);
        EXPECT_EQ(Tulmo_Client_IsWindowPlaying(c.window), 0);
        int status = -1;
        EXPECT_EQ(Tulmo_Client_GetPlayStatus(c.window, &status), 1);
        EXPECT_EQ(status, 0);
        ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_Closed));
        const auto stopped = session->messages(Tulmo_Msg_RealPlay, Tulmo_Play_Stopped);
        ASSERT_EQ(stopped.size(), 1);
        EXPECT_EQ(stopped[0].device, device);
        EXPECT_EQ(stopped[0].p4, c.channel);
        EXPECT_EQ(of(Tulmo_Msg_Window, Tulmo_Wnd_Closed, c.window).size(), 1);
        const int seen = frames[c.window]->pictures();
        EXPECT_GE(frames[c.window]->clears(), 1);
        session->processEvents(300);
        EXPECT_EQ(frames[c.window]->pictures(), seen);
    }
    EXPECT_TRUE(waitUntil([&] { return devsim.control(QStringLiteral("media 1")).startsWith(QLatin1String("OK streams=0")); }))
        << "the device was told to stop both streams";
}

TEST_F(LiveVideoTest, ACutDeviceClosesItsWindowsAndPlaysAgainOnceBack)
{
    ASSERT_EQ(Tulmo_Client_StartPreview(device, 2, 3, 0, 0), 1);
    ASSERT_TRUE(waitUntil([&] { return frames[2]->pictures() > 5; }));
    session->clearMessages();
    ASSERT_EQ(devsim.control(QStringLiteral("cut 1")), QStringLiteral("OK"));
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_RealPlay, Tulmo_Play_Disconnected, device));
    const auto lost = session->messages(Tulmo_Msg_RealPlay, Tulmo_Play_Disconnected);
    ASSERT_EQ(lost.size(), 1);
    EXPECT_EQ(lost[0].p4, 3);
    EXPECT_EQ(lost[0].p5, 2);
    EXPECT_EQ(int(lost[0].p8), 0);
    EXPECT_EQ(frames[2]->videoEnds(), 1);
    EXPECT_EQ(Tulmo_Client_IsWindowPlaying(2), 0);
    // As the program does: the window is stopped, and restarted when the device is back.
    EXPECT_EQ(Tulmo_Client_StopPreviewByWnd(2, 1), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_Closed));
    ASSERT_TRUE(waitUntil([&] { return isOnline(); }));
    const int before = frames[2]->pictures();
    ASSERT_EQ(Tulmo_Client_StartPreview(device, 2, 3, 0, 0), 1);
    EXPECT_TRUE(waitUntil([&] { return frames[2]->pictures() > before + 5; }));
}

// A stream that brings no data is said to have stalled once, and its window stays with it: the
// last picture goes, the device is asked for the stream again now and then (one stream at a
// time on the device), and the window plays on by itself once the data comes again.
TEST_F(LiveVideoTest, AStalledStreamIsSaidAndPlaysOnInItsWindowWhenDataComesBack)
{
    ASSERT_EQ(Tulmo_Client_StartPreview(device, 0, 1, 1, 0), 1);
    ASSERT_TRUE(waitUntil([&] { return frames[0]->pictures() > 5; }));
    session->clearMessages();
    ASSERT_EQ(devsim.control(QStringLiteral("stall 1")), QStringLiteral("OK"));
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_RealPlay, Tulmo_Play_Stalled, device, 15000));
    const auto stalled = session->messages(Tulmo_Msg_RealPlay, Tulmo_Play_Stalled);
    ASSERT_EQ(stalled.size(), 1);
    EXPECT_EQ(stalled[0].p4, 1);
    EXPECT_EQ(stalled[0].p5, 0);
    EXPECT_EQ(frames[0]->videoEnds(), 1) << "the last picture is not shown as live";
    // Past a few stall bounds: asked again, never said again, and the window is still the stream's.
    QElapsedTimer clock;
    clock.start();
    session->processEvents(3 * 1500 + 500);
    EXPECT_EQ(session->messages(Tulmo_Msg_RealPlay, Tulmo_Play_Stalled).size(), 1);
    EXPECT_EQ(frames[0]->videoEnds(), 1);
    EXPECT_EQ(Tulmo_Client_IsWindowPlaying(0), 1);
    for (int sub : {int(Tulmo_Play_Stopped), int(Tulmo_Play_SubDisconnected)})
        EXPECT_TRUE(session->messages(Tulmo_Msg_RealPlay, sub).isEmpty()) << sub;
    EXPECT_TRUE(of(Tulmo_Msg_Window, Tulmo_Wnd_Closed, 0).isEmpty());
    EXPECT_TRUE(session->messages(Tulmo_Msg_Device, Tulmo_Dev_Disconnected).isEmpty()) << "the device still answers";
    EXPECT_TRUE(waitUntil([&] { return devsim.control(QStringLiteral("media 1")).startsWith("OK streams=1 "); }))
        << devsim.control(QStringLiteral("media 1")).toStdString();

    const int before = frames[0]->pictures();
    ASSERT_EQ(devsim.control(QStringLiteral("thaw 1")), QStringLiteral("OK"));
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_RealPlay, Tulmo_Play_Resumed, device));
    const auto resumed = session->messages(Tulmo_Msg_RealPlay, Tulmo_Play_Resumed);
    ASSERT_EQ(resumed.size(), 1);
    EXPECT_EQ(resumed[0].p4, 1);
    EXPECT_EQ(resumed[0].p5, 0);
    EXPECT_EQ(int(resumed[0].p8), 1) << "the sub stream";
    EXPECT_TRUE(waitUntil([&] { return frames[0]->pictures() > before + 5 && frames[0]->isShown(); }));
    EXPECT_EQ(session->messages(Tulmo_Msg_RealPlay, Tulmo_Play_Stalled).size(), 1);
}

// The stall watchdog measures on the steady clock: a clock set forward stalls nothing, and a
// stream that stops while the clock is set back is still noticed.
TEST_F(LiveVideoTest, AMovedWallClockNeitherStallsNorHidesAStall)
{
    struct PutBack
    {
        ~PutBack() { TulmoTest_MoveWallClock(0); }
    } putBack;
    ASSERT_EQ(Tulmo_Client_StartPreview(device, 0, 1, 1, 0), 1);
    ASSERT_TRUE(waitUntil([&] { return frames[0]->pictures() > 5; }));
    session->clearMessages();
    ASSERT_EQ(TulmoTest_MoveWallClock(3600 * 1000), 1);
    const int before = frames[0]->pictures();
    QElapsedTimer clock;
    clock.start();
    // Past twice the stall bound the window still plays.
    ASSERT_TRUE(waitUntil([&] { return clock.elapsed() > 3000 && frames[0]->pictures() > before + 5; }));
    EXPECT_EQ(Tulmo_Client_IsWindowPlaying(0), 1);
    EXPECT_TRUE(session->messages(Tulmo_Msg_RealPlay, Tulmo_Play_Stalled).isEmpty());

    ASSERT_EQ(devsim.control(QStringLiteral("stall 1")), QStringLiteral("OK"));
    ASSERT_EQ(TulmoTest_MoveWallClock(-3600 * 1000), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_RealPlay, Tulmo_Play_Stalled, device, 15000));
}

// A frame that goes away unbinds first; from then on no picture reaches it, and the window's
// pictures go to whatever frame is bound next.
TEST_F(LiveVideoTest, AnUnboundFrameGetsNoMorePictures)
{
    ASSERT_EQ(Tulmo_Client_StartPreview(device, 3, 0, 1, 0), 1);
    ASSERT_TRUE(waitUntil([&] { return frames[3]->pictures() > 5; }));
    ASSERT_EQ(Tulmo_Client_CreatePlayWindow(3, nullptr, 0), 1);
    const int seen = frames[3]->pictures();
    frames[3].reset();
    auto next = std::make_unique<CPictureFrame>();
    session->processEvents(300);
    ASSERT_EQ(Tulmo_Client_CreatePlayWindow(3, next.get(), 0), 1);
    EXPECT_TRUE(waitUntil([&] { return next->pictures() > 5 && next->isShown(); }));
    EXPECT_GT(seen, 0);
    frames[3] = std::move(next);
}

TEST_F(LiveVideoTest, RefusedStartsAnswerAtOnce)
{
    const long offline = Tulmo_Client_AddDeviceByIP("127.0.0.250", devsim.port(), "admin", "", 0, "far", 0, 4, 0, 1);
    ASSERT_GT(offline, 0);
    struct Case
    {
        const char *what;
        long device;
        int window;
        int channel;
        int expected;
    };
    const Case cases[] = {
        {"unknown device", 9999, 0, 0, Tulmo_Err_DeviceNotExist},
        {"channel beyond the device", device, 0, 4, Tulmo_Err_InvalidParam},
        {"negative window", device, -1, 0, Tulmo_Err_InvalidParam},
        {"device not logged in", offline, 0, 0, Tulmo_Err_Offline},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Tulmo_Client_StartPreview(c.device, c.window, c.channel, 0, 0), c.expected) << c.what;
    EXPECT_EQ(Tulmo_Client_IsWindowPlaying(0), 0);
    long d = 0;
    int ch = 0;
    EXPECT_EQ(Tulmo_Client_GetWndChannelInfo(0, &d, &ch), Tulmo_Err_NoVideoWindow);
    EXPECT_EQ(Tulmo_Client_GetPlayStatus(0, nullptr), Tulmo_Err_InvalidParam);
}

} // namespace
