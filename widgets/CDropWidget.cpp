#include "CDropWidget.h"

#include <QDragEnterEvent>
#include <QMimeData>

namespace {

// Drags that other widgets handle: item views, live channels, video windows.
const char *const kRefusedFormats[] = {
    "application/x-qabstractitemmodeldatalist",
    "realplayChannel_id",
    "exchangeChannel_id",
};

} // namespace

CDropWidget::CDropWidget(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
}

bool CDropWidget::acceptsDrag(const QObject *source, const QMimeData *data) const
{
    if (!data)
        return false;
    // A drag that started on this page, or on a widget inside it, stays refused here.
    for (const QObject *o = source; o; o = o->parent()) {
        if (o == this)
            return false;
    }
    // The map's item drags carry their id as Latin-1 text up to the first zero byte.
    const QByteArray raw = data->data(QStringLiteral("id"));
    const int end = raw.indexOf('\0');
    if (!QLatin1String(raw.constData(), end < 0 ? raw.size() : end).isEmpty())
        return false;
    for (const char *format : kRefusedFormats) {
        if (data->hasFormat(QLatin1String(format)))
            return false;
    }
    return true;
}

void CDropWidget::enterEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::enterEvent(event);
}

void CDropWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrag(event->source(), event->mimeData()))
        event->acceptProposedAction();
}

void CDropWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrag(event->source(), event->mimeData()))
        event->acceptProposedAction();
}

void CDropWidget::dropEvent(QDropEvent *event)
{
    if (acceptsDrag(event->source(), event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}
