#pragma once
// Hosts that answer TulmoClient's LAN search from their own loopback address, on a thread of their
// own: the library's search waits on the caller's thread.
#include <QString>
#include <QThread>
#include <QVector>
#include <memory>

#include "Devsim.h"
#include "LoopbackRelay.h"
#include "TulmoClient.h"

class QUdpSocket;

// A devsim of `count` devices for the link alone (no video), each with the account admin / pw.
tarvik::test::Devsim::Options linkDevices(int count);
// Devices 2 and 3 of such a devsim: device 3 answers the search with device 2's serial, showing a
// key and an account of its own.
tarvik::test::Devsim::Options deviceAndImpostor();

// What a device answers the search with, as far as the library reads it.
Tulmo_LanDeviceInfo searchRecord(const char *serial, const QString &address, quint16 port);

class SearchAnswerer
{
public:
    // Answers each probe that comes to address:port (0: a free port) with `record`, `delayMs`
    // after it.
    SearchAnswerer(const QString &address, quint16 port, const Tulmo_LanDeviceInfo &record, int delayMs = 0);
    // Answers each probe with every record, each from a UDP port of its own (the first from
    // address:port), as a host that sends from many source ports.
    SearchAnswerer(const QString &address, quint16 port, const QVector<Tulmo_LanDeviceInfo> &records,
                   int delayMs = 0);
    ~SearchAnswerer();
    SearchAnswerer(const SearchAnswerer &) = delete;
    SearchAnswerer &operator=(const SearchAnswerer &) = delete;

    // 0 when the address and port could not be had.
    quint16 port() const { return m_port; }

private:
    QThread m_thread;
    std::unique_ptr<QObject> m_context;
    QVector<QUdpSocket *> m_sockets;
    quint16 m_port = 0;
};

// The login proofs sent through the relay, over all its connections.
int loginProofs(const tarvik::test::LoopbackRelay &relay);

// A host that claims a device it is not: it answers the search for `serial` from `ports` UDP source
// ports of `address`, each answer placing the device at a TCP port of its own there, and relays
// every connection to those ports to `target` (an impostor's link).
class HostileHost
{
public:
    HostileHost(const QString &address, const char *serial, int ports, const QString &targetAddress,
                quint16 targetPort);

    // False when the ports could not be had.
    bool ok() const { return m_answerer && m_answerer->port() != 0; }
    // Where the search probe is to go.
    quint16 searchPort() const { return m_answerer ? m_answerer->port() : 0; }
    int connections() const { return m_relay.connections().size(); }
    // The login proofs sent to it, over all connections.
    int proofs() const { return loginProofs(m_relay); }

private:
    tarvik::test::LoopbackRelay m_relay;
    std::unique_ptr<SearchAnswerer> m_answerer;
};
