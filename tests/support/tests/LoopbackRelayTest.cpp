// The loopback relay forwards both ways, keeps what it forwarded per connection and passes a
// close on.
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include "LoopbackRelay.h"

namespace {

TEST(LoopbackRelayTest, ForwardsBothWaysAndKeepsEveryByte)
{
    // A target that answers each piece with "echo:" before it, and hangs up on "bye".
    QTcpServer target;
    ASSERT_TRUE(target.listen(QHostAddress::LocalHost));
    QObject::connect(&target, &QTcpServer::newConnection, [&target] {
        QTcpSocket *peer = target.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer] {
            const QByteArray bytes = peer->readAll();
            peer->write("echo:" + bytes);
            if (bytes.endsWith("bye"))
                peer->disconnectFromHost();
        });
    });
    tarvik::test::LoopbackRelay relay(QStringLiteral("127.0.0.1"), target.serverPort());
    ASSERT_TRUE(relay.start());
    ASSERT_NE(relay.port(), 0);

    QTcpSocket first, second;
    QByteArray heard[2];
    QTcpSocket *clients[] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        QObject::connect(clients[i], &QTcpSocket::readyRead, [&heard, clients, i] { heard[i] += clients[i]->readAll(); });
        clients[i]->connectToHost(relay.address(), relay.port());
        // Sent at once: the relay holds it until the target takes it.
        clients[i]->write(i == 0 ? QByteArray("hello") : QByteArray(100000, 'x'));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard[0] == "echo:hello" && heard[1].count('x') == 100000; }, 20000));
    first.write("bye");
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.state() == QAbstractSocket::UnconnectedState; }, 20000))
        << "the target's close reaches the client";
    EXPECT_EQ(second.state(), QAbstractSocket::ConnectedState);

    const QVector<tarvik::test::LoopbackRelay::Connection> seen = relay.connections();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].toTarget, QByteArray("hellobye"));
    EXPECT_EQ(seen[0].fromTarget, QByteArray("echo:helloecho:bye"));
    EXPECT_EQ(seen[1].toTarget, QByteArray(100000, 'x'));
    EXPECT_EQ(seen[1].fromTarget, heard[1]);
    EXPECT_EQ(relay.allBytes().size(), seen[0].toTarget.size() + seen[0].fromTarget.size() + 100000 + heard[1].size());
}

// A relay on several ports, as a host with many open ones: each leads to the target, and each
// connection says which port it came to.
TEST(LoopbackRelayTest, ListensOnEveryPortItWasGiven)
{
    QTcpServer target;
    ASSERT_TRUE(target.listen(QHostAddress::LocalHost));
    QObject::connect(&target, &QTcpServer::newConnection, [&target] {
        QTcpSocket *peer = target.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer] { peer->write("echo:" + peer->readAll()); });
    });
    tarvik::test::LoopbackRelay relay(QStringLiteral("127.0.0.1"), target.serverPort(), QStringLiteral("127.0.0.9"));
    ASSERT_TRUE(relay.start());
    ASSERT_TRUE(relay.listenAlso(2));
    const QVector<quint16> ports = relay.ports();
    ASSERT_EQ(ports.size(), 3);
    EXPECT_EQ(ports[0], relay.port());
    EXPECT_EQ(QSet<quint16>(ports.cbegin(), ports.cend()).size(), 3);

    QTcpSocket clients[3];
    QByteArray heard[3];
    for (int i = 0; i < 3; ++i) {
        QObject::connect(&clients[i], &QTcpSocket::readyRead, [&heard, &clients, i] { heard[i] += clients[i].readAll(); });
        clients[i].connectToHost(relay.address(), ports[i]);
        ASSERT_TRUE(clients[i].waitForConnected(5000)) << i;
        clients[i].write(QByteArray::number(i));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !heard[i].isEmpty(); }, 20000)) << i;
    }
    const QVector<tarvik::test::LoopbackRelay::Connection> seen = relay.connections();
    ASSERT_EQ(seen.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(heard[i], "echo:" + QByteArray::number(i)) << i;
        EXPECT_EQ(seen[i].port, ports[i]) << i;
    }
}

} // namespace
