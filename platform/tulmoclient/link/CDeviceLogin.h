#pragma once
// The device's side of a login: a challenge with a fresh nonce and X25519 key, the check of the
// client's proof against the account's login key, the confirmation, then the seal of the frames
// that follow. A challenge serves one proof only.
#include <QByteArray>
#include <memory>

#include "CFrameSeal.h"
#include "CPayload.h"
#include "LinkAuth.h"

class CDeviceLogin
{
public:
    struct Proof
    {
        QByteArray user;
        QByteArray clientNonce;
        QByteArray proof;
        QByteArray publicKey;
    };

    ~CDeviceLogin();

    // A new challenge for the user LoginStart named: the answer's payload after its result; empty
    // when the library could not make a key.
    QByteArray challenge(const QByteArray &user);
    // False for a malformed LoginProof payload.
    static bool readProof(CPayloadReader &in, Proof *proof);
    // Checks the proof against the challenge and the login key of the account (empty: none) and
    // derives the connection's keys.
    bool accept(const Proof &proof, const QByteArray &loginKey);
    // The accepted answer's payload after its result.
    QByteArray confirmation(quint32 session) const;
    const QByteArray &user() const { return m_user; }
    const tlink::SessionKeys &keys() const { return m_keys; }
    std::unique_ptr<CFrameSeal> takeSeal();

private:
    QByteArray m_user;
    QByteArray m_nonce;           // the open challenge's
    QByteArray m_acceptedNonce;
    QByteArray m_clientNonce;
    QByteArray m_private;
    tlink::SessionKeys m_keys;
    bool m_accepted = false;
};
