#include "SearchAnswerer.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <cstring>

#include "CFrameDecoder.h"
#include "CPayload.h"
#include "LinkProtocol.h"

tarvik::test::Devsim::Options linkDevices(int count)
{
    tarvik::test::Devsim::Options options = tarvik::test::Devsim::withoutVideo();
    options.devices = count;
    options.password = QStringLiteral("pw");
    return options;
}

tarvik::test::Devsim::Options deviceAndImpostor()
{
    tarvik::test::Devsim::Options options = linkDevices(3);
    options.profiles[3].serial = QStringLiteral("TVRK51A002");
    options.profiles[3].password = QStringLiteral("not the operator's");
    options.profiles[3].ownPassword = true;
    return options;
}

Tulmo_LanDeviceInfo searchRecord(const char *serial, const QString &address, quint16 port)
{
    Tulmo_LanDeviceInfo record;
    std::memset(&record, 0, sizeof record);
    qstrncpy(record.serial, serial, sizeof record.serial);
    qstrncpy(record.ip, address.toLatin1().constData(), sizeof record.ip);
    qstrncpy(record.name, "answerer", sizeof record.name);
    record.tcpPort = port;
    return record;
}

SearchAnswerer::SearchAnswerer(const QString &address, quint16 port, const Tulmo_LanDeviceInfo &record, int delayMs)
    : SearchAnswerer(address, port, QVector<Tulmo_LanDeviceInfo>{record}, delayMs)
{
}

SearchAnswerer::SearchAnswerer(const QString &address, quint16 port, const QVector<Tulmo_LanDeviceInfo> &records,
                               int delayMs)
    : m_context(new QObject)
{
    m_context->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, address, port, records, delayMs] {
            QVector<QByteArray> answers;
            for (const Tulmo_LanDeviceInfo &record : records) {
                auto *socket = new QUdpSocket(m_context.get());
                if (!socket->bind(QHostAddress(address), m_sockets.isEmpty() ? port : 0)) {
                    qDeleteAll(std::exchange(m_sockets, {}));
                    delete socket;
                    return;
                }
                m_sockets.append(socket);
                answers.append(QByteArray(reinterpret_cast<const char *>(&record), sizeof record));
            }
            if (m_sockets.isEmpty())
                return;
            m_port = m_sockets.first()->localPort();
            QUdpSocket *listener = m_sockets.first();
            QObject::connect(listener, &QUdpSocket::readyRead, m_context.get(), [this, listener, answers, delayMs] {
                while (listener->hasPendingDatagrams()) {
                    const QNetworkDatagram probe = listener->receiveDatagram();
                    LinkFrame frame;
                    QString error;
                    if (!CFrameDecoder::decodeDatagram(probe.data(), &frame, &error)
                        || frame.command != tlink::SearchProbe)
                        continue;
                    QTimer::singleShot(delayMs, m_context.get(), [this, answers, probe, frame] {
                        for (int i = 0; i < m_sockets.size(); ++i) {
                            const QByteArray answer =
                                encodeFrame(quint16(tlink::SearchProbe | tlink::AnswerBit), 0, frame.sequence,
                                            CPayloadWriter().bytes(answers[i]).data());
                            m_sockets[i]->writeDatagram(answer, probe.senderAddress(), quint16(probe.senderPort()));
                        }
                    });
                }
            });
        },
        Qt::BlockingQueuedConnection);
}

SearchAnswerer::~SearchAnswerer()
{
    QMetaObject::invokeMethod(m_context.get(), [this] { qDeleteAll(std::exchange(m_sockets, {})); },
                              Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

HostileHost::HostileHost(const QString &address, const char *serial, int ports, const QString &targetAddress,
                         quint16 targetPort)
    : m_relay(targetAddress, targetPort, address)
{
    if (ports < 1 || !m_relay.start() || !m_relay.listenAlso(ports - 1))
        return;
    QVector<Tulmo_LanDeviceInfo> records;
    for (const quint16 port : m_relay.ports())
        records.append(searchRecord(serial, address, port));
    m_answerer = std::make_unique<SearchAnswerer>(address, 0, records);
}

int loginProofs(const tarvik::test::LoopbackRelay &relay)
{
    int proofs = 0;
    for (const tarvik::test::LoopbackRelay::Connection &connection : relay.connections()) {
        CFrameDecoder decoder;
        decoder.append(connection.toTarget);
        LinkFrame frame;
        while (decoder.next(&frame) == CFrameDecoder::Ready) {
            if (frame.command == tlink::LoginProof)
                ++proofs;
        }
    }
    return proofs;
}
