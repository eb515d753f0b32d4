// Decode speed of Strevo beside `ffmpeg -threads 1 -i FILE -f null -` on 1080p streams with
// B-frames, per picture:
//  - the decoders alone (H.264 and H.265), every picture taken out, the held ones by the drain;
//  - the whole process for H.264: a private-format recording of the stream played through the
//    exported interface without pacing (read, parse, decode, copy out, decode callback) against
//    the ffmpeg process on the elementary stream, wall and CPU time.
// A ratio is ffmpeg's time per picture over Strevo's: 1 is parity, above 1 Strevo is faster.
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

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace strevo::test;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 300;

struct Timing
{
    double wall = 0; // seconds
    double cpu = 0;  // seconds, every thread
    int pictures = 0;
};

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
    if (hevc)
        args << "-c:v" << "libx265" << "-preset" << "fast" << "-x265-params"
             << "keyint=50:min-keyint=50:bframes=3:log-level=error" << "-f" << "hevc";
    else
        args << "-c:v" << "libx264" << "-preset" << "fast" << "-g" << "50" << "-bf" << "3" << "-f" << "h264";
    args << path;
    return runTool("ffmpeg", args);
}

template <typename Decoder>
Timing decoderAlone(const std::vector<QByteArray> &units)
{
    Decoder decoder;
    decoder.init();
    decoder.resize(kWidth, kHeight);
    std::vector<uint8_t> out(size_t(kWidth) * kHeight * 3 / 2);
    Timing t;
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds(RUSAGE_THREAD);
    for (const QByteArray &unit : units)
        if (decoder.decode(reinterpret_cast<const uint8_t *>(unit.constData()), unit.size(), out.data(), 0, 0) > 0)
            ++t.pictures;
    while (decoder.decode(nullptr, 0, out.data(), 0, 0) > 0)
        ++t.pictures;
    t.wall = double(timer.nsecsElapsed()) / 1e9;
    t.cpu = cpuSeconds(RUSAGE_THREAD) - cpu;
    return t;
}

Timing ffmpegProcess(const QString &path)
{
    Timing t;
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds(RUSAGE_CHILDREN);
    QString log;
    if (!runTool("ffmpeg", {"-v", "error", "-threads", "1", "-i", path, "-f", "null", "-"}, &log)) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", qPrintable(log));
        return t;
    }
    t.wall = double(timer.nsecsElapsed()) / 1e9;
    t.cpu = cpuSeconds(RUSAGE_CHILDREN) - cpu;
    t.pictures = kFrames;
    return t;
}

std::atomic<int> g_pictures {0};
std::atomic<int> g_ended {0};

void onDecode(long, char *, long, FRAME_INFO *info, long)
{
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
        frame.data = data + unit.offset;
        frame.size = unit.size;
        frame.key = unit.key;
        frame.width = kWidth;
        frame.height = kHeight;
        frame.timeMs = ms;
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
    STREVO_SetFileRefCallBack(port, onIndex, 0);
    if (STREVO_OpenFile(port, name.data()) != 1 || !waitFor([] { return g_ended > 0; }, 60))
        return t;
    g_ended = 0;
    g_pictures = 0;
    STREVO_SetFileEndCallBack(port, onEnd, 0);
    STREVO_SetDecCallBack(port, onDecode);
    QElapsedTimer timer;
    timer.start();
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

void printRatio(const char *what, const Timing &ours, const Timing &theirs, bool withCpu)
{
    const double wall = perPicture(ours.wall, ours.pictures) > 0
                            ? perPicture(theirs.wall, theirs.pictures) / perPicture(ours.wall, ours.pictures)
                            : 0;
    std::printf("%-30s %d pictures: strevo %.2f ms, ffmpeg %.2f ms per picture, ratio %.2f", what, ours.pictures,
                1e3 * perPicture(ours.wall, ours.pictures), 1e3 * perPicture(theirs.wall, theirs.pictures), wall);
    if (withCpu && ours.cpu > 0)
        std::printf("; CPU %.2f ms against %.2f ms, ratio %.2f", 1e3 * perPicture(ours.cpu, ours.pictures),
                    1e3 * perPicture(theirs.cpu, theirs.pictures),
                    perPicture(theirs.cpu, theirs.pictures) / perPicture(ours.cpu, ours.pictures));
    std::printf("\n");
}

// The better of two rounds each, so a busy machine hurts neither side alone.
Timing best(Timing a, const Timing &b)
{
    if (b.pictures && (!a.pictures || b.wall < a.wall))
        return b;
    return a;
}

bool decoders(const char *name, bool hevc, const QString &path)
{
    if (!makeStream(path, hevc)) {
        std::fprintf(stderr, "could not make the %s fixture\n", name);
        return false;
    }
    const auto units = splitAccessUnits(readFile(path), hevc);
    Timing ours, theirs;
    for (int round = 0; round < 2; ++round) {
        ours = best(ours, hevc ? decoderAlone<HisiH265VideoDecoder>(units) : decoderAlone<ffmpegH264VideoDecoder>(units));
        theirs = best(theirs, ffmpegProcess(path));
    }
    printRatio((std::string(name) + " 1080p B, decoder").c_str(), ours, theirs, false);
    return ours.pictures == kFrames;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString h264 = dir.filePath("bench.h264");
    bool ok = decoders("H.264", false, h264);
    ok = decoders("H.265", true, dir.filePath("bench.hevc")) && ok;
    const QString recording = dir.filePath("bench.rec");
    if (!writeRecording(readFile(h264), recording)) {
        std::fprintf(stderr, "could not write the recording\n");
        return 1;
    }
    Timing ours, theirs;
    for (int round = 0; round < 2; ++round) {
        ours = best(ours, wholeStrevo(recording));
        theirs = best(theirs, ffmpegProcess(h264));
    }
    printRatio("H.264 1080p B, whole process", ours, theirs, true);
    return ok && ours.pictures == kFrames ? 0 : 1;
}
