#include "CSimConnection.h"

#include <QRandomGenerator>
#include <QtDebug>

#include "CPayload.h"
#include "CSimDevice.h"
#include "LinkAuth.h"
#include "LinkProtocol.h"
#include "TulmoClient.h"

namespace {

constexpr int IdleMs = 60000;
constexpr int MaxUser = 63;
constexpr int UserLogType = 6;

} // namespace

CSimConnection::CSimConnection(QTcpSocket *socket, CSimDevice *device)
    : QObject(device)
    , m_socket(socket)
    , m_device(device)
{
    m_socket->setParent(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::readyRead, this, &CSimConnection::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { close(QStringLiteral("closed by the client")); });
    m_idle.setSingleShot(true);
    m_idle.setInterval(IdleMs);
    connect(&m_idle, &QTimer::timeout, this, [this] { close(QStringLiteral("the client fell silent")); });
    m_idle.start();
}

CSimConnection::~CSimConnection() = default;

void CSimConnection::close(const QString &reason)
{
    if (m_closed)
        return;
    m_closed = true;
    qInfo("devsim: device %d: connection closed: %s", m_device->identity().index, qPrintable(reason));
    m_socket->disconnect(this);
    m_socket->abort();
    m_device->connectionClosed(this);
    deleteLater();
}

void CSimConnection::resume()
{
    onReadyRead();
}

void CSimConnection::sendEvent(quint16 command, const QByteArray &payload)
{
    if (!m_closed && isLoggedIn())
        m_socket->write(encodeFrame(command, m_session, 0, payload));
}

void CSimConnection::onReadyRead()
{
    // A frozen device reads nothing: the bytes wait in the socket.
    if (m_closed || m_device->isFrozen())
        return;
    m_decoder.append(m_socket->readAll());
    while (!m_closed) {
        LinkFrame frame;
        const CFrameDecoder::Status status = m_decoder.next(&frame);
        if (status == CFrameDecoder::NeedMore)
            return;
        if (status == CFrameDecoder::Malformed) {
            close(QStringLiteral("malformed frame: %1").arg(m_decoder.error()));
            return;
        }
        m_idle.start();
        handle(frame);
    }
}

void CSimConnection::answer(const LinkFrame &request, int result, const QByteArray &rest, int delayMs)
{
    const QByteArray frame = encodeFrame(quint16(request.command | tlink::AnswerBit), m_session, request.sequence,
                                         CPayloadWriter().i32(result).data() + rest);
    if (delayMs <= 0) {
        m_socket->write(frame);
        return;
    }
    QTimer::singleShot(delayMs, this, [this, frame] {
        if (!m_closed)
            m_socket->write(frame);
    });
}

void CSimConnection::handle(const LinkFrame &frame)
{
    if (frame.isAnswer()) {
        close(QStringLiteral("an answer from the client"));
        return;
    }
    if (frame.sequence <= m_lastSequence) {
        close(QStringLiteral("out-of-order frame %1 after %2").arg(frame.sequence).arg(m_lastSequence));
        return;
    }
    m_lastSequence = frame.sequence;
    CPayloadReader in(frame.payload);
    switch (frame.command) {
    case tlink::LoginStart:
        m_user = in.bytes(MaxUser);
        if (!in.ok()) {
            close(QStringLiteral("malformed login"));
            return;
        }
        m_nonce = tlink::randomBytes(tlink::NonceSize);
        answer(frame, Tulmo_Success, CPayloadWriter().bytes(m_nonce).data(), 0);
        return;
    case tlink::LoginProof: {
        const QByteArray user = in.bytes(MaxUser);
        const QByteArray clientNonce = in.bytes(tlink::ClientNonceSize);
        const QByteArray proof = in.bytes(tlink::ProofSize);
        if (!in.ok()) {
            close(QStringLiteral("malformed login"));
            return;
        }
        // A challenge serves one proof only.
        const QByteArray nonce = std::exchange(m_nonce, QByteArray());
        if (nonce.isEmpty() || user != m_user || !m_device->checkProof(user, nonce, clientNonce, proof)) {
            answer(frame, Tulmo_Err_InvalidPassword, QByteArray(), 0);
            return;
        }
        do
            m_session = QRandomGenerator::global()->generate();
        while (m_session == 0);
        CPayloadWriter facts;
        m_device->writeFacts(facts);
        answer(frame, Tulmo_Success, facts.data(), 0);
        m_device->addLog(UserLogType, m_user, "Login");
        return;
    }
    default:
        break;
    }
    if (!isLoggedIn() || frame.session != m_session) {
        answer(frame, Tulmo_Err_NoPower, QByteArray(), 0);
        return;
    }
    if (frame.command == tlink::KeepAlive) {
        answer(frame, Tulmo_Success, QByteArray(), 0);
        return;
    }
    if (frame.command == tlink::Logout) {
        answer(frame, Tulmo_Success, QByteArray(), 0);
        m_socket->disconnectFromHost();
        return;
    }
    if (const int refusal = m_device->takeRefusal()) {
        answer(frame, refusal, QByteArray(), 0);
        return;
    }
    const int delay = m_device->takeDelay();
    CPayloadWriter out;
    const int result = m_device->handle(this, frame.command, in, out);
    if (!in.ok()) {
        close(QStringLiteral("malformed request %1").arg(frame.command));
        return;
    }
    answer(frame, result, out.data(), delay);
}
