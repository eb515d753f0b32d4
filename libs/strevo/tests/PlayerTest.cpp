// Playing recorded files and pushed streams through the exported functions, as a caller would.
#include "Strevo.h"
#include "StrevoMedia.h"
#include "StrevoTestMedia.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace strevo::test;

namespace {

// Both the pictures and the sound frames of the recording number 100. Valid frame numbers run from
// 0 to 99, so kFrames itself is already one too far for a seek.
constexpr int kFrames = 100;

// What one port received through its callbacks.
struct PortLog
{
    // Taken by the callbacks while they write the plain fields, and by the helpers that poll them.
    // It is not recursive, so a test that holds it must not call displayed(), decoded() or
    // showing() for the same port.
    std::mutex lock;
    int decoded = 0;
    int displayed = 0;
    std::vector<long> stamps;
    // A deep copy of the bytes, so it stays readable after the callback has returned its buffer.
    // The decode and display callbacks both write here, and the latest one wins.
    QByteArray lastPicture;
    long width = 0, height = 0;
    // Atomic because onFileEnd and onIndex raise these two without taking the lock.
    std::atomic<int> fileEnds{0};
    std::atomic<int> indexDone{0};
    int sound = 0;
    // Width and height are left as the last picture set them; only the counts, the stamps and the
    // picture start afresh.
    void clear()
    {
        std::lock_guard<std::mutex> l(lock);
        decoded = displayed = sound = 0;
        stamps.clear();
        lastPicture.clear();
        fileEnds = 0;
        indexDone = 0;
    }
};
// Indexed directly by port number without a range check, so the callbacks may only be registered
// on ports 0 to 499.
PortLog g_log[500];

// The decode callback receives sound as well as pictures: T_YV12 is counted as a picture, any
// other type as sound, and sound leaves the stored size and picture alone.
void onDecode(long port, char *data, long size, FRAME_INFO *info, long)
{
    PortLog &log = g_log[port];
    std::lock_guard<std::mutex> l(log.lock);
    if (info->nType == T_YV12) {
        ++log.decoded;
        log.lastPicture = QByteArray(data, int(size));
        log.width = long(info->nWidth);
        log.height = long(info->nHeight);
    } else {
        ++log.sound;
    }
}

void onDisplay(long port, char *data, long size, long width, long height, long stamp, long, long)
{
    PortLog &log = g_log[port];
    std::lock_guard<std::mutex> l(log.lock);
    ++log.displayed;
    log.stamps.push_back(stamp);
    log.lastPicture = QByteArray(data, int(size));
    log.width = width;
    log.height = height;
}

// These are shared by all ports, so a test that reads one sets it to zero before it registers the
// callback.
std::atomic<int> g_demuxVideo{0}, g_demuxAudio{0}, g_sourceLow{0}, g_sizeChanges{0};
// Frame type 1 raises the video count and any other type the audio count. The conditional yields
// the atomic itself, so the increment applies to the chosen counter.
void onDemux(long, VIDEO_FRAME_INFO *frame, long)
{
    (frame->frameType == 1 ? g_demuxVideo : g_demuxAudio)++;
}
void onSourceLow(long, unsigned long, long)
{
    ++g_sourceLow;
}
void onSizeChange(long, long)
{
    ++g_sizeChanges;
}

void onFileEnd(long port, long)
{
    ++g_log[port].fileEnds;
}

void onIndex(long port, long)
{
    ++g_log[port].indexDone;
}

// ffmpeg's decode of picture n of the recording's stream.
QByteArray referencePicture(int n)
{
    // Both files are kept in the media folder and reused by later calls. For n = 60 the filter
    // becomes select=eq(n\,60) and the result is picture60.yuv; the backslash keeps ffmpeg from
    // reading the comma as the start of another filter.
    const QString es = mediaDir() + "/player.h264";
    const QString out = mediaDir() + QString("/picture%1.yuv").arg(n);
    if (!QFile::exists(es))
        writeBytes(es, h264Stream());
    // A failed ffmpeg run gives an empty array, which showing() never accepts as a match.
    if (!QFile::exists(out)
        && !runTool("ffmpeg", {"-v", "error", "-i", es, "-vf", QString("select=eq(n\\,%1)").arg(n), "-frames:v", "1",
                               "-f", "rawvideo", "-pix_fmt", "yuv420p", out}))
        return {};
    return readFile(out);
}

// Compares byte for byte, so the callback must deliver its planes in the same layout as the
// yuv420p reference. The check for an empty reference matters because lastPicture is empty too
// before the first picture, and the two would count as equal.
bool showing(long port, const QByteArray &picture)
{
    std::lock_guard<std::mutex> l(g_log[port].lock);
    return !picture.isEmpty() && g_log[port].lastPicture == picture;
}

// Copies the count under the lock, so that waitFor can poll it while the player's callbacks are
// still writing.
int displayed(long port)
{
    std::lock_guard<std::mutex> l(g_log[port].lock);
    return g_log[port].displayed;
}

int decoded(long port)
{
    std::lock_guard<std::mutex> l(g_log[port].lock);
    return g_log[port].decoded;
}

class PlayerTest : public ::testing::Test
{
protected:
    // googletest runs this once before the first test of the suite, so the recording is built a
    // single time. It is kept both as a file for openFile() and as bytes for the tests that push a
    // stream.
    static void SetUpTestSuite()
    {
        RecordingSpec spec;
        spec.width = 1280;
        spec.height = 720;
        const Recording r = buildRecording(spec);
        s_recording = r.bytes;
        s_path = (mediaDir() + "/player.rec").toStdString();
        writeBytes(QString::fromStdString(s_path), s_recording);
    }
    void SetUp() override
    {
        // A fatal failure here makes googletest leave out the test body, so no test runs on an
        // empty recording.
        ASSERT_EQ(s_recording.empty(), false);
        for (long p : m_ports)
            g_log[p].clear();
    }
    // Runs after a failed assertion too, so a player thread does not go on into the next test. A
    // port has a file, a stream or neither, so some of these calls are refused and their answers
    // are not checked.
    void TearDown() override
    {
        for (long p : m_ports) {
            STREVO_Stop(p);
            STREVO_CloseFile(p);
            STREVO_CloseStream(p);
        }
    }

    // Opens the recording on a port with the index callback and waits for the index.
    long openFile(long port)
    {
        // Noted before anything can fail, so that TearDown closes the port in every case.
        m_ports.push_back(port);
        // A port may be opened twice in one test. Without the reset, the indexDone of the first
        // open would end the wait below at once.
        g_log[port].clear();
        std::vector<char> path(s_path.begin(), s_path.end());
        path.push_back('\0');
        // Registered before the open, because the index could otherwise be finished before anyone
        // listens. The checks are EXPECT and not ASSERT since a fatal assertion can only return
        // from a void function.
        EXPECT_EQ(STREVO_SetFileRefCallBack(port, onIndex, 0), 1);
        EXPECT_EQ(STREVO_OpenFile(port, path.data()), 1);
        EXPECT_TRUE(waitFor([&] { return g_log[port].indexDone > 0; }));
        return port;
    }

    // googletest makes a new fixture for each test, so the list starts empty. Tests that do not go
    // through openFile() must add their port themselves, or TearDown will not close it.
    std::vector<long> m_ports;
    static Bytes s_recording;
    static std::string s_path;
};
Bytes PlayerTest::s_recording;
std::string PlayerTest::s_path;

// With a decode callback and no choice made through STREVO_SetDecCBStream, pictures are handed
// over as fast as they are decoded.
TEST_F(PlayerTest, DecodeCallbackAloneTakesEveryPictureAtOnce)
{
    const long port = openFile(20);
    EXPECT_EQ(STREVO_GetFileTotalFrames(port), unsigned(kFrames));
    // In whole seconds: 100 pictures at 25 a second.
    EXPECT_EQ(STREVO_GetFileTime(port), 4u);
    ASSERT_EQ(STREVO_SetDecCallBack(port, onDecode), 1);
    ASSERT_EQ(STREVO_SetFileEndCallBack(port, onFileEnd, 0), 1);
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    // Without pacing, 100 pictures take far less than their 4 seconds of play.
    ASSERT_TRUE(waitFor([&] { return g_log[port].fileEnds > 0; }));
    EXPECT_EQ(decoded(port), kFrames);
    EXPECT_EQ(g_log[port].width, 1280);
    EXPECT_EQ(g_log[port].height, 720);
    long w = 0, h = 0;
    EXPECT_EQ(STREVO_GetPictureSize(port, &w, &h), 1);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(STREVO_Stop(port), 1);
    // After a stop the decode callback is gone until registered again.
    g_log[port].clear();
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    // Five played pictures prove that the second play is running, so the count of 0 below means
    // that the callback is gone and not that nothing was decoded yet.
    ASSERT_TRUE(waitFor([&] { return STREVO_GetPlayedFrames(port) >= 5; }));
    EXPECT_EQ(decoded(port), 0);
}

TEST_F(PlayerTest, PacedPlayStampsPicturesWithThePlayedTime)
{
    const long port = openFile(21);
    ASSERT_EQ(STREVO_SetDisplayCallBack(port, onDisplay, 5), 1);
    ASSERT_EQ(STREVO_SetFileEndCallBack(port, onFileEnd, 0), 1);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    ASSERT_TRUE(waitFor([&] { return g_log[port].fileEnds > 0; }, 60));
    // The end is told when nothing is queued; the last picture may still be on its way.
    ASSERT_TRUE(waitFor([&] { return displayed(port) >= kFrames; }, 5));
    const auto took = std::chrono::steady_clock::now() - started;
    // 100 pictures 40 ms apart take about 4000 ms; the lower bound leaves half a second for a
    // hurried start or end.
    EXPECT_GE(took, std::chrono::milliseconds(3500));
    EXPECT_EQ(displayed(port), kFrames);
    // Taken only after the last displayed() call, which locks the same mutex. It is then held to
    // the end of the test while the stamps are read.
    std::lock_guard<std::mutex> l(g_log[port].lock);
    for (size_t i = 1; i < g_log[port].stamps.size(); ++i)
        ASSERT_GE(g_log[port].stamps[i], g_log[port].stamps[i - 1]);
    // Picture 99 is due at 99 * 40 = 3960 ms, so 3000 is a loose bound that still rules out stamps
    // which stand still or start over.
    EXPECT_GE(g_log[port].stamps.back(), 3000);
    EXPECT_EQ(g_log[port].fileEnds.load(), 1);
}

TEST_F(PlayerTest, SpeedStepsStayInsideTheTable)
{
    const long port = openFile(22);
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    EXPECT_EQ(STREVO_GetPlayFPS(port), 25);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(STREVO_Fast(port), 1);
    // Four steps up multiply the speed by 16: 25 * 16 = 400. The fifth step is refused and leaves
    // the speed where it was.
    EXPECT_EQ(STREVO_GetPlayFPS(port), 400);
    EXPECT_EQ(STREVO_Fast(port), 0);
    EXPECT_EQ(STREVO_GetPlayFPS(port), 400);
    EXPECT_EQ(STREVO_Play(port, nullptr), 1); // a resume returns to normal speed
    EXPECT_EQ(STREVO_GetPlayFPS(port), 25);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(STREVO_Slow(port), 1);
    // Four steps down divide by 16: 25 / 16 is 1.56, reported as the whole number 1.
    EXPECT_EQ(STREVO_GetPlayFPS(port), 1);
    EXPECT_EQ(STREVO_Slow(port), 0);
}

TEST_F(PlayerTest, PauseHoldsUntilResumedAndStepsShowOnePicture)
{
    const long port = openFile(23);
    // Choice 1 paces the pictures although only a decode callback is set. Unpaced, the file could
    // be at its end before the pause arrives.
    ASSERT_EQ(STREVO_SetDecCBStream(port, 1), 1);
    ASSERT_EQ(STREVO_SetDecCallBack(port, onDecode), 1);
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    ASSERT_TRUE(waitFor([&] { return decoded(port) >= 3; }));
    ASSERT_EQ(STREVO_Pause(port, 1), 1);
    // Gives a picture already on its way time to finish, so that the frame number read next is the
    // one the pause holds.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const long frame = STREVO_GetCurrentFrameNum(port);
    // Play answers 1 but does not lift a pause; the unchanged frame number after 400 ms shows it.
    EXPECT_EQ(STREVO_Play(port, nullptr), 1); // still paused
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(STREVO_GetCurrentFrameNum(port), frame);
    EXPECT_EQ(STREVO_NextFrame(port), 1);
    ASSERT_TRUE(waitFor([&] { return STREVO_GetCurrentFrameNum(port) == frame + 1; }, 10));
    EXPECT_EQ(STREVO_Pause(port, 0), 1); // a step is not resumed by Pause(0)
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(STREVO_GetCurrentFrameNum(port), frame + 1);
    // Play is what ends stepping. Waiting for more than three further frames tells running play
    // from another single step.
    EXPECT_EQ(STREVO_Play(port, nullptr), 1);
    ASSERT_TRUE(waitFor([&] { return STREVO_GetCurrentFrameNum(port) > frame + 3; }, 10));
}

TEST_F(PlayerTest, SeeksByPositionTimeAndFrame)
{
    const long port = openFile(24);
    ASSERT_EQ(STREVO_SetDisplayCallBack(port, onDisplay, 0), 1);
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    // Paused, so that the sought picture stays the last one delivered and is not replaced before
    // it can be compared.
    ASSERT_EQ(STREVO_Pause(port, 1), 1);
    // Each seek shows the sought picture, decoded from the key frame before it.
    const auto seekShows = [&](int frame) {
        // The wait comes first because a seek answers before its picture is shown. The frame
        // number is read once the picture has matched ffmpeg's.
        const QByteArray want = referencePicture(frame);
        EXPECT_FALSE(want.isEmpty());
        EXPECT_TRUE(waitFor([&] { return showing(port, want); }, 15)) << "frame " << frame;
        EXPECT_EQ(STREVO_GetCurrentFrameNum(port), frame);
    };
    EXPECT_EQ(STREVO_SetCurrentFrameNum(port, 60), 1);
    seekShows(60);
    EXPECT_EQ(STREVO_SetCurrentFrameNum(port, kFrames), 0);
    // Position 1.0 means the last picture, 99, and not the end behind it.
    EXPECT_EQ(STREVO_SetPlayPos(port, 1.0f), 1);
    seekShows(kFrames - 1);
    // The file lasts 4000 ms: one more is refused, while 4000 itself is accepted below and lands
    // on picture 99. In between, 2000 ms / 40 ms gives picture 50.
    EXPECT_EQ(STREVO_SetPlayedTimeEx(port, 4001), 0);
    EXPECT_EQ(STREVO_SetPlayedTimeEx(port, 2000), 1);
    seekShows(50);
    EXPECT_EQ(STREVO_GetPlayedTime(port), 2u);
    EXPECT_EQ(STREVO_SetPlayedTimeEx(port, 4000), 1);
    seekShows(kFrames - 1);
    EXPECT_EQ(STREVO_SetCurrentFrameNum(port, 0), 1);
    seekShows(0);
    EXPECT_EQ(STREVO_PrevFrame(port), 0);
    FRAME_POS pos{};
    // Key frames lie 25 pictures apart, so picture 60 sits between 50 and 75. The first call looks
    // back and the second looks ahead.
    EXPECT_EQ(STREVO_GetKeyFramePos(port, 60, 1, &pos), 1);
    EXPECT_EQ(pos.nFrameNum, 50);
    EXPECT_EQ(STREVO_GetNextKeyFramePos(port, 60, 1, &pos), 1);
    EXPECT_EQ(pos.nFrameNum, 75);
}

TEST_F(PlayerTest, FileEndIsReportedOncePerPlayAndAgainAfterASeek)
{
    const long port = openFile(25);
    ASSERT_EQ(STREVO_SetDecCallBack(port, onDecode), 1);
    // Pacing keeps the play from reaching the end before the seek below, which would bring a
    // report too early.
    ASSERT_EQ(STREVO_SetDecCBStream(port, 1), 1);
    ASSERT_EQ(STREVO_SetFileEndCallBack(port, onFileEnd, 0), 1);
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    ASSERT_EQ(STREVO_SetPlayPos(port, 0.9f), 1);
    ASSERT_TRUE(waitFor([&] { return g_log[port].fileEnds == 1; }));
    // Time for a wrong second report to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(g_log[port].fileEnds.load(), 1);
    // Pictures 95 to 99 remain, and their end is reported again without another call of Play.
    ASSERT_EQ(STREVO_SetCurrentFrameNum(port, 95), 1);
    ASSERT_TRUE(waitFor([&] { return g_log[port].fileEnds == 2; }));
}

TEST_F(PlayerTest, SnapshotsMatchTheDecodedPicture)
{
    QTemporaryDir dir;
    const long port = openFile(26);
    ASSERT_EQ(STREVO_SetDecCBStream(port, 1), 1);
    ASSERT_EQ(STREVO_SetDecCallBack(port, onDecode), 1);
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    ASSERT_TRUE(waitFor([&] { return decoded(port) >= 3; }));
    ASSERT_EQ(STREVO_Pause(port, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // A 4:2:0 picture has one byte of luma per pixel and half as much chroma: 921600 + 460800 =
    // 1382400 bytes.
    const size_t n = 1280 * 720 * 3 / 2;
    std::vector<char> raw(n);
    long w = 0, h = 0;
    // One byte too few is refused, yet the width is still filled in, so a caller can learn the
    // size from the failed call.
    EXPECT_EQ(STREVO_CatchPicBuf(port, raw.data(), long(n) - 1, &w, &h, 1), 0);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(STREVO_CatchPicBuf(port, raw.data(), long(n), &w, &h, 1), int(n));
    {
        // The size is asserted before the comparison, so memcmp stays inside both buffers. The
        // braces give the lock back before the calls that follow.
        std::lock_guard<std::mutex> l(g_log[port].lock);
        ASSERT_EQ(size_t(g_log[port].lastPicture.size()), n);
        EXPECT_EQ(0, memcmp(raw.data(), g_log[port].lastPicture.constData(), n));
    }
    // 54 bytes of headers and three bytes per pixel. A row of 1280 * 3 = 3840 bytes is a multiple
    // of 4 and needs no padding.
    std::vector<char> bmp(54 + 1280 * 3 * 720);
    EXPECT_EQ(STREVO_CatchPicBuf(port, bmp.data(), long(bmp.size()), &w, &h, 0), int(bmp.size()));
    const std::string path = dir.filePath("snap.bmp").toStdString();
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    // Type 1, the raw picture, works for a buffer but not for a file, and the refusal must not
    // leave a file behind.
    EXPECT_EQ(STREVO_CatchPic(port, name.data(), 1), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("snap.bmp")));
    EXPECT_EQ(STREVO_CatchPic(port, name.data(), 0), 1);
    QFile file(dir.filePath("snap.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_EQ(written, QByteArray(bmp.data(), int(bmp.size())));
}

// 32 ports of pushed streams at once, each with its own count of pictures.
TEST_F(PlayerTest, ThirtyTwoStreamsStayIndependent)
{
    const int ports = 32;
    for (int i = 0; i < ports; ++i) {
        const long port = 100 + i;
        m_ports.push_back(port);
        g_log[port].clear();
        ASSERT_EQ(STREVO_SetDecCallBack(port, onDecode), 1);
        ASSERT_EQ(STREVO_SetDecCBStream(port, 1), 1);
        ASSERT_EQ(STREVO_OpenStream(port, nullptr, 0, 4 * 1024 * 1024), 1);
        ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    }
    // Port i gets the first 20 + i pictures' worth of the recording.
    std::vector<std::thread> feeders;
    for (int i = 0; i < ports; ++i) {
        feeders.emplace_back([i] {
            const long port = 100 + i;
            // A share of the bytes and not of the pictures: port 100 gets 20 hundredths, port 131
            // gets 51. Pictures differ in size, so the counts are checked as a range, 15 to 21 for
            // port 100.
            const size_t limit = s_recording.size() * size_t(20 + i) / kFrames;
            for (size_t at = 0; at < limit;) {
                const size_t n = std::min<size_t>(16384, limit - at);
                // An answer of 0 means the piece was not taken. The position then stays put and
                // the same bytes are offered again after 5 ms.
                if (STREVO_InputData(port, const_cast<unsigned char *>(s_recording.data() + at), n))
                    at += n;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    // All data must be in before the checks, since a buffer can also be empty between two pieces.
    for (auto &t : feeders)
        t.join();
    for (int i = 0; i < ports; ++i) {
        const long port = 100 + i;
        EXPECT_TRUE(waitFor([&] { return STREVO_GetSourceBufferRemain(port) == 0 && decoded(port) >= 15 + i; }, 60))
            << "port " << port;
        EXPECT_LE(decoded(port), 21 + i) << "port " << port;
    }
    for (int i = 0; i < ports; ++i)
        EXPECT_EQ(g_log[100 + i].fileEnds.load(), 0);
}

// Closing a file while it plays stops the player first; the port is usable again afterwards.
TEST_F(PlayerTest, CloseWhilePlayingStopsThePlayerFirst)
{
    const long port = openFile(27);
    ASSERT_EQ(STREVO_SetDisplayCallBack(port, onDisplay, 0), 1);
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    ASSERT_TRUE(waitFor([&] { return displayed(port) >= 2; }));
    EXPECT_EQ(STREVO_CloseFile(port), 1);
    EXPECT_EQ(STREVO_Pause(port, 1), 0);
    EXPECT_EQ(STREVO_GetLastError(port), STREVO_ORDER_ERROR);
    // Read right after the close: the count may not grow any more, so no display callback comes
    // after STREVO_CloseFile has returned.
    const int shown = displayed(port);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(displayed(port), shown);
    // The display callback is not registered again, so the pictures counted below show that it
    // outlasts the close. The count itself restarts at 0 here.
    openFile(27);
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    ASSERT_TRUE(waitFor([&] { return displayed(port) > shown; }));
}

TEST_F(PlayerTest, RawRecordingHoldsExactlyTheBytesReceived)
{
    QTemporaryDir dir;
    const long port = 28;
    m_ports.push_back(port);
    ASSERT_EQ(STREVO_OpenStream(port, nullptr, 0, 8 * 1024 * 1024), 1);
    // A stream that is not playing takes no data, so Play has to come before the push. The
    // recording is started in between to catch the first byte.
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    const std::string path = dir.filePath("raw.bin").toStdString();
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    ASSERT_EQ(STREVO_StartDataRecord(port, name.data(), 0), 1);
    // The refused second start must not disturb the recording already running, which the
    // comparison at the end confirms.
    EXPECT_EQ(STREVO_StartDataRecord(port, name.data(), 5), 0);
    const size_t sent = 300000;
    ASSERT_EQ(STREVO_InputData(port, const_cast<unsigned char *>(s_recording.data()), sent), 1);
    ASSERT_TRUE(waitFor([&] { return STREVO_GetSourceBufferRemain(port) == 0; }));
    // An empty buffer only says that the bytes were taken out; the pause lets the last of them
    // reach the file before the recording is stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(STREVO_StopDataRecord(port), 1);
    QFile file(dir.filePath("raw.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(size_t(bytes.size()), sent);
    EXPECT_EQ(0, memcmp(bytes.constData(), s_recording.data(), sent));
}

TEST_F(PlayerTest, DemuxCallbackSeesEveryFrameAfterTheKeyFrame)
{
    g_demuxVideo = g_demuxAudio = 0;
    const long port = openFile(29);
    ASSERT_EQ(STREVO_SetDemuxCallBack(port, onDemux, 0), 1);
    ASSERT_EQ(STREVO_SetDecCallBack(port, onDecode), 1);
    ASSERT_EQ(STREVO_SetFileEndCallBack(port, onFileEnd, 0), 1);
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    ASSERT_TRUE(waitFor([&] { return g_log[port].fileEnds > 0; }));
    // The recording carries one sound frame per picture, hence the same number for both counters.
    EXPECT_EQ(g_demuxVideo.load(), kFrames);
    EXPECT_EQ(g_demuxAudio.load(), kFrames);
}

// The low-water callback fires once as the ring drains, and again only after a re-arm.
TEST_F(PlayerTest, SourceBufferCallbackFiresOncePerArming)
{
    g_sourceLow = 0;
    const long port = 30;
    m_ports.push_back(port);
    ASSERT_EQ(STREVO_SetSourceBufCallBack(port, 1000, onSourceLow, 0), 1);
    // There is nothing to re-arm before a stream is open.
    EXPECT_EQ(STREVO_ResetSourceBufFlag(port), 0);
    ASSERT_EQ(STREVO_OpenStream(port, nullptr, 0, 4 * 1024 * 1024), 1);
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    // 200000 bytes lift the level well above the mark of 1000, so draining them crosses it once.
    ASSERT_EQ(STREVO_InputData(port, const_cast<unsigned char *>(s_recording.data()), 200000), 1);
    ASSERT_TRUE(waitFor([&] { return g_sourceLow > 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(g_sourceLow.load(), 1);
    // No data is added here: the level is still below the mark, and arming again is enough to
    // bring the second call.
    EXPECT_EQ(STREVO_ResetSourceBufFlag(port), 1);
    ASSERT_TRUE(waitFor([&] { return g_sourceLow > 1; }));
    // With everything drained, the value equals the full 4 MiB given to STREVO_OpenStream.
    EXPECT_EQ(STREVO_GetBufferValue(port, 1), 4u * 1024 * 1024);
}

// A caller's own picture goes through the display callback; the caller's buffer is left alone.
TEST_F(PlayerTest, RenderedPicturesReachTheCallbacks)
{
    g_sizeChanges = 0;
    const long port = 31;
    m_ports.push_back(port);
    // The port gets neither a file nor a stream; this is its only preparation before a picture is
    // rendered.
    ASSERT_EQ(STREVO_SetStreamOpenMode(port, 0), 1);
    ASSERT_EQ(STREVO_SetDisplayCallBack(port, onDisplay, 0), 1);
    ASSERT_EQ(STREVO_SetImageSizeChangeCallBack(port, onSizeChange, 0), 1);
    ASSERT_EQ(STREVO_SetColor(port, 0, 0, 64, 64, 64), 1); // every luma sample to 0
    // 2048 bytes of luma followed by 1024 of chroma, all 200, so that a change in either part
    // stands out.
    std::vector<unsigned char> picture(64 * 32 * 3 / 2, 200);
    const std::vector<unsigned char> before = picture;
    ASSERT_EQ(STREVO_RenderYUV420(port, picture.data(), 64, 32), 1);
    EXPECT_EQ(picture, before);
    // Checked without waiting, because the callback runs before STREVO_RenderYUV420 returns.
    EXPECT_EQ(displayed(port), 1);
    EXPECT_EQ(g_sizeChanges.load(), 1);
    std::lock_guard<std::mutex> l(g_log[port].lock);
    EXPECT_EQ(g_log[port].width, 64);
    EXPECT_EQ(g_log[port].lastPicture.at(0), 0);
    // Offset 2048 is the first chroma sample, which the colour settings leave at 200. The cast is
    // needed because at() gives a char, where 200 may read as negative.
    EXPECT_EQ(uchar(g_log[port].lastPicture.at(64 * 32)), 200);
}

// Calls made from inside the callbacks: pausing, stepping (back too), speed and seeks work; a stop
// of the port answers 0 at once with error 2. None of them blocks, and a later stop returns.
enum class Reentry { Pause, Step, Back, Speed, Seek, Stop };
std::atomic<int> g_reentry{0};
std::atomic<int> g_reentries{0};
// -1 is neither of the answers a call gives, so a 0 found later was stored by the callback.
std::atomic<int> g_stopAnswer{-1};
std::atomic<int> g_stopError{-1};

void reenter(long port)
{
    switch (Reentry(g_reentry.load())) {
    case Reentry::Pause:
        STREVO_Pause(port, 1);
        STREVO_Pause(port, 0);
        break;
    case Reentry::Step:
        STREVO_NextFrame(port);
        // NextFrame leaves the port stepping, and without Play no further picture would come to
        // call this again. The same holds for the step back.
        STREVO_Play(port, nullptr);
        break;
    case Reentry::Back:
        STREVO_PrevFrame(port);
        STREVO_Play(port, nullptr);
        break;
    case Reentry::Speed:
        STREVO_Fast(port);
        STREVO_Slow(port);
        STREVO_GetPlayPos(port);
        break;
    case Reentry::Seek:
        // Only the first three calls seek. After that, play runs on from picture 80 and is not
        // thrown back by each new picture.
        if (g_reentries < 3)
            STREVO_SetCurrentFrameNum(port, 80);
        break;
    case Reentry::Stop:
        g_stopAnswer = STREVO_Stop(port);
        g_stopError = STREVO_GetLastError(port);
        break;
    }
    // Raised after the calls have returned, so a growing count proves that none of them blocked,
    // and the stop's answer and error are stored before the test sees the count.
    ++g_reentries;
}

void onDisplayReenter(long port, char *, long, long, long, long, long, long)
{
    reenter(port);
}

void onDecodeReenter(long port, char *, long, FRAME_INFO *info, long)
{
    if (info->nType == T_YV12)
        reenter(port);
}

TEST_F(PlayerTest, CallsFromInsideCallbacksWorkOrAnswerAtOnce)
{
    struct Callback
    {
        const char *name;
        int decodeChoice; // 0: the display callback
    };
    const Callback callbacks[] = {{"display", 0}, {"decode, pictures paced", 1}, {"decode at once", 3}};
    // Each of the 3 * 6 = 18 combinations gets a port of its own, 100 to 117, so no setting
    // carries over.
    long port = 100;
    for (const Callback &c : callbacks) {
        for (Reentry what : {Reentry::Pause, Reentry::Step, Reentry::Back, Reentry::Speed, Reentry::Seek, Reentry::Stop}) {
            SCOPED_TRACE(std::string(c.name) + ", call " + std::to_string(int(what)));
            const long p = openFile(port++);
            // Set before Play, since the first callback may come at once and reads these values.
            g_reentry = int(what);
            g_reentries = 0;
            g_stopAnswer = -1;
            if (c.decodeChoice) {
                ASSERT_EQ(STREVO_SetDecCBStream(p, unsigned(c.decodeChoice)), 1);
                ASSERT_EQ(STREVO_SetDecCallBack(p, onDecodeReenter), 1);
            } else {
                ASSERT_EQ(STREVO_SetDisplayCallBack(p, onDisplayReenter, 0), 1);
            }
            ASSERT_EQ(STREVO_Play(p, nullptr), 1);
            EXPECT_TRUE(waitFor([&] { return g_reentries >= (what == Reentry::Stop ? 1 : 5); }));
            if (what == Reentry::Stop) {
                EXPECT_EQ(g_stopAnswer.load(), 0);
                EXPECT_EQ(g_stopError.load(), 2);
            }
            // The stop from outside comes back while the callbacks go on calling.
            std::atomic<bool> stopped{false};
            // The stop runs on its own thread so that a blocked one is reported as a failure and
            // does not hang the whole test program.
            std::thread stopper([&] {
                EXPECT_EQ(STREVO_Stop(p), 1);
                stopped = true;
            });
            const bool returned = waitFor([&] { return stopped.load(); }, 30);
            EXPECT_TRUE(returned) << "STREVO_Stop blocked";
            if (!returned) {
                // Joining would wait for the blocked stop, and destroying a thread that is still
                // joinable ends the program.
                stopper.detach();
                return;
            }
            stopper.join();
            STREVO_SetDisplayCallBack(p, nullptr, 0);
        }
    }
}

} // namespace
