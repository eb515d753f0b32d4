#include "CScrollArea.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {
const char *const kFormat = "recordChannel_id";
}

CScrollArea::CScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setAcceptDrops(true);
    // Drags reach a scroll area through its viewport.
    viewport()->setAcceptDrops(true);
}

void CScrollArea::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData() && event->mimeData()->hasFormat(QLatin1String(kFormat))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
    QScrollArea::dragEnterEvent(event);
}

void CScrollArea::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data || !data->hasFormat(QLatin1String(kFormat)))
        return;
    const QStringList parts = QString::fromLocal8Bit(data->data(QLatin1String(kFormat)))
                                  .split(QLatin1Char('_'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // Only the Device Set tab writes this format, always as device and channel.
    if (parts.size() < 2)
        return;
    emit addDevicePlanByDrag(long(parts.at(0).toLongLong()), parts.at(1).toInt());
    // Accepted with no action: the tree keeps its item.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}
