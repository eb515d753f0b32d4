/*
 * Checks the H.264 and H.265 decoders against ffmpeg's own decode and pins down what their calls
 * answer. The parameterised test encodes a stream, decodes it both ways and compares picture by
 * picture. The behaviour tests share one small stream per codec, made once for the suite and kept
 * as access units, and each builds its own decoders. In these tests resize() comes before the
 * first decode(), since it fixes the layout of the output buffer that the caller supplies.
 */
#include "HisiH265VideoDecoder.h"
#include "StrevoTestMedia.h"
#include "ffmpegH264VideoDecoder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace strevo::test;

namespace {

// One stream to encode and compare; name becomes the suffix of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct StreamCase
{
    const char *name;
    bool hevc;
    int width;
    int height;
    const char *pixelFormat;
    bool exact; // false: converted from another pixel format, compared by PSNR
};

// Decodes every access unit, then drains; answers the pictures in order.
std::vector<std::vector<uint8_t>> decodeAll(IDecode &decoder, const std::vector<QByteArray> &units, int width,
                                            int height, int *errors)
{
    // I420 has a full-size luma plane and two quarter-size chroma planes: 352 x 288 takes 152064
    // bytes.
    const size_t frameSize = size_t(width) * height * 3 / 2;
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<uint8_t> out(frameSize);
    decoder.resize(width, height);
    for (const QByteArray &unit : units) {
        // Only the sign of the answer counts here: the H.264 decoder gives the bytes consumed and
        // the H.265 one gives 1 for a picture. Zero means no picture yet, and a negative value is
        // counted as an error.
        const int rc = decoder.decode(reinterpret_cast<const uint8_t *>(unit.constData()), unit.size(), out.data(), 0, 0);
        if (rc < 0)
            ++*errors;
        if (rc > 0)
            pictures.push_back(out);
    }
    // Null data asks for pictures the decoder still holds. The loop ends at the first answer that
    // is not positive, and an error here is not added to the count.
    while (decoder.decode(nullptr, 0, out.data(), 0, 0) > 0)
        pictures.push_back(out);
    return pictures;
}

// The deleter casts back to the concrete class, so the right destructor runs without relying on a
// virtual one in IDecode. Each lambda therefore has to name the class created in its own branch.
std::unique_ptr<IDecode, void (*)(IDecode *)> makeDecoder(bool hevc)
{
    if (hevc) {
        auto *d = new HisiH265VideoDecoder;
        d->init();
        return {d, [](IDecode *p) { delete static_cast<HisiH265VideoDecoder *>(p); }};
    }
    auto *d = new ffmpegH264VideoDecoder;
    d->init();
    return {d, [](IDecode *p) { delete static_cast<ffmpegH264VideoDecoder *>(p); }};
}

class VideoDecodeTest : public ::testing::TestWithParam<StreamCase>
{
protected:
    // A fresh folder for each case, removed with the fixture, so the fixed file names below cannot
    // clash between cases.
    QTemporaryDir m_dir;
};

TEST_P(VideoDecodeTest, EveryPictureMatchesFfmpegsDecode)
{
    const StreamCase c = GetParam();
    const QString stream = m_dir.filePath("stream.es");
    const QString reference = m_dir.filePath("reference.yuv");
    ASSERT_TRUE(makeVideoStream(stream, c.hevc, c.width, c.height, 30, c.pixelFormat));
    ASSERT_TRUE(decodeWithFfmpeg(stream, reference));
    const QByteArray expected = readFile(reference);
    const size_t frameSize = size_t(c.width) * c.height * 3 / 2;
    // The loop below steps through the reference by frameSize, so a short reference has to stop
    // the test here.
    ASSERT_EQ(size_t(expected.size()), 30 * frameSize);

    auto decoder = makeDecoder(c.hevc);
    int errors = 0;
    const auto pictures = decodeAll(*decoder, splitAccessUnits(readFile(stream), c.hevc), c.width, c.height, &errors);
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(pictures.size(), 30u);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto *ref = reinterpret_cast<const uint8_t *>(expected.constData()) + i * frameSize;
        // A 4:2:0 8-bit stream must match to the byte. Where ffmpeg and the decoder each convert
        // the pixel format, rounding may differ; 60 dB allows a mean squared error of about 0.065.
        if (c.exact)
            ASSERT_EQ(0, memcmp(pictures[i].data(), ref, frameSize)) << "picture " << i;
        else
            ASSERT_GT(psnr(pictures[i].data(), ref, frameSize), 60.0) << "picture " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, VideoDecodeTest,
                         ::testing::Values(StreamCase{"h264", false, 352, 288, "yuv420p", true},
                                           StreamCase{"hevc", true, 320, 240, "yuv420p", true},
                                           StreamCase{"h264_422", false, 176, 144, "yuv422p", false},
                                           StreamCase{"hevc_10bit", true, 176, 144, "yuv420p10le", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// One pair of small streams serves every behaviour below.
class VideoDecoderBehaviourTest : public ::testing::Test
{
protected:
    // Encoding is slow, so it is done once for the suite. When a stream cannot be made the vectors
    // stay empty, and SetUp then fails each test instead of letting it index an empty vector.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        if (makeVideoStream(s_dir->filePath("h264.es"), false, 352, 288, 12)
            && makeVideoStream(s_dir->filePath("hevc.es"), true, 352, 288, 12)) {
            s_h264 = splitAccessUnits(readFile(s_dir->filePath("h264.es")), false);
            s_hevc = splitAccessUnits(readFile(s_dir->filePath("hevc.es")), true);
        }
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        ASSERT_EQ(s_h264.size(), 12u);
        ASSERT_EQ(s_hevc.size(), 12u);
    }
    static QTemporaryDir *s_dir;
    static std::vector<QByteArray> s_h264;
    static std::vector<QByteArray> s_hevc;
    // References to the shared units: the tests read them through const, so no test can change
    // what the next one sees.
    const std::vector<QByteArray> &m_h264 = s_h264;
    const std::vector<QByteArray> &m_hevc = s_hevc;
};
QTemporaryDir *VideoDecoderBehaviourTest::s_dir = nullptr;
std::vector<QByteArray> VideoDecoderBehaviourTest::s_h264;
std::vector<QByteArray> VideoDecoderBehaviourTest::s_hevc;

const uint8_t *bytes(const QByteArray &a)
{
    return reinterpret_cast<const uint8_t *>(a.constData());
}

// The streams have no B-frames, so each unit yields its picture in the same call and the final
// drain finds nothing held back.
TEST_F(VideoDecoderBehaviourTest, H264AnswersTheBytesConsumedForAPicture)
{
    ffmpegH264VideoDecoder decoder;
    decoder.init();
    decoder.resize(352, 288);
    std::vector<uint8_t> out(352 * 288 * 3 / 2);
    for (const QByteArray &unit : m_h264)
        EXPECT_EQ(decoder.decode(bytes(unit), unit.size(), out.data(), 0, 0), unit.size());
    EXPECT_EQ(decoder.decode(nullptr, 0, out.data(), 0, 0), 0);
}

TEST_F(VideoDecoderBehaviourTest, H265WithoutAPictureAnswersZeroAndLeavesTheOutput)
{
    HisiH265VideoDecoder decoder;
    decoder.resize(352, 288);
    // Parameter sets alone: the decoder takes them but has no picture to give.
    QByteArray parameterSets;
    // NAL types 32 to 34 are the H.265 VPS, SPS and PPS. The access unit delimiter, type 35, and
    // the picture's slices are left out.
    for (const QByteArray &nal : splitNalUnits(m_hevc[0]))
        if (nalType(nal, true) >= 32 && nalType(nal, true) <= 34)
            parameterSets += nal;
    ASSERT_FALSE(parameterSets.isEmpty());
    // The fill value shows any write: after a call without a picture the whole buffer must still
    // hold 0xAB.
    std::vector<uint8_t> out(352 * 288 * 3 / 2, 0xAB);
    EXPECT_EQ(decoder.decode(bytes(parameterSets), parameterSets.size(), out.data(), 0, 0), 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0xAB), long(out.size()));
    // The same parameter sets come again inside the full unit and must not disturb the decoder.
    EXPECT_EQ(decoder.decode(bytes(m_hevc[0]), m_hevc[0].size(), out.data(), 0, 0), 1);
}

TEST_F(VideoDecoderBehaviourTest, H265ResizeDropsTheHandleOnlyForANewSize)
{
    HisiH265VideoDecoder decoder;
    decoder.resize(352, 288);
    std::vector<uint8_t> out(352 * 288 * 3 / 2);
    ASSERT_EQ(decoder.decode(bytes(m_hevc[0]), m_hevc[0].size(), out.data(), 0, 0), 1);
    // With a group of 10 the second unit is not a key picture; it needs the first as reference, so
    // decoding it shows that the same size kept the decoder's state.
    decoder.resize(352, 288);
    EXPECT_TRUE(decoder.hasHandle());
    EXPECT_EQ(decoder.decode(bytes(m_hevc[1]), m_hevc[1].size(), out.data(), 0, 0), 1);
    decoder.resize(704, 576);
    EXPECT_FALSE(decoder.hasHandle());
}

// The output is sized by resize(); a stream of another size never writes outside it and the
// pictures keep their layout (the overlap is copied).
TEST_F(VideoDecoderBehaviourTest, PicturesOfAnotherSizeStayInsideTheOutput)
{
    const QString reference = s_dir->filePath("h264.yuv");
    ASSERT_TRUE(decodeWithFfmpeg(s_dir->filePath("h264.es"), reference));
    const QByteArray expected = readFile(reference);
    // One size smaller and one larger than the 352 x 288 stream, so both cropping and partial
    // filling are covered.
    const struct { int width, height; } sizes[] = {{176, 144}, {640, 480}};
    for (const auto size : sizes) {
        ffmpegH264VideoDecoder decoder;
        decoder.init();
        decoder.resize(size.width, size.height);
        const size_t frame = size_t(size.width) * size.height * 3 / 2;
        // The 64 bytes behind the frame are a guard: a write past the output changes some of them.
        std::vector<uint8_t> out(frame + 64, 0x5A);
        ASSERT_GT(decoder.decode(bytes(m_h264[0]), m_h264[0].size(), out.data(), 0, 0), 0);
        EXPECT_EQ(std::count(out.begin() + frame, out.end(), 0x5A), 64) << size.width;
        EXPECT_EQ(decoder.pictureWidth(), 352);
        EXPECT_EQ(decoder.pictureHeight(), 288);
        // Luma is compared over the overlap only, and each side uses its own row length. For 176 x
        // 144 that is 144 rows of 176 bytes, for 640 x 480 it is 288 rows of 352.
        const int rows = std::min(size.height, 288);
        const int columns = std::min(size.width, 352);
        for (int row = 0; row < rows; ++row)
            ASSERT_EQ(0, memcmp(out.data() + row * size.width, expected.constData() + row * 352, columns)) << row;
    }
}

TEST_F(VideoDecoderBehaviourTest, DamagedDataFailsAndAResetRecovers)
{
    ffmpegH264VideoDecoder decoder;
    decoder.init();
    decoder.resize(352, 288);
    std::vector<uint8_t> out(352 * 288 * 3 / 2);
    // Assigning to the copy detaches it, so the shared unit stays whole for the recovery below.
    QByteArray damaged = m_h264[0];
    // The first 40 bytes stay intact; after them each seventh byte is overwritten.
    for (int i = 40; i < damaged.size(); i += 7)
        damaged[i] = char(0xFF);
    // Garbage gives an error or no picture, never a crash.
    EXPECT_LE(decoder.decode(bytes(damaged), damaged.size(), out.data(), 0, 0), damaged.size());
    decoder.reset();
    EXPECT_EQ(decoder.decode(bytes(m_h264[0]), m_h264[0].size(), out.data(), 0, 0), m_h264[0].size());

    HisiH265VideoDecoder hevc;
    hevc.resize(352, 288);
    // A run of 0x11 holds no start code, so there is no NAL unit to find.
    const QByteArray noise(4000, char(0x11));
    EXPECT_LE(hevc.decode(bytes(noise), noise.size(), out.data(), 0, 0), 0);
    hevc.reset();
    EXPECT_EQ(hevc.decode(bytes(m_hevc[0]), m_hevc[0].size(), out.data(), 0, 0), 1);
}

TEST_F(VideoDecoderBehaviourTest, MemoryBlocksAreGatheredInOrder)
{
    ffmpegH264VideoDecoder decoder;
    decoder.init();
    decoder.resize(352, 288);
    std::vector<uint8_t> whole(352 * 288 * 3 / 2), pieces(whole.size());
    ffmpegH264VideoDecoder reference;
    reference.init();
    reference.resize(352, 288);
    ASSERT_GT(reference.decode(bytes(m_h264[0]), m_h264[0].size(), whole.data(), 0, 0), 0);

    std::vector<const uint8_t *> blocks;
    std::vector<int> lengths;
    // Cuts the unit into blocks of 1024 with a shorter last one: 2500 bytes give 1024, 1024 and
    // 452. The pointers lead into the shared unit, which outlives the call.
    for (int at = 0; at < m_h264[0].size(); at += 1024) {
        blocks.push_back(bytes(m_h264[0]) + at);
        lengths.push_back(std::min(1024, int(m_h264[0].size()) - at));
    }
    ASSERT_GT(decoder.decode(blocks.data(), lengths.data(), int(blocks.size()), pieces.data()), 0);
    EXPECT_EQ(whole, pieces);

    // One byte more than the gather buffer takes must be refused.
    const std::vector<uint8_t> big(ffmpegH264VideoDecoder::kGatherSize + 1);
    const uint8_t *one = big.data();
    const int length = int(big.size());
    EXPECT_EQ(decoder.decode(&one, &length, 1, pieces.data()), -1);
}

} // namespace
