#include "CBlockingLink.h"

#include <QElapsedTimer>

#include "CPayload.h"
#include "LinkAuth.h"
#include "TulmoClient.h"

int CBlockingLink::open(const QString &address, quint16 port, const QByteArray &user, const QByteArray &password)
{
    m_socket.connectToHost(address, port);
    if (!m_socket.waitForConnected(m_settings.connectTimeoutMs))
        return m_socket.error() == QAbstractSocket::SocketTimeoutError ? Tulmo_Err_Timeout : Tulmo_Err_Offline;
    LinkFrame answer;
    if (!exchange(tlink::LoginStart, CPayloadWriter().bytes(user).data(), &answer))
        return Tulmo_Err_Timeout;
    CPayloadReader challenge(answer.payload);
    int result = challenge.i32();
    const QByteArray nonce = challenge.bytes(tlink::NonceSize);
    if (!challenge.ok() || (result > 0 && nonce.size() != tlink::NonceSize))
        return Tulmo_Err_Unknown;
    if (result <= 0)
        return result;
    const QByteArray clientNonce = tlink::randomBytes(tlink::ClientNonceSize);
    const QByteArray proof = tlink::loginProof(tlink::passwordKey(user, password), nonce, clientNonce, user);
    if (!exchange(tlink::LoginProof, CPayloadWriter().bytes(user).bytes(clientNonce).bytes(proof).data(), &answer))
        return Tulmo_Err_Timeout;
    CPayloadReader login(answer.payload);
    result = login.i32();
    if (!login.ok())
        return Tulmo_Err_Unknown;
    m_session = answer.session;
    return result;
}

int CBlockingLink::call(quint16 command, const QByteArray &payload, QByteArray *rest)
{
    LinkFrame answer;
    if (!exchange(command, payload, &answer))
        return Tulmo_Err_Timeout;
    CPayloadReader reader(answer.payload);
    const int result = reader.i32();
    if (!reader.ok())
        return Tulmo_Err_Unknown;
    if (rest)
        *rest = reader.rest();
    return result;
}

bool CBlockingLink::exchange(quint16 command, const QByteArray &payload, LinkFrame *answer)
{
    const quint32 sequence = ++m_sequence;
    m_socket.write(encodeFrame(command, m_session, sequence, payload));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < m_settings.answerTimeoutMs) {
        switch (m_decoder.next(answer)) {
        case CFrameDecoder::Ready:
            if (answer->isAnswer() && answer->sequence == sequence && answer->request() == command)
                return true;
            if (answer->sequence == 0 && !answer->isAnswer())
                continue;   // a device event; not for this exchange
            m_socket.abort();
            return false;
        case CFrameDecoder::Malformed:
            m_socket.abort();
            return false;
        case CFrameDecoder::NeedMore:
            break;
        }
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return false;
        m_socket.waitForReadyRead(50);
        m_decoder.append(m_socket.readAll());
    }
    return false;
}
