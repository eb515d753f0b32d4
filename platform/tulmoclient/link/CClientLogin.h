#pragma once
// The client's side of a login, whatever carries its frames: the LoginStart payload, the proof
// for the device's challenge, the check of the device's confirmation, then the seal of the
// frames that follow.
#include <QByteArray>
#include <memory>

#include "CFrameSeal.h"
#include "CPayload.h"
#include "LinkAuth.h"

class CClientLogin
{
public:
    CClientLogin(const QByteArray &user, const QByteArray &password);
    ~CClientLogin();

    QByteArray startPayload() const;
    // Reads the challenge after its result; the LoginProof payload, or empty for a malformed one.
    QByteArray proofPayload(CPayloadReader &challenge);
    // Reads an accepted proof's answer after its result: true when the device showed that it
    // holds the login key too.
    bool confirm(CPayloadReader &answer, quint32 session);
    // The seal of the frames after a confirmed login; null before.
    std::unique_ptr<CFrameSeal> takeSeal();

private:
    const QByteArray m_user;
    QByteArray m_loginKey;
    QByteArray m_nonce;
    QByteArray m_clientNonce;
    tlink::SessionKeys m_keys;
    bool m_derived = false;
    bool m_confirmed = false;
};
