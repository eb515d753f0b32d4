#pragma once
// The table of the alarm list. A flood appends rows every display tick, mostly below the last
// row in sight: those change nothing the operator sees but the scroll bar, so the layout they
// bring about does not repaint the rows in sight, as the layout after any other change does; rows
// appended while the list ends in sight repaint only themselves.
#include <QTableView>

class CAlarmListView : public QTableView
{
    Q_OBJECT
public:
    explicit CAlarmListView(QWidget *parent = nullptr);

    void doItemsLayout() override;
    void reset() override;
    void setModel(QAbstractItemModel *model) override;

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;

private:
    // Whether the row lies below the last row in sight; false while the rows end in sight.
    bool belowSight(int row) const;

    // Since the last layout: rows were added below sight; something else changed what is in sight.
    bool m_addedBelowSight = false;
    bool m_changedInSight = false;
    // The first of the rows appended since the last layout while the rows ended in sight (-1: none).
    int m_appendedFrom = -1;
};
