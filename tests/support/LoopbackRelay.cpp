/*
 * Passes TCP bytes between accepted sockets and one fixed target and records both directions.
 * LoopbackRelay checks the listening address and leaves the rest to Worker, whose servers and
 * sockets are created, used and deleted on the worker's thread. Opening ports and shutting down
 * cross to that thread by blocking calls, while the port list and the captures are shared under
 * m_mutex. Each accepted connection gets a socket pair and an index into the captures; the pair's
 * signals move the data until either end closes.
 */
#include "LoopbackRelay.h"

#include <QHostAddress>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <utility>

namespace tarvik::test {

// Lives on the relay's thread; the captures are read from the test's thread under the lock.
class LoopbackRelay::Worker : public QObject
{
public:
    Worker(const QString &address, quint16 port)
        : m_address(address)
        , m_port(port)
    {
        m_thread.setObjectName(QStringLiteral("LoopbackRelay"));
        // From here on, functions invoked on this object run in m_thread's event loop.
        moveToThread(&m_thread);
        m_thread.start();
    }

    ~Worker() override
    {
        // Servers have to be deleted on the thread they live on, while its event loop still runs;
        // their child sockets go with them.
        QMetaObject::invokeMethod(this, [this] {
            qDeleteAll(std::exchange(m_servers, {}));
        }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        // Destroying a QThread that still runs aborts the program, so the thread must have ended
        // before the member goes.
        m_thread.wait();
    }

    bool listen(const QString &address, quint16 port)
    {
        bool ok = false;
        // The caller waits until this has run, so ok and address can be captured by reference.
        // Called from the relay's own thread it would deadlock.
        QMetaObject::invokeMethod(this, [this, &ok, &address, port] {
            auto *server = new QTcpServer;
            QObject::connect(server, &QTcpServer::newConnection, this, [this, server] { accept(server); });
            ok = server->listen(QHostAddress(address), port);
            if (!ok) {
                delete server;
                return;
            }
            m_servers.append(server);
            QMutexLocker lock(&m_mutex);
            // For a requested port 0 the system picks a free one, and serverPort() gives the real
            // number.
            m_listening.append(server->serverPort());
        }, Qt::BlockingQueuedConnection);
        return ok;
    }

    QVector<quint16> ports() const
    {
        QMutexLocker lock(&m_mutex);
        return m_listening;
    }

    QVector<Connection> captures() const
    {
        QMutexLocker lock(&m_mutex);
        return m_captures;
    }

private:
    void accept(QTcpServer *server)
    {
        while (QTcpSocket *near = server->nextPendingConnection()) {
            // As children of the server, both sockets are deleted with it if they are still open
            // when the relay ends.
            near->setParent(server);
            auto *far = new QTcpSocket(server);
            int index;
            {
                QMutexLocker lock(&m_mutex);
                // Captures are only appended, so the index stays right, where a reference could
                // dangle once the vector grows. The third connection gets index 2.
                index = m_captures.size();
                m_captures.append(Connection());
                m_captures.last().port = server->serverPort();
            }
            // What comes before the target answers waits in the near socket.
            const auto pass = [this, index](QTcpSocket *from, QTcpSocket *to, bool toTarget) {
                // Returning before readAll() leaves the bytes in the source socket; for the near
                // socket, the connected signal below calls this again to fetch them.
                if (to->state() != QAbstractSocket::ConnectedState)
                    return;
                const QByteArray bytes = from->readAll();
                {
                    QMutexLocker lock(&m_mutex);
                    (toTarget ? m_captures[index].toTarget : m_captures[index].fromTarget).append(bytes);
                }
                to->write(bytes);
            };
            // The other socket of the pair is the context object, so the connection ends with it
            // and the lambda never touches a deleted socket.
            QObject::connect(near, &QTcpSocket::readyRead, far, [=] { pass(near, far, true); });
            QObject::connect(far, &QTcpSocket::connected, near, [=] { pass(near, far, true); });
            QObject::connect(far, &QTcpSocket::readyRead, near, [=] { pass(far, near, false); });
            // Either end closing closes the other, after what it still had to say.
            // A socket goes only once it is closed: deleted while closing, it drops what it still writes.
            const auto closeBoth = [near, far] {
                for (QTcpSocket *socket : {near, far}) {
                    socket->disconnectFromHost();
                    if (socket->state() == QAbstractSocket::UnconnectedState)
                        socket->deleteLater();
                    else
                        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                }
            };
            QObject::connect(near, &QTcpSocket::disconnected, far, [=] { pass(near, far, true); closeBoth(); });
            QObject::connect(far, &QTcpSocket::disconnected, near, [=] { pass(far, near, false); closeBoth(); });
            // A closing target reports its error before it is disconnected: what it said comes first.
            QObject::connect(far, &QTcpSocket::errorOccurred, near, [=] { pass(far, near, false); closeBoth(); });
            far->connectToHost(m_address, m_port);
        }
    }

    const QString m_address;
    const quint16 m_port;
    QThread m_thread;
    // Touched only on the relay's thread, so it needs no lock.
    QVector<QTcpServer *> m_servers;
    mutable QMutex m_mutex;
    QVector<quint16> m_listening;   // under m_mutex
    QVector<Connection> m_captures;
};

LoopbackRelay::LoopbackRelay(const QString &targetAddress, quint16 targetPort, const QString &listenAddress)
    : m_listenAddress(listenAddress)
    , m_worker(std::make_unique<Worker>(targetAddress, targetPort))
{
}

LoopbackRelay::~LoopbackRelay() = default;

bool LoopbackRelay::start()
{
    // Never anything but loopback.
    if (!QHostAddress(m_listenAddress).isLoopback())
        return false;
    return m_worker->listen(m_listenAddress, 0);
}

bool LoopbackRelay::start(quint16 port)
{
    if (!QHostAddress(m_listenAddress).isLoopback())
        return false;
    return m_worker->listen(m_listenAddress, port);
}

bool LoopbackRelay::listenAlso(int count)
{
    if (!QHostAddress(m_listenAddress).isLoopback())
        return false;
    // Stops at the first failure; the ports opened before it keep listening.
    for (int i = 0; i < count; ++i) {
        if (!m_worker->listen(m_listenAddress, 0))
            return false;
    }
    return true;
}

quint16 LoopbackRelay::port() const
{
    // Gives 0 while no port is open.
    return m_worker->ports().value(0);
}

QVector<quint16> LoopbackRelay::ports() const
{
    return m_worker->ports();
}

QVector<LoopbackRelay::Connection> LoopbackRelay::connections() const
{
    return m_worker->captures();
}

QByteArray LoopbackRelay::allBytes() const
{
    // Joined by connection, not by time: one that sent "ab" and got "cd", then one that sent "ef",
    // give "abcdef".
    QByteArray all;
    for (const Connection &c : connections())
        all += c.toTarget + c.fromTarget;
    return all;
}

} // namespace tarvik::test
