// Live video at scale, the way the live page shows it: a simulated recorder streams N channels
// through TulmoClient and Strevo into the cells of the program's own live display area (the
// grid and its OpenGL frames), opened through the facade. Prints per channel the pictures drawn
// per second and the pictures not drawn, the client's CPU per channel, the window's compositions
// and the share of pictures drawn between them, and the longest stall of the interface thread;
// the interface thread's own CPU, the client's threads by kind, and resident memory before any
// video, while the cells play and after all video is closed; then ffmpeg decoding one channel's
// stream (recorded through the client's own recording) on one thread, for scale, and mpv playing
// that recording in as many windows of the cell's size (--vo=gpu --gpu-sw and --vo=x11), each
// one's CPU per channel above ffmpeg's decoding beside the client's.
// --load N keeps N cores busy with processes that only spin, for the whole run.
// With --fisheye every camera has a fisheye lens and every cell is dewarped into a panorama by
// TulmoClient, drawn by Lentiq in the cell's own frame; the client's CPU per panorama is then set
// beside ffmpeg's v360 filter making the same projection, from a picture of the camera's size to
// one of the cell's size, on one CPU thread.
// Run under an X server with OpenGL (--grab saves a picture of the grid as it was drawn last):
//   xvfb-run -a -s '-screen 0 1600x900x24' build/bench/live [--channels N] [--seconds S] [--size WxH] [--no-ffmpeg]
//   [--grab FILE.png] [--fisheye] [--load N] [--cycles K]
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <ctime>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/CVideoWnd.h"
#include "BenchLoop.h"
#include "app/StartUp.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "BenchArgs.h"

namespace {

using bench::argument;
using bench::online;
using bench::residentMegabytes;
using bench::waitFor;

constexpr int FrameRate = 25;
constexpr int TickMs = 5;
constexpr int PanoramaShape = 5;

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// Clock ticks of user and system time in a /proc stat line; the name in brackets may hold spaces.
double statCpuSeconds(const QByteArray &stat)
{
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

QByteArray readProc(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// CPU seconds of this process's threads, by kind: the interface thread, the software
// renderer's threads, TulmoClient's threads and the rest.
std::map<QString, double> threadCpuByKind()
{
    std::map<QString, double> kinds;
    const QString self = QString::number(getpid());
    for (const QString &tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString name = QString::fromLatin1(readProc(QStringLiteral("/proc/self/task/%1/comm").arg(tid))).trimmed();
        const double cpu = statCpuSeconds(readProc(QStringLiteral("/proc/self/task/%1/stat").arg(tid)));
        const QString kind = tid == self                       ? QStringLiteral("interface thread")
            : name.startsWith(QLatin1String("llvmpipe"))       ? QStringLiteral("renderer (llvmpipe)")
            : name.startsWith(QLatin1String("TulmoClient"))    ? QStringLiteral("TulmoClient (receive, decode)")
                                                               : QStringLiteral("other");
        kinds[kind] += cpu;
    }
    return kinds;
}

// N processes that do nothing but spin, for the whole measurement: a machine whose other
// programs keep cores busy. They end with this program.
class CpuLoad
{
public:
    explicit CpuLoad(int cores)
    {
        for (int i = 0; i < cores; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (child > 0)
                m_children.push_back(child);
        }
    }
    ~CpuLoad()
    {
        for (pid_t child : m_children)
            kill(child, SIGKILL);
        for (pid_t child : m_children)
            waitpid(child, nullptr, 0);
    }
    int cores() const { return int(m_children.size()); }

private:
    std::vector<pid_t> m_children;
};

// The CPU per channel of mpv playing `file` in `count` windows of `cell`, one process per
// window as tiled cells, decoding on one thread; 0 when mpv is missing or did not play.
double mpvCpuPerChannel(const QString &file, const QStringList &output, int count, QSize cell, int seconds)
{
    const int columns = std::max(1, 1600 / std::max(1, cell.width()));
    std::vector<std::unique_ptr<QProcess>> players;
    for (int i = 0; i < count; ++i) {
        auto player = std::make_unique<QProcess>();
        QStringList a{"--no-config", "--really-quiet", "--no-audio", "--ytdl=no", "--hwdec=no", "--vd-lavc-threads=1",
                      "--loop-file=inf", "--keepaspect=no", "--no-border", "--osc=no", "--input-default-bindings=no",
                      "--input-terminal=no", "--force-window=yes",
                      QStringLiteral("--geometry=%1x%2+%3+%4").arg(cell.width()).arg(cell.height())
                          .arg((i % columns) * cell.width()).arg((i / columns) * cell.height())};
        a << output << file;
        player->start(QStringLiteral("mpv"), a);
        if (!player->waitForStarted(10000))
            return 0;
        players.push_back(std::move(player));
    }
    const auto cpu = [&] {
        double all = 0;
        for (const auto &p : players)
            all += statCpuSeconds(readProc(QStringLiteral("/proc/%1/stat").arg(p->processId())));
        return all;
    };
    waitFor([] { return false; }, 3000);
    const double before = cpu();
    QElapsedTimer clock;
    clock.start();
    waitFor([] { return false; }, seconds * 1000);
    const double used = cpu() - before;
    const double elapsed = clock.nsecsElapsed() / 1e9;
    bool allRunning = true;
    for (const auto &p : players) {
        if (p->state() != QProcess::Running && allRunning)
            std::fprintf(stderr, "live: mpv ended early (exit status %d) on %s: %s\n", p->exitCode(), qPrintable(file),
                         p->readAllStandardError().right(400).constData());
        allRunning = allRunning && p->state() == QProcess::Running;
        p->kill();
        p->waitForFinished(10000);
    }
    return allRunning ? used / (count * elapsed) : 0;
}

// Times the window's compositions: each update request of the page repaints its changed cells
// and composes the whole window once, on the interface thread.
class CompositionTimer : public QApplication
{
public:
    using QApplication::QApplication;
    QObject *window = nullptr;
    quint64 count = 0;
    qint64 totalNs = 0;
    qint64 longestNs = 0;
    bool notify(QObject *receiver, QEvent *event) override
    {
        if (receiver != window || event->type() != QEvent::UpdateRequest)
            return QApplication::notify(receiver, event);
        QElapsedTimer timer;
        timer.start();
        const bool done = QApplication::notify(receiver, event);
        const qint64 took = timer.nsecsElapsed();
        ++count;
        totalNs += took;
        longestNs = std::max(longestNs, took);
        return done;
    }
};

// Records channel 0 for ten seconds through the client's own recording; the file, or empty.
QString recordChannel(long device)
{
    RecordSettings storage;
    storage.reserveSpace = 1;
    Tulmo_Client_SetRecordSettings(&storage);
    RecordPlanUnit plan;
    Tulmo_DefaultRecordPlanUnit(&plan);
    plan.window = 0;
    plan.enabled = 1;
    const qint64 since = QDateTime::currentSecsSinceEpoch();
    Tulmo_Client_SetRecordPlan(&plan);
    waitFor([] { return false; }, 10000);
    plan.enabled = 0;
    Tulmo_Client_SetRecordPlan(&plan);
    Tulmo_RecordInfo rows[4];
    int count = 4;
    if (Tulmo_Client_QureyLocalRecordByChannel(device, 0, uint(since - 5), uint(QDateTime::currentSecsSinceEpoch() + 5),
                                               0, rows, &count)
            <= 0
        || count <= 0)
        return QString();
    return QString::fromLocal8Bit(rows[0].fileName);
}

// The recorded H.264 in a Matroska file with the recording's own units left out, so that every
// player reads the same stream; empty when ffmpeg could not write it.
QString playableCopy(const QString &recorded)
{
    const QString copy = recorded + QStringLiteral(".mkv");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "h264", "-i", recorded, "-c", "copy", "-bsf:v",
                                            "filter_units=remove_types=0", copy});
    ffmpeg.waitForFinished(-1);
    return ffmpeg.exitCode() == 0 && QFile::exists(copy) ? copy : QString();
}

// ffmpeg on one thread over a recorded stream, in CPU seconds per second of video; 0 when
// nothing could be decoded.
double ffmpegCpuPerChannel(const QString &file, int *pictures)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                            "stream=nb_read_frames", "-of", "csv=p=0", file});
    probe.waitForFinished(-1);
    *pictures = QString::fromLatin1(probe.readAllStandardOutput()).trimmed().toInt();
    const double before = cpuSeconds(RUSAGE_CHILDREN);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-threads", "1", "-i", file, "-f", "null", "-"});
    ffmpeg.waitForFinished(-1);
    const double cpu = cpuSeconds(RUSAGE_CHILDREN) - before;
    return *pictures > 0 ? cpu / (*pictures / double(FrameRate)) : 0;
}

// CPU seconds per picture of ffmpeg's v360 filter on one thread, projecting a fisheye picture of
// `input` into an equirectangular one of `output`: the time with the filter less the time to
// make and convert the pictures alone. 0 when ffmpeg could not say.
double ffmpegV360SecondsPerPicture(const QSize &input, const QSize &output)
{
    constexpr int Pictures = 50;
    const auto cpuOf = [&](const QString &filter) {
        const double before = cpuSeconds(RUSAGE_CHILDREN);
        QProcess ffmpeg;
        QStringList a{"-v", "error", "-threads", "1", "-filter_threads", "1", "-f", "lavfi", "-i",
                      QStringLiteral("testsrc2=size=%1x%2:rate=25").arg(input.width()).arg(input.height()),
                      "-frames:v", QString::number(Pictures), "-vf", filter, "-f", "null", "-"};
        ffmpeg.start(QStringLiteral("ffmpeg"), a);
        ffmpeg.waitForFinished(-1);
        return ffmpeg.exitCode() == 0 ? cpuSeconds(RUSAGE_CHILDREN) - before : -1.0;
    };
    const double with = cpuOf(QStringLiteral("format=yuv420p,v360=input=fisheye:output=equirect:ih_fov=180:iv_fov=180:w=%1:h=%2")
                                  .arg(output.width() & ~1)
                                  .arg(output.height() & ~1));
    const double without = cpuOf(QStringLiteral("format=yuv420p"));
    return with > 0 && without >= 0 && with > without ? (with - without) / Pictures : 0;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does first.
    tarvik::returnFreedPicturesToSystem();
    tarvik::chooseSoftwareRendererThreads();
    QTemporaryDir folder;
    qputenv("TARVIK_APP_DIR", folder.path().toLocal8Bit());
    qputenv("ALSOFT_DRIVERS", "null");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    CompositionTimer app(argc, argv);
    const QStringList args = app.arguments();
    const int channels = std::clamp(argument(args, QStringLiteral("--channels"), 16), 1, CDisplayWidget::kMaxWindows);
    const int seconds = std::clamp(argument(args, QStringLiteral("--seconds"), 20), 2, 600);
    const int at = args.indexOf(QStringLiteral("--size"));
    const QString size = at >= 0 && at + 1 < args.size() ? args[at + 1] : QStringLiteral("1920x1080");
    const CpuLoad load(std::clamp(argument(args, QStringLiteral("--load"), 0), 0, 256));

    const bool fisheye = args.contains(QStringLiteral("--fisheye"));
    QStringList devsimArgs{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--channels"),
                           QString::number(channels), QStringLiteral("--main-size"), size};
    QTemporaryDir state;
    if (fisheye) {
        QDir(state.path()).mkpath(QStringLiteral("device-1"));
        QFile profile(state.filePath(QStringLiteral("device-1/profile.ini")));
        if (!profile.open(QIODevice::WriteOnly))
            return 1;
        profile.write("[fisheye]\n");
        for (int c = 0; c < channels; ++c)
            profile.write(QByteArray::number(c) + " = 1 0 0\n");
        profile.close();
        devsimArgs << QStringLiteral("--state") << state.path();
    }
    QProcess devsim;
    devsim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    devsim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/devsim"), devsimArgs);
    QByteArray ready;
    while (!ready.contains('\n') && devsim.waitForReadyRead(60000))
        ready += devsim.readAllStandardOutput();
    const QRegularExpressionMatch port = QRegularExpression(QStringLiteral("port=(\\d+)")).match(QString::fromLatin1(ready));
    if (!port.hasMatch()) {
        std::fprintf(stderr, "live: devsim did not start\n");
        return 1;
    }

    CGlobalLogic *facade = CGlobalLogic::Instance();
    CModelManager::Instance();
    if (facade->userLogin(QStringLiteral("admin"), QString(), 0, QString()) <= 0) {
        std::fprintf(stderr, "live: the local login failed\n");
        return 1;
    }
    const long group = facade->addGroup(QStringLiteral("bench"));
    const long device = facade->addDevice(group, 0, QStringLiteral("127.0.0.1"), port.captured(1).toInt(), QString(),
                                          QStringLiteral("admin"), QString(), QStringLiteral("bench"), 0, channels, 0, 1);
    if (device <= 0 || !waitFor([&] { return online(facade, device); }, 15000)) {
        std::fprintf(stderr, "live: the simulated recorder did not log in\n");
        return 1;
    }

    // The live page's display area: cell c is play window c, registered with TulmoClient.
    auto *page = new CDisplayWidget(nullptr, WND_TYPE_REALPLAY, 0, channels);
    page->resize(1600, 900);
    page->show();
    waitFor([] { return false; }, 1000);
    const double memoryBefore = residentMegabytes();
    std::vector<CVideoFrame *> frames;
    for (int c = 0; c < channels; ++c)
        frames.push_back(static_cast<CVideoFrame *>(page->grid()->GetHWND(c)));
    const auto openAll = [&] {
        for (int c = 0; c < channels; ++c) {
            facade->startRealPlay(device, c, c, 0);
            page->onOpenVideo(c, device | (long(c) << 24));
        }
    };
    // Every video closed, as "Close All Video" does.
    const auto closeAll = [&] {
        page->closeAllVideo();
        for (int c = 0; c < channels; ++c)
            page->onCloseVideo(c);
    };
    // --cycles K: an operator opening and closing every cell K times before the measurement.
    const int cycles = std::clamp(argument(args, QStringLiteral("--cycles"), 0), 0, 1000);
    for (int k = 0; k < cycles; ++k) {
        const quint64 drawnBefore = frames.back()->drawnPictures();
        openAll();
        waitFor([&] { return frames.back()->drawnPictures() > drawnBefore + FrameRate; }, 30000);
        closeAll();
        waitFor([] { return false; }, 1500);
        std::printf("  resident memory after opening and closing %d cells %d times: %.0f MB\n", channels, k + 1,
                    residentMegabytes());
    }
    openAll();
    // Ceiling mount, one panorama strip: the tool bar's button number plus one.
    if (fisheye && !waitFor([&] {
            bool all = true;
            for (int c = 0; c < channels; ++c)
                all = facade->setFishEyeMode(c, 1 + PanoramaShape) > 0 && all;
            return all;
        }, 30000))
        std::fprintf(stderr, "live: not every cell could be set to the panorama\n");
    // Every cell draws before the clock starts.
    if (!waitFor([&] { return std::all_of(frames.begin(), frames.end(), [](CVideoFrame *f) { return f->drawnPictures() > FrameRate; }); },
                 60000))
        std::fprintf(stderr, "live: not every cell drew within a minute; measuring anyway\n");

    std::vector<quint64> first, firstReceived;
    for (CVideoFrame *f : frames) {
        first.push_back(f->drawnPictures());
        firstReceived.push_back(f->receivedPictures());
    }
    // The interface thread's stalls: the longest gap between ticks of a 5 ms timer.
    qint64 longestGapNs = 0;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    long gapsOver20 = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 gap = sinceTick.nsecsElapsed();
        longestGapNs = std::max(longestGapNs, gap);
        gapsOver20 += gap > 20000000 ? 1 : 0;
        sinceTick.restart();
    });
    app.window = page;
    const std::map<QString, double> threadsBefore = threadCpuByKind();
    const double interfaceBefore = threadCpuSeconds();
    const double cpuBefore = cpuSeconds(RUSAGE_SELF);
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    tick.start(TickMs);
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    tick.stop();
    const double elapsed = clock.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds(RUSAGE_SELF) - cpuBefore;
    const double interfaceCpu = threadCpuSeconds() - interfaceBefore;
    std::map<QString, double> threads = threadCpuByKind();
    for (auto &[kind, used] : threads)
        used -= threadsBefore.count(kind) ? threadsBefore.at(kind) : 0.0;
    const double memoryPlaying = residentMegabytes();

    std::printf("live: %d channels of %s at %d pictures/s from devsim into the live grid (%dx%d, cells of %dx%d, "
                "platform %s, renderer threads %s), %.1f s, %d of %d cores kept busy by a CPU burner\n",
                channels, qPrintable(size), FrameRate, page->width(), page->height(), frames[0]->width(),
                frames[0]->height(), qPrintable(QGuiApplication::platformName()),
                qEnvironmentVariableIsSet("LP_NUM_THREADS") ? qgetenv("LP_NUM_THREADS").constData() : "the renderer's own",
                elapsed, load.cores(),
                QThread::idealThreadCount());
    std::printf("  drawn/s = pictures a cell drew per second (the recorder sends %d); not drawn = pictures sent in the "
                "measured time that the cell never drew\n",
                FrameRate);
    const long offered = long(FrameRate * elapsed);
    double low = 1e9, high = 0, sum = 0;
    long dropped = 0;
    for (int c = 0; c < channels; ++c) {
        const long drawn = long(frames[c]->drawnPictures() - first[c]);
        const double rate = drawn / elapsed;
        const long missing = std::max(0L, offered - drawn);
        low = std::min(low, rate);
        high = std::max(high, rate);
        sum += rate;
        dropped += missing;
        std::printf("  channel %2d: %6.2f drawn/s, %5ld not drawn, %6.2f received/s\n", c + 1, rate, missing,
                    (frames[c]->receivedPictures() - firstReceived[c]) / elapsed);
    }
    std::printf("  drawn per second per channel: mean %.2f, lowest %.2f, highest %.2f (target %d)\n", sum / channels,
                low, high, FrameRate);
    std::printf("  dropped pictures: %ld of %ld sent (%.1f%%)\n", dropped, offered * channels,
                100.0 * dropped / std::max(1L, offered * channels));
    const double clientPerChannel = cpu / (channels * elapsed);
    std::printf("  client CPU per channel: %.1f%% of one core (the whole client process: receiving, decoding, "
                "drawing; devsim and the X server not counted)\n",
                100.0 * clientPerChannel);
    std::printf("  interface thread CPU: %.1f%% of one core (its own clock, not the process's)\n",
                100.0 * interfaceCpu / elapsed);
    std::printf("  the client's threads, in cores:");
    for (const auto &[kind, used] : threads)
        std::printf(" %s %.2f;", qPrintable(kind), used / elapsed);
    std::printf("\n");
    std::printf("  window composed %.1f times per second, %.1f ms each on average, longest %.1f ms (every "
                "composition paints the changed cells and draws the whole window)\n",
                app.count / elapsed, app.count ? app.totalNs / 1e6 / app.count : 0.0, app.longestNs / 1e6);
    std::printf("  interface thread longest stall: %.1f ms (longest gap between ticks of a %d ms timer; 40 ms is "
                "one picture at 25/s)\n",
                longestGapNs / 1e6, TickMs);
    std::printf("  stalls over 20 ms: %ld in %.0f s\n", gapsOver20, elapsed);
    quint64 ahead = 0, drawnAll = 0;
    for (CVideoFrame *f : frames) {
        ahead += f->picturesDrawnAhead();
        drawnAll += f->drawnPictures();
    }
    std::printf("  pictures drawn between compositions: %.1f%% (the others are drawn during one)\n",
                100.0 * ahead / std::max<quint64>(1, drawnAll));

    const int grabAt = args.indexOf(QStringLiteral("--grab"));
    if (grabAt >= 0 && grabAt + 1 < args.size() && !page->grab().save(args[grabAt + 1]))
        std::fprintf(stderr, "live: could not save %s\n", qPrintable(args[grabAt + 1]));

    const bool peers = !args.contains(QStringLiteral("--no-ffmpeg"));
    // The stream as the client records it, taken while the cells still play.
    const QString recording = peers && !fisheye ? recordChannel(device) : QString();
    const QString recorded = recording.isEmpty() ? QString() : playableCopy(recording);
    const QSize cell = frames[0]->size();

    closeAll();
    waitFor([] { return false; }, 3000);
    const double memoryAfter = residentMegabytes();
    std::printf("  resident memory: %.0f MB before any video, %.0f MB with %d cells playing, %.0f MB 3 s after "
                "closing them (%+.0f MB against before)\n",
                memoryBefore, memoryPlaying, channels, memoryAfter, memoryAfter - memoryBefore);

    if (fisheye && peers) {
        // Every panorama the cells drew, against the client's whole CPU meanwhile; v360 makes
        // pictures of the cell's size from the camera's.
        quint64 panoramas = 0;
        for (int c = 0; c < channels; ++c)
            panoramas += frames[c]->drawnPictures() - first[c];
        const QSize picture(size.section('x', 0, 0).toInt(), size.section('x', 1, 1).toInt());
        const QSize output = cell * frames[0]->devicePixelRatioF();
        const double v360 = ffmpegV360SecondsPerPicture(picture, output);
        const double perPanorama = panoramas ? cpu / double(panoramas) : 0;
        std::printf("  fisheye: %.2f panoramas drawn per second per cell (target %d); the client %.2f cores in all "
                    "(target 1.0 for one cell)\n",
                    panoramas / elapsed / channels, FrameRate, cpu / elapsed);
        if (v360 > 0 && perPanorama > 0)
            std::printf("  fisheye: client CPU per panorama %.1f ms; ffmpeg v360 fisheye to equirect on one thread "
                        "%.1f ms per picture of %dx%d from %s\n"
                        "  client CPU per panorama / v360's: %.2f (target 1, aim 0.5)\n",
                        1000 * perPanorama, 1000 * v360, output.width() & ~1, output.height() & ~1,
                        qPrintable(size), perPanorama / v360);
    } else if (peers) {
        int pictures = 0;
        const double ffmpegCpu = recorded.isEmpty() ? 0 : ffmpegCpuPerChannel(recorded, &pictures);
        if (ffmpegCpu > 0) {
            std::printf("  ffmpeg -threads 1 decoding channel 1's recorded stream: %.1f%% of one core per channel "
                        "(%d pictures)\n"
                        "  client CPU per channel / ffmpeg's: %.2f (1 would be decoding alone)\n",
                        100.0 * ffmpegCpu, pictures, clientPerChannel / ffmpegCpu);
            // mpv shows the same recording in as many windows of the cell's size, one process each.
            const double above = clientPerChannel - ffmpegCpu;
            double best = 0;
            bool played = false;
            const QList<QPair<QString, QStringList>> modes{
                {QStringLiteral("--vo=gpu --gpu-sw"), {"--vo=gpu", "--gpu-sw"}},
                {QStringLiteral("--vo=x11"), {"--vo=x11"}}};
            for (const auto &mode : modes) {
                const double mpv = mpvCpuPerChannel(recorded, mode.second, channels, cell, std::min(seconds, 10));
                if (mpv <= 0) {
                    std::printf("  mpv %s: did not play (is mpv installed? scripts/install-deps --bench)\n",
                                qPrintable(mode.first));
                    continue;
                }
                std::printf("  mpv %s, %d windows of %dx%d: %.1f%% of one core per channel, %.1f%% above ffmpeg's "
                            "decoding\n",
                            qPrintable(mode.first), channels, cell.width(), cell.height(), 100.0 * mpv,
                            100.0 * (mpv - ffmpegCpu));
                if (!played || mpv - ffmpegCpu < best)
                    best = mpv - ffmpegCpu;
                played = true;
            }
            std::printf("  client above decoding: %.1f%% of one core per channel\n", 100.0 * above);
            if (played && best > 0)
                std::printf("  client above decoding / best mpv: %.2f\n", above / best);
            else
                std::printf("  client above decoding / best mpv: none (no mpv mode played)\n");
        } else {
            std::printf("  ffmpeg comparison skipped: no recording of channel 1\n");
        }
    }

    for (int c = 0; c < channels; ++c)
        facade->createPlayWindow(c, nullptr, 0);
    delete page;
    CModelManager::Uninstance();
    CGlobalLogic::Uninstance();
    devsim.kill();
    devsim.waitForFinished(10000);
    return 0;
}
