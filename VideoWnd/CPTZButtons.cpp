/*
 * Builds a round pad from two rings of points, cuts the ring between them into direction sectors
 * and puts a masked button on each. The constructor computes both rings first, because the sector
 * and centre builders take their corners from them. The builders also store the polygons, which
 * paintEvent draws later, so the clickable and the painted shapes come from the same points. A
 * click on a sector goes out through the pad's own clicked signal with command and state.
 */
#include "CPTZButtons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <cmath>

#include "CCommandButton.h"
#include "VideoWndTypes.h"
#include "core/CStyleManager.h"

namespace {

// Centre of the pad in both x and y. With the outer radius of 46 the topmost point has y 0 and the
// leftmost has x 0.
constexpr int kCentre = 46;
constexpr double kPi = 3.1415927;

} // namespace

CPTZButtons::CPTZButtons(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("PtzButtons"));
    setFixedSize(m_padSize);
    QPoint outer[kRingPoints];
    QPoint inner[kRingPoints];
    getPointFormCircle(m_outerRadius, kRingPoints, outer);
    getPointFormCircle(m_innerRadius, kRingPoints, inner);
    // Keep this clockwise order from the top: each call appends its sector to m_sectors, and
    // paintEvent turns the list position into the arrow's angle.
    createButtonTop(outer, inner);
    createButtonTopRight(outer, inner);
    createButtonRight(outer, inner);
    createButtonBottomRight(outer, inner);
    createButtonBottom(outer, inner);
    createButtonBottomLeft(outer, inner);
    createButtonLeft(outer, inner);
    createButtonTopLeft(outer, inner);
    createButtonCenter(inner);
}

// Fills 16 entries whatever n is; a smaller n or a null array returns early and leaves the points
// as they were.
void CPTZButtons::getPointFormCircle(double radius, int n, QPoint *points)
{
    if (n < kRingPoints || !points)
        return;
    const int r = int(radius);
    // The axis points are exact; the three angles of a quadrant are mirrored into the others.
    points[0] = QPoint(kCentre, kCentre - r);
    points[4] = QPoint(kCentre + r, kCentre);
    points[8] = QPoint(kCentre, kCentre + r);
    points[12] = QPoint(kCentre - r, kCentre);
    const double step = kPi / 8;
    // For radius 46 and k = 1 the offsets round to dx 18 and dy 42, which gives point 1 at (64, 4)
    // and its mirror images 7 at (64, 88), 9 at (28, 88) and 15 at (28, 4). Mirroring the rounded
    // offsets keeps the ring symmetrical.
    for (int k = 1; k <= 3; ++k) {
        const int dx = int(std::lround(radius * std::sin(k * step)));
        const int dy = int(std::lround(radius * std::cos(k * step)));
        points[k] = QPoint(kCentre + dx, kCentre - dy);
        points[8 - k] = QPoint(kCentre + dx, kCentre + dy);
        points[8 + k] = QPoint(kCentre - dx, kCentre + dy);
        points[16 - k] = QPoint(kCentre - dx, kCentre - dy);
    }
}

CCommandButton *CPTZButtons::createButton(QRegion &region, int command)
{
    auto *button = new CCommandButton(this);
    button->setObjectName(QStringLiteral("PtzButtons"));
    // Each button covers the whole pad from its origin, so the mask can use pad coordinates
    // unchanged. The mask alone keeps the overlapping buttons from taking each other's mouse
    // events.
    button->setFixedSize(m_padSize);
    button->move(0, 0);
    button->setMask(region);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCommand(command);
    connect(button, QOverload<int, int>::of(&CCommandButton::clicked), this, &CPTZButtons::clicked);
    return button;
}

// A 45 degree sector of the ring around the direction given in ring steps (22.5 degrees).
CCommandButton *CPTZButtons::createSegment(const QPoint *outer, const QPoint *inner, int direction, int command)
{
    // Adding the ring size before the remainder keeps the index from going negative: direction 0
    // gives 15 before and 1 after. The next sector, direction 2, starts at point 1, so neighbours
    // share an edge.
    const int before = (direction + kRingPoints - 1) % kRingPoints;
    const int after = (direction + 1) % kRingPoints;
    QPolygon hexagon;
    // Outer points run clockwise and inner points run back, so the outline does not cross itself.
    hexagon << outer[before] << outer[direction] << outer[after] << inner[after] << inner[direction] << inner[before];
    m_sectors << hexagon;
    QRegion region(hexagon, Qt::OddEvenFill);
    return createButton(region, command);
}

void CPTZButtons::createButtonTop(const QPoint *o, const QPoint *i) { m_top = createSegment(o, i, 0, PTZ_UP); }
void CPTZButtons::createButtonTopRight(const QPoint *o, const QPoint *i) { m_topRight = createSegment(o, i, 2, PTZ_UP_RIGHT); }
void CPTZButtons::createButtonRight(const QPoint *o, const QPoint *i) { m_right = createSegment(o, i, 4, PTZ_RIGHT); }
void CPTZButtons::createButtonBottomRight(const QPoint *o, const QPoint *i) { m_bottomRight = createSegment(o, i, 6, PTZ_DOWN_RIGHT); }
void CPTZButtons::createButtonBottom(const QPoint *o, const QPoint *i) { m_bottom = createSegment(o, i, 8, PTZ_DOWN); }
void CPTZButtons::createButtonBottomLeft(const QPoint *o, const QPoint *i) { m_bottomLeft = createSegment(o, i, 10, PTZ_DOWN_LEFT); }
void CPTZButtons::createButtonLeft(const QPoint *o, const QPoint *i) { m_left = createSegment(o, i, 12, PTZ_LEFT); }
void CPTZButtons::createButtonTopLeft(const QPoint *o, const QPoint *i) { m_topLeft = createSegment(o, i, 14, PTZ_UP_LEFT); }

void CPTZButtons::createButtonCenter(const QPoint *inner)
{
    QPolygon disc;
    for (int k = 0; k < kRingPoints; ++k)
        disc << inner[k];
    m_disc = disc;
    QRegion region(disc, Qt::OddEvenFill);
    // The command only fills the parameter. As the button is disabled itself, enabling the pad
    // again does not enable it.
    m_center = createButton(region, PTZ_UP);
    // Stays disabled for good: the centre has no command.
    m_center->setEnabled(false);
}

void CPTZButtons::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ring = CStyleManager::color(4);
    const QColor line = CStyleManager::color(32);
    painter.setPen(QPen(line, 1.5));
    painter.setBrush(ring);
    for (const QPolygon &sector : qAsConst(m_sectors))
        painter.drawPolygon(sector);
    // The disc comes after the sectors so that it covers their inner edges.
    painter.setBrush(CStyleManager::color(3));
    painter.drawPolygon(m_disc);
    // An arrow in the middle of each sector, pointing away from the centre.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const double middle = (m_outerRadius + m_innerRadius) / 2.0;
    for (int k = 0; k < m_sectors.size(); ++k) {
        // Sector k lies k times 45 degrees clockwise from the top. For k = 2 the direction is (1,
        // 0) and the middle radius 33, so the tip is at (84, 46) and the base corners are at (76,
        // 41) and (76, 51).
        const double angle = k * kPi / 4;
        const QPointF towards(std::sin(angle), -std::cos(angle));
        const QPointF across(-towards.y(), towards.x());
        const QPointF tip = QPointF(kCentre, kCentre) + towards * (middle + 5);
        const QPointF base = QPointF(kCentre, kCentre) + towards * (middle - 3);
        painter.drawPolygon(QPolygonF() << tip << base + across * 5 << base - across * 5);
    }
}
