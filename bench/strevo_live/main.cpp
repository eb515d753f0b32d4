// Prints, for a 1280x720 live stream of noisy pictures with one key frame per group of about
// 48 MB (H.264 and H.265) and for the same content with a key frame every 50 pictures, fed at 25
// frames a second through OpenStream and InputData and played through the display callback:
//  - the longest gap between two pictures while the data comes;
//  - the CPU seconds of the process while the data comes, and for the whole play (its last
//    pictures by a 0-byte end, and the close);
//  - the peak memory above what the process held before the stream was opened;
//  - how long Stop with CloseStream take two frames after the group passed 32 MiB, and 300 ms
//    after a 0-byte end inside the group (while its held pictures are being brought).
#include "Strevo.h"
#include "StrevoTestMedia.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace strevo::test;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFrames = 85;
constexpr long kPort = 5;

struct Recording
{
    std::vector<uint8_t> bytes;
    std::vector<size_t> frameEnds;
};

bool makeRecording(const QString &path, bool hevc, int gop, Recording &recording)
{
    const QString g = QString::number(gop);
    QStringList args{"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25", "-frames:v",
                     QString::number(kFrames), "-vf", "noise=alls=40:allf=t"};
    if (hevc)
        args << "-c:v" << "libx265" << "-preset" << "ultrafast" << "-x265-params"
             << "qp=22:keyint=" + g + ":min-keyint=" + g + ":bframes=3:log-level=error" << "-f" << "hevc";
    else
        args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-qp" << "24" << "-g" << g << "-keyint_min" << g
             << "-bf" << "3" << "-f" << "h264";
    args << path;
    if (!runTool("ffmpeg", args))
        return false;
    return recordingOf(readFile(path), hevc, 1280, 720, recording.bytes, &recording.frameEnds) == kFrames;
}

std::mutex g_lock;
std::vector<Clock::time_point> g_times;

void onDisplay(long, char *, long, long, long, long, long, long)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_times.push_back(Clock::now());
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A field of /proc/self/status in kB.
long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string name = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, name.size(), name) == 0)
            return std::stol(line.substr(name.size()));
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void open()
{
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_times.clear();
    }
    STREVO_SetStreamOpenMode(kPort, 0);
    STREVO_OpenStream(kPort, nullptr, 0, 8 << 20);
    STREVO_SetDisplayCallBack(kPort, onDisplay, 0);
    STREVO_Play(kPort, nullptr);
}

double closeMs()
{
    const auto start = Clock::now();
    STREVO_Stop(kPort);
    STREVO_CloseStream(kPort);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void feed(const Recording &r, size_t to)
{
    auto next = Clock::now();
    for (size_t i = 0; i < to; ++i) {
        std::this_thread::sleep_until(next);
        next += std::chrono::milliseconds(40);
        const size_t from = i == 0 ? 0 : r.frameEnds[i - 1];
        while (STREVO_InputData(kPort, const_cast<uint8_t *>(r.bytes.data() + from), r.frameEnds[i] - from) != 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

struct Figures
{
    double gapMs = 0, cpu = 0, cpuFed = 0, peakMb = 0, closeAtBoundMs = 0, closeAfterEndMs = 0;
    size_t pictures = 0;
};

Figures measure(const Recording &r)
{
    Figures f;
    // A play to the end of the data, its last pictures given by a 0-byte end.
    const long before = statusKb("VmRSS");
    resetPeak();
    const double cpu = cpuSeconds();
    open();
    feed(r, r.frameEnds.size());
    const auto fed = Clock::now();
    f.cpuFed = cpuSeconds() - cpu;
    STREVO_InputData(kPort, nullptr, 0);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_times.size() >= r.frameEnds.size())
            break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    {
        std::lock_guard<std::mutex> lock(g_lock);
        f.pictures = g_times.size();
        for (size_t i = 1; i < g_times.size() && g_times[i] < fed; ++i)
            f.gapMs = std::max(f.gapMs, std::chrono::duration<double, std::milli>(g_times[i] - g_times[i - 1]).count());
    }
    f.peakMb = double(statusKb("VmHWM") - before) / 1024.0;
    closeMs();
    f.cpu = cpuSeconds() - cpu;
    // Two frames past 32 MiB.
    const size_t bound = size_t(std::upper_bound(r.frameEnds.begin(), r.frameEnds.end(), size_t(32) << 20)
                                - r.frameEnds.begin());
    open();
    feed(r, std::min(bound + 2, r.frameEnds.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    f.closeAtBoundMs = closeMs();
    // An end ten frames before the group's last, and 300 ms later the close.
    open();
    feed(r, r.frameEnds.size() - 10);
    STREVO_InputData(kPort, nullptr, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    f.closeAfterEndMs = closeMs();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // CPU fed: while the data comes, up to the end; CPU s: with the end's last pictures and the close.
    std::printf("%-22s %9s %10s %10s %7s %9s %11s %14s\n", "1280x720, 85 frames", "pictures", "gap ms", "CPU fed s",
                "CPU s", "peak MB", "close@32MiB", "close@end ms");
    for (const bool hevc : {false, true})
        for (const int gop : {300, 50}) {
            Recording r;
            if (!makeRecording(dir.filePath(hevc ? "s.hevc" : "s.h264"), hevc, gop, r)) {
                std::fprintf(stderr, "could not make the %s stream\n", hevc ? "H.265" : "H.264");
                return 1;
            }
            const Figures f = measure(r);
            const std::string name = std::string(hevc ? "H.265" : "H.264")
                                     + (gop == 50 ? ", -g 50" : ", one group " + std::to_string(r.bytes.size() >> 20) + " MB");
            std::printf("%-22s %5zu/%-3d %10.0f %10.2f %7.2f %9.1f %11.1f %14.1f\n", name.c_str(), f.pictures, kFrames,
                        f.gapMs, f.cpuFed, f.cpu, f.peakMb, f.closeAtBoundMs, f.closeAfterEndMs);
        }
    return 0;
}
