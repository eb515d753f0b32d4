// The period editor of a record-plan week: the day it edits, filling the six rows from the
// week and writing them back, the copy onto ticked days, "All Week", OK and Cancel.
#include <QCheckBox>
#include <QTest>
#include <QTimeEdit>
#include <cstring>
#include <gtest/gtest.h>

#include "client/CRecordPlanPeriodWidget.h"

namespace {

// Index d is the day index used throughout: it picks the check box here, the entry in the week's
// days array and the day given to the dialog, so the order must stay Sunday = 0 to Saturday = 6.
const char *const kDays[7] = {"checkBoxSunday",   "checkBoxMonday", "checkBoxTuesday", "checkBoxWednesday",
                              "checkBoxThursday", "checkBoxFriday", "checkBoxSaturday"};

class RecordPlanPeriodDialogTest : public ::testing::Test
{
protected:
    // Zeroing the whole struct also settles its padding bytes, which matters because the tests
    // compare days and whole weeks with memcmp.
    void SetUp() override { std::memset(&m_week, 0, sizeof m_week); }

    // Finds a child by type and object name at any depth, so the tests depend on the dialog's
    // object names. A miss fails the test with the name in the message and returns null.
    template <typename T>
    static T *part(QWidget *dialog, const QString &name)
    {
        T *found = dialog->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    static QCheckBox *day(QWidget *dialog, int d) { return part<QCheckBox>(dialog, kDays[d]); }
    static QCheckBox *kind(QWidget *dialog, const char *family, int row)
    {
        // Rows count from 1, and the family must be spelled as in the object name: "Montion" and
        // row 2 give checkBoxMontion_2.
        return part<QCheckBox>(dialog, QStringLiteral("checkBox%1_%2").arg(family).arg(row));
    }
    static QTimeEdit *time(QWidget *dialog, const char *which, int row)
    {
        return part<QTimeEdit>(dialog, QStringLiteral("timeEdit%1Time_%2").arg(which).arg(row));
    }

    tagTulmo_RecordPlanTime m_week;
};

TEST_F(RecordPlanPeriodDialogTest, TheEditedDayIsTickedAndCannotBeUnticked)
{
    const struct
    {
        // Days 7 and -1 lie just outside the week: the dialog must still open, with no box ticked
        // and all seven enabled.
        int day;
        int ticked; // -1: none
    } cases[] = {{3, 3}, {0, 0}, {6, 6}, {7, -1}, {-1, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day);
        CRecordPlanPeriodWidget dialog(&m_week, c.day);
        EXPECT_EQ(dialog.windowTitle(), "Record Plan Time");
        EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
        for (int d = 0; d < 7; ++d) {
            EXPECT_EQ(day(&dialog, d)->isChecked(), d == c.ticked) << kDays[d];
            EXPECT_EQ(day(&dialog, d)->isEnabled(), d != c.ticked) << kDays[d];
        }
    }
}

TEST_F(RecordPlanPeriodDialogTest, RowsShowAndStoreTheirPeriod)
{
    // Each case runs stored period, what the row shows, what is entered, what is saved. Kinds are
    // bits: Normal 4, Smart alert 2, Alarm 1, so all three give 7. Times are seconds since
    // midnight: 23:59:59 is 86399, and 18:00 to 06:00 is saved as 64800 and 21600, neither swapped
    // nor refused.
    const struct
    {
        const char *name;
        Tulmo_RecordPeriod stored;
        QTime shownStart, shownEnd;
        bool shown[3]; // Normal, Smart alert, Alarm
        QTime start, end;
        bool ticks[3];
        Tulmo_RecordPeriod saved;
    } cases[] = {
        {"normal over the whole day", {4, 0, 86399}, QTime(0, 0), QTime(23, 59, 59), {true, false, false},
         QTime(0, 0), QTime(23, 59, 59), {true, false, false}, {4, 0, 86399}},
        {"no kind stores 0", {0, 3600, 7200}, QTime(1, 0), QTime(2, 0), {false, false, false}, QTime(1, 0),
         QTime(2, 0), {false, false, false}, {0, 3600, 7200}},
        {"all three store 7", {2, 60, 120}, QTime(0, 1), QTime(0, 2), {false, true, false}, QTime(0, 1),
         QTime(0, 2), {true, true, true}, {7, 60, 120}},
        {"an end before the start is kept", {1, 0, 0}, QTime(0, 0), QTime(0, 0), {false, false, true},
         QTime(18, 0), QTime(6, 0), {false, false, true}, {1, 64800, 21600}},
    };
    for (int row = 1; row <= 6; ++row) {
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << ", row " << row);
            // Clears the period left by the previous row, so that one period alone is set in each
            // round.
            std::memset(&m_week, 0, sizeof m_week);
            // Rows are 1-based and periods 0-based: row 6 edits periods[5] of Tuesday.
            m_week.days[2].periods[row - 1] = c.stored;
            CRecordPlanPeriodWidget dialog(&m_week, 2);
            dialog.show(); // the show fills the rows
            EXPECT_EQ(time(&dialog, "Start", row)->time(), c.shownStart);
            EXPECT_EQ(time(&dialog, "End", row)->time(), c.shownEnd);
            EXPECT_EQ(kind(&dialog, "Normal", row)->isChecked(), c.shown[0]);
            EXPECT_EQ(kind(&dialog, "Montion", row)->isChecked(), c.shown[1]);
            EXPECT_EQ(kind(&dialog, "Alarm", row)->isChecked(), c.shown[2]);

            time(&dialog, "Start", row)->setTime(c.start);
            time(&dialog, "End", row)->setTime(c.end);
            kind(&dialog, "Normal", row)->setChecked(c.ticks[0]);
            kind(&dialog, "Montion", row)->setChecked(c.ticks[1]);
            kind(&dialog, "Alarm", row)->setChecked(c.ticks[2]);
            // The slot is called directly on a dialog opened with show(), so no modal loop blocks
            // the test.
            dialog.onBtnOK();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            tagTulmo_RecordPlanTime out;
            EXPECT_EQ(dialog.getInfo(&out), 1);
            const Tulmo_RecordPeriod &p = out.days[2].periods[row - 1];
            EXPECT_EQ(p.kinds, c.saved.kinds);
            EXPECT_EQ(p.start, c.saved.start);
            EXPECT_EQ(p.end, c.saved.end);
            // No other day was ticked: they are as they came.
            EXPECT_EQ(std::memcmp(&out.days[3], &m_week.days[3], sizeof out.days[3]), 0);
        }
    }
}

TEST_F(RecordPlanPeriodDialogTest, AllWeekTicksTheOthersAndOkCopiesOnlyOntoTickedDays)
{
    // A value unlike the zeroed days shows whether the copy takes the whole day record or only its
    // periods.
    m_week.days[4].dayWord = 77;
    m_week.days[4].periods[0] = {4, 100, 200};
    m_week.days[5].periods[1] = {1, 300, 400}; // Friday's own, kept when Friday is unticked
    CRecordPlanPeriodWidget dialog(&m_week, 4);
    dialog.show();
    auto *allWeek = part<QCheckBox>(&dialog, "checkBoxAllWeek");

    allWeek->setChecked(true);
    for (int d = 0; d < 7; ++d)
        EXPECT_TRUE(day(&dialog, d)->isChecked()) << kDays[d];
    // Clearing "All Week" unticks the other days, but the edited Thursday stays ticked. setChecked
    // emits no clicked signal, so the dialog has to follow the change of state.
    allWeek->setChecked(false);
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(day(&dialog, d)->isChecked(), d == 4) << kDays[d];

    allWeek->setChecked(true);
    // "All Week" stays ticked after Friday is unticked, so OK must go by the day boxes and not by
    // "All Week".
    day(&dialog, 5)->setChecked(false);
    EXPECT_TRUE(allWeek->isChecked());
    dialog.onBtnOK();
    tagTulmo_RecordPlanTime out;
    dialog.getInfo(&out);
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(kDays[d]);
        const Tulmo_RecordPlanDay &expected = d == 5 ? m_week.days[5] : m_week.days[4];
        EXPECT_EQ(std::memcmp(&out.days[d], &expected, sizeof expected), 0);
    }
    EXPECT_EQ(out.days[0].dayWord, 77) << "the day's word travels with it";
}

TEST_F(RecordPlanPeriodDialogTest, CancelLeavesTheWeekAsItWas)
{
    m_week.days[1].periods[0] = {4, 0, 86399};
    // Taken before the dialog exists, so any write to the caller's week shows up in the comparison
    // at the end.
    const tagTulmo_RecordPlanTime before = m_week;
    CRecordPlanPeriodWidget dialog(&m_week, 1);
    dialog.show();
    // The three edits cover a kind, a time and the copy onto other days; none may survive Cancel.
    kind(&dialog, "Alarm", 1)->setChecked(true);
    time(&dialog, "Start", 1)->setTime(QTime(5, 0));
    part<QCheckBox>(&dialog, "checkBoxAllWeek")->setChecked(true);
    dialog.onBtnCancel();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // A QDialog's result is Rejected from the start, so it is the hidden window that shows Cancel
    // closed it.
    EXPECT_FALSE(dialog.isVisible());
    tagTulmo_RecordPlanTime out;
    dialog.getInfo(&out);
    // Both sides are checked: the week the dialog hands out and the one it was given.
    EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0);
    EXPECT_EQ(std::memcmp(&m_week, &before, sizeof m_week), 0);
}

} // namespace
