#pragma once
// The rows of a drag out of an item view, in Qt's item-model drag format: for each dragged
// cell its row, column and the map from role to value.
#include <QList>
#include <QMap>
#include <QVariant>

class QMimeData;

namespace ItemModelDragData {

inline constexpr char kFormat[] = "application/x-qabstractitemmodeldatalist";

struct Item
{
    int row = -1;
    int column = -1;
    QMap<int, QVariant> roles;
};

bool hasItems(const QMimeData *data);
// The items in drag order; a truncated or damaged stream ends the list where it breaks.
QList<Item> items(const QMimeData *data);

} // namespace ItemModelDragData
