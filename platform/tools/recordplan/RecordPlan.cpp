// The record-plan runner: RecordPlan <client user name>, with that user's password as one line on
// standard input (never on the command line, where the process list shows it). The first process
// reads the line, leaves a child in a session of its own and exits 0 once the child runs (1 when
// it could not start, 2 while another runner runs). The child logs in through TulmoClient as that
// user and records the planned channels by their week schedules until "RecordPlan/RunStatus" of
// the application folder's config.ini reads 7; its state goes under that key as well.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QSettings>
#include <QStorageInfo>
#include <QTimer>
#include <QVector>
#include <QtDebug>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AppFolder.h"
#include "OwnerOnlyFile.h"
#include "RecordPlanStatus.h"
#include "RecordVolumeRoot.h"
#include "TulmoClient.h"

namespace {

namespace RecordPlanStatus = tarvik::RecordPlanStatus;

constexpr int PollMs = 200;
constexpr int LoginFailedMs = 3000;
constexpr int DiskCheckMs = 10000;
constexpr qint64 RetryMs = 2000;
constexpr int PlanSlots = 36;
constexpr qint64 GigaByte = 1024LL * 1024 * 1024;
constexpr int NormalKind = 4;
constexpr int SmartKind = 2;
constexpr int AlarmKind = 1;
constexpr int AlarmInput = 1;
constexpr int ExitStarted = 0;
constexpr int ExitFailed = 1;
constexpr int ExitBusy = 2;
constexpr int ExitUsage = 64;

// What a record disk holds and has free. Tests give the disks a size of their own through
// TARVIK_RECORD_DISK_BYTES, the free room being that size less the files below the disk, so
// that both sides of the reserve are met on any machine.
struct DiskRoom
{
    bool valid = false;
    bool readOnly = false;
    qint64 total = 0;
    qint64 available = 0;
};

DiskRoom diskRoom(const QString &disk)
{
    const QStorageInfo storage(disk);
    DiskRoom room{storage.isValid(), storage.isReadOnly(), storage.bytesTotal(), storage.bytesAvailable()};
    bool sized = false;
    const qint64 size = qEnvironmentVariable("TARVIK_RECORD_DISK_BYTES").toLongLong(&sized);
    if (sized && size > 0) {
        qint64 used = 0;
        QDirIterator files(disk, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            files.next();
            used += files.fileInfo().size();
        }
        room.total = size;
        room.available = std::max<qint64>(0, size - used);
    }
    return room;
}

QString settingsFile()
{
    return tarvik::appFolder() + QStringLiteral("/config.ini");
}

// The settings file is made owner-only before its first write, as the program makes it.
void writeStatus(int status)
{
    const QString file = settingsFile();
    tarvik::prepareOwnerOnlyFile(file);
    QSettings s(file, QSettings::IniFormat);
    s.setValue(QLatin1String(tarvik::RunStatusKey), status);
    s.sync();
    if (s.status() != QSettings::NoError)
        qWarning("RecordPlan: cannot write the status %d to %s", status, qPrintable(file));
    else
        qInfo("RecordPlan: status %d", status);
}

int readStatus()
{
    return tarvik::readRunStatus(settingsFile());
}

// Motion, video analysis, human and face detection count as smart alerts.
bool isSmartAlert(int kind)
{
    return kind == 2 || kind == 3 || kind == 8 || kind == 9;
}

struct Channel
{
    tagTulmo_RecordPlanDevice slot;
    tagTulmo_RecordPlanTime week;
    int handle = 0;           // the recording, 0 when none
    qint64 retryAtMs = 0;     // a recording that could not start is tried again then (steady ms)
    QString disk;             // where the recording writes
    // Alarms: which kinds are on now, and when the last of each sort ended (steady ms).
    QVector<int> inputsOn;
    QVector<int> smartOn;
    qint64 inputEndedMs = -1;
    qint64 smartEndedMs = -1;
};

class Runner
{
public:
    Runner(const QByteArray &user, QByteArray password)
        : m_user(user)
        , m_password(std::move(password))
    {
        m_clock.start();
    }

    void start()
    {
        if (Tulmo_Client_Init(0, &Runner::onMessage, this, 0) <= 0) {
            qWarning("RecordPlan: the device library did not start");
            loginFailed();
            return;
        }
        m_initialised = true;
        writeStatus(RecordPlanStatus::LoggingIn);
        const int login = Tulmo_Client_UserLogin(m_user.constData(), m_password.constData(), 0, "");
        m_password.fill('\0');
        m_password.clear();
        if (login <= 0) {
            qWarning("RecordPlan: the login of user %s failed (%d)", m_user.constData(), login);
            loginFailed();
            return;
        }
        m_poll.setInterval(PollMs);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
        if (Tulmo_Client_GetUserPower(Tulmo_Right_Record) <= 0) {
            qWarning("RecordPlan: user %s has no right to record", m_user.constData());
            writeStatus(RecordPlanStatus::NoPower);
            return;
        }
        loadPlan();
        m_recording = true;
        writeStatus(RecordPlanStatus::Running);
    }

private:
    // The page counts "login failed" as running, so the runner ends on its own after a while.
    void loginFailed()
    {
        writeStatus(RecordPlanStatus::LoginFailed);
        QTimer::singleShot(LoginFailedMs, [this] { finish(false); });
    }

    void finish(bool stopping)
    {
        m_poll.stop();
        if (stopping)
            writeStatus(RecordPlanStatus::Stopping);
        for (Channel &c : m_channels)
            stopRecording(c);
        if (m_initialised)
            Tulmo_Client_UnInit();
        m_initialised = false;
        writeStatus(RecordPlanStatus::Stopped);
        QCoreApplication::exit(0);
    }

    void loadPlan()
    {
        const QString userFile = tarvik::appFolder() + QStringLiteral("/data/users/") + QString::fromLocal8Bit(m_user)
            + QStringLiteral("/config.ini");
        QSettings s(userFile, QSettings::IniFormat);
        m_reserveBytes = qint64(std::max(0, s.value(QStringLiteral("RecordPlan/DiskReserveSpace"), 5).toInt())) * GigaByte;
        m_packetMinutes = std::max(1, s.value(QStringLiteral("RecordPlan/FilePacketTime"), 60).toInt());
        m_overwrite = s.value(QStringLiteral("RecordPlan/OverWrite"), true).toBool();
        m_alarmDelayMs = qint64(std::max(0, s.value(QStringLiteral("RecordPlan/AlarmRecordDelayTime"), 10).toInt())) * 1000;
        const QString root = tarvik::cleanVolumeRoot(tarvik::configuredVolumeRoot(settingsFile()));
        for (const QString &disk : s.value(QStringLiteral("RecordPlan/DiskNo")).toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // A disk is a folder name of the volume root, nothing that leads elsewhere.
            if (disk.contains(QLatin1Char('/')) || disk == QLatin1String(".") || disk == QLatin1String(".."))
                continue;
            m_disks << root + QLatin1Char('/') + disk;
        }
        if (m_disks.isEmpty())
            qWarning("RecordPlan: no record disk is set; nothing is recorded");

        QVector<tagTulmo_RecordPlanDevice> planned(PlanSlots);
        std::memset(planned.data(), 0, sizeof(tagTulmo_RecordPlanDevice) * size_t(planned.size()));
        const int count = std::min(PlanSlots, Tulmo_Client_GetAllRecordPlanDevices(planned.data(), 0));
        for (int i = 0; i < count; ++i) {
            Channel c;
            c.slot = planned[i];
            if (c.slot.deviceId <= 0 || c.slot.channel < 0)
                continue;
            std::memset(&c.week, 0, sizeof c.week);
            if (Tulmo_Client_GetRecordPlanTimeByIDandChannel(&c.week, c.slot.deviceId, c.slot.channel) <= 0)
                continue;
            m_channels.append(c);
        }
        checkDisks();
    }

    void poll()
    {
        if (readStatus() == RecordPlanStatus::Stopped) {
            finish(true);
            return;
        }
        if (!m_recording)
            return;
        if (!m_diskCheck.isValid() || m_diskCheck.elapsed() >= DiskCheckMs)
            checkDisks();
        const QDateTime now = QDateTime::currentDateTime();
        for (Channel &c : m_channels)
            follow(c, now);
    }

    // The kinds of the periods of the channel's week that hold this moment.
    static int kindsAt(const tagTulmo_RecordPlanTime &week, const QDateTime &at)
    {
        const Tulmo_RecordPlanDay &day = week.days[at.date().dayOfWeek() % 7];   // Sunday first
        const int second = at.time().msecsSinceStartOfDay() / 1000;
        int kinds = 0;
        for (const auto &period : day.periods) {
            if (second >= period.start && second <= period.end)
                kinds |= period.kinds;
        }
        return kinds;
    }

    bool alarmHolds(const QVector<int> &on, qint64 endedMs) const
    {
        return !on.isEmpty() || (endedMs >= 0 && m_clock.elapsed() - endedMs <= m_alarmDelayMs);
    }

    void follow(Channel &c, const QDateTime &now)
    {
        const int kinds = kindsAt(c.week, now);
        const bool wanted = (kinds & NormalKind) || ((kinds & AlarmKind) && alarmHolds(c.inputsOn, c.inputEndedMs))
            || ((kinds & SmartKind) && alarmHolds(c.smartOn, c.smartEndedMs));
        if (c.handle > 0) {
            char path[512];
            const int state = Tulmo_Client_GetRecordNoWindowState(c.handle, path, sizeof path);
            // An ended recording (device lost, stalled stream, write error) is started again.
            if (!wanted || state <= 0 || c.disk != m_disk)
                stopRecording(c);
        }
        if (wanted && c.handle <= 0 && !m_disk.isEmpty() && m_clock.elapsed() >= c.retryAtMs) {
            const QString folder = m_disk + QStringLiteral("/RecordPlan/%1_%2").arg(c.slot.deviceId).arg(c.slot.channel);
            const int handle = Tulmo_Client_StartRecordNoWindow(c.slot.deviceId, c.slot.channel, c.slot.stream,
                                                                folder.toLocal8Bit().constData(), m_packetMinutes);
            if (handle > 0) {
                c.handle = handle;
                c.disk = m_disk;
            } else {
                // An offline device comes back by the library's reconnect; no need to ask it often.
                c.retryAtMs = m_clock.elapsed() + RetryMs;
            }
        }
    }

    static void stopRecording(Channel &c)
    {
        if (c.handle > 0)
            Tulmo_Client_StopRecordNoWindow(c.handle);
        c.handle = 0;
    }

    // The first disk of the plan with the reserve free, after removing the plan's oldest files
    // where overwriting is on; none when no disk has room.
    void checkDisks()
    {
        m_diskCheck.start();
        QString chosen;
        for (const QString &disk : qAsConst(m_disks)) {
            if (!QFileInfo(disk).isDir())
                continue;
            if (hasRoom(disk) || (m_overwrite && makeRoom(disk))) {
                chosen = disk;
                break;
            }
        }
        // Said once each time the last disk goes, not on every check.
        if (chosen.isEmpty() && !m_disks.isEmpty() && (!m_disk.isEmpty() || !m_disksChecked))
            qWarning("RecordPlan: no record disk has %lld GB free; nothing is recorded", m_reserveBytes / GigaByte);
        m_disk = chosen;
        m_disksChecked = true;
    }

    bool hasRoom(const QString &disk) const
    {
        const DiskRoom room = diskRoom(disk);
        return room.valid && !room.readOnly && room.available >= m_reserveBytes;
    }

    bool makeRoom(const QString &disk)
    {
        const DiskRoom room = diskRoom(disk);
        if (!room.valid || room.total <= m_reserveBytes)
            return false;
        // Oldest first by name: the files are named by their start.
        QStringList files;
        QDir base(disk + QStringLiteral("/RecordPlan"));
        for (const QString &folder : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString &file : QDir(base.filePath(folder)).entryList({QStringLiteral("*.h264")}, QDir::Files))
                files << base.filePath(folder) + QLatin1Char('/') + file;
        }
        std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
            return QFileInfo(a).fileName() < QFileInfo(b).fileName();
        });
        const QStringList open = openFiles();
        for (const QString &file : qAsConst(files)) {
            if (hasRoom(disk))
                return true;
            if (!open.contains(file))
                QFile::remove(file);
        }
        return hasRoom(disk);
    }

    QStringList openFiles() const
    {
        QStringList open;
        for (const Channel &c : m_channels) {
            char path[512];
            if (c.handle > 0 && Tulmo_Client_GetRecordNoWindowState(c.handle, path, sizeof path) == 1)
                open << QDir::cleanPath(QString::fromLocal8Bit(path));
        }
        return open;
    }

    void alarm(long device, int channel, int kind, int status)
    {
        const bool input = kind == AlarmInput;
        if (!input && !isSmartAlert(kind))
            return;
        // An alarm input reports its start as 1, the other kinds theirs as 0.
        const bool on = input ? status == 1 : status == 0;
        for (Channel &c : m_channels) {
            if (c.slot.deviceId != device || c.slot.channel != channel)
                continue;
            QVector<int> &active = input ? c.inputsOn : c.smartOn;
            qint64 &ended = input ? c.inputEndedMs : c.smartEndedMs;
            if (on && !active.contains(kind)) {
                active.append(kind);
            } else if (!on && active.removeAll(kind) > 0 && active.isEmpty()) {
                ended = m_clock.elapsed();
            }
        }
        if (m_recording)
            poll();
    }

    static void onMessage(tagTulmo_MsgType kind, int sub, long device, int p4, int, char *p6, char *, unsigned long,
                          void *user)
    {
        if (kind == Tulmo_Msg_Alarm)
            static_cast<Runner *>(user)->alarm(device, p4, sub, int(reinterpret_cast<quintptr>(p6)));
    }

    const QByteArray m_user;
    QByteArray m_password;
    QTimer m_poll;
    QElapsedTimer m_clock;
    QElapsedTimer m_diskCheck;
    bool m_initialised = false;
    bool m_recording = false;
    QVector<Channel> m_channels;
    QStringList m_disks;
    QString m_disk;
    bool m_disksChecked = false;
    qint64 m_reserveBytes = 0;
    int m_packetMinutes = 60;
    bool m_overwrite = true;
    qint64 m_alarmDelayMs = 10000;
};

// One line, without its line end; false when standard input ends before a line.
bool readPasswordLine(QByteArray *password)
{
    char buffer[256];
    if (!std::fgets(buffer, sizeof buffer, stdin))
        return false;
    size_t n = std::strlen(buffer);
    while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r'))
        --n;
    *password = QByteArray(buffer, int(n));
    std::memset(buffer, 0, sizeof buffer);
    return true;
}

void toNull(int fd, int flags)
{
    const int null = ::open("/dev/null", flags | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, fd);
        ::close(null);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 || !*argv[1] || std::strchr(argv[1], '/') || std::strstr(argv[1], "..")) {
        std::fprintf(stderr, "usage: RecordPlan <client user name>, the password as one line on standard input\n");
        return ExitUsage;
    }
    QByteArray password;
    if (!readPasswordLine(&password)) {
        std::fprintf(stderr, "RecordPlan: no password line on standard input\n");
        return ExitUsage;
    }

    // The first process stays until the runner has its lock, so that its exit status tells.
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return ExitFailed;
    const pid_t child = ::fork();
    if (child < 0)
        return ExitFailed;
    if (child > 0) {
        ::close(ready[1]);
        char answer = 0;
        const ssize_t got = ::read(ready[0], &answer, 1);
        ::close(ready[0]);
        password.fill('\0');
        if (got == 1 && answer == 'R')
            return ExitStarted;
        // The child ended (or found another runner): collect it.
        ::waitpid(child, nullptr, 0);
        return got == 1 && answer == 'B' ? ExitBusy : ExitFailed;
    }

    // The runner: a session of its own, so that it outlives the program that started it.
    ::close(ready[0]);
    ::setsid();
    toNull(STDIN_FILENO, O_RDONLY);
    toNull(STDOUT_FILENO, O_WRONLY);
    QCoreApplication app(argc, argv);
    const QString folder = tarvik::appFolder();
    // Its own log, owner-only, instead of the terminal it left.
    const QByteArray logFile = QFile::encodeName(folder + QStringLiteral("/RecordPlan.log"));
    const int log = ::open(logFile.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (log >= 0) {
        ::dup2(log, STDERR_FILENO);
        ::close(log);
    } else {
        toNull(STDERR_FILENO, O_WRONLY);
    }

    QLockFile lock(folder + QStringLiteral("/RecordPlan.lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) {
        qWarning("RecordPlan: another runner records for this application folder");
        const char busy = 'B';
        (void)::write(ready[1], &busy, 1);
        return ExitBusy;
    }
    Runner runner(QByteArray(argv[1]), std::move(password));
    // Written before the first process ends, so that the page never reads an older state after it.
    writeStatus(RecordPlanStatus::Started);
    const char started = 'R';
    (void)::write(ready[1], &started, 1);
    ::close(ready[1]);
    QTimer::singleShot(0, [&runner] { runner.start(); });
    return app.exec();
}
