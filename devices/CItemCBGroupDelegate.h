#pragma once
#include <QStyledItemDelegate>

// Edits the group cell of a search-list row with a box of the device groups: the group's name
// goes into the cell's text, its id into RoleGroupId.
class CItemCBGroupDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CItemCBGroupDelegate(QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};
