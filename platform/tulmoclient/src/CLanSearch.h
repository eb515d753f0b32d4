#pragma once
// The LAN search: one probe to each listed address on the search port, then the answers that
// arrive within the time-out. Runs on the caller's thread.
#include <QSet>
#include <QStringList>
#include <QVector>
#include <atomic>

#include "TulmoRecords.h"

class QHostAddress;
class QNetworkDatagram;
class QUdpSocket;

class CLanSearch
{
public:
    static QVector<Tulmo_LanDeviceInfo> search(const QStringList &targets, quint16 port, int timeoutMs, int type,
                                               const std::atomic<bool> &cancelled);

    // The pieces a search is made of, for those that wait on the socket themselves: the probe
    // goes to each target that is an address, and the addresses it went to are returned.
    static QSet<QHostAddress> sendProbe(QUdpSocket &socket, const QStringList &targets, quint16 port, int type);
    static QNetworkDatagram receive(QUdpSocket &socket);
    // One device's answer, from an address asked, for the address that sent it; every text ends
    // inside its field.
    static bool readAnswer(const QNetworkDatagram &datagram, const QSet<QHostAddress> &asked,
                           Tulmo_LanDeviceInfo *device);
};
