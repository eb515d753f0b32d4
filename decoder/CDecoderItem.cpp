/*
 * Draws a decoder as a box on the wall scene and lets the user move or resize it while it is
 * editable. A press chooses between the two and creates a dotted outline, mouse moves change only
 * that outline, and the release lets finishDrag apply it to the box and to the bound record. The
 * drawn body lies one handle size inside the box on every side, so the margin is taken off for the
 * outline and added back at the end. Right and double clicks are passed on as signals with the
 * device id.
 */
#include "CDecoderItem.h"

#include <QCursor>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include "DecoderScheme.h"
#include "ItemModelDragData.h"

namespace {

// The order the handles are made and listed in.
const EResizeFocus::PosInHost kHandleOrder[] = {
    EResizeFocus::NORTH_MIDDLE, EResizeFocus::NORTH_EAST,   EResizeFocus::NORTH_WEST, EResizeFocus::SOUTH_MIDDLE,
    EResizeFocus::SOUTH_EAST,   EResizeFocus::SOUTH_WEST,   EResizeFocus::EAST_MIDDLE, EResizeFocus::WEST_MIDDLE,
};

// How a handle's drag changes the outline: factors of dx and dy for x, y, width and height.
const struct
{
    // Dragging NORTH_WEST by dx 10, dy 5 moves x by 10 and y by 5 and takes 10 off the width and 5
    // off the height, so the opposite corner stays put.
    EResizeFocus::PosInHost pos;
    int x, y, w, h; // x += x·dx, y += y·dy, w += w·dx, h += h·dy
} kResizeRules[] = {
    {EResizeFocus::NORTH_MIDDLE, 0, 1, 0, -1}, {EResizeFocus::NORTH_EAST, 0, 1, 1, -1},
    {EResizeFocus::EAST_MIDDLE, 0, 0, 1, 0},   {EResizeFocus::SOUTH_EAST, 0, 0, 1, 1},
    {EResizeFocus::SOUTH_MIDDLE, 0, 0, 0, 1},  {EResizeFocus::SOUTH_WEST, 1, 0, -1, 1},
    {EResizeFocus::WEST_MIDDLE, 1, 0, -1, 0},  {EResizeFocus::NORTH_WEST, 1, 1, -1, -1},
};

} // namespace

CDecoderItem::CDecoderItem(QGraphicsWidget *parent) : QGraphicsWidget(parent)
{
    setAcceptDrops(true);
    setAcceptHoverEvents(true);
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable);
    m_fillColor = DecoderWall::kConnectedColor;
    resize(m_width, m_height);
    createResizeFocus();
}

CDecoderItem::CDecoderItem(const QString &name, QGraphicsWidget *parent) : CDecoderItem(parent)
{
    m_name = name;
}

QRectF CDecoderItem::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

// Covers the margin around the drawn body too, so that strip also takes the mouse.
QPainterPath CDecoderItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

QStringList CDecoderItem::mimeTypes() const
{
    return {QLatin1String(ItemModelDragData::kFormat)};
}

void CDecoderItem::setBoxSize(double width, double height)
{
    // Must come before the size changes: the scene indexes items by boundingRect, which reads
    // these two members.
    prepareGeometryChange();
    m_width = width;
    m_height = height;
    resize(width, height); // the widget's own geometry follows the box
}

// The drawn body in box coordinates: a 100 by 60 box with handles of 8 gives (8, 8, 84, 44).
QRectF CDecoderItem::restRect() const
{
    const double s = m_handleSize;
    return QRectF(s, s, m_width - 2 * s, m_height - 2 * s);
}

void CDecoderItem::initItem(DECODER_WND *record)
{
    if (!record)
        return;
    // Kept as a pointer, not copied: finishDrag writes the new rectangle through it, so the record
    // must live as long as the box uses it.
    m_record = record;
    m_name = record->name;
    m_fillColor = DecoderWall::kConnectedColor;
    setBoxSize(record->rect.width(), record->rect.height());
    setPos(record->rect.topLeft());
}

// ---------------------------------------------------------------- handles

void CDecoderItem::createResizeFocus()
{
    for (EResizeFocus::PosInHost pos : kHandleOrder)
        m_handles.append(new EResizeFocus(m_handleSize, pos, this));
}

void CDecoderItem::showResizeFocus(bool show)
{
    for (EResizeFocus *handle : qAsConst(m_handles)) {
        // The box may have changed size since the last paint, so each handle is placed again.
        handle->locateInHost();
        handle->setVisible(show);
    }
}

// ---------------------------------------------------------------- painting

void CDecoderItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    painter->save();
    painter->setPen(Qt::white);
    const double s = m_handleSize;
    const QRect body(int(s), int(s), int(m_width - 2 * s), int(m_height - 2 * s));
    // fromRgb ignores the alpha part, so the body is always opaque.
    painter->fillRect(body, QColor::fromRgb(m_fillColor));
    painter->drawRect(body);
    // A name longer than the box ends in "…" rather than being cut at both sides.
    const QString shown = painter->fontMetrics().elidedText(m_name, Qt::ElideRight, qMax(0, body.width() - 4));
    painter->drawText(option->rect, Qt::AlignCenter, shown);
    painter->restore();
    // A change of selection repaints the item, so the handles follow it from here.
    showResizeFocus((option->state & QStyle::State_Selected) && m_editable);
}

// ---------------------------------------------------------------- the wall area

bool CDecoderItem::handleCollisions(QGraphicsItem *item)
{
    // Tests an item against the wall's edges, not against other boxes. A corner exactly on an edge
    // is still inside.
    if (!item)
        return false;
    const QRectF area = item->sceneBoundingRect();
    for (const QPointF &corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
        const QPoint p = corner.toPoint();
        if (p.x() < 0 || p.y() < 0 || p.x() > DecoderWall::kWidth || p.y() > DecoderWall::kHeight)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- the mouse

void CDecoderItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(m_editable ? Qt::SizeAllCursor : Qt::ArrowCursor);
    QGraphicsWidget::hoverEnterEvent(event);
}

void CDecoderItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepted all the same, so the release of a right click comes back here.
    if (!m_editable || event->button() != Qt::LeftButton)
        return;
    // Handles are items of their own, so the topmost item tells whether the press began on one;
    // the type check makes the cast valid.
    QGraphicsItem *top = scene() ? scene()->itemAt(event->scenePos(), QTransform()) : nullptr;
    m_pressedHandle = top && top->type() == EResizeFocus::Type ? static_cast<EResizeFocus *>(top) : nullptr;
    m_dragKind = m_pressedHandle ? Resize : Move;
    m_pressPoint = event->scenePos();

    // Drops an outline left by a press that was never finished.
    delete m_outline;
    // A child of the box, so its rectangle is in box coordinates.
    m_outline = new QGraphicsRectItem(restRect(), this);
    QPen dotted(Qt::white);
    dotted.setStyle(Qt::DotLine);
    m_outline->setPen(dotted);

    if (m_dragKind == Move)
        QGraphicsWidget::mousePressEvent(event); // selects the box
}

void CDecoderItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_editable || !(event->buttons() & Qt::LeftButton) || !m_outline)
        return;
    if (m_dragKind == Resize)
        resizeOutline(event->scenePos());
    else
        moveOutline(event->scenePos());
}

// Starts from restRect and the press point on every move, so refused steps do not add up.
void CDecoderItem::resizeOutline(const QPointF &scenePos)
{
    if (!m_pressedHandle)
        return;
    const QPointF d = scenePos - m_pressPoint;
    QRectF next = restRect();
    for (const auto &rule : kResizeRules) {
        if (rule.pos != m_pressedHandle->getInHost())
            continue;
        next = QRectF(next.x() + rule.x * d.x(), next.y() + rule.y * d.y(), next.width() + rule.w * d.x(),
                      next.height() + rule.h * d.y());
    }
    // Too small a size is dropped and the last valid outline stays.
    if (next.width() < kMinOutline || next.height() < kMinOutline)
        return;
    const QRectF before = m_outline->rect();
    m_outline->setRect(next);
    // The test needs the outline's scene rectangle, so the new one is set first and undone if it
    // leaves the wall.
    if (handleCollisions(m_outline))
        m_outline->setRect(before);
}

void CDecoderItem::moveOutline(const QPointF &scenePos)
{
    const QPointF d = scenePos - m_pressPoint;
    const QRectF before = m_outline->rect();
    m_outline->setRect(before.translated(d));
    // Unlike resizing, moving adds up steps, so the start point advances each time, even when the
    // step is refused.
    m_pressPoint = scenePos;
    if (handleCollisions(m_outline))
        m_outline->setRect(before);
}

void CDecoderItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_editable && event->button() == Qt::LeftButton) {
        finishDrag();
        return;
    }
    // Reported whether or not the box is editable, but only with a record bound.
    if (event->button() == Qt::RightButton && m_record)
        emit rightClicked(long(m_record->devID)); // last: the page may remove the box
}

void CDecoderItem::finishDrag()
{
    if (!m_outline)
        return;
    const bool resized = m_dragKind == Resize;
    // The old area, taken before the box changes, so it can be repainted after a resize.
    const QRectF before = sceneBoundingRect();
    const double s = m_handleSize;
    const QRectF outline = m_outline->rect();
    setBoxSize(outline.width() + 2 * s, outline.height() + 2 * s);
    // With handles of 8, a box at (50, 40) and an outline starting at (28, 18), the box goes to
    // (70, 50). A click without movement leaves the outline at (8, 8) and the box where it was.
    setPos(mapToScene(QPointF(outline.left() - s, outline.top() - s)));
    delete m_outline;
    m_outline = nullptr;
    m_pressedHandle = nullptr;
    if (resized && scene())
        scene()->update(before);
    // The record holds whole pixels; fractions are cut off.
    if (m_record)
        m_record->rect = QRect(int(pos().x()), int(pos().y()), int(m_width), int(m_height));
}

void CDecoderItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // Qt's default handler calls mousePressEvent, so an editable box gets an outline here, which
    // the next release finishes.
    QGraphicsWidget::mouseDoubleClickEvent(event);
    if (m_record)
        emit doubleClicked(long(m_record->devID));
}

// ---------------------------------------------------------------- drops

void CDecoderItem::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    // A refused drag brings no dropEvent.
    event->setAccepted(m_editable);
}

void CDecoderItem::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    event->accept();
}
