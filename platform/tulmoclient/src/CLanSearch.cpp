#include "CLanSearch.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtDebug>
#include <cstring>

#include "CFrameDecoder.h"
#include "CPayload.h"
#include "LinkProtocol.h"

QSet<QHostAddress> CLanSearch::sendProbe(QUdpSocket &socket, const QStringList &targets, quint16 port, int type)
{
    const QByteArray probe = encodeFrame(tlink::SearchProbe, 0, 1, CPayloadWriter().i32(type).data());
    QSet<QHostAddress> asked;
    for (const QString &target : targets) {
        const QHostAddress address(target);
        if (address.isNull()) {
            qWarning("TulmoClient: search target %s is no address", qPrintable(target));
            continue;
        }
        asked.insert(address);
        socket.writeDatagram(probe, address, port);
    }
    return asked;
}

QNetworkDatagram CLanSearch::receive(QUdpSocket &socket)
{
    return socket.receiveDatagram(tlink::HeaderSize + 1024);
}

bool CLanSearch::readAnswer(const QNetworkDatagram &datagram, const QSet<QHostAddress> &asked,
                            Tulmo_LanDeviceInfo *device)
{
    if (!asked.contains(QHostAddress(datagram.senderAddress().toIPv4Address())))
        return false;
    LinkFrame frame;
    QString error;
    if (!CFrameDecoder::decodeDatagram(datagram.data(), &frame, &error)
        || frame.command != (tlink::SearchProbe | tlink::AnswerBit)) {
        qWarning("TulmoClient: a search answer from %s is malformed", qPrintable(datagram.senderAddress().toString()));
        return false;
    }
    CPayloadReader reader(frame.payload);
    const QByteArray record = reader.bytes(int(sizeof(Tulmo_LanDeviceInfo)));
    if (!reader.ok() || record.size() != int(sizeof(Tulmo_LanDeviceInfo)))
        return false;
    std::memcpy(device, record.constData(), sizeof(*device));
    device->name[sizeof(device->name) - 1] = device->ip[sizeof(device->ip) - 1] = '\0';
    device->netmask[sizeof(device->netmask) - 1] = device->gateway[sizeof(device->gateway) - 1] = '\0';
    device->serial[sizeof(device->serial) - 1] = device->mac[sizeof(device->mac) - 1] = '\0';
    device->ipv6Netmask[sizeof(device->ipv6Netmask) - 1] = '\0';
    device->ipv6Address[sizeof(device->ipv6Address) - 1] = '\0';
    device->ipv6Gateway[sizeof(device->ipv6Gateway) - 1] = '\0';
    // A host answers for itself: a record naming another address would send whoever follows it
    // (the device list, the address correction) to a device that never answered.
    const QHostAddress sender(datagram.senderAddress().toIPv4Address());
    if (QHostAddress(QString::fromLatin1(device->ip)) != sender) {
        qWarning("TulmoClient: a search answer from %s gives the address %s: ignored",
                 qPrintable(sender.toString()), QByteArray(device->ip).toPercentEncoding(".:").constData());
        return false;
    }
    return true;
}

QVector<Tulmo_LanDeviceInfo> CLanSearch::search(const QStringList &targets, quint16 port, int timeoutMs, int type,
                                                const std::atomic<bool> &cancelled)
{
    QVector<Tulmo_LanDeviceInfo> found;
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0)) {
        qWarning("TulmoClient: the search cannot open its socket: %s", qPrintable(socket.errorString()));
        return found;
    }
    const QSet<QHostAddress> asked = sendProbe(socket, targets, port, type);
    QSet<QHostAddress> answered;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs && !cancelled) {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(int(qMin<qint64>(50, timeoutMs - clock.elapsed()))))
            continue;
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = receive(socket);
            // A host is one answer, its first, from whichever of its ports the rest come: one that
            // sends from many would otherwise be many devices, and as many moves to try.
            bool v4 = false;
            const quint32 ip4 = datagram.senderAddress().toIPv4Address(&v4);
            const QHostAddress sender = v4 ? QHostAddress(ip4) : datagram.senderAddress();
            Tulmo_LanDeviceInfo device;
            if (answered.contains(sender) || !readAnswer(datagram, asked, &device))
                continue;
            answered.insert(sender);
            found.append(device);
        }
    }
    return found;
}
