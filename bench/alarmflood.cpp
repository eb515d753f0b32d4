// An alarm flood the way the interface meets it: a simulated recorder raises alarm-input alarms
// (four channels, on and off) at the given rate, through TulmoClient and the facade into the
// alarm list. Prints the interface thread's longest stall during the flood, the alarm rows and
// the alarms they stand for, and the resident memory before, at the end of and 10 s after it.
//   QT_QPA_PLATFORM=offscreen build/bench/alarmflood [--rate N] [--seconds S]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/CMainIni.h"
#include "BenchLoop.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"

namespace {

using bench::online;
using bench::waitFor;

constexpr int TickMs = 5;
constexpr int BurstMs = 10;

int argument(const QStringList &args, const QString &name, int fallback)
{
    const int at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    qputenv("TARVIK_APP_DIR", folder.path().toLocal8Bit());
    qputenv("ALSOFT_DRIVERS", "null");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rate = std::clamp(argument(args, QStringLiteral("--rate"), 65000), 100, 1000000);
    const int seconds = std::clamp(argument(args, QStringLiteral("--seconds"), 10), 1, 600);

    QProcess devsim;
    devsim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    devsim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/devsim"),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--control"), QStringLiteral("0"),
                  QStringLiteral("--channels"), QStringLiteral("4"), QStringLiteral("--no-video")});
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
    QTcpSocket control;
    control.connectToHost(QStringLiteral("127.0.0.1"), quint16(ports.captured(2).toInt()));
    if (!control.waitForConnected(5000)) {
        std::fprintf(stderr, "alarmflood: no control port\n");
        return 1;
    }
    waitFor([] { return false; }, 1000);
    const double before = residentMb();

    // Bursts every 10 ms from here; the devsim answers "OK" per line and is read and dropped.
    QObject::connect(&control, &QTcpSocket::readyRead, [&] { control.readAll(); });
    qint64 sent = 0;
    QElapsedTimer clock;
    QTimer burst;
    QObject::connect(&burst, &QTimer::timeout, [&] {
        const qint64 due = std::min<qint64>(qint64(rate) * clock.elapsed() / 1000, qint64(rate) * seconds);
        QByteArray lines;
        for (; sent < due; ++sent)
            lines += "alarm 1 1 " + QByteArray::number(sent % 4) + ' ' + QByteArray::number((sent / 4) % 2) + '\n';
        control.write(lines);
    });
    qint64 longestGapNs = 0;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGapNs = std::max(longestGapNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    clock.start();
    sinceTick.start();
    tick.start(TickMs);
    burst.start(BurstMs);
    waitFor([&] { return clock.elapsed() >= seconds * 1000; }, seconds * 1000 + 1000);
    burst.stop();
    const double elapsed = clock.nsecsElapsed() / 1e9;
    const double atEnd = residentMb();
    const qint64 floodGapNs = longestGapNs;
    const int rowsAtEnd = alarms->rowCount();
    waitFor([] { return false; }, 10000);
    tick.stop();
    const double after = residentMb();

    qint64 standFor = 0;
    for (int row = 0; row < alarms->rowCount(); ++row) {
        const QString text = alarms->item(row, 2) ? alarms->item(row, 2)->text() : QString();
        const QRegularExpressionMatch merged = QRegularExpression(QStringLiteral("\\((\\d+) merged\\)")).match(text);
        standFor += merged.hasMatch() ? merged.captured(1).toLongLong() : 1;
    }
    std::printf("alarmflood: %lld alarms asked of devsim in %.1f s (%d/s asked; devsim's control port may send fewer)\n",
                sent, elapsed, rate);
    std::printf("  interface thread longest stall: %.1f ms during the flood, %.1f ms including the 10 s after it "
                "(longest gap between ticks of a %d ms timer)\n",
                floodGapNs / 1e6, longestGapNs / 1e6, TickMs);
    std::printf("  alarm list: %d rows at the end of the flood, %d rows 10 s later standing for %lld alarms (the list "
                "keeps at most %d rows)\n",
                rowsAtEnd, alarms->rowCount(), standFor, CMainIni::_nAlarmInfoNum);
    std::printf("  resident memory: %.0f MB before, %.0f MB at the end of the flood, %.0f MB 10 s later\n", before,
                atEnd, after);

    CModelManager::Uninstance();
    CGlobalLogic::Uninstance();
    devsim.kill();
    devsim.waitForFinished(10000);
    return 0;
}
