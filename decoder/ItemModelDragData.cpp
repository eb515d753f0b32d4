/*
 * Unpacks the cells of an item-view drag from its MIME data, checking first that the format is
 * there.
 */
#include "ItemModelDragData.h"

#include <QDataStream>
#include <QMimeData>

namespace ItemModelDragData {

bool hasItems(const QMimeData *data)
{
    return data && data->hasFormat(QLatin1String(kFormat));
}

QList<Item> items(const QMimeData *data)
{
    QList<Item> list;
    if (!hasItems(data))
        return list;
    QByteArray encoded = data->data(QLatin1String(kFormat));
    QDataStream stream(&encoded, QIODevice::ReadOnly);
    while (!stream.atEnd()) {
        Item item;
        stream >> item.row >> item.column >> item.roles;
        // The status is tested before the append, so a half-read item stays out of the list.
        if (stream.status() != QDataStream::Ok)
            break;
        list.append(item);
    }
    return list;
}

} // namespace ItemModelDragData
