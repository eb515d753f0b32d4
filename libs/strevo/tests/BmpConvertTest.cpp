/*
 * Checks the I420 to BMP conversion from three sides: the header fields and row sizes for several
 * picture sizes, the colours of flat pictures, and a test picture that ffmpeg reads back from the
 * BMP. Flat pictures are made in memory by a helper and the results are read byte by byte, so no
 * image library is needed for those tests. Sizes and buffers that the converter must turn down
 * have a test of their own. The last test needs the ffmpeg program.
 */
#include "CBmpConverter.h"
#include "StrevoTestMedia.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace strevo::test;

namespace {

uint32_t le32(const std::vector<uint8_t> &b, size_t at)
{
    // The top byte is widened first; as a plain int, a value of 128 or more shifted by 24 would
    // run into the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// Fills an I420 picture with one colour: w * h bytes of Y, then a quarter of that for U and again
// for V. For 4x2 these are bytes 0 to 7, 8 to 9 and 10 to 11. Both sides should be even.
std::vector<uint8_t> flat(int w, int h, uint8_t y, uint8_t u, uint8_t v)
{
    std::vector<uint8_t> p(size_t(w) * h * 3 / 2, y);
    std::fill(p.begin() + size_t(w) * h, p.begin() + size_t(w) * h * 5 / 4, u);
    std::fill(p.begin() + size_t(w) * h * 5 / 4, p.end(), v);
    return p;
}

// Source size, expected size of the bitmap, and bytes per bitmap row including the padding to a
// multiple of 4.
struct SizeCase
{
    int width, height, bmpWidth, bmpHeight, rowSize;
};

class BmpSizeTest : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(BmpSizeTest, HeaderTellsTheConvertedSize)
{
    const SizeCase c = GetParam();
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(CBmpConverter::convert(flat(c.width, c.height, 16, 128, 128).data(), size_t(c.width) * c.height * 3 / 2,
                                       c.width, c.height, &bmp));
    // 54 is the file header of 14 bytes plus the info header of 40; the pixels start right after
    // them.
    const size_t size = 54 + size_t(c.rowSize) * c.bmpHeight;
    ASSERT_EQ(bmp.size(), size);
    EXPECT_EQ(CBmpConverter::imageSize(c.width, c.height), size);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(le32(bmp, 2), size);
    EXPECT_EQ(le32(bmp, 10), 54u);
    EXPECT_EQ(le32(bmp, 14), 40u);
    EXPECT_EQ(le32(bmp, 18), uint32_t(c.bmpWidth));
    // A positive height means that the rows are stored from the bottom up.
    EXPECT_EQ(le32(bmp, 22), uint32_t(c.bmpHeight));
    EXPECT_EQ(bmp[26] | bmp[27] << 8, 1);
    EXPECT_EQ(bmp[28] | bmp[29] << 8, 24);
    for (size_t at = 30; at < 54; at += 4)
        EXPECT_EQ(le32(bmp, at), 0u) << at;
}

// 704x288 and 352x576 are single fields or half-width pictures by shape and get their short side
// doubled, while 352x288 stays as it is. 642 is the width that needs padding: 642 * 3 = 1926,
// rounded up to 1928.
INSTANTIATE_TEST_SUITE_P(Table, BmpSizeTest,
                         ::testing::Values(SizeCase{704, 288, 704, 576, 2112}, SizeCase{352, 576, 704, 576, 2112},
                                           SizeCase{352, 288, 352, 288, 1056}, SizeCase{1280, 720, 1280, 720, 3840},
                                           SizeCase{642, 480, 642, 480, 1928}, SizeCase{5000, 4, 5000, 4, 15000}));

TEST(BmpConvertTest, ColoursFollowBt601)
{
    // White is 254, not 255: (235 - 16) * 1.164 is about 254.9 and the fraction is cut off.
    const struct { uint8_t y, u, v, b, g, r; } cases[] = {
        {16, 128, 128, 0, 0, 0}, {235, 128, 128, 254, 254, 254}, {81, 90, 240, 0, 0, 254}};
    for (const auto c : cases) {
        std::vector<uint8_t> bmp;
        ASSERT_TRUE(CBmpConverter::convert(flat(4, 2, c.y, c.u, c.v).data(), 12, 4, 2, &bmp));
        // The first pixel follows the header, stored in the order blue, green, red.
        EXPECT_EQ(bmp[54], c.b);
        EXPECT_EQ(bmp[55], c.g);
        EXPECT_EQ(bmp[56], c.r);
    }
}

// Sizes that cannot be converted are refused rather than read or written out of bounds.
TEST(BmpConvertTest, RefusesPicturesItCannotConvert)
{
    const auto p = flat(64, 64, 16, 128, 128);
    std::vector<uint8_t> bmp;
    // 64x64 needs 6144 bytes, so one less must be refused. The last case claims a huge buffer, so
    // that only the limit on the side can turn it down.
    const struct { int width, height; size_t size; } cases[] = {
        {64, 1, p.size()}, {64, 0, p.size()}, {0, 64, p.size()}, {1, 64, p.size()}, {64, -2, p.size()},
        {64, 64, p.size() - 1}, {CBmpConverter::kMaxSide + 2, 2, size_t(-1)}};
    for (const auto c : cases)
        EXPECT_FALSE(CBmpConverter::convert(p.data(), c.size, c.width, c.height, &bmp)) << c.width << "x" << c.height;
    EXPECT_FALSE(CBmpConverter::convert(nullptr, 100, 8, 8, &bmp));
    EXPECT_EQ(CBmpConverter::imageSize(64, 1), 0u);
}

// ffmpeg reads the image we write as the same picture it makes from the I420 itself.
TEST(BmpConvertTest, FfmpegReadsTheSamePicture)
{
    QTemporaryDir dir;
    const QString yuv = dir.filePath("frame.yuv"), bmpPath = dir.filePath("frame.bmp");
    ASSERT_TRUE(runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc2=size=320x240", "-frames:v", "1",
                                   "-pix_fmt", "yuv420p", "-f", "rawvideo", yuv}));
    const QByteArray i420 = readFile(yuv);
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(CBmpConverter::convert(reinterpret_cast<const uint8_t *>(i420.constData()), i420.size(), 320, 240, &bmp));
    ASSERT_TRUE(writeFile(bmpPath, QByteArray(reinterpret_cast<const char *>(bmp.data()), int(bmp.size()))));
    ASSERT_TRUE(runTool("ffmpeg", {"-v", "error", "-i", bmpPath, "-f", "rawvideo", "-pix_fmt", "rgb24",
                                   dir.filePath("ours.rgb")}));
    // Raw video has no header, so the pixel format and size must stand before -i.
    ASSERT_TRUE(runTool("ffmpeg", {"-v", "error", "-f", "rawvideo", "-pix_fmt", "yuv420p", "-s", "320x240", "-i", yuv,
                                   "-f", "rawvideo", "-pix_fmt", "rgb24", dir.filePath("theirs.rgb")}));
    const QByteArray ours = readFile(dir.filePath("ours.rgb")), theirs = readFile(dir.filePath("theirs.rgb"));
    ASSERT_EQ(ours.size(), 320 * 240 * 3);
    ASSERT_EQ(theirs.size(), ours.size());
    // The two conversions may differ in rounding and in how they scale up the colour planes, so
    // the pictures are compared by PSNR and not byte for byte.
    EXPECT_GT(psnr(reinterpret_cast<const uint8_t *>(ours.constData()), reinterpret_cast<const uint8_t *>(theirs.constData()),
                   ours.size()),
              30.0);
}

} // namespace
