// The record-plan week as bytes and as pictures: the week record's layout, the hour scale and
// the day bar rendered into images, pixel by pixel.
#include <QImage>
#include <QtEndian>
#include <cstring>

#include "SkinShots.h"
#include "core/CMainIni.h"
#include "client/CRecordPlanPeriodTextWidget.h"
#include "client/CRecordPlanTimWeekDayWidget.h"
#include "facade/tests/FacadeFixture.h"

namespace {

// Checks the week record through raw bytes at fixed offsets, and the two drawing widgets by
// rendering them into images without showing them. Each image has a chosen size, so the expected
// positions are plain pixel numbers. The helpers reduce a picture to dark or light, or to a colour
// without alpha, and the day bar's expected colours are read from the loaded skin. No login is
// made, as the weeks are built in memory.
class RecordPlanWeekDrawTest : public tarvik::test::FacadeTest
{
protected:
    void SetUp() override
    {
        // The theme comes from this test's own folder.
        CMainIni::_bInit = false;
        FacadeTest::SetUp();
    }
    void TearDown() override
    {
        FacadeTest::TearDown();
        CMainIni::_bInit = false;
    }
    // Halfway grey is the limit, so the faint edge pixels of smoothed text do not count as dark.
    static bool dark(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }
    // Drops the alpha byte here as in rgb(), so the two can be compared directly.
    static QRgb at(const QImage &image, int x, int y) { return image.pixel(x, y) & 0xffffff; }
    static QRgb rgb(const QColor &c) { return c.rgb() & 0xffffff; }

    static tagTulmo_RecordPlanTime zeroWeek()
    {
        tagTulmo_RecordPlanTime week;
        std::memset(&week, 0, sizeof week);
        return week;
    }
    // The size is set before painting, because the drawing depends on it. The white fill makes
    // whatever the widget leaves unpainted read as light.
    static QImage render(QWidget &widget, int width, int height)
    {
        widget.resize(width, height);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        widget.render(&image);
        return image;
    }
    // Columns holding dark pixels above the ticks within [from, to).
    static QPair<int, int> labelSpan(const QImage &image, int from, int to)
    {
        // Both stay -1 when nothing dark is found, so callers must check the first value before
        // using the middle of the span.
        int left = -1, right = -1;
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < 12; ++y) {
                if (dark(image, x, y)) {
                    if (left < 0)
                        left = x;
                    right = x;
                }
            }
        }
        return {left, right};
    }
};

TEST_F(RecordPlanWeekDrawTest, TheWeekRecordKeepsItsByteLayout)
{
    tagTulmo_RecordPlanTime week = zeroWeek();
    // Eight different bytes, so a swapped or shortened id would show.
    week.deviceId = 0x0102030405060708L;
    week.channel = 9;
    week.days[0].dayWord = 0x11223344;
    week.days[1].periods[0] = {6, 3600, 7200};
    week.days[6].periods[5].end = 0x7f000001;
    QByteArray bytes(reinterpret_cast<const char *>(&week), int(sizeof week));
    // The id and channel take 12 bytes, and each day takes 4 for its word plus 6 periods of 12,
    // which is 76. 12 + 7 * 76 = 544.
    ASSERT_EQ(bytes.size(), 544);
    auto int32At = [&bytes](int offset) { return qFromLittleEndian<qint32>(bytes.constData() + offset); };
    // Day 0 is Sunday. Monday starts at 12 + 76 = 88 and its periods follow the word at 92.
    // Saturday starts at 468, its last period at 468 + 4 + 60 = 532, and that period's end at 540.
    const struct
    {
        const char *field;
        int offset;
        qint32 value;
    } cases[] = {
        {"channel", 8, 9},
        {"Sunday's word", 12, 0x11223344},
        {"Monday's period 0 kinds", 92, 6},
        {"Monday's period 0 start", 96, 3600},
        {"Monday's period 0 end", 100, 7200},
        {"Saturday's last end", 540, 0x7f000001},
    };
    for (const auto &c : cases)
        EXPECT_EQ(int32At(c.offset), c.value) << c.field;
    EXPECT_EQ(qFromLittleEndian<qint64>(bytes.constData()), 0x0102030405060708LL);
    EXPECT_EQ(uchar(bytes.at(543)), 0x7f) << "Saturday ends at the record's last byte";
}

TEST_F(RecordPlanWeekDrawTest, TheHourScaleMarksEveryHalfHourAndCentresTheHours)
{
    CRecordPlanPeriodTextWidget scale;
    // At this width the marks are 10 pixels apart, from x 6 to 6 + 480 = 486.
    const QImage image = render(scale, 492, 24);
    for (int i = 0; i <= 48; ++i) {
        SCOPED_TRACE(i);
        const int x = 6 + i * 10;
        // Even marks are full hours and start higher. Mark 3, half past one, stands at x 36 and
        // runs from y 16 to 20.
        const int top = i % 2 == 0 ? 12 : 16;
        for (int y = 12; y <= 21; ++y)
            EXPECT_EQ(dark(image, x, y), y >= top && y <= 20) << "y " << y;
        if (i < 48) {
            for (int y = 12; y <= 20; ++y)
                EXPECT_FALSE(dark(image, x + 5, y)) << "between marks, y " << y;
        }
    }
    // Each window holds one end label and leaves out its neighbours, whose pixels would shift the
    // measured middle.
    const auto zero = labelSpan(image, 0, 12);
    const auto twentyFour = labelSpan(image, 476, 492);
    ASSERT_GE(zero.first, 0);
    ASSERT_GE(twentyFour.first, 0);
    // The tolerance allows for digits whose width depends on the font.
    EXPECT_NEAR((zero.first + zero.second) / 2.0, 6, 1.5);
    EXPECT_NEAR((twentyFour.first + twentyFour.second) / 2.0, 486, 1.5);
}

TEST_F(RecordPlanWeekDrawTest, TheDayBarDrawsItsRowsBlocksAndGrid)
{
    // The skin has to be in place before the colours are read, and it stays until the bars are
    // painted.
    tarvik::test::RealSkin skin(m_folder);
    const QRgb cell = rgb(CStyleManager::color(14));
    const QRgb kinds[3] = {rgb(CStyleManager::color(16)), rgb(CStyleManager::color(17)), rgb(CStyleManager::color(18))};
    const QRgb grid = qRgb(240, 240, 240) & 0xffffff;
    // If these colours were equal, a block in the wrong row could pass unnoticed.
    ASSERT_NE(cell, kinds[0]);
    ASSERT_NE(kinds[0], kinds[1]);
    ASSERT_NE(kinds[1], kinds[2]);

    // Kind 4 fills the top row alone and 7 fills all three. A period whose start equals its end
    // paints nothing, whatever its kinds.
    const struct
    {
        const char *name;
        Tulmo_RecordPeriod period;
        bool rows[3]; // which rows the block fills over x 7 to 692
    } cases[] = {
        {"a zero week", {0, 0, 0}, {false, false, false}},
        {"normal over the whole day", {4, 0, 86399}, {true, false, false}},
        {"all three kinds", {7, 0, 86399}, {true, true, true}},
        {"an empty span", {7, 43200, 43200}, {false, false, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        tagTulmo_RecordPlanTime week = zeroWeek();
        week.days[1].periods[0] = c.period;
        week.days[2].periods[0] = {7, 0, 86399}; // another day's periods stay off this bar
        CRecordPlanTimWeekDayWidget bar(1);
        EXPECT_EQ(bar.iniDlg(&week), 1);
        // 42 pixels give three rows of 14, a grid line and 13 pixels of cell each, so the cells
        // begin at y 1, 15 and 29.
        const QImage image = render(bar, 700, 42);
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            const int top = 1 + 14 * row;
            const QRgb fill = c.rows[row] ? kinds[row] : cell;
            for (int y : {top, top + 6, top + 12}) {
                EXPECT_EQ(at(image, 7, y), fill) << "y " << y;
                EXPECT_EQ(at(image, 692, y), fill) << "y " << y;
                EXPECT_EQ(at(image, 693, y), cell) << "past the end, y " << y;
                EXPECT_EQ(at(image, 6, y), grid) << "the first hour line over the block";
                EXPECT_EQ(at(image, 694, y), grid) << "the last hour line";
                // 24 hours share the 688 pixels between x 6 and 694, about 28.67 each, so the
                // second line falls at 34.
                EXPECT_EQ(at(image, 34, y), grid) << "the second hour line";
            }
            // Horizontal lines above each row.
            EXPECT_EQ(at(image, 300, 14 * row), grid);
        }
        // Where no block is expected, every pixel is searched, which also catches one drawn from
        // the other day's period. ASSERT stops at the first hit, so one stray block does not
        // report thousands of failures.
        if (!c.rows[0] && !c.rows[1] && !c.rows[2]) {
            for (int y = 0; y < 42; ++y) {
                for (int x = 0; x < 700; ++x) {
                    const QRgb p = at(image, x, y);
                    ASSERT_TRUE(p != kinds[0] && p != kinds[1] && p != kinds[2]) << x << "," << y;
                }
            }
        }
    }
}

} // namespace
