#include "CDeviceLogin.h"

#include "LinkProtocol.h"

CDeviceLogin::~CDeviceLogin()
{
    tlink::wipe(m_private);
}

QByteArray CDeviceLogin::challenge(const QByteArray &user)
{
    tlink::wipe(m_private);
    m_accepted = false;
    m_user = user;
    QByteArray open;
    if (!tlink::ephemeralKeyPair(&m_private, &open))
        return QByteArray();
    m_nonce = tlink::randomBytes(tlink::NonceSize);
    return CPayloadWriter().bytes(m_nonce).bytes(open).data();
}

bool CDeviceLogin::readProof(CPayloadReader &in, Proof *proof)
{
    proof->user = in.bytes(tlink::MaxUser);
    proof->clientNonce = in.bytes(tlink::ClientNonceSize);
    proof->proof = in.bytes(tlink::ProofSize);
    proof->publicKey = in.bytes(tlink::PublicKeySize);
    return in.ok();
}

bool CDeviceLogin::accept(const Proof &proof, const QByteArray &loginKey)
{
    const QByteArray nonce = std::exchange(m_nonce, QByteArray());
    QByteArray secret = std::exchange(m_private, QByteArray());
    m_accepted = false;
    if (!nonce.isEmpty() && !loginKey.isEmpty() && proof.user == m_user
        && proof.clientNonce.size() == tlink::ClientNonceSize
        && tlink::sameDigest(tlink::loginProof(loginKey, nonce, proof.clientNonce, proof.user), proof.proof)) {
        QByteArray shared = tlink::sharedSecret(secret, proof.publicKey);
        m_accepted = tlink::deriveSessionKeys(loginKey, shared, nonce, proof.clientNonce, m_user, &m_keys);
        tlink::wipe(shared);
    }
    tlink::wipe(secret);
    m_acceptedNonce = m_accepted ? nonce : QByteArray();
    m_clientNonce = proof.clientNonce;
    return m_accepted;
}

QByteArray CDeviceLogin::confirmation(quint32 session) const
{
    if (!m_accepted)
        return QByteArray();
    return CPayloadWriter().bytes(tlink::loginConfirmation(m_keys, m_acceptedNonce, m_clientNonce, session)).data();
}

std::unique_ptr<CFrameSeal> CDeviceLogin::takeSeal()
{
    if (!m_accepted)
        return nullptr;
    auto seal = std::make_unique<CFrameSeal>(CFrameSeal::Device, m_keys);
    return seal->isValid() ? std::move(seal) : nullptr;
}

