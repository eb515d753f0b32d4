// Live video at scale: a simulated recorder streams N channels into N frames of this process
// through TulmoClient and Strevo. Prints pictures per second per channel, the pictures that did
// not arrive, and CPU seconds per channel-second, beside ffmpeg decoding one channel's stream
// (recorded through the client's own recording) on one thread.
//   build/bench/live [--channels N] [--seconds S] [--size WxH]
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "CPictureFrame.h"
#include "TulmoClient.h"

namespace {

constexpr int FrameRate = 25;
int g_logins = 0;

void onMessage(tagTulmo_MsgType kind, int sub, long, int, int p5, char *, char *, unsigned long, void *)
{
    if (kind == Tulmo_Msg_Device && sub == Tulmo_Dev_LoginResult && p5 > 0)
        ++g_logins;
}

int argument(const QStringList &args, const QString &name, int fallback)
{
    const int at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void pump(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    qputenv("TARVIK_APP_DIR", folder.path().toLocal8Bit());
    qputenv("ALSOFT_DRIVERS", "null");
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int channels = std::clamp(argument(args, QStringLiteral("--channels"), 16), 1, 64);
    const int seconds = std::clamp(argument(args, QStringLiteral("--seconds"), 20), 2, 600);
    const int at = args.indexOf(QStringLiteral("--size"));
    const QString size = at >= 0 && at + 1 < args.size() ? args[at + 1] : QStringLiteral("1920x1080");

    QProcess devsim;
    devsim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    devsim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/devsim"),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--channels"), QString::number(channels),
                  QStringLiteral("--main-size"), size});
    QByteArray ready;
    while (!ready.contains('\n') && devsim.waitForReadyRead(60000))
        ready += devsim.readAllStandardOutput();
    const QRegularExpressionMatch port = QRegularExpression(QStringLiteral("port=(\\d+)")).match(QString::fromLatin1(ready));
    if (!port.hasMatch()) {
        std::fprintf(stderr, "devsim did not start\n");
        return 1;
    }

    if (Tulmo_Client_Init(0, &onMessage, nullptr, 0) <= 0 || Tulmo_Client_UserLogin("admin", "", 0, "") <= 0) {
        std::fprintf(stderr, "TulmoClient did not start\n");
        return 1;
    }
    const long device = Tulmo_Client_AddDeviceByIP("127.0.0.1", port.captured(1).toInt(), "admin", "", 0, "bench", 0,
                                                   channels, 0, 1);
    for (int waited = 0; g_logins == 0 && waited < 100; ++waited)
        pump(100);
    if (device <= 0 || g_logins == 0) {
        std::fprintf(stderr, "the simulated recorder did not log in\n");
        return 1;
    }

    std::vector<std::unique_ptr<CPictureFrame>> frames;
    for (int c = 0; c < channels; ++c) {
        frames.push_back(std::make_unique<CPictureFrame>(nullptr, false));
        Tulmo_Client_CreatePlayWindow(c, frames.back().get(), 0);
        Tulmo_Client_StartPreview(device, c, c, 0, 0);
    }
    // Every window shows pictures before the clock starts.
    for (int waited = 0; waited < 300; ++waited) {
        if (std::all_of(frames.begin(), frames.end(), [](const auto &f) { return f->pictures() > FrameRate; }))
            break;
        pump(100);
    }
    std::vector<int> first;
    for (const auto &f : frames)
        first.push_back(f->pictures());
    const double cpuBefore = cpuSeconds(RUSAGE_SELF);
    QElapsedTimer clock;
    clock.start();
    pump(seconds * 1000);
    const double elapsed = clock.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds(RUSAGE_SELF) - cpuBefore;

    double low = 1e9, high = 0, sum = 0;
    long dropped = 0;
    for (int c = 0; c < channels; ++c) {
        const double rate = (frames[c]->pictures() - first[c]) / elapsed;
        low = std::min(low, rate);
        high = std::max(high, rate);
        sum += rate;
        dropped += std::max(0L, long(FrameRate * elapsed) - (frames[c]->pictures() - first[c]));
    }
    std::printf("%d channels of %s at %d pictures/s for %.1f s\n", channels, qPrintable(size), FrameRate, elapsed);
    std::printf("pictures per second per channel: mean %.2f, lowest %.2f, highest %.2f (target %d)\n", sum / channels,
                low, high, FrameRate);
    std::printf("pictures not delivered: %ld of %ld\n", dropped, long(FrameRate * elapsed) * channels);
    std::printf("client CPU: %.3f s per channel-second\n", cpu / (channels * elapsed));

    // The same stream through ffmpeg on one thread: channel 0 recorded by the client for a while.
    RecordSettings storage;
    storage.reserveSpace = 1;
    Tulmo_Client_SetRecordSettings(&storage);
    RecordPlanUnit plan;
    Tulmo_DefaultRecordPlanUnit(&plan);
    plan.window = 0;
    plan.enabled = 1;
    const qint64 since = QDateTime::currentSecsSinceEpoch();
    Tulmo_Client_SetRecordPlan(&plan);
    pump(10000);
    plan.enabled = 0;
    Tulmo_Client_SetRecordPlan(&plan);
    Tulmo_RecordInfo rows[4];
    int count = 4;
    if (Tulmo_Client_QureyLocalRecordByChannel(device, 0, uint(since - 5), uint(QDateTime::currentSecsSinceEpoch() + 5),
                                               0, rows, &count)
            > 0
        && count > 0) {
        const QString file = QString::fromLocal8Bit(rows[0].fileName);
        QProcess probe;
        probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                                                QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                                                QStringLiteral("-show_entries"), QStringLiteral("stream=nb_read_frames"),
                                                QStringLiteral("-of"), QStringLiteral("csv=p=0"), file});
        probe.waitForFinished(-1);
        const int pictures = QString::fromLatin1(probe.readAllStandardOutput()).trimmed().toInt();
        const double before = cpuSeconds(RUSAGE_CHILDREN);
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-threads"),
                                                QStringLiteral("1"), QStringLiteral("-i"), file, QStringLiteral("-f"),
                                                QStringLiteral("null"), QStringLiteral("-")});
        ffmpeg.waitForFinished(-1);
        const double ffmpegCpu = cpuSeconds(RUSAGE_CHILDREN) - before;
        if (pictures > 0)
            std::printf("ffmpeg -threads 1: %.3f s per channel-second (%d pictures); client/ffmpeg %.2f\n",
                        ffmpegCpu / (pictures / double(FrameRate)), pictures,
                        (cpu / (channels * elapsed)) / (ffmpegCpu / (pictures / double(FrameRate))));
    } else {
        std::printf("ffmpeg comparison skipped: no recording of channel 0\n");
    }

    for (int c = 0; c < channels; ++c)
        Tulmo_Client_CreatePlayWindow(c, nullptr, 0);
    Tulmo_Client_UnInit();
    devsim.kill();
    devsim.waitForFinished(10000);
    return 0;
}
