#include "LinkAuth.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace tlink {

QByteArray passwordKey(const QByteArray &user, const QByteArray &password)
{
    return QCryptographicHash::hash(user + ':' + password, QCryptographicHash::Sha256);
}

QByteArray loginProof(const QByteArray &key, const QByteArray &nonce, const QByteArray &clientNonce,
                      const QByteArray &user)
{
    return QMessageAuthenticationCode::hash(QByteArray("tarvik-login") + nonce + clientNonce + user, key,
                                            QCryptographicHash::Sha256);
}

QByteArray randomBytes(int size)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char(QRandomGenerator::system()->bounded(256));
    return out;
}

bool sameDigest(const QByteArray &a, const QByteArray &b)
{
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace tlink
