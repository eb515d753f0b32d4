/*
 * Edits one day of a week held in m_week, which the constructor copies from the caller. Showing
 * the dialog loads the day into the six rows of edits and boxes; OK writes the rows back, copies
 * the day onto the other ticked days and accepts. The caller then fetches the result with getInfo.
 * A cancelled dialog leaves m_week as it was passed in.
 */
#include "CRecordPlanPeriodWidget.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTime>
#include <cstring>

#include "ui_CRecordPlanPeriodWidget.h"

namespace {

// Bits of a period's kinds, so one period can hold several: normal with alarm is 5.
constexpr int kNormal = 4;
constexpr int kSmartAlert = 2;
constexpr int kAlarm = 1;
constexpr int kTitleBand = 35;

// Expects 0 to 86399: 3725 becomes 01:02:05, while 86400 would give hour 24, which is no valid
// QTime.
QTime timeOf(int seconds)
{
    return QTime(seconds / 3600, seconds / 60 % 60, seconds % 60);
}

int secondsOf(const QTime &time)
{
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

// A partly checked box counts as ticked too.
bool ticked(const QCheckBox *box)
{
    return box->checkState() > Qt::Unchecked;
}

} // namespace

CRecordPlanPeriodWidget::CRecordPlanPeriodWidget(tagTulmo_RecordPlanTime *week, int day, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(new Ui::CRecordPlanPeriodWidget)
    , m_nDay(day)
{
    // Without a week the dialog starts from zeros: periods from 00:00 to 00:00 with no kinds.
    if (week)
        std::memcpy(&m_week, week, sizeof m_week);
    else
        std::memset(&m_week, 0, sizeof m_week);
    ui->setupUi(this);
    setWindowTitle(tr("Record Plan Time"));

    // The lists are indexed by period, so entry p of each must belong to the same row of the form.
    m_startEdits = {ui->timeEditStartTime_1, ui->timeEditStartTime_2, ui->timeEditStartTime_3,
                    ui->timeEditStartTime_4, ui->timeEditStartTime_5, ui->timeEditStartTime_6};
    m_endEdits = {ui->timeEditEndTime_1, ui->timeEditEndTime_2, ui->timeEditEndTime_3,
                  ui->timeEditEndTime_4, ui->timeEditEndTime_5, ui->timeEditEndTime_6};
    m_normalBoxes = {ui->checkBoxNormal_1, ui->checkBoxNormal_2, ui->checkBoxNormal_3,
                     ui->checkBoxNormal_4, ui->checkBoxNormal_5, ui->checkBoxNormal_6};
    m_motionBoxes = {ui->checkBoxMontion_1, ui->checkBoxMontion_2, ui->checkBoxMontion_3,
                     ui->checkBoxMontion_4, ui->checkBoxMontion_5, ui->checkBoxMontion_6};
    m_alarmBoxes = {ui->checkBoxAlarm_1, ui->checkBoxAlarm_2, ui->checkBoxAlarm_3,
                    ui->checkBoxAlarm_4, ui->checkBoxAlarm_5, ui->checkBoxAlarm_6};
    m_dayBoxes = {ui->checkBoxSunday, ui->checkBoxMonday, ui->checkBoxTuesday, ui->checkBoxWednesday,
                  ui->checkBoxThursday, ui->checkBoxFriday, ui->checkBoxSaturday};

    // The edited day is ticked and locked, since it is the source of the copy. An index outside 0
    // to 6 locks no box, and iniDlg and onSaveInfo then do nothing.
    if (m_nDay >= 0 && m_nDay < 7) {
        m_dayBoxes.at(m_nDay)->setChecked(true);
        m_dayBoxes.at(m_nDay)->setEnabled(false);
    }
    ui->toolButtonOK->setObjectName(QStringLiteral("CommonToolButton"));
    ui->toolButtonCancel->setObjectName(QStringLiteral("CommonToolButton"));
    connect(ui->toolButtonOK, &QAbstractButton::clicked, this, &CRecordPlanPeriodWidget::onBtnOK);
    connect(ui->toolButtonCancel, &QAbstractButton::clicked, this, &CRecordPlanPeriodWidget::onBtnCancel);
    connect(ui->checkBoxAllWeek, &QCheckBox::stateChanged, this, &CRecordPlanPeriodWidget::onSelectAllWeek);
}

CRecordPlanPeriodWidget::~CRecordPlanPeriodWidget()
{
    delete ui;
}

// Fills the rows before the base class handles the event; showing the dialog again reloads them
// from m_week.
void CRecordPlanPeriodWidget::showEvent(QShowEvent *event)
{
    if (event->type() == QEvent::Show)
        iniDlg();
    QDialog::showEvent(event);
}

void CRecordPlanPeriodWidget::iniDlg()
{
    if (m_nDay < 0 || m_nDay > 6)
        return;
    const Tulmo_RecordPlanDay &day = m_week.days[m_nDay];
    for (int p = 0; p < 6; ++p) {
        const Tulmo_RecordPeriod &period = day.periods[p];
        m_startEdits.at(p)->setTime(timeOf(period.start));
        m_endEdits.at(p)->setTime(timeOf(period.end));
        m_normalBoxes.at(p)->setChecked(period.kinds & kNormal);
        m_motionBoxes.at(p)->setChecked(period.kinds & kSmartAlert);
        m_alarmBoxes.at(p)->setChecked(period.kinds & kAlarm);
    }
}

// Takes the rows as they stand into m_week; the dialog's caller sees them once it calls getInfo.
void CRecordPlanPeriodWidget::onSaveInfo()
{
    if (m_nDay < 0 || m_nDay > 6)
        return;
    Tulmo_RecordPlanDay &day = m_week.days[m_nDay];
    for (int p = 0; p < 6; ++p) {
        Tulmo_RecordPeriod &period = day.periods[p];
        period.start = secondsOf(m_startEdits.at(p)->time());
        period.end = secondsOf(m_endEdits.at(p)->time());
        // The kinds are distinct bits, so adding them equals combining them: normal and smart
        // alert give 4 + 2 = 6.
        period.kinds = (ticked(m_normalBoxes.at(p)) ? kNormal : 0) + (ticked(m_motionBoxes.at(p)) ? kSmartAlert : 0)
                       + (ticked(m_alarmBoxes.at(p)) ? kAlarm : 0);
    }
    for (int j = 0; j < 7; ++j) {
        // The whole day is assigned, so a ticked day loses its own six periods. Days left unticked
        // keep theirs.
        if (j != m_nDay && m_dayBoxes.at(j)->checkState() != Qt::Unchecked)
            m_week.days[j] = day;
    }
}

int CRecordPlanPeriodWidget::getInfo(tagTulmo_RecordPlanTime *out) const
{
    if (out)
        std::memcpy(out, &m_week, sizeof m_week);
    return 1;
}

// Unticking the box clears the other days again; the edited day is passed over and stays ticked.
void CRecordPlanPeriodWidget::onSelectAllWeek(int state)
{
    for (int j = 0; j < 7; ++j) {
        if (j != m_nDay)
            m_dayBoxes.at(j)->setChecked(state > 0);
    }
}

void CRecordPlanPeriodWidget::onBtnOK()
{
    // Must come before accept(), because the caller reads the week as soon as exec() returns.
    onSaveInfo();
    accept();
}

void CRecordPlanPeriodWidget::onBtnCancel()
{
    // Closing a visible QDialog rejects it, so exec() does not return Accepted and the edits stay
    // in the form.
    close();
}

// The window is frameless, so the title bar is painted here from windowTitle().
void CRecordPlanPeriodWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect band(1, 1, width() - 2, kTitleBand);
    // The gradient runs to 65 while the band ends near 35, so just over half of the shading shows.
    QLinearGradient gradient(0, 0, 0, 65);
    gradient.setColorAt(0, QColor(233, 233, 233));
    gradient.setColorAt(1, QColor(158, 158, 158));
    painter.fillRect(band, gradient);
    painter.setOpacity(0.6);
    painter.fillRect(QRect(1, kTitleBand, width() - 2, 3), QColor(Qt::gray));
    // Back to full opacity, or the title would be drawn at 0.6 as well.
    painter.setOpacity(1);
    QFont font;
    font.setPointSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(band, Qt::AlignCenter, windowTitle());
    painter.end();
    QDialog::paintEvent(event);
}

// The mask is a fixed region in widget coordinates, so it is rebuilt for each new size to keep the
// rounded corners.
void CRecordPlanPeriodWidget::resizeEvent(QResizeEvent *event)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 15, 15);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
    QDialog::resizeEvent(event);
}
