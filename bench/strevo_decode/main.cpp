// Prints pictures per second of Strevo's decoders (one thread) for a 1080p H.264 and H.265
// fixture, beside `ffmpeg -threads 1 -i FILE -f null -` on the same file, and their ratio.
#include "HisiH265VideoDecoder.h"
#include "StrevoTestMedia.h"
#include "ffmpegH264VideoDecoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace strevo::test;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 300;

template <typename Decoder>
double strevoFps(const std::vector<QByteArray> &units, int *pictures)
{
    Decoder decoder;
    decoder.init();
    decoder.resize(kWidth, kHeight);
    std::vector<uint8_t> out(size_t(kWidth) * kHeight * 3 / 2);
    *pictures = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray &unit : units)
        if (decoder.decode(reinterpret_cast<const uint8_t *>(unit.constData()), unit.size(), out.data(), 0, 0) > 0)
            ++*pictures;
    while (decoder.decode(nullptr, 0, out.data(), 0, 0) > 0)
        ++*pictures;
    return *pictures * 1e9 / double(timer.nsecsElapsed());
}

double ffmpegFps(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QString log;
    if (!runTool("ffmpeg", {"-v", "error", "-threads", "1", "-i", path, "-f", "null", "-"}, &log)) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", qPrintable(log));
        return 0;
    }
    return kFrames * 1e9 / double(timer.nsecsElapsed());
}

bool run(const char *name, bool hevc, const QString &path)
{
    if (!makeVideoStream(path, hevc, kWidth, kHeight, kFrames, "yuv420p", 50, {"-preset", "fast"})) {
        std::fprintf(stderr, "could not make the %s fixture\n", name);
        return false;
    }
    const auto units = splitAccessUnits(readFile(path), hevc);
    int pictures = 0;
    // The better of two runs each, so a busy machine hurts neither side alone.
    double ours = 0, theirs = 0;
    for (int round = 0; round < 2; ++round) {
        ours = std::max(ours, hevc ? strevoFps<HisiH265VideoDecoder>(units, &pictures)
                                   : strevoFps<ffmpegH264VideoDecoder>(units, &pictures));
        theirs = std::max(theirs, ffmpegFps(path));
    }
    std::printf("%-6s 1080p, %d pictures: strevo %.1f fps, ffmpeg %.1f fps, ratio %.2f\n", name, pictures, ours, theirs,
                theirs > 0 ? ours / theirs : 0.0);
    return pictures == kFrames;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const bool h264 = run("H.264", false, dir.filePath("bench.h264"));
    const bool hevc = run("H.265", true, dir.filePath("bench.hevc"));
    return h264 && hevc ? 0 : 1;
}
