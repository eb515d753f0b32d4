// Live video from a real simulated recorder into registered test frames: pictures of the right
// size that change, the messages of opening, stopping, cutting and stalling, and a frame that
// goes away.
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>

#include "CPictureFrame.h"
#include "CTulmoSession.h"
#include "Devsim.h"

using tarvik::test::Devsim;

namespace {

constexpr int MainWidth = 704, MainHeight = 576, SubWidth = 352, SubHeight = 288;

class LiveVideoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(devsim.start()) << qPrintable(devsim.error());
        ASSERT_TRUE(session.started());
        ASSERT_EQ(session.loginAdmin(), 1);
        int result = 0;
        device = session.addDevice(devsim.address(), devsim.port(), "", &result);
        ASSERT_EQ(result, 1);
        Tulmo_Client_SetVideoDataEndCallback(&CPictureFrame::videoDataEnd);
        for (int w = 0; w < 4; ++w) {
            frames.push_back(std::make_unique<CPictureFrame>());
            ASSERT_EQ(Tulmo_Client_CreatePlayWindow(w, frames.back().get(), 0), 1);
        }
    }
    void TearDown() override
    {
        // Frames leave only after their windows are unbound.
        for (int w = 0; w < int(frames.size()); ++w)
            Tulmo_Client_CreatePlayWindow(w, nullptr, 0);
    }

    bool waitUntil(const std::function<bool()> &done, int timeoutMs = 15000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            session.processEvents(20);
        }
        return true;
    }
    QVector<CDeliveredMessage> of(int kind, int sub, int window = -1) const
    {
        QVector<CDeliveredMessage> found;
        for (const CDeliveredMessage &m : session.messages(kind, sub)) {
            if (window < 0 || m.p5 == window)
                found.append(m);
        }
        return found;
    }

    Devsim devsim;
    CTulmoSession session{CTulmoSession::fastLinkConfig("[Media]\nStallMs=1500\n")};
    long device = 0;
    std::vector<std::unique_ptr<CPictureFrame>> frames;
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
    const auto opened = session.messages(Tulmo_Msg_RealPlay, Tulmo_Play_Opened);
    ASSERT_EQ(opened.size(), 4);
    for (const CDeliveredMessage &m : opened) {
        EXPECT_EQ(int(m.p8), 1);
        EXPECT_EQ(m.p5, m.p4 % 2) << "the stream of the channel";
    }
    bool sizeOfWindow1 = false;
    for (const CDeliveredMessage &m : session.messages(Tulmo_Msg_Window, Tulmo_Wnd_Resolution))
        sizeOfWindow1 |= m.device == 1 && m.p4 == SubWidth && m.p5 == SubHeight;
    EXPECT_TRUE(sizeOfWindow1) << "3/7 carries the window in place of the device";
}
}
