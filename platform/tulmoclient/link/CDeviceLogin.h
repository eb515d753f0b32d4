#pragma once
// The device's side of a login: a challenge with a fresh nonce and X25519 key, signed with the
// device's long-term key; the check of the client's sealed proof against the account's verifier;
// the confirmation, then the seal of the frames that follow. A challenge serves one proof only.
#include <QByteArray>
#include <memory>

#include "CFrameSeal.h"
#include "CPayload.h"
#include "LinkAuth.h"

class CDeviceLogin
{
public:
    struct Start
    {
        QByteArray user;
        QByteArray clientNonce;
        QByteArray clientPublic;
    };

    ~CDeviceLogin();

    // False for a malformed LoginStart payload.
    static bool readStart(CPayloadReader &in, Start *start);
    // A new challenge for the account (a verifier without a key for an unknown user): the answer's
    // payload after its result; empty when the library could not make a key or a signature.
    QByteArray challenge(const Start &start, const tlink::Verifier &account, const QByteArray &hostPrivateKey);
    // The challenge's payload as the device sends it: the handshake's device fields and their
    // signature.
    static QByteArray challengePayload(const tlink::Handshake &h, const QByteArray &signature);
    // Seals the answer to LoginProof and opens the LoginProof frame; null before a challenge.
    std::unique_ptr<CFrameSeal> takeProofSeal();
    // Checks the LoginProof payload against the challenge and derives the connection's keys.
    bool accept(CPayloadReader &proof);
    // The accepted answer's payload after its result.
    QByteArray confirmation(quint32 session) const;
    const QByteArray &user() const { return m_handshake.user; }
    const tlink::SessionKeys &keys() const { return m_keys; }
    std::unique_ptr<CFrameSeal> takeSeal();

private:
    tlink::Handshake m_handshake;
    QByteArray m_key;        // the account's, until the proof is checked
    QByteArray m_shared;
    tlink::SessionKeys m_proofKeys;
    tlink::SessionKeys m_keys;
    bool m_open = false;     // a challenge waits for its proof
    bool m_accepted = false;
};
