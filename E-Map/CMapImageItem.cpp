/*
 * Replaces the label's text and icon for a nested map, leaving layout, mouse handling and blinking
 * to CMapLabelItem.
 */
#include "CMapImageItem.h"

#include <QPainter>

#include "MapFile.h"

CMapImageItem::CMapImageItem(TiXmlElement *nodeInfo, bool editable, QGraphicsItem *parent)
    : CMapLabelItem(nodeInfo, editable, parent)
{
    // For a map, initItem sets no text, so this replaces the placeholder.
    setText(QStringLiteral("%1:%2").arg(QObject::tr("Map"), MapFile::attribute(nodeInfo, MapFile::kName)));
}

void CMapImageItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    paintLabel(painter, option);
}

void CMapImageItem::drawIcon(QPainter *painter)
{
    painter->drawPixmap(iconPosition(), QPixmap(QStringLiteral(":/images/map.png")));
}
