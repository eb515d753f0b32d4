#include "CMapScene.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneDragDropEvent>
#include <tinyxml.h>

#include "CMapImageItem.h"
#include "CMapLabelItem.h"
#include "CMapSceneHost.h"
#include "MapFile.h"
#include "core/LogCategories.h"

namespace {

constexpr int kMargin = 500; // scene units beyond the picture on every side

} // namespace

CMapScene::CMapScene(QObject *view, bool editable, bool subScene)
    : QGraphicsScene(view)
    , m_pView(dynamic_cast<CMapSceneHost *>(view))
    , m_bEditable(editable)
    , m_bSubScene(subScene)
{
    setObjectName(QStringLiteral("CMapScene"));
}

QPixmap *CMapScene::setMapPicture(const QString &path)
{
    m_pixmap = QPixmap(path);
    if (m_pixmap.isNull()) {
        qCDebug(lcMap).noquote() << tr("Load picture from %1 false!").arg(path);
        return nullptr;
    }
    if (m_pPixmapItem) {
        QGraphicsScene::removeItem(m_pPixmapItem);
        delete m_pPixmapItem;
    }
    setSceneRect(-kMargin, -kMargin, m_pixmap.width() + 2 * kMargin, m_pixmap.height() + 2 * kMargin);
    m_pPixmapItem = addPixmap(m_pixmap);
    m_pPixmapItem->setPos(0, 0);
    // A picture loaded again stays behind the items already placed.
    m_pPixmapItem->setZValue(-1);
    return &m_pixmap;
}

void CMapScene::initScene(TiXmlElement *nodeInfo)
{
    parserFromXML(nodeInfo);
}

void CMapScene::parserFromXML(TiXmlElement *nodeInfo)
{
    for (TiXmlElement *child = nodeInfo ? nodeInfo->FirstChildElement() : nullptr; child;
         child = child->NextSiblingElement()) {
        if (!MapFile::hasId(child))
            continue;
        const QString id = MapFile::attribute(child, MapFile::kId);
        // A scene built again from its element keeps the items it already has.
        if (m_items.contains(id))
            continue;
        CMapLabelItem *item = nullptr;
        if (MapFile::kindOf(child).kind == MapFile::ItemKind::Map) {
            item = new CMapImageItem(child, m_bEditable);
            if (m_pView)
                m_pView->setMapScene(child, false, false);
        } else {
            item = new CMapLabelItem(child, m_bEditable);
        }
        placeItem(item, id, MapFile::readPos(child));
    }
    m_pNodeInfo = nodeInfo;
}

void CMapScene::placeItem(CMapLabelItem *item, const QString &id, const QPoint &pos)
{
    item->setPos(pos);
    addItem(item);
    item->initSignals();
    m_items.insert(id, item);
    item->setId(id);
}

bool CMapScene::setMapitem(TiXmlElement *nodeInfo, int x, int y)
{
    if (!MapFile::hasId(nodeInfo))
        return false;
    const QString id = MapFile::attribute(nodeInfo, MapFile::kId);
    if (m_items.contains(id))
        return false;
    // Only cameras are dropped on a map; a scene without its element has nowhere to put one.
    if (!m_pNodeInfo || MapFile::kindOf(nodeInfo).kind != MapFile::ItemKind::Camera)
        return false;
    if (MapFile::editRefused(m_pNodeInfo))
        return false;
    MapFile::writePos(nodeInfo, QPoint(x, y));
    auto *item = new CMapLabelItem(nodeInfo, m_bEditable);
    item->setPos(x, y);
    addItem(item);
    item->initSignals();
    m_pNodeInfo->LinkEndChild(nodeInfo);
    m_items.insert(id, item);
    item->setId(id);
    emit updateItems(m_items);
    return true;
}

void CMapScene::clearXml()
{
    if (!m_pNodeInfo || MapFile::editRefused(m_pNodeInfo))
        return;
    MapFile::removePicture(MapFile::attribute(m_pNodeInfo, MapFile::kImage), MapFile::pictureFolderOf(m_pNodeInfo));
    if (TiXmlNode *parent = m_pNodeInfo->Parent())
        parent->RemoveChild(m_pNodeInfo);
    else
        delete m_pNodeInfo;
    m_pNodeInfo = nullptr;
}

QList<QString> CMapScene::getSubScenes() const
{
    QList<QString> ids;
    for (const TiXmlElement *child = m_pNodeInfo ? m_pNodeInfo->FirstChildElement(MapFile::kMap) : nullptr; child;
         child = child->NextSiblingElement(MapFile::kMap)) {
        if (MapFile::hasId(child))
            ids << MapFile::attribute(child, MapFile::kId);
    }
    return ids;
}

void CMapScene::setEditble(bool editable)
{
    for (QGraphicsWidget *widget : qAsConst(m_items)) {
        if (auto *item = labelItem(widget)) {
            item->setEditble(editable);
            item->update();
        }
    }
    m_bEditable = editable;
}

CMapLabelItem *CMapScene::labelItem(QGraphicsItem *item) const
{
    QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
    return object ? qobject_cast<CMapLabelItem *>(object) : nullptr;
}

void CMapScene::removeItem(QString index)
{
    CMapLabelItem *item = labelItem(m_items.value(index));
    if (!item || MapFile::editRefused(m_pNodeInfo))
        return;
    const QString folder = MapFile::pictureFolderOf(m_pNodeInfo);
    for (const TiXmlElement *child = m_pNodeInfo ? m_pNodeInfo->FirstChildElement(MapFile::kMap) : nullptr; child;
         child = child->NextSiblingElement(MapFile::kMap)) {
        if (MapFile::attribute(child, MapFile::kId) == index && child->Attribute(MapFile::kImage))
            MapFile::removePicture(MapFile::attribute(child, MapFile::kImage), folder);
    }
    takeOut(item);
    emit itemRemove(index);
}

void CMapScene::removeItem(QGraphicsItem *graphicsItem)
{
    CMapLabelItem *item = labelItem(graphicsItem);
    if (!item || !m_items.values().contains(item) || MapFile::editRefused(m_pNodeInfo))
        return;
    takeOut(item);
}

void CMapScene::takeOut(CMapLabelItem *item)
{
    item->clearXml();
    m_items.remove(m_items.key(item));
    QGraphicsScene::removeItem(item);
    // The request may come from the item's own mouse handler.
    item->deleteLater();
    emit itemChanged();
    emit updateItems(m_items);
}

void CMapScene::updateItem(QString index, QString)
{
    if (CMapLabelItem *item = labelItem(m_items.value(index))) {
        item->initItem();
        item->update();
    }
}

void CMapScene::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    event->accept();
}

void CMapScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    event->accept();
}
