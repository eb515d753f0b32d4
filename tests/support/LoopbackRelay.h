#pragma once
// A relay on loopback between the code under test and a peer: it listens on 127.0.0.1 (or another
// loopback address) on a free port, forwards every connection to the target and keeps every byte
// of both directions, as one on the path would see them. It runs on a thread of its own, so that blocking calls of the code
// under test still get their answers.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <memory>

namespace tarvik::test {

class LoopbackRelay
{
public:
    struct Connection
    {
        QByteArray toTarget;     // what the connecting side sent
        QByteArray fromTarget;   // what the target answered
        quint16 port = 0;        // the relay's port it came to
    };

    LoopbackRelay(const QString &targetAddress, quint16 targetPort,
                  const QString &listenAddress = QStringLiteral("127.0.0.1"));
    ~LoopbackRelay();
    LoopbackRelay(const LoopbackRelay &) = delete;
    LoopbackRelay &operator=(const LoopbackRelay &) = delete;

    // Listens; false when no port could be had.
    bool start();
    // Listens on that port (a device's forwarded one, say); false when it is taken.
    bool start(quint16 port);
    // Listens on `count` more free ports of the same address, relayed to the same target, as a
    // host with many open ports; false when one could not be had.
    bool listenAlso(int count);
    QString address() const { return m_listenAddress; }
    quint16 port() const;   // the first port listened on
    QVector<quint16> ports() const;

    // What went through so far, one entry per accepted connection, in order.
    QVector<Connection> connections() const;
    // Every byte of every connection, both directions.
    QByteArray allBytes() const;

private:
    class Worker;
    const QString m_listenAddress;
    std::unique_ptr<Worker> m_worker;
};

} // namespace tarvik::test
