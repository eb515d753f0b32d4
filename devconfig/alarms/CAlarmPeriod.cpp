/*
 * Edits a week of alarm times: four visible rows hold one day's sections, and a painted time line
 * shows all seven days. setTimePeriod copies the owner's sheet and loads today; from then on each
 * edit goes through storeRows into m_workSheet, under the day the combo box shows, and the time
 * line is repainted from that sheet. A change of day first checks the rows, then loadDay refills
 * them while m_loading holds back the edit slots. OK checks again and emits getAlarmPeriod; Cancel
 * restores the copy setTimePeriod took.
 */
#include "CAlarmPeriod.h"

#include <QPainter>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "core/CProgramClock.h"
#include "core/LogCategories.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CAlarmPeriod.h"

namespace {

// The position is both the combo index and the day index in the sheet, Sunday being 0, so the
// order must stay; the last entry sits at AllDays.
const char *const kWeekItems[] = {
    QT_TRANSLATE_NOOP("CAlarmPeriod", "Sunday"),   QT_TRANSLATE_NOOP("CAlarmPeriod", "Monday"),
    QT_TRANSLATE_NOOP("CAlarmPeriod", "Tuesday"),  QT_TRANSLATE_NOOP("CAlarmPeriod", "Wednesday"),
    QT_TRANSLATE_NOOP("CAlarmPeriod", "Thursday"), QT_TRANSLATE_NOOP("CAlarmPeriod", "Friday"),
    QT_TRANSLATE_NOOP("CAlarmPeriod", "Saturday"), QT_TRANSLATE_NOOP("CAlarmPeriod", "All days"),
};

constexpr int kMinutesPerDay = 1440;
// An edit's index is section * 4 + field, so the end hour of the third row is 2 * 4 + 2 = 10, and
// even indexes are hours.
constexpr int kEditsPerSection = 4;
constexpr int kShownSections = 4;
constexpr int kTickLength = 7;

bool isHourEdit(int index)
{
    return index % 2 == 0;
}

// Sheets come from devices too: any int32 may stand in a time field.
qint64 minutesOfDay(qint64 hour, qint64 minute)
{
    // The sum needs qint64: a device hour of 2147483647 times 60 does not fit an int.
    return hour * 60 + minute;
}

} // namespace

CAlarmPeriod::CAlarmPeriod(QWidget *parent)
    : CBoxDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_pUi(new Ui::CAlarmPeriod)
{
    setObjectName(QStringLiteral("BoxDialog_PeriodSettingDlg"));
    m_pUi->setupUi(this);

    Ui::CAlarmPeriod *ui = m_pUi;
    m_checks = {ui->checkBoxTime1, ui->checkBoxTime2, ui->checkBoxTime3,
                ui->checkBoxTime4, ui->checkBoxTime5, ui->checkBoxTime6};
    m_edits = {
        ui->lineEditBeginHour1, ui->lineEditBeginMinter1, ui->lineEditEndHour1, ui->lineEditEndMinter1,
        ui->lineEditBeginHour2, ui->lineEditBeginMinter2, ui->lineEditEndHour2, ui->lineEditEndMinter2,
        ui->lineEditBeginHour3, ui->lineEditBeginMinter3, ui->lineEditEndHour3, ui->lineEditEndMinter3,
        ui->lineEditBeginHour4, ui->lineEditBeginMinter4, ui->lineEditEndHour4, ui->lineEditEndMinter4,
        ui->lineEditBeginHour5, ui->lineEditBeginMinter5, ui->lineEditEndHour5, ui->lineEditEndMinter5,
        ui->lineEditBeginHour6, ui->lineEditBeginMinter6, ui->lineEditEndHour6, ui->lineEditEndMinter6,
    };
    // Digits only, shown as typed: an hour past 24 or a minute past 59 is refused by OK by its name.
    const char *const kTimes[kEditsPerSection] = {QT_TR_NOOP("Period %1 begin hour"), QT_TR_NOOP("Period %1 begin minute"),
                                                  QT_TR_NOOP("Period %1 end hour"), QT_TR_NOOP("Period %1 end minute")};
    // Edit 9 gives 9 % 4 = 1 and 9 / 4 + 1 = 3: "Period 3 begin minute", with the range 0 to 59.
    for (int i = 0; i < m_edits.size(); ++i)
        m_numbers.add(m_edits[i], tr(kTimes[i % kEditsPerSection]).arg(i / kEditsPerSection + 1), 0, isHourEdit(i) ? 24 : 59);

    // Sections 4 and 5 stay in the sheet and in the check, out of sight.
    for (int s = kShownSections; s < Sections; ++s) {
        m_checks[s]->hide();
        for (int j = 0; j < kEditsPerSection; ++j)
            m_edits[s * kEditsPerSection + j]->hide();
    }
    for (QWidget *separator : {ui->label_14, ui->label_15, ui->label_16, ui->label_17, ui->label_18, ui->label_19})
        separator->hide();

    // Filled before its signal is connected below: adding the first item already changes the
    // current index and would run onWeekChanged without a sheet.
    ui->comboBoxWeek->clear();
    for (int i = 0; i <= AllDays; ++i)
        ui->comboBoxWeek->addItem(tr(kWeekItems[i]), i);

    connect(ui->toolButtonOK, &QToolButton::clicked, this, &CAlarmPeriod::onbtnOK);
    connect(ui->toolButtonCancel, &QToolButton::clicked, this, &CAlarmPeriod::onbtnCancel);
    connect(ui->comboBoxWeek, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CAlarmPeriod::onWeekChanged);
    ui->toolButtonOK->setObjectName(QStringLiteral("NormalControlButton"));
    ui->toolButtonCancel->setObjectName(QStringLiteral("NormalControlButton"));
}

CAlarmPeriod::~CAlarmPeriod()
{
    delete m_pUi;
}

void CAlarmPeriod::setTimePeriod(tagTulmo_WorkSheet *sheet, bool flag)
{
    m_workSheet = sheet ? *sheet : tagTulmo_WorkSheet{};
    // Cancel returns to this copy and OK does not renew it, so showing the dialog again without a
    // new setTimePeriod would let Cancel undo the earlier OK.
    m_workSheetBackup = m_workSheet;
    // dayOfWeek runs from Monday = 1 to Sunday = 7; the remainder makes Sunday 0, as in the sheet.
    const int today = CProgramClock::today().dayOfWeek() % 7;
    m_flag = flag;

    // A new sheet is shown whatever the rows held before: they belonged to the old one.
    m_takingSheet = true;
    // onWeekChanged ignores -1; passing through it makes the next call a real change even when
    // today was already chosen.
    m_pUi->comboBoxWeek->setCurrentIndex(-1);
    m_pUi->comboBoxWeek->setCurrentIndex(today);
    onWeekChanged(today);
    m_takingSheet = false;

    // setTimePeriod runs once per sheet, and connecting again each time would call the slots
    // several times for one change.
    if (!m_editsConnected) {
        for (QLineEdit *edit : qAsConst(m_edits)) {
            connect(edit, &QLineEdit::textChanged, this, &CAlarmPeriod::onTimeChanged);
            connect(edit, &QLineEdit::editingFinished, this, &CAlarmPeriod::onTimeEditFinished);
        }
        for (QCheckBox *box : qAsConst(m_checks))
            connect(box, &QCheckBox::stateChanged, this, &CAlarmPeriod::onTimeStateChanged);
        m_editsConnected = true;
    }
}

void CAlarmPeriod::onWeekChanged(int index)
{
    if (index < 0)
        return;
    // The combo box already holds the new index, which is where storeRows writes. Without this
    // flag the setText calls in loadDay, or a notice taking the focus from an edit, would store
    // the old day's rows in the new day.
    m_loading = true;
    // The rows' times are already in the shown day; loading another day over them would lose
    // them, and taking them along would move them into that day.
    bool taken = m_takingSheet || checkFields();
    if (taken && !m_takingSheet && !CheckTime()) {
        FancyMessageBox::showMessage(tr("begin time bigger than the end time"));
        taken = false;
    }
    if (!taken) {
        // Putting the old index back must not call this slot again, which would repeat the check
        // and its notice.
        const QSignalBlocker blocker(m_pUi->comboBoxWeek);
        m_pUi->comboBoxWeek->setCurrentIndex(m_shownIndex);
        m_loading = false;
        return;
    }
    // All days starts from Sunday's sections; the other days keep their own until a row changes or
    // OK is pressed.
    const int day = index == AllDays ? 0 : index;
    loadDay(day);
    m_shownIndex = index;
    if (index != AllDays) {
        for (int s = 0; s < Sections; ++s) {
            const tagTulmo_TimeSection &section = m_workSheet.sections[day][s];
            qCDebug(lcDevices) << "Week:" << day << "Time Section:" << s << "Enable:" << section.enable
                               << "StartHour:" << section.startHour << "StartMinter:" << section.startMinute
                               << "EndHour:" << section.endHour << "EndMinter" << section.endMinute;
        }
    }
    m_loading = false;
    update();
}

// Shows the sheet's values as they are, even out of range. setText also clears each edit's
// modified flag, by which checkFields tells typed times from loaded ones.
void CAlarmPeriod::loadDay(int day)
{
    for (int s = 0; s < Sections; ++s) {
        const tagTulmo_TimeSection &section = m_workSheet.sections[day][s];
        m_checks[s]->setChecked(section.enable != 0);
        const int values[kEditsPerSection] = {section.startHour, section.startMinute, section.endHour,
                                              section.endMinute};
        for (int j = 0; j < kEditsPerSection; ++j)
            m_edits[s * kEditsPerSection + j]->setText(QString::number(values[j]));
    }
}

// The sheet takes each change at once, in its bounds, for the time line; the edits keep what was
// typed (an hour of 25 made 24 would lose the minutes beside it), and OK refuses a time out of
// the day.
void CAlarmPeriod::onTimeChanged(const QString &)
{
    if (m_loading)
        return;
    storeRows(false);
    update();
}

void CAlarmPeriod::onTimeEditFinished()
{
    if (m_loading)
        return;
    storeRows(false);
    update();
}

int CAlarmPeriod::editValue(int index) const
{
    return m_edits[index]->text().toInt(); // no number reads as 0
}

// An edit's time in the sheet's bounds: no number or below 0 is 0, an hour at most 24, a minute
// at most 59, and none beside an hour of 24.
int CAlarmPeriod::normalisedValue(int index) const
{
    const int value = editValue(index);
    if (value < 0)
        return 0;
    if (isHourEdit(index))
        return qMin(value, 24);
    // The edit before a minute is its hour. Typed 24 and 30 are stored as 24:00, or 1440 minutes,
    // so no stored time passes the end of the day.
    return editValue(index - 1) >= 24 ? 0 : qMin(value, 59);
}

// Writes all six sections, hidden ones included, to the shown day, or to all seven days under All
// days. With enableOnly the times are left alone, so ticking a box does not clamp an odd time that
// came from a device.
void CAlarmPeriod::storeRows(bool enableOnly)
{
    const int index = m_pUi->comboBoxWeek->currentIndex();
    if (index < 0)
        return;
    const int first = index == AllDays ? 0 : index;
    const int last = index == AllDays ? Days - 1 : index;
    for (int day = first; day <= last; ++day) {
        for (int s = 0; s < Sections; ++s) {
            tagTulmo_TimeSection &section = m_workSheet.sections[day][s];
            section.enable = m_checks[s]->isChecked() ? 1 : 0;
            if (enableOnly)
                continue;
            const int base = s * kEditsPerSection;
            section.startHour = normalisedValue(base);
            section.startMinute = normalisedValue(base + 1);
            section.endHour = normalisedValue(base + 2);
            section.endMinute = normalisedValue(base + 3);
        }
    }
}

void CAlarmPeriod::onTimeStateChanged(int)
{
    if (m_loading)
        return;
    storeRows(true);
    update();
}

// Compares ticked sections only, hidden ones included. 22:00 to 6:00 gives 1320 > 360 and fails,
// so a period across midnight needs two sections; equal times pass.
bool CAlarmPeriod::CheckTime() const
{
    for (int s = 0; s < Sections; ++s) {
        if (!m_checks[s]->isChecked())
            continue;
        const int base = s * kEditsPerSection;
        const int start = normalisedValue(base) * 60 + normalisedValue(base + 1);
        const int end = normalisedValue(base + 2) * 60 + normalisedValue(base + 3);
        if (start > end)
            return false;
    }
    return true;
}

bool CAlarmPeriod::checkFields() const
{
    if (!m_numbers.check())
        return false;
    // 24:00 ends the day: an hour of 24 takes no minutes.
    for (int i = 0; i < m_edits.size(); i += 2) {
        QLineEdit *hour = m_edits[i];
        QLineEdit *minute = m_edits[i + 1];
        // Only a visible pair the operator has typed in is refused; a loaded 24:30 does not block
        // OK or a change of day. An empty minute reads as 0 and passes this test.
        if (!(hour->isModified() || minute->isModified()) || !minute->isVisibleTo(this) || editValue(i) != 24
            || editValue(i + 1) == 0)
            continue;
        FancyMessageBox::showMessage(tr("%1: enter 0 with the hour 24.").arg(m_numbers.nameOf(minute)));
        minute->setFocus(Qt::OtherFocusReason);
        minute->selectAll();
        return false;
    }
    return true;
}

void CAlarmPeriod::onbtnOK()
{
    // The times checked and taken are the ones shown.
    if (!checkFields())
        return;
    if (!CheckTime()) {
        FancyMessageBox::showMessage(tr("begin time bigger than the end time"));
        return;
    }
    // If All days was chosen and no row touched, Monday to Saturday still hold their own times;
    // here they take Sunday's visible sections.
    if (m_pUi->comboBoxWeek->currentIndex() == AllDays) {
        for (int day = 1; day < Days; ++day) {
            for (int s = 0; s < kShownSections; ++s) {
                const tagTulmo_TimeSection &from = m_workSheet.sections[0][s];
                tagTulmo_TimeSection &to = m_workSheet.sections[day][s];
                to.enable = from.enable;
                to.startHour = from.startHour;
                to.startMinute = from.startMinute;
                to.endHour = from.endHour;
                to.endMinute = from.endMinute;
            }
        }
    }
    accept();
    emit getAlarmPeriod();
}

void CAlarmPeriod::onbtnCancel()
{
    // m_workSheet is public and already holds every edit, so it is put back before closing. No
    // getAlarmPeriod follows.
    m_workSheet = m_workSheetBackup;
    close();
}

void CAlarmPeriod::showEvent(QShowEvent *event)
{
    CBoxDialog::showEvent(event);
    paintTimePeriod();
}

void CAlarmPeriod::paintTimePeriod()
{
    const QRect area = m_pUi->widgetTimeLine->geometry();
    m_left = area.x();
    m_right = area.x() + area.width();
    m_top = area.y();
    m_bottom = area.y() + area.height();
    m_width = area.width();
    // Whole-pixel division leaves a remainder, which the last row and column absorb because their
    // outer lines are set to the edge: a height of 150 gives six rows of 21 and a last one of 24.
    // Each of the 12 columns stands for two hours.
    const int rowHeight = area.height() / Days;
    const int columnWidth = area.width() / 12;
    for (int i = 0; i < 7; ++i)
        m_rowLines[i] = m_top + i * rowHeight;
    m_rowLines[7] = m_bottom;
    for (int j = 0; j < 12; ++j)
        m_columnLines[j] = m_left + j * columnWidth;
    m_columnLines[12] = m_right;
}

void CAlarmPeriod::paintEvent(QPaintEvent *event)
{
    CBoxDialog::paintEvent(event);
    qCDebug(lcDevices) << "calarmperiod::paintevent()";
    QPainter painter(this);
    paintTimeLine(painter);
}

void CAlarmPeriod::paintTimeLine(QPainter &painter) const
{
    if (m_width <= 0)
        return; // not shown yet
    painter.fillRect(QRect(QPoint(m_left, m_top), QPoint(m_right, m_bottom)), QColor(255, 255, 255));

    const QColor green(0, 128, 0);
    for (int day = 0; day < Days; ++day) {
        const int rowTop = m_rowLines[day] + 1;
        const int rowBottom = m_rowLines[day + 1] - 1;
        for (int s = 0; s < Sections; ++s) {
            const tagTulmo_TimeSection &section = m_workSheet.sections[day][s];
            if (section.enable == 0)
                continue;
            // With a width of 720, 6:30 is 390 minutes and lands 720 * 390 / 1440 = 195 pixels
            // from the left. Dividing first would give 0 for any time before 24:00.
            qint64 x1 = m_left + m_width * minutesOfDay(section.startHour, section.startMinute) / kMinutesPerDay;
            qint64 x2 = m_left + m_width * minutesOfDay(section.endHour, section.endMinute) / kMinutesPerDay;
            if (x2 < x1)
                continue;
            // Out-of-day times from a device stay inside the time line.
            x2 = std::min<qint64>(x2, m_right);
            x1 = std::max<qint64>(x1, m_left);
            // A section from 30:00 to 40:00 has its end cut to the right edge while its begin lies
            // beyond it, so nothing is drawn.
            if (x1 > x2)
                continue;
            painter.fillRect(QRect(QPoint(int(x1), rowTop), QPoint(int(x2), rowBottom)), green);
        }
    }

    // Lines and ticks come after the green bars so that the bars cannot cover them.
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    for (int y : m_rowLines)
        painter.drawLine(m_left, y, m_right, y);
    painter.drawLine(m_left, m_top, m_left, m_bottom);
    for (int day = 0; day < Days; ++day) {
        for (int j = 1; j < 12; ++j)
            painter.drawLine(m_columnLines[j], m_rowLines[day], m_columnLines[j], m_rowLines[day] + kTickLength);
    }
    painter.drawLine(m_right, m_top, m_right, m_bottom);
}

// The meta-object goes with this file's object, so a test may build the editor from its own
// sanitized sources beside the library.
#include "moc_CAlarmPeriod.cpp"
