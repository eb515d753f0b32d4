#pragma once
// How the platform pages turn record fields into control values and back: flags, 32-bit
// numbers and fixed-width texts, each text with its own encoding and copy rule.
#include <QByteArray>
#include <QString>

namespace tarvik::platform {

enum class TextCodec { Local8Bit, Utf8, Latin1 };

// Bit 0 of the byte; a save writes 0 or 1.
bool loadFlag(const char *field);
void saveFlag(char *field, bool on);

qint32 loadNumber(const char *field);
void saveNumber(char *field, qint32 value);
// A base-10 whole number, 0 for any other text (an empty one included).
qint32 signedNumber(const QString &text);
quint32 unsignedNumber(const QString &text);

quint16 loadNumber16(const char *field);
void saveNumber16(char *field, quint16 value);
// 0 for a text that is no base-10 number of 0 to 65535.
quint16 unsignedNumber16(const QString &text);

// The bytes up to the first zero, never past `width`.
QString loadText(const char *field, int width, TextCodec codec);
QByteArray encodeText(const QString &text, TextCodec codec);
// The bytes cut to width - 1 and a zero behind them; what lies behind that zero stays.
void terminatedCopy(char *field, int width, const QByteArray &bytes);
// The first n bytes of the field: the bytes cut to n, zeros up to n; a full field keeps no zero.
void paddedCopy(char *field, int n, const QByteArray &bytes);

} // namespace tarvik::platform
