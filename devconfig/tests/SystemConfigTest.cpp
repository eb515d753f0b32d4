// The general system page: the device's values on screen, saved back as edited, and never sent
// to a device they were not read from.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "facade/tests/FacadeFixture.h"
#include "ModalAnswerer.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "devconfig/system/CDSTSettingDlg.h"
#include "devconfig/system/CSystemConfig.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CDSTSettingDlg.h"
#include "ui_CSystemConfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::ModalAnswerer;
using tarvik::test::postSaved;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

// Views the bytes of a record as the general settings struct without copying them. The reference
// points into the QByteArray, so the array must outlive it: a caller that reads several fields
// first keeps the record in a local, while a single field may be read from a temporary within one
// expression. The record must hold at least one whole GENERAL_CONFIG_INFO.
const GENERAL_CONFIG_INFO &general(const QByteArray &record)
{
    return *reinterpret_cast<const GENERAL_CONFIG_INFO *>(record.constData());
}

} // namespace

// Gives the tests two ways to a page. openPage() goes through the shown frame and a simulated
// device, so reads, saves and notices run as in use; load() fills a bare page by hand, for values
// a device would not normally hold.
class SystemConfigTest : public ConfigTest
{
protected:
    // The answerer is a singleton that outlives the test. A handler left in place would act on the
    // next test's dialogs, and texts left unread would look like that test's own.
    void TearDown() override
    {
        ModalAnswerer::instance().setDialogHandler(nullptr);
        ModalAnswerer::instance().takeSeenTexts();
        ConfigTest::TearDown();
    }

    // Binds the shown frame and opens the general page on the device's record.
    CSystemConfig *openPage(long device, int channel)
    {
        CDeviceConfigWidget *f = frame();
        f->show();
        // The binding comes before the page is chosen, so that page 33 opens for this device and
        // channel and reads its record.
        emit f->bindDeviceChannel(device, channel);
        f->onFunctionSelected(33);
        auto *page = qobject_cast<CSystemConfig *>(f->currentPage());
        EXPECT_NE(page, nullptr);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // method that returns a pointer. A null page is therefore handed back, and each caller
        // asserts on it. The page becoming enabled is the sign that its record has arrived.
        if (page)
            EXPECT_TRUE(waitFor([page] { return page->isEnabled(); })) << "the record never arrived";
        return page;
    }

    // A standalone page loaded from a record the test writes.
    void load(CSystemConfig &page, const std::function<void(GENERAL_CONFIG_INFO &)> &edit, int result = 1)
    {
        // The shared binding is static and must name the same device and channel, 5 and -1, as the
        // answer delivered below.
        CConfigPageBase::_commonInfo.lDeviceID = 5;
        CConfigPageBase::_commonInfo.nChannel = -1;
        // The values are written straight into the page's own record, which is why the answer
        // carries a null buffer. The record is not cleared first: a second load() on the same page
        // keeps each field that its edit does not set. A result of 1 stands for a successful read,
        // 0 for a failed one.
        edit(*page.record());
        page.onUpdateConfig(39, 5, -1, nullptr, result);
    }
};

TEST_F(SystemConfigTest, ShowsTheDevicesValuesAndSavesTheEditedZoneAndRule)
{
    startDevsim(2, 2);
    const long device = m_devices[0];
    CSystemConfig *page = openPage(device, 0);
    ASSERT_NE(page, nullptr);
    Ui::CSystemConfig *ui = page->form();
    // The device stores this zone as -60: the record counts the minutes from local time to UTC, so
    // zones east of Greenwich are negative.
    EXPECT_EQ(ui->comboBoxTimeZone->currentText(), QStringLiteral("[UTC+01:00]"));
    EXPECT_TRUE(ui->checkBoxDST->isChecked());
    EXPECT_TRUE(ui->toolButtonDSTSetting->isEnabled());
    EXPECT_EQ(ui->comboBoxDateFormat->currentText(), QStringLiteral("DDMMYY"));
    EXPECT_EQ(ui->comboBoxDateSeparator->currentText(), QStringLiteral("-"));
    EXPECT_EQ(ui->comboBoxTimeFormat->currentText(), QStringLiteral("24H"));
    EXPECT_EQ(ui->comboBoxLanguage->count(), 2);
    EXPECT_EQ(ui->comboBoxLanguage->currentText(), QStringLiteral("English"));
    EXPECT_EQ(ui->comboBoxVideoStandard->currentText(), QStringLiteral("PAL"));
    EXPECT_EQ(ui->comboBoxOprWhenDiskFull->currentText(), QStringLiteral("OverWrite"));
    EXPECT_EQ(ui->lineEditStandbyTime->text(), QStringLiteral("10"));
    // The absolute value allows the device clock to run ahead or behind; the two minutes leave
    // room for a slow start.
    EXPECT_LT(qAbs(ui->timeEditTime->time().secsTo(QTime::currentTime())), 120) << "the device clock";

    ui->comboBoxTimeZone->setCurrentIndex(ui->comboBoxTimeZone->findText(QStringLiteral("[UTC+05:30]")));
    ui->comboBoxLanguage->setCurrentIndex(1);
    // The handler must be in place before the Setting button is clicked, because the dialog is
    // modal and is answered while that click is still running. It returns false for a modal of
    // another type, which it leaves alone.
    ModalAnswerer::instance().setDialogHandler([](QWidget *modal) {
        auto *dialog = qobject_cast<CDSTSettingDlg *>(modal);
        if (!dialog)
            return false;
        EXPECT_EQ(dialog->form()->comboBoxIndexBegin->currentText(), QStringLiteral("Last"));
        // The month list counts from 0, so index 3 is April and is stored as month 4.
        dialog->form()->comboBoxMonthBegin->setCurrentIndex(3);
        dialog->form()->timeEditEnd->setTime(QTime(4, 15));
        dialog->form()->toolButtonOK->click();
        return true;
    });
    ui->toolButtonDSTSetting->click();

    // The spy is made before Apply is clicked, so that the result cannot slip past it.
    QSignalSpy saved(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
    ui->toolButtonApply->click();
    ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }));
    EXPECT_EQ(notice(), QStringLiteral("System Save Config Success"));

    // Read back from the device, not from the page, so the checks cover what was really sent.
    // Record 39 belongs to the whole device, hence channel -1, although the page was opened on
    // channel 0.
    const QByteArray stored = deviceRecord(device, 39, -1);
    const GENERAL_CONFIG_INFO &r = general(stored);
    // UTC+05:30 is 5 * 60 + 30 = 330 minutes ahead, stored with the sign turned.
    EXPECT_EQ(r.timeZone, -330);
    EXPECT_EQ(r.language, 1);
    EXPECT_EQ(r.dstStart.month, 4);
    // Week 5 is what the dialog showed as "Last"; the handler did not touch it, so it comes back
    // as it was.
    EXPECT_EQ(r.dstStart.week, 5);
    EXPECT_EQ(r.dstStart.day, 0);
    // Only the time of the end point was edited, so its month stays October.
    EXPECT_EQ(r.dstEnd.month, 10);
    EXPECT_EQ(r.dstEnd.hour, 4);
    EXPECT_EQ(r.dstEnd.minute, 15);
    EXPECT_EQ(r.dstStart.year, QDate::currentDate().year()) << "the points carry the clock's year";
    EXPECT_EQ(r.videoStandardCount, 2) << "bytes the page does not edit travel unchanged";
    EXPECT_EQ(QByteArray(r.videoStandards[1]), QByteArray("NTSC"));

    const QByteArray other = deviceRecord(m_devices[1], 39, -1);
    EXPECT_EQ(general(other).timeZone, -60) << "the other device is untouched";
}

TEST_F(SystemConfigTest, FailedReadNeverSendsThePreviousDevicesRecord)
{
    startDevsim(2, 2);
    CSystemConfig *page = openPage(m_devices[0], 0);
    ASSERT_NE(page, nullptr);
    Ui::CSystemConfig *ui = page->form();
    // An edit left unsaved on the first device. It must reach neither device, and the zone check
    // after the failed read shows that it is gone from the screen too.
    ui->comboBoxTimeZone->setCurrentIndex(ui->comboBoxTimeZone->findText(QStringLiteral("[UTC+09:00]")));

    CDeviceConfigWidget *f = frame();
    f->onReturnMainPanel();
    emit f->bindDeviceChannel(m_devices[1], 0);
    // The panel reads a record of its own after the binding. That read has to finish before the
    // refusal is set, or the refusal could hit it instead of the page's read.
    ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0; })) << "the panel's own record";
    // The simulator numbers devices from 1, so device 2 is m_devices[1]. It refuses with -7, which
    // the page reports as an invalid password.
    ASSERT_EQ(m_devsim->control(QStringLiteral("refuse 2 -7")).left(2), QStringLiteral("OK"));
    f->onFunctionSelected(33);
    ASSERT_TRUE(waitFor([&] { return notice() == QStringLiteral("System Get Config Invalid Password"); }))
        << qPrintable(notice());
    EXPECT_FALSE(ui->toolButtonApply->isEnabled()) << "a failed read leaves the page's controls disabled";
    EXPECT_TRUE(ui->toolButtonCancel->isEnabled());
    EXPECT_EQ(ui->comboBoxTimeZone->currentText(), QStringLiteral("[UTC+01:00]"))
        << "it still shows the record it holds, read from the first device";

    // Called directly, past the disabled button, to show that the page itself refuses to send a
    // record that was read from another device.
    page->onApply();
    EXPECT_TRUE(notice().contains(QStringLiteral("not read from this device"))) << qPrintable(notice());
    EXPECT_EQ(f->pendingSaveCount(), 0);
    // Gives a save sent by mistake the time to reach a device before both records are read back.
    processEvents(300);
    EXPECT_EQ(general(deviceRecord(m_devices[1], 39, -1)).timeZone, -60);
    EXPECT_EQ(general(deviceRecord(m_devices[0], 39, -1)).timeZone, -60);
}

TEST_F(SystemConfigTest, LateAnswerOfTheOldBindingLeavesTheRecordAlone)
{
    startDevsim(2, 2);
    // Both devices start with the same zone, -60. The first one gets -330 here, so that the page's
    // record tells whose answer it holds.
    QByteArray first = deviceRecord(m_devices[0], 39, -1);
    reinterpret_cast<GENERAL_CONFIG_INFO *>(first.data())->timeZone = -330;
    ASSERT_EQ(m_facade->saveDeviceConfig_By_Sync(m_devices[0], -1, 39, first.data(), first.size()), 1);

    CSystemConfig *page = openPage(m_devices[0], 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->record()->timeZone, -330);
    // Device 1 now answers late. Hiding and showing the page starts another read from it, and the
    // binding moves to the second device while that answer is still on its way.
    ASSERT_EQ(m_devsim->control(QStringLiteral("delay 1 1200")).left(2), QStringLiteral("OK"));
    page->hide();
    page->show();
    emit frame()->bindDeviceChannel(m_devices[1], 0);
    EXPECT_EQ(frame()->currentPage(), page) << "a small device of the same type keeps the page";
    // The checks wait until no read is pending; the limit is well above the delay of 1200, so the
    // slow answer has time to come in and do its harm if the page let it.
    ASSERT_TRUE(waitFor([&] { return frame()->pendingReadCount() == 0; }, 10000));
    EXPECT_EQ(page->record()->timeZone, -60) << "the second device's record, not the late first one";
    EXPECT_EQ(page->form()->comboBoxTimeZone->currentText(), QStringLiteral("[UTC+01:00]"));
    EXPECT_TRUE(page->isEnabled());
}

TEST_F(SystemConfigTest, SaveNeedingARestartAsksToRestart)
{
    startDevsim(1, 2);
    CSystemConfig *page = openPage(m_devices[0], -1);
    ASSERT_NE(page, nullptr);
    QSignalSpy saved(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
    QSignalSpy offline(m_facade, &CGlobalLogic::updateDeviceStatus);
    ModalAnswerer::instance().takeSeenTexts();
    // The frozen device holds back its own answer to the save, so the result posted below is the
    // one the page sees first.
    ASSERT_EQ(m_devsim->control(QStringLiteral("freeze 1")).left(2), QStringLiteral("OK"));
    page->onOK();
    EXPECT_FALSE(frame()->currentPage() == frame()->panel()) << "OK waits for the device's answer";
    // A result of -100 means saved, but in force only after a restart. It is posted for the record
    // and channel that the page has just sent.
    postSaved(m_devices[0], -1, 39, -100);
    // The device must run again before the question is answered, or it could not carry out the
    // restart.
    ASSERT_EQ(m_devsim->control(QStringLiteral("thaw 1")).left(2), QStringLiteral("OK"));
    // Reading the seen texts also empties them, so each round of the wait looks at new ones.
    // Either the question or a status change is enough to go on.
    ASSERT_TRUE(waitFor([&] { return !ModalAnswerer::instance().takeSeenTexts().isEmpty() || offline.count() > 0; }));
    EXPECT_TRUE(frame()->currentPage() == frame()->panel()) << "saved, in force after the restart: OK goes back";
    ASSERT_TRUE(waitFor([&] {
        // Other status changes may be among those caught, so the loop looks for the one with this
        // device's id and status 0, offline.
        for (const QList<QVariant> &args : offline) {
            if (args.at(0).toLongLong() == m_devices[0] && args.at(1).toInt() == 0)
                return true;
        }
        return false;
    })) << "Yes restarts the device";
    EXPECT_EQ(saved.count(), 0) << "no saved-result notice for a restart";
}

TEST_F(SystemConfigTest, RestartQuestionText)
{
    startDevsim(1, 2);
    CSystemConfig *page = openPage(m_devices[0], -1);
    ASSERT_NE(page, nullptr);
    ModalAnswerer::instance().takeSeenTexts();
    QStringList seen;
    ASSERT_EQ(m_devsim->control(QStringLiteral("freeze 1")).left(2), QStringLiteral("OK"));
    page->onApply();
    postSaved(m_devices[0], -1, 39, -100);
    ASSERT_TRUE(waitFor([&] {
        // The texts are gathered in a list outside the wait, because taking them removes them from
        // the answerer and the check below still needs them.
        seen << ModalAnswerer::instance().takeSeenTexts();
        return !seen.isEmpty();
    }));
    EXPECT_EQ(seen.first(),
              QStringLiteral("Save ConfigSuccess,Take effect affter reboot device,Whether to restart immediately?"));
    m_devsim->control(QStringLiteral("thaw 1"));
}

TEST_F(SystemConfigTest, TimeZoneEntriesLoadAndSaveTheirMinutes)
{
    CSystemConfig page;
    // Stored minutes are UTC minus local time: 210 = 3 * 60 + 30 lies west and shows as UTC-03:30,
    // while -345 = -(5 * 60 + 45) lies east and shows as UTC+05:45. The cases cover both signs,
    // zero, both ends, and half and quarter hours.
    const struct
    {
        int stored;
        const char *entry;
    } cases[] = {{210, "[UTC-03:30]"}, {-330, "[UTC+05:30]"}, {-345, "[UTC+05:45]"}, {0, "[UTC+00:00]"},
                 {720, "[UTC-12:00]"}, {-780, "[UTC+13:00]"}};
    for (const auto &c : cases) {
        load(page, [&](GENERAL_CONFIG_INFO &r) {
            // Without this flag the page hides the zone list and leaves the stored zone alone.
            r.timeZoneSupported = 1;
            r.timeZone = c.stored;
        });
        EXPECT_EQ(page.form()->comboBoxTimeZone->currentText(), QLatin1String(c.entry)) << c.stored;
    }
    QComboBox *zones = page.form()->comboBoxTimeZone;
    ASSERT_EQ(zones->count(), 33);
    // Each entry must survive a save and a load. A zone that wrote the minutes of another entry
    // would come back at the wrong index.
    for (int i = 0; i < zones->count(); ++i) {
        zones->setCurrentIndex(i);
        page.onSaveConfig();
        const int written = page.record()->timeZone;
        // Moves the list off the entry before loading, since otherwise index i would still be
        // there even if the load did nothing. The remainder takes the last entry, 32, to 0.
        zones->setCurrentIndex((i + 1) % zones->count());
        page.onUpdateConfig(39, 5, -1, nullptr, 1);
        EXPECT_EQ(zones->currentIndex(), i) << "entry " << qPrintable(zones->itemText(i)) << " wrote " << written;
    }
}

TEST_F(SystemConfigTest, ValuesOutsideTheirListsKeepTheStoredValue)
{
    CSystemConfig page;
    load(page, [](GENERAL_CONFIG_INFO &r) {
        r.timeZoneSupported = 1;
        // 525 minutes are 8:45, a zone that the list does not offer, so nothing is selected.
        r.timeZone = -525;
        r.dateFormat = 7;
        r.dateSeparator = -1;
        r.timeFormat = 2;
        r.diskFull = 5;
        r.videoStandardCount = 9;
        for (auto &name : r.videoStandards)
            std::strcpy(name, "PAL");
        r.videoStandard = 3;
        // The count exceeds the cells, so 128 are read. Cell 1 has a name the page does not know
        // and is left out, which gives 127 entries and moves German from cell 2 to row 1.
        r.languageCount = 300;
        for (auto &name : r.languages)
            std::strcpy(name, "English");
        std::strcpy(r.languages[1], "Klingon");
        std::strcpy(r.languages[2], "German");
        r.language = 9;
    });
    Ui::CSystemConfig *ui = page.form();
    EXPECT_EQ(ui->comboBoxTimeZone->currentIndex(), -1);
    EXPECT_EQ(ui->comboBoxDateFormat->currentIndex(), -1);
    EXPECT_EQ(ui->comboBoxVideoStandard->count(), 3) << "at most 3 video standards";
    EXPECT_EQ(ui->comboBoxLanguage->count(), 127) << "128 cells read, one unknown name not offered";
    EXPECT_EQ(ui->comboBoxLanguage->itemText(1), QStringLiteral("German"));
    // Nothing was edited in between, so a save must hand back each value, including those for
    // which no entry is selected.
    page.onSaveConfig();
    const GENERAL_CONFIG_INFO &r = *page.record();
    EXPECT_EQ(r.timeZone, -525);
    EXPECT_EQ(r.dateFormat, 7);
    EXPECT_EQ(r.dateSeparator, -1);
    EXPECT_EQ(r.timeFormat, 2);
    EXPECT_EQ(r.diskFull, 5);
    EXPECT_EQ(r.videoStandard, 3);
    // With cell 1 left out, cell 9 sits on row 8. Storing the row instead of the cell number would
    // change the language on a plain save.
    EXPECT_EQ(r.language, 9);

    load(page, [](GENERAL_CONFIG_INFO &r) {
        r.timeZoneSupported = 0;
        r.timeZone = -480;
        r.languageCount = 0;
        r.language = 4;
    });
    // isHidden() is asked because the page itself is not shown here; isVisible() would be false
    // for each of its widgets.
    EXPECT_TRUE(ui->comboBoxTimeZone->isHidden());
    EXPECT_TRUE(ui->labelTimeZone->isHidden());
    EXPECT_EQ(ui->comboBoxLanguage->count(), 0);
    page.onSaveConfig();
    EXPECT_EQ(page.record()->timeZone, -480) << "a device without the setting keeps its zone";
    EXPECT_EQ(page.record()->language, 4);
}

TEST_F(SystemConfigTest, ClockTickDstSwitchAndDisabledControls)
{
    CSystemConfig page;
    load(page, [](GENERAL_CONFIG_INFO &r) {
        r.year = 2024;
        r.month = 12;
        r.day = 31;
        r.hour = 23;
        r.minute = 59;
        r.second = 59;
        r.daylightSaving = 1;
    });
    Ui::CSystemConfig *ui = page.form();
    // Runs the clock's tick by hand: one second after 23:59:59 the time wraps to 00:00:00.
    page.onUpdateDateTime();
    EXPECT_EQ(ui->timeEditTime->time(), QTime(0, 0, 0));
    EXPECT_EQ(ui->dateEditDate->date(), QDate(2024, 12, 31)) << "the tick never moves the date";
    page.onSaveConfig();
    EXPECT_EQ(page.record()->hour, 0) << "Apply sends the time as shown";

    EXPECT_TRUE(ui->toolButtonDSTSetting->isEnabled());
    ui->checkBoxDST->setChecked(false);
    EXPECT_FALSE(ui->toolButtonDSTSetting->isEnabled());
    ui->checkBoxDST->setChecked(true);
    EXPECT_TRUE(ui->toolButtonDSTSetting->isEnabled());

    // A failed read, with the daylight-saving value still set in the record. It shows that the
    // Setting button goes by that value while the other controls go by the result.
    load(page, [](GENERAL_CONFIG_INFO &r) { r.daylightSaving = 1; }, 0);
    EXPECT_FALSE(ui->toolButtonApply->isEnabled());
    EXPECT_FALSE(ui->comboBoxTimeZone->isEnabled());
    EXPECT_TRUE(ui->toolButtonCancel->isEnabled());
    EXPECT_TRUE(ui->toolButtonDSTSetting->isEnabled()) << "Setting follows the daylight-saving value";

    QSignalSpy back(&page, &CSystemConfig::returnToMainPanel);
    ui->toolButtonCancel->click();
    EXPECT_EQ(back.count(), 1);
}

TEST_F(SystemConfigTest, CancelledRuleDialogKeepsThePointsButTheirYear)
{
    CSystemConfig page;
    load(page, [](GENERAL_CONFIG_INFO &r) {
        // The clock's year differs from the 2019 of both points, so the check can tell whether
        // they were given the new year.
        r.year = 2026;
        // The year comes first, the month second and the hour fifth; the checks below look at
        // these.
        r.dstStart = {2019, 3, 5, 0, 2, 0};
        r.dstEnd = {2019, 10, 5, 0, 3, 0};
    });
    ModalAnswerer::instance().setDialogHandler(nullptr); // the answerer rejects the dialog
    // Opening the dialog is enough to put the clock's year into the points. The rejection discards
    // the rest, so month 3 and hour 3 stay.
    page.onBtnDstSetting();
    EXPECT_EQ(page.record()->dstStart.year, 2026);
    EXPECT_EQ(page.record()->dstStart.month, 3);
    EXPECT_EQ(page.record()->dstEnd.hour, 3);
}
