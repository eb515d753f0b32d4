// The goods rule dialog: the default polygons, which kind a load shows and what an untouched OK
// then hands the page, the bytes OK may change, restoring and clearing the polygon, counts past
// the eight corners, the picture arriving while the dialog runs, and its label's corners.
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "ModalAnswerer.h"
#include "RecordBytes.h"
#include "TempAppFolder.h"
#include "devconfig/analysis/CRegulationGoods.h"
#include "devconfig/analysis/CRuleGoodsMyLabel.h"
#include "facade/tests/FacadeFixture.h"
#include "MouseDrive.h"

using tarvik::test::ModalAnswerer;
using tarvik::test::cornersOf;
using tarvik::test::differingBytes;
using tarvik::test::processEvents;

namespace {

using Corners = std::vector<std::pair<int, int>>;

constexpr int kPolygonAt = 28;      // bytes 28..67 of a kind's parameters
constexpr int kPolygonSize = 40;

int blockAt(int kind)
{
    return int(offsetof(tagTulmo_OSC_RULE_S, kinds)) + kind * int(sizeof(tagTulmo_OSC_KIND_S))
        + int(offsetof(tagTulmo_OSC_KIND_S, para));
}

// Corners in label pixels, stored as the label reads them back unchanged.
tagTulmo_OSC_POLYGON_S polygonOf(std::initializer_list<QPoint> pixels, int head)
{
    tagTulmo_OSC_POLYGON_S polygon = {};
    polygon.head = head;
    polygon.pointCount = int(pixels.size());
    int i = 0;
    for (const QPoint &p : pixels)
        polygon.points[i++] = {short(p.x() * 8192 / 800), short(p.y() * 8192 / 450)};
    return polygon;
}

const tagTulmo_OSC_POLYGON_S kStrandedPolygon =
    polygonOf({{100, 50}, {300, 50}, {300, 200}, {100, 200}, {50, 125}}, 0x11);
const tagTulmo_OSC_POLYGON_S kStolenPolygon = polygonOf({{400, 100}, {600, 100}, {500, 300}, {450, 350}}, 0x22);
const tagTulmo_OSC_POLYGON_S kParkingPolygon =
    polygonOf({{500, 250}, {750, 250}, {750, 400}, {600, 420}, {500, 400}, {480, 300}}, 0x33);

// Every byte marked by its offset, so a byte that should travel unchanged shows when it does not;
// each kind with its own polygon and the given flags.
tagTulmo_OSC_RULE_S markedRule(int stranded, int stolen, int parking)
{
    tagTulmo_OSC_RULE_S rule;
    auto *bytes = reinterpret_cast<unsigned char *>(&rule);
    for (size_t i = 0; i < sizeof rule; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    const int flags[OscKinds] = {stranded, stolen, parking};
    const tagTulmo_OSC_POLYGON_S polygons[OscKinds] = {kStrandedPolygon, kStolenPolygon, kParkingPolygon};
    for (int k = 0; k < OscKinds; ++k) {
        rule.kinds[k].enable = flags[k];
        rule.kinds[k].para.polygon = polygons[k];
    }
    return rule;
}



class RegulationGoodsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QImage image(704, 576, QImage::Format_RGB32);
        image.fill(QColor(120, 90, 40));
        picture = folder.filePath(QStringLiteral("goods.png"));
        ASSERT_TRUE(image.save(picture));
    }
    void TearDown() override { ModalAnswerer::instance().setDialogHandler(nullptr); }

    // As the page opens it: load, the picture asked for, the modal run; the picture arrives
    // once the loop runs and `operate` acts once the label shows it. Returns exec()'s result.
    int run(tagTulmo_OSC_RULE_S &rule, int ability, std::function<void()> operate)
    {
        dialog.setGainGoodsDataValue(&rule, ability);
        emit dialog.updateCapturePic(picture);
        bool done = false;
        ModalAnswerer::instance().setDialogHandler([this, operate, &done](QWidget *modal) {
            if (modal != &dialog)
                return false;
            if (!done && dialog.picturePath() == picture) {
                done = true;
                operate();
            }
            return true;
        });
        const int result = dialog.exec();
        ModalAnswerer::instance().setDialogHandler(nullptr);
        EXPECT_TRUE(done) << "the picture reached the dialog while it ran";
        return result;
    }

    // The dialog with a picture already taken, as on every opening after the first.
    void withPicture()
    {
        dialog.onUpdateGoodsCapturePic(picture);
        ASSERT_EQ(dialog.picturePath(), picture);
    }

    tagTulmo_OSC_RULE_S ok()
    {
        QSignalSpy spy(&dialog, &CRegulationGoods::getStrPuleOSC);
        dialog.okButton()->click();
        EXPECT_EQ(spy.count(), 1);
        return dialog.rule();
    }

    // The label's corners in use, back in rule coordinates as it read them.
    Corners shown() const
    {
        Corners out;
        for (int i = 0; i < label()->pointCount(); ++i)
            out.emplace_back(label()->point(i).x(), label()->point(i).y());
        return out;
    }
    static Corners pixels(const tagTulmo_OSC_POLYGON_S &polygon)
    {
        Corners out;
        for (int i = 0; i < polygon.pointCount && i < 8; ++i)
            out.emplace_back(polygon.points[i].x * 800 / 8192, polygon.points[i].y * 450 / 8192);
        return out;
    }

    CRuleGoodsMyLabel *label() const { return dialog.goodsLabel(); }

    tarvik::test::TempAppFolder folder;
    QString picture;
    CRegulationGoods dialog;
};

} // namespace

TEST_F(RegulationGoodsTest, DefaultPolygonsForFourToEightCorners)
{
    withPicture();
    const struct
    {
        int n;
        Corners stored;
    } cases[] = {
        {4, {{2940, 4965}, {2930, 1785}, {5050, 1770}, {5060, 4950}}},
        {5, {{3110, 5190}, {2570, 2670}, {3990, 1125}, {5420, 2670}, {4880, 5190}}},
        {6, {{3250, 5310}, {2500, 3375}, {3240, 1425}, {4740, 1410}, {5490, 3360}, {4750, 5310}}},
        {7, {{3340, 5385}, {2530, 3870}, {2810, 1980}, {3970, 1125}, {5140, 1920}, {5470, 3795}, {4700, 5355}}},
        {8, {{3410, 5445}, {2610, 4215}, {2610, 2490}, {3430, 1290}, {4580, 1290}, {5380, 2520}, {5380, 4245},
             {4560, 5445}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        tagTulmo_OSC_RULE_S rule = markedRule(1, 0, 0);
        rule.kinds[OscStranded].para.polygon.pointCount = 3;   // no button's own count
        dialog.setGainGoodsDataValue(&rule, 4);
        dialog.shapeButton(c.n)->click();
        Corners expected = c.stored;
        expected.resize(8, {0, 0});
        EXPECT_EQ(cornersOf(dialog.workingParameters().polygon), expected);
        EXPECT_EQ(label()->pointCount(), c.n);
        const tagTulmo_OSC_POLYGON_S written = ok().kinds[OscStranded].para.polygon;
        EXPECT_EQ(cornersOf(written), expected) << "OK stores the generated corners as they are";
        EXPECT_EQ(written.pointCount, c.n);
        EXPECT_EQ(written.head, kStrandedPolygon.head);
    }
}

TEST_F(RegulationGoodsTest, WhichKindALoadShowsAndWhatAnUntouchedOkHandsBack)
{
    const struct
    {
        const char *name;
        int flags[OscKinds];
        int ability;
        bool parkingShown;
        int checked;                          // -1: none
        const tagTulmo_OSC_POLYGON_S *shown;  // nullptr: the label shows nothing
        int flagsAfter[OscKinds];
    } cases[] = {
        // The radio buttons cannot show two kinds: the stranded flag goes, both polygons stay.
        {"stranded and parking, ability 4", {1, 0, 1}, 4, true, OscParking, &kParkingPolygon, {0, 0, 1}},
        // A parking flag no button shows goes back as loaded, with its own polygon.
        {"parking only, ability 3", {0, 0, 1}, 3, false, -1, &kParkingPolygon, {0, 0, 1}},
        {"stranded and parking, ability 3", {1, 0, 1}, 3, false, OscStranded, &kStrandedPolygon, {1, 0, 1}},
        {"stolen and parking, ability 4", {0, 1, 1}, 4, true, OscParking, &kParkingPolygon, {0, 0, 1}},
        {"stranded and stolen", {1, 1, 0}, 4, true, OscStranded, &kStrandedPolygon, {1, 0, 0}},
        {"stolen only", {0, 1, 0}, 5, true, OscStolen, &kStolenPolygon, {0, 1, 0}},
        {"none", {0, 0, 0}, 4, true, -1, nullptr, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog, as on a first opening, with the picture of its first run.
        CRegulationGoods fresh;
        fresh.onUpdateGoodsCapturePic(picture);
        processEvents(0);
        tagTulmo_OSC_RULE_S rule = markedRule(c.flags[0], c.flags[1], c.flags[2]);
        fresh.setGainGoodsDataValue(&rule, c.ability);
        EXPECT_EQ(fresh.kindButton(OscParking)->isVisibleTo(&fresh), c.parkingShown);
        for (int k = 0; k < OscKinds; ++k)
            EXPECT_EQ(fresh.kindButton(k)->isChecked(), k == c.checked) << k;
        CRuleGoodsMyLabel *goods = fresh.goodsLabel();
        Corners drawn;
        for (int i = 0; i < goods->pointCount(); ++i)
            drawn.emplace_back(goods->point(i).x(), goods->point(i).y());
        EXPECT_EQ(drawn, c.shown ? pixels(*c.shown) : Corners());
        QSignalSpy spy(&fresh, &CRegulationGoods::getStrPuleOSC);
        fresh.okButton()->click();
        EXPECT_EQ(spy.count(), 1);
        tagTulmo_OSC_RULE_S expected = rule;
        for (int k = 0; k < OscKinds; ++k)
            expected.kinds[k].enable = c.flagsAfter[k];
        EXPECT_EQ(differingBytes(fresh.rule(), expected), std::vector<int>()) << "every polygon as loaded";
    }
}

TEST_F(RegulationGoodsTest, ALoadShowsItsOwnKindsNotAnEarlierOpeningsChoice)
{
    withPicture();
    tagTulmo_OSC_RULE_S stolen = markedRule(0, 1, 0);
    dialog.setGainGoodsDataValue(&stolen, 4);
    ASSERT_TRUE(dialog.kindButton(OscStolen)->isChecked());
    tagTulmo_OSC_RULE_S none = markedRule(0, 0, 0);
    dialog.setGainGoodsDataValue(&none, 4);
    for (int k = 0; k < OscKinds; ++k)
        EXPECT_FALSE(dialog.kindButton(k)->isChecked()) << k;
    EXPECT_EQ(differingBytes(ok(), none), std::vector<int>()) << "no kind enabled, no polygon written";

    // Parking offered by one channel is not offered by the next one.
    tagTulmo_OSC_RULE_S parking = markedRule(0, 0, 1);
    dialog.setGainGoodsDataValue(&parking, 4);
    EXPECT_TRUE(dialog.kindButton(OscParking)->isVisibleTo(&dialog));
    dialog.setGainGoodsDataValue(&parking, 3);
    EXPECT_FALSE(dialog.kindButton(OscParking)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.kindButton(OscParking)->isChecked());
}

TEST_F(RegulationGoodsTest, OkDuringTheModalRunChangesOnlyTheDraggedCorner)
{
    tagTulmo_OSC_RULE_S rule = markedRule(0, 1, 0);
    QSignalSpy cancelled(&dialog, &CRegulationGoods::returnToMainPanel);
    const int result = run(rule, 4, [this] {
        ASSERT_EQ(label()->pointCount(), 4);
        // Corner 2 from (500, 300) to (520, 330).
        mouse::drag(label(), QPoint(500, 300), {QPoint(10, 15), QPoint(20, 30)});
        dialog.okButton()->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(cancelled.count(), 0);
    tagTulmo_OSC_RULE_S expected = rule;
    expected.kinds[OscStolen].para.polygon.points[2] = {short(520 * 8192 / 800), short(330 * 8192 / 450)};
    EXPECT_EQ(differingBytes(dialog.rule(), expected), std::vector<int>());
    for (int offset : differingBytes(dialog.rule(), rule)) {
        EXPECT_GE(offset, blockAt(OscStolen) + kPolygonAt);
        EXPECT_LT(offset, blockAt(OscStolen) + kPolygonAt + kPolygonSize);
    }
    EXPECT_NE(differingBytes(dialog.rule(), rule), std::vector<int>());
}

TEST_F(RegulationGoodsTest, CancelWritesNothingAndKeepsThePicture)
{
    tagTulmo_OSC_RULE_S rule = markedRule(1, 0, 0);
    QSignalSpy cancelled(&dialog, &CRegulationGoods::returnToMainPanel);
    QSignalSpy done(&dialog, &CRegulationGoods::getStrPuleOSC);
    const int result = run(rule, 4, [this] {
        dialog.shapeButton(8)->click();
        dialog.cancelButton()->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(done.count(), 0);
    EXPECT_EQ(differingBytes(dialog.rule(), rule), std::vector<int>());
    EXPECT_EQ(label()->picturePath(), picture) << "the next opening shows it until its own arrives";
}

TEST_F(RegulationGoodsTest, ShapeButtonsKindSwitchesAndClear)
{
    withPicture();
    tagTulmo_OSC_RULE_S rule = markedRule(1, 0, 0);
    rule.kinds[OscStolen].para.polygon.pointCount = 0;
    dialog.setGainGoodsDataValue(&rule, 4);
    ASSERT_EQ(shown(), pixels(kStrandedPolygon));

    // Another count gives the default polygon; the loaded count brings back all eight slots.
    dialog.shapeButton(6)->click();
    EXPECT_EQ(label()->pointCount(), 6);
    dialog.shapeButton(5)->click();
    EXPECT_EQ(cornersOf(dialog.workingParameters().polygon), cornersOf(kStrandedPolygon));
    EXPECT_EQ(shown(), pixels(kStrandedPolygon));

    // A dragged corner is dropped by a click on the kind already checked.
    mouse::drag(label(), QPoint(300, 200), {QPoint(30, 30)});
    EXPECT_NE(shown(), pixels(kStrandedPolygon));
    dialog.kindButton(OscStranded)->click();
    EXPECT_EQ(shown(), pixels(kStrandedPolygon));

    // Parking shows its own polygon, and OK writes it into its own block only.
    dialog.kindButton(OscParking)->click();
    EXPECT_EQ(shown(), pixels(kParkingPolygon));
    tagTulmo_OSC_RULE_S expected = rule;
    expected.kinds[OscStranded].enable = 0;
    expected.kinds[OscParking].enable = 1;
    EXPECT_EQ(differingBytes(ok(), expected), std::vector<int>());

    // A kind without a polygon clears the corners to the top-left, its count kept.
    dialog.setGainGoodsDataValue(&rule, 4);
    dialog.shapeButton(7)->click();
    dialog.onButtonClear();
    EXPECT_EQ(label()->pointCount(), 7);
    EXPECT_EQ(shown(), Corners(7, {0, 0}));
    EXPECT_EQ(cornersOf(dialog.workingParameters().polygon), Corners(8, {0, 0}));
    dialog.kindButton(OscStolen)->click();
    EXPECT_EQ(dialog.workingParameters().polygon.pointCount, 0);
    EXPECT_EQ(cornersOf(dialog.workingParameters().polygon), Corners(8, {0, 0}));
    // Nothing drawn until two corners differ: a press at the top-left drags the last corner.
    dialog.shapeButton(4)->click();
    dialog.onButtonClear();
    mouse::drag(label(), QPoint(5, 5), {QPoint(100, 80)});
    EXPECT_EQ(label()->point(3), QPointF(105, 85));
    EXPECT_EQ(label()->point(0), QPointF(0, 0));
}

TEST_F(RegulationGoodsTest, StoredCountsOutsideTheEightCorners)
{
    withPicture();
    const struct
    {
        int stored, drawn;
    } cases[] = {{-5, 0}, {0, 0}, {8, 8}, {9, 8}, {40, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        tagTulmo_OSC_RULE_S rule = markedRule(1, 0, 0);
        rule.kinds[OscStranded].para.polygon.pointCount = c.stored;
        dialog.setGainGoodsDataValue(&rule, 4);
        EXPECT_EQ(label()->pointCount(), c.drawn);
        EXPECT_EQ(differingBytes(ok(), rule), std::vector<int>()) << "the count and every corner go back as stored";
        // A polygon the operator picks sets its own count.
        dialog.setGainGoodsDataValue(&rule, 4);
        dialog.shapeButton(6)->click();
        EXPECT_EQ(ok().kinds[OscStranded].para.polygon.pointCount, 6);
    }
}

TEST_F(RegulationGoodsTest, PicturesArriveOnALaterTurnAndBadOnesAreIgnored)
{
    tagTulmo_OSC_RULE_S rule = markedRule(0, 0, 1);
    dialog.setGainGoodsDataValue(&rule, 4);
    // Before any picture the label stays empty, yet OK writes the polygon the buttons set.
    EXPECT_TRUE(label()->picturePath().isEmpty());
    dialog.shapeButton(4)->click();
    EXPECT_EQ(label()->pointCount(), 0);
    EXPECT_EQ(cornersOf(ok().kinds[OscParking].para.polygon)[1], std::make_pair(2930, 1785));

    dialog.setGainGoodsDataValue(&rule, 4);
    emit dialog.updateCapturePic(picture);
    EXPECT_TRUE(dialog.picturePath().isEmpty()) << "queued";
    processEvents(0);
    EXPECT_EQ(label()->picturePath(), picture);
    EXPECT_EQ(shown(), pixels(kParkingPolygon));
    const QString missing = folder.filePath(QStringLiteral("missing.png"));
    dialog.onUpdateGoodsCapturePic(missing);
    EXPECT_EQ(dialog.picturePath(), missing);
    EXPECT_EQ(label()->picturePath(), picture) << "the label keeps its picture";
    dialog.setGainGoodsDataValue(nullptr, 4);
    EXPECT_EQ(differingBytes(dialog.rule(), rule), std::vector<int>());
}
