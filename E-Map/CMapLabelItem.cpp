/*
 * Ties one map element to a movable label on the scene. The constructor reads the element through
 * initItem; initSignals then links the item to its scene, which learns of clicks, moves and close
 * requests by signal. A drag runs from press through move to release, and only the release writes
 * the position into the element. Blinking uses two timers: a repeating one swaps the text colour,
 * and a single-shot one ends it some time after stop.
 */
#include "CMapLabelItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimerEvent>
#include <cstring>
#include <tinyxml.h>

#include "CMapScene.h"
#include "MapFile.h"
#include "MapPictures.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"

namespace {

constexpr int kBlinkMs = 400;
// Blinking goes on for this long after stop, which at 400 ms a tick allows seven or eight more
// colour changes.
constexpr int kStopMs = 3000;

} // namespace

CMapLabelItem::CMapLabelItem(TiXmlElement *nodeInfo, bool editable, QGraphicsItem *parent)
    : QGraphicsWidget(parent)
    , m_pNodeInfo(nodeInfo)
    , m_fontMetrics(font())
    , m_text(QStringLiteral("new item"))
    , m_bEditable(editable)
{
    registerMapPictures();
    setAcceptHoverEvents(true);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    // Only the position follows the map: the item keeps its size on screen at every zoom.
    setFlags(QGraphicsItem::ItemIgnoresTransformations);
    m_stopTimer.setSingleShot(true);
    connect(&m_stopTimer, &QTimer::timeout, this, &CMapLabelItem::onTimeOut);
    // A virtual call from a constructor reaches this class's version, so a subclass must set its
    // own text or icon in its own constructor.
    initItem();
}

void CMapLabelItem::initItem()
{
    const MapFile::KindInfo &kind = MapFile::kindOf(m_pNodeInfo);
    switch (kind.kind) {
    case MapFile::ItemKind::Camera: {
        m_nIconKind = kind.iconKind;
        long device = 0;
        int channel = 0;
        MapFile::parseCameraId(MapFile::attribute(m_pNodeInfo, MapFile::kId), &device, &channel);
        Tulmo_DeviceInfo info;
        // Defaults go in first, so the name read below is defined even if the lookup writes
        // nothing.
        Tulmo_DefaultDeviceInfo(&info);
        CGlobalLogic::Instance()->getDeviceInfo(device, &info);
        // The length is bounded by the array, so a name that fills it without a terminating zero
        // is not read past its end.
        const QString name = QString::fromLocal8Bit(info.name, int(strnlen(info.name, sizeof info.name)));
        // Channels count from 0 in the id and from 1 on screen: device "Gate" with channel 0 reads
        // "Gate:Channel1" when untranslated.
        setText(QStringLiteral("%1:%2%3").arg(name, tr("Channel")).arg(channel + 1));
        break;
    }
    case MapFile::ItemKind::Device:
    case MapFile::ItemKind::AlarmDev:
        m_nIconKind = kind.iconKind;
        break;
    case MapFile::ItemKind::Map:
    case MapFile::ItemKind::Other:
        break;
    }
}

void CMapLabelItem::setText(const QString &text)
{
    if (text == m_text)
        return;
    // Must come before m_text changes, because boundingRect is computed from the text width and
    // the scene has to note the old area first.
    prepareGeometryChange();
    m_text = text;
    update();
}

void CMapLabelItem::initSignals()
{
    // The item must already be in its scene, otherwise nothing is connected. Call this once per
    // item: a second call would connect everything again and deliver each signal twice.
    auto *s = qobject_cast<CMapScene *>(scene());
    if (!s)
        return;
    connect(this, qOverload<>(&CMapLabelItem::Clicked), s, qOverload<>(&CMapScene::itemClicked));
    connect(this, qOverload<QString>(&CMapLabelItem::Clicked), s, qOverload<QString>(&CMapScene::itemClicked));
    connect(this, qOverload<void *>(&CMapLabelItem::Clicked), s, qOverload<void *>(&CMapScene::itemClicked));
    connect(this, qOverload<>(&CMapLabelItem::RClicked), s, qOverload<>(&CMapScene::itemRClicked));
    connect(this, qOverload<QString>(&CMapLabelItem::RClicked), s, qOverload<QString>(&CMapScene::itemRClicked));
    connect(this, qOverload<void *>(&CMapLabelItem::RClicked), s, qOverload<void *>(&CMapScene::itemRClicked));
    connect(this, qOverload<>(&CMapLabelItem::DoubleClicked), s, qOverload<>(&CMapScene::itemDoubleClicked));
    connect(this, qOverload<QString>(&CMapLabelItem::DoubleClicked), s,
            qOverload<QString>(&CMapScene::itemDoubleClicked));
    connect(this, qOverload<void *>(&CMapLabelItem::DoubleClicked), s,
            qOverload<void *>(&CMapScene::itemDoubleClicked));
    connect(this, &CMapLabelItem::itemRmoved, s, qOverload<QString>(&CMapScene::removeItem));
    connect(this, &CMapLabelItem::itemMoved, s, &CMapScene::itemChanged);
    connect(this, &CMapLabelItem::itemMoveDeviceInfo, s, &CMapScene::itemDeviceInfo);
    connect(this, &CMapLabelItem::emitMouseDoubleEvent, s, &CMapScene::emitMouseDoubleEvent);
}

// RemoveChild also deletes the element, so only one without a parent is deleted directly. Other
// pointers to the element or its children dangle afterwards. Clearing the member makes a second
// call harmless.
void CMapLabelItem::clearXml()
{
    if (!m_pNodeInfo)
        return;
    if (TiXmlNode *parent = m_pNodeInfo->Parent())
        parent->RemoveChild(m_pNodeInfo);
    else
        delete m_pNodeInfo;
    m_pNodeInfo = nullptr;
}

// ---------------------------------------------------------------- geometry and painting

QPoint CMapLabelItem::iconPosition() const
{
    return QPoint(-8, -18);
}

QRect CMapLabelItem::textPosition() const
{
    return QRect(12, -20, textWidth(), 21);
}

QRect CMapLabelItem::closeBtnPosition() const
{
    // Outside edit mode the empty rectangle contains no point, so the hit test in mousePressEvent
    // never reports a close.
    return m_bEditable ? QRect(textWidth() + 10, -20, 16, 16) : QRect(0, 0, 0, 0);
}

QRectF CMapLabelItem::boundingRect() const
{
    // With a text 50 wide the box runs from x = -10 to 80, which holds the close button at 60 to
    // 76.
    return QRectF(-10, -21, textWidth() + 40, 26);
}

QPainterPath CMapLabelItem::shape() const
{
    QPainterPath path;
    // Hit testing follows this ellipse, so a press in a corner of the box misses the item.
    path.addEllipse(boundingRect());
    return path;
}

void CMapLabelItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    paintLabel(painter, option);
}

void CMapLabelItem::paintLabel(QPainter *painter, const QStyleOptionGraphicsItem *option)
{
    // The inset of 4 at the right and bottom keeps the box inside boundingRect when the pressed
    // state shifts it by 2.
    const QRectF box = boundingRect().adjusted(1, 1, -4, -4);
    painter->save();
    painter->setPen(Qt::black);
    painter->setBrush(Qt::black);
    painter->setOpacity(0.6);
    const bool hovered = option->state & QStyle::State_MouseOver;
    // Pressed is tested first, since a pressed item is usually hovered as well.
    if (option->state & QStyle::State_Sunken)
        painter->translate(2, 2);
    else if (hovered)
        painter->translate(-2, -2);
    painter->drawRoundedRect(box, 3, 3);
    // Only the box is translucent; icon and text are drawn at full opacity.
    painter->setOpacity(1.0);
    drawIcon(painter);
    painter->setFont(font());
    painter->setPen(QColor(Qt::GlobalColor(m_nTextColor)));
    painter->drawText(textPosition(), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    if (m_bEditable && hovered)
        // Inside the rectangle where it is hit, clear of the text's last two pixels, which that
        // rectangle overlaps; the skin's picture may be larger.
        painter->drawPixmap(closeBtnPosition().adjusted(2, 2, 0, 0),
                            QPixmap(CStyleManager::styleDir() + "/buttons/tab_close.png"));
    painter->restore();
}

void CMapLabelItem::drawIcon(QPainter *painter)
{
    painter->drawPixmap(iconPosition(), QPixmap(m_nIconKind != 0 ? QStringLiteral(":/images/map_camera.png")
                                                                 : QStringLiteral(":/images/map_Alarm.png")));
}

// ---------------------------------------------------------------- mouse

void CMapLabelItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepted whatever the button, so that the move and release events come here too.
    event->accept();
    if (event->button() == Qt::LeftButton) {
        if (closeBtnPosition().contains(event->pos().toPoint())) {
            // Returns straight after the signal, so a close starts no drag, reports no click and
            // does not touch the item again.
            emit itemRmoved(m_id);
            return;
        }
        m_bDragging = m_bEditable && !MapFile::editRefused(m_pNodeInfo);
        // Both start points are kept so that each move is measured from the press, not from the
        // previous move. An item at (100, 50) pressed at scene (103, 45) and moved to (123, 55)
        // lands at (120, 60).
        m_pressPos = pos();
        m_pressScenePos = event->scenePos();
        emit Clicked();
        emit Clicked(m_id);
        emit Clicked(static_cast<void *>(this));
    } else if (event->button() == Qt::RightButton) {
        emit RClicked();
        emit RClicked(m_id);
        emit RClicked(static_cast<void *>(this));
    }
}

void CMapLabelItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_bEditable && m_bDragging)
        setPos(m_pressPos + (event->scenePos() - m_pressScenePos));
}

void CMapLabelItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Copied before clearing, so the drag is already over when the signals below go out.
    const bool dragged = m_bDragging;
    m_bDragging = false;
    if (m_bEditable) {
        // A press the document refused started no drag; its position is not written either.
        if (event->button() == Qt::LeftButton && dragged) {
            // Written before itemMoved, so receivers find the new position in the document. A left
            // click without movement comes through here too.
            MapFile::writePos(m_pNodeInfo, pos().toPoint());
            emit itemMoved();
        }
    } else {
        // Outside edit mode the release of either button reports the element's id and position,
        // and the document stays unchanged.
        emit itemMoveDeviceInfo(MapFile::attribute(m_pNodeInfo, MapFile::kId), pos().toPoint());
    }
    update();
}

// The second press of a double click arrives here instead of in mousePressEvent, so it starts no
// drag and emits no Clicked.
void CMapLabelItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        emit DoubleClicked();
        emit DoubleClicked(m_id);
        emit DoubleClicked(static_cast<void *>(this));
        emit emitMouseDoubleEvent(MapFile::attribute(m_pNodeInfo, MapFile::kId), pos().toPoint());
    }
    update();
}

void CMapLabelItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    // The close button and the hover shift are painted only while hovered, so leaving needs a
    // repaint to remove them.
    update();
    QGraphicsWidget::hoverLeaveEvent(event);
}

// ---------------------------------------------------------------- blinking

void CMapLabelItem::start(int)
{
    // Zero means not blinking, as startTimer returns a non-zero id on success. Repeated alarms
    // keep the running timer and its rhythm.
    if (m_nBlinkTimer == 0)
        m_nBlinkTimer = startTimer(kBlinkMs);
}

void CMapLabelItem::stop(int)
{
    // Starting an active timer restarts it, so each further stop postpones the end by the full
    // delay.
    m_stopTimer.start(kStopMs);
}

void CMapLabelItem::onTimeOut()
{
    m_stopTimer.stop();
    if (m_nBlinkTimer != 0) {
        killTimer(m_nBlinkTimer);
        m_nBlinkTimer = 0;
    }
    // The last tick left the text green or red, so the resting colour is restored here.
    m_nTextColor = Qt::white;
    update();
}

void CMapLabelItem::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_nBlinkTimer) {
        QGraphicsWidget::timerEvent(event);
        return;
    }
    // From white the first tick gives green, then red and green alternate: green at 400 ms, red at
    // 800, green at 1200.
    m_nTextColor = m_nTextColor == Qt::green ? Qt::red : Qt::green;
    update();
}
