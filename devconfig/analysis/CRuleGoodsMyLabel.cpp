/*
 * Shows the goods polygon of a parameter record on the label and gives it back in rule
 * coordinates. Loading converts each corner in use to label pixels; handing back converts only
 * corners that have moved, so the rest keep their stored values exactly.
 */
#include "CRuleGoodsMyLabel.h"

#include <cmath>
#include <cstring>

using namespace RuleGeometry;

CRuleGoodsMyLabel::CRuleGoodsMyLabel(QWidget *parent)
    : CRuleShapeLabel(parent, false)
{
}

void CRuleGoodsMyLabel::initGoodsData(const QString &path, const QRect &rect, tagTulmo_URP_OSC_RULE_PARA_S *para)
{
    if (path.isEmpty())
        return;
    takePicture(path, rect);
    if (!para)
        return;
    std::memcpy(&m_polygon, &para->polygon, sizeof m_polygon);
    setShape(AreaShape, m_polygon.pointCount);
    const int w = pictureWidth(), h = pictureHeight();
    for (int i = 0; i < pointCount(); ++i) {
        const tagTulmo_RULE_POINT_S &p = m_polygon.points[i];
        updateGraphCoordinateValue(QPointF(areaFromRecord(p.x, w), areaFromRecord(p.y, h)), i);
    }
    // Has to follow the loop, because atLoadedPlace compares against the positions copied here.
    markLoaded();
    update();
}

tagTulmo_OSC_POLYGON_S *CRuleGoodsMyLabel::ReturnRentDataValue()
{
    const int w = pictureWidth(), h = pictureHeight();
    for (int i = 0; i < pointCount(); ++i) {
        if (!atLoadedPlace(i))
            m_polygon.points[i] = {toRecord(point(i).x(), w), toRecord(point(i).y(), h)};
    }
    return &m_polygon;
}

QRectF CRuleGoodsMyLabel::handleFor(QPointF p) const
{
    // A corner at (100.6, 50.2) gets a 30 pixel square whose top left is (85, 35).
    return QRectF(std::trunc(p.x() - 15), std::trunc(p.y() - 15), 30, 30);
}
