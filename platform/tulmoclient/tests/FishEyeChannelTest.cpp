// A fisheye camera of the simulated recorder: its picture is the test pattern seen through the
// lens, a circle exactly where the profile puts it, black around it; its stream says when a
// fisheye view begins and ends.
#include <QtMath>
#include <functional>
#include <gtest/gtest.h>

#include "CMediaTest.h"
#include "TulmoTest.h"

namespace {

constexpr int MainWidth = 704, MainHeight = 576;
// The circle covers x from 100 to 560 and y from 40 to 500, off the picture's centre at 352, 288.
// The samples taken 10 pixels outside it still lie within 704x576; keep that so when changing
// these numbers.
constexpr int LensX = 330, LensY = 270, LensRadius = 230;
constexpr int LensType = 1;

struct Yuv
{
    int y, u, v;
};

// Reads one pixel of an I420 picture. Coordinates are cut to whole pixels and clamped to the edge,
// so no input reads outside the luma plane.
Yuv sample(const QByteArray &i420, int width, int height, double x, double y)
{
    const auto *p = reinterpret_cast<const uchar *>(i420.constData());
    const int px = qBound(0, int(x), width - 1), py = qBound(0, int(y), height - 1);
    const uchar *u = p + width * height, *v = u + (width / 2) * (height / 2);
    // One chroma sample serves a 2x2 block of pixels. Pixel (100, 40) of a 704 wide picture has
    // luma index 40 * 704 + 100 = 28260 and chroma index 20 * 352 + 50 = 7090.
    const int c = (py / 2) * (width / 2) + px / 2;
    return {p[py * width + px], u[c], v[c]};
}

bool isBlack(const Yuv &s)
{
    // Video black is luma 16 with both chroma values at 128; the margins leave room for coding
    // noise.
    return s.y < 30 && qAbs(s.u - 128) < 12 && qAbs(s.v - 128) < 12;
}

class FishEyeChannelTest : public CMediaTest
{
protected:
    void SetUp() override
    {
        // Filled in before the base set-up runs, because the options describe the device the tests
        // then work with. Channel 1 becomes the fisheye and channel 0 stays plain.
        tarvik::test::Devsim::Profile profile;
        profile.fishEyes.insert(1, {LensType, 0, 0, LensX, LensY, LensRadius});
        devsim.options().profiles.insert(1, profile);
        CMediaTest::SetUp();
    }
};

TEST_F(FishEyeChannelTest, TheCircleLiesWhereTheProfileSaysAndIsBlackAround)
{
    CPictureFrame *fisheye = bindFrame(0);
    CPictureFrame *plain = bindFrame(1);
    // The window comes first and the channel second: window 0 shows channel 1, the fisheye, and
    // window 1 shows channel 0.
    ASSERT_EQ(Tulmo_Client_StartPreview(device, 0, 1, 0, 0), 1);
    ASSERT_EQ(Tulmo_Client_StartPreview(device, 1, 0, 0, 0), 1);
    ASSERT_TRUE(waitUntil([&] { return fisheye->pictures() >= 10 && plain->pictures() >= 10; }));
    ASSERT_EQ(fisheye->width(), MainWidth);
    ASSERT_EQ(fisheye->height(), MainHeight);
    const QByteArray picture = fisheye->lastPicture();
    const QByteArray flat = plain->lastPicture();

    // Round the rim: black just outside, the pattern's colours just inside.
    constexpr int Points = 48;
    int blackOutside = 0, blackInside = 0, blackFlat = 0;
    QSet<int> hues;
    // 48 points, one every 7.5 degrees.
    for (int i = 0; i < Points; ++i) {
        const double a = 2 * M_PI * i / Points;
        const double cx = qCos(a), cy = qSin(a);
        // Sampled at radius 240 outside and 218 inside. The distance from the rim keeps its
        // blurred edge, with chroma at half resolution, out of both samples.
        const Yuv out = sample(picture, MainWidth, MainHeight, LensX + cx * (LensRadius + 10), LensY + cy * (LensRadius + 10));
        const Yuv in = sample(picture, MainWidth, MainHeight, LensX + cx * (LensRadius - 12), LensY + cy * (LensRadius - 12));
        blackOutside += isBlack(out);
        blackInside += isBlack(in);
        blackFlat += isBlack(sample(flat, MainWidth, MainHeight, LensX + cx * (LensRadius + 10), LensY + cy * (LensRadius + 10)));
        // Sorts the colour into one of 64 bins, 8 steps for each chroma value: u 90 and v 240 give
        // 2 * 8 + 7 = 23. Luma is left out, so brightness alone makes no new hue.
        hues.insert((in.u / 32) * 8 + in.v / 32);
    }
    EXPECT_EQ(blackOutside, Points) << "outside the circle the lens sees nothing";
    // 48 / 8 + 2 allows 8 black points out of 48.
    EXPECT_LE(blackInside, Points / 8 + 2) << "inside only the pattern's own black bar is black";
    EXPECT_GE(hues.size(), 6) << "the colour bars go round the circle";
    EXPECT_LE(blackFlat, Points / 3) << "a plain camera shows its pattern there";
    // The corners lie far outside the circle.
    for (const QPoint corner : {QPoint(2, 2), QPoint(MainWidth - 3, 2), QPoint(2, MainHeight - 3),
                                QPoint(MainWidth - 3, MainHeight - 3)})
        EXPECT_TRUE(isBlack(sample(picture, MainWidth, MainHeight, corner.x(), corner.y())));
}

// The fisheye state message (4/6) of each channel: p8 1 when its view begins, 0 when it ends.
TEST_F(FishEyeChannelTest, EveryWayAFisheyeStreamEndsSaysTheViewEnded)
{
    // The p8 values for one channel in order of arrival. It checks the lens type of each message
    // on the way.
    const auto fishEyeStates = [&](int channel) {
        QVector<int> states;
        for (const CDeliveredMessage &m : session->messages(Tulmo_Msg_Config, Tulmo_Cfg_FishEye)) {
            if (m.device == device && m.p4 == channel) {
                EXPECT_EQ(m.p5, LensType);
                states.append(int(m.p8));
            }
        }
        return states;
    };
    struct Case
    {
        const char *name;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"stopped in its window", [] { EXPECT_EQ(Tulmo_Client_StopPreviewByWnd(0, 0), 1); }},
        {"stopped by its channel", [this] { EXPECT_EQ(Tulmo_Client_StopPreview(int(device), 1), 1); }},
        {"another channel opened in its window", [this] { EXPECT_EQ(Tulmo_Client_StartPreview(device, 0, 2, 0, 0), 1); }},
        {"its device cut off", [this] { EXPECT_EQ(devsim.control(QStringLiteral("cut 1")), QStringLiteral("OK")); }},
    };
    bindFrame(0);
    bindFrame(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The last case cuts the device off. Waiting here lets a case be added after it, since a
        // preview needs the device online again.
        ASSERT_TRUE(waitUntil([&] { return isOnline(); }));
        session->clearMessages();
        ASSERT_EQ(Tulmo_Client_StartPreview(device, 0, 1, 0, 0), 1);
        ASSERT_EQ(Tulmo_Client_StartPreview(device, 1, 0, 0, 0), 1);
        // Compares the whole list, so a second begin or an early end fails as well.
        ASSERT_TRUE(waitUntil([&] { return fishEyeStates(1) == QVector<int>{1}; })) << "the view begins";
        c.close();
        EXPECT_TRUE(waitUntil([&] { return fishEyeStates(1) == (QVector<int>{1, 0}); }))
            << "and ends: " << fishEyeStates(1).size() << " states";
        // A repeated end message would come late, so events run for another 300 ms before the list
        // is compared again.
        session->processEvents(300);
        EXPECT_EQ(fishEyeStates(1), (QVector<int>{1, 0})) << "once";
        EXPECT_TRUE(fishEyeStates(0).isEmpty()) << "a plain camera has no fisheye view";
        // Clears both windows for the next case. The results are ignored, as the case itself may
        // already have ended the preview.
        Tulmo_Client_StopPreviewByWnd(0, 0);
        Tulmo_Client_StopPreviewByWnd(1, 0);
    }
}

} // namespace
