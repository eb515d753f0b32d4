// The timed snapshot page against the simulated recorder: points in time order, the rules of
// adding and deleting them, the periods and their bounds, the Breviary switch per device, and a
// read the device refused.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <cstddef>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/record/CSnapScheduleConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CSnapScheduleConfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

// The page's function number; the record behind the page has another number, 252.
constexpr int kTimedFunction = 52;

// The schedule of one channel, counted from 0, inside a record that holds the elements of all
// channels. The reference points into the record's bytes, so a caller that keeps it must keep the
// QByteArray in a local as well.
const SNAP_SCHEDULE_CHANNEL &element(const QByteArray &record, int channel)
{
    return reinterpret_cast<const SNAPSCHDULE_CONFIG *>(record.constData())->schedules[channel];
}

// The table as the operator reads it: "number time email ftp storage" per row.
QStringList rows(const QStandardItemModel *model)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        // An empty cell becomes "-", so that each row keeps the same number of words and a missing
        // tick cannot be mistaken for the next column.
        for (int c = 0; c < model->columnCount(); ++c)
            cells << (model->item(r, c)->text().isEmpty() ? QStringLiteral("-") : model->item(r, c)->text());
        out << cells.join(' ');
    }
    return out;
}

} // namespace

// start() sets up simulated recorders that offer the page, open() brings the page up for a
// channel, and add() turns one attempt to add a time into a short string that the tests compare.
class TimedSnapshotPageTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // saveConfig carries a char* argument, and QSignalSpy can record only types known to the
        // meta-object system. It must be registered before the first spy is made.
        qRegisterMetaType<char *>("char*");
    }

    // Devices of `channels` channels that offer the timed page; those in `breviary` have the
    // Breviary part.
    void start(int devices, int channels, std::initializer_list<int> breviary = {})
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = devices;
        options.channels = channels;
        // Counts from 1, as the simulator numbers its devices; the numbers in `breviary` follow
        // the same rule.
        for (int k = 1; k <= devices; ++k) {
            Devsim::Profile profile;
            profile.setAbility(Tulmo_Ability_SnapV2);
            if (std::find(breviary.begin(), breviary.end(), k) != breviary.end())
                profile.setAbility(Tulmo_Ability_Breviary);
            options.profiles.insert(k, profile);
        }
        startDevsim(options);
    }
    CSnapScheduleConfig *open(long device, int channel)
    {
        return openPage<CSnapScheduleConfig>(device, channel, kTimedFunction);
    }
    // Adds the time and tells what came of it: the rows added, and the notice shown.
    QString add(CSnapScheduleConfig *page, const QTime &time)
    {
        const int before = page->pointModel()->rowCount();
        // Overwrites the last notice, so that a message of an earlier attempt is not taken for
        // this one's. "1" thus means added without a word, "0" refused silently, and "0 text"
        // refused with that notice.
        FancyMessageBox::showMessage(QStringLiteral("-"));
        page->form()->timeEdit->setTime(time);
        page->form()->btnAdd->click();
        const int added = page->pointModel()->rowCount() - before;
        return QString::number(added) + (notice() == QStringLiteral("-") ? QString() : QStringLiteral(" ") + notice());
    }
};

TEST_F(TimedSnapshotPageTest, PointsShowInTimeOrder)
{
    start(1, 2);
    // Channel 1 is stored in the mode of fixed times with three points; channel 0, used by other
    // tests, is stored in the mode of periods.
    CSnapScheduleConfig *page = open(m_devices[0], 1);
    ASSERT_NE(page, nullptr);
    Ui::CSnapScheduleConfig *ui = page->form();
    EXPECT_EQ(page->objectName(), QStringLiteral("CSnapScheduleConfig"));
    EXPECT_TRUE(ui->radioButtonUploading->isChecked());
    EXPECT_TRUE(ui->UploadFrame->isEnabled());
    EXPECT_FALSE(ui->IntervalFrame->isEnabled());
    EXPECT_EQ(rows(page->pointModel()),
              QStringList({"1 07:15:00 - * -", "2 12:00:05 * * *", "3 18:30:00 * - *"}));
    EXPECT_EQ(page->pointModel()->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(ui->checkBoxBreviary->isHidden()) << "the device has no Breviary part";
    EXPECT_EQ(ui->timeEdit->displayFormat(), QStringLiteral("hh:mm:ss"));
    EXPECT_FALSE(ui->lineEditEmail->isEnabled()) << "no e-mail period stored";

    // click() is used because it acts as the operator does and emits clicked(), which setChecked()
    // would not.
    ui->radioButtonInterval->click();
    EXPECT_EQ(page->currentMode(), 0);
    EXPECT_TRUE(ui->IntervalFrame->isEnabled());
    EXPECT_FALSE(ui->UploadFrame->isEnabled());
    ui->radioButtonClose->click();
    EXPECT_FALSE(ui->IntervalFrame->isEnabled());
    EXPECT_FALSE(ui->UploadFrame->isEnabled());
}

TEST_F(TimedSnapshotPageTest, AddKeepsPointsApartAndAtMost256)
{
    start(1, 2);
    CSnapScheduleConfig *page = open(m_devices[0], 1);
    ASSERT_NE(page, nullptr);
    const QString tooMany = QStringLiteral("0 The number of time configurations cannot be more than 256");
    // The device's points are 07:15:00, 12:00:05 and 18:30:00. 12:00:10 is exactly five seconds
    // after the second and is taken; 07:15:04 is four after the first and is refused. 00:00:02 is
    // three seconds after 23:59:59 across midnight, yet is taken, because the gap is measured
    // within one day.
    const struct
    {
        const char *name;
        QTime time;
        QString outcome;
    } cases[] = {
        {"five seconds after a point", QTime(12, 0, 10), "1"},
        {"four seconds before one", QTime(12, 0, 6), "0 The time interval cannot be less than 5s"},
        {"four seconds after one", QTime(7, 15, 4), "0 The time interval cannot be less than 5s"},
        {"the same time again", QTime(18, 30, 0), "0"},
        {"the last second of the day", QTime(23, 59, 59), "1"},
        {"no wrap at midnight", QTime(0, 0, 2), "1"},
    };
    // The cases build on one another: the midnight case means something only once 23:59:59 has
    // been added.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(add(page, c.time), c.outcome);
    }
    EXPECT_EQ(rows(page->pointModel()).first(), QStringLiteral("1 00:00:02 - - -"));
    page->form()->checkBoxUpStorage->setChecked(true);
    EXPECT_EQ(add(page, QTime(3, 0, 0)), QStringLiteral("1"));
    EXPECT_EQ(rows(page->pointModel()).at(1), QStringLiteral("2 03:00:00 - - *")) << "the ticked destinations";

    // Seven points are there by now, so 249 are added, ten seconds apart. The last, at i = 248, is
    // 2480 seconds after 01:00:00, that is 01:41:20, still clear of the point at 03:00:00.
    for (int i = 0; page->pointModel()->rowCount() < CSnapScheduleConfig::MaxPoints; ++i)
        ASSERT_EQ(add(page, QTime(1, 0, 0).addSecs(10 * i)), QStringLiteral("1")) << i;
    EXPECT_EQ(add(page, QTime(20, 0, 0)), tooMany);
    // Below the limit a repeated time is refused silently. The notice here shows that the limit is
    // checked before the time.
    EXPECT_EQ(add(page, QTime(18, 30, 0)), tooMany) << "whatever the time";
}

TEST_F(TimedSnapshotPageTest, DeleteRemovesEveryTickedRow)
{
    start(1, 2);
    CSnapScheduleConfig *page = open(m_devices[0], 1);
    ASSERT_NE(page, nullptr);
    QStandardItemModel *model = page->pointModel();
    page->form()->btnDelete->click();
    EXPECT_EQ(model->rowCount(), 3) << "nothing ticked, nothing removed";
    // Two neighbouring rows are ticked on purpose: once row 0 is removed, the next one moves into
    // its place, and a plain upward walk would skip it.
    model->item(0, 0)->setCheckState(Qt::Checked);
    model->item(1, 0)->setCheckState(Qt::Checked);
    page->form()->btnDelete->click();
    // The row that is left is numbered from 1 again.
    EXPECT_EQ(rows(model), QStringList({"1 18:30:00 * - *"}));

    applyAndWait(page->form()->btnApply);
    const QByteArray storedRecord = deviceRecord(m_devices[0], 252, 1);
    const SNAP_SCHEDULE_CHANNEL &stored = element(storedRecord, 1);
    EXPECT_EQ(stored.nPointCount, 1);
    EXPECT_EQ(stored.stTimePoint[0].nHour, 18);
    EXPECT_EQ(stored.stTimePoint[0].nMinute, 30);
    EXPECT_EQ(stored.stTimePoint[0].bEmail, 1);
    EXPECT_EQ(stored.stTimePoint[0].bFtp, 0);
    // Two of the three points were deleted. Their old values must not stay in the record behind
    // the new count.
    EXPECT_EQ(stored.stTimePoint[1].nHour, 0) << "the rest of the list is cleared";
    // Mode 1 is the list of fixed times; the periods are mode 0.
    EXPECT_EQ(stored.nSnapMode, 1);
}

TEST_F(TimedSnapshotPageTest, PeriodsRoundTripWithinTheirBounds)
{
    start(1, 4);
    const long device = m_devices[0];
    CSnapScheduleConfig *page = open(device, 0);
    ASSERT_NE(page, nullptr);
    Ui::CSnapScheduleConfig *ui = page->form();
    EXPECT_TRUE(ui->radioButtonInterval->isChecked());
    // The lower bound grows with the device: 4 channels * 4 seconds = 16. The upper one, 86400, is
    // the number of seconds in a day.
    for (QSpinBox *box : {ui->lineEditEmail, ui->lineEditFtp, ui->lineEditStorage}) {
        EXPECT_EQ(box->minimum(), 16) << "four seconds per channel of a 4-channel device";
        EXPECT_EQ(box->maximum(), 86400);
    }
    EXPECT_TRUE(ui->checkBoxInEmail->isChecked());
    EXPECT_EQ(ui->lineEditEmail->value(), 60);
    EXPECT_FALSE(ui->checkBoxInFtp->isChecked());
    EXPECT_FALSE(ui->lineEditFtp->isEnabled());
    EXPECT_TRUE(ui->checkBoxInStorage->isChecked());
    EXPECT_EQ(ui->lineEditStorage->value(), 120) << "a storage period above 99 shows as stored";

    // Applied without an edit first, to show that loading and saving alone change nothing.
    applyAndWait(ui->btnApply);
    QByteArray stored = deviceRecord(device, 252, 0);
    EXPECT_EQ(element(stored, 0).nEmailInterval, 60);
    // A period of 0 means that the destination is switched off; its box is shown unticked.
    EXPECT_EQ(element(stored, 0).nFtpInterval, 0);
    EXPECT_EQ(element(stored, 0).nStorageInterval, 120) << "comes back as 120";

    ui->checkBoxInFtp->setChecked(true);
    EXPECT_TRUE(ui->lineEditFtp->isEnabled());
    // The spin box raises 10 to its minimum of 16, and that is the value that gets stored.
    ui->lineEditFtp->setValue(10);
    EXPECT_EQ(ui->lineEditFtp->value(), 16) << "no period below the bound";
    ui->checkBoxInEmail->setChecked(false);
    ui->lineEditStorage->setValue(3600);
    applyAndWait(ui->btnApply);
    stored = deviceRecord(device, 252, 0);
    EXPECT_EQ(element(stored, 0).nEmailInterval, 0);
    EXPECT_EQ(element(stored, 0).nFtpInterval, 16);
    EXPECT_EQ(element(stored, 0).nStorageInterval, 3600);
    EXPECT_EQ(element(stored, 0).nSnapMode, 0);
    // The record holds the other channels as well, so saving channel 0 must carry channel 1's
    // three points along unchanged.
    EXPECT_EQ(element(deviceRecord(device, 252, 1), 1).nPointCount, 3) << "the other channel's element stays";
}

TEST_F(TimedSnapshotPageTest, BreviaryFollowsTheDeviceAndStaysUntouchedWhereHidden)
{
    start(2, 2, {1});
    CSnapScheduleConfig *page = open(m_devices[0], 0);
    ASSERT_NE(page, nullptr);
    Ui::CSnapScheduleConfig *ui = page->form();
    EXPECT_FALSE(ui->checkBoxBreviary->isHidden());
    EXPECT_TRUE(ui->checkBoxBreviary->isChecked());

    // The same page object serves both devices, so a tick left from the first could travel to the
    // second unless the page keeps to the record it received.
    ASSERT_EQ(open(m_devices[1], 0), page);
    EXPECT_TRUE(ui->checkBoxBreviary->isHidden());
    QByteArray sent;
    // The bytes are copied while the signal is being delivered. A QSignalSpy would keep just the
    // pointer, whose contents may have changed by the time of the check.
    const QMetaObject::Connection capture = QObject::connect(
        page, &CConfigPageBase::saveConfig, page, [&](int, char *buffer, int length) { sent = QByteArray(buffer, length); });
    applyAndWait(ui->btnApply);
    // The lambda writes to a local of this test, and a later Apply would otherwise overwrite the
    // captured bytes.
    QObject::disconnect(capture);
    // The size is asserted first, as the cast below reads a whole record from these bytes.
    ASSERT_EQ(sent.size(), int(sizeof(SNAPSCHDULE_CONFIG)));
    EXPECT_EQ(reinterpret_cast<const SNAPSCHDULE_CONFIG *>(sent.constData())->stBreviary.bBreviaryEnable, 0)
        << "as received, not the first device's tick";

    ASSERT_EQ(open(m_devices[0], 0), page);
    EXPECT_FALSE(ui->checkBoxBreviary->isHidden()) << "shows again for the device that has it";
    ui->checkBoxBreviary->setChecked(false);
    applyAndWait(ui->btnApply);
    const QByteArray stored = deviceRecord(m_devices[0], 252, 0);
    const auto &breviary = reinterpret_cast<const SNAPSCHDULE_CONFIG *>(stored.constData())->stBreviary;
    EXPECT_EQ(breviary.bBreviaryEnable, 0);
    // A byte that the page has no control for must come back from the device as it was, even
    // though the switch next to it was changed.
    EXPECT_EQ(breviary.reserved1[6], 0xb7) << "the rest of the part is the device's";
}

TEST_F(TimedSnapshotPageTest, StoredValuesNoClockShowsGoBackUnchanged)
{
    // The elements lie one after another, so the size of one is also the offset of channel 1's.
    constexpr int second = sizeof(SNAP_SCHEDULE_CHANNEL);
    constexpr int points = offsetof(SNAP_SCHEDULE_CHANNEL, stTimePoint);
    Devsim::Options options = Devsim::withoutVideo();
    options.channels = 2;
    Devsim::Profile profile;
    profile.setAbility(Tulmo_Ability_SnapV2);
    profile.setInt(252, -1, second + offsetof(SNAP_SCHEDULE_CHANNEL, nPointCount), 4);
    // The fourth point of channel 1: three points of 36 bytes each, 108 in all, come before it.
    // Hour 25 and minute 61 cannot be held by a QTime.
    profile.setInt(252, -1, second + points + 3 * 36 + offsetof(SNAP_TIME_POINT, nHour), 25);
    profile.setInt(252, -1, second + points + 3 * 36 + offsetof(SNAP_TIME_POINT, nMinute), 61);
    // Without the offset of the second element this goes to channel 0, whose count of 300 exceeds
    // the 256 points the page allows.
    profile.setInt(252, -1, offsetof(SNAP_SCHEDULE_CHANNEL, nPointCount), 300);
    options.profiles.insert(1, profile);
    startDevsim(options);
    const long device = m_devices[0];

    CSnapScheduleConfig *page = open(device, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(rows(page->pointModel()).last(), QStringLiteral("4 25:61:00 - - -"));
    EXPECT_EQ(add(page, QTime(6, 0, 0)), QStringLiteral("1")) << "a time no clock shows is no neighbour";
    applyAndWait(page->form()->btnApply);
    const QByteArray storedRecord = deviceRecord(device, 252, 1);
    const SNAP_SCHEDULE_CHANNEL &stored = element(storedRecord, 1);
    ASSERT_EQ(stored.nPointCount, 5);
    // The new 06:00:00 sorts to the front and pushes the odd point from index 3 to 4, with its
    // numbers as stored.
    EXPECT_EQ(stored.stTimePoint[4].nHour, 25);
    EXPECT_EQ(stored.stTimePoint[4].nMinute, 61);
    EXPECT_EQ(stored.stTimePoint[0].nHour, 6);

    page = open(device, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pointModel()->rowCount(), 256) << "a count above 256 is clamped";
    applyAndWait(page->form()->btnApply);
    // The clamped count is what goes back, so the record ends with 256 where it had 300.
    EXPECT_EQ(element(deviceRecord(device, 252, 0), 0).nPointCount, 256);
}

TEST_F(TimedSnapshotPageTest, ChannelWithoutAnElementSendsNothing)
{
    // Elements exist for channels 0 to 63. With 66 channels, index 64, which the operator knows as
    // channel 65, is the first one without an element.
    start(1, 66);
    auto *page = qobject_cast<CSnapScheduleConfig *>(openFromPanel(m_devices[0], 64, kTimedFunction));
    ASSERT_NE(page, nullptr);
    Ui::CSnapScheduleConfig *ui = page->form();
    EXPECT_TRUE(waitFor([] {
        return notice() == QStringLiteral("Timed snapshots are set per channel: choose a channel from 1 to 64");
    })) << qPrintable(notice());
    EXPECT_TRUE(page->isEnabled()) << "no loading overlay left over the page";
    EXPECT_TRUE(ui->btnCancel->isEnabled());
    EXPECT_FALSE(ui->btnApply->isEnabled());
    EXPECT_FALSE(ui->UploadFrame->isEnabled());
    QSignalSpy sent(page, &CConfigPageBase::saveConfig);
    // Called directly, since the disabled Apply button would hide whether the save itself holds
    // back.
    page->onSaveConfig();
    EXPECT_EQ(sent.count(), 0);
}

TEST_F(TimedSnapshotPageTest, RefusedReadLeavesOnlyCancel)
{
    start(1, 2);
    const long device = m_devices[0];
    // Function 0 opens the panel, which returns no page. Going there first gets the panel's own
    // read out of the way, so the refusal set next meets the page's read.
    ASSERT_EQ(openFromPanel(device, 1, 0), nullptr) << "the panel itself";
    ASSERT_EQ(m_devsim->control(QStringLiteral("refuse 1 -7")).left(2), QStringLiteral("OK"));
    // The page is fetched before it is opened, so that the spy already listens while the refused
    // read is handled.
    auto *page = qobject_cast<CSnapScheduleConfig *>(frame()->pageOfFunction(kTimedFunction));
    ASSERT_NE(page, nullptr);
    QSignalSpy sent(page, &CConfigPageBase::saveConfig);
    ASSERT_EQ(openFromPanel(device, 1, kTimedFunction), page);
    // The notice starts with a space, as the place where the general page puts its name is empty
    // for this page.
    ASSERT_TRUE(waitFor([&] { return notice() == QStringLiteral(" Get Config Invalid Password"); }))
        << qPrintable(notice());
    // The page as a whole is enabled again, so that Cancel can be used; the controls below must be
    // disabled one by one.
    ASSERT_TRUE(waitFor([&] { return page->isEnabled(); }));
    Ui::CSnapScheduleConfig *ui = page->form();
    EXPECT_TRUE(ui->btnCancel->isEnabled());
    // The casts give the list one element type, which the range loop needs to deduce it.
    for (QWidget *w : {static_cast<QWidget *>(ui->btnApply), static_cast<QWidget *>(ui->btnOK),
                       static_cast<QWidget *>(ui->btnAdd), static_cast<QWidget *>(ui->UploadFrame),
                       static_cast<QWidget *>(ui->IntervalFrame), static_cast<QWidget *>(ui->radioButtonClose),
                       static_cast<QWidget *>(ui->checkBoxBreviary)})
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    // Qt ignores click() on a disabled button, so neither click may lead to a save.
    ui->btnApply->click();
    ui->btnOK->click();
    processEvents(200);
    EXPECT_EQ(sent.count(), 0);
    EXPECT_EQ(frame()->pendingSaveCount(), 0);

    // The next read is answered, and the page offers its controls again.
    page->hide();
    page->show();
    ASSERT_TRUE(waitForAnswer(page));
    EXPECT_TRUE(ui->btnApply->isEnabled());
    EXPECT_TRUE(ui->UploadFrame->isEnabled());
    EXPECT_FALSE(ui->IntervalFrame->isEnabled());
}
