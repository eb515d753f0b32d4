// Decode speed of Strevo beside `ffmpeg -threads 1 -i FILE -f null -` on 1080p streams with
// B-frames, per picture:
//  - the decoders alone (H.264 and H.265), every picture taken out, the held ones by the drain;
//  - the whole process for H.264: a private-format recording of the stream played through the
//    exported interface without pacing (read, parse, decode, copy out, decode callback) against
//    the ffmpeg process on the elementary stream, wall and CPU time.
// A ratio is ffmpeg's time per picture over Strevo's: 1 is parity, above 1 Strevo is faster.
// The two run in alternating pairs (Strevo, then ffmpeg, --pairs times, 7 by default); each pair
// gives a ratio, and the median is printed with the lowest and highest, so that a real loss shows
// through the load of a shared machine.
#include "HisiH265VideoDecoder.h"
#include "Strevo.h"
#include "StrevoTestMedia.h"
#include "ffmpegH264VideoDecoder.h"
#include "platform/frames/AccessUnits.h"
#include "platform/frames/FrameWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace strevo::test;

namespace {

// Shared by the generated stream, the decoder's output buffer and the frame fields of the
// recording, so the size has to change here for all of them.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Every Strevo run must deliver exactly this many pictures, or main returns 1. At 25 pictures a
// second it is 12 seconds of video.
constexpr int kFrames = 300;

// A run that fails leaves pictures at 0, which perPicture() turns into 0 and Pairs::complete()
// rejects.
struct Timing
{
    double wall = 0; // seconds
    double cpu = 0;  // seconds, every thread
    int pictures = 0;
};

// User plus system time, cumulative, so callers subtract an earlier reading. The argument sets the
// scope: the calling thread, the whole process, or children already waited for.
double cpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool makeStream(const QString &path, bool hevc)
{
    QStringList args{"-v", "error", "-y", "-f", "lavfi", "-i",
                     QStringLiteral("testsrc2=size=%1x%2:rate=25").arg(kWidth).arg(kHeight),
                     "-frames:v", QString::number(kFrames), "-pix_fmt", "yuv420p"};
    // Both encoders get a key picture at least every 50 pictures and up to 3 B-frames in a row, so
    // the decoders have to reorder and hold pictures back.
    if (hevc)
        args << "-c:v" << "libx265" << "-preset" << "fast" << "-x265-params"
             << "keyint=50:min-keyint=50:bframes=3:log-level=error" << "-f" << "hevc";
    else
        args << "-c:v" << "libx264" << "-preset" << "fast" << "-g" << "50" << "-bf" << "3" << "-f" << "h264";
    args << path;
    return runTool("ffmpeg", args);
}

// Decoder must offer init(), resize() and a decode() that returns above 0 when it has put out a
// picture. Set-up and the buffer allocation stay outside the timed part.
template <typename Decoder>
Timing decoderAlone(const std::vector<QByteArray> &units)
{
    Decoder decoder;
    decoder.init();
    decoder.resize(kWidth, kHeight);
    // One 8-bit 4:2:0 picture: 1920 * 1080 * 3 / 2 = 3110400 bytes. Each picture overwrites the
    // one before.
    std::vector<uint8_t> out(size_t(kWidth) * kHeight * 3 / 2);
    Timing t;
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds(RUSAGE_THREAD);
    for (const QByteArray &unit : units)
        if (decoder.decode(reinterpret_cast<const uint8_t *>(unit.constData()), unit.size(), out.data(), 0, 0) > 0)
            ++t.pictures;
    // Null input drains the held pictures, one per call. Without this loop they would be missing
    // from the count and complete() would fail.
    while (decoder.decode(nullptr, 0, out.data(), 0, 0) > 0)
        ++t.pictures;
    t.wall = double(timer.nsecsElapsed()) / 1e9;
    t.cpu = cpuSeconds(RUSAGE_THREAD) - cpu;
    return t;
}

// The time covers the whole process, with start-up, reading and parsing, in the decoder comparison
// too.
Timing ffmpegProcess(const QString &path)
{
    Timing t;
    QElapsedTimer timer;
    timer.start();
    // RUSAGE_CHILDREN counts a child only once it has ended and been waited for, so the second
    // reading must come after runTool() returns.
    const double cpu = cpuSeconds(RUSAGE_CHILDREN);
    QString log;
    if (!runTool("ffmpeg", {"-v", "error", "-threads", "1", "-i", path, "-f", "null", "-"}, &log)) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", qPrintable(log));
        return t;
    }
    t.wall = double(timer.nsecsElapsed()) / 1e9;
    t.cpu = cpuSeconds(RUSAGE_CHILDREN) - cpu;
    // Not counted from ffmpeg's output: success is taken to mean that the whole stream was
    // decoded.
    t.pictures = kFrames;
    return t;
}

// Atomic because the callbacks may run on another thread than the one polling in waitFor().
std::atomic<int> g_pictures {0};
// Signals two events in turn, index ready and end of playback; wholeStrevo() clears it between
// them.
std::atomic<int> g_ended {0};

void onDecode(long, char *, long, FRAME_INFO *info, long)
{
    // Only video pictures count; other frame types passed to the callback are ignored.
    if (info->nType == T_YV12)
        ++g_pictures;
}

void onEnd(long, long)
{
    ++g_ended;
}

void onIndex(long, long)
{
    ++g_ended;
}

// The stream as a recording in the private frame format.
bool writeRecording(const QByteArray &stream, const QString &path)
{
    const auto *data = reinterpret_cast<const uint8_t *>(stream.constData());
    tarvik::frames::FrameWriter writer(tarvik::frames::FrameFormat::Private);
    std::vector<uint8_t> bytes;
    int64_t ms = 1773483630000;
    for (const auto &unit : tarvik::frames::splitAccessUnits(data, size_t(stream.size()), tarvik::frames::VideoCodec::H264)) {
        tarvik::frames::VideoFrame frame;
        // Points into stream without copying, so stream must stay unchanged while the loop runs.
        frame.data = data + unit.offset;
        frame.size = unit.size;
        frame.key = unit.key;
        frame.width = kWidth;
        frame.height = kHeight;
        frame.timeMs = ms;
        // 1000 / 25 = 40 ms per access unit, matching the rate given to ffmpeg. Times rise in
        // stream order, which with B-frames is not display order.
        ms += 40;
        if (!writer.appendVideo(frame, bytes))
            return false;
    }
    return writeFile(path, QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())));
}

Timing wholeStrevo(const QString &recording)
{
    Timing t;
    const long port = 1;
    QByteArray name = recording.toLocal8Bit();
    g_ended = 0;
    // Registered before the file is opened, so that the index signal can't be missed.
    STREVO_SetFileRefCallBack(port, onIndex, 0);
    if (STREVO_OpenFile(port, name.data()) != 1 || !waitFor([] { return g_ended > 0; }, 60))
        return t;
    // Clears the index signal; otherwise the wait after STREVO_Play would end at once and time
    // almost nothing.
    g_ended = 0;
    g_pictures = 0;
    STREVO_SetFileEndCallBack(port, onEnd, 0);
    STREVO_SetDecCallBack(port, onDecode);
    QElapsedTimer timer;
    timer.start();
    // Covers all threads of this process, so work done on the library's own threads is included.
    const double cpu = cpuSeconds(RUSAGE_SELF);
    if (STREVO_Play(port, nullptr) == 1 && waitFor([] { return g_ended > 0; }, 300)) {
        t.wall = double(timer.nsecsElapsed()) / 1e9;
        t.cpu = cpuSeconds(RUSAGE_SELF) - cpu;
        t.pictures = g_pictures;
    }
    STREVO_Stop(port);
    STREVO_CloseFile(port);
    return t;
}

double perPicture(double seconds, int pictures)
{
    return pictures > 0 ? seconds / pictures : 0;
}

// Example: 300 pictures in 0.6 s against 0.9 s is 2 ms against 3 ms, ratio 1.5. The result is 0
// when either side has no pictures.
double ratio(double ours, int ourPictures, double theirs, int theirPictures)
{
    const double mine = perPicture(ours, ourPictures);
    return mine > 0 ? perPicture(theirs, theirPictures) / mine : 0;
}

// Takes a copy because sorting would reorder the caller's values. Seven values give the one at
// index 3; four give the mean of those at 1 and 2.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Pairs of runs, Strevo first, then ffmpeg, one pair after the other.
struct Pairs
{
    // Entries with the same index belong to one pair, so both vectors must keep the same length.
    std::vector<Timing> ours, theirs;
    // Checks only Strevo's runs, and no runs at all counts as incomplete.
    bool complete(int pictures) const
    {
        for (const Timing &t : ours)
            if (t.pictures != pictures)
                return false;
        return !ours.empty();
    }
};

Pairs alternate(int pairs, const std::function<Timing()> &ourRun, const std::function<Timing()> &theirRun)
{
    Pairs p;
    for (int i = 0; i < pairs; ++i) {
        p.ours.push_back(ourRun());
        p.theirs.push_back(theirRun());
    }
    return p;
}

void printPairs(const char *what, const Pairs &p, bool withCpu)
{
    std::vector<double> wall, cpu, ourMs, theirMs;
    for (size_t i = 0; i < p.ours.size(); ++i) {
        const Timing &o = p.ours[i], &t = p.theirs[i];
        wall.push_back(ratio(o.wall, o.pictures, t.wall, t.pictures));
        cpu.push_back(ratio(o.cpu, o.pictures, t.cpu, t.pictures));
        ourMs.push_back(1e3 * perPicture(o.wall, o.pictures));
        theirMs.push_back(1e3 * perPicture(t.wall, t.pictures));
    }
    // These are iterators into wall, which must not change before they are printed. For an empty
    // vector both are end(), hence the checks below.
    const auto [low, high] = std::minmax_element(wall.begin(), wall.end());
    // The ratio is the median of the pair ratios, not the quotient of the two medians. Pairs of 2
    // and 3, 4 and 4, 3 and 6 ms give 1.5, 1 and 2, so 1.5, while the medians 3 and 4 would give
    // 1.33.
    std::printf("%-30s %d pictures, %zu pairs: strevo %.2f ms, ffmpeg %.2f ms per picture (medians); ratio median %.2f"
                " (lowest %.2f, highest %.2f)",
                what, p.ours.empty() ? 0 : p.ours.front().pictures, wall.size(), median(ourMs), median(theirMs),
                median(wall), wall.empty() ? 0 : *low, wall.empty() ? 0 : *high);
    if (withCpu) {
        const auto [cpuLow, cpuHigh] = std::minmax_element(cpu.begin(), cpu.end());
        std::printf("; CPU ratio median %.2f (lowest %.2f, highest %.2f)", median(cpu), cpu.empty() ? 0 : *cpuLow,
                    cpu.empty() ? 0 : *cpuHigh);
    }
    std::printf("\n");
}

bool decoders(const char *name, bool hevc, const QString &path, int pairs)
{
    if (!makeStream(path, hevc)) {
        std::fprintf(stderr, "could not make the %s fixture\n", name);
        return false;
    }
    // Split once before any run, so Strevo's decoder time holds no file reading or splitting.
    const auto units = splitAccessUnits(readFile(path), hevc);
    const Pairs p = alternate(
        pairs,
        [&] { return hevc ? decoderAlone<HisiH265VideoDecoder>(units) : decoderAlone<ffmpegH264VideoDecoder>(units); },
        [&] { return ffmpegProcess(path); });
    // CPU time is left out here: decoderAlone() measures the calling thread only, ffmpegProcess()
    // the whole child.
    printPairs((std::string(name) + " 1080p B, decoder").c_str(), p, false);
    return p.complete(kFrames);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int pairs = 7;
    // Stops one short of the end so that a value always follows the option. Text that isn't a
    // number gives 0, raised to 1.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--pairs") == 0)
            pairs = std::max(1, std::atoi(argv[i + 1]));
    QTemporaryDir dir;
    const QString h264 = dir.filePath("bench.h264");
    bool ok = decoders("H.264", false, h264, pairs);
    // The call stands before && so that H.265 is measured even if H.264 failed.
    ok = decoders("H.265", true, dir.filePath("bench.hevc"), pairs) && ok;
    const QString recording = dir.filePath("bench.rec");
    // Reuses the H.264 stream left by the first decoders() call, so both whole-process runs play
    // the same pictures.
    if (!writeRecording(readFile(h264), recording)) {
        std::fprintf(stderr, "could not write the recording\n");
        return 1;
    }
    const Pairs whole = alternate(pairs, [&] { return wholeStrevo(recording); }, [&] { return ffmpegProcess(h264); });
    printPairs("H.264 1080p B, whole process", whole, true);
    // The exit status reflects complete picture counts, never speed.
    return ok && whole.complete(kFrames) ? 0 : 1;
}
