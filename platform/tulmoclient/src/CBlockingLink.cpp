/*
 * Logs in to a device and exchanges requests with it while blocking the calling thread. Each
 * request goes through exchange, which numbers it, sends it and pumps the socket until the
 * matching answer, a refusal or the deadline. m_seal decides the form of the frames: none for the
 * first login step, a proof seal for the second, then the session's seal. open must return a
 * positive result before call is used, since it sets both the session number and the final seal.
 */
#include "CBlockingLink.h"

#include <QtDebug>

#include "CClientLogin.h"
#include "CClock.h"
#include "CPayload.h"
#include "TulmoClient.h"

int CBlockingLink::open(const QString &address, quint16 port, const QByteArray &user, const QByteArray &password,
                        const tlink::DevicePin &pin)
{
    m_peer = QStringLiteral("%1:%2").arg(address).arg(port);
    m_socket.connectToHost(address, port);
    if (!m_socket.waitForConnected(m_settings.connectTimeoutMs))
        return m_socket.error() == QAbstractSocket::SocketTimeoutError ? Tulmo_Err_Timeout : Tulmo_Err_Offline;
    CClientLogin login(user, password, pin);
    LinkFrame answer;
    // No seal exists yet, so this frame goes out plain with session 0. A lost link and a refused
    // frame also come back from exchange as false and are reported as a timeout.
    if (!exchange(tlink::LoginStart, login.startPayload(), &answer))
        return Tulmo_Err_Timeout;
    CPayloadReader challenge(answer.payload);
    int result = challenge.i32();
    if (!challenge.ok())
        return Tulmo_Err_Unknown;
    if (result <= 0)
        return result;
    const CClientLogin::Challenge verdict = login.challenge(challenge);
    // These three verdicts mean a mismatch with the pin, and are told apart from a malformed
    // challenge so that the caller gets its own error code.
    if (verdict == CClientLogin::KeyChanged || verdict == CClientLogin::SaltChanged
        || verdict == CClientLogin::WorkLowered) {
        close(QStringLiteral("the device (key %1) is not the one pinned (key %2, its salt and work): the login is "
                             "refused")
                  .arg(tlink::keyFingerprint(login.hostKey()), tlink::keyFingerprint(pin.hostKey)));
        return Tulmo_Err_DeviceKeyChanged;
    }
    if (verdict == CClientLogin::TooLittleWork || verdict == CClientLogin::TooMuchWork) {
        close(QStringLiteral("the login challenge asks %1 password rounds, outside %2 to %3: the login is refused")
                  .arg(login.work())
                  .arg(tlink::MinWork)
                  .arg(tlink::MaxWork));
        return Tulmo_Err_LinkProtocol;
    }
    // The proof seal must be in place before the next exchange, which then seals the proof and
    // opens its answer with it.
    if (verdict != CClientLogin::Accepted || !(m_seal = login.takeProofSeal())) {
        close(QStringLiteral("malformed or unsigned login challenge"));
        return Tulmo_Err_LinkProtocol;
    }
    if (!exchange(tlink::LoginProof, login.proofPayload(), &answer))
        return Tulmo_Err_Timeout;
    CPayloadReader accepted(answer.payload);
    result = accepted.i32();
    if (!accepted.ok())
        return Tulmo_Err_Unknown;
    if (result <= 0)
        return result;
    // confirm needs the session number from the answer, and the session seal replaces the proof
    // seal only after it agrees.
    if (answer.session == 0 || !login.confirm(accepted, answer.session) || !(m_seal = login.takeSeal())) {
        close(QStringLiteral("the login was not confirmed"));
        return Tulmo_Err_LoginNotConfirmed;
    }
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

void CBlockingLink::close(const QString &reason)
{
    qWarning("TulmoClient: link to %s: %s", qPrintable(m_peer), qPrintable(reason));
    m_socket.abort();
    m_seal.reset();
}

bool CBlockingLink::exchange(quint16 command, const QByteArray &payload, LinkFrame *answer)
{
    if (m_socket.state() != QAbstractSocket::ConnectedState)
        return false;
    // The first request gets 1, which leaves 0 to mark device events.
    const quint32 sequence = ++m_sequence;
    m_socket.write(m_seal ? m_seal->seal(command, m_session, sequence, payload)
                          : encodeFrame(command, m_session, sequence, payload));
    const qint64 deadline = CClock::get().steadyMs() + m_settings.answerTimeoutMs;
    while (CClock::get().steadyMs() < deadline) {
        switch (m_decoder.next(answer)) {
        case CFrameDecoder::Ready:
            if (m_seal && m_seal->open(answer) != CFrameSeal::Opened) {
                close(QStringLiteral("refused command %1: %2").arg(answer->command).arg(m_seal->refusal()));
                return false;
            }
            // An answer that comes after its own request timed out carries an older sequence,
            // fails this test and closes the link.
            if (answer->isAnswer() && answer->sequence == sequence && answer->request() == command)
                return true;
            if (answer->sequence == 0 && !answer->isAnswer())
                continue;   // a device event; not for this exchange
            close(QStringLiteral("unexpected frame %1").arg(answer->command));
            return false;
        case CFrameDecoder::Malformed:
            close(QStringLiteral("malformed frame: %1").arg(m_decoder.error()));
            return false;
        case CFrameDecoder::NeedMore:
            break;
        }
        // Checked only after the decoder has run dry, so an answer that arrived just before the
        // peer hung up is still delivered.
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return false;
        // Waits in short steps so that the deadline is looked at again about every 50 ms.
        m_socket.waitForReadyRead(50);
        m_decoder.append(m_socket.readAll());
    }
    return false;
}
