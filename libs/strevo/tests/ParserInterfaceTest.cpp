// The exported parser functions: format detection on real recordings and containers made by
// ffmpeg, the calling rules, and parsing through a handle in odd block sizes.
#include <gtest/gtest.h>

#include "ParsedFrames.h"
#include "StrevoMedia.h"
#include "StrevoParser.h"

using namespace strevo::test;

namespace {
// Ends the parser handle on each way out of a scope, including the early return of a failed
// ASSERT. Each case makes its own, because a format found once stays with the handle. Don't copy
// one: both copies would destroy the same h.
struct Handle
{
    Handle()
        : h(H264_PARSER_Create(0))
    {
    }
    ~Handle() { H264_PARSER_Destroy(h); }
    // The count is given apart from the buffer so that a test can claim 0 bytes or one too many.
    // Where the call is expected to succeed, n must not exceed b.size().
    int input(const Bytes &b, size_t n) { return H264_PARSER_InputData(h, b.data(), int(n)); }
    void *h;
};

// Ties the handle to collectFrames, which after each block takes frames until GetNextFrame gives
// null and copies each payload before the next input. With first at 0 the first block has the
// normal size; failures counts the inputs that did not return 0.
std::vector<ParsedFrame> parseThroughHandle(void *h, const Bytes &data, size_t block, size_t first, int *failures)
{
    return collectFrames(
        data, block, [&](const uint8_t *d, int n) { return H264_PARSER_InputData(h, d, n); },
        [&]() { return H264_PARSER_GetNextFrame(h); }, first, failures);
}

// Sixteen header bytes and four payload bytes. Width and height are stored in units of 8 pixels:
// 160 * 8 = 1280 and 90 * 8 = 720.
Bytes privateIFrameHeader()
{
    // 1280 x 720, 25 per second, payload of 4 bytes
    return {0, 0, 1, 0xFC, 0x02, 25, 160, 90, 0, 0, 0, 0, 4, 0, 0, 1, 9, 9, 9, 9};
}
} // namespace

TEST(ParserInterface, HandleRulesAndRefusals)
{
    EXPECT_EQ(H264_PARSER_GetStreamType(nullptr), -1);
    EXPECT_EQ(H264_PARSER_InputData(nullptr, reinterpret_cast<const unsigned char *>("x"), 1), -1);
    EXPECT_EQ(H264_PARSER_GetNextFrame(nullptr), nullptr);
    // Destroying null is harmless, so the destructor of Handle needs no check even if creation
    // gave null.
    EXPECT_EQ(H264_PARSER_Destroy(nullptr), 0);

    Handle p;
    EXPECT_EQ(H264_PARSER_GetStreamType(p.h), 0);
    EXPECT_EQ(H264_PARSER_GetNextFrame(p.h), nullptr);
    EXPECT_EQ(H264_PARSER_GetNextKeyFrame(p.h), nullptr);
    EXPECT_EQ(H264_PARSER_Reset(p.h), -1);

    // One byte more than the largest block taken, so the same buffer serves both sides of the
    // limit. The valid header at its start shows that the refusals below come from the size and
    // not from the content.
    Bytes block(65537, 0);
    const Bytes header = privateIFrameHeader();
    std::copy(header.begin(), header.end(), block.begin());
    EXPECT_EQ(p.input(block, 0), -1);
    EXPECT_EQ(p.input(block, 65537), -1);
    EXPECT_EQ(H264_PARSER_InputData(p.h, nullptr, 100), -1);
    // Still 0: the refused calls must not have started detection, although the buffer holds a
    // header that the next call recognises.
    EXPECT_EQ(H264_PARSER_GetStreamType(p.h), 0);
    EXPECT_EQ(p.input(block, 65536), 0);
    EXPECT_EQ(H264_PARSER_GetStreamType(p.h), STREVO_STREAM_PRIVATE);

    void *ex = H264_PARSER_CreateEx();
    ASSERT_NE(ex, nullptr);
    EXPECT_EQ(H264_PARSER_GetStreamType(ex), 0);
    H264_PARSER_Destroy(ex);
}

TEST(ParserInterface, DetectsEachDeviceFormat)
{
    const struct
    {
        const char *name;
        FrameFormat format;
        int type;
    } cases[] = {
        {"private", FrameFormat::Private, STREVO_STREAM_PRIVATE},
        {"second", FrameFormat::PrivateV2, STREVO_STREAM_PRIVATE_V2},
        {"older", FrameFormat::PrivateOld, STREVO_STREAM_PRIVATE_OLD},
        {"framed", FrameFormat::Framed, STREVO_STREAM_FRAMED},
    };
    for (const auto &c : cases) {
        RecordingSpec spec;
        spec.format = c.format;
        spec.maxFrames = 30;
        const Recording rec = buildRecording(spec);
        ASSERT_FALSE(rec.bytes.empty()) << c.name;
        Handle p;
        // The older variant's P-frame headers resemble private I-frames: its first block holds
        // only the I-frame, as a recording's first read does when the I-frame is large.
        const size_t first = c.format == FrameFormat::PrivateOld ? 4096 : 65536;
        int failures = 0;
        // After the first block the data comes seven bytes at a time, fewer than even the 8-byte
        // headers of the private format, so there each later header is split over calls.
        // mediaFrames drops the info records, which the expected list does not hold.
        const auto frames = mediaFrames(parseThroughHandle(p.h, rec.bytes, 7, first, &failures));
        EXPECT_EQ(failures, 0) << c.name;
        EXPECT_EQ(H264_PARSER_GetStreamType(p.h), c.type) << c.name;
        // Has to stop the test on a mismatch, since the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(frames.size(), rec.frames.size()) << c.name;
        for (size_t i = 0; i < frames.size(); ++i)
            ASSERT_TRUE(frames[i].payload == rec.frames[i].payload) << c.name << " frame " << i;
    }
}

TEST(ParserInterface, DetectsProgramStreamAndAviMadeByFfmpeg)
{
    const Bytes &ps = ffmpegMedia("x.mpg", {"-c:v", "libx264", "-preset", "ultrafast", "-g", "25", "-f", "vob"});
    const Bytes &avi = ffmpegMedia("x.avi", {"-c:v", "libx264", "-preset", "ultrafast", "-g", "25", "-f", "avi"});
    // The inputs below read 65536 bytes straight from these buffers, so a shorter file must end
    // the test here.
    ASSERT_GT(ps.size(), 65536u);
    ASSERT_GT(avi.size(), 65536u);
    {
        Handle p;
        EXPECT_EQ(p.input(ps, 65536), 0);
        EXPECT_EQ(H264_PARSER_GetStreamType(p.h), STREVO_STREAM_PS);
    }
    {
        Handle p;
        EXPECT_EQ(p.input(avi, 65536), 0);
        EXPECT_EQ(H264_PARSER_GetStreamType(p.h), STREVO_STREAM_AVI);
    }
    {
        // A bare elementary stream is no format of the parser; the block is forgotten.
        Handle p;
        EXPECT_EQ(p.input(h264Stream(), 65536), -1);
        EXPECT_EQ(H264_PARSER_GetStreamType(p.h), 0);
        RecordingSpec spec;
        spec.maxFrames = 5;
        const Recording rec = buildRecording(spec);
        // The same handle is used again on purpose: a refused block must not keep it from finding
        // a format in the next one. A recording of five frames may be shorter than a full block,
        // hence the minimum.
        EXPECT_EQ(p.input(rec.bytes, std::min<size_t>(65536, rec.bytes.size())), 0);
        EXPECT_EQ(H264_PARSER_GetStreamType(p.h), STREVO_STREAM_PRIVATE);
    }
}

TEST(ParserInterface, DecisionOrderNotPositionPicksTheFormat)
{
    // A program stream pack header at offset 0, filler up to offset 200, then the private header.
    // Both formats can be found in the block, and the private one must win although it comes
    // later.
    Bytes block = {0, 0, 1, 0xBA, 0x44, 0, 4, 0, 4, 1, 0, 0, 3, 0xF8};
    block.resize(200, 0xFF);
    const Bytes header = privateIFrameHeader();
    block.insert(block.end(), header.begin(), header.end());
    Handle p;
    EXPECT_EQ(p.input(block, block.size()), 0);
    EXPECT_EQ(H264_PARSER_GetStreamType(p.h), STREVO_STREAM_PRIVATE);
}

TEST(ParserInterface, AudioOnlyStreamIsType6UntilAnIFrameArrives)
{
    RecordingSpec spec;
    spec.maxFrames = 4;
    const Recording rec = buildRecording(spec);
    // Two audio records, each with an 8-byte header whose seventh byte gives the payload length,
    // here 4.
    Bytes audio = {0, 0, 1, 0xFA, 14, 0, 4, 0, 1, 2, 3, 4};
    audio.insert(audio.end(), {0, 0, 1, 0xFA, 14, 0, 4, 0, 5, 6, 7, 8});
    Handle p;
    ASSERT_EQ(p.input(audio, audio.size()), 0);
    EXPECT_EQ(H264_PARSER_GetStreamType(p.h), STREVO_STREAM_PRIVATE_AUDIO);
    int audioFrames = 0;
    while (H264_FRAME_INFO *f = H264_PARSER_GetNextFrame(p.h))
        audioFrames += f->frameType == 2;
    // Two records went in, but one is enough here: the test leaves open whether the last has been
    // handed out yet.
    EXPECT_GE(audioFrames, 1);
    // Blocks without a main format keep going to the audio-only reader.
    const Bytes more = {0, 0, 1, 0xFA, 14, 0, 2, 0, 9, 9};
    EXPECT_EQ(p.input(more, more.size()), 0);
    EXPECT_EQ(H264_PARSER_GetStreamType(p.h), STREVO_STREAM_PRIVATE_AUDIO);
    ASSERT_EQ(p.input(rec.bytes, std::min<size_t>(65536, rec.bytes.size())), 0);
    EXPECT_EQ(H264_PARSER_GetStreamType(p.h), STREVO_STREAM_PRIVATE);
    // The audio record in the block named more was not fetched before the format changed. The next
    // frame must still be the video one, so nothing of the audio-only reader comes ahead of it.
    H264_FRAME_INFO *f = H264_PARSER_GetNextFrame(p.h);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->frameType, 1u);
    EXPECT_EQ(f->subType, 0u);
}

TEST(ParserInterface, AviHeaderWithZeroMicrosecondsPerFrameGivesRate0)
{
    // The RIFF and LIST sizes stay 0; detection has to work from the tags alone.
    Bytes avi = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' ', 'L', 'I', 'S', 'T', 0, 0, 0, 0, 'h', 'd', 'r', 'l'};
    Bytes avih = {'a', 'v', 'i', 'h', 56, 0, 0, 0};
    // The resize fills the 56 bytes of the main header with zeros, and its first field is the
    // microseconds per frame. The frame rate is the inverse of that field, so a zero needs its own
    // answer, which is rate 0.
    avih.resize(8 + 56, 0);
    // Both sizes are little-endian: 0x40 + 0x01 * 256 = 320, while 240 fits in its lowest byte.
    avih[8 + 32] = 0x40; // width 320
    avih[8 + 33] = 0x01;
    avih[8 + 36] = 240;  // height 240
    avi.insert(avi.end(), avih.begin(), avih.end());
    // A video chunk of 8 bytes: a 4-byte start code, then a NAL unit that begins with 0x67, a
    // sequence parameter set.
    const Bytes chunk = {'0', '0', 'd', 'c', 8, 0, 0, 0, 0, 0, 0, 1, 0x67, 1, 2, 3};
    avi.insert(avi.end(), chunk.begin(), chunk.end());
    avi.insert(avi.end(), chunk.begin(), chunk.end());
    Handle p;
    ASSERT_EQ(p.input(avi, avi.size()), 0);
    EXPECT_EQ(H264_PARSER_GetStreamType(p.h), STREVO_STREAM_AVI);
    H264_FRAME_INFO *f = H264_PARSER_GetNextFrame(p.h);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->frameRate, 0u);
    EXPECT_EQ(f->width, 320u);
    EXPECT_EQ(f->height, 240u);
    EXPECT_EQ(f->subType, 0u);
}
