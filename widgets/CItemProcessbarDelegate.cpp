#include "CItemProcessbarDelegate.h"

#include <QPainter>

CItemProcessbarDelegate::CItemProcessbarDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

static double ratioOf(int progress)
{
    return progress == CItemProcessbarDelegate::kFailed ? 1.0 : progress / 1000.0;
}

QRect CItemProcessbarDelegate::barRect(const QRect &cell, int progress)
{
    const int width = static_cast<int>(ratioOf(progress) * (cell.width() - 5));
    return QRect(cell.x() + 2, cell.y() + 2, width, cell.height() - 5);
}

QString CItemProcessbarDelegate::barText(const QString &status, int progress)
{
    if (ratioOf(progress) > 0.01 && progress != kFailed)
        return status + QStringLiteral("(%1%)").arg(qMin(progress, 1000) / 10);
    return status;
}

void CItemProcessbarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.highlight());
    const int progress = index.data(Qt::UserRole).toInt();
    painter->save();
    painter->setBrush(progress == kFailed ? Qt::red : Qt::green);
    painter->setPen(Qt::transparent);
    const QRect bar = barRect(option.rect, progress);
    if (bar.width() > 0)
        painter->drawRect(bar);
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    painter->drawText(option.rect, Qt::AlignCenter, barText(index.data(Qt::EditRole).toString(), progress));
    painter->restore();
}

QSize CItemProcessbarDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return option.rect.size();
}
