// The four device-format readers on recordings made by the frame writer from real media, fed in
// odd block sizes, and their byte-table rules on small hand-made frames.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "DHStream.h"
#include "DhStdStream.h"
#include "NewStream.h"
#include "PackedDateTime.h"
#include "ParsedFrames.h"
#include "StrevoMedia.h"
#include "ZKStreamV2.h"

using namespace strevo::test;

namespace {

// Each call builds a new reader, so sequence numbers, dates and picture sizes kept from one stream
// cannot affect the next. Null comes back just for a value outside the four formats.
std::unique_ptr<StreamParser> readerFor(FrameFormat format)
{
    switch (format) {
    case FrameFormat::Private:
        return std::make_unique<NewStream>();
    case FrameFormat::PrivateV2:
        return std::make_unique<ZKStreamV2>();
    case FrameFormat::PrivateOld:
        return std::make_unique<DHStream>();
    case FrameFormat::Framed:
        return std::make_unique<DhStdStream>();
    }
    return nullptr;
}

// Takes the reader by reference, so a caller can go on using it and its state afterwards. Input
// and fetching are handed over together because frames left unfetched are gone at the next input.
std::vector<ParsedFrame> parseWith(StreamParser &reader, const Bytes &data, size_t blockSize)
{
    return collectFrames(
        data, blockSize, [&](const uint8_t *d, int n) { return reader.ParseData(d, n); },
        [&]() { return reader.GetNextFrame(); });
}

std::vector<ParsedFrame> parseAll(FrameFormat format, const Bytes &data, size_t blockSize)
{
    auto reader = readerFor(format);
    return parseWith(*reader, data, blockSize);
}

// Builds a 16-byte header followed by the payload: start code, a fixed byte, rate, width and
// height in units of 8 (1280 gives 160, 720 gives 90), the packed date, a three-byte length and
// the sequence number. Tests that patch a header rely on these offsets: the length is at bytes 12
// to 14 and the payload starts at 16.
Bytes privateIFrame(uint8_t rateBits, uint8_t sequence, _DATETIME date, size_t payload, uint8_t fill = 0x11)
{
    Bytes b = {0, 0, 1, 0xFC, 0x02, rateBits, 1280 / 8, 720 / 8};
    // Lowest byte first, as in the other multi-byte fields of these frames.
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(date >> (8 * i)));
    b.insert(b.end(), {uint8_t(payload), uint8_t(payload >> 8), uint8_t(payload >> 16), sequence});
    b.insert(b.end(), payload, fill);
    return b;
}

// claimed: the payload length written in the header when it differs from the bytes that follow.
Bytes privatePFrame(uint8_t sequence, size_t payload, uint8_t fill = 0x22, size_t claimed = 0)
{
    // 0 means that nothing is claimed, so this helper cannot write a false length of 0.
    const size_t header = claimed ? claimed : payload;
    // The header is 8 bytes and has no date, rate or picture size; the reader has to carry those
    // over from the I-frame.
    Bytes b = {0, 0, 1, 0xFD, uint8_t(header), uint8_t(header >> 8), uint8_t(header >> 16), sequence};
    b.insert(b.end(), payload, fill);
    return b;
}

void append(Bytes &to, const Bytes &from)
{
    // The two must be different vectors: inserting a vector's own range into itself is undefined.
    to.insert(to.end(), from.begin(), from.end());
}

// Fewer than 16 bytes after a frame's start code wait for the next block: hand-made streams end
// in a frame long enough to be delivered.
void appendTail(Bytes &to, uint8_t startCode)
{
    // The length field says 60 and 60 bytes follow, well over the 16 that a frame needs to be
    // handed out at the end of the input.
    to.insert(to.end(), {0, 0, 1, startCode, 0, 0, 60, 0});
    to.insert(to.end(), 60, 0x7E);
}

_DATETIME dateOf(int y, int mo, int d, int h, int mi, int s)
{
    DateParts p;
    p.year = y;
    p.month = mo;
    p.day = d;
    p.hour = h;
    p.minute = mi;
    p.second = s;
    return packDateTime(p);
}

struct FormatCase
{
    const char *name;
    FrameFormat format;
    VideoCodec codec;
    uint32_t encodeType;
    // Where this is false, size and rate are checked on key frames alone.
    bool pFramesCarrySize; // P-frame records take size and rate from the reader
    // Where this is false, the date and time stamp of P-frames are not checked.
    bool pFramesDated;
};

const FormatCase kFormats[] = {
    {"private-h264", FrameFormat::Private, VideoCodec::H264, 2, true, true},
    {"private-h265", FrameFormat::Private, VideoCodec::H265, 5, true, true},
    {"second-h264", FrameFormat::PrivateV2, VideoCodec::H264, 2, true, true},
    {"second-h265", FrameFormat::PrivateV2, VideoCodec::H265, 5, true, true},
    {"older-h264", FrameFormat::PrivateOld, VideoCodec::H264, 2, false, false},
    {"framed-h264", FrameFormat::Framed, VideoCodec::H264, 2, false, true},
};

// One-byte blocks split each start code and header, 7 cuts them at shifting places, and 65536 is
// the longest block ParseData() accepts.
const size_t kBlockSizes[] = {1, 7, 1000, 65536};

// Six formats times four block sizes give 24 runs, each with its own recording and reader.
class ReaderOnRecording : public ::testing::TestWithParam<std::tuple<FormatCase, size_t>>
{
};

} // namespace

TEST_P(ReaderOnRecording, FramesMatchWhatWasWritten)
{
    const FormatCase fc = std::get<0>(GetParam());
    const size_t block = std::get<1>(GetParam());
    RecordingSpec spec;
    spec.format = fc.format;
    spec.codec = fc.codec;
    if (fc.codec == VideoCodec::H265) {
        spec.width = 320;
        spec.height = 240;
    }
    // With one-byte blocks ParseData() is called once for each byte of the recording, so that run
    // uses half as many frames.
    spec.maxFrames = block == 1 ? 30 : 60;
    const Recording rec = buildRecording(spec);
    ASSERT_FALSE(rec.frames.empty());

    // Info records, frame type 3, are left out here, so index i means the same frame in both
    // lists.
    const auto frames = mediaFrames(parseAll(fc.format, rec.bytes, block));
    // The last frame has no start code after it yet; it is complete all the same.
    ASSERT_EQ(frames.size(), rec.frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(testing::Message() << fc.name << " block " << block << " frame " << i);
        const H264_FRAME_INFO &f = frames[i].info;
        const ExpectedFrame &e = rec.frames[i];
        ASSERT_EQ(f.frameType, e.frameType);
        // Compared inside EXPECT_TRUE, so a mismatch does not print two whole payloads.
        EXPECT_TRUE(frames[i].payload == e.payload);
        const int64_t seconds = e.timeMs / 1000;
        if (f.frameType == 1) {
            // Subtype 0 marks a key frame and 1 a P-frame.
            EXPECT_EQ(f.subType, e.key ? 0u : 1u);
            EXPECT_EQ(f.encodeType, fc.encodeType);
            if (e.key || fc.pFramesCarrySize) {
                EXPECT_EQ(f.width, uint32_t(rec.width));
                EXPECT_EQ(f.height, uint32_t(rec.height));
                EXPECT_EQ(f.frameRate, 25u);
            }
        } else {
            EXPECT_EQ(f.encodeType, 14u);
            EXPECT_EQ(f.sampleRate, 8000u);
            EXPECT_EQ(f.bitsPerSample, 16u);
            EXPECT_EQ(f.audioChannels, 1u);
        }
        // Key frames are dated in all the formats and P-frames as the table says; audio is dated
        // in all but the older variant.
        const bool dated = f.frameType == 1 ? (e.key || fc.pFramesDated) : fc.format != FrameFormat::PrivateOld;
        if (dated) {
            H264_FRAME_INFO want {};
            // The expected date goes through a conversion from whole seconds, so milliseconds play
            // no part in it.
            setFrameDateFromSeconds(&want, seconds);
            EXPECT_EQ(f.year, want.year);
            EXPECT_EQ(f.minute, want.minute);
            EXPECT_EQ(f.second, want.second);
            // The time stamp differs by format: for a time of 12340 ms the second private format
            // reports the 340 ms within the second, the others report 12 whole seconds.
            if (fc.format == FrameFormat::PrivateV2)
                EXPECT_EQ(f.timeStamp, e.timeMs % 1000);
            else
                EXPECT_EQ(f.timeStamp, seconds);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, ReaderOnRecording,
                         ::testing::Combine(::testing::ValuesIn(kFormats), ::testing::ValuesIn(kBlockSizes)),
                         [](const auto &info) {
                             // GoogleTest allows no hyphen in a test name, so private-h264 with
                             // blocks of 7 becomes private_h264_7.
                             std::string n = std::string(std::get<0>(info.param).name) + "_"
                                             + std::to_string(std::get<1>(info.param));
                             for (char &c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

TEST(StreamReader, GarbageBetweenFramesMarksTheFrameBeforeItBrokenAndIsSkipped)
{
    for (const FormatCase &fc : kFormats) {
        SCOPED_TRACE(fc.name);
        RecordingSpec spec;
        spec.format = fc.format;
        spec.codec = VideoCodec::H264;
        spec.withAudio = false;
        spec.maxFrames = 3;
        const Recording rec = buildRecording(spec);
        // Garbage after the first frame: find where the second frame starts by writing it again.
        tarvik::frames::FrameWriter w(fc.format);
        Bytes first;
        tarvik::frames::VideoFrame v;
        // The writer gets a pointer into the recording's own payload, so rec must outlive the call
        // below.
        v.data = rec.frames[0].payload.data();
        v.size = rec.frames[0].payload.size();
        v.key = true;
        v.width = 1280;
        v.height = 720;
        v.timeMs = localTimeMs(2026, 3, 14, 10, 20, 30);
        // Just the length of this copy is used, as the place to cut; the bytes under test come
        // from the recording itself.
        w.appendVideo(v, first);
        Bytes data(rec.bytes.begin(), rec.bytes.begin() + long(first.size()));
        // Holds near misses such as 00 00 02 and 00 01 but no complete 00 00 01 and no DHAV, so
        // nothing in it may be taken for a frame.
        const Bytes garbage = {0x55, 0x00, 0x00, 0x02, 0xAA, 0x00, 0x01, 0x77, 0x13};
        append(data, garbage);
        data.insert(data.end(), rec.bytes.begin() + long(first.size()), rec.bytes.end());

        // The frame before the garbage is delivered broken (payloadLength 0), the others whole.
        const auto frames = mediaFrames(parseAll(fc.format, data, 4096));
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_EQ(frames[0].info.frameType, 1u);
        EXPECT_EQ(frames[0].info.payloadLength, 0u);
        EXPECT_TRUE(frames[1].payload == rec.frames[1].payload);
        EXPECT_TRUE(frames[2].payload == rec.frames[2].payload);
    }
}

TEST(StreamReader, StartCodeSplitAcrossBlocksIsFound)
{
    Bytes data = privateIFrame(25, 1, dateOf(2026, 1, 2, 3, 4, 5), 100);
    append(data, privatePFrame(2, 50));
    append(data, privatePFrame(3, 60));
    // The last frame is 8 header bytes and 60 of payload, so this is where its start code begins.
    const size_t pStart = data.size() - (8 + 60);
    for (size_t split = 1; split <= 3; ++split) {
        NewStream reader;
        std::vector<size_t> sizes;
        // With split 1 the first block ends after one zero of the start code; with split 3 just
        // the type byte is left for the second block.
        const size_t cut = pStart + split;
        ASSERT_EQ(reader.ParseData(data.data(), int(cut)), 0);
        // Frames must be fetched before the second ParseData() call or they would be lost. One
        // list for both blocks means it does not matter which of them completes a frame.
        while (H264_FRAME_INFO *f = reader.GetNextFrame())
            sizes.push_back(f->payloadLength);
        ASSERT_EQ(reader.ParseData(data.data() + cut, int(data.size() - cut)), 0);
        while (H264_FRAME_INFO *f = reader.GetNextFrame())
            sizes.push_back(f->payloadLength);
        EXPECT_EQ(sizes, (std::vector<size_t> {100, 50, 60})) << "split " << split;
    }
}

TEST(StreamReader, BlockLengthsOutsideOneTo65536AreRefused)
{
    NewStream reader;
    // Zeros contain no start code, so the length alone decides whether the block is accepted.
    Bytes big(65537, 0);
    EXPECT_EQ(reader.ParseData(big.data(), 65537), -1);
    EXPECT_EQ(reader.ParseData(big.data(), 0), -1);
    EXPECT_EQ(reader.ParseData(nullptr, 10), -1);
    EXPECT_EQ(reader.ParseData(big.data(), 65536), 0);
}

TEST(StreamReader, FramesNotFetchedBeforeTheNextInputAreGoneAndFetchedOnesStayIntact)
{
    Bytes a = privateIFrame(25, 1, dateOf(2026, 1, 2, 3, 4, 5), 100, 0x31);
    append(a, privatePFrame(2, 50, 0x32));
    append(a, privatePFrame(3, 40, 0x33));
    append(a, privatePFrame(4, 30, 0x34));
    // The sequence goes on with 5 after 4. A jump would take a byte off the payload and spoil the
    // lengths expected below.
    Bytes b = privatePFrame(5, 20, 0x35);
    append(b, privatePFrame(6, 20, 0x36));
    NewStream reader;
    ASSERT_EQ(reader.ParseData(a.data(), int(a.size())), 0);
    // The record belongs to the reader: the test reads it while it is valid and never frees it.
    H264_FRAME_INFO *first = reader.GetNextFrame();
    ASSERT_NE(first, nullptr);
    H264_FRAME_INFO *second = reader.GetNextFrame();
    ASSERT_NE(second, nullptr);
    // Fetching more leaves the record handed out last intact until the next input.
    EXPECT_EQ(second->payloadLength, 50u);
    EXPECT_EQ(second->payload[0], 0x32);
    ASSERT_EQ(reader.ParseData(b.data(), int(b.size())), 0);
    // The P-frames of 40 and 30 bytes were complete in the first block and were not fetched.
    std::vector<uint64_t> next;
    while (H264_FRAME_INFO *f = reader.GetNextFrame())
        next.push_back(f->payloadLength);
    // A 40 or 30 in this list would mean that an unfetched frame had survived the second input.
    EXPECT_EQ(next, (std::vector<uint64_t> {20, 20}));
}

TEST(StreamReader, LongFrameIsDeliveredWholeFromAnEnlargedBuffer)
{
    Bytes data = privateIFrame(25, 1, dateOf(2026, 1, 2, 3, 4, 5), 150000);
    // Overwrites the payload behind the 16-byte header. Neighbouring bytes differ by 7, so two
    // zeros never meet and no start code can arise inside it.
    for (size_t i = 16; i < data.size(); ++i)
        data[i] = uint8_t(i * 7);
    append(data, privatePFrame(2, 10));
    NewStream reader;
    std::vector<std::pair<size_t, size_t>> got; // block index, payload length
    std::vector<uint8_t> body;
    size_t at = 0;
    for (size_t blockNo = 0; at < data.size(); ++blockNo) {
        // The stream is 150016 + 18 = 150034 bytes long: two blocks of 65536 and one of 18962. The
        // long frame is complete in the third, hence block index 2 below.
        const size_t n = std::min<size_t>(65536, data.size() - at);
        ASSERT_EQ(reader.ParseData(data.data() + at, int(n)), 0);
        at += n;
        while (H264_FRAME_INFO *f = reader.GetNextFrame()) {
            got.emplace_back(blockNo, f->payloadLength);
            // The payload is copied at once because the record is valid just until the next input.
            if (f->payloadLength == 150000)
                body.assign(f->payload, f->payload + f->payloadLength);
        }
    }
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], std::make_pair(size_t(2), size_t(150000)));
    // The whole frame has to be held across three blocks, so the limit must have grown from its
    // initial value.
    EXPECT_GT(reader.limit(), StreamParser::kInitialLimit);
    ASSERT_EQ(body.size(), 150000u);
    EXPECT_EQ(0, std::memcmp(body.data(), data.data() + 16, 150000));
}

TEST(StreamReader, FrameClaimingTwoMegabytesIsDeliveredWithBothLengthsZero)
{
    Bytes data = privateIFrame(25, 1, dateOf(2026, 1, 2, 3, 4, 5), 0);
    // 2000000 is 0x1E8480, so the length field becomes 80 84 1E. The header was built for an empty
    // payload and is patched here.
    data[12] = uint8_t(2000000);
    data[13] = uint8_t(2000000 >> 8);
    data[14] = uint8_t(2000000 >> 16);
    // Just 29984 bytes follow the header. They hold no start code, so no second frame comes out.
    data.resize(30000, 0x44);
    NewStream reader;
    ASSERT_EQ(reader.ParseData(data.data(), int(data.size())), 0);
    H264_FRAME_INFO *f = reader.GetNextFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->frameLength, 0u);
    EXPECT_EQ(f->payloadLength, 0u);
    EXPECT_EQ(reader.GetNextFrame(), nullptr);
}

TEST(PrivateFormat, IFrameRateZeroIsReportedAndLaterPFramesUse25)
{
    Bytes data = privateIFrame(0, 1, dateOf(2026, 1, 2, 3, 4, 5), 10);
    // Sequence numbers 2 to 31 make 30 P-frames without a jump. With the I-frame, one more P-frame
    // and the tail, 33 records are expected.
    for (uint8_t s = 2; s < 2 + 30; ++s)
        append(data, privatePFrame(s, 10));
    append(data, privatePFrame(32, 10));
    appendTail(data, 0xF9);
    const auto frames = parseAll(FrameFormat::Private, data, 65536);
    ASSERT_EQ(frames.size(), 33u);
    // The I-frame reports the rate as written, 0, while the P-frames are given 25, which also
    // drives their dates.
    EXPECT_EQ(frames[0].info.frameRate, 0u);
    EXPECT_EQ(frames[1].info.frameRate, 25u);
    // 30 P-frames at 25 per second: one second after the I-frame.
    EXPECT_EQ(frames[30].info.timeStamp, frames[0].info.timeStamp + 1);
    EXPECT_EQ(frames[30].info.second, 6);
    // At 25 frames per second 24 P-frames make 960 ms, still within the I-frame's second.
    EXPECT_EQ(frames[24].info.timeStamp, frames[0].info.timeStamp);
}

TEST(PrivateFormat, SequenceByteRulesShortenOnlyAJump)
{
    // A repeated number, the next one and the wrap from 255 to 0 keep the full 50 bytes. Any other
    // step, forwards or backwards, takes one byte off.
    struct Case
    {
        const char *name;
        uint8_t iSeq;
        uint8_t pSeq;
        uint64_t expected;
    } cases[] = {
        {"repeat", 7, 7, 50}, {"next", 7, 8, 50}, {"wrap", 255, 0, 50}, {"jump", 7, 9, 49}, {"backwards", 7, 6, 49},
    };
    for (const Case &c : cases) {
        Bytes data = privateIFrame(25, c.iSeq, dateOf(2026, 1, 2, 3, 4, 5), 10);
        // After a jump the device's length field says one byte more than follows.
        append(data, privatePFrame(c.pSeq, size_t(c.expected), 0x22, 50));
        appendTail(data, 0xF9);
        NewStream reader;
        ASSERT_EQ(reader.ParseData(data.data(), int(data.size())), 0);
        // Takes the I-frame out of the way; the P-frame behind it is the one under test.
        reader.GetNextFrame();
        H264_FRAME_INFO *p = reader.GetNextFrame();
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->payloadLength, c.expected) << c.name;
        H264_FRAME_INFO *next = reader.GetNextFrame();
        ASSERT_NE(next, nullptr) << c.name;
        // The tail must follow directly. Had the reader trusted the claimed 50 bytes after a jump,
        // it would have swallowed the first byte of the tail's start code.
        EXPECT_EQ(next->frameType, 3u) << c.name;
    }
}

TEST(PrivateFormat, PackedYear40Is2040)
{
    // Needs no tail: 12 header bytes and 10 of payload follow the start code, more than the 16 a
    // frame needs to be handed out.
    const Bytes data = privateIFrame(25, 1, dateOf(2040, 6, 7, 8, 9, 10), 10);
    const auto frames = parseAll(FrameFormat::Private, data, 65536);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].info.year, 2040);
    EXPECT_EQ(frames[0].info.month, 6);
    EXPECT_EQ(frames[0].info.day, 7);
    EXPECT_EQ(frames[0].info.hour, 8);
    EXPECT_EQ(frames[0].info.minute, 9);
    EXPECT_EQ(frames[0].info.second, 10);
    EXPECT_EQ(frames[0].info.timeStamp, packedToSeconds(dateOf(2040, 6, 7, 8, 9, 10)));
}

namespace {
Bytes secondIFrame(uint32_t rate, uint32_t wUnits, uint32_t hUnits, uint16_t counter, size_t payload, uint8_t nibble = 2)
{
    // Width takes bits 0 to 9, height bits 10 to 19 and the rate starts at bit 20. A width or
    // height above 1023 would spill into the next field.
    const uint32_t v = wUnits | hUnits << 10 | rate << 20;
    const _DATETIME date = dateOf(2026, 1, 2, 3, 4, 5);
    Bytes b = {0, 0, 1, 0xEC, nibble, 0x5A, uint8_t(counter), uint8_t(counter >> 8)};
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(date >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(payload >> (8 * i)));
    b.insert(b.end(), payload, 0x11);
    return b;
}

// The header is 12 bytes and has a counter but no date, size or codec, so the reader derives those
// from the I-frame before it.
Bytes secondPFrame(uint16_t counter, size_t payload)
{
    Bytes b = {0, 0, 1, 0xED, 0, 0x5B, uint8_t(counter), uint8_t(counter >> 8)};
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(payload >> (8 * i)));
    b.insert(b.end(), payload, 0x22);
    return b;
}
} // namespace

TEST(SecondPrivateFormat, IFrameRangesDecideAcceptance)
{
    // Zero is refused in each of the three fields. The rate 63 is accepted, while a width of 513
    // is refused although it fits its ten bits.
    struct Case
    {
        const char *name;
        uint32_t rate, w, h;
        bool accepted;
    } cases[] = {
        {"rate 0", 0, 160, 90, false}, {"width 0", 25, 0, 90, false}, {"height 0", 25, 160, 0, false},
        {"rate 63", 63, 160, 90, true}, {"too wide", 25, 513, 90, false}, {"ok", 25, 160, 90, true},
    };
    for (const Case &c : cases) {
        Bytes data = secondIFrame(c.rate, c.w, c.h, 100, 20);
        append(data, secondPFrame(140, 5));
        const auto frames = parseAll(FrameFormat::PrivateV2, data, 65536);
        // The P-frame behind a refused I-frame may still be delivered; the subtype keeps it from
        // being counted as the I-frame.
        const bool gotI = !frames.empty() && frames[0].info.frameType == 1 && frames[0].info.subType == 0;
        EXPECT_EQ(gotI, c.accepted) << c.name;
    }
}

TEST(SecondPrivateFormat, WrappedCounterDatesPFrameAMinuteOn)
{
    // The counter 59500 stands for second 59 and 500 ms, and the I-frame is dated 03:04:05. 59980
    // is still in that second. 400 is lower than its predecessor, so it counts as 60400, second
    // 60, and the date moves on to 03:04:06.
    Bytes data = secondIFrame(25, 160, 90, 59500, 20);
    append(data, secondPFrame(59980, 5)); // same second
    append(data, secondPFrame(400, 5));   // counter wrapped: 60,400 ms, i.e. one second on
    appendTail(data, 0xF9);
    const auto frames = parseAll(FrameFormat::PrivateV2, data, 65536);
    ASSERT_EQ(frames.size(), 4u);
    // What is reported is the counter modulo 1000: 59500 gives 500.
    EXPECT_EQ(frames[0].info.timeStamp, 500);
    EXPECT_EQ(frames[0].info.headerTag, 0x5Au);
    EXPECT_EQ(frames[1].info.second, 5);
    EXPECT_EQ(frames[2].info.second, 6);
    EXPECT_EQ(frames[2].info.timeStamp, 400);
    EXPECT_EQ(frames[2].info.headerTag, 0x5Bu);
}

TEST(SecondPrivateFormat, FirstIFrameOfAnH265StreamCarriesEncodeType5)
{
    // Nibble 3 marks H.265. The P-frame has no such mark, so its type 5 below must come from this
    // I-frame.
    Bytes data = secondIFrame(25, 40, 30, 0, 20, 3);
    append(data, secondPFrame(40, 5));
    appendTail(data, 0xF9);
    const auto frames = parseAll(FrameFormat::PrivateV2, data, 65536);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].info.encodeType, 5u);
    EXPECT_EQ(frames[1].info.encodeType, 5u);
}

namespace {
// Builds a frame of 24 header bytes, extension, payload and an 8-byte trailer. lengthError is
// added to the length field alone, so a frame can claim more bytes than it has.
Bytes framedFrame(uint8_t kind, uint32_t sequence, const Bytes &ext, const Bytes &payload, uint8_t subKind = 0,
                  int lengthError = 0)
{
    // The length covers the whole frame: with an 8-byte extension and 10 bytes of payload it is 24
    // + 8 + 10 + 8 = 50.
    const uint32_t total = uint32_t(24 + ext.size() + payload.size() + 8 + lengthError);
    const _DATETIME date = dateOf(2026, 1, 2, 3, 4, 5);
    Bytes b = {'D', 'H', 'A', 'V', kind, subKind, 0, 0};
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(sequence >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(total >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(date >> (8 * i)));
    // Byte 22 holds the length of the extension, which therefore cannot exceed 255 bytes.
    b.insert(b.end(), {0, 0, uint8_t(ext.size())});
    // The checksum is the sum of the first 23 bytes modulo 256 and becomes byte 23, so it has to
    // be worked out before anything else is appended.
    uint32_t sum = 0;
    for (uint8_t c : b)
        sum += c;
    b.push_back(uint8_t(sum));
    append(b, ext);
    append(b, payload);
    b.insert(b.end(), {'d', 'h', 'a', 'v', 0, 0, 0, 0});
    return b;
}

// Two groups of four bytes: tag 0x80 with width and height in units of 8, then tag 0x81 with the
// codec, 2, and the rate, 25.
const Bytes kVideoExt = {0x80, 2, 1280 / 8, 720 / 8, 0x81, 0, 2, 25};
} // namespace

TEST(FramedStream, VideoExtensionLayoutsGiveSizeRateAndCodec)
{
    // Tag 80 gives the size in units of 8, so 40 and 30 mean 320 x 240. Tag 82 gives it in pixels
    // as 16-bit values, lowest byte first: 80 07 is 0x0780 = 1920 and 38 04 is 1080. Refused rows
    // hold zeros because their values are not compared.
    struct Case
    {
        const char *name;
        Bytes ext;
        uint32_t width, height, rate, encodeType;
        uint64_t attr, variant;
        bool accepted;
    } cases[] = {
        {"tag 80", {0x80, 1, 160, 90, 0x81, 0, 2, 25}, 1280, 720, 25, 2, 1, 2, true},
        {"tag 81", {0x81, 0, 8, 30, 0x80, 0, 40, 30}, 320, 240, 30, 2, 2, 1, true},
        {"tag 82", {0x82, 0, 0, 0, 0x80, 0x07, 0x38, 0x04, 0x81, 0, 1, 50}, 1920, 1080, 50, 1, 2, 0, true},
        {"codec 12", {0x80, 2, 160, 90, 0x81, 0, 12, 25}, 0, 0, 0, 0, 0, 0, false},
        {"required byte", {0x80, 2, 160, 90, 0x00, 0, 2, 25}, 0, 0, 0, 0, 0, 0, false},
        {"short extension", {0x80, 2, 160, 90}, 0, 0, 0, 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        Bytes data = framedFrame(0xFD, 10, c.ext, Bytes(100, 0x11));
        // A P-frame has subtype 1, so if it comes first because the I-frame was refused, the check
        // below does not mistake it for one.
        append(data, framedFrame(0xFC, 11, {}, Bytes(50, 0x22)));
        const auto frames = mediaFrames(parseAll(FrameFormat::Framed, data, 65536));
        const bool gotI = !frames.empty() && frames[0].info.subType == 0;
        ASSERT_EQ(gotI, c.accepted) << c.name;
        if (!c.accepted)
            continue;
        EXPECT_EQ(frames[0].info.width, c.width) << c.name;
        EXPECT_EQ(frames[0].info.height, c.height) << c.name;
        EXPECT_EQ(frames[0].info.frameRate, c.rate) << c.name;
        EXPECT_EQ(frames[0].info.encodeType, c.encodeType) << c.name;
        EXPECT_EQ(frames[0].info.frameAttr, c.attr) << c.name;
        EXPECT_EQ(frames[0].info.codecVariant, c.variant) << c.name;
        EXPECT_EQ(frames[0].payload.size(), 100u);
    }
}

TEST(FramedStream, ChecksumOffByOneYieldsAnEmptyInfoRecordAndTheNextFrameIsFound)
{
    Bytes bad = framedFrame(0xFD, 10, kVideoExt, Bytes(100, 0x11));
    // Byte 23 is the checksum. The header fields stay correct, so the sum alone makes the reader
    // refuse the frame.
    bad[23] = uint8_t(bad[23] + 1);
    Bytes data = bad;
    append(data, framedFrame(0xFD, 11, kVideoExt, Bytes(70, 0x33)));
    const auto all = parseAll(FrameFormat::Framed, data, 65536);
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].info.frameType, 3u);
    // The refused frame leaves a record of length 0 in its place, and the search for the next
    // start code goes on.
    EXPECT_EQ(all[0].info.frameLength, 0u);
    const auto frames = mediaFrames(all);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].payload, Bytes(70, 0x33));
}

TEST(FramedStream, TextInfoFrameEndsInZeroWithoutWritingIntoTheCallersBlock)
{
    // A TEXT mark, four zero bytes, the text length 5 lowest byte first, the text, and two more
    // bytes that do not belong to it.
    Bytes text = {'T', 'E', 'X', 'T', 0, 0, 0, 0, 5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o', 'X', 'Y'};
    Bytes data = framedFrame(0xF1, 0, {}, text, 6);
    append(data, framedFrame(0xFD, 11, kVideoExt, Bytes(10, 0x33)));
    // In the caller's block an X follows the text, but the reader must return a string that ends
    // there. The copy shows that the zero was not written over that X.
    const Bytes before = data;
    DhStdStream reader;
    ASSERT_EQ(reader.ParseData(data.data(), int(data.size())), 0);
    H264_FRAME_INFO *f = reader.GetNextFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->frameType, 3u);
    EXPECT_EQ(f->subType, 5u);
    ASSERT_EQ(f->payloadLength, 5u);
    EXPECT_STREQ(reinterpret_cast<const char *>(f->payload), "hello");
    EXPECT_TRUE(data == before);
}

TEST(FramedStream, LengthBelowHeaderAndExtensionIsRefusedWithoutUnderflow)
{
    // With the 8-byte extension and no payload the true length is 40.
    Bytes data = framedFrame(0xFD, 10, kVideoExt, {});
    // L = 20 claims less than the 32 + 8 bytes of header, extension and trailer.
    data[12] = 20;
    data[13] = data[14] = data[15] = 0;
    // The length bytes are part of the sum, so it is worked out again. Otherwise the checksum
    // would refuse the frame before its length mattered.
    uint32_t sum = 0;
    for (int i = 0; i < 23; ++i)
        sum += data[i];
    data[23] = uint8_t(sum);
    append(data, framedFrame(0xFD, 11, kVideoExt, Bytes(10, 0x33)));
    DhStdStream reader;
    ASSERT_EQ(reader.ParseData(data.data(), int(data.size())), 0);
    while (H264_FRAME_INFO *f = reader.GetNextFrame())
        EXPECT_LE(f->payloadLength, 10u);
}

TEST(FramedStream, SequenceJumpShortensThePayloadByOne)
{
    // The sequence runs 10, 11, 13, 14. The frame after the gap claims 24 + 49 + 8 + 1 = 82 bytes
    // but has 81, so the reader has to take one off to end at the right place.
    Bytes data = framedFrame(0xFD, 10, kVideoExt, Bytes(10, 0x11));
    append(data, framedFrame(0xFC, 11, {}, Bytes(50, 0x22)));
    append(data, framedFrame(0xFC, 13, {}, Bytes(49, 0x22), 0, 1));
    append(data, framedFrame(0xFE, 14, {}, Bytes(50, 0x22)));
    const auto frames = mediaFrames(parseAll(FrameFormat::Framed, data, 65536));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[1].info.payloadLength, 50u);
    EXPECT_EQ(frames[2].info.payloadLength, 49u);
    // The whole frame is one byte shorter as well: nothing past its bytes is claimed.
    EXPECT_EQ(frames[2].info.frameLength, 24u + 49u + 8u);
    EXPECT_EQ(frames[3].info.payloadLength, 50u);
    // Kind 0xFE is delivered as video of subtype 2, and its step from 13 to 14 is no jump, so it
    // keeps its full length.
    EXPECT_EQ(frames[3].info.subType, 2u);
}

TEST(OlderVariant, AudioOfCodec7AtRateCode4IsStereo16Bit)
{
    // The header is the start code, codec, rate code and a 16-bit length, lowest byte first. Codec
    // 7 with rate code 4 is the one pair here that gives two channels.
    Bytes data = {0, 0, 1, 0xF0, 7, 4, 4, 0, 1, 2, 3, 4};
    append(data, {0, 0, 1, 0xF0, 14, 0, 2, 0, 9, 9});
    append(data, {0, 0, 1, 0xF0, 30, 8, 1, 0, 7});
    // The three frames before this one have payloads of 4, 2 and 1 bytes. These 40 bytes provide
    // what the third needs behind its start code to be handed out.
    append(data, {0, 0, 1, 0xF0, 14, 0, 40, 0});
    data.insert(data.end(), 40, 0x55);
    const auto frames = parseAll(FrameFormat::PrivateOld, data, 65536);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].info.audioChannels, 2u);
    EXPECT_EQ(frames[0].info.bitsPerSample, 16u);
    EXPECT_EQ(frames[0].info.sampleRate, 16000u);
    EXPECT_EQ(frames[1].info.audioChannels, 1u);
    EXPECT_EQ(frames[1].info.bitsPerSample, 16u);
    EXPECT_EQ(frames[1].info.sampleRate, 8000u);
    EXPECT_EQ(frames[2].info.bitsPerSample, 8u);
    EXPECT_EQ(frames[2].info.sampleRate, 44100u);
}

TEST(StreamParserAudio, RateCodesMapToSampleRates)
{
    // Code 10 lies past the end of the list and falls back to 8000, the same rate as codes 0 and
    // 2.
    const struct
    {
        int code;
        uint32_t rate;
    } cases[] = {{0, 8000}, {1, 4000}, {2, 8000}, {3, 11025}, {4, 16000}, {5, 20000},
                 {6, 22050}, {7, 32000}, {8, 44100}, {9, 48000}, {10, 8000}};
    for (const auto &c : cases) {
        H264_FRAME_INFO f {};
        f.encodeType = 14;
        // Called without a reader: it works on the record alone, reads the codec from encodeType
        // and fills in rate and sample size.
        StreamParser::AudioInfoOpr(&f, c.code);
        EXPECT_EQ(f.sampleRate, c.rate) << c.code;
        EXPECT_EQ(f.bitsPerSample, 16u);
    }
    H264_FRAME_INFO f {};
    // Codec 7 has 8-bit samples at rate code 0, while the older variant's reader reports 16 bits
    // for it at code 4.
    f.encodeType = 7;
    StreamParser::AudioInfoOpr(&f, 0);
    EXPECT_EQ(f.bitsPerSample, 8u);
}

TEST(PackedDateTime, PacksAndUnpacksEveryField)
{
    // Month, day, hour, minute and second need 4 + 5 + 5 + 6 + 6 = 26 bits, which leaves six of
    // the 32 for the year. Counted from 2000, 2063 is the last year that fits.
    const _DATETIME d = dateOf(2063, 12, 31, 23, 59, 58);
    const DateParts p = unpackDateTime(d);
    EXPECT_EQ(p.year, 2063);
    EXPECT_EQ(p.month, 12);
    EXPECT_EQ(p.day, 31);
    EXPECT_EQ(p.hour, 23);
    EXPECT_EQ(p.minute, 59);
    EXPECT_EQ(p.second, 58);
    // Going to seconds and back must give the same packed value, so neither conversion may shift
    // the time by a zone or an hour.
    EXPECT_EQ(secondsToPacked(packedToSeconds(d)), d);
    // The later date comes first and the result is in seconds: from 23:59:50 to 00:00:10 on the
    // next day is 20.
    EXPECT_EQ(GetTimeInterVal(dateOf(2026, 1, 2, 0, 0, 10), dateOf(2026, 1, 1, 23, 59, 50)), 20);
}
