// The maintenance page: automatic maintenance read and saved, firmware upgrades started, and the
// device's whole configuration exported to a file and imported back.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QValidator>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "FileSizeLimit.h"
#include "ModalAnswerer.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "facade/tests/FacadeFixture.h"
#include "devconfig/system/COtherToolFunctionConfig.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "ui_COtherToolFunctionConfig.h"

using tarvik::test::answerFileDialog;
using tarvik::test::ConfigTest;
using tarvik::test::ModalAnswerer;
using tarvik::test::OwnedRange;
using tarvik::test::processEvents;
using tarvik::test::RoundTrip;
using tarvik::test::waitFor;

namespace {

// Tests COtherToolFunctionConfig at two levels. Some tests fill a standalone page through load()
// and read its widgets and record; others start a simulated device, open the page in the frame and
// compare what the device stores afterwards. Results reach the user as notices, so the tests often
// clear the notice, act, wait and then read it. File dialogs are answered by an answer armed
// before the click that opens them, and a spy or watch has to exist before the action it observes.
constexpr int kGeneralClock = int(offsetof(GENERAL_CONFIG_INFO, year));
// The version the simulated device reports, which becomes part of an export's file name.
const QByteArray kDevsimVersion = "V4.03.R11.00000117.10001.131900";

// Copies the record out of the raw bytes, so the result outlives the array and needs no alignment
// from it. The array must hold at least a whole Tulmo_MaintenanceRecord.
Tulmo_MaintenanceRecord maintenanceOf(const QByteArray &record)
{
    Tulmo_MaintenanceRecord r;
    std::memcpy(&r, record.constData(), sizeof r);
    return r;
}

// Reading and writing go through the page's own static helpers, so the tests do not repeat how the
// three values are laid out in the record.
Tulmo_AutoMaintain autoOf(const Tulmo_MaintenanceRecord &r)
{
    return COtherToolFunctionConfig::autoMaintain(r);
}

void setAuto(Tulmo_MaintenanceRecord &r, int day, int hour, int days)
{
    COtherToolFunctionConfig::setAutoMaintain(&r, Tulmo_AutoMaintain{day, hour, days});
}

// The data of an export answer, without the device clock its general record carries.
QByteArray withoutClock(QByteArray data)
{
    const int at = 8 + kGeneralClock;   // behind the export's mark
    // Seven four-byte fields are zeroed in place, so the size and the later offsets stay the same.
    // Data too short to hold the clock comes back unchanged.
    if (data.size() >= at + 7 * 4)
        data.replace(at, 7 * 4, QByteArray(7 * 4, '\0'));
    return data;
}

// Cuts the answer to the bytes its dataLength declares, leaving out the header and the unused rest
// of the buffer. The result is a copy and does not depend on the answer.
QByteArray exportData(const QByteArray &answer)
{
    DEVICEIMPORTANDEXPORT_CONFIG *r = reinterpret_cast<DEVICEIMPORTANDEXPORT_CONFIG *>(const_cast<char *>(answer.data()));
    return QByteArray(r->data, int(r->dataLength));
}

// Hidden and system files are listed too, so a leftover temporary file would show up in the
// comparisons.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// Adds to the common fixture a way to open the page on a device, a way to fill a page without one,
// and a temporary folder for the files a test needs.
class MaintenanceConfigTest : public ConfigTest
{
protected:
    void TearDown() override
    {
        // The armed failure, the dialog handler and the recorded texts live outside the fixture
        // object and would carry over into the next test, so they are reset before the base class
        // shuts down.
        TulmoTest_FailNext(nullptr, 0);
        ModalAnswerer::instance().setDialogHandler(nullptr);
        ModalAnswerer::instance().takeSeenTexts();
        ConfigTest::TearDown();
    }

    COtherToolFunctionConfig *openMaintenancePage(long device)
    {
        // 38 is the function number of this page and -1 stands for the device itself instead of
        // one of its channels.
        return openPage<COtherToolFunctionConfig>(device, -1, 38);
    }

    // A page on its own, filled from a record the test writes over devsim's built-in one.
    void load(COtherToolFunctionConfig &page, const std::function<void(Tulmo_MaintenanceRecord &)> &edit,
              long device = 5)
    {
        // The common info is static and shared by the config pages, so it is set on each load to
        // match the device and channel passed to onUpdateConfig below.
        CConfigPageBase::_commonInfo.lDeviceID = device;
        CConfigPageBase::_commonInfo.nChannel = -1;
        Tulmo_MaintenanceRecord &r = *page.record();
        // Zeroing first means no case inherits a field from the one before, and the strings copied
        // below are followed by zeros.
        std::memset(&r, 0, sizeof r);
        r.autoMaintain.cloudUpgradeSupported = 1;
        // Reboot day 1 is every day, at 02:00, and 0 days means that nothing is deleted
        // automatically.
        setAuto(r, 1, 2, 0);
        r.autoMaintain.cloudUpgrade[Tulmo_CloudUpgradeOffered] = 1;
        std::strcpy(r.upgrade.hardware, "TVRK-R4-HW2");
        // The build date of 2024-03-15 lies before the offered 2024-06-01, so by default there is
        // a later firmware to install.
        r.upgrade.buildYear = 2024;
        r.upgrade.buildMonth = 3;
        r.upgrade.buildDay = 15;
        r.upgrade.queryResult = 1;
        r.upgrade.onlineUpgradeSupported = 1;
        r.upgrade.firmwareOffered = 1;
        std::strcpy(r.upgrade.firmwareName, "TVRK_NVR_V1.2.3.T240601");
        std::strcpy(r.upgrade.firmwareDate, "2024-06-01");
        // The edit runs last, over a complete record, so a case states only what differs from the
        // defaults.
        edit(r);
        // No data is passed, because the record was already written in place. The last argument is
        // the result: 1 for success, 0 for a failed answer.
        page.onUpdateConfig(68, device, -1, nullptr, 1);
    }

    // Runs an export from the page's button into `folder` and waits for its notice.
    QString exportInto(COtherToolFunctionConfig *page, const QString &folder)
    {
        // Clearing the notice keeps the wait below from ending on the text of an earlier export.
        FancyMessageBox::showMessage(QString());
        // The click blocks while the folder dialog is open, so the answer must be ready
        // beforehand.
        answerFileDialog(folder);
        QTest::mouseClick(page->form()->toolButtonExportConfig, Qt::LeftButton);
        // A wait that times out leaves the notice empty, and the caller's comparison then fails.
        waitFor([] { return !notice().isEmpty(); });
        return notice();
    }

    // Writes the given head followed by 64 KiB of filler. The head decides the outcome on the
    // simulated device: "TVRKFW" is accepted and "PK\x03\x04" is not. The file is closed when the
    // function returns, so the path can be used at once.
    QString firmware(const QString &name, const QByteArray &head)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(head);
        file.write(QByteArray(64 * 1024, '\x5a'));
        return path;
    }

    // Removed with its contents when the fixture is destroyed, so a test need not delete its
    // files.
    QTemporaryDir m_files;
};

// One page serves all the cases, so every load must also undo what the previous case hid or
// showed.
TEST_F(MaintenanceConfigTest, OnlineStates)
{
    COtherToolFunctionConfig page;
    Ui::COtherToolFunctionConfig *ui = page.form();
    // Each case names the edit to the default record, whether the online row shows, its text, and
    // whether the upgrade button shows. A null text marks the case whose expected text is built in
    // the loop.
    const struct
    {
        const char *name;
        std::function<void(Tulmo_MaintenanceRecord &)> edit;
        bool rowShown;
        const char *text;
        bool button;
    } cases[] = {
        {"a later firmware", [](Tulmo_MaintenanceRecord &) {}, true, "V1.2.3.T240601", true},
        {"no online support", [](Tulmo_MaintenanceRecord &r) { r.upgrade.onlineUpgradeSupported = 2; }, false, "", false},
        {"the query failed", [](Tulmo_MaintenanceRecord &r) { r.upgrade.queryResult = 0; }, true, "Online Failed", false},
        {"nothing offered", [](Tulmo_MaintenanceRecord &r) { r.upgrade.firmwareOffered = 0; }, true, "Online Version New",
         false},
        {"offered on the build day", [](Tulmo_MaintenanceRecord &r) { std::strcpy(r.upgrade.firmwareDate, "2024-03-15"); },
         true, "Online Version New", false},
        {"offered before the build", [](Tulmo_MaintenanceRecord &r) { std::strcpy(r.upgrade.firmwareDate, "2023-12-31"); },
         true, "Online Version New", false},
        {"a name without _V", [](Tulmo_MaintenanceRecord &r) { std::strcpy(r.upgrade.firmwareName, "TVRK-NVR-1.2.3"); },
         true, "TVRK-NVR-1.2.3", true},
        {"the first _V counts", [](Tulmo_MaintenanceRecord &r) { std::strcpy(r.upgrade.firmwareName, "A_V2_V3"); }, true,
         "V2_V3", true},
        {"a name filling its field",
         [](Tulmo_MaintenanceRecord &r) {
             // The name fills its field with no terminating zero, so the page must stop at the end
             // of the field by itself. With "N_V9" in front, 124 of the 128 bytes are still 'x',
             // and the text from the V on is "V9" plus those 124.
             std::memset(r.upgrade.firmwareName, 'x', sizeof r.upgrade.firmwareName);
             std::memcpy(r.upgrade.firmwareName, "N_V9", 4);
         },
         true, nullptr, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        load(page, c.edit);
        // The page is never shown, so isVisible() would be false for all its children. isHidden()
        // tells whether the page itself hid the widget.
        EXPECT_EQ(!ui->labelUpgradeOnlineUpgrade->isHidden(), c.rowShown);
        EXPECT_EQ(!ui->labelOnlineUpgradeVersion->isHidden(), c.rowShown);
        EXPECT_EQ(!ui->toolButtonOnlineUpgrade->isHidden(), c.button);
        if (c.text && c.rowShown)
            EXPECT_EQ(ui->labelOnlineUpgradeVersion->text(), QLatin1String(c.text));
        if (!c.text)
            EXPECT_EQ(ui->labelOnlineUpgradeVersion->text(), QStringLiteral("V9") + QString(124, QLatin1Char('x')));
    }

    // The local upgrade of one old hardware build is hidden, and the group with both rows gone.
    const auto oldHardware = [](Tulmo_MaintenanceRecord &r) {
        // The hardware name only has to contain the known part, but the build date must match as
        // well. The same part with the default date of 2024-03-15, further down, keeps the local
        // upgrade.
        std::strcpy(r.upgrade.hardware, "HW-QV7702C_84M26T_K15-B");
        r.upgrade.buildYear = 2014;
        r.upgrade.buildMonth = 9;
        r.upgrade.buildDay = 26;
    };
    load(page, oldHardware);
    EXPECT_TRUE(ui->toolButtonLocalUpgrade->isHidden());
    EXPECT_TRUE(ui->lineEditFilePath->isHidden());
    EXPECT_FALSE(ui->groupBoxUpgrade->isHidden());
    load(page, [&](Tulmo_MaintenanceRecord &r) {
        oldHardware(r);
        // With the local row already hidden, losing the online row leaves the group empty, and so
        // the group goes too.
        r.upgrade.onlineUpgradeSupported = 0;
    });
    EXPECT_TRUE(ui->groupBoxUpgrade->isHidden());
    load(page, [](Tulmo_MaintenanceRecord &r) { std::strcpy(r.upgrade.hardware, "QV7702C_84M26T_K15"); });
    EXPECT_FALSE(ui->toolButtonLocalUpgrade->isHidden()) << "another build date keeps it";
    EXPECT_FALSE(ui->groupBoxUpgrade->isHidden()) << "the next answer decides afresh";
}

TEST_F(MaintenanceConfigTest, MaintenanceFieldsFollowTheRecordAndSave)
{
    COtherToolFunctionConfig page;
    Ui::COtherToolFunctionConfig *ui = page.form();
    QSignalSpy saves(&page, &CConfigPageBase::saveConfig);

    // Day 0 is "Never", which makes the time meaningless and hides it. With 0 days the hidden
    // field is filled with 1, a value that could be saved if the user then chose to delete.
    load(page, [](Tulmo_MaintenanceRecord &r) { setAuto(r, 0, 2, 0); });
    EXPECT_EQ(ui->comboBoxAutoReboot->currentText(), QStringLiteral("Never"));
    EXPECT_TRUE(ui->comboBoxAtTime->isHidden());
    EXPECT_TRUE(ui->labelAt->isHidden());
    EXPECT_EQ(ui->comboBoxAutoDelete->currentText(), QStringLiteral("DeleteNever"));
    EXPECT_TRUE(ui->lineEditDaysAgo->isHidden());
    EXPECT_EQ(ui->lineEditDaysAgo->text(), QStringLiteral("1"));

    load(page, [](Tulmo_MaintenanceRecord &r) {
        // Days are numbered after 0 for never and 1 for every day, so Sunday is 2 and Saturday is
        // 8.
        setAuto(r, 8, 23, 300);
    });
    EXPECT_EQ(ui->comboBoxAutoReboot->currentText(), QStringLiteral("Saturday"));
    EXPECT_FALSE(ui->comboBoxAtTime->isHidden());
    EXPECT_EQ(ui->comboBoxAtTime->currentText(), QStringLiteral("23:00"));
    EXPECT_EQ(ui->comboBoxAutoDelete->currentText(), QStringLiteral("DeleteCustom"));
    EXPECT_FALSE(ui->lineEditDaysAgo->isHidden());
    EXPECT_EQ(ui->lineEditDaysAgo->text(), QStringLiteral("300")) << "as the device sent it";
    // 300 is above the 255 a user may enter, but an untouched value is sent back as it came. The
    // limit applies to what is typed.
    page.onSaveConfig();
    EXPECT_EQ(autoOf(*page.record()).deleteDays, 300) << "and back unchanged";
    EXPECT_EQ(autoOf(*page.record()).rebootDay, 8);

    // The days field shows what is typed; out of 1..255, or empty, a save is refused by name.
    for (const char *typed : {"", "0", "256"}) {
        SCOPED_TRACE(typed);
        // Select and Backspace empty the field first, so the "" case really leaves it empty
        // instead of keeping the last text.
        ui->lineEditDaysAgo->selectAll();
        QTest::keyClick(ui->lineEditDaysAgo, Qt::Key_Backspace);
        QTest::keyClicks(ui->lineEditDaysAgo, QLatin1String(typed));
        EXPECT_EQ(ui->lineEditDaysAgo->text(), QLatin1String(typed));
        // Counted afresh for each value, because earlier successful saves are already in the spy.
        const int before = saves.count();
        page.onSaveConfig();
        EXPECT_EQ(saves.count(), before) << "nothing is sent";
        EXPECT_EQ(notice(), QStringLiteral("AutoDelete: enter a number from 1 to 255."));
    }
    ui->lineEditDaysAgo->selectAll();
    QTest::keyClicks(ui->lineEditDaysAgo, QStringLiteral("12"));
    page.onSaveConfig();
    EXPECT_EQ(autoOf(*page.record()).deleteDays, 12);
    // validate() takes its text and cursor position by reference, so both need to be variables.
    // "-1" is Invalid, which blocks the keystroke, while "256" can be typed and is refused only on
    // saving.
    QString typed = QStringLiteral("-1");
    int at = 2;
    EXPECT_EQ(ui->lineEditDaysAgo->validator()->validate(typed, at), QValidator::Invalid);

    // "DeleteNever" saves 0 whatever the field holds.
    ui->comboBoxAutoDelete->setCurrentIndex(0);
    EXPECT_TRUE(ui->lineEditDaysAgo->isHidden());
    page.onSaveConfig();
    EXPECT_EQ(autoOf(*page.record()).deleteDays, 0);

    // The automatic upgrade is the device's to offer; a hidden box leaves its byte alone.
    load(page, [](Tulmo_MaintenanceRecord &r) { r.autoMaintain.cloudUpgrade[Tulmo_CloudUpgradeAuto] = 1; });
    EXPECT_FALSE(ui->checkBoxAutoUpgrade->isHidden());
    EXPECT_TRUE(ui->checkBoxAutoUpgrade->isChecked());
    ui->checkBoxAutoUpgrade->setChecked(false);
    page.onSaveConfig();
    EXPECT_EQ(page.record()->autoMaintain.cloudUpgrade[Tulmo_CloudUpgradeAuto], 0);
    load(page, [](Tulmo_MaintenanceRecord &r) {
        r.autoMaintain.cloudUpgrade[Tulmo_CloudUpgradeOffered] = 0;
        // 7 is a value no checkbox could produce, so finding it again after the save shows that
        // the byte was not rewritten.
        r.autoMaintain.cloudUpgrade[Tulmo_CloudUpgradeAuto] = 7;
    });
    EXPECT_TRUE(ui->checkBoxAutoUpgrade->isHidden());
    EXPECT_TRUE(ui->labelOnlineUpgrade->isHidden());
    page.onSaveConfig();
    EXPECT_EQ(page.record()->autoMaintain.cloudUpgrade[Tulmo_CloudUpgradeAuto], 7);
    // The five are the saves with 300 days, 12 days, never deleting, the automatic upgrade
    // switched off, and the hidden box. The three refused entries add none.
    EXPECT_EQ(saves.count(), 5);
    for (const QList<QVariant> &save : saves) {
        EXPECT_EQ(save.at(0).toInt(), 68);
        EXPECT_EQ(save.at(2).toInt(), 3084);
    }

    // A failed answer leaves only Cancel.
    load(page, [](Tulmo_MaintenanceRecord &) {});
    page.onUpdateConfig(68, 5, -1, nullptr, 0);
    EXPECT_FALSE(ui->groupBoxAutoMaintenance->isEnabled());
    EXPECT_FALSE(ui->toolButtonOK->isEnabled());
    EXPECT_TRUE(ui->toolButtonCancel->isEnabled());
    EXPECT_TRUE(ui->toolButtonApply->isHidden());
    EXPECT_TRUE(ui->toolButtonExportLog->isHidden());
}

// Gives the page a record and saves it without an edit. What comes back may differ only where the
// page's widgets cannot hold the original value.
TEST_F(MaintenanceConfigTest, UneditedSaveSendsTheRecordBack)
{
    auto *page = qobject_cast<COtherToolFunctionConfig *>(frame()->pageOfFunction(38));
    ASSERT_NE(page, nullptr);
    RoundTrip trip;
    trip.page = page;
    trip.type = 68;
    // For the first 96 bytes the function computes what an unedited save should send for a given
    // background.
    trip.owned = {{0, 96, [](const QByteArray &background) {
                       QByteArray sent = background;
                       qint32 days;
                       std::memcpy(&days, background.constData() + 12, 4);
                       // A negative day count means no deletion to the page and goes back as 0, so
                       // -5 becomes 0 while 300 stays 300.
                       days = days > 0 ? days : 0;
                       std::memcpy(sent.data() + 12, &days, 4);
                       // A checkbox gives back only 0 or 1, so a 7 in byte 84 returns as 1. That
                       // holds only when both conditions are met; otherwise the byte keeps its 7.
                       if ((background[0] & 1) && background[16] != 0)
                           sent[84] = background[84] != 0 ? 1 : 0;
                       return sent;
                   }}};
    EXPECT_TRUE(uneditedRoundTrip(trip));
}

TEST_F(MaintenanceConfigTest, AutomaticMaintenanceIsSavedToTheDevice)
{
    tarvik::test::Devsim::Options options;
    options.devices = 2;
    options.channels = 2;
    options.video = false;
    // The second recorder has no online upgrade at all.
    options.profiles[2].setByte(68, -1, 0, 0).setByte(68, -1, 196, 0);
    startDevsim(options);
    const long device = m_devices[0];
    COtherToolFunctionConfig *page = openMaintenancePage(device);
    ASSERT_NE(page, nullptr);
    Ui::COtherToolFunctionConfig *ui = page->form();
    EXPECT_EQ(ui->comboBoxAutoReboot->currentText(), QStringLiteral("Everyday"));
    EXPECT_EQ(ui->comboBoxAtTime->currentText(), QStringLiteral("02:00"));
    EXPECT_EQ(ui->comboBoxAutoDelete->currentText(), QStringLiteral("DeleteNever"));
    EXPECT_EQ(ui->labelOnlineUpgradeVersion->text(), QStringLiteral("V1.2.3.T240601"));
    EXPECT_TRUE(ui->toolButtonOnlineUpgrade->isVisible());
    EXPECT_TRUE(ui->checkBoxAutoUpgrade->isVisible());

    // Choosing by text keeps the test independent of the order of the entries and shows that the
    // label maps to the right stored number.
    ui->comboBoxAutoReboot->setCurrentIndex(ui->comboBoxAutoReboot->findText(QStringLiteral("Sunday")));
    ui->comboBoxAtTime->setCurrentIndex(ui->comboBoxAtTime->findText(QStringLiteral("03:00")));
    ui->comboBoxAutoDelete->setCurrentIndex(1);
    ui->lineEditDaysAgo->setText(QStringLiteral("30"));
    // Created before the click, so the result cannot arrive unseen.
    QSignalSpy saved(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
    QTest::mouseClick(ui->toolButtonOK, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }));
    EXPECT_TRUE(frame()->currentPage() == frame()->panel()) << "OK goes back once the device accepted";
    EXPECT_EQ(notice(), QStringLiteral("Auto Maintain Save Config Success"));
    // Read back from the device and not from the page, so it proves what was actually stored.
    const Tulmo_MaintenanceRecord stored = maintenanceOf(deviceRecord(device, 68, -1));
    EXPECT_EQ(autoOf(stored).rebootDay, 2);
    EXPECT_EQ(autoOf(stored).rebootHour, 3);
    EXPECT_EQ(autoOf(stored).deleteDays, 30);
    EXPECT_EQ(QByteArray(stored.upgrade.firmwareName), QByteArray("TVRK_NVR_V1.2.3.T240601"))
        << "what the page does not edit goes back as it came";
    EXPECT_EQ(autoOf(maintenanceOf(deviceRecord(m_devices[1], 68, -1))).rebootDay, 1) << "the other device";

    // Reopening fills the page from the device again. The test keeps using the ui pointer taken at
    // first, which relies on the frame reusing the same page object.
    page = openMaintenancePage(device);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ui->comboBoxAutoReboot->currentText(), QStringLiteral("Sunday"));
    EXPECT_EQ(ui->lineEditDaysAgo->text(), QStringLiteral("30"));

    frame()->onReturnMainPanel();
    page = openMaintenancePage(m_devices[1]);
    ASSERT_NE(page, nullptr);
    // Here the page is on screen, so isVisible() is meaningful; the local upgrade button below
    // confirms it by being visible.
    EXPECT_FALSE(ui->labelUpgradeOnlineUpgrade->isVisible());
    EXPECT_FALSE(ui->toolButtonOnlineUpgrade->isVisible());
    EXPECT_FALSE(ui->checkBoxAutoUpgrade->isVisible());
    EXPECT_TRUE(ui->toolButtonLocalUpgrade->isVisible());
}

TEST_F(MaintenanceConfigTest, FirmwareUpgradesEndOnThePanelsUpgradeView)
{
    tarvik::test::Devsim::Options options = tarvik::test::Devsim::withoutVideo();
    startDevsim(options);
    const long device = m_devices[0];
    COtherToolFunctionConfig *page = openMaintenancePage(device);
    ASSERT_NE(page, nullptr);
    Ui::COtherToolFunctionConfig *ui = page->form();

    // An empty notice first, so that the refusal read next must come from this click.
    FancyMessageBox::showMessage(QString());
    QTest::mouseClick(ui->toolButtonLocalUpgrade, Qt::LeftButton);
    EXPECT_EQ(notice(), QStringLiteral("Please select a upgrade file!"));
    // The name is sized so that the folder, a slash and the name make 257 characters whatever the
    // temporary folder is called. With a folder of 20 characters that is 20 + 1 + 236.
    answerFileDialog(m_files.filePath(QString(257 - m_files.path().size() - 1, QLatin1Char('f'))));
    firmware(QString(257 - m_files.path().size() - 1, QLatin1Char('f')), "TVRKFW");
    QTest::mouseClick(ui->toolButtonBrowse, Qt::LeftButton);
    EXPECT_EQ(notice(), QStringLiteral("The upgrade filepath is too long!"));
    // A path that is refused must not stay in the field, where the upgrade button would pick it
    // up.
    EXPECT_TRUE(ui->lineEditFilePath->text().isEmpty());

    const QString good = firmware(QStringLiteral("tvrk.bin"), "TVRKFW");
    answerFileDialog(good);
    QTest::mouseClick(ui->toolButtonBrowse, Qt::LeftButton);
    EXPECT_EQ(ui->lineEditFilePath->text(), good);
    // The watch begins before the upgrade, so a quick restart cannot slip by before anyone looks.
    tarvik::test::OfflineWatch restart(m_facade);
    QTest::mouseClick(ui->toolButtonLocalUpgrade, Qt::LeftButton);
    // The page gives way at once, because the progress is shown on the panel's upgrade view.
    EXPECT_TRUE(frame()->currentPage() == frame()->panel());
    ASSERT_TRUE(waitFor([&] { return frame()->panel()->upgradeLabel()->isVisible(); }))
        << "the panel shows the upgrade's progress";
    ASSERT_TRUE(waitFor([&] { return notice().endsWith(QStringLiteral("Upgrade Success")); }, 20000)) << qPrintable(notice());
    EXPECT_EQ(notice(), QStringLiteral("Device:127.0.0.1 Upgrade Success"));
    EXPECT_FALSE(frame()->panel()->upgradeLabel()->isVisible());
    // The next visit to the page needs the device back online, so the restart has to be over
    // first.
    ASSERT_TRUE(restart.waitRestarted(device)) << "the upgraded device restarts";

    const QString bad = firmware(QStringLiteral("other.bin"), "PK\x03\x04");
    page = openMaintenancePage(device);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ui->lineEditFilePath->text().isEmpty()) << "every visit starts empty";
    // Setting the path directly skips the file dialog; the device's verdict on the content is what
    // counts here.
    ui->lineEditFilePath->setText(bad);
    FancyMessageBox::showMessage(QString());
    QTest::mouseClick(ui->toolButtonLocalUpgrade, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return notice().endsWith(QStringLiteral("Upgrade Failed")); }));

    // The online upgrade hands the device the offered firmware's 144 bytes. The panel stays
    // locked after an upgrade until the device is chosen again.
    emit frame()->bindDeviceChannel(device, -1);
    page = openMaintenancePage(device);
    ASSERT_NE(page, nullptr);
    QByteArray started;
    QObject::connect(page, &COtherToolFunctionConfig::startUpgrade, page, [&](char *data, int length, int kind) {
        // The bytes are copied during the signal, since the pointer is not known to stay valid
        // afterwards.
        started = QByteArray(data, length);
        EXPECT_EQ(kind, 1);
    });
    FancyMessageBox::showMessage(QString());
    QTest::mouseClick(ui->toolButtonOnlineUpgrade, Qt::LeftButton);
    // 144 bytes from the start of the name reach 16 past the 128-byte name field, so what follows
    // the name is compared too.
    EXPECT_EQ(started, QByteArray(page->record()->upgrade.firmwareName, 144));
    ASSERT_TRUE(waitFor([&] { return notice().endsWith(QStringLiteral("Upgrade Success")); }, 20000)) << qPrintable(notice());
}

TEST_F(MaintenanceConfigTest, ExportWritesTheDevicesDataAndImportRestoresIt)
{
    startDevsim(tarvik::test::Devsim::withoutVideo());
    const long device = m_devices[0];
    COtherToolFunctionConfig *page = openMaintenancePage(device);
    ASSERT_NE(page, nullptr);
    QTemporaryDir folder;
    // The file name carries the minute of the export. Started at 14:07:59 it may end in 1407 or
    // 1408, so names for the time before and after are both accepted.
    const QDateTime before = QDateTime::currentDateTime();
    ASSERT_EQ(exportInto(page, folder.path()), QStringLiteral("Export Config Success!"));
    const QDateTime after = QDateTime::currentDateTime();
    const QStringList files = filesIn(folder.path());
    ASSERT_EQ(files.size(), 1);
    const QString name = files.first();
    EXPECT_TRUE(name == COtherToolFunctionConfig::exportFileName(QString::fromLatin1(kDevsimVersion), before)
                || name == COtherToolFunctionConfig::exportFileName(QString::fromLatin1(kDevsimVersion), after))
        << qPrintable(name);
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    // This second read happens later than the export, so the device clock inside may differ and is
    // blanked on both sides before comparing.
    const QByteArray answer = deviceRecord(device, 69, -1);
    EXPECT_EQ(written.size(), exportData(answer).size());
    EXPECT_EQ(withoutClock(written), withoutClock(exportData(answer))) << "exactly the device's data";

    // The device's settings change; the import puts them back and has it restart at once.
    QByteArray general = deviceRecord(device, 39, -1);
    // Changed on the device itself, away from the 10 in the export, so that finding 10 at the end
    // can only be the work of the import.
    reinterpret_cast<GENERAL_CONFIG_INFO *>(general.data())->standbyMinutes = 25;
    ASSERT_EQ(m_facade->saveDeviceConfig_By_Sync(device, -1, 39, general.data(), general.size()), 1);
    tarvik::test::OfflineWatch restart(m_facade);
    QStringList resultNotices;
    // The notice is taken while the result signal is being handled, because later events may
    // replace it before the wait returns.
    QObject::connect(frame(), &CDeviceConfigWidget::updateDeviceImportConfigResult, page,
                     [&] { resultNotices << notice(); });
    // Drops the texts seen so far, so the check for questions at the end covers the import alone.
    ModalAnswerer::instance().takeSeenTexts();
    answerFileDialog(folder.filePath(name));
    QTest::mouseClick(page->form()->toolButtonImportConfig, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !resultNotices.isEmpty(); }));
    EXPECT_EQ(resultNotices, QStringList({"Import Config Success!"}));
    EXPECT_TRUE(frame()->currentPage() == frame()->panel()) << "back to the home panel";
    ASSERT_TRUE(restart.waitRestarted(device)) << "the device restarts";
    EXPECT_TRUE(ModalAnswerer::instance().takeSeenTexts().isEmpty()) << "without a question";
    EXPECT_EQ(reinterpret_cast<const GENERAL_CONFIG_INFO *>(deviceRecord(device, 39, -1).constData())->standbyMinutes, 10);
}

TEST_F(MaintenanceConfigTest, ImportRefusesWhatIsNoConfigurationFile)
{
    startDevsim(tarvik::test::Devsim::withoutVideo());
    const long device = m_devices[0];
    COtherToolFunctionConfig *page = openMaintenancePage(device);
    ASSERT_NE(page, nullptr);
    // Both records are kept from before the attempts, to show at the end that neither refused file
    // changed the device.
    const QByteArray generalBefore = deviceRecord(device, 39, -1);
    const QByteArray networkBefore = deviceRecord(device, 2, -1);

    const QString large = m_files.filePath(QStringLiteral("large.cfg"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte more than the 65536 the format allows.
        file.write(QByteArray(65537, '\x11'));
    }
    QSignalSpy imported(frame(), &CDeviceConfigWidget::updateDeviceImportConfigResult);
    FancyMessageBox::showMessage(QString());
    answerFileDialog(large);
    QTest::mouseClick(page->form()->toolButtonImportConfig, Qt::LeftButton);
    // No wait is needed: the size is checked before anything goes to the device, so the notice is
    // there when the click returns.
    EXPECT_EQ(notice(), QStringLiteral("Import Config Failed!"));
    EXPECT_EQ(frame()->pendingSaveCount(), 0) << "nothing was sent";

    // A file of exactly the format's limit goes out whole; the device refuses data of its own.
    const QString limit = m_files.filePath(QStringLiteral("limit.cfg"));
    {
        // The inner scope closes the file, which writes out its buffered bytes before the import
        // reads it.
        QFile file(limit);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(65536, '\x11'));
    }
    FancyMessageBox::showMessage(QString());
    answerFileDialog(limit);
    QTest::mouseClick(page->form()->toolButtonImportConfig, Qt::LeftButton);
    // This refusal comes from the device, so the test has to wait for the answer.
    ASSERT_TRUE(waitFor([&] { return imported.count() == 1; }));
    EXPECT_EQ(imported.first().at(3).toInt(), -1);
    EXPECT_EQ(notice(), QStringLiteral("Import Config Failed!"));

    int length = -1;
    // FileRead is given no capacity, so the buffer has the full size of the largest file the
    // format allows.
    std::vector<char> buffer(65536);
    EXPECT_FALSE(page->FileRead(m_files.filePath(QStringLiteral("missing.cfg")), buffer.data(), length))
        << "a file that cannot be opened";
    // Compared only up to the clock, which runs on between the two reads. The network record holds
    // no such field and is compared whole.
    EXPECT_EQ(deviceRecord(device, 39, -1).mid(0, kGeneralClock), generalBefore.mid(0, kGeneralClock));
    EXPECT_EQ(deviceRecord(device, 2, -1), networkBefore);
}

TEST_F(MaintenanceConfigTest, ExportFileNames)
{
    // The 59 seconds do not appear in the name, since the time stops at the minute: 202403051407.
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 59));
    const struct
    {
        const char *version;
        const char *name;
    } cases[] = {
        {"V1.0", "Cfg_V1.0_202403051407_.cfg"},
        {"", "Cfg__202403051407_.cfg"},
        {"../x/", "Cfg_.._x__202403051407_.cfg"},
        {"V2 beta/\\:*", "Cfg_V2_beta_____202403051407_.cfg"},
        {"V4.03.R11-b_7", "Cfg_V4.03.R11-b_7_202403051407_.cfg"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(COtherToolFunctionConfig::exportFileName(QString::fromUtf8(c.version), when), QLatin1String(c.name));
    // The accented letter is one character in a QString and gives one underscore, although it
    // takes two bytes in UTF-8.
    EXPECT_EQ(COtherToolFunctionConfig::exportFileName(QStringLiteral("V\u00e9"), when),
              QStringLiteral("Cfg_V__202403051407_.cfg"));
    EXPECT_EQ(COtherToolFunctionConfig::exportFileName(QStringLiteral("V"), QDateTime(QDate(2024, 1, 2), QTime(23, 5))),
              QStringLiteral("Cfg_V_202401022305_.cfg")) << "a 24-hour clock";
}

TEST_F(MaintenanceConfigTest, ExportStaysInTheChosenFolderAndReportsFailures)
{
    tarvik::test::Devsim::Options options = tarvik::test::Devsim::withoutVideo();
    // The version comes from the device and ends up in the file name, so this one tries to lead
    // out of the chosen folder.
    options.profiles[1].setText(1, -1, 0, "../x/V9");
    startDevsim(options);
    const long device = m_devices[0];
    COtherToolFunctionConfig *page = openMaintenancePage(device);
    ASSERT_NE(page, nullptr);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("exports"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder "x" beside "exports" exists so that a raw "../x/" in the name would succeed in
    // writing there. Without it the write would fail and the test would prove nothing.
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("x"))));

    ASSERT_EQ(exportInto(page, folder), QStringLiteral("Export Config Success!"));
    const QStringList files = filesIn(folder);
    ASSERT_EQ(files.size(), 1);
    // The slashes have become underscores, so the name is a single path component.
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("Cfg_.._x_V9_"))) << qPrintable(files.first());
    EXPECT_TRUE(filesIn(root.filePath(QStringLiteral("x"))).isEmpty());
    EXPECT_TRUE(filesIn(root.path()).isEmpty());

    // A file of the same name is replaced, and no partial file is left beside it.
    const QString existing = QDir(folder).filePath(files.first());
    EXPECT_TRUE(page->FileWrite(existing, "abc", 3));
    QFile replaced(existing);
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(replaced.readAll(), QByteArray("abc"));
    replaced.close();
    EXPECT_EQ(filesIn(folder), files);
    {
        // A disk that fills during the write keeps the old file, not a cut one.
        tarvik::test::FileSizeLimit full(8);
        // If the limit could not be set, the write below would succeed for lack of one, so the
        // test stops here.
        ASSERT_TRUE(full.isSet());
        // The text has 22 bytes against a limit of 8, so the write breaks off partway. The limit
        // ends with this block and does not affect the later exports.
        EXPECT_FALSE(page->FileWrite(existing, "a longer configuration", 22));
    }
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(replaced.readAll(), QByteArray("abc"));
    EXPECT_EQ(filesIn(folder), files);

    // Files cannot be created in /proc even by a privileged user, so this fails wherever the tests
    // run on Linux.
    EXPECT_EQ(exportInto(page, QStringLiteral("/proc")), QStringLiteral("Export Config Failed!")) << "no folder to write";

    ASSERT_EQ(m_devsim->control(QStringLiteral("refuse 1 -25")).left(2), QStringLiteral("OK"));
    EXPECT_EQ(exportInto(page, folder), QStringLiteral("Export Config Failed!")) << "the device refuses the read";

    // Here the request call itself fails and no answer ever follows, so the page has to report the
    // failure from the return value.
    TulmoTest_FailNext("Tulmo_Client_GetDeviceConfig", Tulmo_Err_InvalidParam);
    EXPECT_EQ(exportInto(page, folder), QStringLiteral("Export Config Failed!")) << "the read is refused at once";

    // An answer whose length is no length, or that is for another channel, writes nothing.
    const QStringList before = filesIn(folder);
    QByteArray answer = deviceRecord(device, 69, -1);
    auto *transfer = reinterpret_cast<DEVICEIMPORTANDEXPORT_CONFIG *>(answer.data());
    // A version of its own would give a wrongly written file a new name, which the listing at the
    // end would reveal.
    std::strcpy(transfer->version, "VX");
    // 65537 is one over the limit. -1 turns into a huge number in the unsigned field, so a check
    // of the upper bound has to catch both.
    for (long long length : {65537LL, -1LL}) {
        transfer->dataLength = static_cast<unsigned long>(length);
        FancyMessageBox::showMessage(QString());
        page->onUpdateExportDeviceConfig(device, -1, 69, answer.data(), 1);
        EXPECT_EQ(notice(), QStringLiteral("Export Config Failed!")) << length;
    }
    // With a valid length, the channel is the only thing wrong: 0 where the page shows -1. Such an
    // answer is not the page's own, so it is dropped without a notice.
    transfer->dataLength = 10;
    FancyMessageBox::showMessage(QString());
    page->onUpdateExportDeviceConfig(device, 0, 69, answer.data(), 1);
    EXPECT_TRUE(notice().isEmpty());
    EXPECT_EQ(filesIn(folder), before);
}
