// The daylight-saving dialog shows two points by week or by date and gives them back.
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include "devconfig/system/CDSTSettingDlg.h"
#include "ui_CDSTSettingDlg.h"

bool operator==(const tagTulmo_DSTPoint &a, const tagTulmo_DSTPoint &b)
{
    return a.year == b.year && a.month == b.month && a.week == b.week && a.day == b.day && a.hour == b.hour
        && a.minute == b.minute;
}

std::ostream &operator<<(std::ostream &out, const tagTulmo_DSTPoint &p)
{
    return out << p.year << "-" << p.month << " w" << p.week << " d" << p.day << " " << p.hour << ":" << p.minute;
}

namespace {

struct Saved
{
    tagTulmo_DSTPoint begin;
    tagTulmo_DSTPoint end;
};

Saved saveUnchanged(CDSTSettingDlg &dialog)
{
    Saved out{};
    dialog.onSaveConfig();
    dialog.getDst(&out.begin, &out.end);
    return out;
}

} // namespace

TEST(DstDialogTest, WeekRuleShowsItsBoxesAndRoundTrips)
{
    tagTulmo_DSTPoint begin{2024, 3, 2, 0, 2, 0};
    tagTulmo_DSTPoint end{2024, 10, 5, 0, 3, 0};
    CDSTSettingDlg dialog;
    dialog.initWithDst(&begin, &end);
    Ui::CDSTSettingDlg *ui = dialog.form();
    EXPECT_EQ(dialog.objectName(), QStringLiteral("BoxDialog_CDSTSettingDlg"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DST Setting"));
    EXPECT_TRUE(ui->radioButtonWeek->isChecked());
    EXPECT_EQ(ui->comboBoxMonthBegin->currentText(), QStringLiteral("March"));
    EXPECT_EQ(ui->comboBoxIndexBegin->currentText(), QStringLiteral("Second"));
    EXPECT_EQ(ui->comboBoxWeekBegin->currentText(), QStringLiteral("Sunday"));
    EXPECT_EQ(ui->comboBoxMonthEnd->currentText(), QStringLiteral("October"));
    EXPECT_EQ(ui->comboBoxIndexEnd->currentText(), QStringLiteral("Last"));
    EXPECT_EQ(ui->timeEditBegin->time(), QTime(2, 0));
    EXPECT_EQ(ui->timeEditEnd->time(), QTime(3, 0));
    EXPECT_TRUE(ui->dateEditBegin->isHidden());
    EXPECT_FALSE(ui->comboBoxWeekEnd->isHidden());
    const Saved saved = saveUnchanged(dialog);
    EXPECT_EQ(saved.begin, begin) << "the year comes back from the hidden date field";
    EXPECT_EQ(saved.end, end);
}

TEST(DstDialogTest, DateRuleAndItsFallbacks)
{
    const int thisYear = QDate::currentDate().year();
    struct Case
    {
        const char *name;
        tagTulmo_DSTPoint begin;
        tagTulmo_DSTPoint end;
        QDate beginShown;
        QDate endShown;
    };
    const Case cases[] = {
        {"day 0 is the first", {2024, 4, 0, 0, 1, 30}, {2024, 9, 0, 15, 2, 0}, QDate(2024, 4, 1), QDate(2024, 9, 15)},
        {"invalid dates fall back", {2024, 0, 0, 5, 1, 0}, {2024, 13, 0, 5, 1, 0}, QDate(thisYear, 5, 1),
         QDate(thisYear, 10, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tagTulmo_DSTPoint begin = c.begin;
        tagTulmo_DSTPoint end = c.end;
        CDSTSettingDlg dialog;
        dialog.initWithDst(&begin, &end);
        EXPECT_TRUE(dialog.form()->radioButtonDate->isChecked());
        EXPECT_TRUE(dialog.form()->comboBoxMonthBegin->isHidden());
        EXPECT_EQ(dialog.form()->dateEditBegin->date(), c.beginShown);
        EXPECT_EQ(dialog.form()->dateEditEnd->date(), c.endShown);
        const Saved saved = saveUnchanged(dialog);
        EXPECT_EQ(saved.begin.month, c.beginShown.month());
        EXPECT_EQ(saved.begin.day, c.beginShown.day());
        EXPECT_EQ(saved.begin.year, c.beginShown.year());
        EXPECT_EQ(saved.end.day, c.endShown.day());
        EXPECT_EQ(saved.begin.week, 0);
        EXPECT_EQ(saved.end.week, 0);
    }
}

TEST(DstDialogTest, BeginDecidesTheModeForBothPoints)
{
    tagTulmo_DSTPoint begin{2024, 3, 0, 10, 2, 0};
    tagTulmo_DSTPoint end{2024, 10, 3, 0, 3, 0};
    CDSTSettingDlg dialog;
    dialog.initWithDst(&begin, &end);
    EXPECT_TRUE(dialog.form()->radioButtonDate->isChecked());
    const Saved saved = saveUnchanged(dialog);
    EXPECT_EQ(saved.end.week, 0) << "date mode writes week 0 for the end point too";
}

TEST(DstDialogTest, WeekdayAboveSixIsSaturdayAndSwitchingRestoresTheStoredDays)
{
    tagTulmo_DSTPoint begin{2024, 3, 5, 9, 2, 0};
    tagTulmo_DSTPoint end{2024, 10, 5, 1, 3, 0};
    CDSTSettingDlg dialog;
    dialog.initWithDst(&begin, &end);
    Ui::CDSTSettingDlg *ui = dialog.form();
    EXPECT_EQ(ui->comboBoxWeekBegin->currentText(), QStringLiteral("Saturday"));
    ui->comboBoxWeekEnd->setCurrentIndex(4);
    ui->radioButtonDate->setChecked(true);
    EXPECT_FALSE(ui->dateEditBegin->isHidden());
    ui->radioButtonWeek->setChecked(true);
    EXPECT_EQ(ui->comboBoxWeekEnd->currentIndex(), 1) << "the stored weekday comes back";
    const Saved saved = saveUnchanged(dialog);
    EXPECT_EQ(saved.begin.day, 6);
}

TEST(DstDialogTest, BoxWithoutSelectionKeepsTheStoredField)
{
    tagTulmo_DSTPoint begin{2024, 14, 7, 0, 2, 0};
    tagTulmo_DSTPoint end{2024, 10, 5, 0, 3, 0};
    CDSTSettingDlg dialog;
    dialog.initWithDst(&begin, &end);
    EXPECT_EQ(dialog.form()->comboBoxMonthBegin->currentIndex(), -1);
    EXPECT_EQ(dialog.form()->comboBoxIndexBegin->currentIndex(), -1);
    const Saved saved = saveUnchanged(dialog);
    EXPECT_EQ(saved.begin.month, 14) << "never 0, a month no device knows";
    EXPECT_EQ(saved.begin.week, 7);
}

TEST(DstDialogTest, CancelAndNullPointersLeavePointsAlone)
{
    tagTulmo_DSTPoint begin{2024, 3, 2, 0, 2, 0};
    tagTulmo_DSTPoint end{2024, 10, 5, 0, 3, 0};
    const tagTulmo_DSTPoint beginBefore = begin;
    CDSTSettingDlg dialog;
    dialog.initWithDst(&begin, nullptr);
    dialog.initWithDst(&begin, &end);
    dialog.form()->comboBoxMonthBegin->setCurrentIndex(6);
    dialog.form()->toolButtonCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.getDst(&begin, nullptr);
    EXPECT_EQ(begin, beginBefore);
}
