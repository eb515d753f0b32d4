// The client log store: records queued from any thread reach the user's logs.db.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QVariantMap>
#include <QFile>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "TempAppFolder.h"
#include "facade/CGlobalLogic.h"
#include "facade/LogRecord.h"
#include "logs/CSqlLogManager.h"

namespace {

// The store writes on a thread of its own, so a return value of writeLog() tells only whether a
// record was accepted. What was written is checked by reading the database file through a separate
// connection.
class SqlLogStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { m_facade = CGlobalLogic::Instance(); }
    void TearDown() override
    {
        CSqlLogManager::Uninstance();
        CGlobalLogic::Uninstance();
    }

    // Logs in the first-run account without writing its login entry (that would start the store).
    void login(bool withFolder = true)
    {
        // Without the folder a test can see whether the store makes it, or put something else in
        // its place.
        if (withFolder)
            QDir().mkpath(m_folder.filePath("data/users/admin"));
        ASSERT_GT(Tulmo_Client_UserLogin("admin", "", 0, ""), 0);
    }

    // Reads the table until it holds at least `atLeast` rows or 10 seconds have passed. It returns
    // the last reading either way, so the caller has to check the size.
    QList<QVariantMap> rows(const QString &table, int atLeast)
    {
        QList<QVariantMap> found;
        QElapsedTimer timer;
        timer.start();
        do {
            // Every turn reads the whole table again; without this, two rows read in two turns
            // would count as four.
            found.clear();
            {
                // The database or its table may not exist yet, in which case the turn finds
                // nothing and the loop goes on. The inner block destroys the query and the handle
                // before removeDatabase(), which Qt requires.
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "reader");
                db.setDatabaseName(m_folder.filePath("data/users/admin/logs.db"));
                if (db.open()) {
                    QSqlQuery query("select * from " + table + " order by id", db);
                    while (query.next()) {
                        QVariantMap row;
                        for (int i = 0; i < query.record().count(); ++i)
                            row[query.record().fieldName(i)] = query.value(i);
                        found << row;
                    }
                }
            }
            QSqlDatabase::removeDatabase("reader");
            if (found.size() >= atLeast)
                break;
            QThread::msleep(20);
        } while (timer.elapsed() < 10000);
        return found;
    }

    tarvik::test::TempAppFolder m_folder;
    CGlobalLogic *m_facade = nullptr;
};

TEST_F(SqlLogStoreTest, RecordsQueuedAtStartAreAllWrittenToTheirTables)
{
    login();
    CSqlLogManager *store = CSqlLogManager::Instance();
    // A fixed time, so the value read back can be compared exactly.
    const QDateTime when(QDate(2020, 5, 1), QTime(10, 30, 5));
    // Queued at once, before the writer has opened the database: none is refused.
    Tulmo_LogInfo operation = tarvik::makeOperationLog(tarvik::LogStartPreview, 12, 3, -1, when);
    tarvik::setLogText(operation, "Stream Type:Main Stream");
    // Must not reach the table: the row is expected with Status 0.
    operation.status = 9;
    Tulmo_LogInfo alarm = tarvik::makeAlarmLog(2, 12, 1, 1, when);
    tarvik::setLogText(alarm, "not stored for alarms");
    Tulmo_LogInfo other = operation;
    // Accepted like the rest, yet not meant for operateLogInfo: of the three records that are not
    // alarms, only the two of `operation` are expected there.
    other.logType = 2;
    EXPECT_EQ(store->writeLog(operation), 1);
    EXPECT_EQ(store->writeLog(alarm), 1);
    EXPECT_EQ(store->writeLog(other), 1);
    // The same record again gets a row of its own; equal records are not merged.
    EXPECT_EQ(store->writeLog(operation), 1);

    const QList<QVariantMap> operations = rows("operateLogInfo", 2);
    ASSERT_EQ(operations.size(), 2);
    EXPECT_EQ(operations[0].value("time").toDateTime(), when);
    EXPECT_EQ(operations[0].value("DeviceID").toInt(), 12);
    EXPECT_EQ(operations[0].value("ChannelID").toInt(), 3);
    EXPECT_EQ(operations[0].value("LogType").toInt(), 0);
    EXPECT_EQ(operations[0].value("SubLogType").toInt(), 5);
    EXPECT_TRUE(operations[0].value("DeviceName").isNull());
    EXPECT_EQ(operations[0].value("Info").toString(), "Stream Type:Main Stream");
    EXPECT_EQ(operations[0].value("Status").toInt(), 0);

    const QList<QVariantMap> alarms = rows("alarmLogInfo", 1);
    ASSERT_EQ(alarms.size(), 1);
    EXPECT_EQ(alarms[0].value("SubLogType").toInt(), 2);
    EXPECT_EQ(alarms[0].value("Status").toInt(), 1);
    EXPECT_EQ(alarms[0].value("Info").toString(), "");
    // toString() gives an empty text for NULL as well, so this check is what tells the two apart.
    // An alarm's Info is an empty text, while an operation's DeviceName is NULL.
    EXPECT_FALSE(alarms[0].value("Info").isNull());
}

TEST_F(SqlLogStoreTest, WritersOnSeveralThreadsLoseNothing)
{
    login();
    CSqlLogManager *store = CSqlLogManager::Instance();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        // `t` is captured by value, because the loop goes on changing it while the thread runs.
        writers.emplace_back([store, t] {
            for (int i = 0; i < 50; ++i)
                store->writeLog(tarvik::makeOperationLog(tarvik::LogPtzControl, t, i));
        });
    }
    for (std::thread &writer : writers)
        writer.join();
    // After the joins all 4 * 50 records are queued but not necessarily written, so rows() still
    // has to wait for them.
    EXPECT_EQ(rows("operateLogInfo", 200).size(), 200);
}

TEST_F(SqlLogStoreTest, ADatabaseThatCannotBeOpenedRefusesAllButTheFirstRecord)
{
    // A plain file where the user's folder belongs: the store can neither make nor open it.
    ASSERT_TRUE(m_folder.writeFile("data/users/admin", "not a folder"));
    login(false);
    CSqlLogManager *store = CSqlLogManager::Instance();
    // Accepted because the writer has not yet found out that the database cannot be opened.
    EXPECT_EQ(store->writeLog(tarvik::makeOperationLog(tarvik::LogLogin)), 1);
    QElapsedTimer timer;
    timer.start();
    int result = 1;
    // Records may be accepted until the writer's attempt to open has failed, so the loop keeps
    // sending until the answer changes or 10 seconds are over.
    while (result == 1 && timer.elapsed() < 10000) {
        result = store->writeLog(tarvik::makeOperationLog(tarvik::LogLogin));
        QThread::msleep(10);
    }
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(QFile::exists(m_folder.filePath("data/users/admin/logs.db")));
}

// login(false) leaves out the folder, so the row can only be found if the store creates the folder
// itself.
TEST_F(SqlLogStoreTest, AFirstLoginWithoutAUserFolderStillKeepsItsRecords)
{
    login(false);
    CSqlLogManager *store = CSqlLogManager::Instance();
    EXPECT_EQ(store->writeLog(tarvik::makeOperationLog(tarvik::LogLogin)), 1);
    EXPECT_EQ(rows("operateLogInfo", 1).size(), 1);
}

TEST_F(SqlLogStoreTest, RecordsLoggedJustBeforeTheShutdownAreKept)
{
    login();
    CSqlLogManager *store = CSqlLogManager::Instance();
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(store->writeLog(tarvik::makeOperationLog(tarvik::LogPtzControl, 1, i)), 1);
    ASSERT_EQ(store->writeLog(tarvik::makeOperationLog(tarvik::LogLogin)), 1);
    // Has to write what is still queued before the writer ends, as nobody would do so later. All
    // 20 + 1 records are expected.
    CSqlLogManager::Uninstance();
    EXPECT_EQ(rows("operateLogInfo", 21).size(), 21);
}

TEST_F(SqlLogStoreTest, StoppingAnIdleWriterIsPrompt)
{
    login();
    CSqlLogManager *store = CSqlLogManager::Instance();
    // Differs from the 30 a new store starts with, so the last check shows that the setting is not
    // carried over.
    store->SetLogMaxSaveDays(60);
    EXPECT_EQ(store->logMaxSaveDays(), 60);
    QThread::msleep(300); // the writer idles
    QElapsedTimer timer;
    timer.start();
    CSqlLogManager::Uninstance();
    // An idle writer has to notice the stop soon, not only after a long sleep.
    EXPECT_LT(timer.elapsed(), 1500);
    // A new store starts afresh.
    EXPECT_EQ(CSqlLogManager::Instance()->logMaxSaveDays(), 30);
}

} // namespace
