#pragma once
// Challenge-response login: the device sends a nonce, the client answers with a keyed digest
// of both nonces and the user name. The password itself never crosses the wire.
#include <QByteArray>

namespace tlink {

QByteArray passwordKey(const QByteArray &user, const QByteArray &password);
QByteArray loginProof(const QByteArray &key, const QByteArray &nonce, const QByteArray &clientNonce,
                      const QByteArray &user);
QByteArray randomBytes(int size);
// Compares without an early exit.
bool sameDigest(const QByteArray &a, const QByteArray &b);

} // namespace tlink
