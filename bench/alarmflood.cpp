// An alarm flood the way the interface meets it: a simulated recorder raises alarm-input alarms
// at the given rate (its own flood, so the control port's speed does not limit it), through
// TulmoClient and the facade into the alarm list, which the alarm page shows. Two floods, one
// after the other: repeats (the inputs on and off in turn) and distinct alarms (no two alike).
// For each it prints the interface thread's longest stall during the flood, in the 30 s after
// it and in 2 s before it, the alarms that reached the client, the rows listed and the alarms dropped, and the
// resident memory before, at its peak and 30 s after the flood.
// Then, under a display with OpenGL, the operator's screen: four live cells of the recorder
// playing beside the alarm list, the list shown and then hidden behind the cells (another page),
// each time the longest stall for as long as a flood lasts without one and during each flood,
// and the pictures the cells drew per second meanwhile.
//   QT_QPA_PLATFORM=offscreen build/bench/alarmflood [--rate N] [--seconds S] [--only repeat|distinct]
//   xvfb-run -a -s '-screen 0 1600x900x24' build/bench/alarmflood [--rate N] [--seconds S] [--only live]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

#include "BenchLoop.h"
#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/CVideoWnd.h"
#include "app/StartUp.h"
#include "client/CAlarmInfoWidget.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "BenchArgs.h"

namespace {

using bench::argument;
using bench::online;
using bench::residentMegabytes;
using bench::waitFor;

constexpr int TickMs = 5;
constexpr int AfterMs = 30000;

// What the rows of the list stand for: alarms listed (with their merged repeats) and dropped.
struct Listed
{
    int rows = 0;
    qint64 alarms = 0;
    qint64 dropped = 0;
};

Listed listed(QStandardItemModel *model)
{
    static const QRegularExpression merged(QStringLiteral("\\((\\d+) merged\\)$"));
    static const QRegularExpression dropped(QStringLiteral("^(\\d+) alarms dropped$"));
    Listed l;
    l.rows = model->rowCount();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString text = model->index(row, 2).data().toString();
        if (const QRegularExpressionMatch m = dropped.match(text); m.hasMatch())
            l.dropped += m.captured(1).toLongLong();
        else if (const QRegularExpressionMatch m = merged.match(text); m.hasMatch())
            l.alarms += m.captured(1).toLongLong();
        else
            ++l.alarms;
    }
    return l;
}

qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The longest gap between ticks of a precise timer on the interface thread, how much of it the
// thread itself ran (the rest it waited: for a core, or for a lock), and the highest resident
// memory seen on those ticks.
class StallWatch
{
public:
    StallWatch()
    {
        m_tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            const qint64 gap = m_since.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            if (gap > m_longestNs) {
                m_longestNs = gap;
                m_longestCpuNs = cpu - m_cpuSince;
            }
            m_since.restart();
            m_cpuSince = cpu;
            if (++m_ticks % 20 == 0)
                m_peakMb = std::max(m_peakMb, residentMegabytes());
        });
    }
    void start()
    {
        m_longestNs = m_longestCpuNs = 0;
        m_peakMb = residentMegabytes();
        m_since.start();
        m_cpuSince = threadCpuNs();
        m_tick.start(TickMs);
    }
    // The longest gap so far, and a new watch from here; `ranMs` takes what of it the thread ran.
    double takeLongestMs(double *ranMs = nullptr)
    {
        if (m_since.nsecsElapsed() > m_longestNs) {
            m_longestNs = m_since.nsecsElapsed();
            m_longestCpuNs = threadCpuNs() - m_cpuSince;
        }
        const double ms = m_longestNs / 1e6;
        if (ranMs)
            *ranMs = m_longestCpuNs / 1e6;
        m_longestNs = m_longestCpuNs = 0;
        return ms;
    }
    double peakMb() const { return std::max(m_peakMb, residentMegabytes()); }
    void stop() { m_tick.stop(); }

private:
    QTimer m_tick;
    QElapsedTimer m_since;
    qint64 m_cpuSince = 0;
    qint64 m_longestNs = 0;
    qint64 m_longestCpuNs = 0;
    qint64 m_ticks = 0;
    double m_peakMb = 0;
};

constexpr int LiveCells = 4;
constexpr int FrameRate = 25;
// After a flood on the operator's screen: time for the alarms still on their way.
constexpr int DrainMs = 5000;

// What one stretch of the operator's screen showed: the longest stall and what of it the
// interface thread ran, the pictures drawn and the interface thread's own CPU.
struct Stretch
{
    double stallMs = 0;
    double stallRanMs = 0;
    double picturesPerCell = 0; // per second
    double interfaceCpu = 0;    // share of a core
};

// The operator's screen: the live page's display area with four cells of the recorder playing,
// the alarm list page beside it. For the list shown and for it hidden behind the cells, the same
// time without a flood and during each flood; prints the longest stall of each and what the
// flood added to it. Returns false when the cells never played.
bool runOnTheOperatorsScreen(CGlobalLogic *facade, long device, QTcpSocket &control, int rate, int seconds,
                             const QStringList &floods)
{
    QWidget screen;
    auto *layout = new QHBoxLayout(&screen);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *display = new CDisplayWidget(nullptr, WND_TYPE_REALPLAY, 0, LiveCells);
    auto *list = new CAlarmInfoWidget;
    layout->addWidget(display, 3);
    layout->addWidget(list, 2);
    screen.resize(1600, 900);
    screen.show();
    waitFor([] { return false; }, 1000);
    std::vector<CVideoFrame *> frames;
    for (int c = 0; c < LiveCells; ++c) {
        frames.push_back(static_cast<CVideoFrame *>(display->grid()->GetHWND(c)));
        facade->startRealPlay(device, c, c, 0);
        display->onOpenVideo(c, device | (long(c) << 24));
    }
    if (!waitFor([&] { return std::all_of(frames.begin(), frames.end(), [](CVideoFrame *f) { return f->drawnPictures() > FrameRate; }); },
                 60000)) {
        std::fprintf(stderr, "alarmflood: the live cells did not play within a minute\n");
        return false;
    }
    const auto drawn = [&] {
        quint64 n = 0;
        for (CVideoFrame *f : frames)
            n += f->drawnPictures();
        return n;
    };
    StallWatch watch;
    const auto stretch = [&](const QString &flood) {
        CModelManager::Instance()->onClearList();
        waitFor([] { return false; }, 1000);
        const quint64 drawnBefore = drawn();
        const qint64 cpuBefore = threadCpuNs();
        watch.start();
        QElapsedTimer clock;
        clock.start();
        if (!flood.isEmpty())
            control.write(QStringLiteral("flood 1 %1 %2 %3\n").arg(rate).arg(seconds * 1000).arg(flood).toLatin1());
        waitFor([&] { return clock.elapsed() >= seconds * 1000; }, seconds * 1000 + 1000);
        Stretch s;
        s.stallMs = watch.takeLongestMs(&s.stallRanMs);
        s.picturesPerCell = (drawn() - drawnBefore) / double(LiveCells) / (clock.elapsed() / 1000.0);
        s.interfaceCpu = (threadCpuNs() - cpuBefore) / 1e6 / clock.elapsed();
        watch.stop();
        if (!flood.isEmpty())
            waitFor([] { return false; }, DrainMs);
        return s;
    };
    for (const bool shown : {true, false}) {
        list->setVisible(shown);
        const Stretch quiet = stretch(QString());
        std::printf("alarmflood on the operator's screen: %d live cells playing, the alarm list %s\n", LiveCells,
                    shown ? "shown beside them" : "hidden behind them (another page)");
        std::printf("  without a flood: longest stall %.1f ms in %d s (the interface thread ran %.1f ms of it), "
                    "%.1f pictures/s drawn per cell, interface thread %.1f %% of a core\n",
                    quiet.stallMs, seconds, quiet.stallRanMs, quiet.picturesPerCell, 100 * quiet.interfaceCpu);
        for (const QString &kind : floods) {
            const Stretch flooded = stretch(kind);
            std::printf("  %s alarms, %d/s for %d s: longest stall %.1f ms (%+.1f ms; it ran %.1f ms of it), %.1f "
                        "pictures/s drawn per cell, interface thread %.1f %% of a core\n",
                        qPrintable(kind), rate, seconds, flooded.stallMs, flooded.stallMs - quiet.stallMs,
                        flooded.stallRanMs, flooded.picturesPerCell, 100 * flooded.interfaceCpu);
        }
        std::fflush(stdout);
    }
    display->closeAllVideo();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does first: the live cells draw with Mesa's threads chosen so.
    tarvik::chooseSoftwareRendererThreads();
    QTemporaryDir folder;
    qputenv("TARVIK_APP_DIR", folder.path().toLocal8Bit());
    qputenv("ALSOFT_DRIVERS", "null");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The pages wear the program's skin, as on the operator's screen.
    QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/skin"), folder.path() + QStringLiteral("/skin"));
    if (!CStyleManager::applyStyleSheet())
        std::fprintf(stderr, "alarmflood: the program's skin was not found; the pages are measured without it\n");
    const QStringList args = app.arguments();
    const int rate = std::clamp(argument(args, QStringLiteral("--rate"), 65000), 100, 1000000);
    const int seconds = std::clamp(argument(args, QStringLiteral("--seconds"), 10), 1, 600);
    const QString only = argument(args, QStringLiteral("--only"), QString());
    const QStringList kinds = {QStringLiteral("repeat"), QStringLiteral("distinct")};
    QStringList floods = kinds.contains(only) ? QStringList{only} : only == QLatin1String("live") ? QStringList() : kinds;
    // The live cells need a display that draws OpenGL.
    const bool onScreen = QGuiApplication::platformName() != QLatin1String("offscreen");
    const bool live = only == QLatin1String("live") || (!kinds.contains(only) && onScreen);
    if (live && !onScreen) {
        std::fprintf(stderr, "alarmflood: the operator's screen needs a display (xvfb-run), not the offscreen platform\n");
        return 1;
    }

    QStringList devsimArgs{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--control"),
                           QStringLiteral("0"), QStringLiteral("--channels"), QString::number(LiveCells)};
    if (!live)
        devsimArgs << QStringLiteral("--no-video");
    QProcess devsim;
    devsim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    devsim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/devsim"), devsimArgs);
    QByteArray ready;
    while (!ready.contains('\n') && devsim.waitForReadyRead(60000))
        ready += devsim.readAllStandardOutput();
    const QRegularExpressionMatch ports =
        QRegularExpression(QStringLiteral("port=(\\d+) control=(\\d+)")).match(QString::fromLatin1(ready));
    if (!ports.hasMatch()) {
        std::fprintf(stderr, "alarmflood: devsim did not start\n");
        return 1;
    }

    CGlobalLogic *facade = CGlobalLogic::Instance();
    CModelManager::Instance();
    if (facade->userLogin(QStringLiteral("admin"), QString(), 0, QString()) <= 0) {
        std::fprintf(stderr, "alarmflood: the local login failed\n");
        return 1;
    }
    CMainIni::EnableIOAlarm(true);
    const long group = facade->addGroup(QStringLiteral("bench"));
    const long device = facade->addDevice(group, 0, QStringLiteral("127.0.0.1"), ports.captured(1).toInt(), QString(),
                                          QStringLiteral("admin"), QString(), QStringLiteral("bench"), 0, 4, 0, 1);
    if (device <= 0 || !waitFor([&] { return online(facade, device); }, 15000)) {
        std::fprintf(stderr, "alarmflood: the simulated recorder did not log in\n");
        return 1;
    }
    QStandardItemModel *alarms = CModelManager::Instance()->getModel(ModelAlarmList);
    auto page = std::make_unique<CAlarmInfoWidget>();
    page->resize(1200, 800);
    page->show();
    QTcpSocket control;
    control.connectToHost(QStringLiteral("127.0.0.1"), quint16(ports.captured(2).toInt()));
    if (!control.waitForConnected(5000)) {
        std::fprintf(stderr, "alarmflood: no control port\n");
        return 1;
    }
    QObject::connect(&control, &QTcpSocket::readyRead, [&] { control.readAll(); });
    waitFor([] { return false; }, 2000);

    StallWatch watch;
    for (const QString &kind : qAsConst(floods)) {
        CModelManager::Instance()->onClearList();
        waitFor([] { return false; }, 1000);
        const double before = residentMegabytes();
        // The stalls of this machine without a flood, to read the others against.
        watch.start();
        waitFor([] { return false; }, 2000);
        const double quietStall = watch.takeLongestMs();
        QElapsedTimer clock;
        clock.start();
        control.write(QStringLiteral("flood 1 %1 %2 %3\n").arg(rate).arg(seconds * 1000).arg(kind).toLatin1());
        waitFor([&] { return clock.elapsed() >= seconds * 1000; }, seconds * 1000 + 1000);
        const double floodStall = watch.takeLongestMs();
        const Listed atEnd = listed(alarms);
        waitFor([] { return false; }, AfterMs);
        const double afterStall = watch.takeLongestMs();
        const double peak = watch.peakMb();
        const double after = residentMegabytes();
        watch.stop();
        const Listed l = listed(alarms);
        std::printf("alarmflood, %s alarms: %d/s asked of devsim for %d s\n", qPrintable(kind), rate, seconds);
        std::printf("  reached the client: %lld alarms (%.0f/s): %lld listed in %d rows (%d at the end of the "
                    "flood), %lld dropped\n",
                    static_cast<long long>(l.alarms + l.dropped), (l.alarms + l.dropped) / double(seconds),
                    static_cast<long long>(l.alarms), l.rows, atEnd.rows, static_cast<long long>(l.dropped));
        std::printf("  interface thread longest stall: %.1f ms during the flood, %.1f ms in the %d s after it, "
                    "%.1f ms in 2 s before it (longest gap between ticks of a %d ms timer)\n",
                    floodStall, afterStall, AfterMs / 1000, quietStall, TickMs);
        std::printf("  resident memory: %.0f MB before, %.0f MB at the peak, %.0f MB %d s after the flood "
                    "(%+.1f MB)\n",
                    before, peak, after, AfterMs / 1000, after - before);
        std::fflush(stdout);
    }

    // The operator's screen has an alarm list of its own.
    page.reset();
    const bool played = !live || runOnTheOperatorsScreen(facade, device, control, rate, seconds, kinds);

    CModelManager::Uninstance();
    CGlobalLogic::Uninstance();
    devsim.kill();
    devsim.waitForFinished(10000);
    return played ? 0 : 1;
}
