#pragma once
// Reversible encryption of the passwords the store keeps: AES-256-GCM (libcrypto) with a fresh
// nonce per value. The 32-byte master key lives in a file only its owner may read, created on
// first use beside the database. Values of the earlier form (an HMAC keystream and tag) still
// open, so that the store can write them again in this one.
#include <QByteArray>
#include <QString>

class CSecretBox
{
public:
    CSecretBox() = default;

    // Loads the key file, creating it (mode 0600) when missing; false with a reason otherwise.
    bool open(const QString &keyFile, QString *error);
    bool isOpen() const { return !m_key.isEmpty(); }

    QByteArray seal(const QByteArray &plain) const;
    // False when the value was not sealed with this key or was altered. `earlierForm` tells a
    // value of the earlier form, to be sealed again.
    bool unseal(const QByteArray &sealed, QByteArray *plain, bool *earlierForm = nullptr) const;

private:
    bool unsealEarlier(const QByteArray &sealed, QByteArray *plain) const;
    QByteArray keystream(const QByteArray &nonce, int length) const;
    QByteArray tag(const QByteArray &nonce, const QByteArray &cipher) const;

    QByteArray m_key;      // AES-256-GCM
    QByteArray m_encKey;   // the earlier form's, for reading only
    QByteArray m_macKey;
};
