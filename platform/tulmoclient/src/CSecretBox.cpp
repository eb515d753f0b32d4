#include "CSecretBox.h"

#include "LinkAuth.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int KeySize = 32;
constexpr int NonceSize = 16;
constexpr int TagSize = 16;

QByteArray hmac(const QByteArray &key, const QByteArray &data)
{
    return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256);
}

// Creates the key file with owner-only rights from the start, so it is never readable by others.
bool createKeyFile(const QString &path, QString *error)
{
    const QByteArray key = tlink::randomBytes(KeySize);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = QStringLiteral("cannot create the key file %1").arg(path);
        return false;
    }
    const bool written = ::write(fd, key.constData(), key.size()) == key.size();
    ::close(fd);
    if (!written) {
        QFile::remove(path);
        *error = QStringLiteral("cannot write the key file %1").arg(path);
    }
    return written;
}

} // namespace

bool CSecretBox::open(const QString &keyFile, QString *error)
{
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
    const QByteArray master = file.read(KeySize + 1);
    if (master.size() != KeySize) {
        *error = QStringLiteral("the key file %1 is damaged").arg(keyFile);
        return false;
    }
    m_encKey = hmac(master, "tarvik store encryption");
    m_macKey = hmac(master, "tarvik store authentication");
    return true;
}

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

QByteArray CSecretBox::tag(const QByteArray &nonce, const QByteArray &cipher) const
{
    return hmac(m_macKey, nonce + cipher).left(TagSize);
}

QByteArray CSecretBox::seal(const QByteArray &plain) const
{
    const QByteArray nonce = tlink::randomBytes(NonceSize);
    QByteArray cipher = plain;
    const QByteArray stream = keystream(nonce, plain.size());
    for (int i = 0; i < cipher.size(); ++i)
        cipher[i] = char(cipher[i] ^ stream[i]);
    return nonce + cipher + tag(nonce, cipher);
}

bool CSecretBox::unseal(const QByteArray &sealed, QByteArray *plain) const
{
    if (!isOpen() || sealed.size() < NonceSize + TagSize)
        return false;
    const QByteArray nonce = sealed.left(NonceSize);
    const QByteArray cipher = sealed.mid(NonceSize, sealed.size() - NonceSize - TagSize);
    const QByteArray expected = tag(nonce, cipher);
    if (!tlink::sameDigest(expected, sealed.right(TagSize)))
        return false;
    const QByteArray stream = keystream(nonce, cipher.size());
    QByteArray out = cipher;
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(out[i] ^ stream[i]);
    *plain = out;
    return true;
}
