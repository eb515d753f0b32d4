#pragma once
// Reversible encryption of the passwords the store keeps: an HMAC-SHA256 keystream with a fresh
// nonce per value, then an HMAC tag (encrypt-then-MAC). The 32-byte master key lives in a file
// only its owner may read, created on first use beside the database.
#include <QByteArray>
#include <QString>

class CSecretBox
{
public:
    CSecretBox() = default;

    // Loads the key file, creating it (mode 0600) when missing; false with a reason otherwise.
    bool open(const QString &keyFile, QString *error);
    bool isOpen() const { return !m_encKey.isEmpty(); }

    QByteArray seal(const QByteArray &plain) const;
    // False when the value was not sealed with this key or was altered.
    bool unseal(const QByteArray &sealed, QByteArray *plain) const;

private:
    QByteArray keystream(const QByteArray &nonce, int length) const;
    QByteArray tag(const QByteArray &nonce, const QByteArray &cipher) const;

    QByteArray m_encKey;
    QByteArray m_macKey;
};
