#include "Devsim.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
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

constexpr int StartMs = 10000;
constexpr int ControlMs = 5000;
constexpr int Attempts = 5;
constexpr int BindFailure = 3;

} // namespace

Devsim::Devsim()
    : Devsim(Options{})
{
}

Devsim::Devsim(const Options &options)
    : m_options(options)
{
}

Devsim::~Devsim()
{
    kill();
}

bool Devsim::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

bool Devsim::start()
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (startOnce(m_port))
            return true;
        // A port taken meanwhile: a fresh free one the first time, the same one again later.
        QThread::msleep(200);
    }
    return false;
}

bool Devsim::startOnce(quint16 port)
{
    kill();
    m_process = std::make_unique<QProcess>();
    if (m_options.keepLog)
        m_process->setStandardErrorFile(m_state.filePath(QStringLiteral("devsim.log")), QIODevice::Append);
    else
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--port"),     QString::number(port),
                                QStringLiteral("--channels"), QString::number(m_options.channels),
                                QStringLiteral("--devices"),  QString::number(m_options.devices),
                                QStringLiteral("--user"),     m_options.user,
                                QStringLiteral("--password"), m_options.password,
                                QStringLiteral("--state"),    m_state.path(),
                                QStringLiteral("--control"),  QStringLiteral("0"),
                                QStringLiteral("--reboot-ms"), QString::number(m_options.rebootMs),
                                QStringLiteral("--parent-pid"), QString::number(QCoreApplication::applicationPid())};
    if (!m_options.video)
        arguments << QStringLiteral("--no-video");
    m_process->start(binDir() + QStringLiteral("/devsim"), arguments);
    if (!m_process->waitForStarted(StartMs)) {
        m_error = QStringLiteral("devsim did not start: %1").arg(m_process->errorString());
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    while (!output.contains('\n') && clock.elapsed() < StartMs) {
        if (!m_process->waitForReadyRead(100) && m_process->state() != QProcess::Running)
            break;
        output += m_process->readAllStandardOutput();
    }
    const QRegularExpressionMatch ready =
        QRegularExpression(QStringLiteral("devsim ready port=(\\d+) control=(\\d+)")).match(QString::fromLatin1(output));
    if (!ready.hasMatch()) {
        m_error = m_process->state() == QProcess::Running || m_process->exitCode() != BindFailure
            ? QStringLiteral("devsim did not get ready: %1").arg(QString::fromLatin1(output))
            : QStringLiteral("devsim could not bind its port");
        kill();
        return false;
    }
    m_port = quint16(ready.captured(1).toUInt());
    m_controlPort = quint16(ready.captured(2).toUInt());
    return true;
}

void Devsim::kill()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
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
    kill();
    return start();
}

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
        if (::send(fd, line.constData(), size_t(line.size()), MSG_NOSIGNAL) == line.size()) {
            QElapsedTimer clock;
            clock.start();
            while (!answer.contains('\n') && clock.elapsed() < ControlMs) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 100) <= 0)
                    continue;
                char buffer[512];
                const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
                if (n <= 0)
                    break;
                answer.append(buffer, int(n));
            }
        }
    }
    ::close(fd);
    return answer.isEmpty() ? QStringLiteral("ERR no answer") : QString::fromUtf8(answer).trimmed();
}

} // namespace tarvik::test
