#include "CAlarmListView.h"

#include <algorithm>

CAlarmListView::CAlarmListView(QWidget *parent)
    : QTableView(parent)
{
}

bool CAlarmListView::belowSight(int row) const
{
    const int last = rowAt(viewport()->height() - 1);
    return last >= 0 && row > last;
}

void CAlarmListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // Before the base takes them in, the rows in sight are those that were there.
    const bool appended = !parent.isValid() && model() && end == model()->rowCount() - 1;
    if (!parent.isValid() && belowSight(start))
        m_addedBelowSight = true;
    else if (appended)
        m_appendedFrom = m_appendedFrom < 0 ? start : std::min(m_appendedFrom, start);
    else
        m_changedInSight = true;
    QTableView::rowsInserted(parent, start, end);
}

void CAlarmListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    m_changedInSight = true;
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void CAlarmListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles)
{
    // While a layout is pending the base leaves the repaint to it; rows just appended are
    // painted by it anyway.
    const bool appended = m_appendedFrom >= 0 && topLeft.row() >= m_appendedFrom;
    if (!topLeft.isValid() || (!belowSight(topLeft.row()) && !appended))
        m_changedInSight = true;
    QTableView::dataChanged(topLeft, bottomRight, roles);
}

void CAlarmListView::reset()
{
    m_changedInSight = true;
    QTableView::reset();
}

void CAlarmListView::setModel(QAbstractItemModel *model)
{
    m_changedInSight = true;
    QTableView::setModel(model);
}

void CAlarmListView::doItemsLayout()
{
    const bool onlyAdded = (m_addedBelowSight || m_appendedFrom >= 0) && !m_changedInSight;
    const int appendedFrom = m_appendedFrom;
    m_addedBelowSight = m_changedInSight = false;
    m_appendedFrom = -1;
    if (!onlyAdded) {
        QTableView::doItemsLayout();
        return;
    }
    // What the layout does but the repaint: the scroll bars follow the rows, and of what is in
    // sight only the rows added after the last one are painted.
    updateGeometries();
    if (appendedFrom >= 0 && appendedFrom < model()->rowCount()) {
        const int top = std::max(0, rowViewportPosition(appendedFrom));
        viewport()->update(QRect(0, top, viewport()->width(), viewport()->height() - top));
    }
}
