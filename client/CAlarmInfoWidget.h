#pragma once
// The Alarm Info page: the device alarms the client took in during this run (the shared alarm
// list model), how many are still unprocessed, and marking them processed or clearing the list.
#include <QTimer>

#include "widgets/CDropWidget.h"

class QModelIndex;
class QTableView;
class QToolButton;

class CAlarmInfoWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CAlarmInfoWidget(QWidget *parent = nullptr);

    QTableView *table() const { return m_pTableView; }
    QToolButton *counter() const { return m_pCounter; }

public slots:
    void onUpdateAlarmNum(int rows, int unprocessed);
    void onProcessAllInfo();
    void onItemDoubleClicked(const QModelIndex &index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Rows the list changed: measured at once while the page is shown, else when it is shown.
    void onRowsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void onRowsRemoved();
    // Measures the rows changed while the page was hidden, as far as one turn allows, and fits.
    void measureUnmeasured();
    // Widens what the status and type columns need to what rows first to last need.
    void measureRows(int first, int last);
    // The widths of the resize rule; the alarm type takes from the wide status column what its
    // texts of merged and dropped alarms need.
    void fitColumns();

    QTableView *m_pTableView = nullptr;
    QToolButton *m_pCounter = nullptr;
    // The widest cell of the status and of the type column among the rows measured.
    int m_statusNeeds = 0;
    int m_typeNeeds = 0;
    // Rows changed while the page was hidden, not measured yet (-1: none).
    int m_unmeasuredFirst = -1;
    int m_unmeasuredLast = -1;
    QTimer m_measureRest; // the next turn's part of them
};
