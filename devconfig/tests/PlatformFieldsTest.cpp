// The field codecs of the platform pages: numbers from edit texts, texts decoded within their
// field, and the two copy rules at, below and beyond a field's width.
#include <QByteArray>
#include <gtest/gtest.h>

#include "devconfig/platform/PlatformFields.h"

using namespace tarvik::platform;

namespace {

// Not zero, so a byte that a copy left alone can be told from one it cleared.
constexpr char kOld = '\x5A';   // what the field held before a copy

QByteArray field(int size)
{
    return QByteArray(size, kOld);
}

} // namespace

TEST(PlatformFieldsTest, NumbersFromEditTexts)
{
    // A text that does not parse, or whose value does not fit the target type, is expected as 0
    // and not clamped. "2147483648" is one above the signed 32-bit maximum, so it is 0 as signed
    // but whole as unsigned, and "65536" is one above 16 bits, so it is 0 as a port.
    const struct
    {
        const char *text;
        qint32 asSigned;
        quint32 asUnsigned;
        quint16 asPort;
    } cases[] = {
        {"", 0, 0, 0},          {"abc", 0, 0, 0},         {"3x", 0, 0, 0},
        {"-5", -5, 0, 0},       {"70000", 70000, 70000, 0}, {"0", 0, 0, 0},
        {"4294967295", 0, 4294967295u, 0}, {"2147483648", 0, 2147483648u, 0},
        {"40000", 40000, 40000, 40000}, {"65535", 65535, 65535, 65535}, {"65536", 65536, 65536, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(signedNumber(QString::fromLatin1(c.text)), c.asSigned);
        EXPECT_EQ(unsignedNumber(QString::fromLatin1(c.text)), c.asUnsigned);
        EXPECT_EQ(unsignedNumber16(QString::fromLatin1(c.text)), c.asPort);
    }
    char bytes[4];
    saveNumber(bytes, -2);
    EXPECT_EQ(QByteArray(bytes, 4), QByteArray("\xFE\xFF\xFF\xFF", 4)) << "little-endian";
    EXPECT_EQ(loadNumber(bytes), -2);
    // One byte more than the number needs. 40000 is 0x9C40, stored as 40 9C, and the third byte
    // must still be 5A afterwards, since a four-byte write would clear it.
    char port[3] = {'\x5A', '\x5A', '\x5A'};
    saveNumber16(port, 40000);
    EXPECT_EQ(QByteArray(port, 3), QByteArray("\x40\x9C\x5A", 3)) << "two bytes, little-endian";
    EXPECT_EQ(loadNumber16(port), 40000);
}

TEST(PlatformFieldsTest, FlagsTestBitZeroAndSaveZeroOrOne)
{
    // 0x02 and 0xFE are not zero but have bit 0 clear, so they must load as off. A plain test for
    // non-zero would pass the other four values and fail on these two.
    for (int stored : {0x00, 0x01, 0x02, 0x03, 0xFE, 0xFF}) {
        SCOPED_TRACE(stored);
        const char byte = char(stored);
        EXPECT_EQ(loadFlag(&byte), (stored & 1) != 0);
    }
    // Starts with many bits set, to prove that a save replaces the whole byte. Setting or clearing
    // bit 0 alone would leave 0x7F or 0x7E instead of 1 or 0.
    char byte = '\x7F';
    saveFlag(&byte, true);
    EXPECT_EQ(byte, 1);
    saveFlag(&byte, false);
    EXPECT_EQ(byte, 0);
}

TEST(PlatformFieldsTest, TextsDecodeUpToTheirZeroAndNeverPastTheField)
{
    const QByteArray utf8 = QStringLiteral("Zoë").toUtf8();
    const struct
    {
        const char *name;
        // May be longer than the width. In the full-field row eight letters stand behind a width
        // of 5, and reading on to the next zero would show "abcdefgh".
        QByteArray bytes;
        int width;
        TextCodec codec;
        QString shown;
    } cases[] = {
        {"ends at its zero", QByteArray("abc\0def", 7), 7, TextCodec::Local8Bit, QStringLiteral("abc")},
        {"a full field stops at its end", QByteArray("abcdefgh"), 5, TextCodec::Local8Bit, QStringLiteral("abcde")},
        {"empty", QByteArray("\0xyz", 4), 4, TextCodec::Local8Bit, QString()},
        {"UTF-8", utf8 + QByteArray(2, '\0'), 6, TextCodec::Utf8, QStringLiteral("Zoë")},
        {"Latin-1", QByteArray("Zo\xEB\0", 4), 4, TextCodec::Latin1, QStringLiteral("Zoë")},
        {"local 8-bit is UTF-8 here", utf8 + QByteArray(1, '\0'), 5, TextCodec::Local8Bit, QStringLiteral("Zoë")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadText(c.bytes.constData(), c.width, c.codec), c.shown);
    }
    EXPECT_EQ(encodeText(QStringLiteral("Zoë"), TextCodec::Latin1), QByteArray("Zo\xEB"));
    EXPECT_EQ(encodeText(QStringLiteral("Zoë"), TextCodec::Utf8), utf8);
    EXPECT_EQ(encodeText(QStringLiteral("Zoë"), TextCodec::Local8Bit), utf8);
}

TEST(PlatformFieldsTest, CopiesAtBelowAndBeyondTheWidth)
{
    constexpr int width = 10;
    constexpr int guard = 4;   // bytes behind the field that no copy may touch
    const QByteArray text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Lengths 9, 10 and 16 against a width of 10: one byte to spare, an exact fit, and six bytes
    // too many.
    for (int length : {width - 1, width, width + 6}) {
        SCOPED_TRACE(length);
        const QByteArray typed = text.left(length);

        QByteArray terminated = field(width + guard);
        terminatedCopy(terminated.data(), width, typed);
        // The last byte of the field is reserved for the zero, so all three lengths keep 9
        // characters, the zero lands at index 9 and the four guard bytes follow it.
        const int kept = qMin(length, width - 1);
        EXPECT_EQ(terminated.left(kept), typed.left(kept));
        EXPECT_EQ(terminated.at(kept), '\0') << "a terminated copy always ends in a zero inside the field";
        EXPECT_EQ(terminated.mid(kept + 1), field(width + guard - kept - 1)) << "behind its zero nothing changes";

        QByteArray padded = field(width + guard);
        paddedCopy(padded.data(), width, typed);
        // 9, 10 and 10 for the three lengths. From 10 on the text takes the whole field and there
        // is no zero in it at all.
        const int used = qMin(length, width);
        EXPECT_EQ(padded.left(used), typed.left(used));
        EXPECT_EQ(padded.mid(used, width - used), QByteArray(width - used, '\0')) << "zeros up to the width";
        EXPECT_EQ(padded.mid(width), field(guard)) << "nothing past the width";
        // With no zero in a full field, the width alone stops the decoder. Running on into the
        // guard bytes would append "ZZZZ", as 0x5A is the letter Z.
        EXPECT_EQ(loadText(padded.constData(), width, TextCodec::Local8Bit), QString::fromLatin1(typed.left(used)))
            << "a full padded field loads back whole";
    }
    // A padded copy shorter than its field: the field's tail is not the copy's.
    QByteArray wide = field(67);
    paddedCopy(wide.data(), 64, "abc");
    EXPECT_EQ(wide.mid(3, 61), QByteArray(61, '\0'));
    EXPECT_EQ(wide.mid(64), field(3));
}
