#pragma once
// The client's side of a login, whatever carries its frames: the LoginStart payload with the
// client's half of the key exchange, the check of the device's signed challenge against what is
// pinned of the device, the proof (sealed under the exchange's keys), the check of the device's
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
    enum Challenge { Accepted, Malformed, Unsigned, KeyChanged, SaltChanged, WorkLowered, TooLittleWork, TooMuchWork };

    // An empty pin: the device is not known yet, whichever key it shows is taken.
    CClientLogin(const QByteArray &user, const QByteArray &password, const tlink::DevicePin &pin = {},
                 KeyCache *cache = nullptr);
    ~CClientLogin();

    QByteArray startPayload() const;
    // Reads the challenge after its result and checks it. Accepted: the password key of its salt
    // and work is next, for prove().
    Challenge check(CPayloadReader &in);
    // The key cached for the accepted challenge's salt and work; empty when it must be derived.
    QByteArray cachedKey() const;
    // The salt and work of the challenge read.
    const QByteArray &salt() const { return m_handshake.salt; }
    int work() const { return m_handshake.work; }
    // Makes the proof from the password key of the accepted challenge; false when the keys of the
    // exchange cannot be made. proofPayload() and takeProofSeal() are then ready.
    bool prove(const QByteArray &passwordKey);
    // check(), then the derivation on this thread and prove(): for callers that may wait.
    Challenge challenge(CPayloadReader &in);
    // The device key the challenge was signed with.
    const QByteArray &hostKey() const { return m_handshake.hostKey; }
    // What to pin after this login: the device key, the user, the salt and the work it showed.
    tlink::DevicePin pin() const;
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
    const tlink::DevicePin m_pin;
    KeyCache *const m_cache;
    QByteArray m_private;
    QByteArray m_shared;
    tlink::Handshake m_handshake;
    QByteArray m_proof;
    tlink::SessionKeys m_proofKeys;
    tlink::SessionKeys m_keys;
    bool m_checked = false;
    bool m_derived = false;
    bool m_confirmed = false;
};
