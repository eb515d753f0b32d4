#include "CAlarmListView.h"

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
    if (!parent.isValid() && belowSight(start))
        m_addedBelowSight = true;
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
    // While a layout is pending the base leaves the repaint to it.
    if (!topLeft.isValid() || !belowSight(topLeft.row()))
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
    const bool onlyBelowSight = m_addedBelowSight && !m_changedInSight;
    m_addedBelowSight = m_changedInSight = false;
    if (!onlyBelowSight) {
        QTableView::doItemsLayout();
        return;
    }
    // What the layout does but the repaint: the scroll bars follow the rows.
    updateGeometries();
}
