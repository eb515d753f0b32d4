// The picture queue, block pool, PCM queue and the render clock with a graph that counts what the
// render hands back.
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>
#include <vector>

#include "CDecVideoFrameList.h"
#include "FifoBuffer.h"
#include "H264VideoRender.h"
#include "OSTime.h"

namespace {
// Used as the read limit, the largest possible time makes any queued frame due, so read() takes
// the head whatever due time it was written with.
constexpr uint64_t kNoLimit = std::numeric_limits<uint64_t>::max();

// Byte i is i * 13 + 5 modulo 256: 5, 18, 31 and so on. Since 13 is odd, all 256 values occur
// before the sequence repeats, so data shifted by a few bytes no longer compares equal.
std::vector<uint8_t> pattern(size_t n)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(i * 13 + 5);
    return v;
}

// The counters are atomic because, once startRender() has run, the render changes them while the
// test thread is polling them.
class CountingGraph : public IRenderGraph
{
public:
    // Copies the numbers the tests look at and keeps no pointer, so nothing here depends on how
    // long the frame lives after the call.
    int decodeVideo(DecVideoFrame *frame) override
    {
        decoded++;
        lastKey = frame->m_key;
        lastLength = int(frame->totalLength());
        return 1;
    }
    void freshVideo() override { repeats++; }
    bool playsOnlyIFrames() const override { return onlyI; }

    std::atomic<int> decoded {0};
    std::atomic<int> repeats {0};
    std::atomic<int> lastKey {-1};
    std::atomic<int> lastLength {0};
    bool onlyI = false;
};

// Polls every 5 ms until the condition holds or the time is up. The condition is tested before the
// clock, so one that already holds succeeds even with ms = 0.
bool waitFor(const std::function<bool()> &done, int ms = 5000)
{
    const uint64_t until = get_time() + uint64_t(ms);
    while (!done()) {
        if (get_time() > until)
            return false;
        sleep_ms(5);
    }
    return true;
}
} // namespace

TEST(PictureQueue, PayloadIsHeldInKibBlocksAndComesBackIntact)
{
    // The block count is the length divided by 1024, rounded up: 1024 bytes fill one block, 1025
    // need a second, and 150000 / 1024 = 146.5 gives 147.
    const struct
    {
        int length;
        size_t blocks;
    } cases[] = {{1, 1}, {1024, 1}, {1025, 2}, {4096, 4}, {150000, 147}};
    for (const auto &c : cases) {
        CDecVideoFrameList q;
        const auto data = pattern(size_t(c.length));
        ASSERT_EQ(q.write(data.data(), c.length, 1, 640, 480, 0), 1);
        DecVideoFrame *f = q.read(kNoLimit);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->m_blocks.size(), c.blocks) << c.length;
        // gather() gets no buffer size, so the buffer must hold totalLength() bytes. Sizing it
        // from the frame also makes the comparison below fail on a wrong length.
        std::vector<uint8_t> back(f->totalLength());
        f->gather(back.data());
        EXPECT_EQ(back, data) << c.length;
        EXPECT_EQ(f->m_width, 640);
        EXPECT_EQ(f->m_height, 480);
        // read() passes ownership to the caller, so each frame taken from the queue has to be
        // deleted by the test.
        delete f;
    }
}

TEST(PictureQueue, FullQueueRefusesUntilAFrameIsRead)
{
    CDecVideoFrameList q;
    const auto data = pattern(100);
    // The queue holds 16 frames: these writes fill it, the next one returns 0 and leaves it
    // unchanged.
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(q.write(data.data(), 100, 0, 1, 1, 0), 1);
    EXPECT_EQ(q.write(data.data(), 100, 0, 1, 1, 0), 0);
    delete q.read(kNoLimit);
    EXPECT_EQ(q.write(data.data(), 100, 0, 1, 1, 0), 1);
    EXPECT_EQ(q.getCount(), 16);
}

TEST(PictureQueue, HeadIsTakenOnlyWhenDue)
{
    CDecVideoFrameList q;
    const auto data = pattern(10);
    // The due time is inclusive: 1001 is not due at 1000, and that failed read leaves the frame
    // queued, but it is due at 1001 exactly.
    q.write(data.data(), 10, 1, 1, 1, 1001);
    EXPECT_EQ(q.read(1000), nullptr);
    EXPECT_EQ(q.getCount(), 1);
    DecVideoFrame *f = q.read(1001);
    ASSERT_NE(f, nullptr);
    delete f;
}

TEST(PictureQueue, FlushTimeSpreadsDueTimesFromNow)
{
    CDecVideoFrameList q;
    const auto data = pattern(10);
    for (int i = 0; i < 3; ++i)
        q.write(data.data(), 10, 0, 1, 1, 999999999);
    // The clock is read on both sides of flushTime(), so the first due time must lie between the
    // two values. The later ones are exact offsets from the first, 40 and 80, which shows that one
    // base time serves the whole queue.
    const uint64_t before = get_time();
    q.flushTime(40);
    const uint64_t after = get_time();
    std::vector<uint64_t> due;
    while (DecVideoFrame *f = q.read(kNoLimit)) {
        due.push_back(f->m_dueTime);
        delete f;
    }
    ASSERT_EQ(due.size(), 3u);
    EXPECT_GE(due[0], before);
    EXPECT_LE(due[0], after);
    EXPECT_EQ(due[1], due[0] + 40);
    EXPECT_EQ(due[2], due[0] + 80);
}

TEST(PictureQueue, DropUntilKeyFrameLeavesTheKeyFrameAtTheHead)
{
    CDecVideoFrameList q;
    const auto data = pattern(10);
    // The two frames ahead of the key frame go; the key frame and the ordinary frame behind it
    // stay in order.
    const int keys[] = {0, 0, 1, 0};
    for (int k : keys)
        q.write(data.data(), 10, k, 1, 1, 0);
    q.dropUntilKeyFrame();
    std::vector<int> left;
    while (DecVideoFrame *f = q.read(kNoLimit)) {
        left.push_back(f->m_key);
        delete f;
    }
    EXPECT_EQ(left, (std::vector<int> {1, 0}));
}

TEST(BlockPool, KeepsAtMost1000SpareBlocks)
{
    CDecBlockPool pool;
    std::vector<CMemBlock *> blocks;
    pool.Create(blocks, 1200);
    ASSERT_EQ(blocks.size(), 1200u);
    EXPECT_EQ(pool.spareCount(), 0);
    // Of the 1200 blocks handed back, 1000 stay as spares. The next Create() draws its 10 from
    // them, which leaves 990.
    pool.Recycle(blocks);
    EXPECT_EQ(pool.spareCount(), 1000);
    pool.Create(blocks, 10);
    EXPECT_EQ(pool.spareCount(), 990);
    pool.Recycle(blocks);
    EXPECT_EQ(pool.spareCount(), 1000);
}

TEST(PcmQueue, WritesReadsInOrderAndResetDropsQueuedSound)
{
    FifoBuffer fifo;
    fifo.init(50, 3072);
    std::vector<uint8_t> pcm = pattern(3072);
    for (int i = 0; i < 50; ++i) {
        PCMFrame f;
        f.data = pcm.data();
        // The length doubles as a serial number: the first chunk read must report 100 and the
        // second 101.
        f.length = uint32_t(100 + i);
        f.bitsPerSample = 16;
        f.sampleRate = 8000;
        f.channels = 1;
        ASSERT_EQ(fifo.write(&f), 1);
    }
    // All 50 places are taken, so a chunk of just 10 bytes is refused as well.
    PCMFrame extra;
    extra.data = pcm.data();
    extra.length = 10;
    EXPECT_EQ(fifo.write(&extra), 0);
    PCMFrame tooLong;
    tooLong.data = pcm.data();
    tooLong.length = 3073;
    EXPECT_EQ(FifoBuffer().write(&tooLong), 0);

    std::vector<uint8_t> out(3072);
    PCMFrame r;
    // The caller supplies the buffer and read() fills in length and format. It is sized for the
    // largest chunk, 3072 bytes, because the frame carries no capacity.
    r.data = out.data();
    ASSERT_EQ(fifo.read(&r), 1);
    EXPECT_EQ(r.length, 100u);
    EXPECT_EQ(r.sampleRate, 8000u);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 100, pcm.begin()));
    ASSERT_EQ(fifo.read(&r), 1);
    EXPECT_EQ(r.length, 101u);
    EXPECT_EQ(fifo.chunkCount(), 48);

    fifo.reset();
    EXPECT_EQ(fifo.chunkCount(), 0);
    EXPECT_EQ(fifo.freeCount(), 50);
    EXPECT_EQ(fifo.read(&r), 0);
}

TEST(Render, PlaysDueFramesAndRepeatsTheLastPictureWhilePaused)
{
    // Declared before the render that keeps its address, so it is destroyed after it.
    CountingGraph graph;
    H264VideoRender render(&graph);
    render.init(3, 16, nullptr);
    const auto data = pattern(2000);
    const uint64_t now = get_time();
    // Due times are now, now + 20 and now + 40, and just the first frame is a key frame.
    for (int i = 0; i < 3; ++i)
        render.pictureQueue().write(data.data(), 2000, i == 0, 64, 64, now + uint64_t(i) * 20);
    render.startRender();
    ASSERT_TRUE(waitFor([&] { return graph.decoded == 3; }));
    EXPECT_EQ(graph.lastLength, 2000);

    // Paused: no new picture, the last one offered again at intervals of more than 40 ms.
    render.SetPause(1);
    // Due time 0 means this frame is due at once, so the pause alone keeps it in the queue.
    render.pictureQueue().write(data.data(), 100, 0, 64, 64, 0);
    // Repeats are counted as a difference, so those from before the pause do not matter. The upper
    // bound below is 300 / 40 + 1 = 8.
    const int repeatsBefore = graph.repeats;
    sleep_ms(300);
    EXPECT_EQ(graph.decoded, 3);
    const int repeats = graph.repeats - repeatsBefore;
    EXPECT_GE(repeats, 1);
    EXPECT_LE(repeats, 300 / 40 + 1);

    // Hold: a located frame is shown, nothing repeats.
    render.SetHold();
    // Gives a repeat already under way time to finish before the count is taken.
    sleep_ms(50);
    const int held = graph.repeats;
    sleep_ms(200);
    EXPECT_EQ(graph.repeats, held);

    // A single step takes the head whatever its due time.
    render.render(1);
    // Checked without waiting: render(1) has delivered the frame by the time it returns. It is the
    // one that was held back since the pause.
    EXPECT_EQ(graph.decoded, 4);
    render.SetPause(0);
    render.stopRender();
}

TEST(Render, AudioThreadDeliversQueuedPcmThroughTheCallback)
{
    // Static, so that the callback can reach them without a capture. They are set to 0 again below
    // because statics survive when the test is repeated in one process.
    static std::atomic<int> calls {0};
    static std::atomic<int> lastLength {0};
    calls = 0;
    CountingGraph graph;
    H264VideoRender render(&graph);
    render.init(7, 16, [](int port, unsigned char *, unsigned int length, int kind, int bits, int rate, int ch) {
        // Port and format must arrive as given to init() and to the queue. A mismatch is not
        // counted, so it shows up as a timeout of waitFor().
        if (port == 7 && kind == 2 && bits == 16 && rate == 8000 && ch == 1) {
            // Stored before the counter goes up, so a test that sees five calls also sees the
            // fifth length.
            lastLength = int(length);
            calls++;
        }
    });
    std::vector<uint8_t> pcm(640, 1);
    for (int i = 0; i < 5; ++i) {
        PCMFrame f;
        f.data = pcm.data();
        f.length = 640;
        f.bitsPerSample = 16;
        f.sampleRate = 8000;
        f.channels = 1;
        ASSERT_EQ(render.pcmQueue().write(&f), 1);
    }
    render.startRender();
    ASSERT_EQ(render.StartSoundThread(), 0);
    ASSERT_TRUE(waitFor([&] { return calls == 5; }));
    EXPECT_EQ(lastLength, 640);
    render.stopRender();
}
