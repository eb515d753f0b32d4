#pragma once
// One day of a record-plan week as a painted bar: three rows (normal, smart alert, alarm) of
// blocks over hour cells and a light grid. It takes no input.
#include <QWidget>

#include "platform/tulmoclient/TulmoClient.h"

class QPainter;

namespace Ui {
class CRecordPlanTimWeekDayWidget;
}

class CRecordPlanTimWeekDayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CRecordPlanTimWeekDayWidget(int day, QWidget *parent = nullptr);
    ~CRecordPlanTimWeekDayWidget() override;

    int day() const { return m_nDay; }
    // Copies the week in; the continual redraw shows it.
    int iniDlg(tagTulmo_RecordPlanTime *week);
    const tagTulmo_RecordPlanTime &week() const { return m_week; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int updateWidget();
    void paintPeriodTimeBackgroud(int fromHour, int toHour);
    void paintPeriodTimeByType(int row, int start, int end);
    void paintTimeLine();
    int rowTop(bool clampFree) const;

    Ui::CRecordPlanTimWeekDayWidget *ui;
    QPainter *m_pPainter = nullptr; // valid during a drawing pass
    const int m_nDay;
    const int m_nTopMargin;
    const int m_nSideMargin;
    const int m_nScaleHeight;
    const int m_nRowHeight;
    tagTulmo_RecordPlanTime m_week;
};
