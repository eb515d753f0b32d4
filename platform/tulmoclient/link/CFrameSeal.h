#pragma once
// The sealed frames of a logged-in connection. The header stays; the payload becomes an 8-byte
// frame number (little-endian), the ciphertext and a 16-byte tag, under the key of the sender's
// direction. Nonce: four zero bytes and the frame number. Associated data: the header as sent
// and the frame number. Each side numbers what it sends 1, 2, 3, ... and takes only the next
// number of the other direction. The header's sequence keeps its meaning (answers repeat their
// request's), so it cannot serve as the nonce.
#include <QByteArray>
#include <QString>
#include <openssl/types.h>

#include "CFrameDecoder.h"
#include "LinkAuth.h"

class CFrameSeal
{
public:
    enum Side { Client, Device };
    // The link uses AES-256-GCM: with the processors' AES instructions it is the faster of the two.
    enum Cipher { Aes256Gcm, ChaCha20Poly1305 };
    enum Verdict { Opened, InClear, Forged, OtherDirection, Replayed, Skipped };

    static constexpr int NumberSize = 8;
    static constexpr int TagSize = 16;
    static constexpr int Overhead = NumberSize + TagSize;

    CFrameSeal(Side side, const tlink::SessionKeys &keys, Cipher cipher = Aes256Gcm);
    ~CFrameSeal();
    CFrameSeal(const CFrameSeal &) = delete;
    CFrameSeal &operator=(const CFrameSeal &) = delete;

    // False when the library could not set up the cipher; nothing may be sent then.
    bool isValid() const { return m_seal && m_open; }
    // The whole frame, header included, numbered next of this side.
    QByteArray seal(quint16 command, quint32 session, quint32 sequence, const QByteArray &payload);
    // Checks the frame and puts its plain payload in place; anything but Opened leaves it as it
    // was and must close the connection.
    Verdict open(LinkFrame *frame);
    // Why the last frame was refused, for the log: never key or payload bytes.
    QString refusal() const { return m_refusal; }

private:
    bool crypt(EVP_CIPHER_CTX *ctx, bool encrypt, const char *aad, quint64 number, const char *in, int size,
               char *out, char *tag);

    const Cipher m_cipher;
    unsigned char m_sendKey[tlink::KeySize];
    EVP_CIPHER_CTX *m_seal = nullptr;
    EVP_CIPHER_CTX *m_open = nullptr;
    quint64 m_sent = 0;
    quint64 m_received = 0;
    QString m_refusal;
};
