// Live streams pushed through OpenStream and InputData as a network client receives them: a pause
// of a second and a half (between frames, inside a picture, inside a packet), one picture a
// second, a stall longer than the stream's end, and a stream that stops for good. The stream goes
// on from where it paused and every picture comes out exactly as ffmpeg decodes it, in order
// (after a stall past the end, B-frames that belong before the pictures given out at the end come
// late, inside a group too large to be kept too). The cases run side by side.
#include "PlayedPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace strevo::test;

namespace {

using Clock = std::chrono::steady_clock;

struct Feed
{
    std::string name;
    Media media;
    std::vector<size_t> pieces; // where each piece of input ends, in order
    int apartMs = 40;           // between two pieces
    size_t pauseBefore = 0;     // the piece before which the feed pauses
    int pauseMs = 1500;
    bool filePaced = false;     // stream open mode 1; else real-time pacing
    // A stall past the stream's end gives out the pictures the decoder held; B-frames that arrive
    // after it and belong before those come late, but come.
    bool inOrder = true;
};

// One piece per frame of a private-format recording (its sound with it).
Feed byFrames(const std::string &name, const Media &media, size_t pauseBefore, int pauseMs = 1500, int apartMs = 40)
{
    return Feed{name, media, media.frameEnds, apartMs, pauseBefore, pauseMs};
}

// Blocks of 2048 bytes at 25 frames' worth a second; the pause comes after the block that holds
// the byte at the given fraction, cut there when asked so that a packet is left half sent.
Feed byBlocks(const std::string &name, const Media &media, double pauseAt, bool cutThere)
{
    Feed feed{name, media, {}, 0, 0, 1500, true};
    const size_t size = media.bytes.size();
    const size_t pauseByte = size_t(double(size) * pauseAt);
    for (size_t end = 2048;; end += 2048) {
        if (cutThere && pauseByte > end - 2048 && pauseByte < end) {
            feed.pieces.push_back(pauseByte);
            feed.pauseBefore = feed.pieces.size();
        }
        feed.pieces.push_back(std::min(end, size));
        if (!cutThere && !feed.pauseBefore && end >= pauseByte)
            feed.pauseBefore = feed.pieces.size();
        if (end >= size)
            break;
    }
    feed.apartMs = std::max(1, int(int64_t(media.frames) * 40 / int64_t(feed.pieces.size())));
    return feed;
}

Feed stalled(Feed feed)
{
    feed.inOrder = false;
    return feed;
}

// Bytes [from, to) of a recording into a port, waiting while its ring is full.
void give(long port, const Bytes &bytes, size_t from, size_t to)
{
    while (STREVO_InputData(port, const_cast<uint8_t *>(bytes.data() + from), to - from) != 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Every picture once, as ffmpeg decodes it, in any order; empty when so.
std::string sameOnce(QStringList got, QStringList want)
{
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    if (got == want)
        return {};
    return std::to_string(got.size()) + " pictures, " + std::to_string(want.size())
           + " wanted, first difference in sorted order at " + firstDifference(got, want);
}

// Until a port gave want pictures, or none new for quietSeconds (it gives no more).
void waitUntilQuiet(long port, int want, int quietSeconds, int seconds)
{
    int count = -1;
    auto lastNew = Clock::now();
    waitFor([&] {
        const int now = g_seen[port].count();
        if (now != count) {
            count = now;
            lastNew = Clock::now();
        }
        return now >= want || Clock::now() - lastNew > std::chrono::seconds(quietSeconds);
    }, seconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// A stream port open and playing in the given mode, its pictures through display.
bool playStream(long port, unsigned long mode, decltype(&onDisplay) display)
{
    return STREVO_SetStreamOpenMode(port, mode) == 1 && STREVO_OpenStream(port, nullptr, 0, 8 << 20) == 1
           && STREVO_SetDisplayCallBack(port, display, 0) == 1 && STREVO_Play(port, nullptr) == 1;
}

void push(long port, const Feed &feed)
{
    size_t from = 0;
    auto next = Clock::now();
    for (size_t i = 0; i < feed.pieces.size(); ++i) {
        if (i == feed.pauseBefore && i > 0)
            next += std::chrono::milliseconds(feed.pauseMs);
        std::this_thread::sleep_until(next);
        next += std::chrono::milliseconds(feed.apartMs);
        const size_t to = feed.pieces[i];
        give(port, feed.media.bytes, from, to);
        from = to;
    }
}

// Noisy 1280 x 720 pictures of 400 to 750 KB, a key frame every gop: groups larger than what is
// kept of a stream for a stall (32 MiB) after 55 pictures.
const Bytes &noisyStream(const QString &name, VideoCodec codec, int gop, double seconds)
{
    const QString g = QString::number(gop);
    const QStringList h264 = {"-vf", "noise=alls=40:allf=t", "-c:v", "libx264", "-preset", "ultrafast", "-qp",
                              "24", "-g", g, "-keyint_min", g, "-bf", "3", "-f", "h264"};
    const QStringList h265 = {"-vf", "noise=alls=40:allf=t", "-c:v", "libx265", "-preset", "ultrafast", "-x265-params",
                              "qp=22:keyint=" + g + ":min-keyint=" + g + ":bframes=3:log-level=error", "-f", "hevc"};
    return ffmpegMedia(name, codec == VideoCodec::H265 ? h265 : h264, "1280x720", seconds);
}

// A group of about 45 MB, the stream's only one (more than is kept, less than twice that).
const Bytes &oneLargeGroup()
{
    return noisyStream("one-large-group.h264", VideoCodec::H264, 300, 3.2);
}

// Groups of 120 such pictures, about 70 MB, more than twice what is kept.
const Bytes &largeGroups()
{
    return noisyStream("large-groups.h264", VideoCodec::H264, 120, 5.0);
}

// The first frame after which a recording holds more than bytes.
size_t frameBeyond(const Media &media, size_t bytes)
{
    return size_t(std::upper_bound(media.frameEnds.begin(), media.frameEnds.end(), bytes) - media.frameEnds.begin());
}

class LiveStreamTest : public PictureTest
{
};

TEST_F(LiveStreamTest, PausedSlowAndStalledStreamsGiveEveryPictureExactly)
{
    const Media h264 = privateRecording("live-h264", {{&h264At720(), VideoCodec::H264, 1280, 720}});
    const Media h265 = privateRecording("live-h265", {{&h265At720(), VideoCodec::H265, 1280, 720}});
    const Media baseline = privateRecording("live-baseline", {{&h264Stream(), VideoCodec::H264, 1280, 720}});
    const Media slow = privateRecording(
        "live-slow", {{&bFrameStream("slow264.h264", VideoCodec::H264, 640, 360, 15), VideoCodec::H264, 640, 360}});
    const Media ps = programStreamMedia({"live-h264-mp2.vob", "vob", VideoCodec::H264, true}, 100);
    const Media unstamped = programStreamMedia({"live-h264-mp2.vob", "vob", VideoCodec::H264, true}, 100, false);
    const Media hevcPs = programStreamMedia({"live-h265.vob", "vob", VideoCodec::H265, false}, 100);
    // A group larger than what is kept of a stream for a stall (32 MiB): noisy pictures of 400 to
    // 750 KB, a key frame every 120, so that the kept units overflow after 55 pictures.
    const Media large = privateRecording("live-large-groups", {{&largeGroups(), VideoCodec::H264, 1280, 720}}, false);
    // One group of 80 such pictures (about 45 MB), the stream's last: nothing more comes.
    const Media lastGroup = privateRecording("live-one-large-group", {{&oneLargeGroup(), VideoCodec::H264, 1280, 720}}, false);
    const std::vector<Feed> feeds = {
        byFrames("B-frame H.264, paused before frame 70", h264, 70),
        byFrames("B-frame H.265, paused before frame 70", h265, 70),
        byFrames("baseline H.264, paused before frame 70", baseline, 70),
        byFrames("size and codec switch, paused before frame 70", sizeAndCodecChanges("live-switch"), 70),
        byFrames("B-frame H.264, about one picture a second", slow, 0, 0, 1100),
        stalled(byFrames("B-frame H.264, stalled 11 s before frame 60", h264, 60, 11000)),
        stalled(byFrames("B-frame H.265, stalled 11 s before frame 40", h265, 40, 11000)),
        stalled(byFrames("a group larger than what is kept, stalled 11 s before frame 70", large, 70, 11000)),
        byFrames("a group larger than what is kept, the stream ending inside it", lastGroup, 0),
        stalled(byFrames("a group larger than what is kept, stalled 11 s and then ending inside it", lastGroup, 60, 11000)),
        byBlocks("program stream, paused inside a picture", ps, 0.6, false),
        byBlocks("program stream without time stamps, paused inside a packet", unstamped, 0.6, true),
        byBlocks("H.265 program stream, paused inside a packet", hevcPs, 0.4, true),
    };
    std::vector<long> ports;
    std::vector<std::thread> feeders;
    long port = 20;
    for (const Feed &feed : feeds) {
        ASSERT_EQ(feed.media.reference.size(), feed.media.frames) << feed.name;
        ASSERT_FALSE(feed.pieces.empty()) << feed.name;
        const long p = use(port++);
        ports.push_back(p);
        ASSERT_TRUE(playStream(p, feed.filePaced ? 1 : 0, onDisplay)) << feed.name;
        feeders.emplace_back([p, &feed] { push(p, feed); });
    }
    for (std::thread &t : feeders)
        t.join();
    for (size_t i = 0; i < feeds.size(); ++i) {
        const long p = ports[i];
        const QStringList &want = feeds[i].media.reference;
        // The last pictures a decoder holds come once the stream has ended; a port that gave
        // nothing new for twice that long gives no more.
        waitUntilQuiet(p, want.size(), 20, 120);
        QStringList got = g_seen[p].taken();
        if (!feeds[i].inOrder) {
            // Each picture once, as ffmpeg decodes it, the late ones included.
            const std::string wrong = sameOnce(got, want);
            EXPECT_TRUE(wrong.empty()) << feeds[i].name << ": " << wrong;
            continue;
        }
        EXPECT_TRUE(got == want) << feeds[i].name << ": first difference at " << firstDifference(got, want);
    }
}

// When each picture of a port came.
std::mutex g_timesLock;
std::vector<Clock::time_point> g_times[STREVO_MAX_PORT];

void onTimedDisplay(long port, char *data, long size, long a, long b, long c, long d, long e)
{
    onDisplay(port, data, size, a, b, c, d, e);
    std::lock_guard<std::mutex> l(g_timesLock);
    g_times[port].push_back(Clock::now());
}

// The frames [from, to) of a private-format recording at 25 a second, as a camera sends them.
void pushLive(long port, const Media &media, size_t from, size_t to)
{
    auto next = Clock::now();
    for (size_t i = from; i < to; ++i) {
        std::this_thread::sleep_until(next);
        next += std::chrono::milliseconds(40);
        give(port, media.bytes, i == 0 ? 0 : media.frameEnds[i - 1], media.frameEnds[i]);
    }
}

int64_t msOf(Clock::duration d)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

// A live group larger than what is kept for a stall, fed in real time: the provision for its end
// never holds a picture up, and Stop with CloseStream return at once, where the group outgrows
// what is kept as well as while an end's held pictures are being brought by a second decoder.
TEST_F(LiveStreamTest, ALiveStreamPlaysOnAndClosesAtOnceInsideALargeGroup)
{
    const Media h264 = privateRecording("live-one-large-group", {{&oneLargeGroup(), VideoCodec::H264, 1280, 720}}, false);
    const Bytes &hevc = noisyStream("one-large-group.hevc", VideoCodec::H265, 300, 3.2);
    const Media h265 = privateRecording("live-one-large-hevc-group", {{&hevc, VideoCodec::H265, 1280, 720}}, false);
    enum Close { Never, PastTheBound, AfterAnEnd };
    struct Case
    {
        const char *name;
        const Media *media;
        Close close;
        long port = 0;
        Clock::time_point fed{};
        Clock::duration closeTook{};
    };
    std::vector<Case> cases = {
        {"H.264, played to its end", &h264, Never},
        {"H.265, played to its end", &h265, Never},
        {"H.264, closed past 32 MiB", &h264, PastTheBound},
        {"H.265, closed past 32 MiB", &h265, PastTheBound},
        {"H.265, closed while the pictures of an end are brought", &h265, AfterAnEnd},
    };
    long port = 90;
    for (Case &c : cases) {
        ASSERT_EQ(c.media->reference.size(), c.media->frames) << c.name;
        ASSERT_GT(c.media->frameEnds.back(), size_t(40) << 20) << c.name;
        c.port = use(port++);
        g_times[c.port].clear();
        ASSERT_TRUE(playStream(c.port, 0, onTimedDisplay)) << c.name;
    }
    std::vector<std::thread> feeders;
    for (Case &c : cases)
        feeders.emplace_back([&c] {
            const size_t frames = size_t(c.media->frames);
            const size_t to = c.close == PastTheBound ? frameBeyond(*c.media, 32u << 20) + 2
                              : c.close == AfterAnEnd ? frames - 10
                                                      : frames;
            pushLive(c.port, *c.media, 0, to);
            c.fed = Clock::now();
            if (c.close == Never)
                return;
            if (c.close == AfterAnEnd)
                STREVO_InputData(c.port, nullptr, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(c.close == AfterAnEnd ? 300 : 250));
            const auto closing = Clock::now();
            STREVO_Stop(c.port);
            STREVO_CloseStream(c.port);
            c.closeTook = Clock::now() - closing;
        });
    for (std::thread &t : feeders)
        t.join();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.close != Never) {
            EXPECT_LT(msOf(c.closeTook), 300) << "Stop and CloseStream took " << msOf(c.closeTook) << " ms";
            continue;
        }
        // The pictures held at the end come with the stall that follows it.
        const QStringList &want = c.media->reference;
        waitFor([&] { return g_seen[c.port].count() >= want.size(); }, 60);
        const QStringList got = g_seen[c.port].taken();
        EXPECT_TRUE(got == want) << got.size() << " pictures, first difference at " << firstDifference(got, want);
        std::vector<Clock::time_point> times;
        {
            std::lock_guard<std::mutex> l(g_timesLock);
            times = g_times[c.port];
        }
        Clock::duration longest{};
        for (size_t i = 1; i < times.size() && times[i] < c.fed; ++i)
            longest = std::max(longest, times[i] - times[i - 1]);
        EXPECT_LT(msOf(longest), 500) << "no picture for " << msOf(longest) << " ms while the data came";
    }
}

// Stalls and ends, more than one, inside one live group larger than what is kept: every picture
// comes once and as ffmpeg decodes it (those held at a stall may come late), in a group kept whole
// and in one too large for that, whose second stop finds no second decoder to give out what the
// decoder holds: they stay held until data follows.
TEST_F(LiveStreamTest, StallsAndEndsInsideALargeGroupLoseNothing)
{
    const Media whole = privateRecording("live-one-large-group", {{&oneLargeGroup(), VideoCodec::H264, 1280, 720}}, false);
    const Media beyond = privateRecording("live-large-groups", {{&largeGroups(), VideoCodec::H264, 1280, 720}}, false);
    // Both stops come past the bound that matters: what is kept, or what is kept whole.
    constexpr size_t kKept = 32u << 20, kKeptWhole = 64u << 20;
    ASSERT_LT(frameBeyond(beyond, kKeptWhole) + 10, 120u) << "the stops are not in the first group";
    enum Stop { Stall, End, EndAndOn };
    struct Case
    {
        const char *name;
        const Media *media;
        Stop first, second;
        long port = 0;
        std::vector<int> answers = {};
    };
    std::vector<Case> cases = {
        {"kept whole, two stalls", &whole, Stall, Stall},
        {"kept whole, two ends", &whole, End, End},
        {"kept whole, a stall and an end", &whole, Stall, End},
        {"kept whole, an end and a stall", &whole, End, Stall},
        {"kept whole, an end with data right after, and a stall", &whole, EndAndOn, Stall},
        {"too large to keep, two stalls", &beyond, Stall, Stall},
        {"too large to keep, two ends", &beyond, End, End},
        {"too large to keep, a stall and an end", &beyond, Stall, End},
        {"too large to keep, an end and a stall", &beyond, End, Stall},
        {"too large to keep, an end with data right after, and a stall", &beyond, EndAndOn, Stall},
    };
    long port = 100;
    for (Case &c : cases) {
        ASSERT_EQ(c.media->reference.size(), c.media->frames) << c.name;
        c.port = use(port++);
        ASSERT_TRUE(playStream(c.port, 0, onDisplay)) << c.name;
    }
    std::vector<std::thread> feeders;
    for (Case &c : cases)
        feeders.emplace_back([&c, &whole] {
            const size_t bound = frameBeyond(*c.media, c.media == &whole ? kKept : kKeptWhole);
            const size_t stops[] = {bound + 3, bound + 10};
            const Stop kinds[] = {c.first, c.second};
            size_t at = 0;
            for (int k = 0; k < 2; ++k) {
                pushLive(c.port, *c.media, at, stops[k]);
                at = stops[k];
                if (kinds[k] == Stall) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(12000));
                    continue;
                }
                c.answers.push_back(STREVO_InputData(c.port, nullptr, 0));
                if (kinds[k] == End)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            }
            pushLive(c.port, *c.media, at, size_t(c.media->frames));
        });
    for (std::thread &t : feeders)
        t.join();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const int answer : c.answers)
            EXPECT_EQ(answer, 1) << "an end refused";
        // The stream's own end is a stall, which gives out the last pictures.
        const QStringList &want = c.media->reference;
        waitUntilQuiet(c.port, want.size(), 16, 60);
        const std::string wrong = sameOnce(g_seen[c.port].taken(), want);
        EXPECT_TRUE(wrong.empty()) << wrong;
    }
}

// Armed with a port: the first picture it decodes after that stops and closes the port from
// inside its callback.
std::atomic<long> g_stopFromPicture{-1};
std::atomic<int> g_stopAnswer{-1}, g_closeAnswer{-1};
std::atomic<int64_t> g_stopTookMs{-1};

void onDecodeThenStop(long port, char *data, long size, FRAME_INFO *info, long frames)
{
    onDecode(port, data, size, info, frames);
    long armed = port;
    if (!g_stopFromPicture.compare_exchange_strong(armed, -1))
        return;
    const auto start = Clock::now();
    g_stopAnswer = STREVO_Stop(port);
    g_closeAnswer = STREVO_CloseStream(port);
    g_stopTookMs = msOf(Clock::now() - start);
}

// A port that only decodes gets the pictures an end inside a large group held from the second
// decoder's thread: Stop and CloseStream from their callback are refused at once, as from any of
// the port's own threads, every picture still comes, and the port then stops and closes as ever.
TEST_F(LiveStreamTest, TheCallbackOfAnEndsPicturesInsideALargeGroupCannotWaitForItself)
{
    const Media media = privateRecording("live-one-large-group", {{&oneLargeGroup(), VideoCodec::H264, 1280, 720}}, false);
    const long p = use(140);
    ASSERT_EQ(STREVO_SetStreamOpenMode(p, 0), 1);
    ASSERT_EQ(STREVO_OpenStream(p, nullptr, 0, 8 << 20), 1);
    ASSERT_EQ(STREVO_SetDecCallBack(p, onDecodeThenStop), 1);
    ASSERT_EQ(STREVO_Play(p, nullptr), 1);
    const size_t fed = frameBeyond(media, 32u << 20) + 3;
    pushLive(p, media, 0, fed);
    // What the decoder gives while the data comes has come; the rest it holds for the end.
    waitUntilQuiet(p, int(fed), 1, 10);
    const int before = g_seen[p].count();
    ASSERT_LT(before, int(fed)) << "the decoder held no picture for the end";
    g_stopFromPicture = p;
    ASSERT_EQ(STREVO_InputData(p, nullptr, 0), 1);
    ASSERT_TRUE(waitFor([&] { return g_stopTookMs >= 0; }, 30)) << "no picture after the end";
    EXPECT_EQ(g_stopAnswer, 0) << "a stop from the picture's callback was taken";
    EXPECT_EQ(g_closeAnswer, 0) << "a close from the picture's callback was taken";
    EXPECT_LT(g_stopTookMs, 300) << "Stop and CloseStream from the callback took " << g_stopTookMs << " ms";
    waitUntilQuiet(p, int(fed), 1, 30);
    // ffmpeg's pictures of the units given.
    const Bytes &stream = oneLargeGroup();
    const std::vector<QByteArray> units = splitAccessUnits(QByteArray::fromRawData(reinterpret_cast<const char *>(stream.data()),
                                                                                   int(stream.size())),
                                                           false);
    ASSERT_EQ(units.size(), size_t(media.frames));
    Bytes head;
    for (size_t i = 0; i < fed; ++i)
        head.insert(head.end(), units[i].begin(), units[i].end());
    const QStringList want = frameMd5(head, VideoCodec::H264);
    const std::string wrong = sameOnce(g_seen[p].taken(), want);
    EXPECT_TRUE(wrong.empty()) << wrong;
    EXPECT_EQ(STREVO_Stop(p), 1);
    EXPECT_EQ(STREVO_CloseStream(p), 1);
}

} // namespace

namespace {

// The bytes of a recording pushed into a port as fast as its ring takes them.
void pushAhead(long port, const Bytes &bytes)
{
    for (size_t at = 0; at < bytes.size();) {
        const size_t n = std::min<size_t>(65536, bytes.size() - at);
        if (STREVO_InputData(port, const_cast<uint8_t *>(bytes.data() + at), n) == 1)
            at += n;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

// A recording played from a device: pushed as a stream with file pacing ahead of its play, then
// the end of its data told with a block of no bytes. A caller that ends the playback once nothing
// is unread and nothing queued has had every picture by then, the last ones included, and that
// end comes soon after the data ran out, well before a stall would end the stream.
TEST_F(LiveStreamTest, ARecordingPushedAheadGivesItsLastPicturesWhenItsDataEnds)
{
    const std::vector<Media> kinds = {
        privateRecording("ahead-h264", {{&h264At720(), VideoCodec::H264, 1280, 720}}),
        privateRecording("ahead-h265", {{&h265At720(), VideoCodec::H265, 1280, 720}}),
        privateRecording("ahead-baseline", {{&h264Stream(), VideoCodec::H264, 1280, 720}}),
        programStreamMedia({"ahead-h264-mp2.vob", "vob", VideoCodec::H264, true}, 100),
    };
    struct Run
    {
        long port;
        QStringList got;
        std::chrono::milliseconds tookToEnd{0};
        bool ended = false;
        int endAnswer = 0;
    };
    std::vector<Run> runs(kinds.size());
    long port = 60;
    for (Run &run : runs) {
        run.port = use(port++);
        ASSERT_EQ(STREVO_SetStreamOpenMode(run.port, 1), 1);
        ASSERT_EQ(STREVO_OpenStream(run.port, nullptr, 0, 8 << 20), 1);
        ASSERT_EQ(STREVO_SetDisplayCallBack(run.port, onDisplay, 0), 1);
    }
    std::vector<std::thread> players;
    for (size_t i = 0; i < kinds.size(); ++i)
        players.emplace_back([&run = runs[i], &media = kinds[i]] {
            const long p = run.port;
            if (STREVO_Play(p, nullptr) != 1)
                return;
            for (int k = 0; k < 4; ++k)
                STREVO_Fast(p);
            pushAhead(p, media.bytes);
            run.endAnswer = STREVO_InputData(p, nullptr, 0);
            const auto told = Clock::now();
            // The playback's own end: nothing unread, nothing queued.
            run.ended = waitFor([&] { return STREVO_GetSourceBufferRemain(p) == 0 && STREVO_GetBufferValue(p, 3) == 0; },
                                20);
            run.tookToEnd = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - told);
            run.got = g_seen[p].taken();
        });
    for (std::thread &t : players)
        t.join();
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].name);
        const Run &run = runs[i];
        EXPECT_EQ(run.endAnswer, 1) << "the end of the data refused";
        ASSERT_TRUE(run.ended);
        EXPECT_TRUE(run.got == kinds[i].reference)
            << "when the playback ended: first difference at " << firstDifference(run.got, kinds[i].reference);
        EXPECT_LT(run.tookToEnd.count(), 5000) << "the end came " << run.tookToEnd.count() << " ms after the data";
    }
}

namespace {

// The frames [from, to) of a private-format recording, pushed as fast as the port's ring takes them.
void pushFrames(long port, const Media &media, size_t from, size_t to)
{
    const size_t begin = from == 0 ? 0 : media.frameEnds[from - 1];
    const Bytes part(media.bytes.begin() + long(begin), media.bytes.begin() + long(media.frameEnds[to - 1]));
    pushAhead(port, part);
}

// Nothing unread, no end untaken, nothing queued or on its way.
bool settled(long port)
{
    return STREVO_GetSourceBufferRemain(port) == 0 && STREVO_GetBufferValue(port, 3) == 0;
}

// Each case's port (run.port) opened with file pacing, so that data may be pushed ahead of its play,
// played at the fastest rate and fed by feed(case, port) on a thread of its own; back when all are.
template <typename Case, typename Feed>
void feedSideBySide(std::vector<Case> &cases, const Feed &feed)
{
    for (Case &c : cases)
        if (STREVO_SetStreamOpenMode(c.run.port, 1) != 1 || STREVO_OpenStream(c.run.port, nullptr, 0, 8 << 20) != 1
            || STREVO_SetDisplayCallBack(c.run.port, onDisplay, 0) != 1)
            ADD_FAILURE() << "port " << c.run.port << " not opened";
    std::vector<std::thread> feeders;
    for (Case &c : cases)
        feeders.emplace_back([&c, &feed] {
            if (STREVO_Play(c.run.port, nullptr) != 1)
                return;
            for (int k = 0; k < 4; ++k)
                STREVO_Fast(c.run.port);
            feed(c, c.run.port);
        });
    for (std::thread &t : feeders)
        t.join();
}

} // namespace

// A stream's end told inside a group, and more data after it: the end gives out every picture
// before it, and what comes after decodes on with nothing lost, in the same order whether the data
// came before the port took the end or long after.
TEST_F(LiveStreamTest, DataAfterTheEndDecodesOnWhateverItsTiming)
{
    const Media h264 = privateRecording("after-end-h264", {{&h264At720(), VideoCodec::H264, 1280, 720}});
    const Media h265 = privateRecording("after-end-h265", {{&h265At720(), VideoCodec::H265, 1280, 720}});
    struct Run
    {
        long port = 0;
        int atEnd = -1;
        int endAnswer = 0, moreAnswer = 0, error = -1;
        QStringList got;
    };
    struct Case
    {
        const char *name;
        const Media *media;
        bool waitForTheEnd; // the rest comes once the end was taken and its pictures shown
        Run run;
    };
    std::vector<Case> cases = {
        {"B-frame H.264, the rest at once", &h264, false, {}},
        {"B-frame H.264, the rest after the end was taken", &h264, true, {}},
        {"B-frame H.265, the rest at once", &h265, false, {}},
        {"B-frame H.265, the rest after the end was taken", &h265, true, {}},
    };
    constexpr size_t kEndAfter = 60; // inside the group of key frame 50
    long port = 70;
    for (Case &c : cases)
        c.run.port = use(port++);
    feedSideBySide(cases, [](Case &c, long p) {
        pushFrames(p, *c.media, 0, kEndAfter);
        c.run.endAnswer = STREVO_InputData(p, nullptr, 0);
        if (c.waitForTheEnd) {
            waitFor([&] { return settled(p); }, 60);
            c.run.atEnd = g_seen[p].count();
        }
        const Bytes rest(c.media->bytes.begin() + long(c.media->frameEnds[kEndAfter - 1]), c.media->bytes.end());
        c.run.moreAnswer = STREVO_InputData(p, const_cast<uint8_t *>(rest.data()), rest.size());
        c.run.error = STREVO_GetLastError(p);
        STREVO_InputData(p, nullptr, 0);
        waitFor([&] { return g_seen[p].count() >= c.media->frames && settled(p); }, 60);
        c.run.got = g_seen[p].taken();
    });
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run.endAnswer, 1);
        EXPECT_EQ(c.run.moreAnswer, 1) << "data after the end refused";
        EXPECT_EQ(c.run.error, STREVO_NOERROR);
        if (c.waitForTheEnd)
            EXPECT_EQ(c.run.atEnd, int(kEndAfter)) << "pictures given out by the end";
        const std::string wrong = sameOnce(c.run.got, c.media->reference);
        EXPECT_TRUE(wrong.empty()) << wrong;
        // One behaviour: the same pictures in the same order, however soon the rest came.
        if (c.waitForTheEnd)
            EXPECT_TRUE(c.run.got == cases[i - 1].run.got) << "first difference at " << firstDifference(c.run.got, cases[i - 1].run.got);
    }
}

namespace {

// Where the access units of a stream's video begin (an elementary stream, or a program stream,
// whose own start codes never pass for one: their byte after 00 00 01 has its top bit set): at the
// parameter set, delimiter or SEI ahead of a picture, else at its first slice.
std::vector<size_t> unitStarts(const Bytes &bytes, VideoCodec codec)
{
    std::vector<size_t> starts;
    bool afterSlice = true;
    for (size_t i = 0; i + 5 < bytes.size(); ++i) {
        if (bytes[i] != 0 || bytes[i + 1] != 0 || bytes[i + 2] != 1 || (bytes[i + 3] & 0x80))
            continue;
        const int type = codec == VideoCodec::H265 ? (bytes[i + 3] >> 1) & 0x3F : bytes[i + 3] & 0x1F;
        const bool slice = codec == VideoCodec::H265 ? type <= 31 : type == 1 || type == 5;
        const bool head = codec == VideoCodec::H265 ? (type >= 32 && type <= 35) || type == 39 : type >= 6 && type <= 9;
        const bool first = slice && (bytes[i + (codec == VideoCodec::H265 ? 5 : 4)] & 0x80);
        if (afterSlice && (head || first))
            starts.push_back(i);
        if (head || slice)
            afterSlice = slice;
    }
    return starts;
}

// How many pictures of got are not among want, and whether the rest are want's, each once.
struct Tally
{
    int foreign = 0;
    QStringList known;
};
Tally tally(const QStringList &got, const QStringList &want)
{
    Tally t;
    for (const QString &md5 : got) {
        if (want.contains(md5))
            t.known << md5;
        else
            ++t.foreign;
    }
    return t;
}

// Each picture of part comes in whole, in the same order.
bool within(const QStringList &part, const QStringList &whole)
{
    int at = 0;
    for (const QString &md5 : part) {
        while (at < whole.size() && whole[at] != md5)
            ++at;
        if (at++ == whole.size())
            return false;
    }
    return true;
}

} // namespace

// A program stream fed in blocks and ended inside a picture, the rest given at once, 2 s later or
// after a second end inside the same picture: the cut picture is never decoded as if whole, so
// every picture comes as ffmpeg decodes it. H.264 tells a cut picture broken: it waits for its rest.
// An H.265 one may be shown once as far as it came. A stream that really ends inside a picture
// gives every picture before it, and one that ends between pictures its last one too. A
// private-format recording cut inside a frame, whose headers tell its length, plays as ever.
TEST_F(LiveStreamTest, APictureCutByAnEndComesWholeWithItsRest)
{
    const Media recording = privateRecording("cut-end-h264", {{&h264At720(), VideoCodec::H264, 1280, 720}});
    // A block end inside a picture (a key frame if asked) that goes on over the next two blocks,
    // at or after the fraction.
    const auto insidePicture = [](const Media &media, VideoCodec codec, double fraction, bool key) {
        const std::vector<size_t> starts = unitStarts(media.bytes, codec);
        const auto isKey = [&](size_t at) {
            const uint8_t type = media.bytes[at + 3];
            return codec == VideoCodec::H265 ? ((type >> 1) & 0x3F) == 32 : (type & 0x1F) == 7;
        };
        for (size_t end = size_t(double(media.bytes.size()) * fraction) / 2048 * 2048;; end += 2048) {
            const auto next = std::upper_bound(starts.begin(), starts.end(), end);
            if ((next == starts.end() || *next > end + 2 * 2048 + 8) && (!key || isKey(*(next - 1))))
                return end;
        }
    };
    // The video of the pictures before the one the end cuts.
    const auto before = [](const ProgramStreamSpec &spec, size_t end) {
        const ProgramStream &ps = programStream(spec, 100);
        const std::vector<size_t> cut = unitStarts(ps.bytes, spec.codec);
        const size_t whole = size_t(std::lower_bound(cut.begin(), cut.end(), end) - cut.begin()) - 1;
        const std::vector<size_t> units = unitStarts(ps.video, spec.codec);
        return Bytes(ps.video.begin(), ps.video.begin() + long(units.at(whole)));
    };
    // Per codec: the stream, where the ends fall, what comes before the cut picture and the stream
    // twice, as the next recording after an end between pictures. H.265 may show a cut picture once.
    struct Codec
    {
        const char *name;
        ProgramStreamSpec spec;
        double cutAt;
        int asFarAsItCame;
        Media media, twice;
        size_t cut = 0, key = 0;
        Bytes head; // apart: ffmpeg's decodes are kept by the stream's address
    };
    std::vector<Codec> codecs = {
        {"H.264", {"live-h264-mp2.vob", "vob", VideoCodec::H264, true}, 0.6, 0, {}, {}, 0, 0, {}},
        {"H.265", {"live-h265.vob", "vob", VideoCodec::H265, false}, 0.4, 1, {}, {}, 0, 0, {}},
    };
    for (Codec &k : codecs) {
        k.media = programStreamMedia(k.spec, 100);
        k.twice = k.media;
        k.twice.bytes.insert(k.twice.bytes.end(), k.media.bytes.begin(), k.media.bytes.end());
        k.twice.reference += k.media.reference;
        k.cut = insidePicture(k.media, k.spec.codec, k.cutAt, false);
        k.key = insidePicture(k.media, k.spec.codec, 0.3, true);
        k.head = before(k.spec, k.cut);
    }
    // A program stream of one group past 32 MiB, where an end leaves the decoder as it is: 150
    // noisy pictures of up to about 430 KB, less than a program stream's picture may have.
    Media large;
    large.name = "one-large-group.vob";
    large.bytes = ffmpegMedia("one-large-group.vob",
                              {"-vf", "noise=alls=40:allf=t", "-c:v", "libx264", "-preset", "ultrafast", "-qp", "34", "-g",
                               "300", "-keyint_min", "300", "-bf", "3", "-f", "vob"},
                              "1280x720", 6.0);
    large.reference = frameMd5(remuxed("one-large-group-vob.h264", "one-large-group.vob", "h264"), VideoCodec::H264);
    large.frames = large.reference.size();
    ASSERT_GT(large.bytes.size(), size_t(40) << 20);
    const size_t largeCut = insidePicture(large, VideoCodec::H264, 0.85, false);
    const size_t frame60 = recording.frameEnds[59];
    struct Case
    {
        std::string name;
        const Media *media;
        std::vector<size_t> ends; // where the ends are told, in order
        int restMs;               // the bytes after the last end come that long after it; -1: none
        QStringList want;
        bool inOrder;
        int asFarAsItCame; // pictures allowed as the decoder gave them from a cut unit
        struct Run
        {
            long port = 0;
            QStringList got;
        } run;
    };
    std::vector<Case> cases;
    for (const Codec &k : codecs) {
        const std::string name = k.name;
        const QStringList &all = k.media.reference;
        const int cutShown = k.asFarAsItCame;
        cases.push_back({name + ", the rest at once", &k.media, {k.cut}, 0, all, false, cutShown, {}});
        cases.push_back({name + ", inside a key frame, the rest at once", &k.media, {k.key}, 0, all, false, cutShown, {}});
        cases.push_back({name + ", inside a key frame, the rest 2 s later", &k.media, {k.key}, 2000, all, false, cutShown, {}});
        cases.push_back({name + ", two ends inside one key frame", &k.media, {k.key, k.key + 2048}, 0, all, false, cutShown, {}});
        cases.push_back({name + ", the stream ending inside a picture", &k.media, {k.cut}, -1,
                         frameMd5(k.head, k.spec.codec), true, cutShown, {}});
        cases.push_back({name + ", an end between pictures and the next recording", &k.twice, {k.media.bytes.size()}, 0,
                         k.twice.reference, true, 0, {}});
    }
    cases.push_back({"H.264, inside a group past 32 MiB, the rest at once", &large, {largeCut}, 0, large.reference, false, 0, {}});
    cases.push_back(
        {"private format, the rest at once", &recording, {frame60 + (recording.frameEnds[60] - frame60) / 2}, 0,
         recording.reference, false, 0, {}});
    long port = 90;
    for (Case &c : cases)
        c.run.port = use(port++);
    feedSideBySide(cases, [](Case &c, long p) {
        const Bytes &bytes = c.media->bytes;
        size_t from = 0;
        for (size_t end : c.ends) {
            pushAhead(p, Bytes(bytes.begin() + long(from), bytes.begin() + long(end)));
            STREVO_InputData(p, nullptr, 0);
            from = end;
        }
        if (c.restMs >= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.restMs));
            pushAhead(p, Bytes(bytes.begin() + long(from), bytes.end()));
            STREVO_InputData(p, nullptr, 0);
        }
        waitFor([&] { return g_seen[p].count() >= c.want.size() && settled(p); }, 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        c.run.got = g_seen[p].taken();
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Tally t = tally(c.run.got, c.want);
        EXPECT_LE(t.foreign, c.asFarAsItCame) << t.foreign << " of " << c.run.got.size()
                                              << " pictures not as ffmpeg decodes them";
        // A cut picture shown as far as it came may stand for its whole one.
        QStringList known = t.known, want = c.want;
        if (!c.inOrder) {
            std::sort(known.begin(), known.end());
            std::sort(want.begin(), want.end());
        }
        EXPECT_TRUE(want.size() - known.size() <= t.foreign && within(known, want))
            << known.size() << " of ffmpeg's pictures, " << want.size() << " wanted, first difference at "
            << firstDifference(known, want);
    }
}

namespace {

// A raw recording of a port's data into a pipe that is read only once released: until then the
// read thread waits in writing what it read, before it parses it.
class HeldRecording
{
public:
    HeldRecording(long port, const std::string &path)
        : m_port(port)
        , m_path(path)
    {
        ::unlink(path.c_str());
        if (::mkfifo(path.c_str(), 0600) != 0)
            return;
        // Opened before the writer, so that its open does not wait; the least room a pipe has.
        m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (m_fd < 0)
            return;
        ::fcntl(m_fd, F_SETPIPE_SZ, 4096);
        std::vector<char> name(path.begin(), path.end());
        name.push_back('\0');
        m_started = STREVO_StartDataRecord(port, name.data(), 0) == 1;
    }
    ~HeldRecording()
    {
        release();
        STREVO_StopDataRecord(m_port);
        m_stop = true;
        if (m_drain.joinable())
            m_drain.join();
        if (m_fd >= 0)
            ::close(m_fd);
        ::unlink(m_path.c_str());
    }
    HeldRecording(const HeldRecording &) = delete;
    HeldRecording &operator=(const HeldRecording &) = delete;

    bool started() const { return m_started; }
    // The writer waits once the pipe holds all it has room for.
    bool full() const
    {
        int queued = 0;
        return ::ioctl(m_fd, FIONREAD, &queued) == 0 && queued >= ::fcntl(m_fd, F_GETPIPE_SZ);
    }
    void release()
    {
        if (m_fd < 0 || m_drain.joinable())
            return;
        m_drain = std::thread([this] {
            char buffer[65536];
            while (!m_stop) {
                const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
                if (n == 0)
                    return;
                if (n < 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }

private:
    long m_port;
    std::string m_path;
    int m_fd = -1;
    bool m_started = false;
    std::atomic<bool> m_stop{false};
    std::thread m_drain;
};

} // namespace

// A stream reset while its data is being read, and new data right after it from a key frame on:
// the new data plays whole whenever the read thread takes the reset (the threaded stage checks
// the two threads' part in it). Data read before the reset and not parsed yet is not played after
// it: a read thread that waits in writing a raw recording holds such data over the reset.
TEST_F(LiveStreamTest, AResetDuringAFeedKeepsTheDataThatFollowsIt)
{
    const Media h264 = privateRecording("reset-h264", {{&h264At720(), VideoCodec::H264, 1280, 720}});
    constexpr size_t kResetAfter = 60;
    constexpr int kNextKey = 50; // the data after the reset starts at this key frame
    struct Case
    {
        const char *name;
        bool heldInRecording;
    };
    const Case cases[] = {{"read as it comes", false}, {"read before the reset, parsed after it", true}};
    long port = 80;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const long p = use(port++);
        ASSERT_EQ(STREVO_SetStreamOpenMode(p, 1), 1);
        ASSERT_EQ(STREVO_OpenStream(p, nullptr, 0, 8 << 20), 1);
        ASSERT_EQ(STREVO_SetDisplayCallBack(p, onDisplay, 0), 1);
        ASSERT_EQ(STREVO_Play(p, nullptr), 1);
        std::unique_ptr<HeldRecording> recording;
        if (c.heldInRecording) {
            recording = std::make_unique<HeldRecording>(p, mediaDir().toStdString() + "/reset-record-" + std::to_string(p));
            ASSERT_TRUE(recording->started());
        }
        pushFrames(p, h264, 0, kResetAfter);
        if (recording)
            ASSERT_TRUE(waitFor([&] { return recording->full(); })) << "the read thread never wrote the recording";
        ASSERT_EQ(STREVO_ResetSourceBuffer(p), 1);
        pushFrames(p, h264, kNextKey, size_t(h264.frames));
        if (recording)
            recording->release();
        ASSERT_EQ(STREVO_InputData(p, nullptr, 0), 1);
        const QStringList tail = h264.reference.mid(kNextKey);
        waitFor([&] { return g_seen[p].last() == tail.back() && settled(p); }, 60);
        const QStringList got = g_seen[p].taken();
        // Whatever of the first data was shown before the reset, then the new data whole.
        const int resumed = got.indexOf(tail.front());
        ASSERT_GE(resumed, 0) << "the key frame after the reset was lost; " << got.size() << " pictures";
        EXPECT_TRUE(got.mid(0, resumed) == h264.reference.mid(0, resumed)) << "before the reset";
        if (c.heldInRecording)
            EXPECT_EQ(resumed, 0) << "pictures of the data read before the reset came after it";
        EXPECT_TRUE(got.mid(resumed) == tail) << "after the reset: first difference at " << firstDifference(got.mid(resumed), tail);
    }
}
