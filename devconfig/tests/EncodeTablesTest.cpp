// The encode pages' resolution and codec tables, the budget bound and the remote-preview bit rate.
#include <gtest/gtest.h>

#include "devconfig/encode/CMultiChannelConfig.h"
#include "devconfig/encode/EncodeTables.h"

using namespace tarvik::encode;

TEST(EncodeTablesTest, PixelCountsFollowTheVideoStandard)
{
    struct Case
    {
        int code;
        int standard;
        quint64 pixels;
    } const cases[] = {
        {0, 0, 405504},   {0, 1, 337920},   {0, 2, 337920},   {1, 1, 168960},  {4, 0, 25344},
        {4, 1, 21120},    {10, 0, 534528},  {10, 1, 445440},  {11, 0, 921600}, {11, 1, 921600},
        {14, 1, 2073600}, {18, 0, 5271552}, {23, 0, 12000000}, {31, 1, 4423680}, {-1, 0, 0},
        {32, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pixelCount(c.code, c.standard), c.pixels) << "code " << c.code << " standard " << c.standard;
    EXPECT_EQ(fullFrameRate(0), 25);
    EXPECT_EQ(fullFrameRate(1), 30);
    EXPECT_EQ(fullFrameRate(-1), 30);
}

TEST(EncodeTablesTest, TheDevicesMaskAloneDecidesForFiveMegapixelsAndTheLargeResolutions)
{
    const quint64 device = 0xffffffffu;
    struct Case
    {
        int main;
        quint64 allowed;
    } const cases[] = {
        {0, 27},     {2, 28},     {14, 2075},  {19, 3097},  {25, 24},     {18, device}, {21, device},
        {24, device}, {26, device}, {31, device}, {32, 0},    {-1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(extraMaskRule(device, c.main), c.allowed) << "main " << c.main;
    // Built-in and device masks both narrow.
    EXPECT_EQ(extraMaskRule(0x18, 14), 0x18u);
    EXPECT_EQ(extraMaskRule(0x800 | 0x20, 14), 0x800u);
}

TEST(EncodeTablesTest, TheLargestPictureOfAMaskKeepsTheLowerCodeOnEqualSizes)
{
    EXPECT_EQ(largestResolutionIn(0, 0), -1);
    EXPECT_EQ(largestResolutionIn((1u << 1) | (1u << 2) | (1u << 3), 0), 1);
    EXPECT_EQ(largestResolutionIn((1u << 2) | (1u << 3), 0), 2);
    EXPECT_EQ(largestResolutionIn((1u << 0) | (1u << 14) | (1u << 11), 0), 14);
}

TEST(EncodeTablesTest, TheBudgetBoundsResolutionAndRate)
{
    struct Case
    {
        const char *what;
        int resolution;
        int rate;
        qint64 power;
        int pixelStandard;
        int capStandard;
        int wantResolution;
        int wantRate;
    } const cases[] = {
        {"a budget equal to a pixel count gives 1 fps", 11, 25, 921600, 0, 0, 11, 1},
        {"a budget of 0 changes nothing", 14, 12, 0, 0, 0, 14, 12},
        {"a negative budget changes nothing", 14, 12, -5, 0, 0, 14, 12},
        {"a budget below one frame gives -1", 14, 25, 2073599, 0, 0, -1, -1},
        {"HD1 is kept on its tie with BCIF", 3, 25, 220000, 0, 0, 1, 2},
        {"a start on BCIF stays on BCIF", 2, 25, 220000, 0, 0, 2, 1},
        {"the greatest picture within the budget", 14, 25, 2073600 * 3, 0, 0, 18, 3},
        {"the cap of PAL", 4, 1, 25344 * 100, 0, 0, 15, 25},
        {"the cap of NTSC", 4, 1, 25344 * 100, 0, 1, 15, 30},
        {"pixels and cap by different standards", 0, 1, 337920 * 27, 1, 0, 24, 25},
        {"a code outside the table changes nothing", 40, 7, 100000000, 0, 0, 40, 7},
    };
    for (const Case &c : cases) {
        int resolution = c.resolution;
        int rate = c.rate;
        GetMaxResolAndRate(resolution, rate, c.power, c.pixelStandard, c.capStandard);
        EXPECT_EQ(resolution, c.wantResolution) << c.what;
        EXPECT_EQ(rate, c.wantRate) << c.what;
    }
}

TEST(EncodeTablesTest, NamesComeFromTheTablesAndCodecSevenHasItsOtherName)
{
    EXPECT_EQ(resolutionName(0, "CEncodeMediaConfig"), QStringLiteral("D1"));
    EXPECT_EQ(resolutionName(12, "CEncodeMediaConfig"), QStringLiteral("960P"));
    EXPECT_EQ(resolutionName(31, "CEncodeMediaConfig"), QStringLiteral("4K_N"));
    EXPECT_TRUE(resolutionName(32, "CEncodeMediaConfig").isEmpty());
    EXPECT_EQ(codecName(7, false, "CMultiChannelConfig"), QStringLiteral("H.264"));
    EXPECT_EQ(codecName(7, true, "CMultiChannelConfig"), QStringLiteral("H.265X"));
    EXPECT_EQ(codecName(8, true, "CMultiChannelConfig"), QStringLiteral("H.265"));
    EXPECT_EQ(codecName(0, false, "CMultiChannelConfig"), QStringLiteral("DIVX MPEG4"));
    EXPECT_TRUE(codecName(9, false, "CMultiChannelConfig").isEmpty());
    EXPECT_TRUE(codecName(-1, true, "CMultiChannelConfig").isEmpty());
}

TEST(EncodeTablesTest, TheRemotePreviewBitRateScalesTheTableByFrameRate)
{
    int bitRate = 0;
    ASSERT_TRUE(CMultiChannelConfig::scaledBitRate(STREAM_CODE_VALUE[14][3], 2, 12, 25, bitRate));
    EXPECT_EQ(bitRate, 2290);
    ASSERT_TRUE(CMultiChannelConfig::scaledBitRate(STREAM_CODE_VALUE[14][3], 50, 25, 25, bitRate));
    EXPECT_EQ(bitRate, 4096) << "the full frame rate gives the table's value";
    ASSERT_TRUE(CMultiChannelConfig::scaledBitRate(H265_STREAM_CODE_VALUE[0][0], 30, 1, 30, bitRate));
    EXPECT_EQ(bitRate, 332 * 39 / 909);
    // A number the device's 32-bit integers cannot divide gives no bit rate rather than a fault.
    EXPECT_FALSE(CMultiChannelConfig::scaledBitRate(4096, 687194767, 30, 25, bitRate));
}

TEST(EncodeTablesTest, LowBitRateWinsOverFisheyeOverHevcOverStandard)
{
    struct Case
    {
        bool low, fisheye, h265;
        CMultiChannelConfig::StreamCodeTable table;
    } const cases[] = {
        {true, true, true, LOWBITRATE_STREAM_CODE_VALUE},   {true, false, true, LOWBITRATE_STREAM_CODE_VALUE},
        {true, false, false, LOWBITRATE_STREAM_CODE_VALUE}, {false, true, true, FISHEYE_STREAM_CODE_VALUE},
        {false, true, false, FISHEYE_STREAM_CODE_VALUE},   {false, false, true, H265_STREAM_CODE_VALUE},
        {false, false, false, STREAM_CODE_VALUE},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CMultiChannelConfig::bitRateTable(c.low, c.fisheye, c.h265), c.table)
            << c.low << c.fisheye << c.h265;
}
