#include "CClientLogin.h"

#include "LinkProtocol.h"

CClientLogin::CClientLogin(const QByteArray &user, const QByteArray &password, const QByteArray &pinnedKey,
                           KeyCache *cache)
    : m_password(password)
    , m_pinned(pinnedKey)
    , m_cache(cache)
{
    m_handshake.user = user;
    m_handshake.clientNonce = tlink::randomBytes(tlink::ClientNonceSize);
    if (!tlink::ephemeralKeyPair(&m_private, &m_handshake.clientPublic))
        m_handshake.clientPublic.clear();
}

CClientLogin::~CClientLogin()
{
    tlink::wipe(m_password);
    tlink::wipe(m_private);
}

QByteArray CClientLogin::startPayload() const
{
    return CPayloadWriter()
        .bytes(m_handshake.user)
        .bytes(m_handshake.clientNonce)
        .bytes(m_handshake.clientPublic)
        .data();
}

CClientLogin::Challenge CClientLogin::challenge(CPayloadReader &in)
{
    tlink::Handshake &h = m_handshake;
    h.nonce = in.bytes(tlink::NonceSize);
    h.devicePublic = in.bytes(tlink::PublicKeySize);
    h.salt = in.bytes(tlink::SaltSize);
    h.work = in.i32();
    h.hostKey = in.bytes(tlink::HostKeySize);
    const QByteArray signature = in.bytes(tlink::SignatureSize);
    if (!in.ok() || m_private.isEmpty() || h.nonce.size() != tlink::NonceSize
        || h.devicePublic.size() != tlink::PublicKeySize || h.salt.size() != tlink::SaltSize
        || h.hostKey.size() != tlink::HostKeySize)
        return Malformed;
    if (!tlink::verifyHandshake(h, signature))
        return Unsigned;
    if (!m_pinned.isEmpty() && !tlink::sameDigest(m_pinned, h.hostKey))
        return KeyChanged;
    if (h.work < tlink::MinWork || h.work > tlink::MaxWork)
        return TooMuchWork;

    QByteArray shared = tlink::sharedSecret(m_private, h.devicePublic);
    tlink::wipe(m_private);
    QByteArray key;
    if (m_cache && m_cache->work == h.work && m_cache->salt == h.salt && !m_cache->key.isEmpty()) {
        key = m_cache->key;
    } else {
        key = tlink::passwordKey(m_password, h.salt, h.work);
        if (m_cache && !key.isEmpty()) {
            tlink::wipe(m_cache->key);
            *m_cache = {h.salt, h.work, key};
        }
    }
    const bool ok = !key.isEmpty() && tlink::deriveHandshakeKeys(shared, h, &m_proofKeys)
        && tlink::deriveSessionKeys(key, shared, h.nonce, h.clientNonce, h.user, &m_keys);
    tlink::wipe(shared);
    if (!ok) {
        tlink::wipe(key);
        return Malformed;
    }
    m_derived = true;
    m_proof = CPayloadWriter().bytes(tlink::loginProof(key, h)).data();
    tlink::wipe(key);
    return Accepted;
}

std::unique_ptr<CFrameSeal> CClientLogin::takeProofSeal()
{
    if (!m_derived)
        return nullptr;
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
    m_confirmed = false;
    auto seal = std::make_unique<CFrameSeal>(CFrameSeal::Client, m_keys);
    m_keys = tlink::SessionKeys();
    return seal->isValid() ? std::move(seal) : nullptr;
}
