#pragma once
#include <QList>

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CBoxDialog.h"
#include "widgets/NumberFields.h"

class QCheckBox;
class QLineEdit;

namespace Ui {
class CAlarmPeriod;
}

// The week schedule editor of the alarm and detection pages: one day (or all days) at a time
// in four section rows, and the whole week as a time line. A page creates one with itself as
// parent, hands it the sheet of its record with setTimePeriod before every showing and whenever
// a record arrives, and copies m_workSheet back into its record when getAlarmPeriod comes.
class CAlarmPeriod : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int Days = 7;
    static constexpr int Sections = 6;
    static constexpr int AllDays = 7; // the combo index that edits every day at once

    explicit CAlarmPeriod(QWidget *parent = nullptr);
    ~CAlarmPeriod() override;

    // Copies the sheet (null: an all-zero sheet) and shows today's day; the caller's sheet is
    // never kept. The flag has no effect.
    void setTimePeriod(tagTulmo_WorkSheet *sheet, bool flag);

    Ui::CAlarmPeriod *form() const { return m_pUi; }

    // What the rows edit; the owner reads it after getAlarmPeriod.
    tagTulmo_WorkSheet m_workSheet{};

signals:
    void getAlarmPeriod();

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onTimeChanged(const QString &text);
    // An edit left (or Enter in it): the sheet takes the rows; the edit keeps what was typed.
    void onTimeEditFinished();
    void onWeekChanged(int index);
    void onTimeStateChanged(int state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void paintTimePeriod();
    bool CheckTime() const;
    // The times the operator typed: each hour 0 to 24 and minute 0 to 59, no minutes after the
    // hour 24; else the notice names the first time refused, focused, and false.
    bool checkFields() const;
    void paintTimeLine(QPainter &painter) const;
    void loadDay(int day);
    void storeRows(bool enableOnly);
    int editValue(int index) const;
    int normalisedValue(int index) const;

    Ui::CAlarmPeriod *m_pUi;
    tagTulmo_WorkSheet m_workSheetBackup{};
    QList<QCheckBox *> m_checks; // section order
    QList<QLineEdit *> m_edits;  // four per section: start hour, start minute, end hour, end minute
    NumberFields m_numbers{this};
    bool m_flag = false;
    bool m_loading = false;
    bool m_takingSheet = false;
    bool m_editsConnected = false;
    int m_shownIndex = 0; // the combo index the rows were last loaded for

    // The time line's area and its row and column lines, from widgetTimeLine at every show.
    int m_left = 0;
    int m_right = 0;
    int m_top = 0;
    int m_bottom = 0;
    int m_width = 0;
    int m_rowLines[8] = {};
    int m_columnLines[13] = {};
};
