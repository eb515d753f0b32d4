/*
 * Feeds recordings built in memory to a CPlayGraph and compares what its callback hands out with
 * ffmpeg's decode of the same stream. The callback gets a port number and no object, so results
 * meet in the global g_delivered, one slot per port, which the fixture clears before each of its
 * tests. The two recordings are made once for the suite and only read afterwards. A graph is set
 * up with init and then start before data is fed. In decode-only mode the results are complete
 * when feed returns; in paced mode they come later and the tests have to wait for them.
 */
#include "CPlayGraph.h"
#include "OSTime.h"
#include "SYUVData.h"
#include "StrevoMedia.h"
#include "StrevoTestMedia.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

using namespace strevo::test;

namespace {

// What the graph handed out, collected by port.
struct Delivered
{
    // onFrame holds it for the whole call, as paced pictures can arrive while the test thread is
    // counting.
    std::mutex lock;
    std::vector<QByteArray> pictures;
    std::vector<uint64_t> pictureTimes;
    // Calls without data: a frame went by and gave no picture.
    int noPicture = 0;
    // Calls that offered a picture again; these are not added to pictures, so count() does not
    // move.
    int repeats = 0;
    QByteArray pcm;
    int pcmBits = 0;
    int pcmRate = 0;
};
// Indexed by port without a check, so tests must stay on ports 0 to 7.
Delivered g_delivered[8];

// The meaning of a, b and c depends on kind. For sound (kind 2) they start with bits and sample
// rate; for pictures they are width, height and a repeat mark. Sound is therefore sorted out
// first, before anything is read as a picture size.
void onFrame(int port, unsigned char *data, unsigned int length, int kind, int a, int b, int c)
{
    Delivered &d = g_delivered[port];
    std::lock_guard<std::mutex> lock(d.lock);
    if (kind == 2) {
        d.pcm.append(reinterpret_cast<const char *>(data), int(length));
        d.pcmBits = a;
        d.pcmRate = b;
        return;
    }
    if (!data) {
        ++d.noPicture;
        return;
    }
    if (c == 1) {
        ++d.repeats;
        return;
    }
    // Planar 4:2:0: a full luma plane and two quarter-size chroma planes. For 320 x 240 that is
    // 115200 bytes.
    EXPECT_EQ(length, uint32_t(a * b * 3 / 2));
    d.pictures.push_back(QByteArray(reinterpret_cast<const char *>(data), int(length)));
    d.pictureTimes.push_back(get_time());
}

// A private-format recording with ffmpeg's decode of its pictures and where each picture starts.
struct Played
{
    QByteArray data;
    QByteArray reference;
    QByteArray alaw;
    int keyFrames = 0;
    // Where the header of each video frame starts in data. Tests cut the recording at these
    // offsets, so a cut never falls inside a frame.
    std::vector<qint64> frameOffsets;
    int width = 0;
    int height = 0;
};

bool makePlayed(VideoCodec codec, size_t frames, Played *out)
{
    RecordingSpec spec;
    spec.codec = codec;
    // These sizes must be those of the elementary streams fetched below, because the length of a
    // reference picture is worked out from them.
    spec.width = codec == VideoCodec::H265 ? 320 : 1280;
    spec.height = codec == VideoCodec::H265 ? 240 : 720;
    spec.maxFrames = frames;
    const Recording r = buildRecording(spec);
    if (r.bytes.empty())
        return false;
    const Bytes &es = codec == VideoCodec::H265 ? h265Stream() : h264Stream();
    const QString esPath = mediaDir() + (codec == VideoCodec::H265 ? "/played.h265" : "/played.h264");
    const QString yuv = esPath + ".yuv";
    if (!writeBytes(esPath, es) || !decodeWithFfmpeg(esPath, yuv))
        return false;
    out->width = spec.width;
    out->height = spec.height;
    // ffmpeg decodes the whole stream, while the recording holds only the first pictures of it, so
    // the rest is cut off. For 50 pictures of 320 x 240, 5760000 bytes are kept.
    out->reference = readFile(yuv).left(int(frames * spec.width * spec.height * 3 / 2));
    out->data = QByteArray(reinterpret_cast<const char *>(r.bytes.data()), int(r.bytes.size()));
    qint64 at = 0;
    for (const ExpectedFrame &f : r.frames) {
        if (f.frameType == 1) {
            out->frameOffsets.push_back(at);
            out->keyFrames += f.key;
            // A key frame has a 16-byte header and other video frames 8 bytes, so after a key
            // frame with 1000 payload bytes at offset 0 the next record starts at 1016.
            at += (f.key ? 16 : 8) + qint64(f.payload.size());
        } else {
            out->alaw.append(reinterpret_cast<const char *>(f.payload.data()), int(f.payload.size()));
            at += 8 + qint64(f.payload.size());
        }
    }
    // Checks the header sizes assumed above: if one were wrong, the sum would miss the end of the
    // data, and the suite would fail here instead of on badly cut input.
    return at == out->data.size() && out->frameOffsets.size() == frames;
}

class PlayGraphTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once, as encoding and decoding are slow. The outcome is kept in s_ok, so that SetUp
        // fails each test when the media could not be made.
        s_ok = makePlayed(VideoCodec::H264, 50, &s_h264) && makePlayed(VideoCodec::H265, 50, &s_hevc);
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_ok);
        for (Delivered &d : g_delivered) {
            std::lock_guard<std::mutex> lock(d.lock);
            d.pictures.clear();
            d.pictureTimes.clear();
            d.noPicture = d.repeats = 0;
            d.pcm.clear();
        }
    }

    static DecodeOption option(int port, uint32_t mode, bool decodeOnly)
    {
        DecodeOption o;
        o.port = uint32_t(port);
        o.callback = onFrame;
        o.openMode = mode;
        o.decodeOnly = decodeOnly;
        return o;
    }

    // Hands the recording to the graph in blocks as a file read would.
    static void feed(CPlayGraph &graph, const QByteArray &data, int from = 0, int block = 65536)
    {
        // The last block is cut to what is left: 70000 bytes go in as 65536 and 4464.
        for (int at = from; at < data.size(); at += block)
            graph.parseData(reinterpret_cast<const uint8_t *>(data.constData()) + at, std::min(block, int(data.size()) - at));
    }

    static size_t count(int port)
    {
        std::lock_guard<std::mutex> lock(g_delivered[port].lock);
        return g_delivered[port].pictures.size();
    }

    static bool waitPictures(int port, size_t n, int seconds)
    {
        const uint64_t end = get_time() + uint64_t(seconds) * 1000;
        while (count(port) < n && get_time() < end)
            sleep_ms(10);
        // Counts once more, so a picture that came during the last sleep is not missed.
        return count(port) >= n;
    }

    static void expectMatchesReference(int port, const Played &r)
    {
        const size_t frame = size_t(r.width) * r.height * 3 / 2;
        Delivered &d = g_delivered[port];
        std::lock_guard<std::mutex> lock(d.lock);
        // The total size is compared first because the loop reads the reference at i * frame and
        // would run past its end if there were more pictures than expected. A failed ASSERT here
        // leaves only this helper; the calling test goes on.
        ASSERT_EQ(d.pictures.size() * frame, size_t(r.reference.size()));
        for (size_t i = 0; i < d.pictures.size(); ++i)
            ASSERT_EQ(0, memcmp(d.pictures[i].constData(), r.reference.constData() + i * frame, frame)) << "picture " << i;
    }

    static bool s_ok;
    static Played s_h264, s_hevc;
};
bool PlayGraphTest::s_ok = false;
Played PlayGraphTest::s_h264, PlayGraphTest::s_hevc;

TEST_F(PlayGraphTest, DecodeOnlyDeliversEveryPictureAsFfmpegDecodesIt)
{
    const struct { const Played *recording; } cases[] = {{&s_h264}, {&s_hevc}};
    int port = 1;
    for (const auto &c : cases) {
        CPlayGraph graph;
        graph.init(option(port, OPEN_FILE, true));
        graph.start();
        // Odd block sizes: frames span blocks.
        feed(graph, c.recording->data, 0, 7777);
        // No wait is needed: in decode-only mode the last picture, too, has been delivered by the
        // time feed returns.
        expectMatchesReference(port, *c.recording);
        EXPECT_EQ(graph.encodeType(), c.recording == &s_hevc ? 5 : 2);
        SYUVData last;
        ASSERT_NE(graph.GetLastFrame(&last), nullptr);
        EXPECT_EQ(last.width(), c.recording->width);
        graph.stop();
        graph.uninit();
        ++port;
    }
}

TEST_F(PlayGraphTest, SoundOfAFileGoesToTheCallbackAsPcm)
{
    CPlayGraph graph;
    graph.init(option(1, OPEN_FILE, true));
    graph.start();
    feed(graph, s_h264.data);
    std::lock_guard<std::mutex> lock(g_delivered[1].lock);
    // A-law has one byte per sample and the output is 16-bit, so the size doubles.
    EXPECT_EQ(g_delivered[1].pcm.size(), 2 * s_h264.alaw.size());
    EXPECT_EQ(g_delivered[1].pcmBits, 16);
    EXPECT_EQ(g_delivered[1].pcmRate, 8000);
}

// P-frames before the first I-frame give nothing; after a reset each P-frame up to the next
// I-frame tells that a frame passed without a picture.
TEST_F(PlayGraphTest, FramesBeforeAKeyFrameGiveNoPicture)
{
    CPlayGraph graph;
    graph.init(option(2, OPEN_FILE, true));
    graph.start();
    // From the second picture on: 24 P-frames, then the next group.
    const QByteArray tail = s_h264.data.mid(int(s_h264.frameOffsets[1]));
    // Pictures 1 to 24, which all depend on the missing picture 0.
    const QByteArray head = tail.left(int(s_h264.frameOffsets[25] - s_h264.frameOffsets[1]));
    feed(graph, head);
    EXPECT_EQ(count(2), 0u);
    EXPECT_EQ(g_delivered[2].noPicture, 0);
    feed(graph, s_h264.data.left(int(s_h264.frameOffsets[10])));
    EXPECT_EQ(count(2), 10u);
    graph.reset(0);
    const QByteArray rest = s_h264.data.mid(int(s_h264.frameOffsets[10]));
    feed(graph, rest);
    // Pictures 10 to 24 have lost their reference through the reset, which makes 15 calls without
    // a picture. Picture 25 is a key frame, so 25 to 49 decode again: 10 + 25 = 35 in all.
    EXPECT_EQ(g_delivered[2].noPicture, 15);
    EXPECT_EQ(count(2), 35u);
}

TEST_F(PlayGraphTest, OnlyIFramesSkipsTheOthers)
{
    CPlayGraph graph;
    graph.init(option(3, OPEN_FILE, true));
    graph.SetPlayOnlyIFram(1);
    graph.start();
    feed(graph, s_h264.data);
    EXPECT_EQ(count(3), size_t(s_h264.keyFrames));
    // Frames skipped on request are not reported as missing pictures, unlike those after a reset.
    EXPECT_EQ(g_delivered[3].noPicture, 0);
}

// Speed 25 is normal speed. The expected intervals equal 25000 / (speed * rate), rounded down:
// 25000 / (400 * 25) gives 2 and 25000 / (25 * 12) gives 83. realTimeInterval takes the group
// length less one, so 49 stands for a group of 50.
TEST(PlayGraphPacingTest, IntervalsFollowSpeedAndGroupLength)
{
    const struct { int speed, rate, interval; } speeds[] = {{25, 25, 40}, {400, 25, 2}, {1, 25, 1000}, {50, 25, 20},
                                                           {25, 12, 83}};
    for (const auto c : speeds)
        EXPECT_EQ(CPlayGraph::intervalFor(c.speed, c.rate), c.interval) << c.speed << "/" << c.rate;
    // 25 fps, a group of 50, 10 queued, fluency level 4 (value 4): 2000 / (10 + 50 - 5).
    EXPECT_EQ(CPlayGraph::realTimeInterval(25, 49, 10, 4), 36);
    // Below 16 fps no pictures are left out.
    EXPECT_EQ(CPlayGraph::realTimeInterval(12, 23, 0, 4), 83);
    // A value outside 1..7 counts as 3.
    EXPECT_EQ(CPlayGraph::realTimeInterval(25, 49, 0, 0), 2000 / 47);
}

// The render clock hands pictures out at the stream's pace, scaled by the speed. Only bounds that
// a loaded machine cannot break: pictures never come early.
TEST_F(PlayGraphTest, PacedPicturesFollowTheFrameRateAndSpeed)
{
    {
        CPlayGraph graph;
        graph.init(option(4, OPEN_FILE, false));
        graph.start();
        const uint64_t started = get_time();
        feed(graph, s_h264.data);
        EXPECT_TRUE(waitPictures(4, 50, 60));
        // 50 pictures at 40 ms: nearly two seconds, never much less.
        EXPECT_GE(get_time() - started, 1700u);
        // Stopping before the comparison fixes the number of pictures, so one too many would show
        // up as well.
        graph.stop();
        graph.uninit();
        expectMatchesReference(4, s_h264);
    }
    {
        // At 1/25 of normal speed a picture is due every second.
        CPlayGraph graph;
        graph.init(option(5, OPEN_FILE, false));
        graph.start();
        graph.changeRate(1);
        EXPECT_EQ(graph.interval(), 1000);
        // Fed from its own thread, since at one picture a second the graph may hold the feeder up.
        // For the same reason stop comes before join, which could otherwise wait for the rest of
        // the recording.
        std::thread feeder([&] { feed(graph, s_h264.data); });
        sleep_ms(1500);
        // Within 1.5 seconds at most two pictures can be due, one at the start and one a second
        // later.
        EXPECT_LE(count(5), 2u);
        graph.stop();
        feeder.join();
        graph.uninit();
    }
}

TEST_F(PlayGraphTest, PausedGraphRepeatsTheLastPictureAndStepsOnRequest)
{
    CPlayGraph graph;
    graph.init(option(6, OPEN_FILE, false));
    graph.start();
    feed(graph, s_h264.data.left(int(s_h264.frameOffsets[12])));
    // Waits for only two of the twelve pictures, so that some are still queued for the step below.
    ASSERT_TRUE(waitPictures(6, 2, 20));
    graph.pause();
    // Lets a picture that was already on its way arrive before the count is taken as the held one.
    sleep_ms(100);
    const size_t held = count(6);
    sleep_ms(400);
    EXPECT_EQ(count(6), held);
    EXPECT_GT(g_delivered[6].repeats, 2);
    graph.stepGo();
    // Checked without waiting: stepGo has to deliver its picture before it returns.
    EXPECT_EQ(count(6), held + 1);
    graph.stop();
    graph.uninit();
}

} // namespace
