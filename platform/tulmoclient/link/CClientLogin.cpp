/*
 * Runs the client half of the login over one shared Handshake. The constructor fills in the
 * client's fields, check() adds the device's fields and agrees the shared secret, prove() turns
 * that secret and the password key into two sets of keys, and confirm() must succeed before
 * takeSeal() gives out the session seal. The flags m_checked, m_derived and m_confirmed gate the
 * later steps, so one called too early returns false, null or an empty key.
 */
#include "CClientLogin.h"

#include "LinkProtocol.h"

CClientLogin::CClientLogin(const QByteArray &user, const QByteArray &password, const tlink::DevicePin &pin,
                           KeyCache *cache)
    : m_password(password)
    , m_pin(pin)
    , m_cache(cache)
{
    m_handshake.user = user;
    m_handshake.clientNonce = tlink::randomBytes(tlink::ClientNonceSize);
    // The constructor reports no failure: an empty public key goes into the start payload, and the
    // device's readStart() refuses its size.
    if (!tlink::ephemeralKeyPair(&m_private, &m_handshake.clientPublic))
        m_handshake.clientPublic.clear();
}

CClientLogin::~CClientLogin()
{
    tlink::wipe(m_password);
    tlink::wipe(m_private);
    tlink::wipe(m_shared);
}

QByteArray CClientLogin::startPayload() const
{
    return CPayloadWriter()
        .bytes(m_handshake.user)
        .bytes(m_handshake.clientNonce)
        .bytes(m_handshake.clientPublic)
        .data();
}

CClientLogin::Challenge CClientLogin::check(CPayloadReader &in)
{
    // This refers to the member itself, so hostKey(), salt() and work() show what the device sent
    // even after a refusal.
    tlink::Handshake &h = m_handshake;
    h.nonce = in.bytes(tlink::NonceSize);
    h.devicePublic = in.bytes(tlink::PublicKeySize);
    h.salt = in.bytes(tlink::SaltSize);
    h.work = in.i32();
    h.hostKey = in.bytes(tlink::HostKeySize);
    const QByteArray signature = in.bytes(tlink::SignatureSize);
    // bytes() only caps a length, so a field that is too short has to be caught here.
    if (!in.ok() || m_private.isEmpty() || h.nonce.size() != tlink::NonceSize
        || h.devicePublic.size() != tlink::PublicKeySize || h.salt.size() != tlink::SaltSize
        || h.hostKey.size() != tlink::HostKeySize)
        return Malformed;
    // The signature is checked before the pin, so KeyChanged means a validly signed challenge
    // under another key.
    if (!tlink::verifyHandshake(h, signature))
        return Unsigned;
    if (!m_pin.hostKey.isEmpty() && !tlink::sameDigest(m_pin.hostKey, h.hostKey))
        return KeyChanged;
    if (h.work < tlink::MinWork)
        return TooLittleWork;
    if (h.work > tlink::MaxWork)
        return TooMuchWork;
    // Whoever holds the device key could still offer a salt of its own or a cheaper key; the
    // device itself keeps both for the account.
    if (!m_pin.hostKey.isEmpty() && m_pin.user == h.user && !m_pin.salt.isEmpty()) {
        if (!tlink::sameDigest(m_pin.salt, h.salt))
            return SaltChanged;
        // Only a decrease is refused: within the limits, a pinned work of 1000 rejects 999 but
        // takes 1001, which pin() then returns.
        if (h.work < m_pin.work)
            return WorkLowered;
    }
    m_shared = tlink::sharedSecret(m_private, h.devicePublic);
    tlink::wipe(m_private);
    if (m_shared.isEmpty())
        return Malformed;
    m_checked = true;
    return Accepted;
}

QByteArray CClientLogin::cachedKey() const
{
    if (m_checked && m_cache && m_cache->work == m_handshake.work && m_cache->salt == m_handshake.salt)
        return m_cache->key;
    return QByteArray();
}

bool CClientLogin::prove(const QByteArray &passwordKey)
{
    const tlink::Handshake &h = m_handshake;
    const bool ok = m_checked && !passwordKey.isEmpty() && tlink::deriveHandshakeKeys(m_shared, h, &m_proofKeys)
        && tlink::deriveSessionKeys(passwordKey, m_shared, h.nonce, h.clientNonce, h.user, &m_keys);
    // Success and failure both use up the accepted challenge; a second prove() needs a new
    // check().
    tlink::wipe(m_shared);
    m_checked = false;
    if (!ok)
        return false;
    if (m_cache && m_cache->key != passwordKey) {
        tlink::wipe(m_cache->key);
        *m_cache = {h.salt, h.work, passwordKey};
    }
    m_derived = true;
    m_proof = CPayloadWriter().bytes(tlink::loginProof(passwordKey, h)).data();
    return true;
}

CClientLogin::Challenge CClientLogin::challenge(CPayloadReader &in)
{
    const Challenge verdict = check(in);
    if (verdict != Accepted)
        return verdict;
    QByteArray key = cachedKey();
    if (key.isEmpty())
        key = tlink::passwordKey(m_password, m_handshake.salt, m_handshake.work);
    const bool proved = prove(key);
    tlink::wipe(key);
    // A derivation that fails after an accepted check is also reported as Malformed.
    return proved ? Accepted : Malformed;
}

tlink::DevicePin CClientLogin::pin() const
{
    return {m_handshake.hostKey, m_handshake.user, m_handshake.salt, m_handshake.work};
}

std::unique_ptr<CFrameSeal> CClientLogin::takeProofSeal()
{
    if (!m_derived)
        return nullptr;
    // These keys come from the exchange without the password, so the device can open the proof
    // frame before it has checked the proof.
    auto seal = std::make_unique<CFrameSeal>(CFrameSeal::Client, m_proofKeys);
    m_proofKeys = tlink::SessionKeys();
    return seal->isValid() ? std::move(seal) : nullptr;
}

bool CClientLogin::confirm(CPayloadReader &answer, quint32 session)
{
    const QByteArray confirmation = answer.bytes(tlink::ConfirmationSize);
    m_confirmed = m_derived && answer.ok()
        && tlink::sameDigest(confirmation,
                             tlink::loginConfirmation(m_keys, m_handshake.nonce, m_handshake.clientNonce, session));
    return m_confirmed;
}

std::unique_ptr<CFrameSeal> CClientLogin::takeSeal()
{
    if (!m_confirmed)
        return nullptr;
    // A new seal numbers its frames from 1, so a second one under the same keys would repeat
    // nonces.
    m_confirmed = false;
    auto seal = std::make_unique<CFrameSeal>(CFrameSeal::Client, m_keys);
    m_keys = tlink::SessionKeys();
    return seal->isValid() ? std::move(seal) : nullptr;
}
