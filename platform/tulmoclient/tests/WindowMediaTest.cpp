// What a playing window offers besides its pictures: snapshots as BMP files in the folders the
// callers expect, the render switch and the zoomed region, sound and colours, two-way audio with
// the device, and tours over the stored tour projects.
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

#include "CMediaTest.h"

namespace {

class WindowMediaTest : public CMediaTest
{
protected:
    void SetUp() override
    {
        CMediaTest::SetUp();
        for (int w = 0; w < 4; ++w)
            bindFrame(w);
    }
    void play(int window, int channel, int stream = 1)
    {
        ASSERT_EQ(Tulmo_Client_StartPreview(device, window, channel, stream, 0), 1);
        ASSERT_TRUE(waitUntil([&] { return frames[window]->pictures() > 3; }));
    }
    // The path of the last 3/2 message, empty for a failed snapshot.
    QString lastCapture() const
    {
        const auto captured = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_Captured);
        return captured.isEmpty() ? QStringLiteral("<none>") : QString::fromLocal8Bit(captured.last().payload6);
    }
    QString capturePath() const
    {
        char folder[512] = {};
        return Tulmo_Client_GetCapturePath(folder, sizeof folder) > 0 ? QString::fromLocal8Bit(folder) : QString();
    }

};

TEST_F(WindowMediaTest, SnapshotsAreBmpFilesOfThePictureInTheChannelsFolder)
{
    session->copyText(Tulmo_Msg_Window, Tulmo_Wnd_Captured, 511);
    // A device name that would climb out of the capture folder gets a plain folder name.
    Tulmo_DeviceInfo info;
    ASSERT_EQ(Tulmo_Client_GetDeviceInfo(device, &info), 1);
    std::strcpy(info.name, "../Gate/East\\\x01");
    ASSERT_EQ(Tulmo_Client_EditDevice(device, &info), 1);
    ASSERT_TRUE(waitUntil([&] { return isOnline(); }));
    play(0, 2, 0);
    const QString explicitFile = session->folder().filePath(QStringLiteral("auto/Gate_3/now.bmp"));

    struct Case
    {
        const char *what;
        std::function<int()> take;
        QString folder;
        int window;
        int width;
    };
    const Case cases[] = {
        {"window, own name", [] { return Tulmo_Client_CaptureByWnd(0, 0, nullptr); },
         capturePath() + QStringLiteral("/___Gate_East___3"), 0, 704},
        {"window, the caller's file", [&] { return Tulmo_Client_CaptureByWnd(0, 0, explicitFile.toLocal8Bit().constData()); },
         session->folder().filePath(QStringLiteral("auto/Gate_3")), 0, 704},
        {"channel without a window", [&] { return Tulmo_Client_CaptureByChannel(device, 1, 0, 0, 0, 0); },
         capturePath() + QStringLiteral("/___Gate_East___2"), -1, 352},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        session->clearMessages();
        ASSERT_EQ(c.take(), 1);
        ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_Captured));
        const auto captured = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_Captured);
        EXPECT_EQ(captured[0].p5, c.window);
        EXPECT_EQ(captured[0].device, device);
        EXPECT_EQ(int(captured[0].p8), 0);
        const QString file = lastCapture();
        EXPECT_EQ(QFileInfo(file).absolutePath().toStdString(), QDir(c.folder).absolutePath().toStdString());
        const QImage picture(file, "BMP");
        ASSERT_FALSE(picture.isNull()) << qPrintable(file);
        EXPECT_EQ(picture.width(), c.width);
    }
    // Nothing to take: the failure is reported, no file.
    session->clearMessages();
    EXPECT_EQ(Tulmo_Client_CaptureByWnd(3, 0, nullptr), Tulmo_Err_NoVideoWindow);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_Captured));
    EXPECT_EQ(session->messages(Tulmo_Msg_Window, Tulmo_Wnd_Captured)[0].p6, nullptr);
}

TEST_F(WindowMediaTest, TheRenderSwitchAndTheZoomChangeWhatReachesTheFrame)
{
    play(1, 0);
    ASSERT_EQ(Tulmo_Client_SetPlayRenderStatus(1, -1, 0), 1);
    session->processEvents(200);
    const int frozen = frames[1]->pictures();
    session->processEvents(400);
    EXPECT_EQ(frames[1]->pictures(), frozen) << "decoding goes on, drawing does not";
    EXPECT_EQ(Tulmo_Client_SetPlayRenderStatus(1, 2, 1), 1);
    ASSERT_TRUE(waitUntil([&] { return frames[1]->pictures() > frozen + 3; }));

    // The view is 400 x 300; its quarter from (100, 75) shows a quarter of the 352 x 288 picture.
    ASSERT_EQ(Tulmo_Client_DisplayRegion(1, QPoint(300, 225), QPoint(100, 75), 400, 300, 1), 1);
    ASSERT_TRUE(waitUntil([&] { return frames[1]->width() == 176; }));
    EXPECT_EQ(frames[1]->height(), 144);
    EXPECT_FALSE(frames[1]->badSize());
    ASSERT_EQ(Tulmo_Client_DisplayRegion(1, QPoint(), QPoint(), 0, 0, 0), 1);
    EXPECT_TRUE(waitUntil([&] { return frames[1]->width() == 352; }));
    EXPECT_EQ(Tulmo_Client_SetPlayRenderStatus(5, 2, 1), Tulmo_Err_InvalidParam);
}

TEST_F(WindowMediaTest, SoundAndColoursBelongToThePlayingWindow)
{
    EXPECT_EQ(Tulmo_Client_OpenSound(2), Tulmo_Err_NoVideoWindow);
    play(2, 1);
    ASSERT_EQ(Tulmo_Client_OpenSound(2), 1);
    EXPECT_EQ(Tulmo_Client_isSounding(2), 1);
    ASSERT_EQ(Tulmo_Client_CloseSound(2), 1);
    EXPECT_EQ(Tulmo_Client_isSounding(2), 0);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_SoundState));
    session->processEvents(100);
    const auto sound = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_SoundState);
    ASSERT_EQ(sound.size(), 2);
    EXPECT_EQ(sound[0].p5, 1);
    EXPECT_EQ(sound[1].p5, 0);
    EXPECT_EQ(sound[0].p4, 1);

    tagTulmo_ColorInfo colour{};
    ASSERT_EQ(Tulmo_Client_GetColorInfo(2, &colour), 1);
    EXPECT_EQ(colour.brightness, 64);
    const int normal = frames[2]->meanLuma();
    tagTulmo_ColorInfo dark{0, 64, 64, 64};
    ASSERT_EQ(Tulmo_Client_SetColorInfo(2, &dark), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_ColorChanged));
    EXPECT_TRUE(waitUntil([&] { return frames[2]->meanLuma() == 0; })) << "brightness 0 took " << normal;
    ASSERT_EQ(Tulmo_Client_GetColorInfo(2, &colour), 1);
    EXPECT_EQ(colour.brightness, 0);
    tagTulmo_ColorInfo wrong{129, 64, 64, 64};
    EXPECT_EQ(Tulmo_Client_SetColorInfo(2, &wrong), Tulmo_Err_InvalidParam);
    EXPECT_EQ(Tulmo_Client_SetColorInfo(2, nullptr), Tulmo_Err_InvalidParam);
}

TEST_F(WindowMediaTest, TalkCarriesAudioBothWays)
{
    ASSERT_EQ(Tulmo_Client_StartTalk(device), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_TalkOpened, device));
    EXPECT_GE(session->messages(Tulmo_Msg_Device, Tulmo_Dev_TalkOpened)[0].p4, 0);
    // 40 ms blocks of 320 samples: a second brings some 8,000.
    EXPECT_TRUE(waitUntil([&] {
        const QString report = devsim.control(QStringLiteral("media 1"));
        return report.startsWith(QStringLiteral("OK streams=0 talking=1 talkbytes="))
            && report.section(QLatin1Char('='), 3).toInt() >= 4000;
    }));
    ASSERT_EQ(Tulmo_Client_StopTalk(device), 1);
    EXPECT_TRUE(waitUntil([&] { return devsim.control(QStringLiteral("media 1")).contains(QStringLiteral("talking=0")); }));
    EXPECT_EQ(Tulmo_Client_StopTalk(device), Tulmo_Err_InvalidParam);
}

TEST_F(WindowMediaTest, ATourShowsItsProjectsInTurn)
{
    Tulmo_TourGroupInfo group{};
    std::strcpy(group.name, "Gates");
    ASSERT_GT(Tulmo_Client_AppendTourGroup(&group), 0);
    const int layouts[][2] = {{0, 1}, {2, 3}};   // the channels of each project's two windows
    for (const auto &channels : layouts) {
        tagTulmo_ProjectInfo p{};
        p.groupId = int(group.groupId);
        std::snprintf(p.name, sizeof p.name, "gates %d", channels[0]);
        p.stayTime = 2;
        p.windowCount = 4;
        for (int w = 0; w < 2; ++w) {
            p.windows[w].bound = 1;
            p.windows[w].deviceId = device;
            p.windows[w].channel = channels[w];
            p.windows[w].stream = 1;
        }
        ASSERT_GT(Tulmo_Client_AppendTourProject(&p), 0);
    }
    ASSERT_EQ(Tulmo_Client_StartTour(0, int(group.groupId)), 1);
    EXPECT_EQ(Tulmo_Client_IsTouring(), 1);
    const auto shows = [&](int window, int channel) {
        long d = 0;
        int c = -1;
        return Tulmo_Client_GetWndChannelInfo(window, &d, &c) > 0 && d == device && c == channel;
    };
    EXPECT_TRUE(waitUntil([&] { return shows(0, 0) && shows(1, 1); }));
    EXPECT_TRUE(waitUntil([&] { return shows(0, 2) && shows(1, 3); }));
    EXPECT_TRUE(waitUntil([&] { return shows(0, 0); })) << "round and round";
    EXPECT_TRUE(waitUntil([&] { return session->messages(Tulmo_Msg_Window, Tulmo_Wnd_TourWindowMode).size() >= 3; }));
    EXPECT_EQ(session->messages(Tulmo_Msg_Window, Tulmo_Wnd_TourWindowMode).value(0).p5, 4);
    ASSERT_EQ(Tulmo_Client_StopTour(), 1);
    EXPECT_EQ(Tulmo_Client_IsTouring(), 0);
    EXPECT_EQ(Tulmo_Client_StartTour(0, 12345), Tulmo_Err_InvalidParam) << "a group without projects";
}

} // namespace
