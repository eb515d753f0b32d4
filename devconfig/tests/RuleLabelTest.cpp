// The alert rule's drawing label under the mouse: corner drags that stop at the picture's
// edge, overlapping handles, whole-shape drags that tracking carries on, what it paints, what
// it hands back, and random rules and drags that must stay within the eight points a rule holds.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>

#include "TempAppFolder.h"
#include "devconfig/analysis/CRegulationPaintMyLabel.h"

using RuleGeometry::arrowAcross;

namespace {

// The label where the dialog's form puts it: 800 x 450 at (10, 40).
class RuleLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host leaves room round the label: 10 + 800 ends 10 pixels short of its right side,
        // and 40 + 450 ends 10 short of its bottom.
        host.resize(820, 500);
        // The host is the parent and deletes the label, so the fixture keeps a plain pointer and
        // must not delete it.
        label = new CRegulationPaintMyLabel(&host);
        label->setGeometry(10, 40, 800, 450);
        host.show();
        // The picture's size differs from the label's on purpose-built terms: coordinates scale by
        // the label alone. 4000 of 8192 across 800 pixels gives 390.625, and 704 never enters.
        QImage white(704, 576, QImage::Format_RGB32);
        white.fill(Qt::white);
        picture = folder.filePath(QStringLiteral("white.png"));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // picture that was not written.
        ASSERT_TRUE(white.save(picture));
    }

    // The rule is taken by non-const reference because loading can write to it: a negative
    // forbidDirection comes back as 0. A test that needs the original values has to copy the rule
    // before this call.
    void load(tagTulmo_PEA_RULE_S &rule)
    {
        label->loadParts(rule);
        label->initData(picture, label->geometry(), &rule);
    }

    // An area rule with its points given in label pixels (multiples that convert exactly).
    static tagTulmo_PEA_RULE_S area(std::initializer_list<QPoint> pixels, int direction = 5)
    {
        // The zero fill is relied on: slots past pointCount stay at (0, 0), which the painting
        // test uses for its case of a last point at the origin.
        tagTulmo_PEA_RULE_S rule = {};
        rule.areaFlag = 1;
        rule.area.forbidDirection = direction;
        rule.area.pointCount = int(pixels.size());
        int i = 0;
        // There is no bound check here, so a caller may pass at most the eight points a rule
        // holds. Pixel (400, 225) is stored as (4096, 4096), since 400 * 8192 / 800 and 225 * 8192
        // / 450 both give 4096. Integer division drops any remainder, which is why the tests take
        // their reference positions from point() after loading.
        for (const QPoint &p : pixels)
            rule.area.points[i++] = {short(p.x() * 8192 / 800), short(p.y() * 8192 / 450)};
        return rule;
    }

    // Sends the event straight to the label and returns once it is handled. No hit testing takes
    // place, so positions outside the label reach its handlers too, which the clamping steps and
    // the random drags need.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, label->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(label, &event);
    }
    // A move carries no button of its own; the buttons held down go in the second argument. The
    // default of none stands for plain mouse tracking.
    void move(QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        send(QEvent::MouseMove, at, Qt::NoButton, buttons);
    }

    // Renders into an image that starts black, so any blue or yellow found in it was painted by
    // the label and not left from the background.
    QImage painted()
    {
        QImage image(label->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        label->render(&image);
        return image;
    }

    // Members are destroyed in reverse order, so the host and its label go first and the folder
    // with the picture goes last.
    tarvik::test::TempAppFolder folder;
    QWidget host;
    CRegulationPaintMyLabel *label = nullptr;
    QString picture;
};

// Whether the colour lies within a pixel of p: a 2-pixel pen covers one of the rows about it.
bool near(const QImage &image, QPointF p, Qt::GlobalColor colour)
{
    const QPoint c = p.toPoint();
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // The match is exact, so a blended shade of the colour does not count. A position
            // outside the image gives an invalid colour, which equals none of the pens.
            if (image.pixelColor(c + QPoint(dx, dy)) == QColor(colour))
                return true;
        }
    }
    return false;
}

// Share 0 gives a and share 1 gives b. The tests look at 0.5 or 0.25, away from the ends, where
// another edge or arrow could put the same colour.
QPointF along(QPointF a, QPointF b, double share)
{
    return a + (b - a) * share;
}

} // namespace

TEST_F(RuleLabelTest, LoadsAndHandsBackOnlyTheCoordinates)
{
    tagTulmo_PEA_RULE_S rule;
    // Every byte gets a value from the pattern, including any the test does not name, so the
    // memcmp checks below notice a field that the label drops or rewrites.
    auto *bytes = reinterpret_cast<unsigned char *>(&rule);
    for (size_t i = 0; i < sizeof rule; ++i)
        bytes[i] = static_cast<unsigned char>(i * 13 + 5);
    // The flag chooses the shape: non-zero here shows the line in slot 0, and 0 further down shows
    // the area.
    rule.lineFlag = 1;
    rule.line.lineSlots[0].start = {4000, 0};
    rule.line.lineSlots[0].end = {4000, 8000};
    rule.line.lineSlots[0].bothSides = 0;
    const tagTulmo_PEA_RULE_S loaded = rule;
    load(rule);
    EXPECT_EQ(label->mode(), CRuleShapeLabel::LineShape);
    // Line ends keep their fraction: 4000 * 800 / 8192 is 390.625 and 8000 * 450 / 8192 is
    // 439.453125. That lets the line come back without loss, unlike the area points below.
    EXPECT_EQ(label->point(0), QPointF(390.625, 0));
    EXPECT_EQ(label->point(1), QPointF(390.625, 439.453125));
    const tagTulmo_PEA_LINE_S *line = label->ReturnLineDataValue();
    EXPECT_EQ(std::memcmp(line, &loaded.line, sizeof *line), 0) << "the line comes back byte for byte";

    rule.lineFlag = 0;
    rule.area.forbidDirection = -3;
    rule.area.pointCount = 3;
    rule.area.points[0] = {4000, 4000};
    rule.area.points[1] = {6000, 4000};
    rule.area.points[2] = {6000, 6000};
    // Copied before the load, because the load changes the direction in the caller's rule; the
    // copy gets its 0 by hand further down.
    tagTulmo_PEA_RULE_S expected = rule;
    load(rule);
    EXPECT_EQ(rule.area.forbidDirection, 0) << "a negative direction is set to 0 in the caller's rule";
    EXPECT_EQ(label->mode(), CRuleShapeLabel::AreaShape);
    // Area points are cut to whole pixels: 4000 * 800 / 8192 = 390.6 becomes 390, and 4000 * 450 /
    // 8192 = 219.7 becomes 219.
    EXPECT_EQ(label->point(0), QPointF(390, 219));
    tagTulmo_PEA_AREA_S *areaPart = label->ReturnRectDataValue();
    expected.area.forbidDirection = 0;
    // Going back from whole pixels is cut again, so an untouched area still shifts a little: 390 *
    // 8192 / 800 = 3993.6 gives 3993, and 219 * 8192 / 450 = 3986.8 gives 3986.
    expected.area.points[0] = {3993, 3986};
    expected.area.points[1] = {5990, 3986};
    expected.area.points[2] = {5990, 5989};
    EXPECT_EQ(std::memcmp(areaPart, &expected.area, sizeof *areaPart), 0);
    EXPECT_EQ(std::memcmp(label->ReturnLineDataValue(), &loaded.line, sizeof loaded.line), 0)
        << "the line part stays as loaded while an area shows";

    // A null rule takes the picture only; an empty path clears the shape's points.
    label->initData(picture, label->geometry(), nullptr);
    EXPECT_EQ(label->mode(), CRuleShapeLabel::AreaShape);
    EXPECT_EQ(label->point(0), QPointF());
    load(rule);
    label->initData(QString(), label->geometry(), &rule);
    EXPECT_EQ(label->point(1), QPointF());
    EXPECT_TRUE(label->picturePath().isEmpty());
}

TEST_F(RuleLabelTest, DraggedCornerStopsAtThePictureEdge)
{
    tagTulmo_PEA_RULE_S rule = area({{400, 225}, {600, 225}, {600, 400}}, 1);
    load(rule);
    const QPoint corner = label->point(1).toPoint();
    // The press is 10 right of and 12 above the corner, yet the handle takes it. The later steps
    // expect the point at the pointer itself, so this offset is not carried through the drag.
    QTest::mousePress(label, Qt::LeftButton, {}, corner + QPoint(10, -12));
    EXPECT_EQ(label->selectedHandle(), 1);
    const struct
    {
        QPoint pointer;
        QPointF point, handleCentre;
    } steps[] = {
        {{700, 300}, {700, 300}, {700, 300}},
        {{798, 442}, {798, 442}, {798, 442}},
        // Past the test's edge: the point takes the pointer, its handle and arrows stay.
        {{799, 442}, {799, 442}, {798, 442}},
        {{798, 443}, {798, 443}, {798, 442}},
        // Off the label: the pointer is clamped first.
        {{900, 500}, {796, 446}, {798, 442}},
        {{-20, -30}, {4, 4}, {4, 4}},
    };
    // The steps build on each other and their order matters. At (900, 500) the pointer is clamped
    // to (796, 446), 4 pixels inside the label; 446 is still past the limit for handles, so the
    // handle keeps the centre (798, 442) from the steps before.
    for (const auto &s : steps) {
        move(s.pointer, Qt::LeftButton);
        SCOPED_TRACE(testing::Message() << s.pointer.x() << ", " << s.pointer.y());
        EXPECT_EQ(label->point(1), s.point);
        EXPECT_EQ(label->handle(1).center(), s.handleCentre);
        // The arrow is computed from the handle's centre, not from point 1. The two differ in the
        // steps past the edge, and there the arrow has to follow the handle.
        const RuleGeometry::Arrow arrow = arrowAcross(label->point(0), s.handleCentre);
        EXPECT_EQ(label->arrow(0).tip, arrow.tip);
    }
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(label->selectedHandle(), -1);
    move({300, 300});
    EXPECT_EQ(label->point(1), QPointF(4, 4)) << "no drag after the release";
}

TEST_F(RuleLabelTest, HigherIndexWinsAmongHandlesUnderThePress)
{
    tagTulmo_PEA_RULE_S rule = area({{100, 90}, {300, 90}, {316, 108}, {100, 306}});
    load(rule);
    const QPointF second = label->point(1), third = label->point(2);
    // Guards the setup: the two handles have to overlap, or the press halfway between them would
    // not test which one wins.
    ASSERT_LT(std::abs(second.x() - third.x()), 30);
    QTest::mousePress(label, Qt::LeftButton, {}, ((second + third) / 2).toPoint());
    EXPECT_EQ(label->selectedHandle(), 2);
    move({500, 200}, Qt::LeftButton);
    EXPECT_EQ(label->point(2), QPointF(500, 200));
    // The lower handle was under the press as well, so its point must be checked to have stayed
    // where it was.
    EXPECT_EQ(label->point(1), second);
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(500, 200));
}

TEST_F(RuleLabelTest, RightButtonDragGoesOnUntilALeftRelease)
{
    tagTulmo_PEA_RULE_S rule = area({{200, 100}, {400, 100}, {400, 300}, {200, 300}});
    load(rule);
    // Read back from the label because loading cuts to whole pixels; the differences checked below
    // are then exact.
    const QPointF before[4] = {label->point(0), label->point(1), label->point(2), label->point(3)};
    move({300, 200});
    // The press is at the middle of the shape, far from the four corner handles, so it takes the
    // whole shape and no handle is selected.
    QTest::mousePress(label, Qt::RightButton, {}, QPoint(300, 200));
    EXPECT_TRUE(label->isShapeDragging());
    EXPECT_EQ(label->selectedHandle(), -1);
    QTest::mouseRelease(label, Qt::RightButton, {}, QPoint(300, 200));
    EXPECT_TRUE(label->isShapeDragging()) << "only a left release ends it";
    // Both moves hold no button, so the drag continues on tracking alone. From the press at (300,
    // 200) to (340, 230) the steps add up to (40, 30), which each corner must have moved.
    move({320, 210});
    move({340, 230});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(label->point(i), before[i] + QPointF(40, 30)) << i;
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(340, 230));
    EXPECT_FALSE(label->isShapeDragging());
    move({400, 300});
    EXPECT_EQ(label->point(0), before[0] + QPointF(40, 30));

    // A drag step that would take a corner out of the picture ends the drag there: the corners
    // before it have moved, the rest have not.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(340, 230));
    // A step of 400 to the right: corner 0 goes from about 240 to 640 and fits, while corner 1
    // would go from 440 to 840, past the label's 800, and stops the loop over the corners.
    move({740, 230}, Qt::LeftButton);
    EXPECT_FALSE(label->isShapeDragging());
    EXPECT_EQ(label->point(0), before[0] + QPointF(440, 30));
    EXPECT_EQ(label->point(1), before[1] + QPointF(40, 30));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(740, 230));
}

TEST_F(RuleLabelTest, LineIsGrabbedNearItUnlessEveryGateIsSet)
{
    tagTulmo_PEA_RULE_S rule = {};
    rule.lineFlag = 1;
    rule.line.lineSlots[0].start = {1024, 2048};
    rule.line.lineSlots[0].end = {7168, 2048};
    load(rule);
    const QPointF start = label->point(0);
    // The line is horizontal, from x 100 to 700, so the offset in y is the distance to it: 4
    // pixels still grabs, 5 does not.
    EXPECT_TRUE(label->CheckSelect(start + QPointF(200, 4)));
    EXPECT_FALSE(label->CheckSelect(start + QPointF(200, 5)));
    for (auto &slot : rule.line.lineSlots)
        slot.pickGate = 1;
    load(rule);
    EXPECT_FALSE(label->CheckSelect(start + QPointF(200, 0)));
    // One cleared gate is enough, even in slot 7, while the line being grabbed has its coordinates
    // in slot 0.
    rule.line.lineSlots[7].pickGate = 0;
    load(rule);
    EXPECT_TRUE(label->CheckSelect(start + QPointF(200, 0)));
}

TEST_F(RuleLabelTest, PaintsEdgesUpToTheFirstRepeatedPoint)
{
    // Points 2 and 3 coincide: the edges stop there, 3 -> 4 and the closing edge are not drawn.
    tagTulmo_PEA_RULE_S rule = area({{100, 90}, {400, 90}, {400, 270}, {400, 270}, {100, 360}});
    load(rule);
    QImage image = painted();
    const QPointF p[5] = {label->point(0), label->point(1), label->point(2), label->point(3), label->point(4)};
    EXPECT_TRUE(near(image, along(p[0], p[1], 0.5), Qt::blue));
    EXPECT_TRUE(near(image, along(p[1], p[2], 0.5), Qt::blue));
    EXPECT_FALSE(near(image, along(p[3], p[4], 0.5), Qt::blue));
    EXPECT_FALSE(near(image, along(p[4], p[0], 0.5), Qt::blue));

    // A last point exactly at (0, 0) meets the unused slot after it: no closing edge.
    rule = area({{100, 90}, {400, 90}, {0, 0}});
    load(rule);
    image = painted();
    EXPECT_TRUE(near(image, along(label->point(1), label->point(2), 0.5), Qt::blue));
    EXPECT_FALSE(near(image, along(label->point(2), label->point(0), 0.5), Qt::blue));

    // Both sides forbidden: two yellow arrows across the first edge.
    rule = area({{100, 90}, {400, 90}, {400, 360}}, 0);
    load(rule);
    image = painted();
    for (int slot : {0, 1}) {
        const RuleGeometry::Arrow arrow = label->arrow(slot);
        // The barb and the shaft are probed separately, so an arrow drawn without its head fails
        // too.
        EXPECT_TRUE(near(image, along(arrow.tip, arrow.firstBarb, 0.5), Qt::yellow)) << slot;
        EXPECT_TRUE(near(image, along(arrow.tail, arrow.tip, 0.25), Qt::yellow)) << slot;
    }
    EXPECT_NE(label->arrow(0).tip, label->arrow(1).tip);
}

// Stored counts from -5 to 20 and random drags: nothing past the eight points, and only the
// coordinate fields of the parts change.
TEST_F(RuleLabelTest, RandomRulesAndDragsStayWithinTheirPoints)
{
    // The fixed seed makes a given build repeat the same rounds, so the round number in a failure
    // message is enough to find the case again.
    std::mt19937 random(63);
    const auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    for (int round = 0; round < 300; ++round) {
        tagTulmo_PEA_RULE_S rule;
        auto *bytes = reinterpret_cast<unsigned char *>(&rule);
        for (size_t i = 0; i < sizeof rule; ++i)
            bytes[i] = static_cast<unsigned char>(uniform(0, 255));
        // The flag is 0 in about four rounds of seven: half of them directly, and one in seven of
        // the other half. Both shapes therefore get many rounds.
        rule.lineFlag = uniform(0, 1) ? uniform(-3, 3) : 0;
        rule.area.pointCount = uniform(-5, 20);
        rule.area.forbidDirection = uniform(-3, 5);
        for (auto &p : rule.area.points)
            p = {short(uniform(-1000, 9500)), short(uniform(-1000, 9500))};
        rule.line.lineSlots[0].start = {short(uniform(-1000, 9500)), short(uniform(-1000, 9500))};
        rule.line.lineSlots[0].end = {short(uniform(-1000, 9500)), short(uniform(-1000, 9500))};
        // A line with each gate set cannot be grabbed, so one gate is cleared to let the drags
        // reach the line.
        rule.line.lineSlots[uniform(0, 7)].pickGate = 0;
        tagTulmo_PEA_RULE_S loaded = rule;
        load(rule);
        // The area part shows a negative direction as 0 once the label has drawn the area.
        loaded.area.forbidDirection = std::max(loaded.area.forbidDirection, 0);
        ASSERT_GE(label->pointCount(), 0);
        ASSERT_LE(label->pointCount(), 8);

        for (int step = 0; step < 40; ++step) {
            // The range goes 100 pixels past each side of the 800 x 450 label, so presses, moves
            // and releases also arrive from outside.
            const QPoint p(uniform(-100, 900), uniform(-100, 550));
            const Qt::MouseButton button = buttons[uniform(0, 2)];
            // Four cases in six are moves. Presses and releases pick their buttons independently,
            // so releases without a press and releases of another button occur as well.
            switch (uniform(0, 5)) {
            case 0:
                send(QEvent::MouseButtonPress, p, button, button);
                break;
            case 1:
                send(QEvent::MouseButtonRelease, p, button, Qt::NoButton);
                break;
            default:
                move(p, uniform(0, 1) ? Qt::MouseButtons(button) : Qt::NoButton);
                break;
            }
            // Paints after steps 9, 19, 29 and 39, so the final state of each round is painted
            // before the parts are compared.
            if (step % 10 == 9)
                painted();
        }
        const int used = label->pointCount();
        tagTulmo_PEA_AREA_S areaPart = *label->ReturnRectDataValue();
        // Raised to 0 on both sides of the comparison, because a round that shows a line may leave
        // the negative direction in the area part.
        areaPart.forbidDirection = std::max(areaPart.forbidDirection, 0);
        tagTulmo_PEA_LINE_S linePart = *label->ReturnLineDataValue();
        // The coordinates may move; every other byte goes back as it came.
        for (int i = 0; i < used && label->mode() == CRuleShapeLabel::AreaShape; ++i)
            areaPart.points[i] = loaded.area.points[i];
        // Only slot 0's ends are excused. The other slots, the gates and the area points from
        // index used onward still have to match byte for byte.
        linePart.lineSlots[0].start = loaded.line.lineSlots[0].start;
        linePart.lineSlots[0].end = loaded.line.lineSlots[0].end;
        ASSERT_EQ(std::memcmp(&areaPart, &loaded.area, sizeof areaPart), 0) << "round " << round;
        ASSERT_EQ(std::memcmp(&linePart, &loaded.line, sizeof linePart), 0) << "round " << round;
    }
}

TEST(RuleGeometryRandomTest, DegenerateSegmentsEndAndStayFinite)
{
    std::mt19937 random(8);
    std::uniform_real_distribution<double> coordinate(-50, 850);
    std::uniform_real_distribution<double> tiny(-1e-9, 1e-9);
    // One segment in three differs by at most about 1e-9 in x and one in three in y, which makes
    // its slope, or the slope across it, extremely large.
    for (int i = 0; i < 100000; ++i) {
        const QPointF a(coordinate(random), coordinate(random));
        // Nearly vertical, nearly horizontal and plain segments.
        QPointF b(coordinate(random), coordinate(random));
        if (i % 3 == 0)
            b.setX(a.x() + tiny(random));
        else if (i % 3 == 1)
            b.setY(a.y() + tiny(random));
        const RuleGeometry::Arrow arrow = arrowAcross(a, b);
        ASSERT_TRUE(std::isfinite(arrow.tip.x()) && std::isfinite(arrow.tip.y())) << i;
        ASSERT_TRUE(std::isfinite(arrow.secondBarb.x()) && std::isfinite(arrow.secondBarb.y())) << i;
        // A NaN fails this check as well, because comparing it with 0 is false. The values given
        // to _sqrt go up to about 8.5e8; one that kept it from returning would show as a hang, not
        // as a failed assertion.
        ASSERT_GE(RuleGeometry::PointToLine(QPointF(coordinate(random), coordinate(random)), a, b), 0) << i;
        ASSERT_TRUE(std::isfinite(RuleGeometry::_sqrt(std::abs(coordinate(random)) * 1e6))) << i;
    }
}
