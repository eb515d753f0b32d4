// The record and snapshot schedule pages against the simulated recorder: the week sheet as the
// device keeps it, edits kept per day, the end of the day never shortened, saves for the whole
// device, the checks of OK and Apply, abilities per device, and bytes the pages do not edit.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "core/CProgramClock.h"
#include "devconfig/record/CRecordConfig.h"
#include "devconfig/record/CSnapConfig.h"
#include "devconfig/record/CWeekSheetEditor.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CRecordConfig.h"
#include "ui_CSnapConfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;
using tarvik::test::waitFor;

namespace {

constexpr int kRecordFunction = 31;
constexpr int kSnapFunction = 32;
constexpr int kMonday = 1;
const QDate kAMonday(2024, 6, 3);

RECORDSETTING_CONFIG &settingsOf(QByteArray &record)
{
    return *reinterpret_cast<RECORDSETTING_CONFIG *>(record.data());
}

// The kind masks of one day as the page writes them: three bits of each.
OwnedRange kindsOfDay(int at)
{
    return {at, 24, [](const QByteArray &background) {
                QByteArray masks = background;
                for (int s = 0; s < 6; ++s) {
                    qint32 v;
                    std::memcpy(&v, masks.constData() + 4 * s, 4);
                    v &= Tulmo_Kind_General | Tulmo_Kind_Alarm | Tulmo_Kind_Detect;
                    std::memcpy(masks.data() + 4 * s, &v, 4);
                }
                return masks;
            }};
}

QString rowText(const CWeekSheetEditor::Row &row)
{
    return row.begin->time().toString(QStringLiteral("HH:mm")) + '-' + row.end->time().toString(QStringLiteral("HH:mm"))
        + (row.general->isChecked() ? " G" : "") + (row.detect->isChecked() ? " D" : "")
        + (row.alarm->isChecked() ? " A" : "");
}

} // namespace

class RecordSchedulePageTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        qRegisterMetaType<char *>("char*");
        CProgramClock::setToday(kAMonday);
    }
    void TearDown() override
    {
        CProgramClock::reset();
        ConfigTest::TearDown();
    }

    void start(int devices = 1, int channels = 2, const QMap<int, Devsim::Profile> &profiles = {})
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = devices;
        options.channels = channels;
        options.profiles = profiles;
        startDevsim(options);
    }
    CRecordConfig *openRecord(long device, int channel)
    {
        return openPage<CRecordConfig>(device, channel, kRecordFunction);
    }
    // The unedited round trip of the frame's page for a function, shown from the panel.
    RoundTrip tripFromPanel(int function, int type, int channel)
    {
        RoundTrip trip;
        trip.page = qobject_cast<CConfigPageBase *>(frame()->pageOfFunction(function));
        trip.type = type;
        trip.channel = channel;
        trip.show = [this, function, channel] { openFromPanel(m_devices[0], channel, function); };
        return trip;
    }
};

TEST_F(RecordSchedulePageTest, ChannelShowsTheDevicesWeek)
{
    start();
    CRecordConfig *page = openRecord(m_devices[0], 1);
    ASSERT_NE(page, nullptr);
    Ui::CRecordConfig *ui = page->form();
    CWeekSheetEditor *week = page->weekSheet();
    EXPECT_EQ(ui->labelChannel->text(), QStringLiteral("Channel    2"));
    EXPECT_EQ(ui->comboBoxWeek->count(), 8);
    EXPECT_EQ(ui->comboBoxWeek->itemText(7), QStringLiteral("All days"));
    EXPECT_EQ(ui->comboBoxWeek->currentIndex(), kMonday) << "the days differ, so today's weekday shows";
    EXPECT_EQ(rowText(week->row(0)), QStringLiteral("08:30-12:00 D"));
    EXPECT_EQ(rowText(week->row(1)), QStringLiteral("13:00-17:30 D"));
    for (int r = 2; r < 6; ++r)
        EXPECT_EQ(rowText(week->row(r)), QStringLiteral("00:00-00:00")) << r;
    EXPECT_TRUE(ui->radioButtonAuto->isChecked());
    EXPECT_TRUE(ui->timeEditBeginTime1->isEnabled());
    EXPECT_TRUE(ui->timeEditBeginTime5->isHidden()) << "rows 5 and 6 never show";
    EXPECT_EQ(ui->lineEditRecordLen->text(), QStringLiteral("60"));
    EXPECT_EQ(ui->lineEditPreRecord->text(), QStringLiteral("4"));
    EXPECT_TRUE(ui->checkBoxEnableSD->isChecked());
    EXPECT_FALSE(ui->checkBoxEnableUSB->isChecked());
    EXPECT_FALSE(ui->checkBoxEnableSD->isHidden());
    EXPECT_FALSE(ui->labelAlarm->isHidden());
    EXPECT_EQ(ui->timeEditBeginTime1->displayFormat(), QStringLiteral("HH:mm"));

    ui->comboBoxWeek->setCurrentIndex(6);
    EXPECT_EQ(rowText(week->row(0)), QStringLiteral("00:00-00:00")) << "Saturday is free";
    ui->radioButtonManual->click();
    EXPECT_FALSE(ui->timeEditBeginTime1->isEnabled());
    EXPECT_FALSE(ui->comboBoxWeek->isEnabled());
    EXPECT_EQ(page->record()->settings.recordMode, 1) << "a mode button writes the record at once";
}

TEST_F(RecordSchedulePageTest, EditsStayInTheirDayAndNothingElseChanges)
{
    start();
    const long device = m_devices[0];
    QByteArray expected = deviceRecord(device, 37, 1);
    CRecordConfig *page = openRecord(device, 1);
    ASSERT_NE(page, nullptr);
    Ui::CRecordConfig *ui = page->form();

    ui->timeEditBeginTime1->setTime(QTime(9, 0));
    ui->checkBoxAlarm1->setChecked(true);
    ui->comboBoxWeek->setCurrentIndex(2);
    EXPECT_EQ(rowText(page->weekSheet()->row(0)), QStringLiteral("08:30-12:00 D")) << "Tuesday as the device keeps it";
    ui->timeEditBeginTime3->setTime(QTime(10, 15));
    ui->timeEditEndTime3->setTime(QTime(11, 0));
    ui->checkBoxGeneral3->setChecked(true);
    ui->comboBoxWeek->setCurrentIndex(kMonday);
    EXPECT_EQ(rowText(page->weekSheet()->row(0)), QStringLiteral("09:00-12:00 D A")) << "Monday kept its edit";
    ui->lineEditRecordLen->setText(QStringLiteral("45"));
    EXPECT_EQ(applyAndWait(ui->toolButtonApply), QStringLiteral("Record Config Save Config Success"));

    tagTulmo_RecordChannel &want = settingsOf(expected).settings;
    want.recordLength = 45;
    want.workSheet.sections[1][0].startHour = 9;
    want.workSheet.sections[1][0].startMinute = 0;
    want.kinds[1][0] = Tulmo_Kind_Detect | Tulmo_Kind_Alarm;
    tagTulmo_TimeSection &tuesday = want.workSheet.sections[2][2];
    tuesday.startHour = 10;
    tuesday.startMinute = 15;
    tuesday.endHour = 11;
    want.kinds[2][2] = Tulmo_Kind_General;
    const QByteArray stored = deviceRecord(device, 37, 1);
    EXPECT_EQ(stored.toHex(), expected.toHex()) << "only the edited fields differ; the markers stay";
    EXPECT_EQ(settingsOf(const_cast<QByteArray &>(stored)).settings.workSheet.sections[3][0].enable, 0x1000);
}

TEST_F(RecordSchedulePageTest, EndOfDayGoesBackAsReceived)
{
    start();
    const long device = m_devices[0];
    const QByteArray received = deviceRecord(device, 37, 0);
    CRecordConfig *page = openRecord(device, 0);
    ASSERT_NE(page, nullptr);
    Ui::CRecordConfig *ui = page->form();
    EXPECT_EQ(ui->comboBoxWeek->currentIndex(), CWeekSheetEditor::AllDays) << "seven equal days";
    EXPECT_EQ(rowText(page->weekSheet()->row(0)), QStringLiteral("00:00-23:59 G"));
    EXPECT_EQ(page->record()->settings.workSheet.sections[3][0].endHour, 24) << "shown as 23:59, kept as 24:00";

    applyAndWait(ui->toolButtonApply);
    EXPECT_EQ(deviceRecord(device, 37, 0).toHex(), received.toHex()) << "\"All days\" writes 24:00";

    // Leaving "All days" stores the rows into every day; the single-day save then sends them all.
    ui->comboBoxWeek->setCurrentIndex(3);
    ui->timeEditBeginTime2->setTime(QTime(6, 0));
    ui->timeEditEndTime2->setTime(QTime(7, 0));
    ui->checkBoxGeneral2->setChecked(true);
    QSignalSpy sent(page, &CConfigPageBase::saveConfig);
    applyAndWait(ui->toolButtonApply);
    ASSERT_EQ(sent.count(), 1);
    QByteArray expected = received;
    tagTulmo_RecordChannel &want = settingsOf(expected).settings;
    want.workSheet.sections[3][1].startHour = 6;
    want.workSheet.sections[3][1].endHour = 7;
    want.kinds[3][1] = Tulmo_Kind_General;
    const QByteArray stored = deviceRecord(device, 37, 0);
    EXPECT_EQ(stored.toHex(), expected.toHex()) << "every day keeps 24:00, the saved one included";
}

TEST_F(RecordSchedulePageTest, SaveForTheWholeDeviceReachesEveryChannel)
{
    start(1, 3);
    const long device = m_devices[0];
    CRecordConfig *page = openRecord(device, -1);
    ASSERT_NE(page, nullptr);
    Ui::CRecordConfig *ui = page->form();
    EXPECT_EQ(ui->labelChannel->text(), QStringLiteral("Channel    All"));
    EXPECT_EQ(ui->comboBoxWeek->currentIndex(), CWeekSheetEditor::AllDays) << "the device reads as channel 0";
    ui->lineEditRecordLen->setText(QStringLiteral("90"));
    ui->checkBoxEnableUSB->setChecked(true);
    applyAndWait(ui->toolButtonApply);
    for (int channel = 0; channel < 3; ++channel) {
        SCOPED_TRACE(channel);
        QByteArray stored = deviceRecord(device, 37, channel);
        const RECORDSETTING_CONFIG &r = settingsOf(stored);
        EXPECT_EQ(r.settings.recordLength, 90);
        EXPECT_EQ(r.settings.workSheet.sections[2][0].endHour, 24);
        EXPECT_EQ(r.settings.kinds[2][0], Tulmo_Kind_General) << "channel 0's week on every channel";
        EXPECT_EQ(r.storage.toUsb, 1);
    }
}

TEST_F(RecordSchedulePageTest, OkAndApplyCheckTheLengthAndTheTimes)
{
    start();
    CRecordConfig *page = openRecord(m_devices[0], 1);
    ASSERT_NE(page, nullptr);
    Ui::CRecordConfig *ui = page->form();
    const QString lengthEmpty = QStringLiteral("record length can't empty");
    const QString lengthZero = QStringLiteral("record length can't equal zero");
    const QString badTime = QStringLiteral("begin time bigger than or equal to the end time");
    enum Mode { Auto, Manual, Close };
    struct Case
    {
        const char *name;
        QString length;
        Mode mode;
        int row;             // the row made backwards (begin 12:00, end 08:00), -1 none
        bool kind;           // whether that row covers a kind
        QString message;     // empty: saved
    };
    const Case cases[] = {
        {"no record length", "", Auto, -1, false, lengthEmpty},
        {"record length 0", "0", Auto, -1, false, lengthZero},
        {"a backwards row with a kind", "30", Auto, 0, true, badTime},
        {"a hidden row is checked too", "30", Auto, 4, true, badTime},
        {"the last hidden row", "30", Auto, 5, true, badTime},
        {"a row without a kind may run backwards", "30", Auto, 2, false, {}},
        {"Manual checks no times", "30", Manual, 0, true, {}},
        {"Close checks no times", "30", Close, 5, true, {}},
    };
    QRadioButton *modes[] = {ui->radioButtonAuto, ui->radioButtonManual, ui->radioButtonClosed};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int r = 0; r < 6; ++r) {
            const CWeekSheetEditor::Row &row = page->weekSheet()->row(r);
            const bool backwards = r == c.row;
            row.begin->setTime(backwards ? QTime(12, 0) : QTime(8, 0));
            row.end->setTime(backwards ? QTime(8, 0) : QTime(9, 0));
            row.general->setChecked(backwards && c.kind);
            row.detect->setChecked(false);
            row.alarm->setChecked(false);
        }
        ui->lineEditRecordLen->setText(c.length);
        modes[c.mode]->click();
        FancyMessageBox::showMessage(QStringLiteral("-"));
        QSignalSpy sent(page, &CConfigPageBase::saveConfig);
        ui->toolButtonApply->click();
        EXPECT_EQ(sent.count(), c.message.isEmpty() ? 1 : 0);
        if (!c.message.isEmpty())
            EXPECT_EQ(notice(), c.message);
        if (c.message.isEmpty())
            ASSERT_TRUE(waitFor([&] { return frame()->pendingSaveCount() == 0; }));
    }

    QSignalSpy sent(page, &CConfigPageBase::saveConfig);
    ui->lineEditRecordLen->setText(QString());
    ui->toolButtonOK->click();
    EXPECT_EQ(sent.count(), 0);
    EXPECT_EQ(frame()->currentPage(), page) << "OK stays on a failed check";

    // A number the record cannot take shows as typed, and the save is refused by its name.
    const struct
    {
        QLineEdit *field;
        const char *typed;
        const char *notice;
    } outside[] = {{ui->lineEditRecordLen, "150", "RecordLen: enter a number from 0 to 120."},
                   {ui->lineEditPreRecord, "45", "PreRecord: enter a number from 0 to 30."}};
    for (const auto &o : outside) {
        SCOPED_TRACE(o.typed);
        o.field->selectAll();
        QTest::keyClicks(o.field, QLatin1String(o.typed));
        EXPECT_EQ(o.field->text(), QLatin1String(o.typed));
        ui->toolButtonApply->click();
        EXPECT_EQ(sent.count(), 0);
        EXPECT_EQ(notice(), QLatin1String(o.notice));
        EXPECT_EQ(o.field->text(), QLatin1String(o.typed));
        o.field->setText(QStringLiteral("5"));
    }
}

TEST_F(RecordSchedulePageTest, AbilitiesFollowTheDeviceShown)
{
    Devsim::Profile bare;
    bare.setByte(37, Devsim::Profile::AnyChannel, 0, 0).setByte(37, Devsim::Profile::AnyChannel, 1, 0);
    start(2, 2, {{2, bare}});
    CRecordConfig *page = openRecord(m_devices[1], 0);
    ASSERT_NE(page, nullptr);
    Ui::CRecordConfig *ui = page->form();
    EXPECT_TRUE(ui->checkBoxEnableSD->isHidden());
    EXPECT_TRUE(ui->labelAlarm->isHidden());
    EXPECT_TRUE(ui->checkBoxAlarm4->isHidden());
    EXPECT_FALSE(ui->checkBoxEnableUSB->isHidden());

    ASSERT_EQ(openRecord(m_devices[0], 0), page);
    EXPECT_FALSE(ui->checkBoxEnableSD->isHidden()) << "the next device has SD";
    EXPECT_FALSE(ui->labelAlarm->isHidden());
    EXPECT_FALSE(ui->checkBoxAlarm1->isHidden());
    EXPECT_TRUE(ui->checkBoxAlarm5->isHidden()) << "row 5 stays hidden";
}

TEST_F(RecordSchedulePageTest, AllDaysOnlyWhenEveryDayLooksTheSame)
{
    // Offsets into the record of day d, section s.
    const auto section = [](int day, int s, int word) { return 24 + 168 * day + 28 * s + 4 * word; };
    const auto mask = [](int day, int s) { return 1200 + 24 * day + 4 * s; };
    Devsim::Profile profile;
    profile.setInt(37, 2, mask(5, 5), 8);                    // a bit the page does not show
    profile.setInt(37, 3, section(5, 4, 3), 7);              // word 3 alone
    for (int day = 0; day < 7; ++day)                        // 24:00 on six days, 23:59 on Friday
        profile.setInt(37, 4, section(day, 0, 4), day == 5 ? 23 : 24);
    profile.setInt(37, 4, section(5, 0, 5), 59);
    start(1, 5, {{1, profile}});
    const struct
    {
        int channel;
        int shown;
    } cases[] = {{0, CWeekSheetEditor::AllDays}, {1, kMonday}, {2, kMonday}, {3, kMonday}, {4, CWeekSheetEditor::AllDays}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.channel);
        CRecordConfig *page = openRecord(m_devices[0], c.channel);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->form()->comboBoxWeek->currentIndex(), c.shown);
        EXPECT_EQ(page->weekSheet()->shownDay(), c.shown);
    }
}

TEST_F(RecordSchedulePageTest, UnshowableTimeKeepsItsWordsUntilItsRowIsEdited)
{
    Devsim::Profile profile;
    profile.setInt(37, 1, 24 + 168 * kMonday + 28 * 2 + 4, 30);   // row 3 begins at hour 30
    profile.setInt(37, 1, 24 + 168 * kMonday + 28 * 3 + 20, 75);  // row 4 ends at minute 75
    start(1, 2, {{1, profile}});
    const long device = m_devices[0];
    const QByteArray received = deviceRecord(device, 37, 1);
    CRecordConfig *page = openRecord(device, 1);
    ASSERT_NE(page, nullptr);
    Ui::CRecordConfig *ui = page->form();
    EXPECT_EQ(ui->timeEditBeginTime3->time(), QTime(23, 59)) << "the nearest time an edit can show";
    EXPECT_EQ(ui->timeEditEndTime4->time(), QTime(0, 59));
    applyAndWait(ui->toolButtonApply);
    EXPECT_EQ(deviceRecord(device, 37, 1).toHex(), received.toHex()) << "rows left alone keep their words";

    ui->timeEditBeginTime3->setTime(QTime(5, 0));
    applyAndWait(ui->toolButtonApply);
    QByteArray stored = deviceRecord(device, 37, 1);
    const tagTulmo_TimeSection &edited = settingsOf(stored).settings.workSheet.sections[kMonday][2];
    EXPECT_EQ(edited.startHour, 5);
    EXPECT_EQ(edited.startMinute, 0);
    EXPECT_EQ(settingsOf(stored).settings.workSheet.sections[kMonday][3].endMinute, 75) << "the other row is kept";
}

TEST_F(RecordSchedulePageTest, UnreadableTimesAndUntouchedBytesGoBackAsReceived)
{
    RoundTrip trip = tripFromPanel(kRecordFunction, 37, 1);
    trip.owned = {OwnedRange::flag(12), OwnedRange::flag(1369), OwnedRange::flag(1370),
                  kindsOfDay(1200 + 24 * kMonday)};
    EXPECT_TRUE(uneditedRoundTrip(trip));
}

class SnapSchedulePageTest : public RecordSchedulePageTest
{
};

TEST_F(SnapSchedulePageTest, ACountOutsideOneToThreeShowsAsSentAndATypedOneIsRefused)
{
    Devsim::Profile counts;
    const int received[] = {0, 7, 2, -5};
    for (int c = 0; c < 4; ++c)
        counts.setInt(38, c, 0, received[c]);
    start(1, 4, {{1, counts}});
    const long device = m_devices[0];
    CSnapConfig *page = nullptr;
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(received[c]);
        page = openPage<CSnapConfig>(device, c, kSnapFunction);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->form()->lineEditPreRecord->text(), QString::number(received[c]));
        EXPECT_TRUE(page->form()->labelSnap->isHidden());
        EXPECT_TRUE(page->form()->toolButtonSnapSetting->isHidden());
    }
    applyAndWait(page->form()->toolButtonApply);
    QByteArray stored = deviceRecord(device, 38, 3);
    EXPECT_EQ(reinterpret_cast<const SDK_SnapshotConfig *>(stored.constData())->preSnapCount, -5)
        << "an unedited count goes back as the device sent it";

    QLineEdit *count = page->form()->lineEditPreRecord;
    count->selectAll();
    QTest::keyClick(count, Qt::Key_Backspace);
    EXPECT_EQ(count->text(), QString()) << "an emptied field stays empty";
    for (const char *typed : {"", "0", "7"}) {
        SCOPED_TRACE(typed);
        count->selectAll();
        QTest::keyClick(count, Qt::Key_Backspace);
        QTest::keyClicks(count, QLatin1String(typed));
        EXPECT_EQ(count->text(), QLatin1String(typed));
        FancyMessageBox::showMessage(QString());
        page->form()->toolButtonApply->click();
        EXPECT_EQ(notice(), QStringLiteral("Pre Snap: enter a number from 1 to 3."));
        EXPECT_EQ(frame()->pendingSaveCount(), 0) << "nothing is sent";
    }
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("3"));
    EXPECT_EQ(count->text(), QStringLiteral("3"));
    applyAndWait(page->form()->toolButtonApply);
    stored = deviceRecord(device, 38, 3);
    EXPECT_EQ(reinterpret_cast<const SDK_SnapshotConfig *>(stored.constData())->preSnapCount, 3);
}

TEST_F(SnapSchedulePageTest, UneditedSaveSendsTheRecordAsReceived)
{
    // The count, out of 1..3 or not, goes back as it came.
    RoundTrip trip = tripFromPanel(kSnapFunction, 38, 0);
    trip.owned = {kindsOfDay(1188 + 24 * kMonday)};
    EXPECT_TRUE(uneditedRoundTrip(trip));
}

TEST_F(SnapSchedulePageTest, WeekEditsReachTheDevice)
{
    start();
    const long device = m_devices[0];
    QByteArray expected = deviceRecord(device, 38, 0);
    CSnapConfig *page = openPage<CSnapConfig>(device, 0, kSnapFunction);
    ASSERT_NE(page, nullptr);
    Ui::CSnapConfig *ui = page->form();
    EXPECT_EQ(ui->comboBoxWeek->currentIndex(), CWeekSheetEditor::AllDays);
    EXPECT_EQ(ui->lineEditPreRecord->text(), QStringLiteral("2"));
    ui->checkBoxDetect1->setChecked(true);
    ui->radioButtonClosed->click();
    applyAndWait(ui->toolButtonApply);
    auto &want = *reinterpret_cast<SDK_SnapshotConfig *>(expected.data());
    want.snapMode = 0;
    for (int day = 0; day < 7; ++day)
        want.kinds[day][0] = Tulmo_Kind_General | Tulmo_Kind_Detect;
    EXPECT_EQ(deviceRecord(device, 38, 0).toHex(), expected.toHex());
}
