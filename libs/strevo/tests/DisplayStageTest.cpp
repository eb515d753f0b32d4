/*
 * Checks the step that hands decoded pictures and sound to the registered callbacks, together with
 * the colour and volume arithmetic. Pictures and sound are pushed straight into a CDisplay, which
 * is joined to a CCallback and a source with fixed answers, so no decoder or real clock is
 * involved. The callbacks write into the shared g_seen, which the fixture clears before each of
 * its tests. They have to be registered before data is pushed, and they have run by the time the
 * push returns, so the results are compared without waiting. The arithmetic is tested apart from
 * this, with tables of small buffers.
 */
#include "CCallback.h"
#include "CColorAdjust.h"
#include "CDisplay.h"
#include "IDisplaySource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Builds one buffer of three planes: w * h bytes of y, then a quarter as many of u and of v. For 8
// x 4 that is 32 + 8 + 8 = 48 bytes, so u starts at 32 and v at 40. Width and height have to be
// even.
std::vector<uint8_t> picture(int w, int h, uint8_t y, uint8_t u, uint8_t v)
{
    std::vector<uint8_t> p(size_t(w) * h * 3 / 2, y);
    std::fill(p.begin() + w * h, p.begin() + w * h * 5 / 4, u);
    std::fill(p.begin() + w * h * 5 / 4, p.end(), v);
    return p;
}

// One row of the table: four settings on a scale where 64 is neutral, the sample values before,
// and those wanted after.
struct ColorCase
{
    long brightness, contrast, saturation, hue;
    uint8_t y, u, v;          // every sample of the picture before
    uint8_t wantY, wantU, wantV;
};

class ColorAdjustTest : public ::testing::TestWithParam<ColorCase>
{
};

TEST_P(ColorAdjustTest, AdjustsEverySample)
{
    const ColorCase c = GetParam();
    auto p = picture(8, 4, c.y, c.u, c.v);
    CColorAdjust::apply(p.data(), 8, 4, CColorAdjust::fromScale(c.brightness, c.contrast, c.saturation, c.hue));
    // Looks at both ends of the y plane, 0 and 31, the first u and v samples, and the last byte,
    // so a loop that stops early or runs into the next plane is noticed.
    EXPECT_EQ(p[0], c.wantY);
    EXPECT_EQ(p[31], c.wantY);
    EXPECT_EQ(p[32], c.wantU);
    EXPECT_EQ(p[40], c.wantV);
    EXPECT_EQ(p.back(), c.wantV);
}

// Worked values: 250 - 256 is below zero and is held at 0. A u of 200 lies 72 above the middle
// value 128, so half a turn of hue gives 128 - 72 = 56, while v at 128 stays put. Both extreme
// hues end at half a turn, one in each direction, and so give the same result.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorAdjustTest,
    ::testing::Values(ColorCase{64, 64, 64, 64, 90, 200, 30, 90, 200, 30},   // neutral: unchanged
                      ColorCase{65, 64, 64, 64, 90, 200, 30, 94, 200, 30},   // brightness +4
                      ColorCase{0, 64, 64, 64, 250, 128, 128, 0, 128, 128},  // brightness -256
                      ColorCase{64, 32, 64, 64, 200, 128, 128, 100, 128, 128}, // contrast factor 64
                      ColorCase{64, 64, 0, 64, 90, 200, 30, 90, 128, 128},   // saturation 0
                      ColorCase{64, 64, 64, 128, 90, 200, 128, 90, 56, 128}, // hue 180 flips u and v
                      // Hues beyond the scale are held at its ends instead of reading outside the tables.
                      ColorCase{64, 64, 64, 100000, 90, 200, 128, 90, 56, 128},
                      ColorCase{64, 64, 64, -100000, 90, 200, 128, 90, 56, 128}));

TEST(ColorScaleTest, ReadsBackThroughTheStoredForm)
{
    const CColorAdjust::Settings neutral = CColorAdjust::fromScale(64, 64, 64, 64);
    EXPECT_TRUE(CColorAdjust::isNeutral(neutral));
    long b, c, s, h;
    CColorAdjust::toScale(CColorAdjust::fromScale(10, 20, 30, 1), &b, &c, &s, &h);
    EXPECT_EQ(b, 10);
    EXPECT_EQ(c, 20);
    EXPECT_EQ(s, 30);
    EXPECT_EQ(h, 0); // hue 1 is angle -178, which reads back as 0
    // The tables are indexed by angle + 180 and scaled by about 128: entry 180 is angle 0 with
    // cosine 128, entry 270 is 90 degrees with sine 127, and entry 360 is 180 degrees with cosine
    // -127.
    EXPECT_EQ(CColorAdjust::cosineTable()[360], -127);
    EXPECT_EQ(CColorAdjust::sineTable()[360], 0);
    EXPECT_EQ(CColorAdjust::cosineTable()[180], 128);
    EXPECT_EQ(CColorAdjust::sineTable()[270], 127);
}

// A player stand-in with a fixed clock.
struct FixedSource : IDisplaySource
{
    // This fixed time comes back as the stamp of the display callback.
    uint64_t GetPlayedTimeEX() override { return 1234; }
    int GetFrameRate() override { return 25; }
    // Sets the limit for SetCurFrameNum: 99 is the last frame it takes.
    int64_t GetTotalFrames() override { return 100; }
};

struct Seen
{
    int displays = 0, decodedPictures = 0, decodedSound = 0, audio = 0;
    long lastStamp = 0, lastSize = 0, lastFrames = 0, lastUser = 0;
    FRAME_INFO lastInfo{};
};
// The decode callback is given no user pointer to a test object here, so the results go through a
// global.
Seen g_seen;

void onDisplay(long, char *, long size, long, long, long stamp, long type, long user)
{
    ++g_seen.displays;
    g_seen.lastSize = size;
    g_seen.lastStamp = stamp;
    g_seen.lastUser = user;
    EXPECT_EQ(type, 3);
}
void onDecode(long, char *, long, FRAME_INFO *info, long frames)
{
    (info->nType == T_YV12 ? g_seen.decodedPictures : g_seen.decodedSound)++;
    // The structure is copied, so a test can read it after the callback has returned.
    g_seen.lastInfo = *info;
    g_seen.lastFrames = frames;
}
void onAudio(long, unsigned char *, long, long, long, long)
{
    ++g_seen.audio;
}

class DisplayStageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears what the previous test left behind; otherwise its counts would be added to these.
        g_seen = Seen{};
        m_display.setCallback(&m_callback);
        m_display.setSource(&m_source);
    }
    // The display is given pointers to the source and the callbacks. Members are destroyed in
    // reverse order, so declaring it last makes it go first, while both still exist.
    FixedSource m_source;
    CCallback m_callback{7};
    CDisplay m_display{7};
};

TEST_F(DisplayStageTest, PicturesReachTheCallbacksWithTheirCounters)
{
    m_callback.SetDisplayCallBack(onDisplay, 99);
    m_callback.SetDecCallBack(onDecode);
    auto p = picture(64, 48, 16, 128, 128);
    // The last argument is 1 for a new picture and 0 for a repeat. The frame number starts at -1,
    // so the new one makes it 0 and the repeat leaves it there, while the played count rises to 2
    // for both.
    m_display.ReciveYUV(7, p.data(), nullptr, nullptr, 64, 48, 1);
    m_display.ReciveYUV(7, p.data(), nullptr, nullptr, 64, 48, 0); // a repeat
    EXPECT_EQ(g_seen.displays, 2);
    EXPECT_EQ(g_seen.decodedPictures, 2);
    EXPECT_EQ(g_seen.lastSize, 64 * 48 * 3 / 2);
    EXPECT_EQ(g_seen.lastStamp, 1234);
    EXPECT_EQ(g_seen.lastUser, 99);
    EXPECT_EQ(g_seen.lastFrames, 2);
    EXPECT_EQ(g_seen.lastInfo.nWidth, 64);
    EXPECT_EQ(g_seen.lastInfo.nFrameRate, 25);
    EXPECT_EQ(m_display.GetCurFrameNum(), 0);
    EXPECT_EQ(m_display.GetPlayedFrames(), 2);
    EXPECT_EQ(m_display.GetPicWidth(), 64);

    // Another port's picture, and a frame without a picture, touch no callback.
    m_display.ReciveYUV(8, p.data(), nullptr, nullptr, 64, 48, 1);
    // A frame without a picture still moves the frame number on to 1 but does not count as played;
    // the picture for port 8 changes neither.
    m_display.ReciveYUV(7, nullptr, nullptr, nullptr, 0, 0, 1);
    EXPECT_EQ(g_seen.displays, 2);
    EXPECT_EQ(m_display.GetCurFrameNum(), 1);
    EXPECT_EQ(m_display.GetPlayedFrames(), 2);

    // With type 2 the decode callback no longer receives pictures, so its count stays at 2 while
    // the display callback goes on to 3.
    m_display.SetDecCBType(2);
    m_display.ReciveYUV(7, p.data(), nullptr, nullptr, 64, 48, 1);
    EXPECT_EQ(g_seen.decodedPictures, 2);
    EXPECT_EQ(g_seen.displays, 3);
    m_display.Close();
    EXPECT_EQ(m_display.GetCurFrameNum(), -1);
    EXPECT_EQ(m_display.GetPlayedFrames(), 0);
}

TEST_F(DisplayStageTest, SoundGoesToTheDecodeCallbackInsteadOfTheOutput)
{
    m_callback.SetDecCallBack(onDecode);
    m_callback.SetAudioCallBack(onAudio, 0);
    uint8_t pcm[320] = {};
    m_display.SetDecCBType(2);
    m_display.RecivePCM(7, pcm, sizeof pcm, 1, 16, 8000);
    EXPECT_EQ(g_seen.audio, 1);
    EXPECT_EQ(g_seen.decodedSound, 1);
    EXPECT_EQ(g_seen.lastInfo.nType, T_AUDIO16);
    // For sound the frame rate field carries the sample rate, and the picture width is 0.
    EXPECT_EQ(g_seen.lastInfo.nFrameRate, 8000);
    EXPECT_EQ(g_seen.lastInfo.nWidth, 0);
    EXPECT_FALSE(m_display.sound().isOpen());
    // With type 1 the decode callback is passed over for sound, but the audio callback is still
    // called.
    m_display.SetDecCBType(1);
    m_display.RecivePCM(7, pcm, sizeof pcm, 1, 8, 8000);
    EXPECT_EQ(g_seen.decodedSound, 1);
    EXPECT_EQ(g_seen.audio, 2);
}

// One gain to apply to a sample of the given width, with the value before and after.
struct GainCase
{
    int bits;
    long percent;
    int before, after;
};

class GainTest : public ::testing::TestWithParam<GainCase>
{
};

TEST_P(GainTest, ScalesAndClampsSamples)
{
    const GainCase c = GetParam();
    uint8_t data[4] = {};
    if (c.bits == 8) {
        data[0] = data[1] = uint8_t(c.before);
    } else {
        const int16_t s[2] = {int16_t(c.before), int16_t(c.before)};
        std::memcpy(data, s, 4);
    }
    CDisplay::AdjustGain(data, 4, c.bits, c.percent);
    if (c.bits == 8) {
        // The second sample is compared, not the first, which shows that the loop goes past the
        // first one and steps by the right width.
        EXPECT_EQ(data[1], c.after);
    } else {
        int16_t s[2];
        std::memcpy(s, data, 4);
        EXPECT_EQ(s[1], c.after);
    }
}

// The factor is (100 + percent) / 100, so 50 turns -1000 into -1500. 30000 would become 45000 and
// is held at 32767, and 200 in 8 bits would become 300 and is held at 255. A width of 24 bits
// leaves the data untouched.
INSTANTIATE_TEST_SUITE_P(Table, GainTest,
                         ::testing::Values(GainCase{16, 50, -1000, -1500}, GainCase{16, 50, 30000, 32767},
                                           GainCase{16, 50, -30000, -32768}, GainCase{16, -100, 12345, 0},
                                           GainCase{8, 50, 200, 255}, GainCase{8, -50, 100, 50},
                                           GainCase{24, 50, 100, 100}));

TEST_F(DisplayStageTest, KeepsTextsOverlayAndFrameNumber)
{
    OSD_INFO_TXT text{};
    // Fills the text to its last byte with no terminator; the length of 255 read back below shows
    // that the display puts one in.
    std::memset(text.szText, 'x', sizeof text.szText);
    text.nReserved = 77;
    EXPECT_EQ(m_display.SetOsdTex(text), 1);
    EXPECT_EQ(m_display.SetOsdTex(text), 2);
    EXPECT_EQ(m_display.DeleteOsdTex(1), 1);
    EXPECT_EQ(m_display.DeleteOsdTex(42), 1);
    // Identifiers are not used again: with 1 deleted the next is 3. Deleting the unknown 42 also
    // answers 1 and removes nothing.
    EXPECT_EQ(m_display.SetOsdTex(text), 3);
    const auto kept = m_display.texts();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].id, 2);
    EXPECT_EQ(kept[1].id, 3);
    EXPECT_EQ(std::strlen(kept[0].text.szText), 255u);
    EXPECT_EQ(kept[0].text.nReserved, 0);

    EXPECT_EQ(m_display.SetOverlayMode(1, 0xABCDEF), 1);
    EXPECT_EQ(m_display.GetOverlayMode(), 1);
    // Switching the overlay off ignores the colour passed along, so the key from the earlier call
    // is kept.
    m_display.SetOverlayMode(0, 5);
    EXPECT_EQ(m_display.GetOverlayMode(), 0);
    EXPECT_EQ(m_display.GetColorKey(), 0xABCDEFu);
    EXPECT_EQ(m_display.SetDisplayType(3), 0);
    EXPECT_EQ(m_display.SetDisplayType(2), 1);
    EXPECT_EQ(m_display.GetDisplayType(), 2);

    // Valid numbers run from 0 to the total of 100 minus 1. A refused value leaves the current
    // number at 99.
    EXPECT_EQ(m_display.SetCurFrameNum(99), 1);
    EXPECT_EQ(m_display.GetCurFrameNum(), 99);
    EXPECT_EQ(m_display.SetCurFrameNum(100), 0);
    EXPECT_EQ(m_display.SetCurFrameNum(-1), 0);
    EXPECT_EQ(m_display.GetCurFrameNum(), 99);
}

int g_sourceBufCalls = 0;
void onSourceBuf(long, unsigned long, long)
{
    ++g_sourceBufCalls;
}

// The callback fires when the remaining amount is at or below the limit: 1001 does not trigger it,
// 1000 does. After firing it stays silent, even at 10, until the flag is reset.
TEST(CallbackRecordTest, SourceBufferCallbackFiresOnceUntilRearmed)
{
    CCallback callback(3);
    // With no callback set there is nothing to rearm, so the answer is 0.
    EXPECT_EQ(callback.ResetSourceBufFlag(), 0);
    callback.SetSourceBufCallBack(1000, onSourceBuf, 0);
    EXPECT_EQ(callback.GetCBStatus(CB_SOURCEBUF), 1);
    EXPECT_EQ(callback.ProcessSourceBuf(1001), 0);
    EXPECT_EQ(callback.ProcessSourceBuf(1000), 1);
    EXPECT_EQ(callback.ProcessSourceBuf(10), 0);
    EXPECT_EQ(g_sourceBufCalls, 1);
    EXPECT_EQ(callback.ResetSourceBufFlag(), 1);
    EXPECT_EQ(callback.ProcessSourceBuf(10), 1);
    EXPECT_EQ(g_sourceBufCalls, 2);

    // Setting a null function counts as not set: the status is 0 and processing answers 0 without
    // calling anything.
    callback.SetDisplayCallBack(nullptr, 0);
    EXPECT_EQ(callback.GetCBStatus(CB_DISPLAY), 0);
    EXPECT_EQ(callback.ProcessDisplay(nullptr, 0, 0, 0, 0, 3), 0);
    EXPECT_EQ(callback.GetCBStatus(10), 0);
}

} // namespace
