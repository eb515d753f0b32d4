// The AVI writer and file conversion: recordings of the device formats converted to AVI and
// checked by ffprobe and ffmpeg and by Strevo's own AVI reader and index builder; the header
// layout and index spill on small frames.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <mutex>

#include "AVIConver.h"
#include "AviWriter.h"
#include "ByteOrder.h"
#include "CDataManager.h"
#include "OSTime.h"
#include "PackedDateTime.h"
#include "ParsedFrames.h"
#include "StrevoAvi.h"
#include "StrevoMedia.h"

using namespace strevo::test;

namespace {

// Result of one ffprobe run. ok stays false until the tool has finished with exit code 0, so a
// test has to check it before it reads the other two fields.
struct Probe
{
    QJsonArray streams;
    double duration = 0;
    bool ok = false;
};

// Runs ffprobe with -count_frames, so the frame counts come from reading the streams and not from
// the header. Failure to start, a timeout after 60 seconds or a non-zero exit code returns the
// default Probe with ok false.
Probe ffprobe(const QString &path)
{
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-count_frames", "-show_entries",
                        "stream=codec_type,codec_name,nb_read_frames,sample_rate:format=duration", "-of", "json", path});
    Probe probe;
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return probe;
    const QJsonObject root = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    probe.streams = root.value("streams").toArray();
    probe.duration = root.value("format").toObject().value("duration").toString().toDouble();
    probe.ok = true;
    return probe;
}

// ffmpeg decodes the whole file: the text it prints at level "error" (empty when clean).
QString ffmpegErrors(const QString &path, bool *ran)
{
    QProcess p;
    // The null muxer throws the decoded pictures and sound away, so only the messages on standard
    // error are left to look at.
    p.start("ffmpeg", {"-hide_banner", "-v", "error", "-i", path, "-f", "null", "-"});
    *ran = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromLocal8Bit(p.readAllStandardError());
}

// Pushes the whole file through the parser in blocks of 65536 bytes and keeps, in file order, the
// video (1) and sound (2) records that have a payload. Other records are dropped, so the result
// can be compared index by index with the frames that went in.
std::vector<ParsedFrame> readAvi(const Bytes &avi)
{
    void *h = H264_PARSER_Create(0);
    auto frames = collectFrames(
        avi, 65536, [&](const uint8_t *d, int n) { return H264_PARSER_InputData(h, d, n); },
        [&]() { return H264_PARSER_GetNextFrame(h); });
    H264_PARSER_Destroy(h);
    std::vector<ParsedFrame> media;
    for (auto &f : frames)
        if ((f.info.frameType == 1 || f.info.frameType == 2) && f.info.payloadLength > 0)
            media.push_back(std::move(f));
    return media;
}

// Collects what the converter reports. The callback appends under the lock; the test reads calls
// without it, which is sound only after waitIdle() has returned.
struct Progress
{
    std::mutex lock;
    std::vector<std::pair<unsigned long, unsigned long>> calls;
};

// Gets its Progress through the user argument, a pointer cast to long by the caller. This needs a
// long as wide as a pointer, and the Progress has to outlive the conversion.
void onProgress(unsigned long done, unsigned long total, long user)
{
    auto *p = reinterpret_cast<Progress *>(user);
    std::lock_guard<std::mutex> g(p->lock);
    p->calls.emplace_back(done, total);
}

// Builds an H.264 picture record of 320x240 with a fixed date. The record only points at payload,
// so the caller's buffer must stay alive until the frame has been added. A rate of 0 is passed on
// as it is, which the header test uses.
H264_FRAME_INFO videoRecord(bool key, uint8_t *payload, uint64_t length, uint32_t rate = 25)
{
    H264_FRAME_INFO f {};
    f.frameType = 1;
    f.subType = key ? 0 : 1;
    f.encodeType = 2;
    f.frameRate = rate;
    f.width = 320;
    f.height = 240;
    f.year = 2026;
    f.month = 3;
    f.day = 14;
    f.hour = 10;
    f.minute = 20;
    f.second = 30;
    f.payload = payload;
    f.payloadLength = length;
    return f;
}

// Builds a sound record that points into alaw; the vector must neither be resized nor destroyed
// while the record is in use.
H264_FRAME_INFO alawRecord(Bytes &alaw)
{
    H264_FRAME_INFO a {};
    a.frameType = 2;
    a.encodeType = 14;
    a.sampleRate = 8000;
    a.bitsPerSample = 16;
    a.payload = alaw.data();
    a.payloadLength = alaw.size();
    return a;
}

// Reads a little-endian field at a byte offset of the file. There is no bounds check here: off + 4
// must lie within b.
uint32_t at32(const Bytes &b, size_t off)
{
    return le32(b.data() + off);
}

// Gives each test its own temporary folder, which is deleted together with the fixture, so the
// tests can use fixed file names without meeting each other's output.
class AviWriting : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// One row of the conversion test. name also forms the file names, and codecName is the name
// ffprobe uses, which for H.265 is "hevc".
struct ConvertCase
{
    const char *name;
    FrameFormat format;
    VideoCodec codec;
    const char *codecName;
};

const ConvertCase kConvertCases[] = {
    {"private-h264", FrameFormat::Private, VideoCodec::H264, "h264"},
    {"private-h265", FrameFormat::Private, VideoCodec::H265, "hevc"},
    {"second-h264", FrameFormat::PrivateV2, VideoCodec::H264, "h264"},
    {"framed-h264", FrameFormat::Framed, VideoCodec::H264, "h264"},
};

} // namespace

TEST_F(AviWriting, ConvertedRecordingsPassFfprobeFfmpegAndOurOwnReader)
{
    for (const ConvertCase &c : kConvertCases) {
        SCOPED_TRACE(c.name);
        RecordingSpec spec;
        spec.format = c.format;
        spec.codec = c.codec;
        if (c.codec == VideoCodec::H265) {
            spec.width = 320;
            spec.height = 240;
        }
        // 50 frames at 25 frames per second make the 2.0 seconds that the duration check below
        // expects.
        spec.maxFrames = 50;
        const Recording rec = buildRecording(spec);
        const QString source = path(QString(c.name) + ".rec");
        const QString target = path(QString(c.name) + ".avi");
        ASSERT_TRUE(writeBytes(source, rec.bytes));

        Progress progress;
        AVIConver converter;
        // A result of 1 only means that the job was accepted; a missing source gets 1 as well. The
        // checks on the output file are what prove the conversion.
        ASSERT_EQ(converter.ConvertFile(source.toLocal8Bit().constData(), target.toLocal8Bit().constData(), &onProgress,
                                        reinterpret_cast<long>(&progress)),
                  1);
        // The target and the progress list may be read only after this wait, since the conversion
        // goes on after ConvertFile() has returned.
        converter.waitIdle();
        EXPECT_EQ(converter.state(), AVIConver::kStopped);
        ASSERT_FALSE(progress.calls.empty());
        // The last report must be done == total, both equal to the size of the source in bytes,
        // not to the size of the AVI.
        EXPECT_EQ(progress.calls.back(), std::make_pair((unsigned long)rec.bytes.size(), (unsigned long)rec.bytes.size()));
        for (size_t i = 1; i < progress.calls.size(); ++i)
            EXPECT_GE(progress.calls[i].first, progress.calls[i - 1].first);
        EXPECT_FALSE(QFileInfo::exists(target + ".idx"));

        const Probe probe = ffprobe(target);
        ASSERT_TRUE(probe.ok);
        ASSERT_EQ(probe.streams.size(), 2);
        const QJsonObject video = probe.streams[0].toObject();
        const QJsonObject audio = probe.streams[1].toObject();
        EXPECT_EQ(video.value("codec_name").toString().toStdString(), c.codecName);
        EXPECT_EQ(video.value("nb_read_frames").toString().toInt(), 50);
        EXPECT_EQ(audio.value("codec_name").toString().toStdString(), "pcm_s16le");
        EXPECT_EQ(audio.value("sample_rate").toString().toInt(), 8000);
        EXPECT_NEAR(probe.duration, 2.0, 0.1);
        bool ran = false;
        EXPECT_EQ(ffmpegErrors(target, &ran).toStdString(), "");
        EXPECT_TRUE(ran);

        // Our own reader: the pictures as written, the I-frames behind their dated prefix, and
        // the sound as 16-bit PCM of twice the A-law length.
        const Bytes avi = readBytes(target);
        // The RIFF size field leaves out the tag and itself, hence 8 bytes less than the file.
        EXPECT_EQ(at32(avi, 4), avi.size() - 8);
        const auto frames = readAvi(avi);
        ASSERT_EQ(frames.size(), rec.frames.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            const ExpectedFrame &e = rec.frames[i];
            const ParsedFrame &f = frames[i];
            ASSERT_EQ(f.info.frameType, e.frameType) << i;
            if (e.frameType == 2) {
                // A-law has one byte per sample and the AVI has two, so a block of 320 bytes comes
                // back as 640.
                EXPECT_EQ(f.payload.size(), 2 * e.payload.size()) << i;
                continue;
            }
            EXPECT_EQ(f.info.subType, e.key ? 0u : 1u) << i;
            // A key frame starts with the 8 bytes of its date, which are cut off before the
            // comparison; other pictures must match from their first byte.
            const Bytes body = e.key ? Bytes(f.payload.begin() + 8, f.payload.end()) : f.payload;
            EXPECT_TRUE(body == e.payload) << i;
            if (e.key)
                EXPECT_EQ(f.info.timeStamp, e.timeMs / 1000) << i;
        }

        // The index builder dates key frames from the first one's embedded date.
        CDataManager index(1);
        ASSERT_EQ(index.Open(1, target.toLocal8Bit().constData()), 3);
        // The index is built in the background after Open(), so the test polls for it, with a
        // limit of 10 seconds so that a stuck builder fails the test instead of hanging it.
        const uint64_t until = get_time() + 10000;
        while (!index.IsIndexCreated() && get_time() < until)
            sleep_ms(5);
        ASSERT_TRUE(index.IsIndexCreated());
        // One entry per key frame: the 50 frames hold two, one second apart, which is why the
        // second date below is the first plus 1.
        ASSERT_EQ(index.index().size(), 2u);
        EXPECT_EQ(packedToSeconds(index.index()[0].dateTime), rec.frames[0].timeMs / 1000);
        EXPECT_EQ(packedToSeconds(index.index()[1].dateTime), rec.frames[0].timeMs / 1000 + 1);
        EXPECT_EQ(index.GetTotalFrames(), 50u);
        index.Close();
    }
}

// Converts a recording with sound, joins the PCM of the sound chunks and compares it byte for byte
// with what sox makes of the same A-law bytes.
TEST_F(AviWriting, SoundOfTheAviIsTheAlawDecodeOfSox)
{
    RecordingSpec spec;
    spec.maxFrames = 25;
    const Recording rec = buildRecording(spec);
    const QString source = path("sound.rec");
    const QString target = path("sound.avi");
    ASSERT_TRUE(writeBytes(source, rec.bytes));
    AVIConver converter;
    ASSERT_EQ(converter.ConvertFile(source.toLocal8Bit().constData(), target.toLocal8Bit().constData(), nullptr, 0), 1);
    converter.waitIdle();
    Bytes pcm;
    for (const ParsedFrame &f : readAvi(readBytes(target)))
        if (f.info.frameType == 2)
            pcm.insert(pcm.end(), f.payload.begin(), f.payload.end());
    // 25 blocks of 320 A-law bytes are one second at 8000 Hz; decoded, each has 640 bytes, 16000
    // in all.
    ASSERT_EQ(pcm.size(), 25u * 640);
    const QString alaw = path("tone.al");
    const QString raw = path("tone.raw");
    // Both iterators have to belong to one container, so this relies on alawSound() returning a
    // reference to the same sound at each call.
    ASSERT_TRUE(writeBytes(alaw, Bytes(alawSound().begin(), alawSound().begin() + 25 * 320)));
    // Raw files have no header, so rate, channels and encoding must be spelled out for the input.
    // -L asks for little-endian output, the byte order of PCM in an AVI.
    ASSERT_TRUE(runTool("sox", {"-t", "raw", "-r", "8000", "-c", "1", "-e", "a-law", alaw, "-t", "raw", "-e", "signed",
                                "-b", "16", "-L", raw}));
    EXPECT_TRUE(readBytes(raw) == pcm);
}

TEST_F(AviWriting, HeaderLayoutFollowsTheStreamsWritten)
{
    // Expected header values for one set of streams. videoRate is counted against a scale of 1000:
    // 25000 means 25 fps, and a frame rate of 30 is written as 29970, that is 29.97 fps.
    struct Case
    {
        const char *name;
        uint32_t rate;
        bool audio;
        uint32_t videoRate;
        // Size of the header list, counted from offset 20: 20 + 192 = 212 is where JUNK starts
        // without sound, and 20 + 292 = 312 with it.
        uint32_t hdrl;
        uint32_t streams;
        // Filler that keeps the movi list at one place whatever the streams: 212 + 8 + 1816 and
        // 312 + 8 + 1716 both end at 2036, where the 12 bytes of LIST, size and "movi" follow, so
        // the first chunk is at 2048.
        uint32_t junkSize;
    } cases[] = {
        {"25 fps, video only", 25, false, 25000, 192, 1, 1816},
        {"30 fps", 30, false, 29970, 192, 1, 1816},
        {"with audio", 25, true, 25000, 292, 2, 1716},
        {"rate bits 0", 0, false, 25000, 192, 1, 1816},
    };
    for (const Case &c : cases) {
        const QString file = path(QString("layout-%1.avi").arg(c.name));
        void *w = aviConv_init(file.toLocal8Bit().constData());
        ASSERT_NE(w, nullptr) << c.name;
        // An odd length brings RIFF's two-byte chunk alignment into play: the idx1 tag is found
        // below only if the size of the movi list agrees with the bytes really written.
        Bytes data(1001, 0x42);
        Bytes frame(1010, 0x11); // stands for frameStart..frameLength
        for (int i = 0; i < 10; ++i) {
            H264_FRAME_INFO v = videoRecord(i % 5 == 0, data.data(), data.size(), c.rate);
            ASSERT_EQ(aviConv_addFrame(w, frame.data(), (unsigned long)frame.size(), &v), 0) << c.name;
            if (c.audio) {
                Bytes alaw(320, 0xD5);
                H264_FRAME_INFO a = alawRecord(alaw);
                ASSERT_EQ(aviConv_addFrame(w, frame.data(), 328, &a), 0);
            }
        }
        // The file is read only after this call, because frame counts, list sizes and the index
        // are known only once the last frame is in.
        ASSERT_EQ(aviConv_free(w), 0) << c.name;
        const Bytes avi = readBytes(file);
        ASSERT_GT(avi.size(), 2048u);
        EXPECT_EQ(at32(avi, 4), avi.size() - 8) << c.name;
        EXPECT_EQ(at32(avi, 16), c.hdrl) << c.name;
        // Microseconds per frame in whole numbers: 40000 for 25 fps, 33333 for 30. A rate of 0
        // counts as 25.
        EXPECT_EQ(at32(avi, 32), 1000000u / (c.rate ? c.rate : 25)) << c.name;
        // Counts pictures only; the case with sound has 20 chunks but still 10 here.
        EXPECT_EQ(at32(avi, 48), 10u) << c.name;
        EXPECT_EQ(at32(avi, 56), c.streams) << c.name;
        EXPECT_EQ(at32(avi, 64), 320u);
        EXPECT_EQ(at32(avi, 68), 240u);
        EXPECT_EQ(at32(avi, 128), 1000u);
        EXPECT_EQ(at32(avi, 132), c.videoRate) << c.name;
        EXPECT_EQ(0, std::memcmp(avi.data() + 112, "H264", 4));
        const size_t junk = c.audio ? 312 : 212;
        EXPECT_EQ(0, std::memcmp(avi.data() + junk, "JUNK", 4)) << c.name;
        EXPECT_EQ(at32(avi, junk + 4), c.junkSize) << c.name;
        EXPECT_EQ(0, std::memcmp(avi.data() + 2044, "movi", 4));
        if (c.audio) {
            // 10 blocks of 320 samples give 3200; the length in bytes would be twice that.
            EXPECT_EQ(at32(avi, 264), 10u * 320) << "audio length in samples";
            EXPECT_EQ(at32(avi, 300), 8000u);
        }
        // idx1 right after the movi list: 16 bytes per chunk.
        const size_t idx = 2044 + at32(avi, 2040);
        ASSERT_LT(idx + 8, avi.size());
        EXPECT_EQ(0, std::memcmp(avi.data() + idx, "idx1", 4)) << c.name;
        // With sound each picture and each block has an entry of its own: 20 * 16 = 320 bytes,
        // against 160 for video only.
        EXPECT_EQ(at32(avi, idx + 4), 16u * (c.audio ? 20 : 10)) << c.name;
    }
}

// Covers the calls that return -1, the wait for the first key frame, and the file that is left
// when no frame was ever accepted.
TEST_F(AviWriting, NothingBeforeTheFirstIFrameAndRefusals)
{
    const QString file = path("late.avi");
    void *w = aviConv_init(file.toLocal8Bit().constData());
    ASSERT_NE(w, nullptr);
    Bytes data(500, 0x33);
    Bytes frame(508, 0);
    H264_FRAME_INFO p = videoRecord(false, data.data(), data.size());
    EXPECT_EQ(aviConv_addFrame(w, frame.data(), 508, &p), -1);
    EXPECT_EQ(aviConv_addFrame(nullptr, frame.data(), 508, &p), -1);
    EXPECT_EQ(aviConv_addFrame(w, frame.data(), 16, &p), -1);
    EXPECT_EQ(aviConv_addFrame(w, nullptr, 508, nullptr), -1);
    // Frames 0 to 29 are refused because no key frame has come yet, so their result is not
    // checked. Writing starts at 30, and the 70 frames from 30 to 99 are what the header must
    // count.
    for (int i = 0; i < 100; ++i) {
        H264_FRAME_INFO v = videoRecord(i == 30 || i == 80, data.data(), data.size());
        aviConv_addFrame(w, frame.data(), 508, &v);
    }
    // A sound block longer than the decoder takes is dropped, not written past a buffer.
    Bytes longAlaw(4000, 0xD5);
    H264_FRAME_INFO a = alawRecord(longAlaw);
    EXPECT_EQ(aviConv_addFrame(w, frame.data(), 4008, &a), 0);
    ASSERT_EQ(aviConv_free(w), 0);
    const Bytes avi = readBytes(file);
    EXPECT_EQ(at32(avi, 48), 70u);
    // The dropped sound block adds no audio stream, although addFrame returned 0 for it.
    EXPECT_EQ(at32(avi, 56), 1u);
    EXPECT_EQ(aviConv_free(nullptr), -1);

    const QString empty = path("empty.avi");
    void *none = aviConv_init(empty.toLocal8Bit().constData());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(aviConv_addFrame(none, frame.data(), 508, &p), -1);
    EXPECT_EQ(aviConv_free(none), -1);
    // Just the reserved header area up to the first chunk. The file stays on disk even though
    // closing it returned -1.
    EXPECT_EQ(QFileInfo(empty).size(), 2048);
    EXPECT_EQ(aviConv_init(path("no/such/folder/x.avi").toLocal8Bit().constData()), nullptr);
}

TEST_F(AviWriting, InfoFramesRideInTheNextPFrameChunk)
{
    const QString file = path("info.avi");
    void *w = aviConv_init(file.toLocal8Bit().constData());
    Bytes data(1000, 0x44);
    Bytes frame(1016, 0);
    H264_FRAME_INFO i = videoRecord(true, data.data(), data.size());
    ASSERT_EQ(aviConv_addFrame(w, frame.data(), 1016, &i), 0);
    Bytes info(40, 0x77);
    info[0] = 0;
    info[1] = 0;
    info[2] = 1;
    info[3] = 0xF9;
    // Payload and length stay zero: the bytes of an info frame are taken from the frame pointer
    // and length given to addFrame, as the 80 extra bytes in the chunk below show.
    H264_FRAME_INFO rec {};
    rec.frameType = 3;
    ASSERT_EQ(aviConv_addFrame(w, info.data(), 40, &rec), 0);
    ASSERT_EQ(aviConv_addFrame(w, info.data(), 40, &rec), 0);
    H264_FRAME_INFO p = videoRecord(false, data.data(), data.size());
    ASSERT_EQ(aviConv_addFrame(w, frame.data(), 1008, &p), 0);
    ASSERT_EQ(aviConv_free(w), 0);
    const Bytes avi = readBytes(file);
    // Start of the second chunk: 2048 for the first one, 8 for its header and 1008 for the key
    // frame, which is 1000 bytes of payload behind the 8-byte date.
    const size_t second = 2048 + 8 + 1008;
    ASSERT_LT(second + 8 + 80, avi.size());
    EXPECT_EQ(0, std::memcmp(avi.data() + second, "00dc", 4));
    // Two info frames of 40 bytes plus the picture of 1000. They come first in the chunk, ahead of
    // the picture, and have no chunk of their own.
    EXPECT_EQ(at32(avi, second + 4), 1080u);
    EXPECT_EQ(0, std::memcmp(avi.data() + second + 8, info.data(), 40));
}

// Uses AviWriter directly, because the test needs spillPath() while the file is being written.
// 30001 frames are one more than a full spill, so finish() has to join entries from the spill file
// with one still in memory.
TEST_F(AviWriting, LongRecordingsSpillTheIndexAndMergeItAtTheEnd)
{
    const QString file = path("long.avi");
    AviWriter *w = AviWriter::create(file.toLocal8Bit().constData());
    ASSERT_NE(w, nullptr);
    Bytes data(20, 0x55);
    Bytes frame(28, 0);
    for (int i = 0; i < 30001; ++i) {
        H264_FRAME_INFO v = videoRecord(i % 25 == 0, data.data(), data.size());
        ASSERT_EQ(w->addFrame(frame.data(), frame.size(), &v), 0);
        // After 30000 frames all entries, 16 bytes each, must be visible on disk: 30000 * 16 =
        // 480000.
        if (i == 29999)
            EXPECT_EQ(QFileInfo(QString::fromStdString(w->spillPath())).size(), 480000);
    }
    // The path is copied before the writer is deleted; it is needed afterwards to see that the
    // spill file is gone.
    const QString spill = QString::fromStdString(w->spillPath());
    ASSERT_EQ(w->finish(), 0);
    delete w;
    EXPECT_FALSE(QFileInfo::exists(spill));
    const Bytes avi = readBytes(file);
    const size_t idx = 2044 + at32(avi, 2040);
    // 480000 bytes from the spill file and 16 for the last frame.
    EXPECT_EQ(at32(avi, idx + 4), 480016u);
    EXPECT_EQ(avi.size(), idx + 8 + 480016 + 16);
    // The first entry is the first chunk: a key frame at offset 4 from "movi".
    EXPECT_EQ(0, std::memcmp(avi.data() + idx + 8, "00dc", 4));
    EXPECT_EQ(at32(avi, idx + 12), 0x10u);
    EXPECT_EQ(at32(avi, idx + 16), 4u);
}

// A source that cannot be opened shows up neither in the return value nor as a lasting busy state:
// the target keeps its bare header and the same converter takes the next job.
TEST_F(AviWriting, UnreadableSourceLeavesTheConverterIdleForTheNextConversion)
{
    AVIConver converter;
    const QString target = path("never.avi");
    ASSERT_EQ(converter.ConvertFile(path("missing.rec").toLocal8Bit().constData(), target.toLocal8Bit().constData(),
                                    nullptr, 0),
              1);
    converter.waitIdle();
    EXPECT_FALSE(converter.busy());
    EXPECT_EQ(QFileInfo(target).size(), 2048);

    RecordingSpec spec;
    spec.maxFrames = 10;
    spec.withAudio = false;
    const QString source = path("next.rec");
    ASSERT_TRUE(writeBytes(source, buildRecording(spec).bytes));
    const QString next = path("next.avi");
    ASSERT_EQ(converter.ConvertFile(source.toLocal8Bit().constData(), next.toLocal8Bit().constData(), nullptr, 0), 1);
    converter.waitIdle();
    const Bytes avi = readBytes(next);
    ASSERT_GT(avi.size(), 2048u);
    EXPECT_EQ(at32(avi, 48), 10u);
    // A null source is refused at once with 0, unlike a path that does not exist.
    EXPECT_EQ(converter.ConvertFile(nullptr, next.toLocal8Bit().constData(), nullptr, 0), 0);
}
