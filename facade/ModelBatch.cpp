/*
 * Edits items while the model's signals are blocked and widens one rectangle of touched cells. A
 * touch under a different parent, or the destructor, announces that rectangle and starts afresh.
 * Rows must be inserted before the batch exists, because a blocked model would not tell its views
 * about them.
 */
#include "ModelBatch.h"

#include <algorithm>

namespace tarvik {

ModelBatch::ModelBatch(QStandardItemModel *model)
    : m_model(model)
    , m_quiet(model)
{
}

ModelBatch::~ModelBatch()
{
    announce();
}

bool ModelBatch::set(QStandardItem *item, const QVariant &value, int role)
{
    if (!item)
        return false;
    const QVariant present = item->data(role);
    // QVariant's == may convert between types, so without the type check a number 1 could pass as
    // equal to the text "1" and not be stored.
    if (present.userType() == value.userType() && present == value)
        return false;
    item->setData(value, role);
    touched(item, role);
    return true;
}

bool ModelBatch::setIcon(QStandardItem *item, const QIcon &icon)
{
    // Icons do not compare as values; the shared icons of the models compare by their key.
    if (!item || item->icon().cacheKey() == icon.cacheKey())
        return false;
    item->setIcon(icon);
    touched(item, Qt::DecorationRole);
    return true;
}

void ModelBatch::place(int row, int column, QStandardItem *item)
{
    m_model->setItem(row, column, item);
    m_allRoles = true;
    touched(item, Qt::DisplayRole);
}

void ModelBatch::touched(QStandardItem *item, int role)
{
    const QModelIndex index = item->index();
    if (!index.isValid())
        return;
    if (m_firstRow >= 0 && index.parent() != m_parent)
        announce();
    if (m_firstRow < 0) {
        m_parent = index.parent();
        m_firstRow = m_lastRow = index.row();
        m_firstColumn = m_lastColumn = index.column();
    } else {
        // Cells (2,1) and (5,0) give rows 2 to 5 and columns 0 to 1; untouched cells in between
        // are announced too.
        m_firstRow = std::min(m_firstRow, index.row());
        m_lastRow = std::max(m_lastRow, index.row());
        m_firstColumn = std::min(m_firstColumn, index.column());
        m_lastColumn = std::max(m_lastColumn, index.column());
    }
    // QStandardItem keeps the display and edit values as one, so a change to either is a change to
    // both.
    const QVector<int> roles = role == Qt::DisplayRole || role == Qt::EditRole
        ? QVector<int>{Qt::DisplayRole, Qt::EditRole}
        : QVector<int>{role};
    for (int r : roles) {
        if (!m_roles.contains(r))
            m_roles.append(r);
    }
}

void ModelBatch::announce()
{
    if (m_firstRow < 0)
        return;
    const QModelIndex from = m_model->index(m_firstRow, m_firstColumn, m_parent);
    const QModelIndex to = m_model->index(m_lastRow, m_lastColumn, m_parent);
    const QVector<int> roles = m_allRoles ? QVector<int>() : m_roles;
    m_firstRow = m_lastRow = m_firstColumn = m_lastColumn = -1;
    m_roles.clear();
    m_allRoles = false;
    m_quiet.unblock();
    emit m_model->dataChanged(from, to, roles);
    // The batch may go on after an announcement forced by a new parent, so the signals are blocked
    // again.
    m_quiet.reblock();
}

} // namespace tarvik
