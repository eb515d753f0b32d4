#pragma once
// Changes to rows of one model made quietly and announced as one dataChanged per run of rows
// under one parent: 64 channel names reach a view as one change, not as 128, and a batch of new
// rows (inserted empty, then placed) as one insertion and one change.
#include <QIcon>
#include <QModelIndex>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVariant>
#include <QVector>

namespace tarvik {

class ModelBatch
{
public:
    explicit ModelBatch(QStandardItemModel *model);
    ~ModelBatch();
    ModelBatch(const ModelBatch &) = delete;
    ModelBatch &operator=(const ModelBatch &) = delete;

    // Sets the value unless the item holds it already; true when it changed. Items of the
    // model only.
    bool set(QStandardItem *item, const QVariant &value, int role);
    bool setText(QStandardItem *item, const QString &text) { return set(item, text, Qt::DisplayRole); }
    bool setToolTip(QStandardItem *item, const QString &text) { return set(item, text, Qt::ToolTipRole); }
    bool setIcon(QStandardItem *item, const QIcon &icon);
    // Puts a new item into an empty place of an existing row (rows inserted in one go, say);
    // announced with the rest, for every role.
    void place(int row, int column, QStandardItem *item);

private:
    void touched(QStandardItem *item, int role);
    void announce();

    QStandardItemModel *m_model;
    QSignalBlocker m_quiet;
    QModelIndex m_parent;
    int m_firstRow = -1;
    int m_lastRow = -1;
    int m_firstColumn = -1;
    int m_lastColumn = -1;
    QVector<int> m_roles;
    bool m_allRoles = false;
};

} // namespace tarvik
