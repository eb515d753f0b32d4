#pragma once
#include <QStyledItemDelegate>

// The search list's address cell editor: a CModifyIPWidget on the delegate's parent widget,
// filled from the row's address roles. It writes nothing into the model; a saved change comes
// out as ipSaved, which the page applies to its row.
class CItemModifyIPDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CItemModifyIPDelegate(QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    static constexpr int EditorWidth = 170;
    static constexpr int EditorHeight = 154;

signals:
    void ipSaved(int row, QString ip, int port, QString submask, QString gateway);

public slots:
    void onCloseEditor(QWidget *editor);
};
