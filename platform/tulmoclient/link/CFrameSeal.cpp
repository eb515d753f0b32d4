/*
 * Encrypts and authenticates the frames of one connection and refuses those out of order. seal()
 * and open() both run crypt(), each on a context that keeps its direction's key while the nonce
 * changes per frame. The counters m_sent and m_received must stay in step with the peer's, so
 * frames have to arrive complete and in the order they were sealed.
 */
#include "CFrameSeal.h"

#include <QtEndian>
#include <cstring>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

constexpr int IvSize = 12;
// Header and number lie next to each other in the frame, so seal() can pass its start directly as
// the associated data.
constexpr int AadSize = tlink::HeaderSize + CFrameSeal::NumberSize;

const EVP_CIPHER *cipherOf(CFrameSeal::Cipher cipher)
{
    return cipher == CFrameSeal::ChaCha20Poly1305 ? EVP_chacha20_poly1305() : EVP_aes_256_gcm();
}

EVP_CIPHER_CTX *keyed(CFrameSeal::Cipher cipher, const unsigned char *key, bool encrypt)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    if (ctx && EVP_CipherInit_ex(ctx, cipherOf(cipher), nullptr, key, nullptr, encrypt ? 1 : 0) == 1)
        return ctx;
    EVP_CIPHER_CTX_free(ctx);
    return nullptr;
}

} // namespace

CFrameSeal::CFrameSeal(Side side, const tlink::SessionKeys &keys, Cipher cipher)
    : m_cipher(cipher)
{
    // The sides swap the two keys: what the client seals with fromClient, the device opens with
    // the same key.
    const unsigned char *send = side == Client ? keys.fromClient : keys.fromDevice;
    const unsigned char *open = side == Client ? keys.fromDevice : keys.fromClient;
    // Kept so that open() can tell a reflected frame from a forged one.
    std::memcpy(m_sendKey, send, sizeof m_sendKey);
    m_seal = keyed(cipher, send, true);
    m_open = keyed(cipher, open, false);
}

CFrameSeal::~CFrameSeal()
{
    // Freeing a context clears its key schedule.
    EVP_CIPHER_CTX_free(m_seal);
    EVP_CIPHER_CTX_free(m_open);
    OPENSSL_cleanse(m_sendKey, sizeof m_sendKey);
}

bool CFrameSeal::crypt(EVP_CIPHER_CTX *ctx, bool encrypt, const char *aad, quint64 number, const char *in, int size,
                       char *out, char *tag)
{
    unsigned char iv[IvSize] = {};
    // Frame number 1 gives four zero bytes, then 01 and seven more zeros.
    qToLittleEndian(number, iv + 4);
    int n = 0;
    const auto u = [](const char *p) { return reinterpret_cast<const unsigned char *>(p); };
    // The null cipher and key keep what keyed() set; only the nonce is new.
    if (EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv, encrypt ? 1 : 0) != 1
        || EVP_CipherUpdate(ctx, nullptr, &n, u(aad), AadSize) != 1)
        return false;
    if (!encrypt && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_SET_TAG, TagSize, tag) != 1)
        return false;
    if (size > 0 && EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char *>(out), &n, u(in), size) != 1)
        return false;
    // Decryption verifies the tag here, so the output written above is unauthenticated until this
    // succeeds. For an empty payload n still holds the length of the associated data and must not
    // be used as an offset.
    if (EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char *>(out) + (size > 0 ? n : 0), &n) != 1)
        return false;
    return !encrypt || EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_GET_TAG, TagSize, tag) == 1;
}

QByteArray CFrameSeal::seal(quint16 command, quint32 session, quint32 sequence, const QByteArray &payload)
{
    if (!m_seal)
        return QByteArray();
    const int size = payload.size();
    QByteArray frame(tlink::HeaderSize + Overhead + size, Qt::Uninitialized);
    char *h = frame.data();
    // A failed attempt uses up its number too, so no nonce is tried twice under this key.
    const quint64 number = ++m_sent;
    // The length counts the overhead: a payload of 10 bytes is announced as 34. It must be written
    // before crypt(), which authenticates the header.
    writeHeader(h, command, session, sequence, quint32(Overhead + size));
    qToLittleEndian(number, h + tlink::HeaderSize);
    char *body = h + AadSize;
    if (!crypt(m_seal, true, h, number, payload.constData(), size, body, body + size))
        return QByteArray();
    return frame;
}

CFrameSeal::Verdict CFrameSeal::open(LinkFrame *frame)
{
    const QByteArray &sealed = frame->payload;
    if (sealed.size() < Overhead) {
        m_refusal = QStringLiteral("a frame in the clear");
        return InClear;
    }
    const int size = sealed.size() - Overhead;
    char aad[AadSize];
    // The decoder has already matched magic and version, so the header can be rebuilt exactly from
    // the frame's fields.
    writeHeader(aad, frame->command, frame->session, frame->sequence, quint32(sealed.size()));
    std::memcpy(aad + tlink::HeaderSize, sealed.constData(), NumberSize);
    const quint64 number = qFromLittleEndian<quint64>(sealed.constData());
    const char *body = sealed.constData() + NumberSize;
    char tag[TagSize];
    std::memcpy(tag, body + size, TagSize);
    QByteArray plain(size, Qt::Uninitialized);
    if (!crypt(m_open, false, aad, number, body, size, plain.data(), tag)) {
        OPENSSL_cleanse(plain.data(), size_t(size));
        // Our own key opening it means the peer sent back what we sealed.
        EVP_CIPHER_CTX *own = keyed(m_cipher, m_sendKey, false);
        const bool reflected = own && crypt(own, false, aad, number, body, size, plain.data(), tag);
        EVP_CIPHER_CTX_free(own);
        OPENSSL_cleanse(plain.data(), size_t(size));
        m_refusal = reflected ? QStringLiteral("sealed under the other direction's key")
                              : QStringLiteral("failed authentication");
        return reflected ? OtherDirection : Forged;
    }
    const quint64 expected = m_received + 1;
    // The number is compared after authentication, so an altered one counts as Forged. After frame
    // 5, number 6 is due: 5 is Replayed and 7 is Skipped.
    if (number != expected) {
        OPENSSL_cleanse(plain.data(), size_t(size));
        m_refusal = QStringLiteral("%1 frame number %2 where %3 was due")
                        .arg(number < expected ? QStringLiteral("a replayed") : QStringLiteral("a skip to"))
                        .arg(number)
                        .arg(expected);
        return number < expected ? Replayed : Skipped;
    }
    m_received = number;
    frame->payload = plain;
    return Opened;
}
