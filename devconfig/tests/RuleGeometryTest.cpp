// The rule labels' geometry on the 800 x 450 label: picture coordinates both ways, the distance
// that grabs a line, the arrows, the pointer clamp, the picture test, the dialogs' regular
// polygons and the line-direction swaps.
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "devconfig/analysis/RuleGeometry.h"

using namespace RuleGeometry;

namespace {

std::vector<std::pair<int, int>> corners(const tagTulmo_RULE_POINT_S *points)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < kMaxPoints; ++i)
        out.emplace_back(points[i].x, points[i].y);
    return out;
}

std::string text(QPointF p)
{
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

} // namespace

TEST(RuleGeometryTest, CoordinatesConvertBothWays)
{
    // Line ends keep their fraction and come back exactly; area points become whole pixels and
    // come back truncated.
    const struct
    {
        int value, extent;
        float line;
        int area, areaBack;
    } cases[] = {
        {4000, 800, 390.625f, 390, 3993},
        {0, 800, 0.f, 0, 0},
        {8000, 450, 439.453125f, 439, 7991},
        {4000, 450, 219.7265625f, 219, 3986},
        {8192, 800, 800.f, 800, 8192},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(lineFromRecord(c.value, c.extent), c.line);
        EXPECT_EQ(toRecord(lineFromRecord(c.value, c.extent), c.extent), c.value);
        EXPECT_EQ(areaFromRecord(c.value, c.extent), c.area);
        EXPECT_EQ(toRecord(areaFromRecord(c.value, c.extent), c.extent), c.areaBack);
    }
    // No picture rectangle yet, or a pixel far off: nothing undefined, nothing past 16 bits.
    EXPECT_EQ(toRecord(100, 0), 0);
    EXPECT_EQ(toRecord(1e9, 800), 32767);
    EXPECT_EQ(toRecord(-1e9, 800), -32768);
    EXPECT_EQ(toRecord(std::nan(""), 800), 0);
}

TEST(RuleGeometryTest, DistanceToTheLineSegment)
{
    const QPointF a(0, 0), b(10, 0);
    const struct
    {
        QPointF p;
        int distance;
    } cases[] = {
        {{5, 5}, 5},     // too far to grab
        {{5, 4}, 4},     // grabs
        {{-4, 1}, 4},    // beyond the end (0, 0): the distance to that end
        {{13, 4}, 5},    // beyond the end (10, 0)
    };
    for (const auto &c : cases)
        EXPECT_EQ(PointToLine(c.p, a, b), c.distance) << text(c.p);
    EXPECT_EQ(PointToLine({4, 5}, {0, 0}, {0, 10}), 4);           // vertical segment
    EXPECT_EQ(PointToLine({0, 10}, {0, 0}, {10, 10}), 7);         // 45 degrees: 10 / sqrt 2
}

TEST(RuleGeometryTest, ArrowsStandRightOfTheirDirection)
{
    const struct
    {
        QPointF from, to;
        QPointF tail, tip, firstBarb, secondBarb;
    } cases[] = {
        // A segment to the right: the arrow points down.
        {{100, 100}, {300, 100}, {200, 85}, {200, 115}, {190, 105}, {210, 105}},
        {{300, 100}, {100, 100}, {200, 115}, {200, 85}, {190, 95}, {210, 95}},
        // A segment running down: the arrow points left; reversed, right.
        {{400, 0}, {400, 450}, {415, 225}, {385, 225}, {395, 215}, {395, 235}},
        {{400, 450}, {400, 0}, {385, 225}, {415, 225}, {405, 215}, {405, 235}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(text(c.from) + " -> " + text(c.to));
        const Arrow arrow = arrowAcross(c.from, c.to);
        EXPECT_EQ(arrow.tail, c.tail) << text(arrow.tail);
        EXPECT_EQ(arrow.tip, c.tip) << text(arrow.tip);
        EXPECT_EQ(arrow.firstBarb, c.firstBarb) << text(arrow.firstBarb);
        EXPECT_EQ(arrow.secondBarb, c.secondBarb) << text(arrow.secondBarb);
    }
    // Slanted: the shaft crosses the middle, about 30 long and across the segment, the tip
    // right of the direction on the screen; the reverse is the mirror.
    const QPointF from(100, 100), to(300, 250), mid(200, 175);
    const Arrow arrow = arrowAcross(from, to), mirror = arrowAcross(to, from);
    const QPointF shaft = arrow.tip - arrow.tail, along = to - from;
    EXPECT_NEAR(std::hypot(shaft.x(), shaft.y()), 30, 1.5);
    EXPECT_NEAR((shaft.x() * along.x() + shaft.y() * along.y()) / std::hypot(along.x(), along.y()), 0, 1.5);
    EXPECT_NEAR((arrow.tip + arrow.tail).x() / 2, mid.x(), 1e-9);
    EXPECT_NEAR((arrow.tip + arrow.tail).y() / 2, mid.y(), 1e-9);
    EXPECT_GT(along.x() * shaft.y() - along.y() * shaft.x(), 0);   // clockwise on a y-down screen
    EXPECT_EQ(mirror.tip, arrow.tail);
    EXPECT_EQ(mirror.tail, arrow.tip);
}

TEST(RuleGeometryTest, SquareRootEnds)
{
    const struct
    {
        double x, root;
    } cases[] = {{0, 0}, {100, 10}, {2, std::sqrt(2.0)}, {1e-300, 1e-150}, {1e300, 1e150}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(_sqrt(c.x), c.root) << c.x;
}

TEST(RuleGeometryTest, PointerClampAndPictureTest)
{
    const struct
    {
        QPointF in, out;
    } clamps[] = {{{-7, 500}, {4, 446}}, {{801, -1}, {796, 4}}, {{800, 450}, {800, 450}}, {{0, 0}, {0, 0}}};
    for (const auto &c : clamps)
        EXPECT_EQ(clampPointer(c.in), c.out) << text(c.in);

    // The label at (10, 40) in its dialog: the test lets points through up to x 798, y 442.
    const QRect picture(10, 40, 800, 450);
    const struct
    {
        QPointF p;
        bool inside;
    } tests[] = {{{798, 442}, true}, {{798.5, 100}, false}, {{100, 442.5}, false},
                 {{-2, -8}, true},   {{-2.5, 0}, false},    {{0, -8.5}, false}};
    for (const auto &t : tests)
        EXPECT_EQ(inPicture(picture, t.p), t.inside) << text(t.p);

    EXPECT_TRUE(handleAround({100, 100}).contains(QPointF(115, 85)));   // the edge counts
    EXPECT_FALSE(handleAround({100, 100}).contains(QPointF(115.5, 100)));
}

TEST(RuleGeometryTest, InsideThePolygonByOddEven)
{
    // A square with a second lap: the odd-even rule leaves nothing inside twice.
    const QPointF square[8] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    EXPECT_TRUE(insidePolygon(square, 4, {150, 150}));
    EXPECT_FALSE(insidePolygon(square, 4, {250, 150}));
    EXPECT_FALSE(insidePolygon(square, 2, {150, 150}));   // two points enclose nothing
    EXPECT_TRUE(insidePolygon(square, 20, {150, 150}));   // a count past 8 reads 8 points
    const QPointF star[5] = {{100, 0}, {160, 190}, {0, 70}, {200, 70}, {40, 190}};
    EXPECT_FALSE(insidePolygon(star, 5, {100, 100}));     // the pentagon inside the star
    EXPECT_TRUE(insidePolygon(star, 5, {100, 40}));
}

TEST(RuleGeometryTest, RegularPolygonsKeepTheirOwnScale)
{
    const struct
    {
        int corners;
        std::vector<std::pair<int, int>> stored;
    } cases[] = {
        {3, {{3240, 1425}, {5490, 3360}, {3250, 5325}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {4, {{2930, 1785}, {5050, 1770}, {5060, 4950}, {2940, 4965}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const auto &c : cases) {
        tagTulmo_RULE_POINT_S points[kMaxPoints];
        for (auto &p : points)
            p = {1, 1};
        ASSERT_TRUE(regularPolygon(c.corners, QSize(800, 450), 270, points));
        EXPECT_EQ(corners(points), c.stored) << c.corners;
    }
    // Every count the buttons offer stays on the label and leaves no stale corner.
    for (int n = 3; n <= 8; ++n) {
        tagTulmo_RULE_POINT_S points[kMaxPoints];
        for (auto &p : points)
            p = {1, 1};
        ASSERT_TRUE(regularPolygon(n, QSize(800, 450), 270, points));
        for (int i = 0; i < kMaxPoints; ++i) {
            if (i < n) {
                EXPECT_TRUE(points[i].x > 2000 && points[i].x < 6000 && points[i].y > 1000 && points[i].y < 6000)
                    << n << " corner " << i;
            } else {
                EXPECT_EQ(points[i].x | points[i].y, 0) << n << " corner " << i;
            }
        }
    }
    tagTulmo_RULE_POINT_S untouched[kMaxPoints] = {{7, 7}};
    for (int n : {-1, 0, 2, 9})
        EXPECT_FALSE(regularPolygon(n, QSize(800, 450), 270, untouched)) << n;
    EXPECT_EQ(untouched[0].x, 7);
}

TEST(RuleGeometryTest, LineDirectionsOrderTheEnds)
{
    using D = LineDirection;
    const struct
    {
        D direction;
        tagTulmo_RULE_POINT_S start, end;
        int bothSides;
        tagTulmo_RULE_POINT_S newStart, newEnd;
        int newBothSides;
    } cases[] = {
        {D::Left, {6000, 1000}, {2000, 5000}, 1, {2000, 5000}, {6000, 1000}, 0},
        {D::Left, {6000, 3000}, {2000, 3000}, 0, {6000, 3000}, {2000, 3000}, 0},   // horizontal: unchanged
        {D::Left, {2000, 5000}, {6000, 1000}, 0, {2000, 5000}, {6000, 1000}, 0},
        {D::Right, {6000, 3000}, {2000, 3000}, 0, {2000, 3000}, {6000, 3000}, 0},  // horizontal: swapped
        {D::Right, {2000, 3000}, {6000, 3000}, 1, {6000, 3000}, {2000, 3000}, 0},  // ... on every press
        {D::Right, {2000, 5000}, {6000, 1000}, 0, {2000, 5000}, {6000, 1000}, 0},
        {D::Right, {6000, 1000}, {2000, 5000}, 0, {2000, 5000}, {6000, 1000}, 0},
        {D::Both, {6000, 1000}, {2000, 5000}, 0, {6000, 1000}, {2000, 5000}, 1},
        // No line yet (both x 0): the default line.
        {D::Left, {0, 300}, {0, 700}, 1, {4000, 0}, {4000, 8000}, 0},
        {D::Both, {0, 0}, {0, 0}, 0, {4000, 0}, {4000, 8000}, 1},
        {D::Right, {0, 0}, {0, 0}, 1, {4000, 8000}, {4000, 0}, 0},
        // One x set: the points stay.
        {D::Left, {0, 100}, {500, 900}, 0, {0, 100}, {500, 900}, 0},
    };
    for (const auto &c : cases) {
        tagTulmo_PEA_LINE_SLOT_S line = {};
        line.pickGate = 77;
        line.start = c.start;
        line.end = c.end;
        line.bothSides = c.bothSides;
        forbidLineDirection(c.direction, line);
        SCOPED_TRACE(testing::Message() << int(c.direction) << " on (" << c.start.x << ", " << c.start.y << ") -> ("
                                        << c.end.x << ", " << c.end.y << ")");
        EXPECT_EQ(std::make_pair(line.start.x, line.start.y), std::make_pair(c.newStart.x, c.newStart.y));
        EXPECT_EQ(std::make_pair(line.end.x, line.end.y), std::make_pair(c.newEnd.x, c.newEnd.y));
        EXPECT_EQ(line.bothSides, c.newBothSides);
        EXPECT_EQ(line.pickGate, 77);
    }
}
