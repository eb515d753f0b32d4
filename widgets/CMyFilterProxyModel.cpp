#include "CMyFilterProxyModel.h"

CMyFilterProxyModel::CMyFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}
