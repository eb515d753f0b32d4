#pragma once
// The Alarm Info page: the device alarms the client took in during this run (the shared alarm
// list model), how many are still unprocessed, and marking them processed or clearing the list.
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

private:
    // The widths of the resize rule; the alarm type takes from the wide status column what its
    // texts of merged and dropped alarms need.
    void fitColumns();

    QTableView *m_pTableView = nullptr;
    QToolButton *m_pCounter = nullptr;
};
