// The alert line and area rule dialog: modal runs with the picture arriving while they run,
// what OK hands the page (and only for the chosen shape, never an earlier rule's part), the
// polygon and direction buttons, stored counts past the eight points, and how its frame drags.
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "TempAppFolder.h"
#include "core/CMainIni.h"
#include "devconfig/analysis/CPeaInHumanPed.h"
#include "devconfig/analysis/CRegulationGoods.h"
#include "devconfig/analysis/CRegulationPaintMyLabel.h"
#include "devconfig/analysis/CRegulationPainting.h"
#include "devconfig/analysis/CRegulationdiagnosis.h"
#include "MouseDrive.h"

using tarvik::test::ModalAnswerer;

namespace {

// Every byte marked by its offset, so a byte that should travel unchanged shows when it does not.
tagTulmo_PEA_RULE_S markedRule()
{
    tagTulmo_PEA_RULE_S rule;
    auto *bytes = reinterpret_cast<unsigned char *>(&rule);
    for (size_t i = 0; i < sizeof rule; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    for (auto &slot : rule.line.lineSlots)
        slot.pickGate = 0;
    rule.area.forbidDirection = 1;     // a negative one would be set to 0 on loading
    return rule;
}

tagTulmo_PEA_RULE_S lineRule(tagTulmo_RULE_POINT_S start, tagTulmo_RULE_POINT_S end, int bothSides = 0)
{
    tagTulmo_PEA_RULE_S rule = markedRule();
    rule.areaFlag = 0;
    rule.lineFlag = 1;
    rule.line.lineSlots[0].start = start;
    rule.line.lineSlots[0].end = end;
    rule.line.lineSlots[0].bothSides = bothSides;
    return rule;
}

tagTulmo_PEA_RULE_S areaRule(int count)
{
    tagTulmo_PEA_RULE_S rule = markedRule();
    rule.areaFlag = 1;
    rule.lineFlag = 0;
    rule.area.forbidDirection = 1;
    rule.area.pointCount = count;
    const tagTulmo_RULE_POINT_S pentagon[8] = {{2048, 1024}, {6144, 1024}, {7168, 4096}, {4096, 7168},
                                              {1024, 4096}, {111, 222}, {333, 444}, {555, 666}};
    std::memcpy(rule.area.points, pentagon, sizeof pentagon);
    return rule;
}

std::vector<std::pair<int, int>> points(const tagTulmo_PEA_AREA_S &area)
{
    std::vector<std::pair<int, int>> out;
    for (const auto &p : area.points)
        out.emplace_back(p.x, p.y);
    return out;
}

bool sameLine(const tagTulmo_PEA_LINE_S &a, const tagTulmo_PEA_LINE_S &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameArea(const tagTulmo_PEA_AREA_S &a, const tagTulmo_PEA_AREA_S &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What the page copies back on getStrRulePea: the two flags, then the line part when the line
// flag is set, else the area part.
void pageTakes(tagTulmo_PEA_RULE_S &page, const tagTulmo_PEA_RULE_S &dialog)
{
    page.areaFlag = dialog.areaFlag;
    page.lineFlag = dialog.lineFlag;
    if (dialog.lineFlag)
        page.line = dialog.line;
    else
        page.area = dialog.area;
}

class RegulationPaintingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QImage image(704, 576, QImage::Format_RGB32);
        image.fill(QColor(30, 80, 120));
        picture = folder.filePath(QStringLiteral("rule.png"));
        ASSERT_TRUE(image.save(picture));
    }
    void TearDown() override { ModalAnswerer::instance().setDialogHandler(nullptr); }

    // Runs the dialog modally as the page does; the picture arrives once the loop runs, and
    // `operate` acts once the label shows it. Returns exec()'s result.
    int run(tagTulmo_PEA_RULE_S &rule, std::function<void()> operate)
    {
        dialog.setGainDataValue(&rule);
        QTimer::singleShot(30, &dialog, [this] { emit dialog.updateCapturePic(picture); });
        bool done = false;
        ModalAnswerer::instance().setDialogHandler([this, operate, &done](QWidget *modal) {
            if (modal != &dialog)
                return false;
            if (!done && label()->picturePath() == picture) {
                done = true;
                operate();
            }
            return true;
        });
        const int result = dialog.exec();
        ModalAnswerer::instance().setDialogHandler(nullptr);
        EXPECT_TRUE(done) << "the picture reached the label while the dialog ran";
        return result;
    }

    // OK as the operator presses it, with the signal counted.
    tagTulmo_PEA_RULE_S ok()
    {
        QSignalSpy spy(&dialog, &CRegulationPainting::getStrRulePea);
        dialog.okButton()->click();
        EXPECT_EQ(spy.count(), 1);
        return dialog.rule();
    }

    CRegulationPaintMyLabel *label() const { return dialog.paintLabel(); }

    tarvik::test::TempAppFolder folder;
    QString picture;
    CRegulationPainting dialog;
};

} // namespace

TEST_F(RegulationPaintingTest, OkDuringTheModalRunHandsBackTheDrawnLine)
{
    tagTulmo_PEA_RULE_S rule = lineRule({2000, 5000}, {6000, 1000});
    QSignalSpy spy(&dialog, &CRegulationPainting::getStrRulePea);
    const int result = run(rule, [this] {
        EXPECT_EQ(label()->mode(), CRuleShapeLabel::LineShape);
        // The operator drags the line's second end to (600, 100), then presses OK.
        const QPoint end = label()->point(1).toPoint();
        mouse::drag(label(), end, {QPoint(600, 100) - end});
        dialog.okButton()->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(spy.count(), 1);
    tagTulmo_PEA_RULE_S expected = rule;
    expected.line.lineSlots[0].end = {6144, 1820};
    EXPECT_EQ(std::memcmp(&dialog.rule(), &expected, sizeof expected), 0)
        << "only the dragged end changes; every other byte as loaded";
}

TEST_F(RegulationPaintingTest, CancelHandsBackNothing)
{
    tagTulmo_PEA_RULE_S rule = lineRule({2000, 5000}, {6000, 1000});
    const tagTulmo_PEA_RULE_S before = rule;
    QSignalSpy spy(&dialog, &CRegulationPainting::getStrRulePea);
    const int result = run(rule, [this] {
        dialog.polygonButton(3)->click();
        dialog.cancelButton()->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(std::memcmp(&rule, &before, sizeof rule), 0);
    EXPECT_TRUE(label()->picturePath().isEmpty()) << "the next opening waits for its own picture";
}

TEST_F(RegulationPaintingTest, LoadedPolygonComesBackForItsOwnCount)
{
    dialog.onUpdateCapturePic(picture);
    tagTulmo_PEA_RULE_S rule = areaRule(5);
    dialog.setGainDataValue(&rule);
    EXPECT_TRUE(dialog.alertAreaButton()->isChecked());
    EXPECT_EQ(label()->mode(), CRuleShapeLabel::AreaShape);
    EXPECT_EQ(label()->pointCount(), 5);
    dialog.polygonButton(4)->click();
    const std::vector<std::pair<int, int>> square = {{2930, 1785}, {5050, 1770}, {5060, 4950}, {2940, 4965},
                                                     {0, 0},       {0, 0},       {0, 0},       {0, 0}};
    EXPECT_EQ(points(dialog.rule().area), square);
    EXPECT_EQ(dialog.rule().area.pointCount, 4);
    dialog.polygonButton(5)->click();
    EXPECT_EQ(points(dialog.rule().area), points(rule.area)) << "the loaded pentagon, all eight slots";
    EXPECT_EQ(dialog.rule().area.pointCount, 5);

    // Corners dragged, then a direction button: the corners go back where the rule has them.
    const QPointF corner = label()->point(2);
    mouse::drag(label(), corner.toPoint(), {QPoint(-40, 20)});
    EXPECT_NE(label()->point(2), corner);
    dialog.areaButton(1)->click();
    EXPECT_EQ(label()->point(2), corner);
    EXPECT_EQ(dialog.rule().area.forbidDirection, 2);

    // OK in area mode: the page takes the area part and keeps its own line part.
    tagTulmo_PEA_RULE_S page = lineRule({100, 200}, {300, 400});
    const tagTulmo_PEA_LINE_S pageLine = page.line;
    pageTakes(page, ok());
    EXPECT_EQ(page.areaFlag, 1);
    EXPECT_EQ(page.lineFlag, 0);
    EXPECT_TRUE(sameLine(page.line, pageLine));
    EXPECT_EQ(page.area.pointCount, 5);
    EXPECT_EQ(page.area.forbidDirection, 2);
}

TEST_F(RegulationPaintingTest, StoredCountsOutsideTheEightPoints)
{
    dialog.onUpdateCapturePic(picture);
    const struct
    {
        int stored, drawn;
    } cases[] = {{-5, 0}, {0, 0}, {3, 3}, {8, 8}, {9, 8}, {20, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        tagTulmo_PEA_RULE_S rule = areaRule(c.stored);
        dialog.setGainDataValue(&rule);
        EXPECT_EQ(label()->pointCount(), c.drawn);
        const tagTulmo_PEA_RULE_S out = ok();
        EXPECT_EQ(out.area.pointCount, c.stored) << "the count goes back as stored";
        EXPECT_EQ(std::memcmp(out.area.reserved0, rule.area.reserved0, sizeof rule.area.reserved0), 0);
        for (int i = c.drawn; i < 8; ++i)
            EXPECT_EQ(std::make_pair(out.area.points[i].x, out.area.points[i].y),
                      std::make_pair(rule.area.points[i].x, rule.area.points[i].y)) << i;
        // A polygon the operator picks sets its own count.
        dialog.setGainDataValue(&rule);
        dialog.polygonButton(6)->click();
        EXPECT_EQ(label()->pointCount(), 6);
        EXPECT_EQ(ok().area.pointCount, 6);
    }
}

TEST_F(RegulationPaintingTest, LineButtonsAndModeSwitch)
{
    dialog.onUpdateCapturePic(picture);
    const auto visible = [this] {
        std::vector<bool> shown;
        for (int i = 0; i < 3; ++i)
            shown.push_back(dialog.lineButton(i)->isVisibleTo(&dialog));
        for (int n = 3; n <= 8; ++n)
            shown.push_back(dialog.polygonButton(n)->isVisibleTo(&dialog));
        for (int i = 0; i < 3; ++i)
            shown.push_back(dialog.areaButton(i)->isVisibleTo(&dialog));
        shown.push_back(dialog.clearButton()->isVisibleTo(&dialog));
        return shown;
    };
    const std::vector<bool> lineShown = {true, true, true, false, false, false, false, false, false,
                                         false, false, false, false};
    const std::vector<bool> areaShown = {false, false, false, true, true, true, true, true, true,
                                         true, true, true, false};

    // Loading picks the direction from the line: both sides D, x1 < x2 L, else R (which swaps).
    const struct
    {
        tagTulmo_RULE_POINT_S start, end;
        int bothSides;
        tagTulmo_RULE_POINT_S shownStart, shownEnd;
    } loads[] = {
        {{6000, 1000}, {2000, 5000}, 1, {6000, 1000}, {2000, 5000}},
        {{2000, 5000}, {6000, 1000}, 0, {2000, 5000}, {6000, 1000}},
        {{6000, 1000}, {2000, 5000}, 0, {2000, 5000}, {6000, 1000}},
    };
    for (const auto &l : loads) {
        tagTulmo_PEA_RULE_S rule = lineRule(l.start, l.end, l.bothSides);
        dialog.setGainDataValue(&rule);
        EXPECT_TRUE(dialog.cordonButton()->isChecked());
        EXPECT_EQ(visible(), lineShown);
        const tagTulmo_PEA_LINE_SLOT_S &line = dialog.rule().line.lineSlots[0];
        EXPECT_EQ(std::make_pair(line.start.x, line.end.x), std::make_pair(l.shownStart.x, l.shownEnd.x));
        EXPECT_EQ(line.bothSides, l.bothSides);
    }

    // A dragged end survives the next direction press.
    const QPoint end = label()->point(1).toPoint();
    mouse::drag(label(), end, {QPoint(500, 225) - end});
    dialog.lineButton(2)->click();
    EXPECT_EQ(label()->point(1), QPointF(500, 225));
    EXPECT_EQ(dialog.rule().line.lineSlots[0].bothSides, 1);
    // "Cordon" pressed while chosen: one-sided again, by L.
    dialog.cordonButton()->click();
    EXPECT_EQ(dialog.rule().line.lineSlots[0].bothSides, 0);

    dialog.alertAreaButton()->click();
    EXPECT_EQ(visible(), areaShown);
    EXPECT_EQ(dialog.rule().areaFlag, 1);
    EXPECT_EQ(dialog.rule().lineFlag, 0);
    EXPECT_EQ(label()->mode(), CRuleShapeLabel::AreaShape);
    EXPECT_EQ(label()->pointCount(), 4);
    dialog.cordonButton()->click();
    EXPECT_EQ(visible(), lineShown);
    EXPECT_EQ(label()->mode(), CRuleShapeLabel::LineShape);
    EXPECT_EQ(dialog.getVideoArea(), QRect(10, 40, 800, 450));
}

// An all-zero rule opens on "Cordon" with the label's shape following its line flag 0; OK then
// gives this rule's own line part, as it came.
TEST_F(RegulationPaintingTest, AllZeroRuleGivesItsOwnParts)
{
    dialog.onUpdateCapturePic(picture);
    tagTulmo_PEA_RULE_S zero = {};
    dialog.setGainDataValue(&zero);
    EXPECT_TRUE(dialog.cordonButton()->isChecked());
    EXPECT_TRUE(dialog.lineButton(0)->isVisibleTo(&dialog));
    const tagTulmo_PEA_LINE_SLOT_S &line = dialog.rule().line.lineSlots[0];
    EXPECT_EQ(std::make_pair(line.start.y, line.end.y), std::make_pair(short(8000), short(0)))
        << "R's default line enters the dialog's rule";
    EXPECT_NE(label()->mode(), CRuleShapeLabel::LineShape);
    const tagTulmo_PEA_RULE_S out = ok();
    EXPECT_EQ(out.lineFlag, 1);
    EXPECT_EQ(out.areaFlag, 0);
    EXPECT_TRUE(sameLine(out.line, zero.line));
}

// A line loaded for channel 1 must not reach another rule: neither an all-zero one nor one
// whose area and line flags are both set.
TEST_F(RegulationPaintingTest, OkNeverHandsBackAnEarlierRulesPart)
{
    dialog.onUpdateCapturePic(picture);
    tagTulmo_PEA_RULE_S channel1 = lineRule({1000, 1000}, {7000, 7000});
    dialog.setGainDataValue(&channel1);
    ASSERT_EQ(label()->mode(), CRuleShapeLabel::LineShape);
    const tagTulmo_PEA_RULE_S first = ok();
    EXPECT_EQ(first.line.lineSlots[0].end.x, 7000);

    tagTulmo_PEA_RULE_S zero = {};
    tagTulmo_PEA_RULE_S page = zero;
    dialog.setGainDataValue(&zero);
    pageTakes(page, ok());
    EXPECT_TRUE(sameLine(page.line, zero.line));

    tagTulmo_PEA_RULE_S both = areaRule(5);
    both.lineFlag = 1;
    both.line.lineSlots[0].start = {3000, 3000};
    both.line.lineSlots[0].end = {5000, 3000};
    page = both;
    dialog.setGainDataValue(&both);
    EXPECT_TRUE(dialog.alertAreaButton()->isChecked());
    const tagTulmo_PEA_RULE_S out = ok();
    pageTakes(page, out);
    EXPECT_EQ(out.areaFlag, 1);
    EXPECT_EQ(out.lineFlag, 0);
    EXPECT_TRUE(sameArea(page.area, both.area)) << "the area part is this rule's own";
    EXPECT_TRUE(sameLine(page.line, both.line));
    EXPECT_FALSE(sameLine(out.line, first.line));
}

TEST_F(RegulationPaintingTest, NullRuleAndUnloadablePictureChangeNothing)
{
    tagTulmo_PEA_RULE_S rule = lineRule({2000, 5000}, {6000, 1000});
    dialog.onUpdateCapturePic(picture);
    dialog.setGainDataValue(&rule);
    const QPointF end = label()->point(1);
    dialog.setGainDataValue(nullptr);
    EXPECT_EQ(std::memcmp(&dialog.rule(), &rule, sizeof rule), 0);
    dialog.onUpdateCapturePic(folder.filePath(QStringLiteral("missing.png")));
    EXPECT_EQ(label()->picturePath(), picture);
    EXPECT_EQ(label()->point(1), end);
}

TEST(RuleDialogFrameTest, DragsOnlyBesideTheDrawingLabel)
{
    tarvik::test::TempAppFolder folder;
    const int distance = QApplication::startDragDistance();
    CRegulationPainting dialog;
    dialog.show();
    QWidget *label = dialog.paintLabel();
    const QPoint start = dialog.pos();

    mouse::drag(label, QPoint(400, 200), {QPoint(60, 40), QPoint(200, 300)});
    EXPECT_EQ(dialog.pos(), start) << "a press on the drawing label";

    const QPoint beside(780, 520);   // below the label, right of the tool buttons
    ASSERT_EQ(dialog.childAt(beside), nullptr);
    mouse::drag(&dialog, beside, {QPoint(distance / 2, distance / 2 - 1)});
    EXPECT_EQ(dialog.pos(), start) << "within the start-drag distance";
    mouse::drag(&dialog, beside, {QPoint(10, 10), QPoint(40, -25)});
    QApplication::processEvents();
    EXPECT_EQ(dialog.pos(), start + QPoint(40, -25));

    CRegulationdiagnosis diagnosis;
    diagnosis.show();
    const QPoint at = diagnosis.pos();
    mouse::drag(&diagnosis, QPoint(20, 10), {QPoint(10, 10), QPoint(40, -25)});
    mouse::drag(&diagnosis, QPoint(20, 200), {QPoint(10, 10), QPoint(40, -25)});
    EXPECT_EQ(diagnosis.pos(), at) << "the diagnosis dialog does not move";
}

TEST(RuleDialogFrameTest, BandShowsTheFixedTextWhateverTheWindowTitle)
{
    tarvik::test::TempAppFolder folder;
    const int band = CMainIni::currentBoxDialogTitleHeight();
    const auto bandOf = [band](QWidget &dialog) { return dialog.grab().toImage().copy(0, 0, dialog.width(), band); };
    const auto plain = [&](const QString &title, QSize size) {
        CBoxDialog reference;
        reference.setWindowTitle(title);
        reference.resize(size);
        return bandOf(reference);
    };
    CRegulationPainting painting;
    CRegulationdiagnosis diagnosis;
    CRegulationGoods goods;
    CPeaInHumanPed human;
    const struct
    {
        QWidget *dialog;
        const char *text;
    } dialogs[] = {{&painting, "Regulation Painting"}, {&diagnosis, "Regulation diagnosis"},
                   {&goods, "Regulation Goods"}, {&human, "Regulation Painting"}};
    EXPECT_EQ(human.windowTitle(), QStringLiteral("Human face detection")) << "the band keeps its own text";
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.text);
        const QImage own = bandOf(*d.dialog);
        EXPECT_EQ(own, plain(QLatin1String(d.text), d.dialog->size()));
        d.dialog->setWindowTitle(QStringLiteral("Another title"));
        EXPECT_EQ(bandOf(*d.dialog), own);
    }
    EXPECT_EQ(painting.objectName(), QStringLiteral("BoxDialog_RregulationPainting"));
    EXPECT_EQ(diagnosis.objectName(), QStringLiteral("BoxDialog_RegulationSettingDiagnosis"));
    EXPECT_EQ(goods.objectName(), QStringLiteral("BoxDialog_RegulationGoods"));
    EXPECT_EQ(human.objectName(), QStringLiteral("BoxDialog_RregulationPainting"));
}
