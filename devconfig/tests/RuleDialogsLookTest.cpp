// The alert rule dialog with a line and with an area over a picture, and the video diagnosis
// dialog as the page loads it and with every switch, in the built skin and the English
// catalogue: no text cut short, no widgets over one another; the screenshots stay with the
// test results.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QToolButton>
#include <QTranslator>
#include <cstring>
#include <iterator>
#include <gtest/gtest.h>

#include "LayoutAudit.h"
#include "SkinShots.h"
#include "TempAppFolder.h"
#include "devconfig/analysis/CPeaInHumanPed.h"
#include "devconfig/analysis/CRegulationGoods.h"
#include "devconfig/analysis/CRegulationPainting.h"
#include "devconfig/analysis/CRegulationdiagnosis.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

TEST(RuleDialogsLookTest, DialogsAreLaidOutCleanly)
{
    // The skin is built on this folder, so the folder is declared first and destroyed last; the
    // dialogs, declared later still, are gone before the skin and the catalogue.
    tarvik::test::TempAppFolder folder;
    RealSkin skin(folder);
    tarvik::test::EnglishCatalogue english;
    // Text widths depend on the language, so without the catalogue the layout checks below would
    // judge other texts.
    ASSERT_TRUE(english.loaded);

    QImage picture(704, 576, QImage::Format_RGB32);
    picture.fill(QColor(60, 110, 90));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("channel 1"));
    // Ends the painting before the image is saved, so the file holds the finished text.
    painter.end();
    const QString path = folder.filePath(QStringLiteral("rule.png"));
    ASSERT_TRUE(picture.save(path));

    CRegulationPainting painting;
    // The twelve icons come from the skin.
    for (QToolButton *button : painting.findChildren<QToolButton *>())
        EXPECT_FALSE(button->icon().pixmap(48, 48).isNull()) << qPrintable(LayoutAudit::describe(button));
    // Everything starts at zero and each rule then sets one flag, so the first shows only a line
    // and the second only an area.
    tagTulmo_PEA_RULE_S line = {};
    line.lineFlag = 1;
    line.line.lineSlots[0] = {0, 1, {}, {2000, 1500}, {6000, 6500}};
    tagTulmo_PEA_RULE_S area = {};
    area.areaFlag = 1;
    area.area.forbidDirection = 1;
    area.area.pointCount = 5;
    // Record coordinates run to 8192 across the picture in both directions, whatever its pixel
    // size. On an 800 x 450 label {2048, 1024} lands at about (200, 56) and {4096, 7168} at about
    // (400, 393).
    const tagTulmo_RULE_POINT_S pentagon[5] = {{2048, 1024}, {6144, 1024}, {7168, 4096}, {4096, 7168}, {1024, 4096}};
    std::copy(std::begin(pentagon), std::end(pentagon), area.area.points);
    const struct
    {
        tagTulmo_PEA_RULE_S *rule;
        const char *shot;
    } paintings[] = {{&line, "RulePaintingLine.png"}, {&area, "RulePaintingArea.png"}};
    // One dialog takes both rules in turn, so the area is also checked on a dialog that has just
    // shown a line.
    for (const auto &p : paintings) {
        painting.setGainDataValue(p.rule);
        painting.show();
        emit painting.updateCapturePic(path);
        // Lets the pending show, layout and paint events run; a grab before them could miss the
        // picture.
        processEvents(100);
        saveShot(painting.grab(), QLatin1String(p.shot));
        // The audit returns its findings as a list, and an empty one passes. The screenshot is
        // already saved by then, and a failed expectation does not stop the loop, so the other
        // case still gets its shot.
        EXPECT_EQ(LayoutAudit().check(&painting), QStringList()) << p.shot;
        painting.hide();
    }

    CRegulationdiagnosis diagnosis;
    tagTulmo_AVD_RULE_S rule = {4, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    const struct
    {
        bool all;
        const char *shot;
    } diagnoses[] = {{false, "RuleDiagnosis.png"}, {true, "RuleDiagnosisAll.png"}};
    for (const auto &d : diagnoses) {
        // The rule is the same in both passes; only the second argument changes between the two
        // shots.
        diagnosis.setGainDataValue(&rule, d.all);
        diagnosis.show();
        processEvents(100);
        saveShot(diagnosis.grab(), QLatin1String(d.shot));
        EXPECT_EQ(LayoutAudit().check(&diagnosis), QStringList()) << d.shot;
        diagnosis.hide();
    }
}

// The goods dialog with and without its parking kind, and the human-detection dialog with a
// line and with an area, each over a picture.
TEST(RuleDialogsLookTest, GoodsAndHumanDialogsAreLaidOutCleanly)
{
    tarvik::test::TempAppFolder folder;
    RealSkin skin(folder);
    tarvik::test::EnglishCatalogue english;
    ASSERT_TRUE(english.loaded);
    QImage picture(704, 576, QImage::Format_RGB32);
    picture.fill(QColor(90, 80, 60));
    const QString path = folder.filePath(QStringLiteral("rule.png"));
    ASSERT_TRUE(picture.save(path));
    const tagTulmo_RULE_POINT_S pentagon[5] = {{4096, 1024}, {6144, 3072}, {5376, 6144}, {2816, 6144}, {2048, 3072}};

    CRegulationGoods goods;
    for (QToolButton *button : goods.findChildren<QToolButton *>())
        EXPECT_FALSE(button->icon().pixmap(48, 48).isNull()) << qPrintable(LayoutAudit::describe(button));
    tagTulmo_OSC_RULE_S rule = {};
    // The other kinds stay zeroed, so this is the only one enabled and the only one with a
    // polygon.
    rule.kinds[OscStolen].enable = 1;
    // The count has to match the corners copied below, since the array itself does not tell how
    // many of its entries are in use.
    rule.kinds[OscStolen].para.polygon.pointCount = 5;
    std::copy(std::begin(pentagon), std::end(pentagon), rule.kinds[OscStolen].para.polygon.points);
    const struct
    {
        int ability;
        const char *shot;
    } goodsShots[] = {{4, "RuleGoodsParking.png"}, {0, "RuleGoods.png"}};
    // The larger dialog comes first: the second pass gives the same dialog ability 0, so it also
    // covers taking the parking kind away again.
    for (const auto &g : goodsShots) {
        goods.setGainGoodsDataValue(&rule, g.ability);
        goods.show();
        emit goods.updateCapturePic(path);
        processEvents(100);
        saveShot(goods.grab(), QLatin1String(g.shot));
        EXPECT_EQ(LayoutAudit().check(&goods), QStringList()) << g.shot;
        goods.hide();
    }

    CPeaInHumanPed human;
    for (QToolButton *button : human.findChildren<QToolButton *>())
        EXPECT_FALSE(button->icon().pixmap(48, 48).isNull()) << qPrintable(LayoutAudit::describe(button));
    tagTulmo_HumanDectionAbility ability = {};
    ability.line = ability.area = ability.showTrace = ability.showRule = 1;
    const quint64 all = 0xff;
    // Each mask takes the eight bytes of the number. On a little-endian machine the first byte
    // becomes ff and the other seven 0, so the lowest eight bits are set.
    std::memcpy(ability.cornerMask, &all, 8);
    std::memcpy(ability.lineDirectionMask, &all, 8);
    std::memcpy(ability.areaDirectionMask, &all, 8);
    tagTulmo_HumanDectionCfg line = {};
    // The shape number selects which part of the rule is filled: 0 goes with the line here, and 1
    // with the area below.
    line.rule.shape = 0;
    line.rule.line = {{1024, 6144}, {7168, 2048}, 2, {}};
    tagTulmo_HumanDectionCfg area = {};
    area.showTrace = 1;
    area.rule.shape = 1;
    area.rule.area.pointCount = 5;
    area.rule.area.direction = 1;
    std::copy(std::begin(pentagon), std::end(pentagon), area.rule.area.points);
    const struct
    {
        tagTulmo_HumanDectionCfg *cfg;
        const char *shot;
    } humanShots[] = {{&line, "RuleHumanLine.png"}, {&area, "RuleHumanArea.png"}};
    for (const auto &h : humanShots) {
        // The ability goes in with each configuration and is the same both times, so the two shots
        // differ by the rule and its trace setting.
        human.setGainDataValue(h.cfg, &ability);
        // Here the picture is handed over by a direct call before the dialog is shown, while the
        // painting and goods dialogs get it by a signal after show().
        human.onUpdateCapturePic(path);
        human.show();
        processEvents(100);
        saveShot(human.grab(), QLatin1String(h.shot));
        EXPECT_EQ(LayoutAudit().check(&human), QStringList()) << h.shot;
        human.hide();
    }
}
