#pragma once
// The period editor of a record-plan week: six periods of one day (start, end, the recording
// kinds) and the other days the edited day is copied onto. It works on its own copy of the week.
#include <QDialog>
#include <QList>

#include "platform/tulmoclient/TulmoClient.h"

class QCheckBox;
class QTimeEdit;

namespace Ui {
class CRecordPlanPeriodWidget;
}

class CRecordPlanPeriodWidget : public QDialog
{
    Q_OBJECT
public:
    CRecordPlanPeriodWidget(tagTulmo_RecordPlanTime *week, int day, QWidget *parent = nullptr);
    ~CRecordPlanPeriodWidget() override;

    void iniDlg();
    void onSaveInfo();
    // Copies the dialog's week into out; always 1.
    int getInfo(tagTulmo_RecordPlanTime *out) const;

public slots:
    void onBtnOK();
    void onBtnCancel();
    void onSelectAllWeek(int state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Ui::CRecordPlanPeriodWidget *ui;
    tagTulmo_RecordPlanTime m_week;
    int m_nDay;
    QList<QTimeEdit *> m_startEdits;
    QList<QTimeEdit *> m_endEdits;
    QList<QCheckBox *> m_normalBoxes;
    QList<QCheckBox *> m_motionBoxes;
    QList<QCheckBox *> m_alarmBoxes;
    QList<QCheckBox *> m_dayBoxes; // Sunday first
};
