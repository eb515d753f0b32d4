#pragma once
// Challenge-response login. Both sides first exchange ephemeral X25519 keys; the device signs
// the exchange with its long-term Ed25519 key, and the client's proof (a keyed digest of the
// exchange under a salted, slow password key) travels sealed under the exchange's keys. Once the
// proof is accepted each side derives the connection's keys from the password key and the
// shared secret (HKDF-SHA256). The password itself never crosses the wire.
#include <QByteArray>
#include <QString>

namespace tlink {

constexpr int KeySize = 32;
constexpr int PublicKeySize = 32;
constexpr int ConfirmationSize = 32;
constexpr int SaltSize = 16;
constexpr int HostKeySize = 32;
constexpr int SignatureSize = 64;
// PBKDF2-HMAC-SHA256 rounds of a password key: about 50 ms on this project's machines.
constexpr int DefaultWork = 100000;
// A device asking less would make a guess at the password cheap for whoever took its place.
constexpr int MinWork = DefaultWork;
// A device asking more would hold a key worker for seconds.
constexpr int MaxWork = 8 * DefaultWork;

// The keys of one logged-in connection: one per direction and one for the login's confirmation.
// Wiped when the last copy goes.
struct SessionKeys
{
    unsigned char fromClient[KeySize] = {};
    unsigned char fromDevice[KeySize] = {};
    unsigned char confirmation[KeySize] = {};

    SessionKeys() = default;
    SessionKeys(const SessionKeys &) = default;
    SessionKeys &operator=(const SessionKeys &) = default;
    ~SessionKeys();
};

// PBKDF2-HMAC-SHA256 of the password under the account's salt; empty for a work factor outside
// MinWork..MaxWork or a salt of the wrong size.
QByteArray passwordKey(const QByteArray &password, const QByteArray &salt, int work);

// What a device keeps of an account: never the password.
struct Verifier
{
    QByteArray salt;
    int work = DefaultWork;
    QByteArray key;   // empty: no such account

    static Verifier fromPassword(const QByteArray &password, int work = DefaultWork);
    static Verifier fromPassword(const QByteArray &password, const QByteArray &salt, int work = DefaultWork);
    ~Verifier();
};

// What the client keeps of a device after its first login: the device key, and the salt and work
// of the account it logs in with. A later challenge that changes any of them but a raised work is
// refused.
struct DevicePin
{
    QByteArray hostKey;   // empty: nothing pinned yet
    QByteArray user;      // whose salt and work these are
    QByteArray salt;      // empty: pinned before salts were, taken at the next login
    int work = 0;

    bool operator==(const DevicePin &o) const
    {
        return hostKey == o.hostKey && user == o.user && salt == o.salt && work == o.work;
    }
    bool operator!=(const DevicePin &o) const { return !(*this == o); }
};

// Everything both sides said before the proof; the signature and the proof cover all of it.
struct Handshake
{
    QByteArray user;
    QByteArray clientNonce;
    QByteArray clientPublic;
    QByteArray nonce;
    QByteArray devicePublic;
    QByteArray salt;
    int work = 0;
    QByteArray hostKey;

    QByteArray transcript() const;
};

QByteArray loginProof(const QByteArray &key, const Handshake &handshake);
// The keys that seal the proof and its answer: from the X25519 secret and the exchange alone.
bool deriveHandshakeKeys(const QByteArray &sharedSecret, const Handshake &handshake, SessionKeys *keys);

// A device's long-term Ed25519 key.
bool hostKeyPair(QByteArray *privateKey, QByteArray *publicKey);
// Empty for a malformed private key.
QByteArray hostPublicKey(const QByteArray &privateKey);
QByteArray signHandshake(const QByteArray &privateKey, const Handshake &handshake);
bool verifyHandshake(const Handshake &handshake, const QByteArray &signature);
// "SHA256:" and the base64 of the key's digest, as shown to an operator.
QString keyFingerprint(const QByteArray &publicKey);
QByteArray randomBytes(int size);
// Compares without an early exit.
bool sameDigest(const QByteArray &a, const QByteArray &b);
// Overwrites a secret before its buffer is freed.
void wipe(QByteArray &secret);

// RFC 5869 with SHA-256; empty when the library refuses (length above 255 x 32).
QByteArray hkdfSha256(const QByteArray &key, const QByteArray &salt, const QByteArray &info, int length);
// The connection's keys: input key the login key and the X25519 shared secret, salt the device's
// nonce and the client's, info the link's version with the user name.
bool deriveSessionKeys(const QByteArray &loginKey, const QByteArray &sharedSecret, const QByteArray &nonce,
                       const QByteArray &clientNonce, const QByteArray &user, SessionKeys *keys);
// What the device sends with an accepted proof, to show it knows the login key too.
QByteArray loginConfirmation(const SessionKeys &keys, const QByteArray &nonce, const QByteArray &clientNonce,
                             quint32 session);

// A fresh X25519 key pair for one login.
bool ephemeralKeyPair(QByteArray *privateKey, QByteArray *publicKey);
// Empty for a malformed or low-order peer key.
QByteArray sharedSecret(const QByteArray &privateKey, const QByteArray &peerPublicKey);

} // namespace tlink
