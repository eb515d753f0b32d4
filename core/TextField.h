#pragma once
// Fixed text fields of TulmoClient records: zero-terminated, local 8-bit encoded.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tarvik {

// Copies text into a field of size bytes, at most limit bytes plus the terminating zero, cut
// at a character boundary so that a multi-byte character is never split.
// How many bytes of text fit a field of size bytes (terminator included) with at most limit
// bytes of text, never ending inside a multi-byte character.
inline size_t fittedTextLength(const QByteArray &text, size_t size, size_t limit = size_t(-1))
{
    if (size == 0)
        return 0;
    size_t n = std::min({size_t(text.size()), size - 1, limit});
    if (n < size_t(text.size())) {
        while (n > 0 && (static_cast<unsigned char>(text[int(n)]) & 0xC0) == 0x80)
            --n;
    }
    return n;
}

inline void copyTextField(char *field, size_t size, const QByteArray &text, size_t limit = size_t(-1))
{
    if (!field || size == 0)
        return;
    const size_t n = fittedTextLength(text, size, limit);
    std::memset(field, 0, size);
    std::memcpy(field, text.constData(), n);
}

// Writes text and its terminator into a field as copyTextField cuts it, leaving the field's
// bytes after the terminator as they were (records whose slots carry old bytes there).
inline void writeTextField(char *field, size_t size, const QByteArray &text)
{
    if (!field || size == 0)
        return;
    const size_t n = fittedTextLength(text, size);
    std::memcpy(field, text.constData(), n);
    field[n] = '\0';
}

template <size_t N>
inline void copyTextField(char (&field)[N], const QByteArray &text, size_t limit = N - 1)
{
    copyTextField(field, N, text, limit);
}

// Reads a field that may lack its terminating zero without running past it.
inline QString fieldText(const char *field, size_t size)
{
    return field ? QString::fromLocal8Bit(field, int(strnlen(field, size))) : QString();
}

template <size_t N>
inline QString fieldText(const char (&field)[N])
{
    return fieldText(field, N);
}

// The same field's bytes, for texts compared or copied as the device sent them.
template <size_t N>
inline QByteArray fieldBytes(const char (&field)[N])
{
    return QByteArray(field, int(strnlen(field, N)));
}

} // namespace tarvik
