#pragma once
// Zero-terminated texts in fixed record fields: a text must leave room for its terminator,
// else it is refused; nothing is ever cut silently or written past a field.
#include <QByteArray>
#include <cstring>

namespace tulmo {

// A caller's C text that fits a field of `size` bytes with its terminator.
inline bool textFits(const char *text, int size)
{
    return text && std::memchr(text, 0, size_t(size)) != nullptr;
}

template <size_t N>
bool fieldFits(const char (&field)[N])
{
    return std::memchr(field, 0, N) != nullptr;
}

template <size_t N>
QByteArray fieldText(const char (&field)[N])
{
    const void *end = std::memchr(field, 0, N);
    return QByteArray(field, end ? int(static_cast<const char *>(end) - field) : int(N));
}

// Only for texts already known to fit (checked or bounded by another field).
template <size_t N>
void putText(char (&field)[N], const QByteArray &text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.constData(), size_t(qMin(text.size(), int(N) - 1)));
}

template <typename Record>
QByteArray recordBytes(const Record &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(Record)));
}

template <typename Record>
bool recordFrom(const QByteArray &bytes, Record *record)
{
    if (bytes.size() != int(sizeof(Record)))
        return false;
    std::memcpy(record, bytes.constData(), sizeof(Record));
    return true;
}

} // namespace tulmo
