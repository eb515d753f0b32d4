#pragma once
#include <QSortFilterProxyModel>

// The proxy of a filter tree view: the standard row filter, no pattern and no sorting set,
// so every source row shows in the source's order.
class CMyFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit CMyFilterProxyModel(QObject *parent = nullptr);
};
