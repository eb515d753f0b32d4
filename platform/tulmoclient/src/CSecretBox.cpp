/*
 * Encrypts and decrypts values with keys derived from a 32-byte key file, which open() creates
 * when there is none. seal() writes AES-256-GCM, and unseal() reads that or an earlier form built
 * from an HMAC keystream and tag. open() has to succeed first, as it derives the keys for both
 * forms.
 */
#include "CSecretBox.h"

#include "LinkAuth.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <memory>
#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int KeySize = 32;
// The earlier form: nonce, keystream cipher text, truncated HMAC tag.
constexpr int NonceSize = 16;
constexpr int TagSize = 16;
// This form: marker, GCM nonce, cipher text, GCM tag. The marker is also the associated data.
const QByteArray Marker = QByteArrayLiteral("TS2");
constexpr int GcmNonceSize = 12;
constexpr int GcmTagSize = 16;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// data() detaches a shared array, so writing through this pointer changes this array alone.
// Resizing the array makes the pointer invalid.
unsigned char *bytes(QByteArray &a)
{
    return reinterpret_cast<unsigned char *>(a.data());
}

const unsigned char *bytes(const QByteArray &a)
{
    return reinterpret_cast<const unsigned char *>(a.constData());
}

QByteArray hmac(const QByteArray &key, const QByteArray &data)
{
    return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256);
}

// Creates the key file with owner-only rights from the start, so it is never readable by others.
bool createKeyFile(const QString &path, QString *error)
{
    const QByteArray key = tlink::randomBytes(KeySize);
    // O_EXCL makes this fail if another process has created the file since the check in open(), so
    // an existing key is never overwritten.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = QStringLiteral("cannot create the key file %1").arg(path);
        return false;
    }
    const bool written = ::write(fd, key.constData(), key.size()) == key.size();
    ::close(fd);
    if (!written) {
        // A partly written file left behind would be found by the next open() and rejected as
        // damaged.
        QFile::remove(path);
        *error = QStringLiteral("cannot write the key file %1").arg(path);
    }
    return written;
}

} // namespace

bool CSecretBox::open(const QString &keyFile, QString *error)
{
    // Cleared first, so a failed open() does not leave the keys of an earlier one in use.
    m_key.clear();
    m_encKey.clear();
    m_macKey.clear();
    if (!QFileInfo::exists(keyFile) && !createKeyFile(keyFile, error))
        return false;
    // A key file that others may read is narrowed to its owner again.
    ::chmod(QFile::encodeName(keyFile).constData(), 0600);
    QFile file(keyFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the key file %1").arg(keyFile);
        return false;
    }
    // One byte more than needed is asked for, so a file that is too long is noticed as well as a
    // short one.
    const QByteArray master = file.read(KeySize + 1);
    if (master.size() != KeySize) {
        *error = QStringLiteral("the key file %1 is damaged").arg(keyFile);
        return false;
    }
    // The labels keep the three keys apart. Changing one makes values stored under it unreadable;
    // the last two keys serve the earlier form only.
    m_key = tlink::hkdfSha256(master, QByteArray(), "tarvik store aes-256-gcm", KeySize);
    m_encKey = hmac(master, "tarvik store encryption");
    m_macKey = hmac(master, "tarvik store authentication");
    if (m_key.size() != KeySize) {
        m_key.clear();
        *error = QStringLiteral("no cipher for the key file %1").arg(keyFile);
        return false;
    }
    return true;
}

// Each block is the HMAC of the nonce followed by a big-endian block number and yields 32 bytes. A
// length of 40 takes two blocks, cut from 64 bytes to 40.
QByteArray CSecretBox::keystream(const QByteArray &nonce, int length) const
{
    QByteArray stream;
    stream.reserve(length + 32);
    for (quint32 block = 0; stream.size() < length; ++block) {
        QByteArray input = nonce;
        for (int shift = 24; shift >= 0; shift -= 8)
            input.append(char((block >> shift) & 0xff));
        stream.append(hmac(m_encKey, input));
    }
    stream.truncate(length);
    return stream;
}

// The nonce is covered too, so changing it is detected just like a change to the cipher text.
QByteArray CSecretBox::tag(const QByteArray &nonce, const QByteArray &cipher) const
{
    return hmac(m_macKey, nonce + cipher).left(TagSize);
}

// An empty result means failure, since even an empty value seals to 3 + 12 + 16 = 31 bytes.
QByteArray CSecretBox::seal(const QByteArray &plain) const
{
    if (!isOpen())
        return QByteArray();
    // The nonce is drawn anew for each value, because GCM breaks down if one is repeated under the
    // same key. The array has its full size from the start, as the pointers below go into it.
    QByteArray out = Marker + tlink::randomBytes(GcmNonceSize) + QByteArray(plain.size() + GcmTagSize, '\0');
    const CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    unsigned char *iv = bytes(out) + Marker.size();
    unsigned char *cipher = iv + GcmNonceSize;
    int n = 0;
    // The update without an output buffer feeds in the marker as associated data. The tag can be
    // fetched only after the final call, which writes no bytes of its own in GCM.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(m_key), iv) != 1
        || EVP_EncryptUpdate(ctx.get(), nullptr, &n, bytes(Marker), Marker.size()) != 1
        || (!plain.isEmpty() && EVP_EncryptUpdate(ctx.get(), cipher, &n, bytes(plain), plain.size()) != 1)
        || EVP_EncryptFinal_ex(ctx.get(), cipher + plain.size(), &n) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, GcmTagSize, cipher + plain.size()) != 1)
        return QByteArray();
    return out;
}

bool CSecretBox::unseal(const QByteArray &sealed, QByteArray *plain, bool *earlierForm) const
{
    if (earlierForm)
        *earlierForm = false;
    if (!isOpen())
        return false;
    const int overhead = Marker.size() + GcmNonceSize + GcmTagSize;
    if (sealed.startsWith(Marker) && sealed.size() >= overhead) {
        const int size = sealed.size() - overhead;
        const unsigned char *iv = bytes(sealed) + Marker.size();
        const unsigned char *cipher = iv + GcmNonceSize;
        QByteArray tag = sealed.right(GcmTagSize);
        QByteArray out(size, '\0');
        const CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
        int n = 0;
        // The final call checks the tag, and *plain is set only after it succeeds.
        if (ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(m_key), iv) == 1
            && EVP_DecryptUpdate(ctx.get(), nullptr, &n, bytes(Marker), Marker.size()) == 1
            && (size == 0 || EVP_DecryptUpdate(ctx.get(), bytes(out), &n, cipher, size) == 1)
            && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, GcmTagSize, tag.data()) == 1
            && EVP_DecryptFinal_ex(ctx.get(), bytes(out) + size, &n) == 1) {
            *plain = out;
            return true;
        }
        // These bytes were decrypted but failed the check, so they are erased and not handed out.
        tlink::wipe(out);
    }
    // An earlier value may begin with the marker by chance: its own tag decides.
    if (!unsealEarlier(sealed, plain))
        return false;
    if (earlierForm)
        *earlierForm = true;
    return true;
}

bool CSecretBox::unsealEarlier(const QByteArray &sealed, QByteArray *plain) const
{
    // The shortest earlier value is 32 bytes, nonce and tag around an empty cipher text.
    if (sealed.size() < NonceSize + TagSize)
        return false;
    const QByteArray nonce = sealed.left(NonceSize);
    const QByteArray cipher = sealed.mid(NonceSize, sealed.size() - NonceSize - TagSize);
    const QByteArray expected = tag(nonce, cipher);
    // The tag is checked before anything is decrypted, and *plain stays untouched on a mismatch.
    if (!tlink::sameDigest(expected, sealed.right(TagSize)))
        return false;
    const QByteArray stream = keystream(nonce, cipher.size());
    QByteArray out = cipher;
    // XOR with the same keystream undoes the encryption.
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(out[i] ^ stream[i]);
    *plain = out;
    return true;
}
