#include "CItemCBGroupDelegate.h"

#include <QComboBox>

#include "DeviceGroups.h"
#include "facade/CModelManager.h"

CItemCBGroupDelegate::CItemCBGroupDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QWidget *CItemCBGroupDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QComboBox(parent);
    // Read afresh for every edit: groups may have changed since the last one.
    tarvik::devices::appendGroupItems(editor, tarvik::devices::readGroupList(), tr("Default Group"));
    return editor;
}

void CItemCBGroupDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor))
        box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CItemCBGroupDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box)
        return;
    model->setData(index, box->currentText(), Qt::EditRole);
    model->setData(index, box->currentIndex() < 0 ? qlonglong(0) : box->currentData().toLongLong(), RoleGroupId);
}

void CItemCBGroupDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
