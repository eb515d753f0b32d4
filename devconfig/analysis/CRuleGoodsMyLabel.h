#pragma once
#include "CRuleShapeLabel.h"
#include "VideoAnalyseRecords.h"

// The drawing label of the goods rule: one polygon of up to eight corners, no arrows, and moves
// seen only while a button is held. Corner slots past the count keep what earlier loads put
// there.
class CRuleGoodsMyLabel : public CRuleShapeLabel
{
    Q_OBJECT
public:
    explicit CRuleGoodsMyLabel(QWidget *parent = nullptr);

    // Loads the picture and the polygon of a kind's parameters. An empty path changes nothing;
    // no parameters load the picture only.
    void initGoodsData(const QString &path, const QRect &rect, tagTulmo_URP_OSC_RULE_PARA_S *para);
    // The polygon with the corners in use in rule coordinates; the head word, the count and the
    // corners past it as loaded.
    tagTulmo_OSC_POLYGON_S *ReturnRentDataValue();

protected:
    QRectF handleFor(QPointF p) const override;

private:
    tagTulmo_OSC_POLYGON_S m_polygon = {};
};
