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
    QString address() const { return m_listenAddress; }
    quint16 port() const;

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
