#pragma once
// The hot spot of a map nested in the shown one: the map icon and "Map:<name>".
#include "CMapLabelItem.h"

class CMapImageItem : public CMapLabelItem
{
public:
    CMapImageItem(TiXmlElement *nodeInfo, bool editable, QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;

protected:
    void drawIcon(QPainter *painter) override;
};
