#include "CDSTSettingDlg.h"

#include <QDate>

#include "ui_CDSTSettingDlg.h"

namespace {

const char *const kMonths[] = {
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "January"),   QT_TRANSLATE_NOOP("CDSTSettingDlg", "February"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "March"),     QT_TRANSLATE_NOOP("CDSTSettingDlg", "April"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "May"),       QT_TRANSLATE_NOOP("CDSTSettingDlg", "June"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "July"),      QT_TRANSLATE_NOOP("CDSTSettingDlg", "August"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "September"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "October"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "November"),  QT_TRANSLATE_NOOP("CDSTSettingDlg", "December"),
};
const char *const kOrdinals[] = {
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "First"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "Second"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Third"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "Fourth"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Last"),
};
const char *const kWeekdays[] = {
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Sunday"),   QT_TRANSLATE_NOOP("CDSTSettingDlg", "Monday"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Tuesday"),  QT_TRANSLATE_NOOP("CDSTSettingDlg", "Wednesday"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Thursday"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "Friday"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Saturday"),
};

// Item data: month and ordinal are the position plus 1, the weekday the position itself.
template <size_t N>
void fill(QComboBox *box, const char *const (&texts)[N], int firstValue)
{
    for (size_t i = 0; i < N; ++i)
        box->addItem(CDSTSettingDlg::tr(texts[i]), int(i) + firstValue);
}

QDate dateOf(const tagTulmo_DSTPoint &point, int fallbackMonth)
{
    const QDate date(point.year, point.month, point.day == 0 ? 1 : point.day);
    return date.isValid() ? date : QDate(QDate::currentDate().year(), fallbackMonth, 1);
}

int weekdayPosition(int day)
{
    return day > 6 ? 6 : day;
}

// A box left without a selection keeps the stored value: writing 0 would give the device a
// month or an occurrence that does not exist.
void takeIndex(const QComboBox *box, int offset, int *field)
{
    if (box->currentIndex() >= 0)
        *field = box->currentIndex() + offset;
}

} // namespace

CDSTSettingDlg::CDSTSettingDlg(QWidget *parent)
    : CBoxDialog(parent)
    , m_pUi(new Ui::CDSTSettingDlg)
{
    m_pUi->setupUi(this);
    setObjectName(boxObjectName("CDSTSettingDlg"));
    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &QDialog::accept);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_pUi->radioButtonWeek, &QRadioButton::toggled, this, &CDSTSettingDlg::onSelectWeek);
    for (QComboBox *box : {m_pUi->comboBoxMonthBegin, m_pUi->comboBoxMonthEnd})
        fill(box, kMonths, 1);
    for (QComboBox *box : {m_pUi->comboBoxIndexBegin, m_pUi->comboBoxIndexEnd})
        fill(box, kOrdinals, 1);
    for (QComboBox *box : {m_pUi->comboBoxWeekBegin, m_pUi->comboBoxWeekEnd})
        fill(box, kWeekdays, 0);
    m_pUi->timeEditBegin->setDisplayFormat(QStringLiteral("hh:mm"));
    m_pUi->timeEditEnd->setDisplayFormat(QStringLiteral("hh:mm"));
    m_pUi->toolButtonOK->setObjectName(QStringLiteral("NormalControlButton"));
    m_pUi->toolButtonCancel->setObjectName(QStringLiteral("NormalControlButton"));
}

CDSTSettingDlg::~CDSTSettingDlg()
{
    delete m_pUi;
}

void CDSTSettingDlg::initWithDst(tagTulmo_DSTPoint *begin, tagTulmo_DSTPoint *end)
{
    if (!begin || !end)
        return;
    m_begin = *begin;
    m_end = *end;
    const bool week = m_begin.week != 0;
    if (week)
        m_pUi->radioButtonWeek->setChecked(true);
    else
        m_pUi->radioButtonDate->setChecked(true);
    m_pUi->dateEditBegin->setVisible(!week);
    m_pUi->dateEditEnd->setVisible(!week);
    for (QWidget *box : {m_pUi->comboBoxMonthBegin, m_pUi->comboBoxIndexBegin, m_pUi->comboBoxWeekBegin,
                         m_pUi->comboBoxMonthEnd, m_pUi->comboBoxIndexEnd, m_pUi->comboBoxWeekEnd})
        box->setVisible(week);
    m_pUi->comboBoxMonthBegin->setCurrentIndex(m_begin.month - 1);
    m_pUi->comboBoxMonthEnd->setCurrentIndex(m_end.month - 1);
    if (week) {
        m_pUi->comboBoxIndexBegin->setCurrentIndex(m_begin.week - 1);
        m_pUi->comboBoxIndexEnd->setCurrentIndex(m_end.week - 1);
        m_pUi->comboBoxWeekBegin->setCurrentIndex(weekdayPosition(m_begin.day));
        m_pUi->comboBoxWeekEnd->setCurrentIndex(weekdayPosition(m_end.day));
    }
    showDates();
    m_pUi->timeEditBegin->setTime(QTime(m_begin.hour, m_begin.minute, 0));
    m_pUi->timeEditEnd->setTime(QTime(m_end.hour, m_end.minute, 0));
}

void CDSTSettingDlg::showDates()
{
    m_pUi->dateEditBegin->setDate(dateOf(m_begin, 5));
    m_pUi->dateEditEnd->setDate(dateOf(m_end, 10));
}

void CDSTSettingDlg::getDst(tagTulmo_DSTPoint *begin, tagTulmo_DSTPoint *end)
{
    if (!begin || !end)
        return;
    *begin = m_begin;
    *end = m_end;
}

void CDSTSettingDlg::onSelectWeek(bool week)
{
    m_pUi->dateEditBegin->setVisible(!week);
    m_pUi->dateEditEnd->setVisible(!week);
    for (QWidget *box : {m_pUi->comboBoxMonthBegin, m_pUi->comboBoxIndexBegin, m_pUi->comboBoxWeekBegin,
                         m_pUi->comboBoxMonthEnd, m_pUi->comboBoxIndexEnd, m_pUi->comboBoxWeekEnd})
        box->setVisible(week);
    if (week) {
        m_pUi->comboBoxWeekBegin->setCurrentIndex(weekdayPosition(m_begin.day));
        m_pUi->comboBoxWeekEnd->setCurrentIndex(weekdayPosition(m_end.day));
    }
    showDates();
}

void CDSTSettingDlg::onSaveConfig()
{
    const bool week = m_pUi->radioButtonWeek->isChecked();
    const struct
    {
        tagTulmo_DSTPoint *point;
        QComboBox *month;
        QComboBox *ordinal;
        QComboBox *weekday;
        QDateEdit *date;
        QTimeEdit *time;
    } sides[] = {
        {&m_begin, m_pUi->comboBoxMonthBegin, m_pUi->comboBoxIndexBegin, m_pUi->comboBoxWeekBegin,
         m_pUi->dateEditBegin, m_pUi->timeEditBegin},
        {&m_end, m_pUi->comboBoxMonthEnd, m_pUi->comboBoxIndexEnd, m_pUi->comboBoxWeekEnd, m_pUi->dateEditEnd,
         m_pUi->timeEditEnd},
    };
    for (const auto &side : sides) {
        tagTulmo_DSTPoint &p = *side.point;
        if (week) {
            takeIndex(side.month, 1, &p.month);
            takeIndex(side.ordinal, 1, &p.week);
            takeIndex(side.weekday, 0, &p.day);
        } else {
            p.month = side.date->date().month();
            p.week = 0;
            p.day = side.date->date().day();
        }
        p.year = side.date->date().year();
        p.hour = side.time->time().hour();
        p.minute = side.time->time().minute();
    }
    accept();
}
