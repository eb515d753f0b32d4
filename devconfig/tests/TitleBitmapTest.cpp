// The title and OSD bitmaps: widths, the bands of the lines, and the bit order of the rows.
#include <QFontMetrics>
#include <QImage>
#include <cstring>
#include <gtest/gtest.h>

#include "devconfig/record/TitleBitmap.h"

namespace {

// Reads one pixel of the packed rows. The rows run on without padding, so the bit number is y *
// width + x: with width 16, pixel (8, 1) is bit 24, the top bit of byte 3.
bool ink(const TitleBitmap &bitmap, int x, int y)
{
    const qint64 bit = qint64(y) * bitmap.width + x;
    return (static_cast<unsigned char>(bitmap.rows[int(bit / 8)]) >> (7 - bit % 8)) & 1;
}

// Counts ink in a half-open rectangle, right and bottom excluded, so that neighbouring bands can
// share the edge 24 without a row being counted twice.
int inkIn(const TitleBitmap &bitmap, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += ink(bitmap, x, y);
    return count;
}

// Measures on a QImage, so the font metrics follow the image's resolution and not the screen's.
// The expected widths below are rounded up from this value.
int advance(const QString &text)
{
    QImage device(1, 1, QImage::Format_RGB32);
    return QFontMetrics(TitleBitmap::font(), &device).horizontalAdvance(text);
}

// A title of a width that is no multiple of 8, 13 pixels if the font has one.
QString oddTitle()
{
    // Stays empty if no candidate fits; the caller asserts on that before it measures anything.
    QString fallback;
    for (const char *part : {"l", "i", ".", "1", "r", "t", "I", "f", "j"}) {
        for (int n = 1; n <= 6; ++n) {
            const QString text = QString::fromLatin1(part).repeated(n);
            if (advance(text) == 13)
                return text;
            // A remainder of 1 to 5 leaves 3 to 7 padding columns once the width is rounded up,
            // enough to see whether they stay background.
            if (fallback.isEmpty() && advance(text) % 8 > 0 && advance(text) % 8 < 6)
                fallback = text;
        }
    }
    return fallback;
}

} // namespace

// The height comes from the number of lines, 24 rows for one and 96 for four, even when no line
// has text.
TEST(TitleBitmapTest, EmptyTextsGiveNoColumns)
{
    const TitleBitmap title = TitleBitmap::render({QString()});
    EXPECT_EQ(title.width, 0);
    EXPECT_EQ(title.height, 24);
    EXPECT_TRUE(title.rows.isEmpty());
    const TitleBitmap osd = TitleBitmap::render({"", "", "", ""});
    EXPECT_EQ(osd.width, 0);
    EXPECT_EQ(osd.height, 96);
    EXPECT_TRUE(osd.rows.isEmpty());
}

TEST(TitleBitmapTest, WidthIsTheTextRoundedUpToWholeBytes)
{
    const QString text = oddTitle();
    ASSERT_FALSE(text.isEmpty());
    const int measured = advance(text);
    // For 13 measured pixels this is 20 / 8 * 8 = 16, which gives 16 * 24 / 8 = 48 bytes.
    const int width = (measured + 7) / 8 * 8;
    const TitleBitmap title = TitleBitmap::render({text});
    EXPECT_EQ(title.width, width) << "measured " << measured;
    EXPECT_EQ(title.height, 24);
    EXPECT_EQ(title.rows.size(), width * 24 / 8);
    if (measured == 13)
        EXPECT_EQ(title.rows.size(), 48);
    EXPECT_GT(inkIn(title, 0, 0, measured, 24), 0);
    EXPECT_EQ(inkIn(title, measured, 0, width, 24), 0) << "columns past the text are background";
}

TEST(TitleBitmapTest, EachOsdLineHasItsBand)
{
    const QStringList lines = {"Gate 3", "", "North entrance, lane 2", ""};
    const TitleBitmap osd = TitleBitmap::render(lines);
    // The longest line sets the width for the whole bitmap, so the shorter "Gate 3" gets as many
    // columns.
    const int widest = (advance(lines[2]) + 7) / 8 * 8;
    EXPECT_EQ(osd.width, widest);
    EXPECT_EQ(osd.height, 96);
    EXPECT_EQ(osd.rows.size(), widest * 96 / 8);
    EXPECT_GT(inkIn(osd, 0, 0, osd.width, 24), 0);
    EXPECT_EQ(inkIn(osd, 0, 24, osd.width, 48), 0) << "an empty line's band is background";
    EXPECT_GT(inkIn(osd, 0, 48, osd.width, 72), 0);
    EXPECT_EQ(inkIn(osd, 0, 72, osd.width, 96), 0);
    // The shorter line leaves the rest of its band background.
    EXPECT_EQ(inkIn(osd, (advance(lines[0]) + 7) / 8 * 8, 0, osd.width, 24), 0);
}

TEST(TitleBitmapTest, PackingPutsTheLeftmostPixelInTheTopBit)
{
    struct Case
    {
        const char *name;
        QList<QPoint> inked;
        QColor colour;
        int width;
        QByteArray expected;   // the first bytes
    };
    // The expected bytes carry an explicit length because they contain zero bytes. In the last
    // case row 1 starts at bit 1540, which is byte 192 and bit 4 from the top, hence 0x08.
    const Case cases[] = {
        {"column 0 of row 0", {{0, 0}}, Qt::black, 16, QByteArray("\x80\x00", 2)},
        {"column 7", {{7, 0}}, Qt::black, 16, QByteArray("\x01\x00", 2)},
        {"column 8", {{8, 0}}, Qt::black, 16, QByteArray("\x00\x80", 2)},
        {"row 1 follows row 0", {{0, 1}}, Qt::black, 16, QByteArray("\x00\x00\x80", 3)},
        {"grey of 199 is ink", {{0, 0}}, QColor(199, 199, 199), 8, QByteArray("\x80", 1)},
        {"one component above 199 is background", {{0, 0}}, QColor(10, 200, 10), 8, QByteArray("\x00", 1)},
        {"rows of 1540 columns run on without padding", {{0, 1}}, Qt::black, 1540,
         QByteArray(192, '\0') + QByteArray("\x08", 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas keeps its full 1540 columns in the narrow cases too, so pack() has to stop at
        // the given width by itself.
        QImage canvas(1540, 24, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        for (const QPoint &p : c.inked)
            canvas.setPixelColor(p, c.colour);
        const QByteArray rows = TitleBitmap::pack(canvas, c.width, 24);
        EXPECT_EQ(rows.size(), c.width * 24 / 8);
        EXPECT_EQ(rows.left(c.expected.size()).toHex(), c.expected.toHex());
        // Past the expected bytes every byte must be zero, so a stray pixel anywhere in the 24
        // rows fails the case.
        EXPECT_EQ(rows.mid(c.expected.size()).count('\0'), rows.size() - c.expected.size());
    }
}

TEST(TitleBitmapTest, ATextWiderThanTheCanvasIsPackedAtItsWidth)
{
    for (int lines : {1, 4}) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        QStringList texts;
        for (int i = 0; i < lines; ++i)
            texts << QString(300, QChar('W'));
        const TitleBitmap bitmap = TitleBitmap::render(texts);
        EXPECT_EQ(bitmap.width, TitleBitmap::CanvasWidth);
        // 4620 bytes for one line and 18480 for four. The 24 rows keep the division exact although
        // 1540 is no multiple of 8.
        EXPECT_EQ(bitmap.rows.size(), 1540 * 24 * lines / 8);
        EXPECT_LE(bitmap.rows.size(), TitleBitmap::Room);
    }
}

TEST(TitleBitmapTest, StoreWritesTheHeadAndRowsAndNothingBehind)
{
    const TitleBitmap osd = TitleBitmap::render({"A", "B", "", ""});
    // The block is 8 bytes of head and 36864 of rows, filled with 0x5A so that a write past the
    // used rows shows up.
    QByteArray block(36872, char(0x5A));
    osd.store(block.data());
    int width = 0, height = 0;
    std::memcpy(&width, block.constData(), 4);
    std::memcpy(&height, block.constData() + 4, 4);
    EXPECT_EQ(width, osd.width);
    EXPECT_EQ(height, 96);
    EXPECT_EQ(block.mid(8, osd.rows.size()), osd.rows);
    EXPECT_EQ(block.mid(8 + osd.rows.size()), QByteArray(36864 - osd.rows.size(), char(0x5A)));
}
