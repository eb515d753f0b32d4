/*
 * Answers a client's login. readStart() parses the opening payload, challenge() signs a handshake
 * made of fresh values and the account's salt and work, accept() checks the proof, and
 * confirmation() and takeSeal() then deliver the result. m_open lets a challenge be answered once,
 * and m_accepted guards what follows a good proof.
 */
#include "CDeviceLogin.h"

#include "LinkProtocol.h"

CDeviceLogin::~CDeviceLogin()
{
    tlink::wipe(m_key);
    tlink::wipe(m_shared);
}

bool CDeviceLogin::readStart(CPayloadReader &in, Start *start)
{
    start->user = in.bytes(tlink::MaxUser);
    start->clientNonce = in.bytes(tlink::ClientNonceSize);
    start->clientPublic = in.bytes(tlink::PublicKeySize);
    return in.ok() && start->clientNonce.size() == tlink::ClientNonceSize
        && start->clientPublic.size() == tlink::PublicKeySize;
}

QByteArray CDeviceLogin::challenge(const Start &start, const tlink::Verifier &account, const QByteArray &hostPrivateKey)
{
    // The earlier attempt is closed first, so a failure further down leaves no challenge open for
    // a proof.
    tlink::wipe(m_key);
    tlink::wipe(m_shared);
    m_open = false;
    m_accepted = false;
    QByteArray secret;
    tlink::Handshake h;
    h.user = start.user;
    h.clientNonce = start.clientNonce;
    h.clientPublic = start.clientPublic;
    h.nonce = tlink::randomBytes(tlink::NonceSize);
    h.salt = account.salt;
    h.work = account.work;
    h.hostKey = tlink::hostPublicKey(hostPrivateKey);
    if (!tlink::ephemeralKeyPair(&secret, &h.devicePublic))
        return QByteArray();
    m_shared = tlink::sharedSecret(secret, h.clientPublic);
    tlink::wipe(secret);
    // Signing waits until the handshake is complete, because the client verifies the signature
    // against the fields it reads from this payload.
    const QByteArray signature = tlink::signHandshake(hostPrivateKey, h);
    if (m_shared.isEmpty() || signature.isEmpty() || !tlink::deriveHandshakeKeys(m_shared, h, &m_proofKeys))
        return QByteArray();
    m_handshake = h;
    // For an unknown user this key is empty: the challenge still goes out, and accept() refuses
    // the proof.
    m_key = account.key;
    m_open = true;
    return challengePayload(h, signature);
}

QByteArray CDeviceLogin::challengePayload(const tlink::Handshake &h, const QByteArray &signature)
{
    return CPayloadWriter()
        .bytes(h.nonce)
        .bytes(h.devicePublic)
        .bytes(h.salt)
        .i32(h.work)
        .bytes(h.hostKey)
        .bytes(signature)
        .data();
}

std::unique_ptr<CFrameSeal> CDeviceLogin::takeProofSeal()
{
    if (!m_open)
        return nullptr;
    auto seal = std::make_unique<CFrameSeal>(CFrameSeal::Device, m_proofKeys);
    m_proofKeys = tlink::SessionKeys();
    return seal->isValid() ? std::move(seal) : nullptr;
}

bool CDeviceLogin::accept(CPayloadReader &in)
{
    const QByteArray proof = in.bytes(tlink::ProofSize);
    // The challenge is closed before the proof is looked at, so a wrong proof uses it up too.
    const bool open = std::exchange(m_open, false);
    m_accepted = open && in.ok() && !m_key.isEmpty()
        && tlink::sameDigest(tlink::loginProof(m_key, m_handshake), proof)
        && tlink::deriveSessionKeys(m_key, m_shared, m_handshake.nonce, m_handshake.clientNonce, m_handshake.user,
                                    &m_keys);
    tlink::wipe(m_key);
    tlink::wipe(m_shared);
    return m_accepted;
}

QByteArray CDeviceLogin::confirmation(quint32 session) const
{
    // The client passes its own session number to confirm(), so both sides must use the same one.
    if (!m_accepted)
        return QByteArray();
    return CPayloadWriter()
        .bytes(tlink::loginConfirmation(m_keys, m_handshake.nonce, m_handshake.clientNonce, session))
        .data();
}

std::unique_ptr<CFrameSeal> CDeviceLogin::takeSeal()
{
    if (!m_accepted)
        return nullptr;
    auto seal = std::make_unique<CFrameSeal>(CFrameSeal::Device, m_keys);
    return seal->isValid() ? std::move(seal) : nullptr;
}
