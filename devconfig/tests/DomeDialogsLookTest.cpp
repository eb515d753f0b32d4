// The dome tracking rule dialog in both tracking types and its shelter dialog over a picture,
// in the built skin and the English catalogue: no text cut short, no widgets over one another; the screenshots stay with
// the test results.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTranslator>
#include <cstring>
#include <gtest/gtest.h>

#include "LayoutAudit.h"
#include "SkinShots.h"
#include "TempAppFolder.h"
#include "devconfig/analysis/CDomeCameraPresetPoint.h"
#include "devconfig/analysis/CRegulationDomeCamera.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

// Shows one dialog twice, once for each tracking type, then its shelter dialog with a picture. An
// empty list from the audit means it found nothing to report, so a failure prints the findings
// themselves.
TEST(DomeDialogsLookTest, DialogsAreLaidOutCleanly)
{
    tarvik::test::TempAppFolder folder;
    RealSkin skin(folder);
    tarvik::test::EnglishCatalogue english;
    // Text widths depend on the language, so without the catalogue the audit would measure the
    // wrong strings.
    ASSERT_TRUE(english.loaded);

    tagTulmo_BCT_RULE_S rule = {};
    rule.enable = 1;
    rule.changedLimit = 4;
    rule.keepWatchPreset = 3;
    rule.presetOverTime = 15;
    rule.cruiseOverTime = 20;
    rule.cruiseLine = 1;
    for (int s : {0, 1, 2, 4, 7})
        rule.lines[1][s] = {static_cast<signed char>(s + 2), static_cast<signed char>(10 * (s + 1))};
    Tulmo_BALLCAMERA_COVER_S cover = {};
    cover.enable = 1;
    // Flag 1 marks an area as set and 2 as unset, so two of the six are shown.
    cover.flag[0] = cover.flag[1] = 1;
    for (int i = 2; i < 6; ++i)
        cover.flag[i] = 2;
    cover.area[0] = {800, 900, 1800, 2500};
    cover.area[1] = {5000, 3500, 2000, 3000};

    CRegulationDomeCamera dialog;
    const struct
    {
        int type;
        const char *shot;
    } types[] = {{0, "DomeTrackingPreset.png"}, {1, "DomeTrackingCruise.png"}};
    for (const auto &t : types) {
        rule.trackType = t.type;
        dialog.setGainDomeCameraDataValue(&rule, 2, &cover);
        dialog.show();
        // Lets pending layout and paint events run before the dialog is grabbed.
        processEvents(100);
        saveShot(dialog.grab(), QLatin1String(t.shot));
        EXPECT_EQ(LayoutAudit().check(&dialog), QStringList()) << t.shot;
        dialog.hide();
    }

    QImage picture(704, 576, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 140));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("preset 3"));
    // The painter must let go of the image before it is saved.
    painter.end();
    const QString path = folder.filePath(QStringLiteral("preset.png"));
    ASSERT_TRUE(picture.save(path));

    CDomeCameraPresetPoint *shelter = dialog.presetPointDialog();
    shelter->updataPresetPointInfo(&cover);
    shelter->show();
    emit dialog.updateCapturePic(path);
    processEvents(100);
    saveShot(shelter->grab(), QStringLiteral("DomeShelter.png"));
    LayoutAudit audit;
    audit.allowOverlap(QStringLiteral("CoverageWidget"));   // the areas lie over the picture
    EXPECT_EQ(audit.check(shelter), QStringList());
    shelter->hide();
}
