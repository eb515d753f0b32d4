// The device log tab and the log storage dialog against a real devsim.
#include <QDir>
#include <QFileInfo>

#include "FileSizeLimit.h"
#include "LogPageFixture.h"

namespace tarvik::test {
namespace {

using DeviceLogTabTest = LogPageTest;

TEST_F(DeviceLogTabTest, ASearchShowsTheDevicesEntriesWithTheirTexts)
{
    start();
    countPagings();
    CLogInfoDevice &tab = deviceTab();
    ASSERT_EQ(tab.deviceList()->count(), 3) << "group 1's devices and the default group's";
    EXPECT_EQ(tab.deviceList()->itemText(0), QStringLiteral("recorder 1"));
    EXPECT_EQ(tab.deviceList()->itemData(1, Qt::UserRole).toInt(), m_devices[1]);
    struct Case
    {
        int type;
        QStringList remarks; // some of the rows the device's history holds
    };
    const Case cases[] = {
        {1, {"[Time Changed]Check Time", "[NTP]Server Error", "Reboot", "[Shut Down]", "Recover Time"}},
        {2, {"[Save Config]Camera Masking", "[Save Config]Encode", "[Save Config]NetCommon"}},
        {3, {"[Disk Changed]Disk 1", "[Disk Error]Disk 2"}},
        {4, {"[Event Start]Motion Detect2 Channel", "[Event Stop]Motion Detect2 Channel", "[]Storage Failure1"}},
        {5, {"[Record]Timing Record", "[Record]Manual Record"}},
        {6, {"[Login]", "[Add User]operator", "Logout"}},
        {7, {"[File Search]", "[File Access]"}},
    };
    const char *const typeTexts[] = {"", "SystemManager", "ConfigOperation", "StorageManager", "AlarmEvent",
                                     "RecordOperation", "UserManager", "FileAccess"};
    for (const Case &c : cases) {
        tab.typeList()->setCurrentIndex(c.type);
        ASSERT_TRUE(clickAndWait(tab.searchButton())) << c.type;
        const QStringList remarks = column(4);
        for (const QString &remark : c.remarks)
            EXPECT_TRUE(remarks.contains(remark)) << c.type << " " << qPrintable(remark) << " in "
                                                  << qPrintable(remarks.join(" | "));
        for (const QString &type : column(3))
            EXPECT_EQ(type, QLatin1String(typeTexts[c.type]));
        for (int r = 0; r < remarks.size(); ++r)
            EXPECT_EQ(cell(r, 0), QString::number(r + 1));
    }
    tab.typeList()->setCurrentIndex(2);
    ASSERT_TRUE(clickAndWait(tab.searchButton()));
    EXPECT_EQ(cell(0, 2), QStringLiteral("admin")) << "the user who saved it";
    EXPECT_TRUE(QDateTime::fromString(cell(0, 1), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
    EXPECT_EQ(tab.model()->item(0, 4)->textAlignment(), Qt::AlignCenter);
}

TEST_F(DeviceLogTabTest, PagesFollowTheDeviceAndTheFilterOfTheLastSearch)
{
    start();
    countPagings();
    for (int i = 0; i < 70; ++i)
        ASSERT_EQ(m_devsim->control(QStringLiteral("alarm 1 1 0 1")), QStringLiteral("OK"));
    const int total = deviceRowCount(1);
    ASSERT_GT(total, 64);
    ASSERT_LE(total, 128);
    CLogInfoDevice &tab = deviceTab();
    select(1);
    ASSERT_TRUE(clickAndWait(tab.searchButton()));
    EXPECT_EQ(tab.model()->rowCount(), 64);
    EXPECT_FALSE(tab.previousButton()->isEnabled());
    EXPECT_TRUE(tab.nextButton()->isEnabled());

    FancyMessageBox::Instance()->clear();
    const int before = m_pagings;
    tab.nextButton()->click();
    EXPECT_EQ(tab.model()->rowCount(), 0);
    EXPECT_FALSE(tab.previousButton()->isEnabled()) << "off until the device answers";
    EXPECT_FALSE(tab.nextButton()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return m_pagings > before; }, 15000));
    EXPECT_EQ(tab.model()->rowCount(), total - 64);
    EXPECT_EQ(cell(0, 0), QStringLiteral("1")) << "every page is numbered from 1";
    EXPECT_TRUE(tab.previousButton()->isEnabled());
    EXPECT_FALSE(tab.nextButton()->isEnabled());

    // Another filter than the last search's takes paging away; the same one gives it back.
    tab.typeList()->setCurrentIndex(4);
    EXPECT_FALSE(tab.previousButton()->isEnabled());
    tab.typeList()->setCurrentIndex(0);
    EXPECT_TRUE(tab.previousButton()->isEnabled());
    EXPECT_FALSE(tab.nextButton()->isEnabled());
    tab.endEdit()->setDateTime(tab.endEdit()->dateTime().addSecs(1));
    EXPECT_FALSE(tab.previousButton()->isEnabled());
    tab.endEdit()->setDateTime(tab.endEdit()->dateTime().addSecs(-1));
    EXPECT_TRUE(tab.previousButton()->isEnabled());

    ASSERT_TRUE(clickAndWait(tab.previousButton()));
    EXPECT_EQ(tab.model()->rowCount(), 64);
    EXPECT_FALSE(tab.previousButton()->isEnabled());
    EXPECT_TRUE(tab.nextButton()->isEnabled());
}

TEST_F(DeviceLogTabTest, EmptyAnswersAndAnEmptyListAreTold)
{
    start();
    countPagings();
    CLogInfoDevice &tab = deviceTab();
    ASSERT_TRUE(clickAndWait(tab.searchButton()));
    const int rows = tab.model()->rowCount();
    ASSERT_GT(rows, 0);

    // An answer that found nothing keeps the rows that came before it.
    Tulmo_LogInfo none;
    std::memset(&none, 0, sizeof(none));
    tab.onDeviceLogInfoSearch(none, 0);
    EXPECT_EQ(ConfigTest::notice(), QStringLiteral("No logs"));
    EXPECT_EQ(tab.model()->rowCount(), rows);

    // A range without entries.
    tab.beginEdit()->setDateTime(QDateTime::currentDateTime().addDays(-30));
    tab.endEdit()->setDateTime(QDateTime::currentDateTime().addDays(-29));
    ASSERT_TRUE(clickAndWait(tab.searchButton()));
    EXPECT_EQ(ConfigTest::notice(), QStringLiteral("No logs"));
    EXPECT_EQ(tab.model()->rowCount(), 0);

    tab.endEdit()->setDateTime(tab.beginEdit()->dateTime());
    tab.onDeviceLogInfoSearch(none, 1);
    FancyMessageBox::Instance()->clear();
    tab.searchButton()->click();
    EXPECT_EQ(ConfigTest::notice(), QStringLiteral("Begin time more than end time"));
    EXPECT_EQ(tab.model()->rowCount(), 1) << "a refused search keeps the table";

    tab.endEdit()->setDateTime(QDateTime::currentDateTime().addSecs(3600));
    tab.deviceList()->clear();
    for (QToolButton *button : {tab.searchButton(), tab.clearButton(), tab.nextButton()}) {
        tab.onDeviceLogInfoSearch(none, 1);
        FancyMessageBox::Instance()->clear();
        if (button == tab.nextButton())
            tab.onSearchNextLogInfo();
        else
            button->click();
        EXPECT_EQ(ConfigTest::notice(), QStringLiteral("There is no device!")) << qPrintable(button->text());
        EXPECT_EQ(tab.model()->rowCount(), 0) << "the rows go first";
    }
}

TEST_F(DeviceLogTabTest, AnExportNamesTheDeviceSelectedNow)
{
    start();
    countPagings();
    CLogInfoDevice &tab = deviceTab();
    FancyMessageBox::Instance()->clear();
    tab.exportButton()->click();
    EXPECT_EQ(ConfigTest::notice(), QStringLiteral("No logs"));
    EXPECT_TRUE(tab.lastExportFile().isEmpty());

    select(1);
    tab.typeList()->setCurrentIndex(3);
    ASSERT_TRUE(clickAndWait(tab.searchButton()));
    const int rows = tab.model()->rowCount();
    ASSERT_EQ(rows, 2) << "the history's two storage entries";
    select(2);
    tab.exportButton()->click();
    QFile file(tab.lastExportFile());
    EXPECT_EQ(ConfigTest::notice(), "Device log info export success: " + QDir::toNativeSeparators(file.fileName()))
        << "the notice says where the file went";
    EXPECT_TRUE(QFileInfo(file).fileName().contains(
        QRegularExpression(QStringLiteral("^Device Log-\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.txt$"))));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), rows + 2) << "the rows, an empty line and the end";
    EXPECT_EQ(lines[0], "No:1\t DevName:recorder 2\t Time:" + cell(0, 1).toUtf8() + "\t User Name:\t Type:StorageManager\t "
                        "Remark:[Disk Changed]Disk 1\t");
    EXPECT_TRUE(lines[rows].isEmpty());

    // A write that fails, as on a full disk, is told; no file is made or changed.
    const QStringList files = QFileInfo(file).dir().entryList(QDir::Files | QDir::Hidden);
    const qint64 size = file.size();
    {
        tarvik::test::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.isSet());
        tab.exportButton()->click();
    }
    EXPECT_EQ(ConfigTest::notice(), QStringLiteral("Device log info export failed: File too large"));
    EXPECT_EQ(QFileInfo(file).dir().entryList(QDir::Files | QDir::Hidden), files);
    EXPECT_EQ(QFileInfo(file.fileName()).size(), size);
}

TEST_F(DeviceLogTabTest, ClearEmptiesTheSelectedDevicesLogOnly)
{
    start();
    countPagings();
    const int other = deviceRowCount(2);
    CLogInfoDevice &tab = deviceTab();
    select(1);
    ASSERT_TRUE(clickAndWait(tab.searchButton()));
    ASSERT_GT(tab.model()->rowCount(), 0);
    FancyMessageBox::Instance()->clear();
    tab.clearButton()->click();
    EXPECT_EQ(tab.model()->rowCount(), 0);
    ASSERT_TRUE(waitFor([] { return ConfigTest::notice() == QStringLiteral("Clear device log success"); }));
    EXPECT_EQ(deviceRowCount(1), 1) << "only the device's own entry of the clearing";
    EXPECT_EQ(deviceRowCount(2), other);
}

TEST_F(DeviceLogTabTest, TwoListedDevicesOfOneNameAreNeitherSearchedNorCleared)
{
    start();
    countPagings();
    const int before[] = {deviceRowCount(1), deviceRowCount(2)};
    // Two names that differ only in bytes that are no characters: the list shows both alike.
    for (int k : {1, 2}) {
        Tulmo_DeviceInfo info;
        std::memset(&info, 0, sizeof(info));
        ASSERT_GT(m_facade->getDeviceInfo(m_devices[k - 1], &info), 0);
        std::strcpy(info.name, k == 1 ? "recorder \xfe" : "recorder \xff");
        ASSERT_GT(m_facade->editDevice(m_devices[k - 1], &info), 0);
        m_facade->loginDevice(m_devices[k - 1]);
        ASSERT_TRUE(waitOnline(m_devices[k - 1]));
    }
    CLogInfoDevice &tab = deviceTab();
    ASSERT_EQ(tab.deviceList()->count(), 3);
    ASSERT_EQ(tab.deviceList()->itemText(0), tab.deviceList()->itemText(1));
    for (int device : {1, 2}) {
        select(device);
        for (QToolButton *button : {tab.searchButton(), tab.clearButton()}) {
            const int pagings = m_pagings;
            FancyMessageBox::Instance()->clear();
            button->click();
            EXPECT_EQ(ConfigTest::notice(), QStringLiteral("The device name is not unique, rename the device first!"));
            processEvents(300);
            EXPECT_EQ(m_pagings, pagings) << "nothing was asked";
            EXPECT_EQ(tab.model()->rowCount(), 0);
        }
    }
    // Read back under names TulmoClient finds again.
    for (int k : {1, 2}) {
        Tulmo_DeviceInfo info;
        std::memset(&info, 0, sizeof(info));
        ASSERT_GT(m_facade->getDeviceInfo(m_devices[k - 1], &info), 0);
        std::strcpy(info.name, k == 1 ? "recorder 1" : "recorder 2");
        ASSERT_GT(m_facade->editDevice(m_devices[k - 1], &info), 0);
        m_facade->loginDevice(m_devices[k - 1]);
        ASSERT_TRUE(waitOnline(m_devices[k - 1]));
    }
    // A clear would leave its own entry only; logins may add some.
    EXPECT_GE(deviceRowCount(1), before[0]);
    EXPECT_GE(deviceRowCount(2), before[1]);
}

TEST_F(DeviceLogTabTest, SetFollowsTheAbilityOfTheSelectedDevice)
{
    start();
    CLogInfoDevice &tab = deviceTab();
    recordAnswers();
    const auto abilityAnswers = [&](long device) { return answers(device, 0); };
    select(1);
    ASSERT_TRUE(waitFor([&] { return tab.setButton()->isVisibleTo(&tab); }));
    EXPECT_EQ(tab.rememberedDevice(), m_devices[0]);
    select(2);
    EXPECT_FALSE(tab.setButton()->isVisibleTo(&tab)) << "hidden while the answer is out";
    ASSERT_TRUE(waitFor([&] { return abilityAnswers(m_devices[1]) > 0; }));
    processEvents(100);
    EXPECT_FALSE(tab.setButton()->isVisibleTo(&tab));

    // A late answer of the device chosen before changes nothing.
    m_answers.clear();
    ASSERT_EQ(m_devsim->control(QStringLiteral("delay 1 1500")), QStringLiteral("OK"));
    select(1);
    select(2);
    ASSERT_TRUE(waitFor([&] { return abilityAnswers(m_devices[1]) > 0; }));
    ASSERT_TRUE(waitFor([&] { return abilityAnswers(m_devices[0]) > 0; }));
    processEvents(100);
    EXPECT_FALSE(tab.setButton()->isVisibleTo(&tab)) << "recorder 1 could set it, recorder 2 cannot";
}

TEST_F(DeviceLogTabTest, TheStorageDialogEditsTheDevicesRecord)
{
    start();
    CLogInfoDevice &tab = deviceTab();
    select(1);
    ASSERT_TRUE(waitFor([&] { return tab.setButton()->isVisibleTo(&tab); }));
    EXPECT_EQ(deviceRecord(m_devices[0], kLogStorageType, -1), QByteArray("\x01\x00", 2)) << "memory on, flash off";

    int shown = 0;
    bool memory = false, flashEnabled = true, flash = true;
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        auto *dialog = qobject_cast<CLogStorage *>(window);
        if (!dialog)
            return false;
        ++shown;
        memory = dialog->memoryBox()->isChecked();
        flashEnabled = dialog->flashBox()->isEnabled();
        flash = dialog->flashBox()->isChecked();
        dialog->flashBox()->click();
        dialog->saveButton()->click();
        return true;
    });
    FancyMessageBox::Instance()->clear();
    tab.setButton()->click();
    ASSERT_TRUE(waitFor([&] { return ConfigTest::notice() == QStringLiteral("Save Success !"); }, 15000));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(memory);
    EXPECT_TRUE(flashEnabled);
    EXPECT_FALSE(flash);
    EXPECT_EQ(tab.storageDialog()->device(), m_devices[0]);
    EXPECT_EQ(deviceRecord(m_devices[0], kLogStorageType, -1), QByteArray("\x01\x01", 2));
    EXPECT_EQ(deviceRecord(m_devices[1], kLogStorageType, -1), QByteArray("\x01\x00", 2)) << "the other device's";

    // While the client tab is shown, the answer opens nothing.
    m_page->tabs()->setCurrentIndex(0);
    recordAnswers();
    tab.onGetDevLogConfig();
    ASSERT_TRUE(waitFor([&] { return answers(m_devices[0], kLogStorageType) > 0; }));
    processEvents(100);
    EXPECT_EQ(shown, 1);
}

TEST_F(DeviceLogTabTest, ARefillWithoutTheChosenDeviceTakesTheFirst)
{
    start();
    countPagings();
    CLogInfoDevice &tab = deviceTab();
    select(2);
    ASSERT_TRUE(clickAndWait(tab.searchButton()));
    ASSERT_GT(tab.model()->rowCount(), 0);
    // Another tab and back keeps the choice and the rows.
    m_page->tabs()->setCurrentIndex(0);
    m_page->tabs()->setCurrentIndex(1);
    EXPECT_EQ(tab.deviceList()->currentData(Qt::UserRole).toInt(), m_devices[1]);
    EXPECT_GT(tab.model()->rowCount(), 0);

    QSignalSpy phases(m_page.get(), &CLogInfoWidget::updateDevicesInfo);
    ASSERT_GT(m_facade->removeDevice(m_devices[1]), 0);
    m_page->tabs()->setCurrentIndex(0);
    ASSERT_EQ(phases.size(), 2);
    EXPECT_EQ(phases[0][0].toInt(), 0);
    EXPECT_EQ(phases[1][0].toInt(), 1);
    ASSERT_EQ(tab.deviceList()->count(), 2);
    EXPECT_EQ(tab.deviceList()->currentIndex(), 0);
    EXPECT_EQ(tab.deviceList()->currentData(Qt::UserRole).toInt(), m_devices[0]);
    EXPECT_EQ(tab.model()->rowCount(), 0);
}

TEST_F(DeviceLogTabTest, ColumnsShareTheTablesWidth)
{
    CLogInfoDevice tab;
    tab.resize(1400, 600);
    // The form is wider than 640 pixels: the table is sized by hand here.
    tab.layout()->setEnabled(false);
    tab.table()->resize(640, 300);
    QResizeEvent resize(QSize(900, 600), QSize(800, 600));
    QCoreApplication::sendEvent(&tab, &resize);
    const int expected[] = {40, 200, 100, 100, 180};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(tab.table()->columnWidth(c), expected[c]) << c;
    EXPECT_TRUE(tab.table()->horizontalHeader()->stretchLastSection());
    const QStringList headers = {"No.", "Time", "User Name", "Type", "Remark"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(tab.model()->horizontalHeaderItem(c)->text(), headers[c]);
    ASSERT_EQ(tab.typeList()->count(), 8);
    EXPECT_EQ(tab.typeList()->itemText(7), QStringLiteral("FileAccess"));
    EXPECT_TRUE(tab.setButton()->isHidden());
}

} // namespace
} // namespace tarvik::test

namespace tarvik::test {
namespace {

class LogStorageDialogTest : public LogPageTest
{
protected:
    // Saves through the dialog and waits for the device's answer; the record the device keeps then.
    QByteArray saveAndReadBack(CLogStorage &dialog)
    {
        int saved = 0;
        QObject context;
        QObject::connect(m_facade, &CGlobalLogic::deviceConfigSaved, &context, [&](long, int, int type, int result) {
            if (type == kLogStorageType && result > 0)
                ++saved;
        });
        dialog.saveButton()->click();
        EXPECT_TRUE(waitFor([&] { return saved == 1; }));
        return deviceRecord(m_devices[0], kLogStorageType, -1);
    }
};

TEST_F(LogStorageDialogTest, OnlyBitZeroOfEachByteIsLoadedAndSaved)
{
    start();
    struct Case
    {
        const char *name;
        Tulmo_LogStorage loaded;
        bool memory, flashEnabled, flash;
        bool uncheckMemory;
        QByteArray saved;
    };
    const Case cases[] = {
        {"memory only", {1, 0}, true, true, false, false, QByteArray("\x01\x00", 2)},
        {"flash without memory, kept as it is", {0, 1}, false, false, true, false, QByteArray("\x00\x01", 2)},
        {"memory unchecked takes flash with it", {1, 1}, true, true, true, true, QByteArray("\x00\x00", 2)},
        {"a byte of 2 is not set", {2, 3}, false, false, true, false, QByteArray("\x00\x01", 2)},
        {"bit 0 of 3", {3, 2}, true, true, false, false, QByteArray("\x01\x00", 2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CLogStorage dialog;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("BoxDialog_LogStorageDlg"));
        EXPECT_EQ(dialog.size(), QSize(340, 200));
        Tulmo_LogStorage record = c.loaded;
        dialog.initLogStorageSet(m_devices[0], &record);
        EXPECT_EQ(dialog.device(), m_devices[0]);
        EXPECT_EQ(dialog.memoryBox()->isChecked(), c.memory);
        EXPECT_EQ(dialog.flashBox()->isEnabled(), c.flashEnabled);
        EXPECT_EQ(dialog.flashBox()->isChecked(), c.flash);
        if (c.uncheckMemory) {
            dialog.memoryBox()->click();
            EXPECT_FALSE(dialog.flashBox()->isEnabled());
            EXPECT_FALSE(dialog.flashBox()->isChecked());
        }
        EXPECT_EQ(saveAndReadBack(dialog), c.saved);
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    }
}

TEST_F(LogStorageDialogTest, CancelSendsNothing)
{
    start();
    const QByteArray before = deviceRecord(m_devices[0], kLogStorageType, -1);
    ASSERT_EQ(before, QByteArray("\x01\x00", 2)) << "memory on, flash off at first";
    int saves = 0;
    QObject context;
    QObject::connect(m_facade, &CGlobalLogic::deviceConfigSaved, &context, [&] { ++saves; });
    CLogStorage dialog;
    Tulmo_LogStorage record{1, 1};
    dialog.initLogStorageSet(m_devices[0], &record);
    dialog.show();
    dialog.memoryBox()->click();
    dialog.cancelButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    processEvents(300);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(deviceRecord(m_devices[0], kLogStorageType, -1), before);
}

TEST_F(LogStorageDialogTest, ASavedRecordOutlivesARestartOfTheDevice)
{
    start();
    CLogStorage dialog;
    Tulmo_LogStorage record{1, 1};
    dialog.initLogStorageSet(m_devices[0], &record);
    ASSERT_EQ(saveAndReadBack(dialog), QByteArray("\x01\x01", 2));
    ASSERT_TRUE(m_devsim->restart());
    ASSERT_TRUE(waitFor([&] {
        QByteArray bytes(2, '\0');
        return m_facade->getDeviceConfig_By_Sync(m_devices[0], -1, kLogStorageType, bytes.data(), 2, -1) == 1
            && bytes == QByteArray("\x01\x01", 2);
    }, 30000));
}

} // namespace
} // namespace tarvik::test
