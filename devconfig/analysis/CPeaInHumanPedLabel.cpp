/*
 * Shows one rule, a line or a polygon, over a picture and converts its points between record units
 * and pixels. initData() copies both parts of the rule, places the points of the active shape and
 * marks them as loaded; storePoints() later writes points back into m_line or m_area. The two
 * Return methods bring the active part up to date and hand out a pointer to the label's own copy,
 * which the next initData() may overwrite.
 */
#include "CPeaInHumanPedLabel.h"

#include <QPainter>
#include <cstring>

using namespace RuleGeometry;

CPeaInHumanPedLabel::CPeaInHumanPedLabel(QWidget *parent)
    : CRuleShapeLabel(parent, true)
{
}

void CPeaInHumanPedLabel::initData(const QString &path, const QRect &rect, Tulmo_ZK_IA_PD_RULES_S *rule)
{
    clearShape();
    if (!takePicture(path, rect) || !rule)
        return;
    // The caller's rule is changed as well, not just the copy taken below. Code 2 makes
    // arrowsWanted() ask for arrows both ways.
    if (rule->line.direction < 0)
        rule->line.direction = 2;
    std::memcpy(&m_line, &rule->line, sizeof m_line);
    std::memcpy(&m_area, &rule->area, sizeof m_area);
    const int w = pictureWidth(), h = pictureHeight();
    if (rule->shape == LineShape) {
        setShape(LineShape, 2);
        const QPointF ends[2] = {QPointF(lineFromRecord(m_line.start.x, w), lineFromRecord(m_line.start.y, h)),
                                 QPointF(lineFromRecord(m_line.end.x, w), lineFromRecord(m_line.end.y, h))};
        // The arrows of the first update need the second end.
        placePoint(ends[1], 1);
        updateGraphCoordinateValue(ends[0], 0);
        updateGraphCoordinateValue(ends[1], 1);
    } else if (rule->shape == AreaShape) {
        setShape(AreaShape, m_area.pointCount);
        for (int i = 0; i < pointCount(); ++i) {
            const tagTulmo_RULE_POINT_S &p = m_area.points[i];
            updateGraphCoordinateValue(QPointF(areaFromRecord(p.x, w), areaFromRecord(p.y, h)), i);
        }
    } else {
        setShape(NoShape, 0);
    }
    markLoaded();
    // The parts hold the stored values, not the ones the placing above read back from pixels.
    std::memcpy(&m_line, &rule->line, sizeof m_line);
    std::memcpy(&m_area, &rule->area, sizeof m_area);
    update();
}

CRuleShapeLabel::Arrows CPeaInHumanPedLabel::arrowsWanted() const
{
    // Any mode but the line uses the area's code, and a code outside 0 to 2 gives no arrows.
    switch (mode() == LineShape ? m_line.direction : m_area.direction) {
    case 0:
        return Arrows::Forward;
    case 1:
        return Arrows::Backward;
    case 2:
        return Arrows::Both;
    default:
        return Arrows::None;
    }
}

void CPeaInHumanPedLabel::writeLine()
{
    const int w = pictureWidth(), h = pictureHeight();
    m_line.start = {toRecord(point(0).x(), w), toRecord(point(0).y(), h)};
    m_line.end = {toRecord(point(1).x(), w), toRecord(point(1).y(), h)};
}

void CPeaInHumanPedLabel::writeArea(int upTo)
{
    const int w = pictureWidth(), h = pictureHeight();
    for (int i = 0; i < upTo && i < kMaxPoints; ++i) {
        // A corner still at its loaded place keeps its stored value, which a round trip through
        // pixels could alter by rounding.
        if (!atLoadedPlace(i))
            m_area.points[i] = {toRecord(point(i).x(), w), toRecord(point(i).y(), h)};
    }
}

// writeArea() stops before index: an update of corner 2 writes corners 0 and 1, and the last
// corner waits for ReturnRectDataValue().
void CPeaInHumanPedLabel::storePoints(int index)
{
    // An area point reaches the part at the next point's update or on the way out.
    if (mode() == LineShape)
        writeLine();
    else if (mode() == AreaShape)
        writeArea(index);
}

void CPeaInHumanPedLabel::paintMarks(QPainter &painter)
{
    // Only a line is marked: green at its start, red at its end, so its direction can be read.
    if (mode() != LineShape)
        return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::green, 2));
    painter.drawEllipse(point(0), 2, 2);
    painter.setPen(QPen(Qt::red, 2));
    painter.drawEllipse(point(1), 2, 2);
}

Tulmo_ZK_IA_PD_LINE_S *CPeaInHumanPedLabel::ReturnLineDataValue()
{
    if (mode() == LineShape)
        writeLine();
    return &m_line;
}

Tulmo_ZK_IA_PD_AREA_S *CPeaInHumanPedLabel::ReturnRectDataValue()
{
    if (mode() == AreaShape)
        writeArea(pointCount());
    return &m_area;
}
