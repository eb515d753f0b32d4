#pragma once
#include <QStyledItemDelegate>

// Edits a name cell as plain text. The editor's placeholder is the edited row's number, which is
// how receivers of closeEditor learn the row: the editor is all that signal carries.
class CItemDeviceNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CItemDeviceNameDelegate(QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};
