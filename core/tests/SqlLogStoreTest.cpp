// The client log store: records queued from any thread reach the user's logs.db.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QThread>
#include <QVariantMap>
#include <atomic>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "TempAppFolder.h"
#include "facade/CGlobalLogic.h"
#include "core/LogRecord.h"
#include "core/CSqlLogManager.h"

namespace {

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
        if (withFolder)
            QDir().mkpath(m_folder.filePath("data/users/admin"));
        ASSERT_GT(Tulmo_Client_UserLogin("admin", "", 0, ""), 0);
    }

    QList<QVariantMap> rows(const QString &table, int atLeast)
    {
        QList<QVariantMap> found;
        QElapsedTimer timer;
        timer.start();
        do {
            found.clear();
            {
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

    QString databaseFile() const { return m_folder.filePath("data/users/admin/logs.db"); }

    // Runs statements on the user's logs.db over a connection of the test's own.
    bool execute(const QStringList &statements)
    {
        bool ok = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "seed");
            db.setDatabaseName(databaseFile());
            ok = db.open();
            QSqlQuery query(db);
            for (const QString &statement : statements) {
                if (ok && !query.exec(statement)) {
                    ADD_FAILURE() << statement.toStdString() << ": " << query.lastError().text().toStdString();
                    ok = false;
                }
            }
        }
        QSqlDatabase::removeDatabase("seed");
        return ok;
    }

public:
    // One row of a prepared log file; its channel column carries its id, so a page shows which rows it holds.
    struct Row
    {
        QDateTime time;
        int subType = 16;
        QByteArray text;
        QString deviceName;
    };

    // Creates logs.db with both tables (and any extra statements) and inserts the rows in order,
    // the way the store binds them.
    void seed(const QList<Row> &operations, const QList<Row> &alarms = {}, const QStringList &extra = {})
    {
        QDir().mkpath(QFileInfo(databaseFile()).absolutePath());
        const QString columns = "(id INTEGER primary key AUTOINCREMENT,time DateTime,DeviceID int,ChannelID int,"
                                "LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)";
        const QStringList tables{"create table operateLogInfo" + columns, "create table alarmLogInfo" + columns};
        ASSERT_TRUE(execute(tables + extra));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "seed");
            db.setDatabaseName(databaseFile());
            ASSERT_TRUE(db.open());
            db.transaction();
            QSqlQuery query(db);
            const QList<Row> *tables[] = {&operations, &alarms};
            for (int logType = 0; logType < 2; ++logType) {
                if (tables[logType]->isEmpty())
                    continue;
                const QString table = logType == 0 ? "operateLogInfo" : "alarmLogInfo";
                ASSERT_TRUE(query.prepare("insert into " + table
                                          + "(time,DeviceID,ChannelID,LogType,SubLogType,DeviceName,Info,Status) "
                                            "values(:time,:device,:channel,:type,:sub,:name,:info,:status)"));
                int id = 0;
                for (const Row &row : *tables[logType]) {
                    query.bindValue(":time", row.time);
                    query.bindValue(":device", -1);
                    query.bindValue(":channel", ++id);
                    query.bindValue(":type", logType);
                    query.bindValue(":sub", row.subType);
                    query.bindValue(":name", row.deviceName.isNull() ? QVariant(QVariant::String) : row.deviceName);
                    query.bindValue(":info", QString::fromLocal8Bit(row.text));
                    query.bindValue(":status", 0);
                    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
                }
            }
            db.commit();
        }
        QSqlDatabase::removeDatabase("seed");
    }

    // Count of rows that the statement selects, read after the store is gone.
    int count(const QString &statement)
    {
        int n = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "count");
            db.setDatabaseName(databaseFile());
            if (db.open()) {
                QSqlQuery query(statement, db);
                n = query.next() ? query.value(0).toInt() : -1;
            }
        }
        QSqlDatabase::removeDatabase("count");
        return n;
    }

    struct Page
    {
        QList<Tulmo_LogInfo> records;
        QList<int> ids; // the channels of the prepared rows
        int page = -1, count = -1, firstId = -1, lastId = -1;
    };

protected:
    static Page query(CSqlLogManager *store, int pageSize, const QDateTime &from, const QDateTime &to, int logType,
                      int subType, int direction)
    {
        Page page;
        bool summaryLast = false;
        const QMetaObject::Connection rows =
            QObject::connect(store, &CSqlLogManager::queryLogInfoResult, [&](Tulmo_LogInfo record) {
                page.records << record;
                page.ids << record.channel;
            });
        const QMetaObject::Connection summary = QObject::connect(
            store, &CSqlLogManager::getQueryLogInfoNumResult, [&](int index, int count, int first, int last) {
                page.page = index;
                page.count = count;
                page.firstId = first;
                page.lastId = last;
                summaryLast = true;
            });
        store->queryLogInfo(pageSize, from, to, logType, subType, direction);
        QObject::disconnect(rows);
        QObject::disconnect(summary);
        EXPECT_TRUE(summaryLast) << "the page summary comes before queryLogInfo returns";
        return page;
    }

    tarvik::test::TempAppFolder m_folder;
    CGlobalLogic *m_facade = nullptr;
};

const QDateTime kBase(QDate(2023, 3, 10), QTime(12, 0, 0));

QList<int> idRange(int first, int last)
{
    QList<int> ids;
    for (int id = first; id <= last; ++id)
        ids << id;
    return ids;
}

// Rows a second apart from kBase, of the given sub-types (16 when none given).
QList<SqlLogStoreTest::Row> rowsOf(int n, std::function<int(int)> subType = {})
{
    QList<SqlLogStoreTest::Row> rows;
    for (int i = 0; i < n; ++i) {
        SqlLogStoreTest::Row row;
        row.time = kBase.addSecs(i);
        row.subType = subType ? subType(i + 1) : 16;
        rows << row;
    }
    return rows;
}

TEST_F(SqlLogStoreTest, RecordsQueuedAtStartAreAllWrittenToTheirTables)
{
    login();
    CSqlLogManager *store = CSqlLogManager::Instance();
    const QDateTime when(QDate(2020, 5, 1), QTime(10, 30, 5));
    // Queued at once, before the writer has opened the database: none is refused.
    Tulmo_LogInfo operation = tarvik::makeOperationLog(tarvik::LogStartPreview, 12, 3, -1, when);
    tarvik::setLogText(operation, "Stream Type:Main Stream");
    operation.status = 9;
    Tulmo_LogInfo alarm = tarvik::makeAlarmLog(2, 12, 1, 1, when);
    tarvik::setLogText(alarm, "not stored for alarms");
    Tulmo_LogInfo other = operation;
    other.logType = 2;
    EXPECT_EQ(store->writeLog(operation), 1);
    EXPECT_EQ(store->writeLog(alarm), 1);
    EXPECT_EQ(store->writeLog(other), 1);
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
    EXPECT_FALSE(alarms[0].value("Info").isNull());
}

TEST_F(SqlLogStoreTest, WritersOnSeveralThreadsLoseNothingAndKeepTheirOrder)
{
    login();
    CSqlLogManager *store = CSqlLogManager::Instance();
    constexpr int kThreads = 8;
    constexpr int kRecords = 10000;
    std::atomic<int> refused{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([store, t, &refused] {
            for (int i = 0; i < kRecords; ++i) {
                if (store->writeLog(tarvik::makeOperationLog(tarvik::LogPtzControl, i, t)) != 1)
                    ++refused;
            }
        });
    }
    for (std::thread &writer : writers)
        writer.join();
    EXPECT_EQ(refused, 0);
    CSqlLogManager::Uninstance(); // writes what was queued

    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "order");
    db.setDatabaseName(databaseFile());
    ASSERT_TRUE(db.open());
    std::vector<int> next(kThreads, 0);
    int stored = 0;
    {
        QSqlQuery rows("select ChannelID, DeviceID from operateLogInfo order by id", db);
        while (rows.next()) {
            const int t = rows.value(0).toInt();
            ASSERT_TRUE(t >= 0 && t < kThreads);
            ASSERT_EQ(rows.value(1).toInt(), next[size_t(t)]) << "thread " << t;
            ++next[size_t(t)];
            ++stored;
        }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("order");
    EXPECT_EQ(stored, kThreads * kRecords);
}

TEST_F(SqlLogStoreTest, TwoThreadsAskingFirstGetOneStore)
{
    login();
    for (int round = 0; round < 20; ++round) {
        std::atomic<bool> go{false};
        CSqlLogManager *seen[2] = {nullptr, nullptr};
        std::vector<std::thread> callers;
        for (int t = 0; t < 2; ++t) {
            callers.emplace_back([&go, &seen, t] {
                while (!go)
                    std::this_thread::yield();
                seen[t] = CSqlLogManager::Instance();
            });
        }
        go = true;
        for (std::thread &caller : callers)
            caller.join();
        ASSERT_NE(seen[0], nullptr);
        ASSERT_EQ(seen[0], seen[1]) << "round " << round;
        EXPECT_EQ(CSqlLogManager::Instance(), seen[0]);
        CSqlLogManager::Uninstance();
    }
}

TEST_F(SqlLogStoreTest, AFailingInsertLosesThatRecordOnly)
{
    // The file refuses one text, as a constraint or a broken row would.
    seed({}, {}, {"create trigger refuse before insert on operateLogInfo when NEW.Info = 'refused' "
                  "begin select raise(abort, 'refused by the file'); end"});
    login();
    CSqlLogManager *store = CSqlLogManager::Instance();
    // Queued together while the writer opens the file: one batch.
    for (const char *text : {"a1", "a2", "refused", "a3", "a4"}) {
        Tulmo_LogInfo record = tarvik::makeOperationLog(tarvik::LogPtzControl);
        tarvik::setLogText(record, text);
        ASSERT_EQ(store->writeLog(record), 1);
    }
    ASSERT_EQ(rows("operateLogInfo", 4).size(), 4);
    Tulmo_LogInfo later = tarvik::makeOperationLog(tarvik::LogPtzControl);
    tarvik::setLogText(later, "a5");
    ASSERT_EQ(store->writeLog(later), 1);
    QStringList texts;
    for (const QVariantMap &row : rows("operateLogInfo", 5))
        texts << row.value("Info").toString();
    EXPECT_EQ(texts, QStringList({"a1", "a2", "a3", "a4", "a5"}));
}

TEST_F(SqlLogStoreTest, ADatabaseThatCannotBeOpenedRefusesAllButTheFirstRecord)
{
    // A plain file where the user's folder belongs: the store can neither make nor open it.
    ASSERT_TRUE(m_folder.writeFile("data/users/admin", "not a folder"));
    login(false);
    CSqlLogManager *store = CSqlLogManager::Instance();
    EXPECT_EQ(store->writeLog(tarvik::makeOperationLog(tarvik::LogLogin)), 1);
    QElapsedTimer timer;
    timer.start();
    int result = 1;
    while (result == 1 && timer.elapsed() < 10000) {
        result = store->writeLog(tarvik::makeOperationLog(tarvik::LogLogin));
        QThread::msleep(10);
    }
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(QFile::exists(m_folder.filePath("data/users/admin/logs.db")));
}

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
    CSqlLogManager::Uninstance();
    EXPECT_EQ(rows("operateLogInfo", 21).size(), 21);
}

TEST_F(SqlLogStoreTest, StoppingAnIdleWriterIsPrompt)
{
    login();
    CSqlLogManager *store = CSqlLogManager::Instance();
    store->SetLogMaxSaveDays(60);
    EXPECT_EQ(store->logMaxSaveDays(), 60);
    QThread::msleep(300); // the writer idles
    QElapsedTimer timer;
    timer.start();
    CSqlLogManager::Uninstance();
    EXPECT_LT(timer.elapsed(), 1500);
    // A new store starts afresh.
    EXPECT_EQ(CSqlLogManager::Instance()->logMaxSaveDays(), 30);
}

TEST_F(SqlLogStoreTest, ARecordReadsBackAsThePageShowsIt)
{
    login();
    CSqlLogManager *store = CSqlLogManager::Instance();
    const QByteArray text(100, 'x');
    Tulmo_LogInfo record = tarvik::makeOperationLog(tarvik::LogStartPreview, -1, 5, -1, kBase);
    tarvik::setLogText(record, text, sizeof record.text - 1);
    ASSERT_EQ(store->writeLog(record), 1);
    const QList<QVariantMap> stored = rows("operateLogInfo", 1);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].value("Info").toString().size(), 100) << "stored whole";

    const Page page = query(store, 128, kBase, kBase, 0, 0, 0);
    ASSERT_EQ(page.records.size(), 1);
    const Tulmo_LogInfo &read = page.records[0];
    EXPECT_EQ(QByteArray(read.text), text.left(CSqlLogManager::kReadTextLimit));
    EXPECT_EQ(QByteArray(read.text + 64, sizeof read.text - 64).count('\0'), int(sizeof read.text - 64));
    EXPECT_EQ(read.deviceId, -1L) << "read back as 64-bit";
    EXPECT_EQ(read.channel, 5);
    EXPECT_EQ(read.logType, 0);
    EXPECT_EQ(read.subType, tarvik::LogStartPreview);
    EXPECT_EQ(QDateTime(QDate(read.year, read.month, read.day), QTime(read.hour, read.minute, read.second)), kBase);
    EXPECT_EQ(page.count, 1);
    EXPECT_EQ(page.firstId, 1);
    EXPECT_EQ(page.lastId, 1);
}

TEST_F(SqlLogStoreTest, PagesRunOverTheTableByTheirRememberedIds)
{
    struct Step
    {
        int direction;
        int logType = 0;
        int subType = 0;
        int pageSize = 128;
        int repeat = 1;
        int page;
        int count;
        QList<int> ids;
        QDateTime from = kBase.addDays(-1);
        QDateTime to = kBase.addDays(1);
    };
    struct Case
    {
        const char *name;
        QList<Row> operations;
        QList<Row> alarms;
        QList<Step> steps;
    };
    const auto step = [](int direction, int page, int count, QList<int> ids) {
        Step s;
        s.direction = direction;
        s.page = page;
        s.count = count;
        s.ids = ids;
        return s;
    };
    const auto sized = [](Step s, int pageSize, int repeat = 1) {
        s.pageSize = pageSize;
        s.repeat = repeat;
        return s;
    };
    const auto typed = [](Step s, int logType, int subType = 0) {
        s.logType = logType;
        s.subType = subType;
        return s;
    };
    const auto ranged = [](Step s, const QDateTime &from, const QDateTime &to) {
        s.from = from;
        s.to = to;
        return s;
    };
    QList<Row> exact;
    for (int offset : {-1, 0, 1800, 3600, 3601}) {
        Row row;
        row.time = kBase.addSecs(offset);
        exact << row;
    }

    const QList<Case> cases = {
        {"a full page and nothing after", rowsOf(128), {}, {step(0, 0, 128, idRange(1, 128))}},
        {"a row that does not match still tells there is more",
         rowsOf(129, [](int id) { return id == 129 ? 17 : 16; }), {},
         {typed(step(0, 0, 129, idRange(1, 128)), 0, 16), typed(step(2, 1, 0, {}), 0, 16)}},
        {"next after last id 500 and back",
         rowsOf(1000), {},
         {sized(step(0, 0, 251, idRange(1, 250)), 250), sized(step(2, 1, 251, idRange(251, 500)), 250),
          sized(step(2, 2, 251, idRange(501, 750)), 250), sized(step(1, 1, 251, idRange(251, 500)), 250)}},
        {"another log type starts at page 0", rowsOf(300), rowsOf(300),
         {sized(step(0, 0, 101, idRange(1, 100)), 100), sized(step(2, 1, 101, idRange(101, 200)), 100),
          typed(sized(step(2, 0, 101, idRange(1, 100)), 100), 1),
          typed(sized(step(2, 1, 101, idRange(101, 200)), 100), 1),
          sized(step(1, 0, 101, idRange(1, 100)), 100)}},
        {"from and to hold to the second", exact, {},
         {ranged(step(0, 0, 3, {2, 3, 4}), kBase, kBase.addSecs(3600))}},
        {"the page index stays inside its 128 slots", rowsOf(130), {},
         {sized(step(0, 0, 2, {1}), 1), sized(step(1, 0, 2, {1}), 1), sized(step(2, 127, 2, {128}), 1, 127),
          sized(step(2, 127, 2, {128}), 1), sized(step(1, 126, 2, {127}), 1)}},
        {"a sub-type picks operation records, not alarm kinds",
         rowsOf(4, [](int id) { return id % 2 ? 5 : 16; }), rowsOf(2, [](int id) { return id + 2; }),
         {typed(step(0, 0, 2, {2, 4}), 0, 16), typed(step(0, 0, 2, {1, 2}), 1, 3)}},
        {"a log type without a table reads nothing", rowsOf(3), {}, {typed(step(0, 0, 0, {}), 2)}},
    };

    login();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(databaseFile());
        seed(c.operations, c.alarms);
        CSqlLogManager *store = CSqlLogManager::Instance();
        int n = 0;
        for (const Step &s : c.steps) {
            SCOPED_TRACE(testing::Message() << "step " << n++);
            Page page;
            for (int r = 0; r < s.repeat; ++r)
                page = query(store, s.pageSize, s.from, s.to, s.logType, s.subType, s.direction);
            EXPECT_EQ(page.page, s.page);
            EXPECT_EQ(page.count, s.count);
            EXPECT_EQ(page.ids, s.ids);
            if (!s.ids.isEmpty()) {
                EXPECT_EQ(page.firstId, s.ids.first());
                EXPECT_EQ(page.lastId, s.ids.last());
            }
        }
        CSqlLogManager::Uninstance();
    }
}

TEST_F(SqlLogStoreTest, ABackupWalksEveryMatchingRecordBetweenItsStartAndEnd)
{
    QList<Row> operations = rowsOf(300);
    operations[0].time = kBase.addDays(-2); // outside the range
    operations[1].deviceName = QString(70, 'n');
    seed(operations, {}, {"drop table alarmLogInfo", "create view alarmLogInfo as select * from missingTable"});
    login();
    CSqlLogManager *store = CSqlLogManager::Instance();
    QStringList events;
    QList<Tulmo_LogInfo> records;
    QObject::connect(store, &CSqlLogManager::emitCreateExcel, [&] { events << "start"; });
    QObject::connect(store, &CSqlLogManager::emitGetBackupLogInfo, [&](Tulmo_LogInfo record, int number) {
        events << QString("%1:%2").arg(number).arg(record.channel);
        records << record;
    });
    QObject::connect(store, &CSqlLogManager::emitCloseExcel, [&] { events << "end"; });

    store->BackupLogInfo(kBase.addDays(-1), kBase.addDays(1), 0, 16);
    QStringList expected{"start"};
    for (int id = 2; id <= 300; ++id)
        expected << QString("%1:%2").arg(id - 1).arg(id);
    expected << "end";
    EXPECT_EQ(events, expected) << "numbered from 1, no page limit";
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(QByteArray(records[0].deviceName), QByteArray(63, 'n')) << "the name fits its field";

    for (int logType : {1, 2}) {
        events.clear();
        store->BackupLogInfo(kBase.addDays(-1), kBase.addDays(1), logType, 0);
        EXPECT_EQ(events, QStringList{"end"}) << "log type " << logType << ": the select fails";
    }
    EXPECT_EQ(query(store, 128, kBase.addDays(-1), kBase.addDays(1), 1, 0, 0).count, 0);
}

TEST_F(SqlLogStoreTest, AgeingKeepsTheLastRetentionDaysOfEachTable)
{
    struct Case
    {
        const char *name;
        QList<int> days; // of each row, after kBase
        QList<int> kept;
    };
    const QList<Case> cases = {
        {"a span equal to the retention", {0, 1, 30}, {0, 1, 30}},
        {"a span of retention + 3 days", {0, 1, 2, 3, 4, 33}, {3, 4, 33}},
    };
    login();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(databaseFile());
        QList<Row> rows;
        for (int day : c.days) {
            Row row;
            row.time = kBase.addDays(day);
            rows << row;
        }
        seed(rows, rows);
        CSqlLogManager *store = CSqlLogManager::Instance();
        store->DeleteLogInfo();
        for (const QString table : {"operateLogInfo", "alarmLogInfo"}) {
            QList<int> kept;
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "aged");
            db.setDatabaseName(databaseFile());
            ASSERT_TRUE(db.open());
            {
                QSqlQuery query("select time from " + table + " order by id", db);
                while (query.next())
                    kept << int(kBase.daysTo(query.value(0).toDateTime()));
            }
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("aged");
            EXPECT_EQ(kept, c.kept) << table.toStdString();
        }
        CSqlLogManager::Uninstance();
    }
}

TEST_F(SqlLogStoreTest, AgeingRunsOnceOpenAndWhenTheDaysChange)
{
    // Midnight rows, so that the login entry written meanwhile (today) leaves the span as it is.
    QList<Row> rows;
    for (int day : {-40, -35, -31, -29, 0}) {
        Row row;
        row.time = QDateTime(QDate::currentDate().addDays(day), QTime(0, 0));
        rows << row;
    }
    seed(rows);
    login();
    CSqlLogManager *store = CSqlLogManager::Instance();
    const QString remaining = "select count(*) from operateLogInfo where SubLogType = 16";
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(remaining) == 2; }, 10000)) << "aged by the default 30 days";
    store->SetLogMaxSaveDays(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(remaining) == 1; }, 10000)) << "aged again by 20 days";
}

TEST_F(SqlLogStoreTest, PageReadsWhileAnotherThreadWritesLoseNothing)
{
    QList<Row> existing;
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < 100000; ++i) {
        Row row;
        row.time = now;
        existing << row;
    }
    seed(existing);
    login();
    CSqlLogManager *store = CSqlLogManager::Instance();
    std::atomic<bool> writing{true};
    std::atomic<int> accepted{0};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i) {
            Tulmo_LogInfo record = tarvik::makeOperationLog(tarvik::LogPtzControl, i);
            tarvik::setLogText(record, "written");
            if (store->writeLog(record) == 1)
                ++accepted;
            if (i % 100 == 0)
                QThread::msleep(2); // spread over the page reads
        }
        writing = false;
    });
    int reads = 0;
    while (writing || reads < 3) {
        // A range that no row matches: each read walks the whole table.
        const Page page = query(store, 128, now.addDays(-10), now.addDays(-9), 0, 0, reads % 3 == 2 ? 2 : 0);
        EXPECT_EQ(page.count, 0);
        ++reads;
    }
    writer.join();
    CSqlLogManager::Uninstance();
    EXPECT_EQ(accepted, 20000);
    EXPECT_EQ(count("select count(*) from operateLogInfo where Info = 'written'"), accepted.load());
    EXPECT_EQ(count("select count(*) from operateLogInfo"), 100000 + accepted.load());
}

TEST_F(SqlLogStoreTest, TheShutdownEndsWhileAnotherThreadKeepsWriting)
{
    login();
    CSqlLogManager *store = CSqlLogManager::Instance();
    std::atomic<bool> callerDone{false};
    std::atomic<int> accepted{0};
    std::atomic<int> refusedCalls{0};
    std::thread caller([&] {
        QElapsedTimer writing;
        writing.start();
        // Bounded, so that a store that never refuses fails the test instead of hanging it.
        for (int i = 0; writing.elapsed() < 10000; ++i) {
            Tulmo_LogInfo record = tarvik::makeOperationLog(tarvik::LogPtzControl, i);
            if (store->writeLog(record) != 1) {
                ++refusedCalls;
                break;
            }
            accepted = i + 1;
            QThread::usleep(50);
        }
        callerDone = true;
    });
    // The store's thread ends only once the caller has left its loop: the store is not destroyed
    // under a call.
    QObject::connect(store, &QThread::finished, store, [&] {
        while (!callerDone)
            std::this_thread::yield();
    }, Qt::DirectConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return accepted > 500; }, 10000));
    QElapsedTimer timer;
    timer.start();
    CSqlLogManager::Uninstance();
    const qint64 elapsed = timer.elapsed();
    caller.join();
    EXPECT_LT(elapsed, 2000);
    EXPECT_EQ(refusedCalls, 1);
    // Accepted records are all there and the refused one is not (the login entry aside).
    EXPECT_EQ(count("select count(*) from operateLogInfo where SubLogType = 16"), accepted.load());
    EXPECT_EQ(count("select count(distinct DeviceID) from operateLogInfo where SubLogType = 16"), accepted.load());
    EXPECT_EQ(count("select max(DeviceID) from operateLogInfo where SubLogType = 16"), accepted - 1);
}

} // namespace
