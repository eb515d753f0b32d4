#pragma once
#include <QAbstractItemDelegate>
#include <QModelIndex>

#include "facade/CGlobalLogic.h"
#include "widgets/CDropWidget.h"

class CTourConfigWidget;
class QMenu;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QTreeView;

// The Tour Config page: the stored tour groups in a tree, and the projects of the chosen one.
class CTourInfoList : public CDropWidget
{
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole + 3;

    explicit CTourInfoList(QWidget *parent = nullptr);
    ~CTourInfoList() override;

    QTreeView *groupTree() const { return m_pTree; }
    QStandardItemModel *groupModel() const { return m_pModel; }
    QStandardItem *rootItem() const { return m_pRoot; }
    CTourConfigWidget *projectPanel() const { return m_pProjects; }
    QToolButton *addButton() const { return m_pAdd; }
    QToolButton *deleteButton() const { return m_pDelete; }
    // The menu ShowContextMenu would open for the current row, unopened.
    QMenu *buildContextMenu();

public slots:
    void onTourGroupAdded(Tulmo_TourGroupInfo group);
    void onTourGroupRemove(int nIndex);
    void onAddGroup();
    void onGroupRemoved();
    void onCloseEditGroupName(QWidget *editor, QAbstractItemDelegate::EndEditHint hint);
    void onEditClicked(QModelIndex index);
    void onEdit();
    void onCurrentChanged(QModelIndex index);
    void ShowContextMenu(QPoint pos);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int currentId() const;
    // Shows group id in the project panel when the store knows it; false otherwise.
    bool loadGroup(int id);

    QTreeView *m_pTree = nullptr;
    QStandardItemModel *m_pModel = nullptr;
    QStandardItem *m_pRoot = nullptr;
    CTourConfigWidget *m_pProjects = nullptr;
    QToolButton *m_pAdd = nullptr;
    QToolButton *m_pDelete = nullptr;
    Tulmo_TourGroupInfo *m_pGroup = nullptr;
    QString m_strEditName;
};
