#pragma once
// The client's side of a login, whatever carries its frames: the LoginStart payload with the
// client's half of the key exchange, the check of the device's signed challenge against the
// pinned device key, the proof (sealed under the exchange's keys), the check of the device's
// confirmation, then the seal of the frames that follow.
#include <QByteArray>
#include <memory>

#include "CFrameSeal.h"
#include "CPayload.h"
#include "LinkAuth.h"

class CClientLogin
{
public:
    // The password key of the last login, reused while the device's salt and work stay the same:
    // the slow derivation then runs once per device, not once per reconnect.
    struct KeyCache
    {
        QByteArray salt;
        int work = 0;
        QByteArray key;
        ~KeyCache() { tlink::wipe(key); }
    };
    enum Challenge { Accepted, Malformed, Unsigned, KeyChanged, TooMuchWork };

    // `pinnedKey` empty: the device's key is not known yet, whichever it shows is taken.
    CClientLogin(const QByteArray &user, const QByteArray &password, const QByteArray &pinnedKey = QByteArray(),
                 KeyCache *cache = nullptr);
    ~CClientLogin();

    QByteArray startPayload() const;
    // Reads the challenge after its result. Accepted: proofPayload() and takeProofSeal() are ready.
    Challenge challenge(CPayloadReader &in);
    // The device key the challenge was signed with.
    const QByteArray &hostKey() const { return m_handshake.hostKey; }
    QByteArray proofPayload() const { return m_proof; }
    // Seals the LoginProof frame and opens its answer.
    std::unique_ptr<CFrameSeal> takeProofSeal();
    // Reads an accepted proof's answer after its result: true when the device showed that it
    // holds the login key too.
    bool confirm(CPayloadReader &answer, quint32 session);
    // The seal of the frames after a confirmed login; null before.
    std::unique_ptr<CFrameSeal> takeSeal();

private:
    QByteArray m_password;
    const QByteArray m_pinned;
    KeyCache *const m_cache;
    QByteArray m_private;
    tlink::Handshake m_handshake;
    QByteArray m_proof;
    tlink::SessionKeys m_proofKeys;
    tlink::SessionKeys m_keys;
    bool m_derived = false;
    bool m_confirmed = false;
};
