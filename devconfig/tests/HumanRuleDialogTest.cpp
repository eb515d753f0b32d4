// The human-detection rule dialog: the controls an ability record offers, line codes and default
// lines, the default polygons, a held record that only OK changes, each channel's own polygon,
// what OK writes when the label never showed the record, and its label's arrows and end marks.
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "ModalAnswerer.h"
#include "RecordBytes.h"
#include "TempAppFolder.h"
#include "devconfig/analysis/CPeaInHumanPed.h"
#include "devconfig/analysis/CPeaInHumanPedLabel.h"
#include "MouseDrive.h"

using tarvik::test::ModalAnswerer;
using tarvik::test::cornersOf;
using tarvik::test::differingBytes;

namespace {

using Corners = std::vector<std::pair<int, int>>;

// A short form of the ability record. Bit n of a direction mask offers code n, so 5 offers codes 0
// and 2. Bit n of `corners` offers the polygon with n + 1 corners, so 0x38, bits 3 to 5, offers 4,
// 5 and 6 corners.
struct Offer
{
    bool lines, areas;
    quint64 corners, lineDirections, areaDirections;
    bool traces, showRule;
};

tagTulmo_HumanDectionAbility abilityOf(const Offer &o)
{
    tagTulmo_HumanDectionAbility a = {};
    a.line = o.lines ? 1 : 0;
    a.area = o.areas ? 1 : 0;
    // Only bit 0 of a flag byte counts.
    a.reserved2 = 0xff;
    // The masks are copied in the machine's own byte order. On a little-endian machine bit 0 lands
    // in the first byte and bit 63 in the top bit of the eighth.
    std::memcpy(a.cornerMask, &o.corners, 8);
    std::memcpy(a.lineDirectionMask, &o.lineDirections, 8);
    std::memcpy(a.areaDirectionMask, &o.areaDirections, 8);
    a.showTrace = o.traces ? 1 : 0;
    a.showRule = o.showRule ? 1 : 0;
    return a;
}

// 0xfc sets bits 2 to 7, the polygons with 3 to 8 corners, and each 7 offers codes 0, 1 and 2.
const Offer kEverything = {true, true, 0xfc, 7, 7, true, true};

// Every byte marked by its offset, so a byte that should travel unchanged shows when it does not.
tagTulmo_HumanDectionCfg markedRecord()
{
    tagTulmo_HumanDectionCfg cfg;
    auto *bytes = reinterpret_cast<unsigned char *>(&cfg);
    // The marks run 5, 18, 31 and so on, modulo 256. As 13 is odd, a value comes back only after
    // 256 bytes, so bytes copied to a wrong nearby offset show as well.
    for (size_t i = 0; i < sizeof cfg; ++i)
        bytes[i] = static_cast<unsigned char>(i * 13 + 5);
    // These fields need real values. The two switches get opposite ones, so mixing them up would
    // show, and the rule starts enabled because OK writes 1 there; a case that tests this write
    // sets it to 0 first.
    cfg.showTrace = 1;
    cfg.showRule = 0;
    cfg.rule.enable = 1;
    return cfg;
}

// The area part keeps its marker bytes, its point count included. A case that goes on to use the
// area of a line record has to set the count and corners itself.
tagTulmo_HumanDectionCfg lineRecord(tagTulmo_RULE_POINT_S start, tagTulmo_RULE_POINT_S end, int code)
{
    tagTulmo_HumanDectionCfg cfg = markedRecord();
    cfg.rule.shape = 0;
    cfg.rule.line.start = start;
    cfg.rule.line.end = end;
    cfg.rule.line.direction = code;
    return cfg;
}

// Takes at most eight corners, the size of the points array. Slots past the given corners keep
// their marker bytes, and so does the whole line part, which leaves its direction code outside 0
// to 2.
tagTulmo_HumanDectionCfg areaRecord(std::initializer_list<tagTulmo_RULE_POINT_S> corners, int code = 1)
{
    tagTulmo_HumanDectionCfg cfg = markedRecord();
    cfg.rule.shape = 1;
    cfg.rule.area.pointCount = int(corners.size());
    int i = 0;
    for (const auto &c : corners)
        cfg.rule.area.points[i++] = c;
    cfg.rule.area.direction = code;
    return cfg;
}

// Coordinates are in a space of 8192 units along each axis, whatever the label's size. On the 800
// by 450 label, corner 1 at (6144, 3072) is drawn at x = 6144 * 800 / 8192 = 600 and y = 3072 *
// 450 / 8192 = 168, the fraction dropped.
const std::initializer_list<tagTulmo_RULE_POINT_S> kPentagon = {
    {4096, 1024}, {6144, 3072}, {5376, 6144}, {2816, 6144}, {2048, 3072}};



class HumanRuleDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dialog takes its picture as a file path, so the image has to exist on disk before a
        // test hands the path over.
        QImage image(704, 576, QImage::Format_RGB32);
        image.fill(Qt::white);
        picture = folder.filePath(QStringLiteral("human.png"));
        ASSERT_TRUE(image.save(picture));
    }
    // The handler captures the fixture, so it must not outlive it.
    void TearDown() override { ModalAnswerer::instance().setDialogHandler(nullptr); }

    // Loads the records only: no picture is set and the dialog is not run. Without an offer every
    // control is available, so the mask limits no click.
    void load(tagTulmo_HumanDectionCfg &cfg, const Offer &offer = kEverything)
    {
        tagTulmo_HumanDectionAbility ability = abilityOf(offer);
        dialog.setGainDataValue(&cfg, &ability);
    }

    // As the motion tab runs it: the picture, then the modal run, `operate` acting in it.
    int run(std::function<void()> operate)
    {
        dialog.onUpdateCapturePic(picture);
        // The handler has to be in place before exec(), which blocks until the dialog closes. Each
        // `operate` in these tests therefore ends with a click on OK or Cancel. Other modal
        // widgets are turned down, so the clicks act on this dialog alone.
        ModalAnswerer::instance().setDialogHandler([this, operate](QWidget *modal) {
            if (modal != &dialog)
                return false;
            operate();
            return true;
        });
        const int result = dialog.exec();
        ModalAnswerer::instance().setDialogHandler(nullptr);
        return result;
    }

    CPeaInHumanPedLabel *label() const { return dialog.paintLabel(); }
    // The dialog keeps two records. This is the held one, which a load sets and OK updates;
    // working() is the copy that the controls and the label edit. Comparing the two shows whether
    // an edit got through too early.
    const tagTulmo_HumanDectionCfg &held() const { return *dialog.m_pHumanCfg; }

    tarvik::test::TempAppFolder folder;
    QString picture;
    CPeaInHumanPed dialog;
};

} // namespace

TEST_F(HumanRuleDialogTest, AbilityRecordsDecideTheControls)
{
    // Visible, in order: Cordon, alertArea, line codes 0-2, polygons 3-8, area codes 0-2,
    // Show traces, DisplayRegulation, Clear.
    using Shown = std::vector<bool>;
    const struct
    {
        const char *name;
        Offer offer;
        // The record's shape picks the family of buttons at load. A line record shows Clear and
        // hides the polygon and area code buttons, even when their masks are full; an area record
        // hides Clear and the line code buttons.
        bool area;          // an area-shaped record, else a line
        Shown shown;
        bool cordonChosen;
    } cases[] = {
        {"everything, line", kEverything, false,
         {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}, true},
        {"line bit off", {false, true, 0xfc, 7, 7, false, true}, false,
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, true},
        {"both off: the hidden Cordon is still chosen", {false, false, 0xfc, 7, 7, true, false}, false,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1}, true},
        {"line codes 0 and 2 only", {true, false, 0, 5, 0, false, false}, false,
         {1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, true},
        // The code-2 area button shows at an area load whatever the mask says.
        {"area, some corners and directions", {true, true, 0x38, 7, 3, true, true}, true,
         {1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 0}, false},
        {"area, corner bits 0 and 1 offer nothing", {false, true, 0x3 | (1ull << 63), 0, 0, false, false}, true,
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each row, so that no button's visibility is left over from the row
        // before.
        CPeaInHumanPed fresh;
        tagTulmo_HumanDectionCfg cfg = c.area ? areaRecord(kPentagon) : lineRecord({1000, 1000}, {7000, 7000}, 1);
        tagTulmo_HumanDectionAbility ability = abilityOf(c.offer);
        fresh.setGainDataValue(&cfg, &ability);
        // The dialog is never shown, so isVisible() would be false for every control.
        // isVisibleTo() tells whether a control would appear if the dialog did. The order of the
        // values must match the list above the table.
        Shown shown = {fresh.cordonButton()->isVisibleTo(&fresh), fresh.alertAreaButton()->isVisibleTo(&fresh)};
        for (int i = 0; i < 3; ++i)
            shown.push_back(fresh.lineButton(i)->isVisibleTo(&fresh));
        for (int n = 3; n <= 8; ++n)
            shown.push_back(fresh.polygonButton(n)->isVisibleTo(&fresh));
        for (int i = 0; i < 3; ++i)
            shown.push_back(fresh.areaButton(i)->isVisibleTo(&fresh));
        shown.push_back(fresh.tracesBox()->isVisibleTo(&fresh));
        shown.push_back(fresh.showRuleBox()->isVisibleTo(&fresh));
        shown.push_back(fresh.clearButton()->isVisibleTo(&fresh));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(fresh.cordonButton()->isChecked(), c.cordonChosen);
        EXPECT_EQ(fresh.alertAreaButton()->isChecked(), !c.cordonChosen);
        EXPECT_TRUE(fresh.tracesBox()->isChecked()) << "ticked from the record, shown or not";
        EXPECT_FALSE(fresh.showRuleBox()->isChecked());
        if (c.area && c.shown[1]) {
            // The button is already chosen, yet a click applies the mask again. With
            // areaDirections 3, bit 2 is clear, so area code 2, visible after the load, is now
            // hidden.
            fresh.alertAreaButton()->click();
            EXPECT_EQ(fresh.areaButton(2)->isVisibleTo(&fresh), bool(c.offer.areaDirections & 4))
                << "a click on alertArea follows the mask";
        }
    }
}

TEST_F(HumanRuleDialogTest, LineCodesAndDefaultLinesReachTheHeldRecordOnlyOnOk)
{
    // A code outside 0 to 2 works as 1. A line counts as missing when both x values are 0,
    // whatever its y values, so {0, 300} to {0, 500} gets the default line. That default runs from
    // y = 8000 up to 0 for code 1 and from 0 down to 8000 for codes 0 and 2.
    const struct
    {
        const char *name;
        tagTulmo_RULE_POINT_S start, end;
        int code;
        tagTulmo_RULE_POINT_S workStart, workEnd;
        int workCode;
    } cases[] = {
        {"code 7", {1000, 2000}, {3000, 4000}, 7, {1000, 2000}, {3000, 4000}, 1},
        {"negative code", {1000, 2000}, {3000, 4000}, -4, {1000, 2000}, {3000, 4000}, 1},
        {"code 0, no line", {0, 300}, {0, 500}, 0, {4000, 0}, {4000, 8000}, 0},
        {"code 1, no line", {0, 0}, {0, 0}, 1, {4000, 8000}, {4000, 0}, 1},
        {"code 2, no line", {0, 0}, {0, 0}, 2, {4000, 0}, {4000, 8000}, 2},
        {"one x 0 keeps its points", {0, 100}, {5000, 200}, 1, {0, 100}, {5000, 200}, 1},
    };
    dialog.onUpdateCapturePic(picture);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        tagTulmo_HumanDectionCfg cfg = lineRecord(c.start, c.end, c.code);
        const tagTulmo_HumanDectionCfg loaded = cfg;
        load(cfg);
        const Tulmo_ZK_IA_PD_LINE_S &line = dialog.working().rule.line;
        EXPECT_EQ(std::make_pair(line.start.x, line.start.y), std::make_pair(c.workStart.x, c.workStart.y));
        EXPECT_EQ(std::make_pair(line.end.x, line.end.y), std::make_pair(c.workEnd.x, c.workEnd.y));
        EXPECT_EQ(line.direction, c.workCode);
        // The repaired code or default line is so far in the working copy only. An empty list
        // means that no byte differs, the marked ones included.
        EXPECT_EQ(differingBytes(held(), loaded), std::vector<int>()) << "held as loaded until OK";
        EXPECT_EQ(differingBytes(cfg, loaded), std::vector<int>()) << "the caller's record is only read";
        dialog.okButton()->click();
        // Unmoved points must come back exactly. Taken through whole pixels, x = 1000 would become
        // 97 and return as 97 * 8192 / 800 = 993, so OK must not store the drawn position of a
        // point nobody dragged.
        tagTulmo_HumanDectionCfg expected = loaded;
        expected.rule.line.start = c.workStart;
        expected.rule.line.end = c.workEnd;
        expected.rule.line.direction = c.workCode;
        EXPECT_EQ(differingBytes(held(), expected), std::vector<int>());
    }

    // The code buttons on a cleared line set their own default lines.
    tagTulmo_HumanDectionCfg cfg = lineRecord({1000, 2000}, {3000, 4000}, 2);
    load(cfg);
    const struct
    {
        int code;
        tagTulmo_RULE_POINT_S start, end;
    } buttons[] = {{1, {4000, 8000}, {4000, 0}}, {0, {4000, 0}, {4000, 8000}}, {2, {4000, 0}, {4000, 8000}}};
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.code);
        // A code button fills in its default line only where none is left; with a line present it
        // would keep the points and change just the code.
        dialog.onButtonClear();
        dialog.lineButton(b.code)->click();
        const Tulmo_ZK_IA_PD_LINE_S &line = dialog.working().rule.line;
        EXPECT_EQ(std::make_pair(line.start.y, line.end.y), std::make_pair(b.start.y, b.end.y));
        EXPECT_EQ(std::make_pair(line.start.x, line.end.x), std::make_pair(b.start.x, b.end.x));
        EXPECT_EQ(line.direction, b.code);
    }
}

TEST_F(HumanRuleDialogTest, DefaultPolygonsAndTheLoadedOne)
{
    dialog.onUpdateCapturePic(picture);
    tagTulmo_HumanDectionCfg cfg = areaRecord(kPentagon);
    load(cfg);
    // Four comes before three on purpose: the square's last corner has to be gone once the
    // triangle is set.
    const struct
    {
        int n;
        Corners stored;
    } cases[] = {
        {4, {{2930, 1785}, {5050, 1770}, {5060, 4950}, {2940, 4965}}},
        {3, {{3240, 1425}, {5490, 3360}, {3250, 5325}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        dialog.polygonButton(c.n)->click();
        Corners expected = c.stored;
        // A generated polygon zeroes the slots it does not use, so neither the loaded record's
        // marker bytes nor an earlier polygon's corners remain in them.
        expected.resize(8, {0, 0});
        EXPECT_EQ(cornersOf(dialog.working().rule.area), expected);
        EXPECT_EQ(dialog.working().rule.area.pointCount, c.n);
        EXPECT_EQ(label()->pointCount(), c.n);
    }
    dialog.okButton()->click();
    EXPECT_EQ(cornersOf(held().rule.area), Corners({{3240, 1425}, {5490, 3360}, {3250, 5325}, {0, 0}, {0, 0}, {0, 0},
                                                  {0, 0}, {0, 0}}))
        << "OK stores the generated corners as they are";
    // The loaded count brings the loaded corners back.
    load(cfg);
    // Six moves away from the loaded count first, so that the press on five has to restore the
    // loaded pentagon. The comparison covers all eight slots, including those past the fifth
    // corner.
    dialog.polygonButton(6)->click();
    dialog.polygonButton(5)->click();
    EXPECT_EQ(cornersOf(dialog.working().rule.area), cornersOf(cfg.rule.area));
}

TEST_F(HumanRuleDialogTest, LoadsAndCancelledRunsLeaveTheHeldRecordAsLoaded)
{
    const struct
    {
        const char *name;
        tagTulmo_HumanDectionCfg cfg;
    } records[] = {
        {"line with code 7 and no coordinates", lineRecord({0, 0}, {0, 0}, 7)},
        {"area", areaRecord(kPentagon, 2)},
    };
    for (const auto &r : records) {
        SCOPED_TRACE(r.name);
        tagTulmo_HumanDectionCfg cfg = r.cfg;
        load(cfg);
        EXPECT_EQ(differingBytes(held(), r.cfg), std::vector<int>()) << "a load without a run";
        QSignalSpy done(&dialog, &CPeaInHumanPed::getStrRulePea);
        // Touches both shapes, a line end, the codes, the corner count and a switch before Cancel,
        // so an edit written straight to the held record would show as a changed byte.
        const int result = run([this] {
            dialog.cordonButton()->click();
            dialog.lineButton(0)->click();
            // The points in the list are offsets from where the press starts, not positions on the
            // label.
            mouse::drag(label(), label()->point(1).toPoint(), {QPoint(-100, -50)});
            dialog.alertAreaButton()->click();
            dialog.areaButton(0)->click();
            dialog.polygonButton(6)->click();
            dialog.tracesBox()->setChecked(false);
            dialog.cancelButton()->click();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(done.count(), 0);
        EXPECT_EQ(differingBytes(held(), r.cfg), std::vector<int>()) << "after Cancel";
        EXPECT_TRUE(dialog.picturePath().isEmpty());
        EXPECT_TRUE(label()->picturePath().isEmpty()) << "the label empties";
        EXPECT_EQ(dialog.working().rule.shape, r.cfg.rule.shape) << "the next run starts from the held record";
    }
}

TEST_F(HumanRuleDialogTest, OkDuringTheRunWritesTheDrawnRule)
{
    tagTulmo_HumanDectionCfg cfg = areaRecord(kPentagon, 1);
    load(cfg);
    QSignalSpy done(&dialog, &CPeaInHumanPed::getStrRulePea);
    const int result = run([this] {
        // Corner 1 from (600, 168) to (650, 200).
        ASSERT_EQ(label()->point(1), QPointF(600, 168));
        // Two moves, the second measured from the start again: (600, 168) plus (50, 32) gives
        // (650, 200).
        mouse::drag(label(), QPoint(600, 168), {QPoint(20, 10), QPoint(50, 32)});
        dialog.showRuleBox()->setChecked(true);
        dialog.okButton()->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(done.count(), 1);
    tagTulmo_HumanDectionCfg expected = cfg;
    // 650 * 8192 / 800 is 6656, and 200 * 8192 / 450 is 3640 with the fraction dropped. The other
    // corners keep their loaded values; y = 3072, drawn at 168, would otherwise return as 3058.
    expected.rule.area.points[1] = {short(650 * 8192 / 800), short(200 * 8192 / 450)};
    expected.showRule = 1;
    EXPECT_EQ(differingBytes(held(), expected), std::vector<int>()) << "the moved corner and the switch only";
    EXPECT_EQ(dialog.picturePath(), picture) << "the picture stays after OK";

    // A line: the dragged end survives a direction press, and OK writes it with that code.
    tagTulmo_HumanDectionCfg line = lineRecord({1024, 2048}, {6144, 6144}, 0);
    // No new run is needed: the picture stayed after OK, so the label takes the line at once.
    load(line);
    ASSERT_EQ(label()->mode(), CRuleShapeLabel::LineShape);
    const QPoint end = label()->point(1).toPoint();
    mouse::drag(label(), end, {QPoint(500, 225) - end});
    dialog.lineButton(2)->click();
    EXPECT_EQ(label()->point(1), QPointF(500, 225));
    dialog.okButton()->click();
    expected = line;
    // 500 * 8192 / 800 is 5120 and 225 * 8192 / 450 is 4096. The start was not dragged and keeps
    // its loaded value.
    expected.rule.line.end = {5120, 4096};
    expected.rule.line.direction = 2;
    EXPECT_EQ(differingBytes(held(), expected), std::vector<int>());
}

TEST_F(HumanRuleDialogTest, EachChannelShowsItsOwnPolygon)
{
    dialog.onUpdateCapturePic(picture);
    tagTulmo_HumanDectionCfg a = areaRecord(kPentagon);
    load(a);
    ASSERT_EQ(label()->pointCount(), 5);
    const struct
    {
        const char *name;
        int count;
        Corners shown;
    } cases[] = {
        {"a square in its area part", 4, {{200, 56}, {400, 56}, {400, 168}, {200, 168}}},
        {"no area", 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A line-shaped record with an area part of its own. The label shows that area once
        // alertArea is clicked, when channel A's pentagon could slip in if it were still
        // remembered.
        tagTulmo_HumanDectionCfg b = lineRecord({1000, 1000}, {7000, 7000}, 1);
        b.rule.area.pointCount = c.count;
        // The four slots not listed are zero. In label pixels 2048 is x = 200, 4096 is x = 400,
        // 1024 is y = 56 and 3072 is y = 168. With a count of 0 the corners stay in the record but
        // none is drawn.
        const tagTulmo_RULE_POINT_S square[8] = {{2048, 1024}, {4096, 1024}, {4096, 3072}, {2048, 3072}};
        std::copy(std::begin(square), std::end(square), b.rule.area.points);
        load(b);
        dialog.alertAreaButton()->click();
        EXPECT_EQ(dialog.working().rule.area.pointCount, c.count);
        EXPECT_EQ(cornersOf(dialog.working().rule.area), cornersOf(b.rule.area)) << "never channel A's pentagon";
        Corners shown;
        for (int i = 0; i < label()->pointCount(); ++i)
            shown.emplace_back(label()->point(i).x(), label()->point(i).y());
        EXPECT_EQ(shown, c.shown);
        dialog.okButton()->click();
        EXPECT_EQ(cornersOf(held().rule.area), cornersOf(b.rule.area));
        // The click on alertArea turned the line record into an area one, and OK stores that
        // shape.
        EXPECT_EQ(held().rule.shape, 1);
    }
}

TEST_F(HumanRuleDialogTest, OkWithoutTheLabelLoadedKeepsTheRecordsParts)
{
    // Channel A is drawn and confirmed; a Cancel then empties the label's picture.
    tagTulmo_HumanDectionCfg a = lineRecord({1024, 1024}, {7168, 7168}, 0);
    load(a);
    run([this] { dialog.okButton()->click(); });
    load(a);
    run([this] { dialog.cancelButton()->click(); });

    // Channel B, with no picture yet: OK writes the switches, rule-on and shape, and B's own parts.
    tagTulmo_HumanDectionCfg b = areaRecord(kPentagon, 2);
    // Starts disabled so that the 1 written by OK can be seen.
    b.rule.enable = 0;
    load(b);
    dialog.cordonButton()->click();
    dialog.okButton()->click();
    tagTulmo_HumanDectionCfg expected = b;
    expected.rule.enable = 1;
    expected.rule.shape = 0;
    expected.rule.line.direction = 1;     // a code outside 0..2 becomes 1 when Cordon is chosen
    // B's line coordinates are still its marker bytes, and these two lines require them to stay
    // so. Points taken from the label would bring in A's 1024 and 7168.
    expected.rule.line.start = b.rule.line.start;
    expected.rule.line.end = b.rule.line.end;
    EXPECT_EQ(differingBytes(held(), expected), std::vector<int>());
}

TEST_F(HumanRuleDialogTest, LabelArrowsEndMarksAndNegativeCodes)
{
    dialog.onUpdateCapturePic(picture);
    // A vertical line from top to bottom at x = 400.
    const struct
    {
        int code;
        bool left, right;
    } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        tagTulmo_HumanDectionCfg cfg = lineRecord({4096, 1024}, {4096, 7168}, c.code);
        load(cfg);
        ASSERT_EQ(label()->mode(), CRuleShapeLabel::LineShape);
        // The second arrow is looked at for code 2 alone, the one code that points to both sides.
        const RuleGeometry::Arrow first = label()->arrow(0), second = label()->arrow(1);
        const bool hasLeft = first.tip.x() < 400 || (c.code == 2 && second.tip.x() < 400);
        const bool hasRight = first.tip.x() > 400 || (c.code == 2 && second.tip.x() > 400);
        EXPECT_EQ(hasLeft, c.left);
        EXPECT_EQ(hasRight, c.right);
        // The image has the label's size, so label coordinates can be used as pixel positions
        // without conversion.
        QImage image(label()->size(), QImage::Format_RGB32);
        label()->render(&image);
        const auto colourNear = [&image](QPointF p, QRgb colour) {
            // Searches a 7 by 7 square for an exact colour match, which allows for a mark that is
            // not centred on the point. The ends, at y = 56 and 393, are far enough from the
            // border for the square to stay inside the image.
            for (int dx = -3; dx <= 3; ++dx)
                for (int dy = -3; dy <= 3; ++dy)
                    if (image.pixel(int(p.x()) + dx, int(p.y()) + dy) == colour)
                        return true;
            return false;
        };
        EXPECT_TRUE(colourNear(label()->point(0), qRgb(0, 255, 0))) << "green start";
        EXPECT_TRUE(colourNear(label()->point(1), qRgb(255, 0, 0))) << "red end";
        // The whole line is grabbed within 4 pixels of it.
        EXPECT_TRUE(label()->CheckSelect(QPointF(404, 225)));
        EXPECT_FALSE(label()->CheckSelect(QPointF(406, 225)));
    }

    // A negative line code reaching the label becomes 2 in the rule it loads.
    tagTulmo_HumanDectionCfg area = areaRecord(kPentagon);
    area.rule.line.direction = -1;
    // The label is called directly because the dialog turns a negative code into 1 before the
    // label could see it. The label has its own rule, 2, and writes it into the record passed in,
    // unlike a load through the dialog, which only reads the caller's record.
    label()->initData(picture, label()->geometry(), &area.rule);
    EXPECT_EQ(area.rule.line.direction, 2);
    EXPECT_EQ(label()->ReturnLineDataValue()->direction, 2);
    EXPECT_EQ(label()->mode(), CRuleShapeLabel::AreaShape);
    area.rule.shape = 5;
    label()->initData(picture, label()->geometry(), &area.rule);
    EXPECT_EQ(label()->mode(), CRuleShapeLabel::NoShape) << "another shape: the picture only";
}
