/*
 * Keeps a graphics scene in step with the window records of one scheme: initScene and dropEvent
 * both go through addBox, which ties a box to its record and files it under the decoder's id. The
 * scheme is held by plain pointer while records are added to it and deleted from it, so it has to
 * stay alive until clear or the next initScene. A drag is judged once when it enters;
 * dragMoveEvent reuses that verdict, while dropEvent reads the data again.
 */
#include "QTVWallScene.h"

#include <QGraphicsSceneDragDropEvent>
#include <algorithm>
#include <QMimeData>

#include "CDecoderItem.h"
#include "DecoderScheme.h"
#include "ItemModelDragData.h"
#include "core/CStyleManager.h"
#include "facade/CModelManager.h"
#include "widgets/FancyMessageBox.h"

namespace {

constexpr int kDecoderType = 3;

bool isDecoder(const ItemModelDragData::Item &item)
{
    // A missing role gives an invalid QVariant, which converts to 0 and so does not count as a
    // decoder.
    return item.roles.value(RoleDeviceType).toInt() == kDecoderType;
}

} // namespace

QTVWallScene::QTVWallScene(QObject *parent) : QGraphicsScene(parent)
{
    setBackgroundBrush(CStyleManager::color(35)); // "#TVWallSceneBack"
}

QStringList QTVWallScene::mimeTypes() const
{
    return {QLatin1String(ItemModelDragData::kFormat)};
}

QList<CDecoderItem *> QTVWallScene::boxes(long decId) const
{
    QList<CDecoderItem *> found = m_items.values(decId);
    std::reverse(found.begin(), found.end()); // a multi-map lists the latest first
    return found;
}

QList<CDecoderItem *> QTVWallScene::boxes() const
{
    return m_items.values();
}

void QTVWallScene::setEditable(bool editable)
{
    m_editable = editable;
    for (CDecoderItem *box : qAsConst(m_items))
        box->setEditable(editable);
}

void QTVWallScene::initScene(PREPROGRAM *scheme)
{
    if (!scheme)
        return;
    clear();
    // Set after clear, which leaves m_scheme null.
    m_scheme = scheme;
    for (DECODER_WND *record : qAsConst(scheme->windows))
        addBox(new CDecoderItem, record);
}

void QTVWallScene::addBox(CDecoderItem *box, DECODER_WND *record)
{
    box->initItem(record);
    addItem(box);
    m_items.insert(record->devID, box);
    connect(box, &CDecoderItem::doubleClicked, this, &QTVWallScene::doubleClicked);
    connect(box, &CDecoderItem::rightClicked, this, &QTVWallScene::rightClicked);
}

void QTVWallScene::destroyBox(CDecoderItem *box)
{
    // Qualified because removeItem(long) hides the base function of that name. The base call gives
    // the box back to this code, which then has to delete it.
    QGraphicsScene::removeItem(box);
    // The request may come from the box's own mouse handler (its menu's Delete).
    box->deleteLater();
}

void QTVWallScene::clear()
{
    for (CDecoderItem *box : qAsConst(m_items))
        destroyBox(box);
    m_items.clear();
    m_scheme = nullptr;
}

bool QTVWallScene::removeItem(long decId)
{
    // Taken before the map entries go, as the boxes are found through them.
    const QList<CDecoderItem *> found = m_items.values(decId);
    if (found.isEmpty())
        return false;
    m_items.remove(decId);
    for (CDecoderItem *box : found)
        destroyBox(box);
    if (m_scheme) {
        // Runs backwards so that takeAt shifts just the records already looked at. A decoder with
        // two records loses both.
        for (int i = m_scheme->windows.size() - 1; i >= 0; --i) {
            if (m_scheme->windows.at(i)->devID == decId)
                delete m_scheme->windows.takeAt(i);
        }
    }
    return true;
}

void QTVWallScene::setColor(long decId, unsigned int rgb)
{
    for (CDecoderItem *box : m_items.values(decId))
        box->setFillColor(rgb);
}

void QTVWallScene::onDeviceConnect(long lDevID)
{
    setColor(lDevID, DecoderWall::kConnectedColor);
}

void QTVWallScene::onDeviceDisconnect(long lDevID)
{
    setColor(lDevID, DecoderWall::kDisconnectedColor);
}

// ---------------------------------------------------------------- drag and drop

void QTVWallScene::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    QGraphicsScene::dragEnterEvent(event);
    m_decodersDragged = false; // nothing left over from the drag before
    const QMimeData *data = event->mimeData();
    if (!data || !ItemModelDragData::hasItems(data))
        return;
    const QList<ItemModelDragData::Item> items = ItemModelDragData::items(data);
    m_decodersDragged = !items.isEmpty() && isDecoder(items.last());
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

void QTVWallScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    if (m_decodersDragged)
        event->accept();
    else
        QGraphicsScene::dragMoveEvent(event);
}

void QTVWallScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    if (!m_editable) {
        FancyMessageBox::showMessage(tr("Not Edit Status!"));
        return;
    }
    const QMimeData *data = event->mimeData();
    if (!m_scheme || !ItemModelDragData::hasItems(data))
        return;
    for (const ItemModelDragData::Item &item : ItemModelDragData::items(data)) {
        if (!isDecoder(item)) {
            event->ignore();
            QGraphicsScene::dropEvent(event); // to the box under the cursor, if it took the drag
            return;
        }
        const qint64 decoder = item.roles.value(RoleId).toLongLong();
        // addBox files each new box at once, so a second cell of the same decoder in one drag also
        // ends the loop here.
        if (m_items.contains(decoder) || item.roles.value(RoleModelType).toInt() != ModelDecoderTree) {
            event->ignore();
            return;
        }
        const QString name = item.roles.value(RoleName).toString();
        auto *box = new CDecoderItem(name);
        auto *record = new DECODER_WND;
        record->devID = decoder;
        record->name = name;
        const QPointF at = event->scenePos();
        // The conversion cuts the fraction: a drop at (120.7, 80.2) puts the top left corner at
        // (120, 80).
        record->rect = QRect(int(at.x()), int(at.y()), DecoderWall::kDefaultBoxWidth, DecoderWall::kDefaultBoxHeight);
        // From here the scheme's list holds the record, and removeItem deletes it from there.
        m_scheme->windows.append(record);
        addBox(box, record);
        // addBox does not pass on the edit state, and this point is reached in edit mode alone.
        box->setEditable(true);
    }
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    QGraphicsScene::dropEvent(event);
}
