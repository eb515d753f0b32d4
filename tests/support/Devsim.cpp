/*
 * Runs devsim as a child process and talks to it over loopback. start() writes the profiles and
 * kept records into the temporary state folder once, then launches the process until it prints the
 * line with its two ports. The main port is remembered, so later starts ask for the same one,
 * while the control port is new each time. control() opens a fresh connection for each command.
 * Calls block the calling thread, within the time limits below.
 */
#include "Devsim.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "TempAppFolder.h"

namespace tarvik::test {

namespace {

// Bounds both the wait for the process to start and the wait for it to end after a kill.
constexpr int StartMs = 10000;
// Each simulated device derives its accounts' login keys before devsim says it is ready: a
// bound for many devices on a loaded, sanitized run, not a time they must keep.
constexpr int ReadyMs = 90000;
// Bounds the wait for a whole answer line, not for each piece of it.
constexpr int ControlMs = 5000;
// A sanitized devsim checks its leaks before it ends.
constexpr int QuitMs = 30000;
// With the 200 ms pause after each failed bind, the retries add at most one second of sleep.
constexpr int Attempts = 5;
// The exit code that startOnce() takes to mean a port in use; other exits before the ready line
// are not retried.
constexpr int BindFailure = 3;

} // namespace

Devsim::Devsim()
    : Devsim(Options{})
{
}

// Launches nothing and writes no file, so options() can still change everything until start().
Devsim::Devsim(const Options &options)
    : m_options(options)
{
}

Devsim::~Devsim()
{
    // Asked to end rather than killed, so that a sanitized devsim checks its leaks at exit (the
    // test's run collects that report); killed only when it does not end in time.
    if (isRunning() && control(QStringLiteral("quit")) == QLatin1String("OK")
        && !m_process->waitForFinished(QuitMs))
        qWarning("devsim did not end within %d ms of its quit command", QuitMs);
    kill();
}

bool Devsim::isRunning() const
{
    // There is no process object before the first start or after kill(). QProcess notices an exit
    // while events are processed or in one of its waitFor calls, so the state can lag a little
    // behind.
    return m_process && m_process->state() == QProcess::Running;
}

// Example: recorder(0, 3, 1, 3) gets type 1 and the network {2, 3}, and its digital channels 0, 1
// and 2 log into devices 2, 3 and 2, each on remote channel 0.
Devsim::Profile Devsim::Profile::recorder(int analog, int digital, int self, int devices)
{
    Profile p;
    p.deviceType = analog > 0 ? 0 : 1;
    p.analog = analog;
    p.digital = digital;
    // Devices count from 1, and the recorder leaves itself out so that it never logs into itself.
    for (int k = 1; k <= devices; ++k) {
        if (k != self)
            p.network.append(k);
    }
    // Channels go round the network in turn. The check for an empty network also guards the
    // modulo: a recorder alone in its process gets no logins.
    for (int d = 0; d < digital && !p.network.isEmpty(); ++d)
        p.digitalLogins.insert(d, {p.network[d % p.network.size()], 0});
    return p;
}

Devsim::Profile Devsim::Profile::camera()
{
    Profile p;
    p.deviceType = 2;
    p.analog = 1;
    return p;
}

Devsim::Profile Devsim::Profile::decoder(int analog, int digital)
{
    Profile p;
    p.deviceType = 3;
    p.analog = analog;
    p.digital = digital;
    return p;
}

Devsim::Profile &Devsim::Profile::setAbility(int byte, bool on)
{
    // Taken out of both lists first, so the last call for a byte wins and the byte is never both
    // set and cleared.
    abilitySet.removeAll(byte);
    abilityClear.removeAll(byte);
    (on ? abilitySet : abilityClear).append(byte);
    return *this;
}

Devsim::Profile &Devsim::Profile::setInt(int type, int channel, int offset, qint64 value)
{
    // Appended, not replaced: setting the same place twice writes two lines, in the order of the
    // calls.
    values.append({type, channel, offset, "i32", QByteArray::number(value)});
    return *this;
}

Devsim::Profile &Devsim::Profile::setByte(int type, int channel, int offset, int value)
{
    values.append({type, channel, offset, "u8", QByteArray::number(value)});
    return *this;
}

Devsim::Profile &Devsim::Profile::setText(int type, int channel, int offset, const QByteArray &text)
{
    // The text goes onto its profile line unchanged, so it must not hold a line break; setBytes()
    // can carry one.
    values.append({type, channel, offset, "text", text});
    return *this;
}

Devsim::Profile &Devsim::Profile::setBytes(int type, int channel, int offset, const QByteArray &bytes)
{
    // Hex keeps zeros and line breaks out of the profile: the bytes 1 and 255 become 01ff.
    values.append({type, channel, offset, "hex", bytes.toHex()});
    return *this;
}

QByteArray Devsim::Profile::text() const
{
    const auto list = [](const QVector<int> &numbers) {
        QByteArrayList words;
        for (int n : numbers)
            words << QByteArray::number(n);
        return words.join(' ');
    };
    QByteArray out = "[device]\n";
    // A negative number means not given, and its key is left out; zero is written.
    const auto line = [&out](const char *key, int value) {
        if (value >= 0)
            out += QByteArray(key) + " = " + QByteArray::number(value) + '\n';
    };
    line("type", deviceType);
    line("analog", analog);
    line("digital", digital);
    line("alarm-in", alarmInputs);
    line("alarm-out", alarmOutputs);
    line("protocol", searchProtocol);
    if (!serial.isEmpty())
        out += "serial = " + serial.toUtf8() + '\n';
    if (!user.isEmpty())
        out += "user = " + user.toUtf8() + '\n';
    // A separate flag rather than a test for empty text, so that a device can be given an empty
    // password of its own.
    if (ownPassword)
        out += "password = " + password.toUtf8() + '\n';
    out += "[ability]\n";
    if (!abilitySet.isEmpty())
        out += "set = " + list(abilitySet) + '\n';
    if (!abilityClear.isEmpty())
        out += "clear = " + list(abilityClear) + '\n';
    out += "[values]\n";
    // Example: setInt(7, AnyChannel, 4, 100) becomes the line "7 * 4 i32 100"; for the device
    // itself the channel is written as -1.
    for (const Value &v : values) {
        const QByteArray channel = v.channel == AnyChannel ? QByteArray("*") : QByteArray::number(v.channel);
        out += QByteArray::number(v.type) + ' ' + channel + ' ' + QByteArray::number(v.offset) + ' ' + v.kind + ' '
            + v.value + '\n';
    }
    if (!network.isEmpty())
        out += "[network]\ndevices = " + list(network) + '\n';
    out += "[digital]\n";
    for (auto it = digitalLogins.cbegin(); it != digitalLogins.cend(); ++it)
        out += QByteArray::number(it.key()) + " = " + QByteArray::number(it->first) + ' '
            + QByteArray::number(it->second) + '\n';
    out += "[fisheye]\n";
    for (auto it = fishEyes.cbegin(); it != fishEyes.cend(); ++it) {
        QByteArrayList lens;
        for (int n : *it)
            lens << QByteArray::number(n);
        out += QByteArray::number(it.key()) + " = " + lens.join(' ') + '\n';
    }
    return out;
}

// Profiles and kept records go into the state folder before the devices first start.
bool Devsim::seedState()
{
    // A short write counts as a failure too, and m_error names the path.
    const auto write = [this](const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            m_error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
        return true;
    };
    for (auto it = m_options.profiles.cbegin(); it != m_options.profiles.cend(); ++it) {
        if (!write(QStringLiteral("%1/device-%2/profile.ini").arg(m_state.path()).arg(it.key()), it->text()))
            return false;
    }
    for (const KeptRecord &record : qAsConst(m_options.kept)) {
        // Named by type and channel, so of two records with the same pair for one device the later
        // one stays.
        if (!write(QStringLiteral("%1/device-%2/records/%3_%4.bin")
                       .arg(m_state.path())
                       .arg(record.device)
                       .arg(record.type)
                       .arg(record.channel),
                   record.bytes))
            return false;
    }
    // Set only once everything is written, so a failed seeding is tried again by the next start.
    // Afterwards profiles and records are not written again, and changes to them in options() have
    // no effect on a restart.
    m_seeded = true;
    return true;
}

bool Devsim::start()
{
    if (!m_seeded && !seedState())
        return false;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // m_port is 0 until a start has succeeded, which asks for a free port; from then on it is
        // the port that clients already know.
        const Start start = startOnce(m_port);
        if (start != Start::PortTaken)
            return start == Start::Ready;
        // A port taken meanwhile: a fresh free one the first time, the same one again later.
        QThread::msleep(200);
    }
    return false;
}

Devsim::Start Devsim::startOnce(quint16 port)
{
    // Ends the previous process first, so that two never share the state folder.
    kill();
    m_process = std::make_unique<QProcess>();
    // Appending keeps the log of earlier runs across restarts.
    if (m_options.keepLog)
        m_process->setStandardErrorFile(m_state.filePath(QStringLiteral("devsim.log")), QIODevice::Append);
    else
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--port"),     QString::number(port),
                                QStringLiteral("--channels"), QString::number(m_options.channels),
                                QStringLiteral("--devices"),  QString::number(m_options.devices),
                                QStringLiteral("--user"),     m_options.user,
                                QStringLiteral("--password-stdin"),
                                QStringLiteral("--state"),    m_state.path(),
                                QStringLiteral("--control"),  QStringLiteral("0"),
                                QStringLiteral("--reboot-ms"), QString::number(m_options.rebootMs),
                                QStringLiteral("--parent-pid"), QString::number(QCoreApplication::applicationPid())};
    if (!m_options.video)
        arguments << QStringLiteral("--no-video");
    m_process->start(binDir() + QStringLiteral("/devsim"), arguments);
    // Not on the command line, where the process list shows it.
    m_process->write(m_options.password.toUtf8() + '\n');
    // Ends devsim's standard input once the pending password line has been written.
    m_process->closeWriteChannel();
    if (!m_process->waitForStarted(StartMs)) {
        m_error = QStringLiteral("devsim did not start: %1").arg(m_process->errorString());
        return Start::Failed;
    }
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    // Waits in slices of 100 ms, so that a process that ends early is noticed soon instead of
    // after the full limit.
    while (!output.contains('\n') && clock.elapsed() < ReadyMs) {
        if (!m_process->waitForReadyRead(100) && m_process->state() != QProcess::Running)
            break;
        output += m_process->readAllStandardOutput();
    }
    // The loop above stops at the first line break, so the ready line has to be the first thing
    // devsim prints on its standard output.
    const QRegularExpressionMatch ready =
        QRegularExpression(QStringLiteral("devsim ready port=(\\d+) control=(\\d+)")).match(QString::fromLatin1(output));
    if (!ready.hasMatch()) {
        // Worked out before kill() discards the process. The exit code counts only once it has
        // ended; one that still runs but never got ready is a plain failure.
        const bool portTaken = m_process->state() != QProcess::Running && m_process->exitCode() == BindFailure;
        m_error = portTaken ? QStringLiteral("devsim could not bind its port")
                            : QStringLiteral("devsim did not get ready: %1").arg(QString::fromLatin1(output));
        kill();
        return portTaken ? Start::PortTaken : Start::Failed;
    }
    m_port = quint16(ready.captured(1).toUInt());
    m_controlPort = quint16(ready.captured(2).toUInt());
    return Start::Ready;
}

void Devsim::kill()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        // Waits until the process is really gone, so that its port and state files are free for
        // the next one.
        m_process->waitForFinished(StartMs);
    }
    m_process.reset();
}

QString Devsim::log() const
{
    QFile file(m_state.filePath(QStringLiteral("devsim.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool Devsim::restart()
{
    // The state folder and m_port stay, so the devices come back at the same address with what
    // they had stored.
    kill();
    return start();
}

QByteArray Devsim::hostKey(int device) const
{
    QFile file(m_state.filePath(QStringLiteral("device-%1/host.key").arg(device)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Devsim::restartWithKey(int device, const QByteArray &key)
{
    // Stopped before its key file changes, so that the running process cannot meet a half-written
    // key.
    kill();
    QFile file(m_state.filePath(QStringLiteral("device-%1/host.key").arg(device)));
    // With the file gone, devsim makes a new key as it starts. A file that is already missing is
    // fine.
    if (key.isEmpty()) {
        if (file.exists() && !file.remove()) {
            m_error = QStringLiteral("cannot remove %1").arg(file.fileName());
            return false;
        }
    } else if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(key) != key.size()
               || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        m_error = QStringLiteral("cannot write %1").arg(file.fileName());
        return false;
    }
    // Flushes the buffered key to disk; otherwise the new process could read an incomplete file.
    file.close();
    return start();
}

// Failures come back as text that starts with ERR, so callers compare the answer and need no
// second check.
QString Devsim::control(const QString &command)
{
    if (!isRunning())
        return QStringLiteral("ERR devsim is not running");
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return QStringLiteral("ERR no socket");
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_port = htons(m_controlPort);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QByteArray answer;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof(to)) == 0) {
        const QByteArray line = command.toUtf8() + '\n';
        // MSG_NOSIGNAL turns a connection closed by devsim into an error here instead of a SIGPIPE
        // that would end the test program.
        if (::send(fd, line.constData(), size_t(line.size()), MSG_NOSIGNAL) == line.size()) {
            QElapsedTimer clock;
            clock.start();
            while (!answer.contains('\n') && clock.elapsed() < ControlMs) {
                pollfd p{fd, POLLIN, 0};
                // Nothing yet, or an interrupted wait: the clock in the loop decides when to give
                // up.
                if (::poll(&p, 1, 100) <= 0)
                    continue;
                char buffer[512];
                const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
                // Closed or failed: what has arrived so far is still returned.
                if (n <= 0)
                    break;
                answer.append(buffer, int(n));
            }
        }
    }
    ::close(fd);
    // A refused connection and a failed send end here as well, with no answer.
    return answer.isEmpty() ? QStringLiteral("ERR no answer") : QString::fromUtf8(answer).trimmed();
}

} // namespace tarvik::test
