// Prints pictures per second through Strevo's whole graph with the pacing off (decode callback
// only), for 1 and 16 ports of a 1080p H.264 recording, beside ffmpeg's single-thread decode of the
// same stream run as many times at once, and the ratio.
#include "Strevo.h"
#include "StrevoTestMedia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace strevo::test;

namespace {

// Three places rest on this count: the stream that is made, the pictures strevoFps waits for, and
// the work ffmpegFps divides by its time.
constexpr int kFrames = 300;
// Totals over all ports of one run, atomic so that callbacks can add to them while strevoFps
// polls.
std::atomic<long> g_pictures{0};
std::atomic<int> g_ends{0};

void onDecode(long, char *, long, FRAME_INFO *info, long)
{
    // Only YV12 pictures count; a callback for another frame type leaves the total as it is.
    if (info->nType == T_YV12)
        ++g_pictures;
}

void onFileEnd(long, long)
{
    ++g_ends;
}

bool makeRecording(const QString &es, const QString &path)
{
    if (!makeVideoStream(es, false, 1920, 1080, kFrames, "yuv420p", 50, {"-preset", "fast"}))
        return false;
    std::vector<uint8_t> out;
    if (recordingOf(readFile(es), false, 1920, 1080, out) < 0)
        return false;
    return writeFile(path, QByteArray(reinterpret_cast<const char *>(out.data()), int(out.size())));
}

double strevoFps(const QString &path, int ports)
{
    g_pictures = 0;
    g_ends = 0;
    QByteArray name = path.toLocal8Bit();
    // Every port is opened and given its callbacks before the clock starts, so opening stays out
    // of the rate and both callbacks are in place before Play.
    for (long port = 1; port <= ports; ++port) {
        STREVO_OpenFile(port, name.data());
        STREVO_SetDecCallBack(port, onDecode);
        STREVO_SetFileEndCallBack(port, onFileEnd, 0);
    }
    QElapsedTimer timer;
    timer.start();
    for (long port = 1; port <= ports; ++port)
        STREVO_Play(port, nullptr);
    // Both totals have to be reached: 16 ports wait for 16 file ends and 16 * 300 = 4800 pictures.
    while (g_ends < ports || g_pictures < long(ports) * kFrames) {
        // After ten minutes the wait gives up, and the rate is worked out from the pictures
        // counted so far.
        if (timer.elapsed() > 600000)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Read before the ports are stopped and closed, so the teardown is not counted.
    const double seconds = timer.nsecsElapsed() / 1e9;
    for (long port = 1; port <= ports; ++port) {
        STREVO_Stop(port);
        STREVO_CloseFile(port);
    }
    return g_pictures / seconds;
}

double ffmpegFps(const QString &es, int processes)
{
    std::vector<QProcess *> running;
    QElapsedTimer timer;
    timer.start();
    // All processes are started before the first is waited for, so they run side by side; their
    // start-up is part of the measured time.
    for (int i = 0; i < processes; ++i) {
        auto *p = new QProcess;
        p->start("ffmpeg", {"-v", "error", "-threads", "1", "-i", es, "-f", "null", "-"});
        running.push_back(p);
    }
    bool ok = true;
    for (QProcess *p : running) {
        p->waitForFinished(-1);
        // One non-zero exit code turns the whole result into 0, which main's maximum passes over
        // if the other round succeeded.
        ok = ok && p->exitCode() == 0;
        delete p;
    }
    return ok ? double(kFrames) * processes / (timer.nsecsElapsed() / 1e9) : 0.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString es = dir.filePath("bench.h264"), recording = dir.filePath("bench.rec");
    if (!makeRecording(es, recording)) {
        std::fprintf(stderr, "could not make the 1080p fixture\n");
        return 1;
    }
    for (int ports : {1, 16}) {
        // The better of two rounds each, so a busy machine hurts neither side alone.
        double ours = 0, theirs = 0;
        for (int round = 0; round < 2; ++round) {
            ours = std::max(ours, strevoFps(recording, ports));
            theirs = std::max(theirs, ffmpegFps(es, ports));
        }
        std::printf("%2d port(s), 1080p H.264: strevo %.1f pictures/s, ffmpeg %.1f pictures/s, ratio %.2f\n", ports,
                    ours, theirs, theirs > 0 ? ours / theirs : 0.0);
    }
    return 0;
}
