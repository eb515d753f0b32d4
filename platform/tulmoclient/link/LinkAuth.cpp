/*
 * Carries out the cryptographic steps of a login on OpenSSL and Qt's digests, with no state kept
 * between calls. An exchange starts with ephemeralKeyPair and sharedSecret; the values both sides
 * sent are then gathered in a Handshake, whose transcript feeds the device's signature, the
 * client's proof and the keys that seal that proof. Once the proof is accepted, deriveSessionKeys
 * mixes the password key with the shared secret, and loginConfirmation answers under one of the
 * resulting keys. Both ends must build these inputs byte for byte alike, or nothing verifies. A
 * step that fails hands back an empty array or false.
 */
#include "LinkAuth.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>
#include <cstring>
#include <memory>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

#include "LinkProtocol.h"

namespace tlink {

namespace {

// The pointer is borrowed: it holds only while the array lives and is not changed.
const unsigned char *bytesOf(const QByteArray &a)
{
    return reinterpret_cast<const unsigned char *>(a.constData());
}

// One deleter with two overloads, so that keys and key contexts are both released on every return
// path, early failures included.
struct PkeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
    void operator()(EVP_PKEY_CTX *ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyFree>;

} // namespace

// Each copy clears its own arrays. OPENSSL_cleanse is used because a plain memset just before the
// object dies may be dropped as a dead store.
SessionKeys::~SessionKeys()
{
    OPENSSL_cleanse(fromClient, sizeof fromClient);
    OPENSSL_cleanse(fromDevice, sizeof fromDevice);
    OPENSSL_cleanse(confirmation, sizeof confirmation);
}

// Work is accepted from 100,000 to 800,000 rounds, both ends included. The check comes before the
// derivation, so a refused work factor costs no time. The same password, salt and work give the
// same 32 bytes, which is how client and device reach one key.
QByteArray passwordKey(const QByteArray &password, const QByteArray &salt, int work)
{
    if (work < MinWork || work > MaxWork || salt.size() != SaltSize)
        return QByteArray();
    QByteArray out(KeySize, '\0');
    if (PKCS5_PBKDF2_HMAC(password.constData(), password.size(), bytesOf(salt), salt.size(), work, EVP_sha256(),
                          KeySize, reinterpret_cast<unsigned char *>(out.data()))
        != 1) {
        wipe(out);
        return QByteArray();
    }
    return out;
}

// Takes a fresh random salt, so two accounts with the same password get different keys.
Verifier Verifier::fromPassword(const QByteArray &password, int work)
{
    return fromPassword(password, randomBytes(SaltSize), work);
}

// Salt and work are stored even when passwordKey refuses them; the empty key alone tells that the
// verifier cannot be used.
Verifier Verifier::fromPassword(const QByteArray &password, const QByteArray &salt, int work)
{
    Verifier v;
    v.salt = salt;
    v.work = work;
    v.key = passwordKey(password, v.salt, work);
    return v;
}

Verifier::~Verifier()
{
    wipe(key);
}

// The order of the fields is part of the protocol: changing it breaks signatures and proofs
// against the other side. With Version 3 the text starts "tarvik handshake 3" and a zero byte,
// which ends the version's digits. Work goes in as four little-endian bytes whatever the host's
// order. The user name, which varies in length, comes last, so it cannot shift the fields before
// it.
QByteArray Handshake::transcript() const
{
    char workBytes[4];
    qToLittleEndian(qint32(work), workBytes);
    return QByteArray("tarvik handshake ") + QByteArray::number(Version) + '\0' + clientNonce + clientPublic + nonce
        + devicePublic + salt + QByteArray(workBytes, 4) + hostKey + user;
}

// The "tarvik-login" prefix keeps this digest apart from other uses of the transcript, such as the
// signature, which covers it without a prefix.
QByteArray loginProof(const QByteArray &key, const Handshake &handshake)
{
    return QMessageAuthenticationCode::hash(QByteArray("tarvik-login") + handshake.transcript(), key,
                                            QCryptographicHash::Sha256);
}

// Salted with the transcript's digest, so a side that saw even one different byte gets other keys.
// Of the 64 bytes derived, 0 to 31 seal what the client sends and 32 to 63 what the device sends;
// the confirmation key is left as it was, since none exists before the proof is accepted.
bool deriveHandshakeKeys(const QByteArray &sharedSecret, const Handshake &handshake, SessionKeys *keys)
{
    if (sharedSecret.size() != KeySize)
        return false;
    QByteArray out = hkdfSha256(sharedSecret, QCryptographicHash::hash(handshake.transcript(), QCryptographicHash::Sha256),
                                QByteArray("tarvik proof"), 2 * KeySize);
    if (out.size() != 2 * KeySize)
        return false;
    std::memcpy(keys->fromClient, out.constData(), KeySize);
    std::memcpy(keys->fromDevice, out.constData() + KeySize, KeySize);
    wipe(out);
    return true;
}

bool hostKeyPair(QByteArray *privateKey, QByteArray *publicKey)
{
    const PkeyCtx ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    EVP_PKEY *raw = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &raw) != 1)
        return false;
    const Pkey key(raw);
    // In and out: the room in the buffer before the call, the bytes written after it, hence the
    // comparison that follows.
    size_t size = KeySize;
    QByteArray secret(KeySize, '\0');
    if (EVP_PKEY_get_raw_private_key(key.get(), reinterpret_cast<unsigned char *>(secret.data()), &size) != 1
        || size != KeySize) {
        wipe(secret);
        return false;
    }
    *publicKey = hostPublicKey(secret);
    *privateKey = secret;
    // hostPublicKey returns an empty array on failure, so the size tells whether the pair is
    // complete. Both outputs have been assigned by then and count only when this is true.
    return publicKey->size() == HostKeySize;
}

QByteArray hostPublicKey(const QByteArray &privateKey)
{
    if (privateKey.size() != KeySize)
        return QByteArray();
    const Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytesOf(privateKey), KeySize));
    QByteArray open(HostKeySize, '\0');
    size_t size = HostKeySize;
    if (!key || EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char *>(open.data()), &size) != 1
        || size != HostKeySize)
        return QByteArray();
    return open;
}

// Ed25519 hashes the message itself, so no digest is named at the init and the whole transcript is
// signed in one call.
QByteArray signHandshake(const QByteArray &privateKey, const Handshake &handshake)
{
    if (privateKey.size() != KeySize)
        return QByteArray();
    const Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytesOf(privateKey), KeySize));
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const QByteArray message = handshake.transcript();
    QByteArray signature(SignatureSize, '\0');
    size_t size = SignatureSize;
    if (!key || !md || EVP_DigestSignInit(md.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(md.get(), reinterpret_cast<unsigned char *>(signature.data()), &size, bytesOf(message),
                          size_t(message.size()))
            != 1
        || size != SignatureSize)
        return QByteArray();
    return signature;
}

// The key is taken from the handshake itself: success shows that its holder signed this exchange.
// Whether it is the key expected of this device is a separate comparison, against the DevicePin.
bool verifyHandshake(const Handshake &handshake, const QByteArray &signature)
{
    if (handshake.hostKey.size() != HostKeySize || signature.size() != SignatureSize)
        return false;
    const Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytesOf(handshake.hostKey), HostKeySize));
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const QByteArray message = handshake.transcript();
    return key && md && EVP_DigestVerifyInit(md.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestVerify(md.get(), bytesOf(signature), SignatureSize, bytesOf(message), size_t(message.size())) == 1;
}

// A 32-byte digest makes 44 base64 characters with one "=" at the end; without it the text is 43
// characters after the prefix.
QString keyFingerprint(const QByteArray &publicKey)
{
    return QStringLiteral("SHA256:")
        + QString::fromLatin1(QCryptographicHash::hash(publicKey, QCryptographicHash::Sha256)
                                  .toBase64(QByteArray::OmitTrailingEquals));
}

QByteArray randomBytes(int size)
{
    QByteArray out(size, '\0');
    // system() draws from the operating system's generator, not a seeded sequence; bounded(256)
    // gives 0 to 255, a full byte.
    for (int i = 0; i < size; ++i)
        out[i] = char(QRandomGenerator::system()->bounded(256));
    return out;
}

// Differences gather in diff over the whole common length: 0x41 against 0x43 leaves 0x02, and no
// later byte can clear it. Unequal lengths start diff at 1, so a matching prefix is not enough.
// Two empty arrays count as equal.
bool sameDigest(const QByteArray &a, const QByteArray &b)
{
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

void wipe(QByteArray &secret)
{
    // data() would copy a shared buffer first; only an unshared one is ours to clear.
    if (!secret.isEmpty() && secret.isDetached())
        OPENSSL_cleanse(secret.data(), size_t(secret.size()));
    secret.clear();
}

QByteArray hkdfSha256(const QByteArray &key, const QByteArray &salt, const QByteArray &info, int length)
{
    EVP_KDF *kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    if (!kdf)
        return QByteArray();
    // The context keeps its own reference to the algorithm, so the fetched one can be released at
    // once.
    EVP_KDF_CTX *ctx = EVP_KDF_CTX_new(kdf);
    EVP_KDF_free(kdf);
    if (!ctx)
        return QByteArray();
    char digest[] = "SHA256";
    // The parameters only point at the callers' arrays and at digest, which must all stay alive
    // until the derivation is done.
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<char *>(key.constData()), size_t(key.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<char *>(salt.constData()), size_t(salt.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char *>(info.constData()), size_t(info.size())),
        OSSL_PARAM_construct_end(),
    };
    QByteArray out(qMax(length, 0), '\0');
    const bool ok = length > 0
        && EVP_KDF_derive(ctx, reinterpret_cast<unsigned char *>(out.data()), size_t(length), params) == 1;
    EVP_KDF_CTX_free(ctx);
    if (!ok)
        wipe(out);
    return out;
}

// The 96 bytes are cut into three keys of 32. Nonces and user name are bound in, so for user
// "admin" the info reads "tarvik link 3 admin". An empty login key, as passwordKey gives on
// failure, yields no session.
bool deriveSessionKeys(const QByteArray &loginKey, const QByteArray &sharedSecret, const QByteArray &nonce,
                       const QByteArray &clientNonce, const QByteArray &user, SessionKeys *keys)
{
    if (loginKey.isEmpty() || sharedSecret.size() != KeySize)
        return false;
    QByteArray input = loginKey + sharedSecret;
    QByteArray out = hkdfSha256(input, nonce + clientNonce,
                                QByteArray("tarvik link ") + QByteArray::number(Version) + ' ' + user, 3 * KeySize);
    wipe(input);
    if (out.size() != 3 * KeySize)
        return false;
    std::memcpy(keys->fromClient, out.constData(), KeySize);
    std::memcpy(keys->fromDevice, out.constData() + KeySize, KeySize);
    std::memcpy(keys->confirmation, out.constData() + 2 * KeySize, KeySize);
    wipe(out);
    return true;
}

QByteArray loginConfirmation(const SessionKeys &keys, const QByteArray &nonce, const QByteArray &clientNonce,
                             quint32 session)
{
    char sessionBytes[4];
    qToLittleEndian(session, sessionBytes);
    // Wraps the key bytes without copying them, so no further copy of the secret is left behind.
    const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char *>(keys.confirmation), KeySize);
    return QMessageAuthenticationCode::hash(nonce + clientNonce + QByteArray(sessionBytes, 4), key,
                                            QCryptographicHash::Sha256);
}

// The outputs are written only once both halves have been read out, so a failure leaves the
// caller's arrays alone.
bool ephemeralKeyPair(QByteArray *privateKey, QByteArray *publicKey)
{
    const PkeyCtx ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_X25519, nullptr));
    EVP_PKEY *raw = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &raw) != 1)
        return false;
    const Pkey key(raw);
    size_t privateSize = KeySize, publicSize = PublicKeySize;
    QByteArray secret(KeySize, '\0'), open(PublicKeySize, '\0');
    if (EVP_PKEY_get_raw_private_key(key.get(), reinterpret_cast<unsigned char *>(secret.data()), &privateSize) != 1
        || EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char *>(open.data()), &publicSize) != 1
        || privateSize != KeySize || publicSize != PublicKeySize) {
        wipe(secret);
        return false;
    }
    *privateKey = secret;
    *publicKey = open;
    return true;
}

// Each side passes its own private key and the other's public key, and both arrive at the same 32
// bytes.
QByteArray sharedSecret(const QByteArray &privateKey, const QByteArray &peerPublicKey)
{
    if (privateKey.size() != KeySize || peerPublicKey.size() != PublicKeySize)
        return QByteArray();
    const Pkey own(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, bytesOf(privateKey), KeySize));
    const Pkey peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, bytesOf(peerPublicKey), PublicKeySize));
    if (!own || !peer)
        return QByteArray();
    const PkeyCtx ctx(EVP_PKEY_CTX_new(own.get(), nullptr));
    QByteArray out(KeySize, '\0');
    size_t size = KeySize;
    // The library refuses a peer key that would make the secret all zeros.
    if (!ctx || EVP_PKEY_derive_init(ctx.get()) != 1 || EVP_PKEY_derive_set_peer(ctx.get(), peer.get()) != 1
        || EVP_PKEY_derive(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &size) != 1 || size != KeySize) {
        wipe(out);
        return QByteArray();
    }
    return out;
}

} // namespace tlink
