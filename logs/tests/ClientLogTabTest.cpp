// The client log tab over the real log store: pages of 128 records, their cells and the export.
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "TempAppFolder.h"
#include "facade/CGlobalLogic.h"
#include "core/LogRecord.h"
#include "logs/CLogInfoClient.h"
#include "core/CSqlLogManager.h"
#include "widgets/CLoadingTableView.h"
#include "widgets/FancyMessageBox.h"

namespace {

// Days back, so that the store's ageing (30 days back from the newest record) keeps them, and
// before today, where the session's own login record lies.
const QDateTime kBase(QDate::currentDate().addDays(-5), QTime(12, 0, 0));

// Gives each test a fresh folder, a logged-in admin and, on first use, a tab set to the day of
// kBase. Records pass through the real queue and writer thread, so a test has to wait for the rows
// in the database: writeLog returning 1 means queued, not written.
class ClientLogTabTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, while TearDown still runs; it
    // therefore has to cope with a tab that was never made.
    void SetUp() override
    {
        QDir().mkpath(m_folder.filePath(QStringLiteral("data/users/admin")));
        m_facade = CGlobalLogic::Instance();
        // Straight to TulmoClient: the facade's login would write a record of its own.
        ASSERT_GT(Tulmo_Client_UserLogin("admin", "", 0, ""), 0);
        // The session's login record comes first: a row after a page would tell that more follow.
        ASSERT_TRUE(QTest::qWaitFor([&] { return storedRows(QStringLiteral("SubLogType = 1")) == 1; }, 20000));
    }
    void TearDown() override
    {
        // The tab goes first, while the store and the facade still exist. Deleting the store waits
        // for its writer, so that thread has ended before m_folder is destroyed after TearDown.
        m_tab.reset();
        CSqlLogManager::Uninstance();
        CGlobalLogic::Uninstance();
    }

    // The defaults make a "PTZ Control" record that names no device and no channel: -1 leaves both
    // cells empty. Channels are stored from 0 and shown from 1.
    struct Record
    {
        int subType = 16;
        long device = -1;
        int channel = -1;
        QByteArray text;
        int second = 0; // after kBase
    };

    // Writes the records through the store and waits until its writer has inserted them all.
    void store(const QList<Record> &records)
    {
        for (const Record &r : records) {
            tagTulmo_LogInfo record = tarvik::makeOperationLog(r.subType, r.device, r.channel, -1, kBase.addSecs(r.second));
            tarvik::setLogText(record, r.text);
            // A failed ASSERT leaves this helper but not the test that called it.
            ASSERT_EQ(CSqlLogManager::Instance()->writeLog(record), 1);
        }
        // Counts over the whole test, since rows of earlier calls remain. The paging test stores
        // three times and waits for 128, then 257, then 390 rows.
        m_written += records.size();
        ASSERT_TRUE(QTest::qWaitFor([&] { return storedRows() == m_written; }, 20000)) << storedRows();
    }
    // Records one second apart: many(3, 16, 10) gives operation 16 at 10, 11 and 12 seconds after
    // kBase.
    static QList<Record> many(int n, int subType = 16, int fromSecond = 0)
    {
        QList<Record> records;
        for (int i = 0; i < n; ++i) {
            Record r;
            r.subType = subType;
            r.second = fromSecond + i;
            records << r;
        }
        return records;
    }
    int storedRows(const QString &where = QStringLiteral("SubLogType <> 1"))
    {
        // Stays -1 while the file cannot be opened or the table is not there yet. No expected
        // count is -1, so a caller that polls simply goes on waiting.
        int n = -1;
        {
            // A connection of the test's own, since Qt allows one to be used only on the thread
            // that created it and the store's belongs to the writer. The inner block ends query
            // and db before removeDatabase.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
            db.setDatabaseName(CSqlLogManager::databasePath());
            if (db.open()) {
                // By default not the login record that the session writes itself.
                QSqlQuery query(QStringLiteral("select count(*) from operateLogInfo where ") + where, db);
                n = query.next() ? query.value(0).toInt() : -1;
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("count"));
        return n;
    }

    // Made on first use. The range covers the whole day of kBase, so the login record written
    // today stays out of the results.
    CLogInfoClient &tab()
    {
        if (!m_tab) {
            m_tab = std::make_unique<CLogInfoClient>();
            m_tab->beginEdit()->setDateTime(QDateTime(kBase.date(), QTime(0, 0)));
            m_tab->endEdit()->setDateTime(QDateTime(kBase.date(), QTime(23, 59, 59)));
        }
        return *m_tab;
    }
    // Clicks and waits until the page has come; false when the read never ended.
    bool clickAndRead(QToolButton *button)
    {
        // Cleared first, so that a notice read afterwards belongs to this click. A click on a
        // disabled button starts no read and the wait ends at once with true, so true alone does
        // not prove that a page came.
        FancyMessageBox::Instance()->clear();
        button->click();
        return QTest::qWaitFor([&] { return !tab().isReading(); }, 20000);
    }
    // The cell must exist: item() gives null for a position the model has no item for.
    QString cell(int row, int column) { return tab().model()->item(row, column)->text(); }
    static QString notice() { return FancyMessageBox::Instance()->text(); }

    // Declared first, so it is destroyed after the tab, which is declared below it.
    tarvik::test::TempAppFolder m_folder;
    CGlobalLogic *m_facade = nullptr;
    std::unique_ptr<CLogInfoClient> m_tab;
    int m_written = 0;
};

TEST_F(ClientLogTabTest, FormStartsOnTodayWithEveryOperation)
{
    // A local tab, not tab(), which would already have moved the time range to the day of kBase.
    CLogInfoClient tab;
    EXPECT_EQ(tab.beginEdit()->dateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(tab.endEdit()->dateTime(), QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
    ASSERT_EQ(tab.typeList()->count(), 1);
    EXPECT_EQ(tab.typeList()->itemText(0), QStringLiteral("Operation Log"));
    // The numbers are stored with the entries because they do not follow the rows: 3 and 4 are not
    // offered, so "Start Preview" in row 3 carries 5.
    const QList<QPair<QString, int>> expected = {
        {"All", 0},           {"Login", 1},           {"Logout", 2},        {"Start Preview", 5},
        {"Stop Preview", 6},  {"Start Record", 7},    {"Stop Record", 8},   {"Start Playback", 9},
        {"Stop Playback", 10}, {"Download Record", 11}, {"Open Sound", 12}, {"Close Sound", 13},
        {"Start Talk", 14},   {"Stop Talk", 15},      {"PTZ Control", 16},  {"Change Video Color", 17},
        {"Save View", 18},    {"Remove View", 19},    {"Call View", 20}};
    ASSERT_EQ(tab.subTypeList()->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tab.subTypeList()->itemText(i), expected[i].first);
        EXPECT_EQ(tab.subTypeList()->itemData(i, Qt::UserRole).toInt(), expected[i].second);
    }
    EXPECT_EQ(tab.subTypeList()->currentIndex(), 0);
    EXPECT_FALSE(tab.previousButton()->isEnabled());
    EXPECT_FALSE(tab.nextButton()->isEnabled());
    EXPECT_TRUE(tab.backupButton()->isHidden());
    // Names reach further than the choices above: 21, 22, 23, 26 and 27 cannot be picked in the
    // list but still have a name for their rows. Numbers without a name, here 0, 3 and 24, give an
    // empty string.
    const QList<QPair<int, const char *>> names = {
        {1, "Login"}, {11, "Download Record"}, {20, "Call View"}, {21, "Save Tour Node"},
        {22, "Remove Tour Node"}, {23, "Call Tour"}, {26, "Address Change"}, {27, "Alarms Dropped"}, {3, ""}, {24, ""},
        {0, ""}};
    for (const auto &name : names)
        EXPECT_EQ(CLogInfoClient::operationName(name.first), QString::fromUtf8(name.second)) << name.first;
}

TEST_F(ClientLogTabTest, BeginNotBeforeEndIsRefusedAndTheRowsStay)
{
    store(many(3));
    ASSERT_TRUE(clickAndRead(tab().searchButton()));
    ASSERT_EQ(tab().model()->rowCount(), 3);
    // Equal times are the edge of the rule: the range is refused already when begin and end are
    // the same, not just when begin is later.
    tab().endEdit()->setDateTime(tab().beginEdit()->dateTime());
    FancyMessageBox::Instance()->clear();
    tab().searchButton()->click();
    // The refusal comes before a read is started, so there is nothing to wait for and the three
    // rows of the first search are still in the table.
    EXPECT_FALSE(tab().isReading());
    EXPECT_EQ(notice(), QStringLiteral("Begin time more than end time"));
    EXPECT_EQ(tab().model()->rowCount(), 3);
}

TEST_F(ClientLogTabTest, PagesOf128RowsTurnAsTheStoreReportsThem)
{
    struct Case
    {
        const char *name;
        int matching;
        int others;        // later rows of another operation
        // Next tells that a later row exists in the range, not that a matching one does.
        bool nextAfterFirst;
        int secondPage;    // rows of page 1, -1 when Next stays off
    };
    // 128 matches fill one page and leave Next off. With 129 the second page holds 1 row. With 128
    // matches and 5 later rows of operation 17, Next is on although page 1 then turns out empty.
    const Case cases[] = {
        {"exactly a page", 128, 0, false, -1},
        {"one more than a page", 129, 0, true, 1},
        {"a page then only rows outside the filter", 128, 5, true, 0},
    };
    // Each case on a day of its own, the range of the search.
    int day = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Days 1 to 3 after kBase lie four, three and two days back. Today's login record is thus
        // outside each range and cannot switch Next on.
        ++day;
        // The last match lies at most 128 seconds after noon, so the other rows, which start 1000
        // seconds after noon, come behind the whole page.
        store(many(c.matching, 16, day * 86400) + many(c.others, 17, day * 86400 + 1000));
        tab().beginEdit()->setDateTime(QDateTime(kBase.date().addDays(day), QTime(0, 0)));
        tab().endEdit()->setDateTime(QDateTime(kBase.date().addDays(day), QTime(23, 59, 59)));
        // Filters by operation 16, so rows of operation 17 are stored in the range but not shown.
        tab().subTypeList()->setCurrentIndex(tab().subTypeList()->findData(16));
        ASSERT_TRUE(clickAndRead(tab().searchButton()));
        EXPECT_EQ(tab().model()->rowCount(), 128);
        EXPECT_EQ(cell(0, 0), QStringLiteral("1"));
        EXPECT_EQ(cell(127, 0), QStringLiteral("128"));
        EXPECT_FALSE(tab().previousButton()->isEnabled()) << "page 0";
        EXPECT_EQ(tab().nextButton()->isEnabled(), c.nextAfterFirst);
        if (c.secondPage < 0)
            continue;
        // clickAndRead clears the notice, so the text checked below comes from this page: "No
        // logs" when it is empty, nothing when it has a row.
        ASSERT_TRUE(clickAndRead(tab().nextButton()));
        EXPECT_EQ(tab().model()->rowCount(), c.secondPage);
        EXPECT_TRUE(tab().previousButton()->isEnabled()) << "page 1, whatever its count";
        EXPECT_FALSE(tab().nextButton()->isEnabled());
        EXPECT_EQ(notice(), c.secondPage == 0 ? QStringLiteral("No logs") : QString());
        if (c.secondPage > 0)
            EXPECT_EQ(cell(0, 0), QStringLiteral("1")) << "each page is numbered from 1";
        // Going back reads page 0 again, and both buttons must return to the state they had there.
        ASSERT_TRUE(clickAndRead(tab().previousButton()));
        EXPECT_EQ(tab().model()->rowCount(), 128);
        EXPECT_FALSE(tab().previousButton()->isEnabled());
        EXPECT_TRUE(tab().nextButton()->isEnabled());
    }
}

TEST_F(ClientLogTabTest, AReadRunsBesideTheInterfaceAndOneAtATime)
{
    store(many(5));
    // Clicked directly, because clickAndRead would return only after the read and the state during
    // it could not be seen.
    tab().searchButton()->click();
    // The click has returned before the rows came: the read runs on the tab's reader thread.
    EXPECT_TRUE(tab().isReading());
    EXPECT_FALSE(tab().table()->isEnabled()) << "the table shows that it is loading";
    EXPECT_FALSE(tab().searchButton()->isEnabled());
    // The button is disabled by now, and Qt ignores click() on a disabled button.
    tab().searchButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tab().isReading(); }, 20000));
    // Keeps events running a little longer, so that a second read, had one been started, could
    // still change the rows before they are counted.
    QTest::qWait(50);
    EXPECT_EQ(tab().model()->rowCount(), 5) << "the second click read nothing more";
    EXPECT_TRUE(tab().table()->isEnabled());
    EXPECT_TRUE(tab().searchButton()->isEnabled());
}

TEST_F(ClientLogTabTest, CellsShowTheRecordAsTheOperatorKnowsIt)
{
    const long known = m_facade->addDevice(0, 0, QStringLiteral("127.0.0.250"), 1, QString(), QStringLiteral("admin"),
                                           QString(), QStringLiteral("Hall recorder"), 0, 4, 0, 1);
    ASSERT_GT(known, 0);
    struct Case
    {
        Record record;
        QString type, device, channel, remark;
    };
    // Stored text and shown remark can differ: "Main hall" of a saved view becomes "Stream
    // Type:Main Stream", while "main" of an opened sound stays as it is. Device 999 is unknown and
    // shows the error text, whereas -1 and 0 leave the cell empty. Operation 3 has no name, yet
    // its row is listed.
    const QList<Case> cases = {
        {{16, -1, -1, "Preset 3", 0}, "PTZ Control", "", "", "Preset 3"},
        {{5, known, 0, "Sub stream", 1}, "Start Preview", "Hall recorder", "1", "Stream Type:Sub Stream"},
        {{18, known, 3, "Main hall", 2}, "Save View", "Hall recorder", "4", "Stream Type:Main Stream"},
        {{9, known, 1, "Local Playback", 3}, "Start Playback", "Hall recorder", "2", "Local Playback"},
        {{10, known, 1, "Device Playback of 2", 4}, "Stop Playback", "Hall recorder", "2", "Device Playback"},
        {{12, 999, -1, "main", 5}, "Open Sound", CGlobalLogic::parseError(Tulmo_Err_DeviceNotExist), "", "main"},
        {{23, 0, -1, "", 6}, "Call Tour", "", "", ""},
        {{3, -1, 0, "x", 7}, "", "", "1", "x"},
    };
    QList<Record> records;
    for (const Case &c : cases)
        records << c.record;
    store(records);
    ASSERT_TRUE(clickAndRead(tab().searchButton()));
    ASSERT_EQ(tab().model()->rowCount(), cases.size());
    // The seconds rise with the index, so the order of storing and the order of time agree and row
    // r belongs to cases[r].
    for (int r = 0; r < cases.size(); ++r) {
        const Case &c = cases[r];
        EXPECT_EQ(cell(r, 0), QString::number(r + 1));
        EXPECT_EQ(cell(r, 1), kBase.addSecs(c.record.second).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        EXPECT_EQ(cell(r, 2), QStringLiteral("admin")) << "the user logged in now, for every row";
        EXPECT_EQ(cell(r, 3), c.type) << r;
        EXPECT_EQ(cell(r, 4), c.device) << r;
        EXPECT_EQ(cell(r, 5), c.channel) << r;
        EXPECT_EQ(cell(r, 6), c.remark) << r;
        EXPECT_EQ(tab().model()->item(r, 6)->textAlignment(), Qt::AlignCenter);
    }
}

// A device removed and added again has a new id: its earlier records still name it, and so does
// the record its removal brought about (its preview closing). A device removed for good is no
// longer known.
TEST_F(ClientLogTabTest, ADeviceRemovedAndAddedAgainIsStillNamed)
{
    // Name and address are the parameters, so the same recorder can be added a second time with
    // nothing but its id changed.
    const auto add = [&](const QString &name, const QString &address) {
        return m_facade->addDevice(0, 0, address, 1, QString(), QStringLiteral("admin"), QString(), name, 0, 4, 0, 1);
    };
    const long hall = add(QStringLiteral("Hall recorder"), QStringLiteral("127.0.0.250"));
    const long yard = add(QStringLiteral("Yard recorder"), QStringLiteral("127.0.0.251"));
    ASSERT_GT(hall, 0);
    ASSERT_GT(yard, 0);
    // As the facade logs its operations.
    tarvik::queueLog(tarvik::makeOperationLog(tarvik::LogStartPreview, hall, 0, -1, kBase));
    tarvik::queueLog(tarvik::makeOperationLog(tarvik::LogStopPreview, yard, 1, -1, kBase.addSecs(1)));
    ASSERT_GT(m_facade->removeDevice(hall), 0);
    ASSERT_GT(m_facade->removeDevice(yard), 0);
    // Carries the old id although the device is already removed at this point.
    tarvik::queueLog(tarvik::makeOperationLog(tarvik::LogStopPreview, hall, 0, -1, kBase.addSecs(2)));
    // These records do not go through store(), so m_written is not used. Adding and removing the
    // devices must leave this count alone, or it would not stop at three.
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedRows() == 3; }, 20000)) << storedRows();
    // Only the hall recorder returns, with the same name and address. The yard recorder stays
    // removed, so its row shows the error text instead of a name.
    const long again = add(QStringLiteral("Hall recorder"), QStringLiteral("127.0.0.250"));
    ASSERT_GT(again, 0);
    ASSERT_NE(again, hall) << "a new id";

    ASSERT_TRUE(clickAndRead(tab().searchButton()));
    ASSERT_EQ(tab().model()->rowCount(), 3);
    EXPECT_EQ(cell(0, 4), QStringLiteral("Hall recorder"));
    EXPECT_EQ(cell(1, 4), CGlobalLogic::parseError(Tulmo_Err_DeviceNotExist));
    EXPECT_EQ(cell(2, 4), QStringLiteral("Hall recorder")) << "logged after the removal";
}

TEST_F(ClientLogTabTest, AnExportWritesTheRowsAndAnEmptyLine)
{
    CLogInfoClient &page = tab();
    FancyMessageBox::Instance()->clear();
    // No search has run yet, so the table is empty and the export ends with a notice instead of a
    // file.
    page.exportButton()->click();
    EXPECT_EQ(notice(), QStringLiteral("No logs"));
    EXPECT_TRUE(page.lastExportFile().isEmpty()) << "no file for an empty table";

    QList<Record> records = many(3);
    // Gives the middle row a channel and a remark, so that its exported line shows both converted:
    // channel 0 as 1 and "Main" as "Stream Type:Main Stream".
    records[1].channel = 0;
    records[1].text = "Main";
    store(records);
    ASSERT_TRUE(clickAndRead(page.searchButton()));
    page.exportButton()->click();
    const QString first = page.lastExportFile();
    EXPECT_EQ(notice(), "Client log info export success: " + QDir::toNativeSeparators(first))
        << "the notice says where the file went";
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(m_folder.filePath("data/users/admin/log")).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(first).fileName().contains(QRegularExpression(
        QStringLiteral("^Client Log\\(Operation\\)-\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.txt$"))))
        << qPrintable(first);
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Four line breaks split into five parts: one after each row, one for the empty line, and the
    // empty rest behind the last break.
    ASSERT_EQ(lines.size(), 5) << "three rows, an empty line, and the end";
    // Index 1 is the second record, one second after kBase. A cell without content still writes
    // its label, as "Device:" does here, so the fields keep their places.
    EXPECT_EQ(lines[1], "No:2\t Time:" + kBase.addSecs(1).toString("yyyy-MM-dd hh:mm:ss").toUtf8()
                            + "\t User Name:admin\t Type:PTZ Control\t Device:\t Channel:1\t Remark:Stream Type:Main Stream\t");
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_TRUE(lines[4].isEmpty());

    // A later second writes a file of its own.
    const QDateTime written = QDateTime::currentDateTime();
    // File names go down to the second. Within the same second the export would be added to the
    // first file and both names would be equal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDateTime::currentDateTime().toSecsSinceEpoch() > written.toSecsSinceEpoch(); }, 5000));
    page.exportButton()->click();
    EXPECT_NE(page.lastExportFile(), first);
    QFile second(page.lastExportFile());
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    // Three rows and the empty line again; more breaks would mean that the first export had been
    // carried over.
    EXPECT_EQ(second.readAll().count('\n'), 4);
    // file still holds the first export open, so its size is that of the file read above, even if
    // another one had since taken the name.
    EXPECT_EQ(QFileInfo(first).size(), file.size()) << "the first file is left as it was";
}

// A write that fails (here past the file size the process may write, as on a full disk) is told
// with its reason, and leaves no file behind: neither a half export nor a changed earlier one.
TEST_F(ClientLogTabTest, AFailedExportSaysSoAndLeavesNoHalfFile)
{
    store(many(3));
    ASSERT_TRUE(clickAndRead(tab().searchButton()));
    const QDir folder(m_folder.filePath(QStringLiteral("data/users/admin/log")));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    // An export of this second and the next few appends to its file: these must stay as they are.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList earlier;
    // The second in which the export will run is not known in advance, so the current one and the
    // next three each get a file. Both this failing export and the repeated one below have to fall
    // within these four seconds.
    for (int s = 0; s < 4; ++s) {
        const QString name = QStringLiteral("Client Log(Operation)-") + now.addSecs(s).toString("yyyy-MM-dd-hh-mm-ss")
            + QStringLiteral(".txt");
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier\n");
        earlier << name;
    }
    FancyMessageBox::Instance()->clear();
    {
        // Three rows take well over 200 bytes, so the export runs past the limit. The limit ends
        // with this block, which gives the repeated export its room back.
        tarvik::test::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.isSet());
        tab().exportButton()->click();
    }
    EXPECT_EQ(notice(), QStringLiteral("Client log info export failed: File too large"));
    EXPECT_TRUE(tab().lastExportFile().isEmpty());
    // entryList sorts by name, and these names sort by time, so the list compares directly with
    // earlier. Hidden files are included so that a leftover temporary file with a leading dot
    // would be noticed too.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), earlier) << "no half file, no temporary one";
    for (const QString &name : earlier) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "earlier\n") << qPrintable(name);
    }

    // With room again the same export is written whole, after what its second held.
    tab().exportButton()->click();
    EXPECT_EQ(notice(), "Client log info export success: " + QDir::toNativeSeparators(tab().lastExportFile()));
    QFile written(tab().lastExportFile());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.startsWith("earlier\nNo:1\t")) << text.left(40).constData();
    // One break from "earlier", three from the rows and one from the empty line: the failed
    // attempt has left nothing in between.
    EXPECT_EQ(text.count('\n'), 5);
}

// A folder the export cannot write in keeps the old notice.
TEST_F(ClientLogTabTest, AnExportFolderThatCannotBeWrittenIsTold)
{
    store(many(1));
    ASSERT_TRUE(clickAndRead(tab().searchButton()));
    // The folder's place is taken by a file.
    QFile blocker(m_folder.filePath(QStringLiteral("data/users/admin/log")));
    // A file under the folder's name makes opening any path below it fail, even for a user whom
    // folder permissions would not stop.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FancyMessageBox::Instance()->clear();
    tab().exportButton()->click();
    // The export file could not be opened at all, so this is the fixed notice without a reason,
    // unlike the failed write in the test before.
    EXPECT_EQ(notice(), QStringLiteral("Can not creat DeviceLog.txt!"));
    EXPECT_TRUE(tab().lastExportFile().isEmpty());
}

} // namespace
