#include "CClientLogin.h"

#include "LinkProtocol.h"

CClientLogin::CClientLogin(const QByteArray &user, const QByteArray &password)
    : m_user(user)
    , m_loginKey(tlink::passwordKey(user, password))
{
}

CClientLogin::~CClientLogin()
{
    tlink::wipe(m_loginKey);
}

QByteArray CClientLogin::startPayload() const
{
    return CPayloadWriter().bytes(m_user).data();
}

QByteArray CClientLogin::proofPayload(CPayloadReader &challenge)
{
    m_nonce = challenge.bytes(tlink::NonceSize);
    const QByteArray devicePublic = challenge.bytes(tlink::PublicKeySize);
    if (!challenge.ok() || m_nonce.size() != tlink::NonceSize || devicePublic.size() != tlink::PublicKeySize)
        return QByteArray();
    QByteArray secret, open;
    if (!tlink::ephemeralKeyPair(&secret, &open))
        return QByteArray();
    QByteArray shared = tlink::sharedSecret(secret, devicePublic);
    tlink::wipe(secret);
    m_clientNonce = tlink::randomBytes(tlink::ClientNonceSize);
    m_derived = tlink::deriveSessionKeys(m_loginKey, shared, m_nonce, m_clientNonce, m_user, &m_keys);
    tlink::wipe(shared);
    if (!m_derived)
        return QByteArray();
    const QByteArray proof = tlink::loginProof(m_loginKey, m_nonce, m_clientNonce, m_user);
    return CPayloadWriter().bytes(m_user).bytes(m_clientNonce).bytes(proof).bytes(open).data();
}

bool CClientLogin::confirm(CPayloadReader &answer, quint32 session)
{
    const QByteArray confirmation = answer.bytes(tlink::ConfirmationSize);
    m_confirmed = m_derived && answer.ok()
        && tlink::sameDigest(confirmation, tlink::loginConfirmation(m_keys, m_nonce, m_clientNonce, session));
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
