#pragma once
// The hour scale over the record plan's day bars: 49 marks, one every half hour, with the hour
// numbers 0 to 24 over the full hours. Its side margin is the day bars' own, so both line up.
#include <QWidget>

namespace Ui {
class CRecordPlanPeriodTextWidget;
}

class CRecordPlanPeriodTextWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CRecordPlanPeriodTextWidget(QWidget *parent = nullptr);
    ~CRecordPlanPeriodTextWidget() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::CRecordPlanPeriodTextWidget *ui;
    const int m_nLabelWidth;
    const int m_nLabelHeight; // the ticks start below the labels
    const int m_nSideMargin;
    const int m_nTickLength;
};
