/*
 * Moves a week's time sections and kind masks between the page's record and six rows of controls
 * that show one day at a time. load() fills the rows, weekChanged() writes them to the day being
 * left before filling them for the next, and storeShownDay() writes them for a save. Some stored
 * times cannot be shown in a time edit, so m_edited marks the rows the operator touched and
 * writeRows() uses it to decide which stored words may be replaced; m_filling keeps the code's own
 * updates from counting as edits.
 */
#include "CWeekSheetEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPair>
#include <QRadioButton>
#include <QTimeEdit>
#include <QWidget>

#include "core/CProgramClock.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

namespace {

// The combo's items, listed under each page's context for the translators.
const char *const kWeekItems[][8] = {
    {QT_TRANSLATE_NOOP("CRecordConfig", "Sunday"), QT_TRANSLATE_NOOP("CRecordConfig", "Monday"),
     QT_TRANSLATE_NOOP("CRecordConfig", "Tuesday"), QT_TRANSLATE_NOOP("CRecordConfig", "Wednesday"),
     QT_TRANSLATE_NOOP("CRecordConfig", "Thursday"), QT_TRANSLATE_NOOP("CRecordConfig", "Friday"),
     QT_TRANSLATE_NOOP("CRecordConfig", "Saturday"), QT_TRANSLATE_NOOP("CRecordConfig", "All days")},
    {QT_TRANSLATE_NOOP("CSnapConfig", "Sunday"), QT_TRANSLATE_NOOP("CSnapConfig", "Monday"),
     QT_TRANSLATE_NOOP("CSnapConfig", "Tuesday"), QT_TRANSLATE_NOOP("CSnapConfig", "Wednesday"),
     QT_TRANSLATE_NOOP("CSnapConfig", "Thursday"), QT_TRANSLATE_NOOP("CSnapConfig", "Friday"),
     QT_TRANSLATE_NOOP("CSnapConfig", "Saturday"), QT_TRANSLATE_NOOP("CSnapConfig", "All days")},
};

const QTime kDayEnd(23, 59);

// Release builds drop the assertion, so a name the form does not have then comes back as null.
template <typename T>
T *child(QWidget *page, const QString &name)
{
    T *widget = page->findChild<T *>(name);
    Q_ASSERT_X(widget, "CWeekSheetEditor", qPrintable(name));
    return widget;
}

bool showable(int hour, int minute)
{
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

// End hour 24 is the end of the day, which a time edit shows as 23:59.
bool showableEnd(const tagTulmo_TimeSection &s)
{
    return s.endHour == 24 || showable(s.endHour, s.endMinute);
}

// A time no edit can show is shown as the nearest one; its stored words stay unless the
// operator edits the row.
QTime shown(int hour, int minute)
{
    if (hour < 0)
        return QTime(0, 0);
    if (hour > 23)
        return kDayEnd;
    // Here at most the minute is out of range: 12:75 shows as 12:59.
    return QTime(hour, qBound(0, minute, 59));
}

// Gives raw words and not a shown time, so 25:00 and 26:00, both shown as 23:59, still compare as
// different; only hour 24 is folded, whatever its minute.
QPair<int, int> shownEndWords(const tagTulmo_TimeSection &s)
{
    return s.endHour == 24 ? qMakePair(23, 59) : qMakePair(s.endHour, s.endMinute);
}

QTime shownEnd(const tagTulmo_TimeSection &s)
{
    return s.endHour == 24 ? kDayEnd : shown(s.endHour, s.endMinute);
}

int kindMask(const CWeekSheetEditor::Row &row)
{
    return (row.general->isChecked() ? Tulmo_Kind_General : 0) | (row.detect->isChecked() ? Tulmo_Kind_Detect : 0)
        | (row.alarm->isChecked() ? Tulmo_Kind_Alarm : 0);
}

} // namespace

CWeekSheetEditor::CWeekSheetEditor(QWidget *page, char *record, const Layout &layout, const char *context)
    : QObject(page)
    , m_record(record)
    , m_layout(layout)
    , m_pWeek(child<QComboBox>(page, QStringLiteral("comboBoxWeek")))
    , m_pWeekLabel(child<QLabel>(page, QStringLiteral("labelWeek")))
    , m_pGeneral(child<QLabel>(page, QStringLiteral("labelGeneral")))
    , m_pDetect(child<QLabel>(page, QStringLiteral("labelDetect")))
    , m_pAlarm(child<QLabel>(page, QStringLiteral("labelAlarm")))
    , m_pAuto(child<QRadioButton>(page, QStringLiteral("radioButtonAuto")))
    , m_pManual(child<QRadioButton>(page, QStringLiteral("radioButtonManual")))
    , m_pClosed(child<QRadioButton>(page, QStringLiteral("radioButtonClosed")))
{
    m_pWeek->clear();
    // Both rows of kWeekItems hold the same texts, so the first serves as the key for either
    // context. The item's index is the day in the record, Sunday 0 to Saturday 6, followed by "All
    // days" as 7.
    for (int i = 0; i <= AllDays; ++i)
        m_pWeek->addItem(QCoreApplication::translate(context, kWeekItems[0][i]), i);

    for (int r = 0; r < Rows; ++r) {
        const QString n = QString::number(r + 1);
        Row &row = m_rows[size_t(r)];
        row.label = child<QLabel>(page, QStringLiteral("labelTimeSection") + n);
        row.begin = child<QTimeEdit>(page, QStringLiteral("timeEditBeginTime") + n);
        row.end = child<QTimeEdit>(page, QStringLiteral("timeEditEndTime") + n);
        row.general = child<QCheckBox>(page, QStringLiteral("checkBoxGeneral") + n);
        row.detect = child<QCheckBox>(page, QStringLiteral("checkBoxDetect") + n);
        row.alarm = child<QCheckBox>(page, QStringLiteral("checkBoxAlarm") + n);
        for (QTimeEdit *edit : {row.begin, row.end}) {
            edit->setContextMenuPolicy(Qt::NoContextMenu);
            connect(edit, &QTimeEdit::timeChanged, this, [this, r] {
                if (!m_filling)
                    m_edited[size_t(r)] = true;
            });
        }
        if (r >= ShownRows) {
            for (QWidget *w : {static_cast<QWidget *>(row.label), static_cast<QWidget *>(row.begin),
                               static_cast<QWidget *>(row.end), static_cast<QWidget *>(row.general),
                               static_cast<QWidget *>(row.detect), static_cast<QWidget *>(row.alarm)})
                w->hide();
        }
    }
}

// Neither index is checked: day must be 0 to 6, so AllDays has to be resolved to real days before
// the call.
tagTulmo_TimeSection &CWeekSheetEditor::section(int day, int index) const
{
    return reinterpret_cast<tagTulmo_WorkSheet *>(m_record + m_layout.sheet)->sections[day][index];
}

int &CWeekSheetEditor::kinds(int day, int index) const
{
    // The offset counts bytes, then each day steps over six ints: [2][3] is the int at 2 * 6 + 3 =
    // 15.
    return reinterpret_cast<int(*)[Rows]>(m_record + m_layout.kinds)[day][index];
}

int &CWeekSheetEditor::mode() const
{
    return *reinterpret_cast<int *>(m_record + m_layout.mode);
}

// Days compare as they are shown: an end of 24:00 reads as 23:59.
bool CWeekSheetEditor::daysLookAlike() const
{
    // Comparing with Sunday is enough, as days equal to it are equal to each other. The enable and
    // reserved words count too: no control shows them and writeRows() leaves them alone, so "All
    // days" would hide a difference there.
    for (int day = 1; day < 7; ++day) {
        for (int s = 0; s < Rows; ++s) {
            const tagTulmo_TimeSection &a = section(0, s);
            const tagTulmo_TimeSection &b = section(day, s);
            if (a.enable != b.enable || a.startHour != b.startHour || a.startMinute != b.startMinute
                || a.reserved12 != b.reserved12 || shownEndWords(a) != shownEndWords(b) || a.reserved24 != b.reserved24
                || kinds(0, s) != kinds(day, s))
                return false;
        }
    }
    return true;
}

void CWeekSheetEditor::load()
{
    // Once the page's handler is attached, setCurrentIndex() would run it without this blocker,
    // and weekChanged() could write the previous record's rows into the new one.
    const QSignalBlocker blocker(m_pWeek);
    // Qt counts Monday 1 to Sunday 7; modulo 7 makes Sunday 0 and leaves Saturday 6.
    const int today = CProgramClock::today().dayOfWeek() % 7;
    m_pWeek->setCurrentIndex(today);
    m_shownDay = today;
    if (daysLookAlike()) {
        m_pWeek->setCurrentIndex(AllDays);
        m_shownDay = AllDays;
    }
    fillRows(today);

    switch (mode()) {
    case 0:
        m_pClosed->setChecked(true);
        enableTimeWindow(false);
        break;
    case 1:
        m_pManual->setChecked(true);
        enableTimeWindow(false);
        break;
    case 2:
        m_pAuto->setChecked(true);
        enableTimeWindow(true);
        break;
    default:
        // Goes back as received unless a mode button is clicked.
        break;
    }
}

void CWeekSheetEditor::fillRows(int day)
{
    // setTime() emits timeChanged when the value differs, which would mark the row as edited.
    m_filling = true;
    for (int s = 0; s < Rows; ++s) {
        const tagTulmo_TimeSection &sec = section(day, s);
        const int mask = kinds(day, s);
        const Row &row = m_rows[size_t(s)];
        row.begin->setTime(shown(sec.startHour, sec.startMinute));
        row.end->setTime(shownEnd(sec));
        row.general->setChecked(mask & Tulmo_Kind_General);
        row.detect->setChecked(mask & Tulmo_Kind_Detect);
        row.alarm->setChecked(mask & Tulmo_Kind_Alarm);
        m_edited[size_t(s)] = false;
    }
    m_filling = false;
}

// The rows go into one day. A row the operator left alone keeps the stored words a time edit
// cannot show; an end shown as 23:59 goes back as the end of the day for "All days", and stays
// the end of the day where it was one.
void CWeekSheetEditor::writeRows(int day, bool allDays)
{
    for (int s = 0; s < Rows; ++s) {
        tagTulmo_TimeSection &sec = section(day, s);
        const Row &row = m_rows[size_t(s)];
        const bool edited = m_edited[size_t(s)];
        const QTime begin = row.begin->time();
        // A stored 25:00 is shown as 23:59 and stays 25:00 while the row is untouched. One flag
        // covers both times, so editing just the end also replaces such a begin with what is
        // shown.
        if (edited || showable(sec.startHour, sec.startMinute)) {
            sec.startHour = begin.hour();
            sec.startMinute = begin.minute();
        }
        const QTime end = row.end->time();
        if (!edited && !showableEnd(sec)) {
            // kept as stored
        } else if (end == kDayEnd && allDays) {
            sec.endHour = 24;
            sec.endMinute = 0;
        } else if (end == kDayEnd && sec.endHour == 24) {
            // kept as the end of the day
        } else {
            // For a single day whose stored end was 18:00, a picked 23:59 lands here and is stored
            // as 23:59, not as 24:00.
            sec.endHour = end.hour();
            sec.endMinute = end.minute();
        }
        // The boxes have no edited flag; their mask replaces the stored one in each row written.
        kinds(day, s) = kindMask(row);
    }
}

void CWeekSheetEditor::saveWeekInfo(int day)
{
    writeRows(day, false);
}

void CWeekSheetEditor::weekChanged(int index)
{
    if (index < 0 || index > AllDays)
        return;
    // The rows must go into the day being left first, since fillRows() overwrites them.
    if (m_shownDay != index) {
        if (m_shownDay == AllDays) {
            for (int day = 0; day < 7; ++day)
                saveWeekInfo(day);
        } else {
            saveWeekInfo(m_shownDay);
        }
    }
    // "All days" has no storage of its own, so Sunday's rows stand for it, and a save from there
    // writes them into all seven days.
    fillRows(index == AllDays ? 0 : index);
    m_shownDay = index;
}

void CWeekSheetEditor::storeShownDay()
{
    // A combo with nothing selected gives -1, and then no day is written.
    m_shownDay = m_pWeek->currentIndex();
    if (m_shownDay == AllDays) {
        for (int day = 0; day < 7; ++day)
            writeRows(day, true);
    } else if (m_shownDay >= 0 && m_shownDay < 7) {
        writeRows(m_shownDay, false);
    }
}

bool CWeekSheetEditor::checkTime() const
{
    // Outside Auto mode the rows are not tested, so bad times do not hold up a save.
    if (!m_pAuto->isChecked())
        return true;
    for (const Row &row : m_rows) {
        const bool used = row.general->isChecked() || row.detect->isChecked() || row.alarm->isChecked();
        // Equal times fail too, such as 08:00 to 08:00. A stored end of 24:00 is compared as the
        // 23:59 it shows, so a begin of 23:59 fails against it.
        if (used && row.begin->time() >= row.end->time())
            return false;
    }
    return true;
}

void CWeekSheetEditor::modeClicked(const QObject *button)
{
    int value;
    if (button == m_pAuto)
        value = 2;
    else if (button == m_pManual)
        value = 1;
    else if (button == m_pClosed)
        value = 0;
    else
        return;
    const bool scheduled = value == 2;
    enableTimeWindow(scheduled);
    for (QWidget *w : {static_cast<QWidget *>(m_pWeekLabel), static_cast<QWidget *>(m_pWeek),
                       static_cast<QWidget *>(m_pAlarm), static_cast<QWidget *>(m_pDetect),
                       static_cast<QWidget *>(m_pGeneral)})
        w->setEnabled(scheduled);
    // Goes into the record at once, without waiting for a save; the values are the ones load()
    // switches on.
    mode() = value;
}

void CWeekSheetEditor::enableTimeWindow(bool enable)
{
    for (const Row &row : m_rows) {
        for (QWidget *w : {static_cast<QWidget *>(row.label), static_cast<QWidget *>(row.begin),
                           static_cast<QWidget *>(row.end), static_cast<QWidget *>(row.general),
                           static_cast<QWidget *>(row.detect), static_cast<QWidget *>(row.alarm)})
            w->setEnabled(enable);
    }
}
