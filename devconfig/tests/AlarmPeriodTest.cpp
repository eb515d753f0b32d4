// The week schedule editor on a sheet of known days over pseudo-random bytes: what the rows
// show and store, the begin/end check, the copies of "All days", the three ways out, today's
// day, day switches over rows that fail the check, and the drawn time line.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QValidator>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

#include "ModalAnswerer.h"
#include "TempAppFolder.h"
#include "Typing.h"
#include "core/CProgramClock.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CAlarmPeriod.h"

using tarvik::test::typeText;

namespace {

// Drives the week schedule dialog through its widgets and compares whole sheets afterwards. A test
// hands over a sheet with setTimePeriod, types into rows or ticks them, leaves by OK, Cancel or
// Escape, and holds the dialog's m_workSheet against an expected copy. As the comparison covers
// every int, the random ones too, a write to a wrong day, section or unused field is noticed. The
// program clock is pinned to a Wednesday, which makes that the day a sheet opens on. Refusals are
// read from the shared message box, whose text must be emptied before a step that is to be judged
// by it.
constexpr int kSunday = 0;
constexpr int kMonday = 1;
constexpr int kWednesday = 3;
constexpr int kThursday = 4;
// The day constants count from Sunday as 0 and serve both as index into the sheet's sections and
// as index of the week combo box. This date is a Wednesday, index 3.
const QDate kAWednesday(2024, 5, 15);
const char kRefused[] = "begin time bigger than the end time";

// The order matters: which ^ 1 swaps the hour and the minute of the same time (0 with 1, 2 with
// 3), and field() uses the value as an array index.
enum Field { StartHour, StartMinute, EndHour, EndMinute };

// Writes five of the section's seven ints. The two unused ones keep their random content, which
// lets the tests see whether the dialog touches them.
void setTimes(tagTulmo_TimeSection &section, int enable, int startHour, int startMinute, int endHour, int endMinute)
{
    section.enable = enable;
    section.startHour = startHour;
    section.startMinute = startMinute;
    section.endHour = endHour;
    section.endMinute = endMinute;
}

// Returns a reference into the section, so it is good only as long as the section lives. The array
// follows the order of Field.
int &field(tagTulmo_TimeSection &section, int which)
{
    int *const fields[] = {&section.startHour, &section.startMinute, &section.endHour, &section.endMinute};
    return *fields[which];
}

// Pseudo-random bytes in every field, the unused ones included; Sunday and Wednesday hold
// schedules that the rows can show and that pass the check.
tagTulmo_WorkSheet sheetOnBackground(unsigned seed)
{
    tagTulmo_WorkSheet sheet;
    // The same seed yields the same sheet on every run, so a failure can be repeated.
    std::mt19937 random(seed);
    auto *bytes = reinterpret_cast<unsigned char *>(&sheet);
    for (size_t i = 0; i < sizeof sheet; ++i)
        bytes[i] = static_cast<unsigned char>(random());
    // Sections 0 to 3 are the rows on show, 4 and 5 the hidden ones. Section 1 runs over midnight
    // and passes only because it is not enabled.
    tagTulmo_TimeSection *wednesday = sheet.sections[kWednesday];
    setTimes(wednesday[0], 1, 8, 0, 12, 0);
    setTimes(wednesday[1], 0, 23, 0, 1, 0);
    setTimes(wednesday[2], 7, 13, 30, 17, 45); // any non-zero enable counts
    setTimes(wednesday[3], 0, 0, 0, 0, 0);
    setTimes(wednesday[4], 1, 6, 0, 7, 0);
    setTimes(wednesday[5], 0, 20, 30, 21, 0);
    // Sunday differs from Wednesday in every section, as "All days" shows Sunday and a mix-up of
    // the two must be visible.
    tagTulmo_TimeSection *sunday = sheet.sections[kSunday];
    setTimes(sunday[0], 1, 0, 0, 24, 0);
    setTimes(sunday[1], 1, 9, 15, 9, 45);
    setTimes(sunday[2], 0, 10, 0, 11, 0);
    setTimes(sunday[3], 1, 20, 0, 22, 0);
    setTimes(sunday[4], 1, 1, 0, 2, 0);
    setTimes(sunday[5], 0, 3, 0, 4, 0);
    return sheet;
}

// Where two sheets differ first, for a readable failure; empty when they are equal.
std::string firstDifference(const tagTulmo_WorkSheet &actual, const tagTulmo_WorkSheet &expected)
{
    const char *names[] = {"enable", "start hour", "start minute", "field 12", "end hour", "end minute", "field 24"};
    const int *a = &actual.sections[0][0].enable;
    const int *e = &expected.sections[0][0].enable;
    // A section is 7 ints and a day 6 sections, so 42 ints. For i = 145: 145 / 42 is day 3, 145 /
    // 7 % 6 is section 2, and 145 % 7 = 5 names the end minute.
    for (int i = 0; i < int(sizeof actual / sizeof(int)); ++i) {
        if (a[i] != e[i])
            return "day " + std::to_string(i / 42) + " section " + std::to_string(i / 7 % 6) + " " + names[i % 7]
                + ": " + std::to_string(a[i]) + ", expected " + std::to_string(e[i]);
    }
    return {};
}

// What an edit leaves in the day it is written into: the rows write enable flags as 0 or 1.
void rowsWritten(tagTulmo_WorkSheet &sheet, int day)
{
    // On the sheets used here this turns Wednesday's enable of 7 into 1. An expected sheet needs
    // it as soon as any row of the day was edited, since one edit writes all rows of that day.
    for (tagTulmo_TimeSection &section : sheet.sections[day])
        section.enable = section.enable != 0;
}

// Each test gets a new dialog and sheet, but the clock, the message box and the modal handler
// outlive it and are put in order by SetUp and TearDown.
class AlarmPeriodTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dialog member already exists at this point. Pinning the clock now is early enough
        // because the day is chosen in setTimePeriod.
        CProgramClock::setToday(kAWednesday);
        // The box is a single instance, so the notice of an earlier test would still stand in it.
        FancyMessageBox::Instance()->setText(QString());
        m_sheet = sheetOnBackground(51);
    }
    void TearDown() override
    {
        CProgramClock::reset();
        // A handler may hold a pointer to this fixture and must not stay behind when the fixture
        // goes.
        tarvik::test::ModalAnswerer::instance().setDialogHandler(nullptr);
    }

    Ui::CAlarmPeriod *ui() const { return m_dialog.form(); }
    QLineEdit *edit(int section, int which) const
    {
        // The widget names count rows from 1: edit(0, EndMinute) finds lineEditEndMinter1. Hidden
        // rows are found as well, as findChild does not look at visibility.
        return m_dialog.findChild<QLineEdit *>(
            QStringLiteral("%1%2").arg(which == StartHour ? "lineEditBeginHour"
                                       : which == StartMinute ? "lineEditBeginMinter"
                                       : which == EndHour ? "lineEditEndHour"
                                                          : "lineEditEndMinter")
                .arg(section + 1));
    }
    QCheckBox *check(int section) const
    {
        return m_dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxTime%1").arg(section + 1));
    }
    static QString notice() { return FancyMessageBox::Instance()->text(); }

    // Declared before the dialog, so the folder is there when the dialog is built and still there
    // when it is destroyed.
    tarvik::test::TempAppFolder m_folder;
    tagTulmo_WorkSheet m_sheet;
    CAlarmPeriod m_dialog;
};

} // namespace

// Nothing typed is corrected or clamped. The range is judged when the operator leaves the day or
// presses OK, and both must give the same notice, naming the period and the field.
TEST_F(AlarmPeriodTest, AnEditKeepsWhatIsTypedAndOkRefusesATimeOutOfTheDayByName)
{
    const struct
    {
        const char *name;
        int section;
        int which;
        const char *keys;
        // Differs from the keys where the edit rejects a character: "-5" leaves "5".
        const char *shown;
        const char *notice; // of OK and of a day switch; null: taken
        int focusedWhich;    // the edit the refusal focuses
    } cases[] = {
        {"an hour above 24", 0, EndHour, "25", "25", "Period 1 end hour: enter a number from 0 to 24.", EndHour},
        {"a minute above 59", 0, StartMinute, "75", "75", "Period 1 begin minute: enter a number from 0 to 59.",
         StartMinute},
        {"60 minutes", 2, EndMinute, "60", "60", "Period 3 end minute: enter a number from 0 to 59.", EndMinute},
        {"hour 24 beside 30 minutes", 3, EndHour, "24", "24", "Period 4 end minute: enter 0 with the hour 24.",
         EndMinute},
        {"an emptied edit", 2, StartHour, "", "", "Period 3 begin hour: enter a number from 0 to 24.", StartHour},
        {"a minus sign does not enter", 1, StartHour, "-5", "5", nullptr, 0},
        {"a minute in range", 3, EndMinute, "45", "45", nullptr, 0},
        {"hour 24 with no minutes", 0, EndHour, "24", "24", nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        tagTulmo_WorkSheet sheet = m_sheet;
        // Period 4 becomes 20:30 to 23:30. Typing the hour 24 then gives 24:30, which is refused,
        // while typing the minute 45 gives 23:45, which passes.
        setTimes(sheet.sections[kWednesday][3], 1, 20, 30, 23, 30);
        m_dialog.setTimePeriod(&sheet, true);
        m_dialog.show();
        // Makes the dialog the active window for the typing and the focus check below.
        QApplication::setActiveWindow(&m_dialog);
        QLineEdit *target = edit(c.section, c.which);
        const QString partnerBefore = edit(c.section, c.which ^ 1)->text();
        typeText(target, QString::fromLatin1(c.keys));
        EXPECT_EQ(target->text(), QLatin1String(c.shown)) << "as typed";
        // Sent by hand in place of really leaving the edit; the text must survive this too.
        emit target->editingFinished();
        EXPECT_EQ(target->text(), QLatin1String(c.shown)) << "left";
        EXPECT_EQ(edit(c.section, c.which ^ 1)->text(), partnerBefore) << "the time beside is not touched";

        QSignalSpy confirmed(&m_dialog, &CAlarmPeriod::getAlarmPeriod);
        // Emptied so that the text checked next comes from the day switch.
        FancyMessageBox::Instance()->setText(QString());
        ui()->comboBoxWeek->setCurrentIndex(kSunday);
        if (c.notice) {
            EXPECT_EQ(notice(), QLatin1String(c.notice)) << "day switch";
            EXPECT_EQ(ui()->comboBoxWeek->currentIndex(), kWednesday);
            // Emptied again, or the notice of the day switch would pass for that of OK.
            FancyMessageBox::Instance()->setText(QString());
            ui()->toolButtonOK->click();
            EXPECT_EQ(notice(), QLatin1String(c.notice)) << "OK";
            EXPECT_EQ(confirmed.count(), 0);
            EXPECT_TRUE(m_dialog.isVisible());
            // For 24:30 the focus goes to the minute although the hour was typed, because the
            // minute is what the notice asks to change.
            EXPECT_EQ(m_dialog.focusWidget(), edit(c.section, c.focusedWhich));
            EXPECT_EQ(target->text(), QLatin1String(c.shown)) << "the refusal keeps it";
        } else {
            EXPECT_EQ(ui()->comboBoxWeek->currentIndex(), kSunday);
            // The switch was accepted, so the dialog has to go back to Wednesday before OK. The
            // value must have come through both switches.
            ui()->comboBoxWeek->setCurrentIndex(kWednesday);
            ui()->toolButtonOK->click();
            EXPECT_EQ(confirmed.count(), 1);
            EXPECT_EQ(field(m_dialog.m_workSheet.sections[kWednesday][c.section], c.which), QString::fromLatin1(c.shown).toInt());
        }
        // A refused case leaves the dialog open; the next one starts from a closed one.
        m_dialog.hide();
    }
}

// The section is not enabled, so the begin/end check does not concern it, and only a range check
// could hold up OK.
TEST_F(AlarmPeriodTest, ATimeTheDeviceSentOutOfTheDayIsNoEditOfTheOperators)
{
    // 25:30 as loaded: OK takes the sheet, the refusals are for what is typed.
    setTimes(m_sheet.sections[kWednesday][1], 0, 25, 30, 26, 70);
    QSignalSpy confirmed(&m_dialog, &CAlarmPeriod::getAlarmPeriod);
    m_dialog.setTimePeriod(&m_sheet, true);
    m_dialog.show();
    EXPECT_EQ(edit(1, StartHour)->text(), "25");
    ui()->toolButtonOK->click();
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_EQ(notice(), QString());
}

TEST_F(AlarmPeriodTest, AnEmptiedEditTakesTheNumberTypedNext)
{
    // Each key shows: an emptied minute is not made 0 under the next keys, which would turn 30
    // into 03, nor an emptied hour 12 into 01.
    m_dialog.setTimePeriod(&m_sheet, true);
    // One minute and one hour, each of two digits, so that there is a state in between to look at.
    for (const auto &typed : {qMakePair(EndMinute, QStringLiteral("30")), qMakePair(StartHour, QStringLiteral("12"))}) {
        QLineEdit *target = edit(0, typed.first);
        typeText(target, QString());
        EXPECT_EQ(target->text(), QString());
        for (int i = 0; i < typed.second.size(); ++i) {
            // Key by key, with the text compared each time: "3" and then "30". Typing the whole
            // number at once would hide a 0 slipped in between.
            QTest::keyClick(target, typed.second.at(i).toLatin1());
            EXPECT_EQ(target->text(), typed.second.left(i + 1));
        }
        // The sheet holds the number already, without the edit being left or OK pressed.
        EXPECT_EQ(field(m_dialog.m_workSheet.sections[kWednesday][0], typed.first), typed.second.toInt());
    }
}

// The begin/end check asks whether a section is enabled, not whether its row is visible.
TEST_F(AlarmPeriodTest, OkChecksEveryTickedSectionHiddenOnesToo)
{
    const struct
    {
        // Equal times pass: 10:00 to 10:00 is accepted and 10:01 to 10:00 is not. Section 4 is the
        // first hidden one.
        const char *name;
        int section;
        int enable;
        int startHour, startMinute, endHour, endMinute;
        bool passes;
    } cases[] = {
        {"equal begin and end", 0, 1, 10, 0, 10, 0, true},
        {"begin one minute after the end", 0, 1, 10, 1, 10, 0, false},
        {"an unticked section over midnight", 1, 0, 23, 0, 1, 0, true},
        {"a hidden section ending before it begins", 4, 1, 7, 0, 6, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        tagTulmo_WorkSheet sheet = m_sheet;
        // The other sections of the day pass as they are, so the verdict depends on this one
        // alone.
        setTimes(sheet.sections[kWednesday][c.section], c.enable, c.startHour, c.startMinute, c.endHour, c.endMinute);
        FancyMessageBox::Instance()->setText(QString());
        QSignalSpy confirmed(&m_dialog, &CAlarmPeriod::getAlarmPeriod);
        m_dialog.setTimePeriod(&sheet, true);
        m_dialog.show();
        ui()->toolButtonOK->click();
        EXPECT_EQ(confirmed.count(), c.passes ? 1 : 0);
        EXPECT_EQ(m_dialog.isVisible(), !c.passes);
        EXPECT_EQ(notice(), c.passes ? QString() : QString(kRefused));
        // Neither a refusal nor an OK without edits changes the sheet; even the enable of 7 stays
        // 7, unlike after an edit.
        EXPECT_EQ(firstDifference(m_dialog.m_workSheet, sheet), "");
        m_dialog.hide();
    }
}

// An edit under "All days" carries all six rows over, the hidden ones included. OK without an edit
// copies just four, see AllDaysOkWithoutEditsCopiesTheFourShownSections.
TEST_F(AlarmPeriodTest, AllDaysShowsSundayAndAnEditWritesTheSixRowsIntoEveryDay)
{
    m_dialog.setTimePeriod(&m_sheet, true);
    ui()->comboBoxWeek->setCurrentIndex(CAlarmPeriod::AllDays);
    // Sunday's first section ends at 24:00, Wednesday's at 12:00, so this tells which day the rows
    // show.
    EXPECT_EQ(edit(0, EndHour)->text(), "24");
    EXPECT_EQ(edit(4, StartHour)->text(), "1") << "the hidden rows hold Sunday's sections too";
    EXPECT_FALSE(check(2)->isChecked());

    typeText(edit(1, EndMinute), "50");
    tagTulmo_WorkSheet expected = m_sheet;
    expected.sections[kSunday][1].endMinute = 50;
    // The other days take Sunday's flags and times but keep their own two unused fields, which
    // setTimes leaves alone.
    for (int day = 1; day < 7; ++day) {
        for (int s = 0; s < 6; ++s) {
            const tagTulmo_TimeSection &sunday = expected.sections[kSunday][s];
            setTimes(expected.sections[day][s], sunday.enable != 0, sunday.startHour, sunday.startMinute,
                     sunday.endHour, sunday.endMinute);
        }
    }
    EXPECT_EQ(firstDifference(m_dialog.m_workSheet, expected), "");
}

// A tick is narrower than a typed time: the days keep their own times and take over only the
// flags.
TEST_F(AlarmPeriodTest, AllDaysToggleWritesOnlyTheEnableFlags)
{
    m_dialog.setTimePeriod(&m_sheet, true);
    ui()->comboBoxWeek->setCurrentIndex(CAlarmPeriod::AllDays);
    check(2)->setChecked(true);
    tagTulmo_WorkSheet expected = m_sheet;
    // Sunday's flags are 1, 1, 0, 1, 1, 0; ticking the third row makes the third one 1. All six
    // are written into every day.
    const int flags[6] = {1, 1, 1, 1, 1, 0};
    for (int day = 0; day < 7; ++day) {
        for (int s = 0; s < 6; ++s)
            expected.sections[day][s].enable = flags[s];
    }
    EXPECT_EQ(firstDifference(m_dialog.m_workSheet, expected), "");
}

TEST_F(AlarmPeriodTest, AllDaysOkWithoutEditsCopiesTheFourShownSections)
{
    QSignalSpy confirmed(&m_dialog, &CAlarmPeriod::getAlarmPeriod);
    m_dialog.setTimePeriod(&m_sheet, true);
    m_dialog.show();
    ui()->comboBoxWeek->setCurrentIndex(CAlarmPeriod::AllDays);
    ui()->toolButtonOK->click();
    ASSERT_EQ(confirmed.count(), 1);
    tagTulmo_WorkSheet expected = m_sheet;
    // Sections 4 and 5 of Monday to Saturday keep their random content. Sunday is the source and
    // stays as it is.
    for (int day = 1; day < 7; ++day) {
        for (int s = 0; s < 4; ++s) {
            const tagTulmo_TimeSection &sunday = m_sheet.sections[kSunday][s];
            setTimes(expected.sections[day][s], sunday.enable, sunday.startHour, sunday.startMinute, sunday.endHour,
                     sunday.endMinute);
        }
    }
    EXPECT_EQ(firstDifference(m_dialog.m_workSheet, expected), "");
}

TEST_F(AlarmPeriodTest, CancelRestoresTheSheetAndSignalsNothing)
{
    // A copy of its own, as m_sheet is itself checked for changes below.
    const tagTulmo_WorkSheet handed = m_sheet;
    QSignalSpy confirmed(&m_dialog, &CAlarmPeriod::getAlarmPeriod);
    m_dialog.setTimePeriod(&m_sheet, true);
    m_dialog.show();
    typeText(edit(0, StartHour), "9");
    check(3)->setChecked(true);
    // Makes sure the edits had reached the dialog's sheet; otherwise the restore at the end would
    // prove nothing.
    ASSERT_NE(firstDifference(m_dialog.m_workSheet, handed), "");
    EXPECT_EQ(firstDifference(m_sheet, handed), "") << "the caller's sheet is never written";
    ui()->toolButtonCancel->click();
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
    EXPECT_EQ(confirmed.count(), 0);
    EXPECT_EQ(firstDifference(m_dialog.m_workSheet, handed), "");
}

// Escape has the same result as Cancel but leaves the edits in m_workSheet. An owner must
// therefore take the sheet on getAlarmPeriod and not just read it once the dialog has closed.
TEST_F(AlarmPeriodTest, EscapeRejectsWithoutSignalOrRestore)
{
    QSignalSpy confirmed(&m_dialog, &CAlarmPeriod::getAlarmPeriod);
    m_dialog.setTimePeriod(&m_sheet, true);
    m_dialog.show();
    typeText(edit(2, EndHour), "18");
    QTest::keyClick(&m_dialog, Qt::Key_Escape);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
    EXPECT_EQ(confirmed.count(), 0);
    EXPECT_EQ(m_dialog.m_workSheet.sections[kWednesday][2].endHour, 18);
}

// Handing over a sheet again must not add to what OK triggers: three hand-overs, still one signal.
TEST_F(AlarmPeriodTest, OkSignalsOnceAfterRepeatedHandOvers)
{
    QSignalSpy confirmed(&m_dialog, &CAlarmPeriod::getAlarmPeriod);
    for (int i = 0; i < 3; ++i)
        m_dialog.setTimePeriod(&m_sheet, true);
    m_dialog.show();
    ui()->toolButtonOK->click();
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
}

// The way a page uses it: the sheet handed over, the dialog run modally, the record written
// from the signal before exec returns.
TEST_F(AlarmPeriodTest, ModalRunCopiesIntoTheOwnersRecordBeforeExecReturns)
{
    tagTulmo_WorkSheet record = m_sheet;
    bool copied = false;
    // Copies while the signal is being delivered, so the record is complete before exec returns.
    QObject::connect(&m_dialog, &CAlarmPeriod::getAlarmPeriod, &m_dialog, [&] {
        record = m_dialog.m_workSheet;
        copied = true;
    });
    // Set before exec, which blocks until the dialog closes; the handler does the operator's part
    // in the meantime. It returns false for any other window, which it leaves untouched.
    tarvik::test::ModalAnswerer::instance().setDialogHandler([this](QWidget *window) {
        if (window != &m_dialog)
            return false;
        // Section 3 was 0:00 to 0:00 and not enabled. It becomes 0:00 to 5:00 and passes the check
        // once ticked.
        typeText(edit(3, EndHour), "5");
        check(3)->setChecked(true);
        ui()->toolButtonOK->click();
        return true;
    });
    m_dialog.setTimePeriod(&record, true);
    m_dialog.exec();
    EXPECT_TRUE(copied);
    tagTulmo_WorkSheet expected = m_sheet;
    // The edit wrote all rows of the day, so the enable of 7 in section 2 is expected as 1.
    rowsWritten(expected, kWednesday);
    setTimes(expected.sections[kWednesday][3], 1, 0, 0, 5, 0);
    EXPECT_EQ(firstDifference(record, expected), "");
}

TEST_F(AlarmPeriodTest, OpensOnTodaysDayByTheProgramsClock)
{
    // A Sunday, a Wednesday and a Saturday: both ends of the week and one day between them.
    const struct
    {
        QDate date;
        int index;
    } cases[] = {{QDate(2024, 5, 12), 0}, {kAWednesday, 3}, {QDate(2024, 5, 18), 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString());
        CProgramClock::setToday(c.date);
        tagTulmo_WorkSheet sheet = m_sheet;
        // Only the expected day gets 4:05 to 6:07, so the minutes 5 and 7 show that the rows were
        // loaded from it and not just the combo box moved.
        setTimes(sheet.sections[c.index][0], 1, 4, 5, 6, 7);
        ui()->comboBoxWeek->setCurrentIndex(CAlarmPeriod::AllDays); // not where the day lies
        m_dialog.setTimePeriod(&sheet, true);
        EXPECT_EQ(ui()->comboBoxWeek->currentIndex(), c.index);
        EXPECT_EQ(edit(0, StartMinute)->text(), "5");
        EXPECT_EQ(edit(0, EndMinute)->text(), "7");
    }
}

TEST_F(AlarmPeriodTest, ADaySwitchOverFailingRowsKeepsEveryEditInItsDay)
{
    // Known times replace the random ones, so that the rows can show Thursday. Only its first
    // section, 2:00 to 3:00, is enabled.
    for (int s = 0; s < 6; ++s)
        setTimes(m_sheet.sections[kThursday][s], 0, s, 0, s + 1, 0);
    setTimes(m_sheet.sections[kThursday][0], 1, 2, 0, 3, 0);
    m_dialog.setTimePeriod(&m_sheet, true);
    QSignalSpy switches(ui()->comboBoxWeek, QOverload<int>::of(&QComboBox::currentIndexChanged));

    typeText(edit(0, StartHour), "13"); // 13:00 to 12:00
    ui()->comboBoxWeek->setCurrentIndex(kThursday);
    EXPECT_EQ(notice(), kRefused);
    EXPECT_EQ(ui()->comboBoxWeek->currentIndex(), kWednesday);
    // The one signal is the attempted switch to Thursday. A second one for the way back could load
    // rows again and lose the 13.
    EXPECT_EQ(switches.count(), 1) << "going back is not signalled";
    EXPECT_EQ(edit(0, StartHour)->text(), "13");

    // 13:00 to 14:00 passes. The edit has to land in Wednesday, although Thursday had been chosen
    // for a moment.
    typeText(edit(0, EndHour), "14");
    tagTulmo_WorkSheet expected = m_sheet;
    rowsWritten(expected, kWednesday);
    setTimes(expected.sections[kWednesday][0], 1, 13, 0, 14, 0);
    EXPECT_EQ(firstDifference(m_dialog.m_workSheet, expected), "") << "the edit after the refusal is stored";

    // With the rows valid again the same switch goes through and loads Thursday's own times.
    ui()->comboBoxWeek->setCurrentIndex(kThursday);
    EXPECT_EQ(ui()->comboBoxWeek->currentIndex(), kThursday);
    EXPECT_EQ(edit(0, StartHour)->text(), "2");
    typeText(edit(0, EndHour), "4");
    rowsWritten(expected, kThursday);
    expected.sections[kThursday][0].endHour = 4;
    EXPECT_EQ(firstDifference(m_dialog.m_workSheet, expected), "");
}

TEST_F(AlarmPeriodTest, ANewSheetLoadsOverRowsLeftFailing)
{
    m_dialog.setTimePeriod(&m_sheet, true);
    m_dialog.show();
    typeText(edit(2, StartHour), "20"); // 20:30 to 17:45
    ui()->toolButtonCancel->click();

    // Another seed gives other random values, so anything left from the first sheet shows in the
    // comparison.
    tagTulmo_WorkSheet next = sheetOnBackground(52);
    setTimes(next.sections[kWednesday][2], 1, 1, 0, 2, 0);
    FancyMessageBox::Instance()->setText(QString());
    m_dialog.setTimePeriod(&next, true);
    // Loading a sheet replaces the rows without checking the old ones, so the failing 20:30 to
    // 17:45 raises no notice.
    EXPECT_EQ(notice(), QString());
    EXPECT_EQ(edit(2, StartHour)->text(), "1");
    // An edit after the load goes into the new sheet: the section now runs from 1:00 to 2:15.
    typeText(edit(2, EndMinute), "15");
    tagTulmo_WorkSheet expected = next;
    rowsWritten(expected, kWednesday);
    expected.sections[kWednesday][2].endMinute = 15;
    EXPECT_EQ(firstDifference(m_dialog.m_workSheet, expected), "");
}

// A filled sheet is loaded first, so the zeros must come from the null hand-over and not from a
// new dialog.
TEST_F(AlarmPeriodTest, NullSheetIsAnEmptyWeek)
{
    m_dialog.setTimePeriod(&m_sheet, true);
    m_dialog.setTimePeriod(nullptr, true);
    EXPECT_EQ(firstDifference(m_dialog.m_workSheet, tagTulmo_WorkSheet{}), "");
    EXPECT_FALSE(check(0)->isChecked());
    EXPECT_EQ(edit(0, EndHour)->text(), "0");
}

TEST_F(AlarmPeriodTest, TimeLineDrawsTheEnabledSectionsOfEveryDay)
{
    // Monday: an enabled section that ends before it begins, nothing else.
    for (int s = 0; s < 6; ++s)
        setTimes(m_sheet.sections[kMonday][s], 0, 0, 0, 0, 0);
    // 12:00 to 8:00 has no width to draw, and with the other sections disabled Monday's row must
    // stay white.
    setTimes(m_sheet.sections[kMonday][0], 1, 12, 0, 8, 0);
    m_dialog.setTimePeriod(&m_sheet, true);
    m_dialog.show();
    const QImage image = m_dialog.grab().toImage();

    const QRect area = ui()->widgetTimeLine->geometry();
    const int left = area.x(), right = area.x() + area.width(), top = area.y(), bottom = area.y() + area.height();
    // Both divisions drop the remainder, and rowLine(7) returns the bottom so that the last row
    // takes up what is left. A height of 150, for example, gives rows of 21 and a last one of 150
    // - 126 = 24.
    const int rowHeight = area.height() / 7, columnWidth = area.width() / 12;
    auto rowLine = [&](int i) { return i == 7 ? bottom : top + i * rowHeight; };
    auto at = [&](int x, int y) { return QColor(image.pixel(x, y)); };
    const QColor white(255, 255, 255), green(0, 128, 0), black(0, 0, 0);

    // Below the ticks, inside each row.
    auto inside = [&](int day) { return rowLine(day) + 10; };
    // 480 and 720 are minutes of the day, 8:00 and 12:00, out of 1440. The position comes from the
    // full width and not from columnWidth: a width of 720 would put them at 240 and 360.
    const int x1 = left + area.width() * 480 / 1440, x2 = left + area.width() * 720 / 1440;
    EXPECT_EQ(at(x1, inside(kWednesday)), green);
    EXPECT_EQ(at(x2, inside(kWednesday)), green);
    // The bar reaches down to the last pixel above the next row line.
    EXPECT_EQ(at(x2, rowLine(kWednesday + 1) - 1), green);
    // Both ends belong to the bar and the pixel beyond each is white. The neighbouring enabled
    // sections, 6:00 to 7:00 and 13:30 to 17:45, keep clear of these spots.
    EXPECT_EQ(at(x1 - 1, inside(kWednesday)), white);
    EXPECT_EQ(at(x2 + 1, inside(kWednesday)), white);
    EXPECT_EQ(at(left + 1, inside(kSunday)), green) << "00:00 to 24:00";
    EXPECT_EQ(at(right - 1, inside(kSunday)), green);
    for (int x = left + 1; x < right; ++x)
        ASSERT_EQ(at(x, inside(kMonday)), white) << "x " << x;

    // Seven rows need eight lines. Half a column in from the left is clear of the ticks.
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(at(left + columnWidth / 2, rowLine(i)), black) << "row line " << i;
    for (int y = top; y <= bottom; ++y) {
        ASSERT_EQ(at(left, y), black) << "y " << y;
        ASSERT_EQ(at(right, y), black) << "y " << y;
    }
    // Eleven ticks part the day into twelve columns of two hours. A tick reaches 7 pixels below
    // its row line and stops there; Monday is used because no bar covers the eighth.
    for (int j = 1; j < 12; ++j) {
        const int x = left + j * columnWidth;
        EXPECT_EQ(at(x, rowLine(kMonday) + 7), black) << "tick " << j;
        EXPECT_EQ(at(x, rowLine(kMonday) + 8), white) << "tick " << j;
    }
    // The other days hold random times: nothing is drawn outside the area.
    for (int y = top; y <= bottom; ++y) {
        // Green is the colour of the bars, so a bar running over either side would show here.
        ASSERT_NE(at(left - 1, y), green) << "y " << y;
        ASSERT_NE(at(right + 1, y), green) << "y " << y;
    }
}
