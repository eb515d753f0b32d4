/*
 * Turns pointer positions and stored rule coordinates into each other and works out the hit tests,
 * arrows and polygons drawn from them. The functions keep no state, so the caller passes in
 * whatever they work on. Pixel values are cut toward zero rather than rounded, and doubles pass
 * through truncToInt or toInt16 before they become integers. Stored point counts go through
 * pointsInUse before points are read.
 */
#include "RuleGeometry.h"

#include <QPolygonF>
#include <algorithm>
#include <climits>
#include <cmath>

namespace RuleGeometry {

namespace {

constexpr double kArrowShaft = 30;
constexpr double kArrowBarbBack = 20;
constexpr double kArrowBarbSide = 10;
constexpr double kPi = 3.14;           // the polygons' corners were always placed with this

// Whole-number part without the undefined casts of huge or NaN values.
int truncToInt(double value)
{
    // std::clamp lets NaN through, and casting NaN to int is undefined. As a distance, INT_MAX
    // reads as far from the line.
    if (std::isnan(value))
        return INT_MAX;
    return int(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

short toInt16(double value)
{
    if (std::isnan(value))
        return 0;
    return short(std::clamp(std::trunc(value), double(SHRT_MIN), double(SHRT_MAX)));
}

} // namespace

double _sqrt(double x)
{
    return x > 0 ? std::sqrt(x) : 0;
}

int PointToLine(QPointF p, QPointF a, QPointF b)
{
    // The squared sides show whether the angle at an end is obtuse, which puts p beyond that end.
    // With a (0,0), b (10,0) and p (14,3), da2 is 205, more than 25 + 100, so the distance to b is
    // returned: 5.
    const double pax = std::trunc(p.x() - a.x()), pay = std::trunc(p.y() - a.y());
    const double pbx = std::trunc(p.x() - b.x()), pby = std::trunc(p.y() - b.y());
    const double abx = std::trunc(a.x() - b.x()), aby = std::trunc(a.y() - b.y());
    const double da2 = pax * pax + pay * pay, db2 = pbx * pbx + pby * pby, dab2 = abx * abx + aby * aby;
    const double da = std::sqrt(da2), db = std::sqrt(db2);
    // Beyond an end of the segment the nearer end gives the distance.
    if (da > db && da2 > db2 + dab2)
        return truncToInt(db);
    if (da <= db && db2 > da2 + dab2)
        return truncToInt(da);
    if (a.y() == b.y())
        return std::abs(truncToInt(p.y() - a.y()));
    if (a.x() == b.x())
        return std::abs(truncToInt(p.x() - a.x()));
    // The horizontal gap to the line times the sine of its angle is the perpendicular distance.
    // For a (0,0), b (10,10) and p (0,10) the gap is 10 and the result 7. Level and upright
    // segments have returned by now, so neither division meets zero.
    const double slope = (b.y() - a.y()) / (b.x() - a.x());
    const double xOnLine = (p.y() - a.y()) / slope + a.x();
    return truncToInt(std::abs(xOnLine - p.x()) * std::sin(std::abs(std::atan(slope))));
}

Arrow arrowAcross(QPointF a, QPointF b)
{
    const QPointF m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    QPointF t, u, v;
    if (a.x() == b.x()) {
        const double sy = a.y() > b.y() ? 1 : -1;
        t = QPointF(m.x() + kArrowShaft * sy, m.y());
        u = QPointF(m.x() + kArrowBarbBack * sy, m.y() - kArrowBarbSide);
        v = QPointF(m.x() + kArrowBarbBack * sy, m.y() + kArrowBarbSide);
    } else if (a.y() == b.y()) {
        const double sx = b.x() > a.x() ? 1 : -1;
        t = QPointF(m.x(), m.y() + kArrowShaft * sx);
        u = QPointF(m.x() - kArrowBarbSide, m.y() + kArrowBarbBack * sx);
        v = QPointF(m.x() + kArrowBarbSide, m.y() + kArrowBarbBack * sx);
    } else {
        const double sx = b.x() > a.x() ? 1 : -1;
        const double sy = a.y() > b.y() ? 1 : -1;
        const float s = float((a.y() - b.y()) / (a.x() - b.x()));
        const float s2 = s * s;
        // d30 and e30 are the x and y parts of a 30-pixel step at right angles to the segment, d20
        // and e20 those of a 20-pixel step. h and hs are a 10-pixel step along it, which spreads
        // the barbs. sx and sy pick the side.
        const double q = _sqrt(1 / double(s2) + 1);
        const float d30 = float(kArrowShaft / q * sy);
        const float d20 = float(kArrowBarbBack / q * sy);
        const double e30 = sx * std::abs(std::trunc(d30 / s));
        const double e20 = sx * std::abs(std::trunc(d20 / s));
        const float h = float(_sqrt(100 / (double(s2) + 1)));
        const float hs = h * s;
        t = QPointF(m.x() + d30, m.y() + e30);
        u = QPointF(m.x() + d20 + h, m.y() + e20 + hs);
        v = QPointF(m.x() + d20 - h, m.y() + e20 - hs);
    }
    // Pulled back half way, so the shaft crosses the segment at its middle.
    const QPointF tip((t.x() + m.x()) / 2, (t.y() + m.y()) / 2);
    // For a (100,200) and b (100,100) the tip moves from (130,150) to (115,150), the barbs to x
    // 105 and the tail to (85,150).
    const QPointF shift = m - tip;
    return {tip, u + shift, v + shift, QPointF(2 * m.x() - tip.x(), 2 * m.y() - tip.y())};
}

QPointF clampPointer(QPointF p)
{
    if (p.x() < 0)
        p.setX(4);
    if (p.x() > 800)
        p.setX(796);
    if (p.y() < 0)
        p.setY(4);
    if (p.y() > 450)
        p.setY(446);
    return p;
}

bool inPicture(const QRect &picture, QPointF p)
{
    const double x = p.x() + 12, y = p.y() + 48;
    return picture.x() <= x && x <= picture.x() + picture.width() && picture.y() <= y
        && y <= picture.y() + picture.height();
}

QRectF handleAround(QPointF p)
{
    return QRectF(p.x() - 15, p.y() - 15, 30, 30);
}

bool insidePolygon(const QPointF *points, int count, QPointF p)
{
    const int n = pointsInUse(count);
    if (n < 3)
        return false;
    return QPolygonF(QVector<QPointF>(points, points + n)).containsPoint(p, Qt::OddEvenFill);
}

short toRecord(double pixel, int extent)
{
    // A picture without size gives 0 instead of a division by zero.
    if (extent <= 0)
        return 0;
    return toInt16(pixel * kScale / extent);
}

float lineFromRecord(int value, int extent)
{
    return float(value * extent) / float(kScale);
}

int areaFromRecord(int value, int extent)
{
    // Integer division drops the fraction, so a round trip can lose a pixel: 101 of 800 is stored
    // as 1034 and comes back as 100.
    return value * extent / kScale;
}

int pointsInUse(int storedCount)
{
    return std::clamp(storedCount, 0, kMaxPoints);
}

bool regularPolygon(int n, QSize label, int startBase, tagTulmo_RULE_POINT_S corners[kMaxPoints])
{
    if (n < 3 || n > kMaxPoints)
        return false;
    // Whole degrees: seven corners are 51 apart, which leaves 54 for the closing edge.
    const int step = 360 / n;
    const int start = startBase - ((n - 2) * 180 / n) / 2;
    const int cx = label.width() / 2, cy = label.height() / 2;
    for (int i = 0; i < kMaxPoints; ++i) {
        if (i >= n) {
            corners[i] = {0, 0};
            continue;
        }
        // Truncation makes corners sensitive to kPi: at 90 degrees with cy 225, y is 374 here but
        // would be 375 with a more exact value.
        const double angle = (start + step * i) * kPi / 180;
        const int x = truncToInt(cx + 150 * std::cos(angle));
        const int y = truncToInt(cy + 150 * std::sin(angle));
        corners[i] = {toInt16(double(x) * 10), toInt16(double(y) * 15)};
    }
    return true;
}

void forbidLineDirection(LineDirection direction, tagTulmo_PEA_LINE_SLOT_S &line)
{
    const bool unset = line.start.x == 0 && line.end.x == 0;
    const tagTulmo_RULE_POINT_S top = {4000, 0}, bottom = {4000, 8000};
    switch (direction) {
    case LineDirection::Both:
        line.bothSides = 1;
        if (unset) {
            line.start = top;
            line.end = bottom;
        }
        break;
    case LineDirection::Left:
        line.bothSides = 0;
        if (unset) {
            line.start = top;
            line.end = bottom;
        } else if (line.start.x > line.end.x && line.start.y != line.end.y) {
            std::swap(line.start, line.end);
        }
        break;
    case LineDirection::Right:
        line.bothSides = 0;
        if (unset) {
            line.start = bottom;
            line.end = top;
        } else if (line.start.y <= line.end.y) {
            // The end lower on the screen becomes the start, so the line runs upwards and its
            // right-hand side is the right of the picture.
            std::swap(line.start, line.end);
        }
        break;
    }
}

} // namespace RuleGeometry
