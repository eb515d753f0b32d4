#pragma once
// Challenge-response login: the device sends a nonce, the client answers with a keyed digest
// of both nonces and the user name. The password itself never crosses the wire.
// Both sides also send an ephemeral X25519 key; once the proof is accepted each derives the
// connection's keys from the login key and the shared secret (HKDF-SHA256).
#include <QByteArray>

namespace tlink {

constexpr int KeySize = 32;
constexpr int PublicKeySize = 32;
constexpr int ConfirmationSize = 32;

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

QByteArray passwordKey(const QByteArray &user, const QByteArray &password);
QByteArray loginProof(const QByteArray &key, const QByteArray &nonce, const QByteArray &clientNonce,
                      const QByteArray &user);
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
