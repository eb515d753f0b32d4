#include "CRegulationPaintMyLabel.h"

#include <cstring>

using namespace RuleGeometry;

CRegulationPaintMyLabel::CRegulationPaintMyLabel(QWidget *parent)
    : CRuleShapeLabel(parent, true)
{
}

void CRegulationPaintMyLabel::initData(const QString &path, const QRect &rect, tagTulmo_PEA_RULE_S *rule)
{
    clearShape();
    if (!takePicture(path, rect) || !rule)
        return;
    if (rule->area.forbidDirection < 0)
        rule->area.forbidDirection = 0;
    const int w = pictureWidth(), h = pictureHeight();
    if (rule->lineFlag != 0) {
        std::memcpy(&m_line, &rule->line, sizeof m_line);
        setShape(LineShape, 2);
        const tagTulmo_PEA_LINE_SLOT_S &line = m_line.lineSlots[0];
        const QPointF ends[2] = {QPointF(lineFromRecord(line.start.x, w), lineFromRecord(line.start.y, h)),
                                 QPointF(lineFromRecord(line.end.x, w), lineFromRecord(line.end.y, h))};
        // The arrows of the first update need the second end.
        placePoint(ends[1], 1);
        updateGraphCoordinateValue(ends[0], 0);
        updateGraphCoordinateValue(ends[1], 1);
    } else {
        std::memcpy(&m_area, &rule->area, sizeof m_area);
        setShape(AreaShape, m_area.pointCount);
        for (int i = 0; i < pointCount(); ++i) {
            const tagTulmo_RULE_POINT_S &p = m_area.points[i];
            updateGraphCoordinateValue(QPointF(areaFromRecord(p.x, w), areaFromRecord(p.y, h)), i);
        }
    }
    update();
}

void CRegulationPaintMyLabel::loadParts(const tagTulmo_PEA_RULE_S &rule)
{
    std::memcpy(&m_line, &rule.line, sizeof m_line);
    std::memcpy(&m_area, &rule.area, sizeof m_area);
}

CRuleShapeLabel::Arrows CRegulationPaintMyLabel::arrowsWanted() const
{
    if (mode() == LineShape)
        return m_line.lineSlots[0].bothSides == 1 ? Arrows::Both : Arrows::Forward;
    switch (m_area.forbidDirection) {
    case 0:
        return Arrows::Both;
    case 1:
        return Arrows::Forward;
    case 2:
        return Arrows::Backward;
    default:
        return Arrows::None;
    }
}

void CRegulationPaintMyLabel::writeLine()
{
    tagTulmo_PEA_LINE_SLOT_S &line = m_line.lineSlots[0];
    const int w = pictureWidth(), h = pictureHeight();
    line.start = {toRecord(point(0).x(), w), toRecord(point(0).y(), h)};
    line.end = {toRecord(point(1).x(), w), toRecord(point(1).y(), h)};
}

void CRegulationPaintMyLabel::writeArea(int upTo)
{
    const int w = pictureWidth(), h = pictureHeight();
    for (int i = 0; i < upTo && i < kMaxPoints; ++i)
        m_area.points[i] = {toRecord(point(i).x(), w), toRecord(point(i).y(), h)};
}

void CRegulationPaintMyLabel::storePoints(int index)
{
    // An area point reaches the part at the next point's update or on the way out.
    if (mode() == LineShape)
        writeLine();
    else if (mode() == AreaShape)
        writeArea(index);
}

bool CRegulationPaintMyLabel::lineGrabAllowed() const
{
    for (const tagTulmo_PEA_LINE_SLOT_S &slot : m_line.lineSlots) {
        if (slot.pickGate == 0)
            return true;
    }
    return false;
}

tagTulmo_PEA_LINE_S *CRegulationPaintMyLabel::ReturnLineDataValue()
{
    if (mode() == LineShape)
        writeLine();
    return &m_line;
}

tagTulmo_PEA_AREA_S *CRegulationPaintMyLabel::ReturnRectDataValue()
{
    if (mode() == AreaShape)
        writeArea(pointCount());
    return &m_area;
}
