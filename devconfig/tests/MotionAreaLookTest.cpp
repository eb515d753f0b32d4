// Both motion area dialogs in the built skin and the English catalogue, over a captured
// picture: no text cut short, no widgets over one another; the screenshots stay with the test
// results.
#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTranslator>
#include <array>
#include <gtest/gtest.h>

#include "LayoutAudit.h"
#include "SkinShots.h"
#include "TempAppFolder.h"
#include "devconfig/alarms/CAreaSelect.h"
#include "devconfig/alarms/CJQAreaSelect.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::LayoutAudit;
using tarvik::test::processEvents;
using tarvik::test::RealSkin;
using tarvik::test::saveShot;

namespace {

// Something like a camera picture: sky, ground and a house, at a camera's own aspect ratio.
QString capture(const QTemporaryDir &dir)
{
    QImage image(704, 576, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(90, 140, 200));
    sky.setColorAt(1, QColor(190, 210, 230));
    painter.fillRect(0, 0, 704, 300, sky);
    painter.fillRect(0, 300, 704, 276, QColor(80, 120, 60));
    painter.fillRect(250, 180, 220, 200, QColor(170, 120, 90));
    painter.fillRect(330, 280, 60, 100, QColor(70, 50, 40));
    painter.end();
    const QString path = dir.filePath("capture.jpg");
    EXPECT_TRUE(image.save(path));
    return path;
}

} // namespace

TEST(MotionAreaLookTest, BothDialogsAreLaidOutCleanly)
{
    tarvik::test::TempAppFolder folder;
    RealSkin skin(folder);
    tarvik::test::EnglishCatalogue english;
    ASSERT_TRUE(english.loaded);
    QTemporaryDir dir;
    const QString picture = capture(dir);

    std::array<unsigned int, CAreaSelectBase::MaskCount> masks{};
    for (int row = 6; row <= 13; ++row)
        masks[size_t(row)] = 0x1FF << 7; // columns 7 to 15
    CAreaSelect free;
    CJQAreaSelect rectangle;
    const struct
    {
        CAreaSelectBase *dialog;
        const char *shot;
    } dialogs[] = {{&free, "AreaSelect.png"}, {&rectangle, "JQAreaSelect.png"}};
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.shot);
        d.dialog->setAreaSelectInfo(18, 22, masks.data());
        d.dialog->setBackImg(picture);
        d.dialog->show();
        processEvents(100);
        saveShot(d.dialog->grab(), QString::fromLatin1(d.shot));
        LayoutAudit audit;
        audit.allowOverlap(QStringLiteral("labelSelectColor")); // the swatch the rectangle grid covers
        EXPECT_EQ(audit.check(d.dialog), QStringList());
        d.dialog->hide();
    }
    QApplication::removeTranslator(&english.translator);
}
