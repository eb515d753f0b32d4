#include "PlatformFields.h"

#include <cstring>

namespace tarvik::platform {

bool loadFlag(const char *field)
{
    return (static_cast<unsigned char>(*field) & 1) != 0;
}

void saveFlag(char *field, bool on)
{
    *field = on ? 1 : 0;
}

qint32 loadNumber(const char *field)
{
    qint32 value = 0;
    std::memcpy(&value, field, sizeof value);
    return value;
}

void saveNumber(char *field, qint32 value)
{
    std::memcpy(field, &value, sizeof value);
}

qint32 signedNumber(const QString &text)
{
    bool ok = false;
    const qint32 value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

quint32 unsignedNumber(const QString &text)
{
    bool ok = false;
    const quint32 value = text.toUInt(&ok, 10);
    return ok ? value : 0;
}

quint16 loadNumber16(const char *field)
{
    quint16 value = 0;
    std::memcpy(&value, field, sizeof value);
    return value;
}

void saveNumber16(char *field, quint16 value)
{
    std::memcpy(field, &value, sizeof value);
}

quint16 unsignedNumber16(const QString &text)
{
    bool ok = false;
    const quint16 value = text.toUShort(&ok, 10);
    return ok ? value : 0;
}

QString loadText(const char *field, int width, TextCodec codec)
{
    const int length = width > 0 ? int(strnlen(field, size_t(width))) : 0;
    switch (codec) {
    case TextCodec::Utf8:
        return QString::fromUtf8(field, length);
    case TextCodec::Latin1:
        return QString::fromLatin1(field, length);
    case TextCodec::Local8Bit:
        break;
    }
    return QString::fromLocal8Bit(field, length);
}

QByteArray encodeText(const QString &text, TextCodec codec)
{
    switch (codec) {
    case TextCodec::Utf8:
        return text.toUtf8();
    case TextCodec::Latin1:
        return text.toLatin1();
    case TextCodec::Local8Bit:
        break;
    }
    return text.toLocal8Bit();
}

void terminatedCopy(char *field, int width, const QByteArray &bytes)
{
    if (width <= 0)
        return;
    const int n = qMin(bytes.size(), width - 1);
    std::memcpy(field, bytes.constData(), size_t(n));
    field[n] = '\0';
}

void paddedCopy(char *field, int n, const QByteArray &bytes)
{
    if (n <= 0)
        return;
    const int used = qMin(bytes.size(), n);
    std::memcpy(field, bytes.constData(), size_t(used));
    std::memset(field + used, 0, size_t(n - used));
}

} // namespace tarvik::platform
