/*
 * Reads a process's processor time and resident memory from /proc and shows the program's own
 * figures in a small two-row panel. Free functions parse the files; the widget's timer takes a
 * reading about once a second and turns the difference from the previous one into a load. The
 * stored processor seconds and the elapsed clock form one reading and must be renewed together.
 * The static memory query takes a fresh reading and needs no widget.
 */
#include "CSystemState.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QTimerEvent>
#include <unistd.h>

namespace {

// An empty result stands for a file that cannot be opened, for instance because the process has
// ended; the parsers below then report failure.
QByteArray readProcFile(int pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// A result of -1 makes the elapsed time in GetCpuMem negative, which gives a load of 0.
double uptimeSeconds()
{
    QFile file(QStringLiteral("/proc/uptime"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().split(' ').value(0).toDouble();
}

void setTextColour(QLabel *label, const QColor &text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

QLabel *stateLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedHeight(18);
    setTextColour(label, Qt::black);
    return label;
}

} // namespace

namespace {

// utime + stime in ticks and the start time in seconds after boot, from /proc/<pid>/stat.
bool readStat(int pid, double &busyTicks, double &startedSeconds)
{
    const QByteArray stat = readProcFile(pid, "stat");
    // The command name may hold blanks and brackets: the fields start after its last ')'.
    const int nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return false;
    // Skips the bracket and the blank after it, so index 0 is the state field.
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    // After the name: state is field 3 of the whole line, utime 14, stime 15, starttime 22.
    constexpr int first = 3;
    // The start time sits at index 19, so at least 20 fields are needed before any is read.
    if (fields.size() < 22 - first + 1)
        return false;
    bool ok = true;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    busyTicks = fields[14 - first].toDouble(&ok) + fields[15 - first].toDouble();
    startedSeconds = fields[22 - first].toDouble() / ticks;
    return ok && ticks > 0;
}

// The second field of statm counts pages: 1000 pages of 4096 bytes give 4000 KB. A count of 0 is
// treated as a failed reading.
bool residentKilobytes(int pid, unsigned long &residentKB)
{
    const qint64 residentPages = readProcFile(pid, "statm").split(' ').value(1).toLongLong();
    if (residentPages <= 0)
        return false;
    residentKB = (unsigned long)(residentPages * (sysconf(_SC_PAGESIZE) / 1024));
    return true;
}

} // namespace

bool GetProcessUsage(double &cpuSeconds, unsigned long &residentKB, int pid)
{
    double busy = 0, started = 0;
    unsigned long kb = 0;
    // Both readings go into locals first, so the caller's variables stay untouched if either
    // fails.
    if (!readStat(pid, busy, started) || !residentKilobytes(pid, kb))
        return false;
    cpuSeconds = busy / double(sysconf(_SC_CLK_TCK));
    residentKB = kb;
    return true;
}

bool GetCpuMem(float &cpu, unsigned long &memoryMB, int pid)
{
    double busy = 0, started = 0;
    unsigned long residentKB = 0;
    if (!readStat(pid, busy, started) || !residentKilobytes(pid, residentKB))
        return false;
    const double elapsed = uptimeSeconds() - started;
    // Average since the process started: 500 ticks at 100 per second are 5 s, which over 50 s of
    // life is 10 %.
    cpu = elapsed > 0 ? float(busy / double(sysconf(_SC_CLK_TCK)) / elapsed * 100.0) : 0.0f;
    memoryMB = residentKB / 1024;
    return true;
}

// From 2.0 to 2.5 processor seconds within 1 s is 50 %. Several busy threads can take the result
// above 100.
float CSystemState::intervalLoad(double cpuBefore, double cpuNow, double seconds)
{
    if (cpuBefore < 0 || seconds <= 0 || cpuNow < cpuBefore)
        return -1.0f;
    return float((cpuNow - cpuBefore) / seconds * 100.0);
}

CSystemState::CSystemState(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(210, 65);
    auto *layout = new QGridLayout(this);
    layout->setSpacing(0);
    m_pCpuValue = stateLabel(QString(), this);
    m_pMemoryValue = stateLabel(QString(), this);
    layout->addWidget(stateLabel(QStringLiteral("Tarvik ") + tr("CPU State: "), this), 0, 0);
    layout->addWidget(m_pCpuValue, 0, 1);
    layout->addWidget(stateLabel(tr("Memory State: "), this), 1, 0);
    layout->addWidget(m_pMemoryValue, 1, 1);
    m_timerId = startTimer(1000, Qt::CoarseTimer);
    // The first tick already has a reading to compare with.
    unsigned long residentKB = 0;
    // Without a first reading the clock stays invalid, and the first successful tick only sets the
    // starting point.
    if (GetProcessUsage(m_lastCpuSeconds, residentKB, int(getpid())))
        m_lastReading.start();
    else
        m_lastCpuSeconds = -1;
}

CSystemState::~CSystemState()
{
    if (m_timerId >= 0)
        killTimer(m_timerId);
}

unsigned long CSystemState::getMemoryStatus()
{
    float cpu = 0;
    unsigned long memoryMB = 0;
    // The result can be ignored because a failure leaves memoryMB at its 0.
    GetCpuMem(cpu, memoryMB, int(getpid()));
    return memoryMB;
}

void CSystemState::showState(float cpu, unsigned long memoryMB)
{
    // A load that is not a number compares unequal to 0 and so is shown.
    if (cpu == 0.0f || memoryMB == 0)
        return;
    // 899 MB is still black, 900 MB is red.
    setTextColour(m_pMemoryValue, memoryMB < kMemoryLimitMB ? QColor(Qt::black) : QColor(255, 0, 0));
    m_pCpuValue->setText(QStringLiteral("%1 %").arg(QString::number(double(cpu), 'f', 2)));
    m_pMemoryValue->setText(QStringLiteral("%1 Mb").arg(memoryMB));
}

void CSystemState::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId)
        return;
    double cpuSeconds = 0;
    unsigned long residentKB = 0;
    // A failed reading keeps the old starting point, so the next load is averaged over the longer
    // gap.
    if (!GetProcessUsage(cpuSeconds, residentKB, int(getpid())))
        return;
    const double seconds = m_lastReading.isValid() ? m_lastReading.elapsed() / 1000.0 : 0.0;
    const float cpu = intervalLoad(m_lastCpuSeconds, cpuSeconds, seconds);
    m_lastCpuSeconds = cpuSeconds;
    m_lastReading.start();
    if (cpu >= 0)
        showState(cpu, residentKB / 1024);
}
