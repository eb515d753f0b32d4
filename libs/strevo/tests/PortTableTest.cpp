// The port table and the calls that need no media, through the exported functions only.
#include "Strevo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace {

TEST(PortTableTest, PortsAreHandedOutFromOneAndRunOut)
{
    std::vector<long> ports;
    long port = -1;
    ASSERT_EQ(STREVO_GetPort(&port), 1);
    EXPECT_EQ(port, 1);
    ports.push_back(port);
    // GetPort answers 0 once the table is used up, which ends the loop.
    while (STREVO_GetPort(&port))
        ports.push_back(port);
    // The table has 500 entries, 0 to 499. Port 0 can be freed but is not handed out, which leaves
    // 499.
    EXPECT_EQ(ports.size(), 499u);
    EXPECT_EQ(ports.back(), 499);
    EXPECT_EQ(STREVO_FreePort(0), 1);
    EXPECT_EQ(STREVO_FreePort(500), 0);
    // The only port free to be handed out is now 7, so the next request must return it. Port 0,
    // freed above, is passed over.
    EXPECT_EQ(STREVO_FreePort(7), 1);
    ASSERT_EQ(STREVO_GetPort(&port), 1);
    EXPECT_EQ(port, 7);
    EXPECT_EQ(STREVO_GetPort(nullptr), 0);
    // Gives back every port, so that later tests in the same process find the table free.
    for (long p : ports)
        STREVO_FreePort(p);
}

TEST(PortTableTest, LibraryInformation)
{
    EXPECT_EQ(STREVO_GetSdkVersion(), 0x41802);
    EXPECT_EQ(STREVO_GetCaps(), 127);
    EXPECT_EQ(STREVO_GetFileHeadLength(), 128);
    EXPECT_EQ(STREVO_GetDDrawDeviceTotalNums(), 0);
    EXPECT_EQ(STREVO_InitDDrawDevice(), 1);
    EXPECT_EQ(STREVO_ReleaseDDrawDevice(), 1);
    // These two are refused even for a port inside the table.
    EXPECT_EQ(STREVO_InputStdH264Data(1, nullptr), 0);
    EXPECT_EQ(STREVO_SetPlayFPS(1, 25), 0);
}

// Every call refuses a port above 499 and records no error anywhere.
TEST(PortTableTest, PortAboveTheTableIsRefusedWithoutAnError)
{
    const long bad = 500;
    long w = 0, h = 0;
    unsigned long type = 0;
    FRAME_POS pos{};
    char path[] = "/nonexistent";
    // A braced list is evaluated from left to right, so the number in a failure message is the
    // call's place counted from 0: call 4 is STREVO_Pause.
    const int answers[] = {
        STREVO_OpenFile(bad, path), STREVO_CloseFile(bad), STREVO_Play(bad, nullptr), STREVO_Stop(bad),
        STREVO_Pause(bad, 1), STREVO_Fast(bad), STREVO_Slow(bad), STREVO_NextFrame(bad), STREVO_PrevFrame(bad),
        STREVO_OpenStream(bad, nullptr, 0, 100000), STREVO_InputData(bad, nullptr, 10), STREVO_CloseStream(bad),
        STREVO_SetStreamOpenMode(bad, 1), STREVO_SetDisplayBuf(bad, 10), STREVO_AdjustFluency(bad, 3),
        STREVO_SetVolume(bad, 2000), STREVO_PlaySound(bad), STREVO_PlaySoundShare(bad), STREVO_GetPictureSize(bad, &w, &h),
        STREVO_GetTimerType(bad, &type), STREVO_GetKeyFramePos(bad, 0, 1, &pos), STREVO_SetDecCallBack(bad, nullptr),
        STREVO_SetPicQuality(bad, 1), STREVO_RefreshPlay(bad), STREVO_SetColor(bad, 0, 64, 64, 64, 64),
        STREVO_CatchPic(bad, path, 0), STREVO_SetOverlayMode(bad, 1, 0), STREVO_SetParam(bad, 0, nullptr)};
    for (size_t i = 0; i < sizeof answers / sizeof answers[0]; ++i)
        EXPECT_EQ(answers[i], 0) << "call " << i;
    EXPECT_EQ(STREVO_GetPlayPos(bad), 0.0f);
    EXPECT_EQ(STREVO_GetStreamOpenMode(bad), 0);
    EXPECT_EQ(STREVO_GetLastError(bad), 0);
    // Samples ports 0, 37, 74 and so on up to 481. The steps pass over 311 to 314, where other
    // tests in this table leave errors on purpose.
    for (long port = 0; port < 500; port += 37)
        EXPECT_EQ(STREVO_GetLastError(port), 0) << port;
}

TEST(PortTableTest, CallsInTheWrongOrderAnswerZeroWithError2)
{
    const long port = 311;
    EXPECT_EQ(STREVO_Pause(port, 1), 0);
    EXPECT_EQ(STREVO_GetLastError(port), STREVO_ORDER_ERROR);
    EXPECT_EQ(STREVO_Play(port, nullptr), 0);
    EXPECT_EQ(STREVO_CloseFile(port), 0);
    EXPECT_EQ(STREVO_GetFileTotalFrames(port), 0u);
    EXPECT_EQ(STREVO_GetLastError(port), STREVO_ORDER_ERROR);
    // A port with a stream but not playing takes no data.
    ASSERT_EQ(STREVO_OpenStream(port, nullptr, 0, 200000), 1);
    unsigned char bytes[64] = {};
    // The stream is open, but without Play its data is refused.
    EXPECT_EQ(STREVO_InputData(port, bytes, sizeof bytes), 0);
    EXPECT_EQ(STREVO_CloseStream(port), 1);
    EXPECT_EQ(STREVO_CloseStream(port), 0);
    // 51199 is one below 50 * 1024 and 102400001 is one above 102400000; both buffer sizes are
    // refused, while the 200000 used above is accepted.
    EXPECT_EQ(STREVO_OpenStream(port, nullptr, 0, 51199), 0);
    EXPECT_EQ(STREVO_OpenStream(port, nullptr, 0, 102400001), 0);
}

TEST(PortTableTest, StoredSettingsAnswerWhatWasGiven)
{
    const long port = 312;
    EXPECT_EQ(STREVO_GetStreamOpenMode(port), 0);
    EXPECT_EQ(STREVO_SetStreamOpenMode(port, 1), 1);
    EXPECT_EQ(STREVO_GetStreamOpenMode(port), 1);
    EXPECT_EQ(STREVO_SetDisplayBuf(port, 5), 0);
    EXPECT_EQ(STREVO_SetDisplayBuf(port, 51), 0);
    // A small but permitted count is raised: 10 reads back as 16, while 40 is kept as given. The
    // values 5 and 51 lie outside the range and are refused.
    EXPECT_EQ(STREVO_SetDisplayBuf(port, 10), 1);
    EXPECT_EQ(STREVO_GetDisplayBuf(port), 16);
    EXPECT_EQ(STREVO_SetDisplayBuf(port, 40), 1);
    EXPECT_EQ(STREVO_GetDisplayBuf(port), 40);
    EXPECT_EQ(STREVO_AdjustFluency(port, 0), 0);
    EXPECT_EQ(STREVO_AdjustFluency(port, 8), 0);
    EXPECT_EQ(STREVO_AdjustFluency(port, 7), 1);
    EXPECT_EQ(STREVO_AdjustFluencyEx(port, 99), 1);

    EXPECT_EQ(STREVO_SetVolume(port, 1001), 0);
    EXPECT_EQ(STREVO_GetLastError(port), STREVO_PARA_OVER);
    EXPECT_EQ(STREVO_SetVolume(port, 1000), 1);
    // The volume is set on a scale up to 1000 and read back on one up to 100, so 1000 returns as
    // 100.
    EXPECT_EQ(STREVO_GetVolume(port), 100);
    EXPECT_EQ(STREVO_AdjustWaveAudio(port, 101), 0);
    EXPECT_EQ(STREVO_AdjustWaveAudio(port, -100), 1);

    // An unknown timer type is not refused but stored as 2, unlike the settings above, which
    // answer 0 for a value out of range.
    EXPECT_EQ(STREVO_SetTimerType(port, 7), 1);
    unsigned long type = 0;
    EXPECT_EQ(STREVO_GetTimerType(port, &type), 1);
    EXPECT_EQ(type, 2u);
    EXPECT_EQ(STREVO_GetTimerType(port, nullptr), 0);

    int quality = -1;
    EXPECT_EQ(STREVO_SetPicQuality(port, 1), 1);
    EXPECT_EQ(STREVO_GetPictureQuality(port, &quality), 1);
    EXPECT_EQ(quality, 1);
    EXPECT_EQ(STREVO_GetPictureQuality(port, nullptr), 0);

    EXPECT_EQ(STREVO_SetColor(port, 0, 10, 20, 30, 1), 1);
    long b, c, s, h;
    EXPECT_EQ(STREVO_GetColor(port, 0, &b, &c, &s, &h), 1);
    EXPECT_EQ(b, 10);
    EXPECT_EQ(c, 20);
    EXPECT_EQ(s, 30);
    // Hue does not come back as given: 1 was set and 0 is read, while the other three values are
    // kept.
    EXPECT_EQ(h, 0);
    // A single null pointer among the four is enough for a refusal.
    EXPECT_EQ(STREVO_GetColor(port, 0, &b, nullptr, &s, &h), 0);

    EXPECT_EQ(STREVO_SetOverlayMode(port, 1, 0x123456), 1);
    EXPECT_EQ(STREVO_GetOverlayMode(port), 1);
    EXPECT_EQ(STREVO_GetColorKey(port), 0x123456u);
    EXPECT_EQ(STREVO_SetDisplayType(port, 3), 0);
    EXPECT_EQ(STREVO_SetDisplayType(port, 2), 1);
    EXPECT_EQ(STREVO_GetDisplayType(port), 2);
    // Region numbers end at 15, so 16 is the first one refused.
    EXPECT_EQ(STREVO_SetDisplayRegion(port, 16, nullptr, nullptr, 1), 0);
    EXPECT_EQ(STREVO_SetDisplayRegion(port, 15, nullptr, nullptr, 1), 1);

    OSD_INFO_TXT text{};
    std::strcpy(text.szText, "gate 3");
    EXPECT_EQ(STREVO_SetOsdTex(port, &text), 1);
    EXPECT_EQ(STREVO_SetOsdTex(port, &text), 2);
    EXPECT_EQ(STREVO_DeleteOsdTex(port, 1), 1);
    // Numbers are not reused: after texts 1 and 2, deleting 1 still makes the next text 3.
    EXPECT_EQ(STREVO_SetOsdTex(port, &text), 3);
    EXPECT_EQ(STREVO_SetOsdTex(port, nullptr), 0);
    // Stop answers 1 here although nothing was ever played on the port.
    EXPECT_EQ(STREVO_Stop(port), 1);
}

TEST(PortTableTest, ExclusiveAndSharedSoundExcludeEachOther)
{
    const long a = 313, b = 314;
    ASSERT_EQ(STREVO_SetStreamOpenMode(a, 0), 1);
    ASSERT_EQ(STREVO_SetStreamOpenMode(b, 0), 1);
    // Stopping exclusive sound succeeds even when none is playing. It also clears what another
    // test may have left, since this state is shared by all ports.
    EXPECT_EQ(STREVO_StopSound(), 1);
    EXPECT_EQ(STREVO_PlaySoundShare(a), 1);
    EXPECT_EQ(STREVO_PlaySoundShare(a), 1);
    // While any port shares its sound, exclusive sound is refused and StopSound answers 0. Only
    // StopSoundShare ends the sharing.
    EXPECT_EQ(STREVO_PlaySound(b), 0);
    EXPECT_EQ(STREVO_StopSound(), 0);
    EXPECT_EQ(STREVO_StopSoundShare(a), 1);
    EXPECT_EQ(STREVO_PlaySound(a), 1);
    EXPECT_EQ(STREVO_PlaySoundShare(b), 0);
    // Exclusive sound passes straight from port a to port b without a stop in between.
    EXPECT_EQ(STREVO_PlaySound(b), 1);
    EXPECT_EQ(STREVO_StopSound(), 1);
    EXPECT_EQ(STREVO_Stop(a), 1);
    EXPECT_EQ(STREVO_Stop(b), 1);
    // Stop has undone what STREVO_SetStreamOpenMode set up, so the call accepted at the start is
    // now out of order.
    EXPECT_EQ(STREVO_PlaySoundShare(a), 0);
    EXPECT_EQ(STREVO_GetLastError(a), STREVO_ORDER_ERROR);
}

TEST(PortTableTest, ConvertToBmpFileChecksWhatItIsGiven)
{
    QTemporaryDir dir;
    // 64 * 48 luma bytes and half as many for chroma make 4608, the least the call accepts for
    // this size.
    std::vector<unsigned char> picture(64 * 48 * 3 / 2, 128);
    const std::string path = dir.filePath("p.bmp").toStdString();
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    EXPECT_EQ(STREVO_ConvertToBmpFile(picture.data(), long(picture.size()), 64, 48, name.data(), nullptr), 1);
    // Opened at its end, so that tellg() gives the length: 54 bytes of headers and 48 rows of 192
    // bytes, 9270 in all.
    std::ifstream written(path, std::ios::binary | std::ios::ate);
    EXPECT_EQ(long(written.tellg()), 54 + 64 * 3 * 48);
    std::vector<char> image(54 + 64 * 3 * 48);
    // Either target may be null: the first call wrote only the file, this one fills only the
    // buffer.
    EXPECT_EQ(STREVO_ConvertToBmpFile(picture.data(), long(picture.size()), 64, 48, nullptr, image.data()), 1);
    EXPECT_EQ(image[0], 'B');
    // In order: no width, a height of 1, no data, one byte too few, and a negative height.
    const struct { long size, width, height; } refused[] = {
        {long(picture.size()), 0, 48}, {long(picture.size()), 64, 1}, {0, 64, 48}, {long(picture.size()) - 1, 64, 48},
        {long(picture.size()), 64, -48}};
    for (const auto r : refused)
        EXPECT_EQ(STREVO_ConvertToBmpFile(picture.data(), r.size, r.width, r.height, name.data(), nullptr), 0)
            << r.width << "x" << r.height << " of " << r.size;
    // The good picture written earlier is gone: a refused conversion can still empty the file it
    // was given.
    std::ifstream emptied(path, std::ios::binary | std::ios::ate);
    EXPECT_EQ(long(emptied.tellg()), 0);
    char missing[] = "/nonexistent/folder/p.bmp";
    EXPECT_EQ(STREVO_ConvertToBmpFile(picture.data(), long(picture.size()), 64, 48, missing, nullptr), 0);
}

} // namespace
