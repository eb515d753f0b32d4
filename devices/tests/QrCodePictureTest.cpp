// The shared QR drawing: picture geometry from the module count, and codes that a reader
// decodes back to the text, also for texts far longer than a serial number.
#include <QImage>
#include <gtest/gtest.h>

#include "DevicesFixture.h"
#include "widgets/CQrCodePicture.h"

using tarvik::test::decodeQrCode;

namespace {

bool draw(CQrCodePicture &code, const QByteArray &text)
{
    return code.GetSn(reinterpret_cast<const unsigned char *>(text.constData()));
}

bool isWhite(const QImage &picture, int x, int y)
{
    return picture.pixelColor(x, y) == QColor(Qt::white);
}

} // namespace

TEST(QrCodePictureTest, PictureSideAndQuietZoneFollowTheModules)
{
    struct Case
    {
        QByteArray text;
        int modules;
    };
    const Case cases[] = {
        {"TVRK51A001", 21},                   // version 1
        {QByteArray(20, 'A') + "12345", 25},  // version 2
        {QByteArray(64, 'x'), 37},            // version 5: the longest serial field
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.constData());
        CQrCodePicture code;
        ASSERT_TRUE(draw(code, c.text));
        EXPECT_EQ(code.symbolSize(), c.modules);
        const QImage picture = code.image();
        const int side = 5 * c.modules + 11;
        ASSERT_EQ(picture.size(), QSize(side, side));
        EXPECT_EQ(picture.format(), QImage::Format_RGB888);
        for (int i = 0; i < side; ++i) {
            for (int edge : {0, 4, side - 6, side - 1}) {
                ASSERT_TRUE(isWhite(picture, edge, i)) << "column " << edge << " row " << i;
                ASSERT_TRUE(isWhite(picture, i, edge)) << "row " << edge << " column " << i;
            }
        }
        // The top-left finder pattern starts with a dark module right inside the quiet zone.
        EXPECT_FALSE(isWhite(picture, 5, 5));
        EXPECT_FALSE(isWhite(picture, 9, 9));
    }
}

TEST(QrCodePictureTest, CodesDecodeBackToTheirText)
{
    const QByteArray texts[] = {
        "TVRK51A001",
        "ABCDEFGHIJ0123456789",
        QByteArray(64, '7'),
        // Far beyond the old fixed buffer (a code of 37 modules at most): the picture grows with it.
        QByteArray("serial:") + QByteArray(300, 'k'),
    };
    for (const QByteArray &text : texts) {
        SCOPED_TRACE(text.constData());
        CQrCodePicture code;
        ASSERT_TRUE(draw(code, text));
        EXPECT_EQ(decodeQrCode(code.image()), QString::fromLatin1(text));
    }
}

TEST(QrCodePictureTest, NothingToEncodeLeavesTheLastPicture)
{
    CQrCodePicture code;
    EXPECT_FALSE(draw(code, ""));
    EXPECT_TRUE(code.image().isNull());
    ASSERT_TRUE(draw(code, "TVRK51A001"));
    EXPECT_FALSE(draw(code, ""));
    EXPECT_FALSE(draw(code, QByteArray(3000, 'q'))); // more than any QR code holds
    EXPECT_EQ(code.symbolSize(), 21);
    EXPECT_EQ(decodeQrCode(code.image()), QStringLiteral("TVRK51A001"));
}
