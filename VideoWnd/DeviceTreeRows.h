#pragma once
// The walk over a device tree model that trees and panels share: group rows at the top,
// device rows under them, in order.
#include <QStandardItemModel>

#include "facade/CModelManager.h"

template <typename Visit> void forEachDeviceRow(QStandardItemModel *model, Visit visit)
{
    if (!model)
        return;
    for (int g = 0; g < model->rowCount(); ++g) {
        QStandardItem *group = model->item(g);
        if (!group || group->data(RoleItemKind).toInt() != TreeItemGroup)
            continue;
        for (int d = 0; d < group->rowCount(); ++d) {
            if (QStandardItem *device = group->child(d))
                visit(group, d, device);
        }
    }
}
