#include "EResizeFocus.h"

#include <QBrush>
#include <QCursor>

namespace {

// Where a handle sits along one side of the host: one pixel inside the painted rectangle
// (which starts s from the edge), at its start, middle or end.
enum class Along { Start, Middle, End };

double coordinate(Along along, double length, double s)
{
    switch (along) {
    case Along::Start:
        return 1 + s;
    case Along::Middle:
        return length / 2 - s / 2 - 1;
    case Along::End:
        return length - 2 * s - 1;
    }
    return 0;
}

struct Place
{
    EResizeFocus::PosInHost pos;
    Along x;
    Along y;
    Qt::CursorShape cursor;
};

const Place kPlaces[] = {
    {EResizeFocus::NORTH_MIDDLE, Along::Middle, Along::Start, Qt::SizeVerCursor},
    {EResizeFocus::NORTH_EAST, Along::End, Along::Start, Qt::SizeBDiagCursor},
    {EResizeFocus::EAST_MIDDLE, Along::End, Along::Middle, Qt::SizeHorCursor},
    {EResizeFocus::SOUTH_EAST, Along::End, Along::End, Qt::SizeFDiagCursor},
    {EResizeFocus::SOUTH_MIDDLE, Along::Middle, Along::End, Qt::SizeVerCursor},
    {EResizeFocus::SOUTH_WEST, Along::Start, Along::End, Qt::SizeBDiagCursor},
    {EResizeFocus::WEST_MIDDLE, Along::Start, Along::Middle, Qt::SizeHorCursor},
    {EResizeFocus::NORTH_WEST, Along::Start, Along::Start, Qt::SizeFDiagCursor},
};

const Place *placeOf(EResizeFocus::PosInHost pos)
{
    for (const Place &place : kPlaces) {
        if (place.pos == pos)
            return &place;
    }
    return nullptr;
}

} // namespace

EResizeFocus::EResizeFocus(PosInHost pos, QGraphicsItem *host) : EResizeFocus(kDefaultSize, pos, host) {}

EResizeFocus::EResizeFocus(double size, PosInHost pos, QGraphicsItem *host)
    : QGraphicsRectItem(0, 0, size, size, host), m_pos(pos), m_size(size)
{
    setBrush(QBrush(Qt::black, Qt::SolidPattern));
    setAcceptHoverEvents(true);
    hide();
    locateInHost();
}

QPointF EResizeFocus::placeOn(PosInHost pos, double w, double h, double s)
{
    const Place *place = placeOf(pos);
    if (!place)
        return QPointF(0, 0);
    return QPointF(coordinate(place->x, w, s), coordinate(place->y, h, s));
}

void EResizeFocus::locateInHost()
{
    const QRectF host = parentItem() ? parentItem()->boundingRect() : QRectF();
    setPos(placeOn(m_pos, host.width(), host.height(), m_size));
}

void EResizeFocus::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (const Place *place = placeOf(m_pos))
        setCursor(place->cursor);
    QGraphicsRectItem::hoverEnterEvent(event);
}
