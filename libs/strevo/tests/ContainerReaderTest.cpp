// Program streams and AVI files: ffmpeg's own files read back frame by frame against the access
// units of the same stream, the readers' rules on small hand-made packets and chunks, and the
// picture-size analysers on parameter sets that ffmpeg's encoders wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>


#include "AVIStream.h"
#include "AudioDecoder.h"
#include "PSStream.h"
#include "PackedDateTime.h"
#include "ParsedFrames.h"
#include "StreamAnalyse.h"
#include "StrevoMedia.h"
#include "platform/frames/AccessUnits.h"

using namespace strevo::test;

namespace {
const QStringList kX264 = {"-c:v", "libx264", "-preset", "ultrafast", "-g", "25", "-bf", "0"};

// The access units of a container's video, copied out by ffmpeg.
std::vector<Bytes> accessUnitsOf(const QString &container, const QString &name)
{
    const QString es = mediaDir() + "/" + name + ".es";
    if (!runTool("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-i", container, "-c:v", "copy", "-f", "h264", es}))
        return {};
    const Bytes bytes = readBytes(es);
    std::vector<Bytes> units;
    for (const auto &u : tarvik::frames::splitAccessUnits(bytes.data(), bytes.size(), VideoCodec::H264))
        units.emplace_back(bytes.begin() + long(u.offset), bytes.begin() + long(u.offset + u.size));
    return units;
}

std::vector<ParsedFrame> parseFile(const Bytes &data, size_t block)
{
    void *h = H264_PARSER_Create(0);
    auto frames = collectFrames(
        data, block, [&](const uint8_t *d, int n) { return H264_PARSER_InputData(h, d, n); },
        [&]() { return H264_PARSER_GetNextFrame(h); }, 65536);
    H264_PARSER_Destroy(h);
    return frames;
}

std::vector<ParsedFrame> videoOnly(const std::vector<ParsedFrame> &all)
{
    std::vector<ParsedFrame> out;
    for (const ParsedFrame &f : all)
        if (f.info.frameType == 1 && f.info.frameLength > 0 && f.info.payloadLength > 0)
            out.push_back(f);
    return out;
}

void append(Bytes &to, const Bytes &from)
{
    to.insert(to.end(), from.begin(), from.end());
}

Bytes pack(bool systemHeader)
{
    Bytes b = {0, 0, 1, 0xBA, 0x44, 0, 4, 0, 4, 1, 0, 0, 3, 0xF8};
    if (systemHeader)
        append(b, {0, 0, 1, 0xBB, 0, 6, 0x80, 0, 1, 0, 0x21, 0xFF});
    return b;
}

Bytes videoPes(uint64_t pts, bool withPts, const Bytes &payload, uint8_t id = 0xE0)
{
    const uint8_t headerLength = withPts ? 5 : 0;
    const size_t packet = 3 + headerLength + payload.size();
    Bytes b = {0, 0, 1, id, uint8_t(packet >> 8), uint8_t(packet), 0x80, uint8_t(withPts ? 0x80 : 0), headerLength};
    if (withPts)
        append(b, {uint8_t(0x21 | ((pts >> 29) & 0x0E)), uint8_t(pts >> 22), uint8_t(0x01 | ((pts >> 14) & 0xFE)),
                   uint8_t(pts >> 7), uint8_t(0x01 | ((pts << 1) & 0xFE))});
    append(b, payload);
    return b;
}

std::vector<H264_FRAME_INFO> rawRecords(StreamParser &reader, const Bytes &data)
{
    std::vector<H264_FRAME_INFO> out;
    reader.ParseData(data.data(), int(data.size()));
    while (H264_FRAME_INFO *f = reader.StreamParser::GetNextFrame())
        out.push_back(*f);
    return out;
}
} // namespace

TEST(ProgramStream, FfmpegProgramStreamGivesItsAccessUnitsWithSizes)
{
    const Bytes &ps = ffmpegMedia("read.mpg", QStringList(kX264) << "-f" << "vob");
    ASSERT_GT(ps.size(), 65536u);
    const auto units = accessUnitsOf(mediaDir() + "/read.mpg", "read-mpg");
    ASSERT_EQ(units.size(), 50u);
    for (size_t block : {size_t(4096), size_t(65536)}) {
        const auto frames = videoOnly(parseFile(ps, block));
        // The last frame stays in the reader until a following frame's first packet arrives.
        ASSERT_EQ(frames.size(), units.size() - 1) << block;
        int keys = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_TRUE(frames[i].payload == units[i]) << "frame " << i;
            EXPECT_EQ(frames[i].info.frameStart, nullptr);
            // Packs with a system header mark their frame as a key frame too; the size comes
            // from the frames that carry a parameter set.
            const bool hasSps = units[i].size() > 4 && (units[i][4] & 0x1F) == 7;
            if (hasSps) {
                EXPECT_EQ(frames[i].info.subType, 0u);
                ++keys;
                EXPECT_EQ(frames[i].info.width, 320u);
                EXPECT_EQ(frames[i].info.height, 240u);
                EXPECT_EQ(frames[i].info.frameRate, 25u);
            }
        }
        EXPECT_GE(keys, 2);
    }
}

// Program streams of ffmpeg's muxers: MPEG-2 and MPEG-1 packets, B-frames, several small pictures
// in one packet, MP2 sound between the packets of a picture, H.265. Each access unit comes out
// whole as one frame, with the stream's codec, key frames where the pictures are key pictures,
// and the sound that the library does not decode is not handed out.
TEST(ProgramStream, StandardProgramStreamsGiveEachAccessUnitOnce)
{
    const ProgramStreamSpec cases[] = {
        {"vob-h264.vob", "vob", VideoCodec::H264, false},
        {"mpeg1-h264.mpg", "mpeg", VideoCodec::H264, false},
        {"vob-h264-mp2.vob", "vob", VideoCodec::H264, true},
        {"mpeg1-h264-mp2.mpg", "mpeg", VideoCodec::H264, true},
        {"vob-h265.vob", "vob", VideoCodec::H265, false},
    };
    for (const ProgramStreamSpec &c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramStream &ps = programStream(c, 60);
        ASSERT_GT(ps.bytes.size(), 65536u);
        const auto units = tarvik::frames::splitAccessUnits(ps.video.data(), ps.video.size(), c.codec);
        ASSERT_EQ(units.size(), 60u);
        for (size_t block : {size_t(4096), size_t(65536)}) {
            const auto all = parseFile(ps.bytes, block);
            const auto frames = videoOnly(all);
            // The last picture stays in the reader until something follows it.
            ASSERT_EQ(frames.size(), units.size() - 1) << block;
            for (size_t i = 0; i < frames.size(); ++i) {
                const Bytes unit(ps.video.begin() + long(units[i].offset),
                                 ps.video.begin() + long(units[i].offset + units[i].size));
                EXPECT_TRUE(frames[i].payload == unit) << "frame " << i << " of " << block;
                EXPECT_EQ(frames[i].info.encodeType, c.codec == VideoCodec::H265 ? 5u : 2u) << i;
                EXPECT_EQ(frames[i].info.subType == 0, units[i].key) << i;
            }
            for (const ParsedFrame &f : all)
                EXPECT_NE(f.info.frameType, 2u) << "MP2 sound handed out as G.711";
        }
    }
}

TEST(ProgramStream, PacketRulesForKindAndTimeStamp)
{
    const Bytes body(100, 0x42);
    Bytes data = pack(true);
    append(data, videoPes(900000, true, body));
    append(data, pack(false));
    append(data, videoPes(45, true, body));
    append(data, pack(false));
    append(data, videoPes(0, false, body));
    append(data, pack(false));
    append(data, videoPes(0, false, body, 0xE2));
    append(data, Bytes(100, 0xFF));
    PSStream reader;
    const auto records = rawRecords(reader, data);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].subType, 0u); // system header after the pack
    EXPECT_EQ(records[0].timeStamp, 10000);
    EXPECT_EQ(records[1].subType, 1u);
    EXPECT_EQ(records[1].timeStamp, 3600);
    EXPECT_EQ(records[2].timeStamp, 0); // no time stamp in the PES header
    EXPECT_EQ(records[3].frameType, 1u); // stream id E2 is video too
    for (const auto &r : records)
        EXPECT_EQ(r.payloadLength, 100u);
}

TEST(ProgramStream, AudioLongerThanItsBufferIsCutToIt)
{
    Bytes data = pack(true);
    const Bytes video = {0, 0, 0, 1, 0x67, 0x42, 0, 0x1E, 1, 2, 3};
    append(data, videoPes(90000, true, video));
    const Bytes audio(5000, 0x5A);
    const size_t packet = 3 + audio.size();
    append(data, {0, 0, 1, 0xC0, uint8_t(packet >> 8), uint8_t(packet), 0x80, 0, 0});
    append(data, audio);
    append(data, Bytes(100, 0xFF));
    void *h = H264_PARSER_Create(0);
    ASSERT_EQ(H264_PARSER_InputData(h, data.data(), int(data.size())), 0);
    ASSERT_EQ(H264_PARSER_GetStreamType(h), STREVO_STREAM_PS);
    bool sawAudio = false;
    while (H264_FRAME_INFO *f = H264_PARSER_GetNextFrame(h)) {
        if (f->frameType != 2)
            continue;
        sawAudio = true;
        EXPECT_EQ(f->payloadLength, PSStream::kAudioBufferSize);
        EXPECT_EQ(f->encodeType, 14u);
        EXPECT_EQ(f->payload[0], 0x5A);
    }
    EXPECT_TRUE(sawAudio);
    H264_PARSER_Destroy(h);
}

// A device's program stream: H.264 from ffmpeg and 320-byte G.711 sound blocks from sox, each in
// its PES packet, with a stream map that names the sound's law (0x90 A-law, 0x91 mu-law) or no
// map at all (A-law). The sound decodes to sox's own decode of the same bytes, also when a named
// track's first bytes happen to look like an MPEG audio frame sync.
TEST(ProgramStream, G711SoundDecodesByTheLawTheStreamMapNames)
{
    const Bytes &video = ffmpegMedia("g711.h264", QStringList(kX264) << "-f" << "h264", "320x240", 1.0);
    const auto units = tarvik::frames::splitAccessUnits(video.data(), video.size(), VideoCodec::H264);
    ASSERT_EQ(units.size(), 25u);
    const struct
    {
        const char *name;
        int streamType; // 0: no stream map
        const char *soxEncoding;
        bool syncFirst; // the sound begins with FF FB, an MPEG audio frame sync
    } cases[] = {{"map names A-law", 0x90, "a-law", false},
                 {"map names mu-law", 0x91, "u-law", false},
                 {"no map", 0, "a-law", false},
                 {"map names A-law, sound begins like MPEG audio", 0x90, "a-law", true},
                 {"map names mu-law, sound begins like MPEG audio", 0x91, "u-law", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString coded = mediaDir() + "/g711-" + c.soxEncoding + (c.syncFirst ? "-sync" : ""), pcm = coded + ".pcm";
        ASSERT_TRUE(runTool("sox", {"-n", "-t", "raw", "-r", "8000", "-e", c.soxEncoding, "-b", "8", "-c", "1", coded,
                                    "synth", "1", "sine", "300-3000", "vol", "0.9"}));
        if (c.syncFirst) {
            Bytes patched = readBytes(coded);
            ASSERT_GE(patched.size(), 2u);
            patched[0] = 0xFF;
            patched[1] = 0xFB;
            ASSERT_TRUE(writeBytes(coded, patched));
        }
        ASSERT_TRUE(runTool("sox", {"-t", "raw", "-r", "8000", "-e", c.soxEncoding, "-b", "8", "-c", "1", coded, "-t", "raw",
                                    "-e", "signed-integer", "-b", "16", "-L", pcm}));
        const Bytes sound = readBytes(coded);
        const Bytes expected = readBytes(pcm);
        ASSERT_EQ(expected.size(), 2 * sound.size());
        Bytes data;
        for (size_t i = 0; i < units.size(); ++i) {
            append(data, pack(i == 0));
            if (i == 0 && c.streamType) {
                const uint8_t type = uint8_t(c.streamType);
                append(data, {0, 0, 1, 0xBC, 0, 18, 0xE0, 0xFF, 0, 0, 0, 8, 0x1B, 0xE0, 0, 0, type, 0xC0, 0, 0,
                              0, 0, 0, 0});
            }
            const uint64_t pts = 90000 + i * 3600;
            append(data, videoPes(pts, true, Bytes(video.begin() + long(units[i].offset),
                                                   video.begin() + long(units[i].offset + units[i].size))));
            append(data, videoPes(pts, true, Bytes(sound.begin() + long(i * 320), sound.begin() + long(i * 320 + 320)), 0xC0));
        }
        append(data, pack(false));
        AudioDecoder decoder;
        Bytes decoded;
        for (const ParsedFrame &f : parseFile(data, 4096)) {
            if (f.info.frameType != 2)
                continue;
            uint8_t out[AudioDecoder::kOutputSize];
            const int n = decoder.decode(f.payload.data(), uint32_t(f.payload.size()), out, int(f.info.encodeType), 0);
            EXPECT_EQ(n, 640) << "encode type " << f.info.encodeType;
            decoded.insert(decoded.end(), out, out + std::max(0, n));
        }
        ASSERT_EQ(decoded.size(), 2 * 320 * units.size());
        size_t differing = 0;
        for (size_t i = 0; i < decoded.size() / 2; ++i) {
            int16_t got, want;
            std::memcpy(&got, decoded.data() + 2 * i, 2);
            std::memcpy(&want, expected.data() + 2 * i, 2);
            // The mu-law zero codes keep their sign (-2 and +2).
            if (std::strcmp(c.soxEncoding, "u-law") == 0 && (sound[i] == 0x7F || sound[i] == 0xFF))
                want = sound[i] == 0x7F ? -2 : 2;
            differing += got != want;
        }
        EXPECT_EQ(differing, 0u) << "of " << decoded.size() / 2 << " samples";
    }
}

TEST(AviFile, FfmpegAviGivesItsAccessUnits)
{
    const Bytes &avi = ffmpegMedia("read.avi", QStringList(kX264) << "-f" << "avi");
    const auto units = accessUnitsOf(mediaDir() + "/read.avi", "read-avi");
    ASSERT_EQ(units.size(), 50u);
    for (size_t block : {size_t(7), size_t(65536)}) {
        const auto frames = videoOnly(parseFile(avi, block));
        ASSERT_EQ(frames.size(), units.size()) << block;
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_TRUE(frames[i].payload == units[i]) << "frame " << i;
            EXPECT_EQ(frames[i].info.subType, i % 25 == 0 ? 0u : 1u) << "frame " << i;
            EXPECT_EQ(frames[i].info.width, 320u);
            EXPECT_EQ(frames[i].info.frameRate, 25u);
        }
    }
}

TEST(AviFile, ChunkRulesForDatesKindsAndInfoFrames)
{
    AviHeaderInfo info;
    info.frameRate = 25;
    info.width = 640;
    info.height = 480;
    const _DATETIME date = packDateTime({2031, 5, 6, 7, 8, 9});
    auto chunk = [](const Bytes &data) {
        Bytes b = {'0', '0', 'd', 'c', uint8_t(data.size()), uint8_t(data.size() >> 8), 0, 0};
        append(b, data);
        return b;
    };
    Bytes dated = {0, 0, 0, 0xFD, uint8_t(date), uint8_t(date >> 8), uint8_t(date >> 16), uint8_t(date >> 24),
                   0, 0, 0, 1, 0x67, 0x42, 0, 0x1E};
    Bytes withInfo = {0, 0, 1, 0xF9, 7, 0, 2, 0, 'a', 'b', 0, 0, 1, 0xF9, 8, 0, 1, 0, 'c', 0, 0, 1, 0x41, 0x9A};
    Bytes hevc = {0, 0, 0, 1, 0x40, 0x01, 0x0C, 0x01, 0xFF, 0xFF};
    Bytes plain = {0, 0, 0, 1, 0x41, 0x9A, 0x02, 0x03};
    Bytes data = chunk(dated);
    append(data, chunk(withInfo));
    append(data, chunk(hevc));
    append(data, chunk(plain));
    // The index names chunks too; none of its entries is read as a frame.
    append(data, {'i', 'd', 'x', '1', 32, 0, 0, 0, '0', '0', 'd', 'c', 0x10, 0, 0, 0, 4, 0, 0, 0, 16, 0, 0, 0});
    append(data, {'0', '0', 'd', 'c', 0, 0, 0, 0, 30, 0, 0, 0, 8, 0, 0, 0});
    AVIStream reader(info);
    auto records = rawRecords(reader, data);
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[6].frameLength, 0u);
    records.pop_back();
    EXPECT_EQ(records[0].subType, 0u);
    EXPECT_EQ(records[0].year, 2031);
    EXPECT_EQ(records[0].second, 9);
    EXPECT_EQ(records[0].timeStamp, packedToSeconds(date));
    EXPECT_EQ(records[0].encodeType, 2u);
    EXPECT_EQ(records[0].width, 640u);
    // Two info frames ahead of the video chunk that carries them.
    EXPECT_EQ(records[1].frameType, 3u);
    EXPECT_EQ(records[1].subType, 7u);
    EXPECT_EQ(records[1].payloadLength, 2u);
    EXPECT_EQ(records[2].frameType, 3u);
    EXPECT_EQ(records[2].subType, 8u);
    EXPECT_EQ(records[3].frameType, 1u);
    EXPECT_EQ(records[3].subType, 1u);
    // A video parameter set switches the encode type to H.265 for good.
    EXPECT_EQ(records[4].subType, 0u);
    EXPECT_EQ(records[4].encodeType, 5u);
    EXPECT_EQ(records[5].subType, 1u);
    EXPECT_EQ(records[5].encodeType, 5u);
    // The chunk before "idx1" is complete, not broken.
    EXPECT_EQ(records[5].payloadLength, plain.size());
}

TEST(StreamAnalyse, SizesAndRatesFromParameterSetsOfRealEncoders)
{
    const struct
    {
        const char *name;
        QStringList args;
        const char *size;
        int width, height, third;
    } cases[] = {
        {"progressive", {"-c:v", "libx264", "-preset", "ultrafast", "-frames:v", "1", "-f", "h264"}, "1920x1080", 1920, 1080, 25},
        {"interlaced",
         {"-c:v", "libx264", "-preset", "ultrafast", "-flags", "+ildct+ilme", "-x264-params", "interlaced=1", "-frames:v",
          "1", "-f", "h264"},
         "1920x1080", 1920, 1080, 25},
        {"high profile", {"-c:v", "libx264", "-profile:v", "high", "-frames:v", "1", "-f", "h264"}, "720x576", 720, 576, 25},
        {"mpeg-4", {"-c:v", "mpeg4", "-frames:v", "1", "-f", "m4v"}, "352x288", 352, 288, 25},
    };
    for (const auto &c : cases) {
        const Bytes &stream = ffmpegMedia(QString("sps-%1").arg(c.name), c.args, c.size, 0.2);
        ASSERT_GT(stream.size(), 100u) << c.name;
        int w = 0, h = 0, third = 0;
        EXPECT_EQ(decsps(stream.data(), int(std::min<size_t>(stream.size(), 4096)), &w, &h, &third), 0) << c.name;
        EXPECT_EQ(w, c.width) << c.name;
        EXPECT_EQ(h, c.height) << c.name;
        EXPECT_EQ(third, c.third) << c.name;
    }
    int w = 0, h = 0, t = 0;
    const uint8_t none[] = {0, 0, 1, 0x65, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(decsps(none, sizeof none, &w, &h, &t), -1);
    EXPECT_EQ(decsps(nullptr, 10, &w, &h, &t), -1);
    EXPECT_EQ(decsps(none, 4, &w, &h, &t), -1);
}
