/*
 * Takes text commands from local clients and turns them into calls on the simulated devices. Each
 * connection's readyRead leads to serve, which takes whole lines only, passes them to run and
 * writes back the one-line answers. A turn of serve is bounded in time; when lines are left over
 * it queues another turn, and m_resuming keeps a socket from having two queued at once. Commands
 * number the devices from 1. The device pointers are borrowed, so the devices must outlive the
 * server's use of them.
 */
#include "CControlServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include "CSimDevice.h"
#include "LinkProtocol.h"

namespace {

// Commands run for at most this long in one turn of the event loop, so that a flood of them
// never keeps the devices from writing to their clients or answering keep-alives.
constexpr int TurnMs = 10;

// Kept as a single line, since a client reads one line for each answer. It answers an empty line,
// and an unknown command whose device number is valid.
const char Usage[] =
    "ERR commands: cut D | freeze D | stall D | thaw D | refuse D [code [save|open]] | delay D ms [save] | short D bytes"
    " | alarm D kind channel [status] | flood D rate ms repeat|distinct | reboot D | name D channel text | ptz D channel"
    " | status D | media D | quit."
    " alarm: the status as the device sends it, 0 the alarm happened and 1 it stopped; for kind 1 (the external"
    " input) 1 happened and 0 stopped; without a status the alarm happens";

} // namespace

CControlServer::CControlServer(const QVector<CSimDevice *> &devices, QObject *parent)
    : QObject(parent)
    , m_devices(devices)
{
    connect(&m_server, &QTcpServer::newConnection, this, &CControlServer::onNewConnection);
}

// Writes to error only on failure, so the pointer must be valid then. With port 0 the system picks
// a free port, which port() reports.
bool CControlServer::listen(quint16 port, QString *error)
{
    if (m_server.listen(QHostAddress::LocalHost, port))
        return true;
    *error = QStringLiteral("control port %1: %2").arg(port).arg(m_server.errorString());
    return false;
}

void CControlServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so the loop goes on until none is
    // left.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
    }
}

void CControlServer::serve(QTcpSocket *socket)
{
    QElapsedTimer turn;
    turn.start();
    while (socket->canReadLine()) {
        socket->write(run(socket->readLine().trimmed()) + '\n');
        // The time is checked after a command has run, so each turn gets at least one done, and a
        // single slow command can exceed the limit. Without a further whole line there is nothing
        // to resume, and the next readyRead goes on.
        if (turn.elapsed() >= TurnMs && socket->canReadLine()) {
            // New bytes can call serve again while a turn is still queued; without this check each
            // such call could add another timer.
            if (!m_resuming.contains(socket)) {
                m_resuming.insert(socket);
                // The socket may be gone when the timer fires. The raw pointer then serves only as
                // the key to remove, and the guard decides whether to go on. The key is removed
                // first so that serve can queue the next turn.
                QTimer::singleShot(0, this, [this, guard = QPointer<QTcpSocket>(socket), socket] {
                    m_resuming.remove(socket);
                    if (guard)
                        serve(guard);
                });
            }
            return;
        }
    }
    // A line without its end that grew too long is no command.
    if (socket->bytesAvailable() > 4096)
        socket->abort();
}

QByteArray CControlServer::run(const QByteArray &line)
{
    // Two spaces in a row make an empty word: "cut  1" has an empty device number and is answered
    // with an error. value() gives an empty word for a missing one.
    const QList<QByteArray> words = line.split(' ');
    const QByteArray command = words.value(0);
    if (command == "quit") {
        // Queued, so that the OK is handed to the socket before the event loop is told to end.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return "OK";
    }
    bool ok = false;
    const int index = words.value(1).toInt(&ok);
    if (!ok || index < 1 || index > m_devices.size())
        return command.isEmpty() ? QByteArray(Usage) : QByteArray("ERR no device ") + words.value(1);
    CSimDevice *device = m_devices[index - 1];
    // A missing word gives the fallback and leaves the flag as it was. A fallback of -1 fails the
    // range checks of delay, short and flood, which makes those numbers mandatory; for refuse it
    // is a valid code and serves as the default.
    const auto number = [&words](int at, int fallback, bool *valid) {
        if (words.size() <= at)
            return fallback;
        return words[at].toInt(valid);
    };
    bool valid = true;
    if (command == "cut") {
        device->cutConnections();
        device->setLinkCut(true);
    } else if (command == "freeze") {
        device->setFrozen(true);
    } else if (command == "stall") {
        device->setStalled(true);
    } else if (command == "thaw") {
        // Lifts all three states, whichever of cut, freeze and stall set them.
        device->setStalled(false);
        device->setFrozen(false);
        device->setLinkCut(false);
    } else if (command == "refuse") {
        const int code = number(2, -1, &valid);
        const QByteArray which = words.value(3);
        // The value is 0 both for no word and for an unknown one, so the check below looks at the
        // word too: "refuse 1 -3" passes, "refuse 1 -3 play" is an error.
        const quint16 only = which == "save" ? quint16(tlink::SetConfig) : which == "open" ? quint16(tlink::RecordOpen) : 0;
        if (!valid || code > 0 || !(which.isEmpty() || only != 0))
            return "ERR refuse needs a code of 0 or below, then nothing, save or open";
        device->refuseNext(code, only);
    } else if (command == "delay") {
        const int ms = number(2, -1, &valid);
        const QByteArray which = words.value(3);
        if (!valid || ms < 0 || !(which.isEmpty() || which == "save"))
            return "ERR delay needs milliseconds, then nothing or save";
        device->delayNext(ms, which == "save");
    } else if (command == "short") {
        const int bytes = number(2, -1, &valid);
        if (!valid || bytes < 0)
            return "ERR short needs a byte count of 0 or more";
        device->shortenNextRead(bytes);
    } else if (command == "alarm") {
        const int kind = number(2, -1, &valid);
        const int channel = number(3, 0, &valid);
        // The default depends on the kind, because kind 1 counts its status the other way round.
        const int status = number(4, CSimDevice::alarmStartStatus(kind), &valid);
        if (!valid || kind < 0 || (status != 0 && status != 1))
            return "ERR alarm needs kind channel and a status of 0 or 1 (0 happened, 1 stopped; for kind 1 the other"
                   " way round)";
        device->raiseAlarm(kind, channel, status);
    } else if (command == "flood") {
        const int rate = number(2, -1, &valid);
        const int ms = number(3, -1, &valid);
        const QByteArray which = words.value(4);
        if (!valid || rate < 1 || rate > 10000000 || ms < 0 || !(which == "repeat" || which == "distinct"))
            return "ERR flood needs a rate of 1 or more a second, milliseconds, then repeat or distinct";
        device->floodAlarms(rate, ms, which == "distinct");
    } else if (command == "reboot") {
        device->reboot();
    } else if (command == "name") {
        const int channel = number(2, -1, &valid);
        // Joins the split words again so that a name may contain spaces: "name 1 2 Front gate"
        // sets "Front gate".
        const QByteArray name = words.mid(3).join(' ');
        if (!valid || !device->setChannelName(channel, name))
            return "ERR name needs a channel and a text of 1 to 63 bytes";
    } else if (command == "ptz") {
        return device->ptzReport(number(2, -1, &valid)).toUtf8();
    } else if (command == "status") {
        return QByteArray("OK connections=") + QByteArray::number(device->connectionCount()) + " sessions="
            + QByteArray::number(device->sessionCount());
    } else if (command == "media") {
        return device->mediaReport().toUtf8();
    } else {
        return Usage;
    }
    return "OK";
}
