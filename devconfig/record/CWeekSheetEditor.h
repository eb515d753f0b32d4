#pragma once
#include <QObject>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTime;
class QTimeEdit;
class QWidget;
struct tagTulmo_TimeSection;

// The week sheet of the record and snapshot schedule pages: the week combo with "All days", six
// section rows (the last two hidden, still loaded, saved and checked), the three mode buttons and
// the rules that carry the rows into the page's record. A page names where its sheet, kind masks
// and mode lie in its record; the editor finds the controls among the page's children by their
// form names.
class CWeekSheetEditor : public QObject
{
    Q_OBJECT
public:
    struct Layout
    {
        int sheet;             // the 1176-byte tagTulmo_WorkSheet
        int kinds;             // 7 x 6 int32 kind masks
        int mode;              // int32: 0 Close, 1 Manual, 2 Auto
    };
    static constexpr int AllDays = 7;
    static constexpr int Rows = 6;
    static constexpr int ShownRows = 4;

    struct Row
    {
        QLabel *label;
        QTimeEdit *begin;
        QTimeEdit *end;
        QCheckBox *general;
        QCheckBox *detect;
        QCheckBox *alarm;
    };

    // `context` is the page's translation context for the combo's items.
    CWeekSheetEditor(QWidget *page, char *record, const Layout &layout, const char *context);

    // Shows a freshly received record: today's weekday, or "All days" when every day looks the
    // same, its rows and the mode. Stores nothing into the record.
    void load();
    // The operator picked another combo item: the rows go into the day shown, then show `index`.
    void weekChanged(int index);
    void saveWeekInfo(int day);
    // The save's part: the rows into every day for "All days", else into the day shown.
    void storeShownDay();
    bool checkTime() const;
    // A mode button was clicked: the rows and week controls follow, the mode goes into the record.
    void modeClicked(const QObject *button);
    void enableTimeWindow(bool enable);

    int shownDay() const { return m_shownDay; }
    QComboBox *weekCombo() const { return m_pWeek; }
    const Row &row(int index) const { return m_rows[size_t(index)]; }

private:
    tagTulmo_TimeSection &section(int day, int index) const;
    int &kinds(int day, int index) const;
    int &mode() const;
    bool daysLookAlike() const;
    void fillRows(int day);
    void writeRows(int day, bool allDays);

    char *m_record;
    Layout m_layout;
    QComboBox *m_pWeek;
    QLabel *m_pWeekLabel;
    QLabel *m_pGeneral;
    QLabel *m_pDetect;
    QLabel *m_pAlarm;
    QRadioButton *m_pAuto;
    QRadioButton *m_pManual;
    QRadioButton *m_pClosed;
    std::array<Row, Rows> m_rows;
    // Rows whose times the operator changed since they were filled.
    std::array<bool, Rows> m_edited{};
    bool m_filling = false;
    int m_shownDay = 0;
};
