#include "CSqlLogManager.h"

#include <QBasicMutex>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <QVariant>
#include <cstring>

#include "CMainIni.h"
#include "LogRecord.h"
#include "TextField.h"

using tarvik::copyTextField;
using tarvik::fieldText;

namespace {

const char *const kCreateOperateTable =
    "create table operateLogInfo(id INTEGER primary key AUTOINCREMENT,time DateTime,DeviceID int,"
    "ChannelID int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)";
const char *const kCreateAlarmTable =
    "create table alarmLogInfo(id INTEGER primary key AUTOINCREMENT, time DateTime,DeviceID int,"
    "ChannelID int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)";

// The statements of each table, chosen by log type: 0 operation records, 1 alarm records.
struct LogTable
{
    const char *select;
    const char *insert;
    const char *remove;
    const char *firstTime; // the oldest and newest rows by id, for the ageing
    const char *lastTime;
};

const LogTable kTables[] = {
    {"select * from operateLogInfo",
     "INSERT INTO operateLogInfo(time,DeviceID,ChannelID,LogType,SubLogType, DeviceName,Info,Status)"
     "VALUES (:time,:DeviceID,:ChannelID,:LogType,:SubLogType, :DeviceName,:Info,:Status)",
     "DELETE FROM operateLogInfo WHERE time < :time",
     "select time from operateLogInfo order by id limit 1",
     "select time from operateLogInfo order by id desc limit 1"},
    {"select * from alarmLogInfo",
     "INSERT INTO alarmLogInfo(time,DeviceID,ChannelID,LogType,SubLogType, DeviceName,Info,Status)"
     "VALUES (:time,:DeviceID,:ChannelID,:LogType,:SubLogType,:DeviceName,:Info,:Status)",
     "DELETE FROM alarmLogInfo WHERE time < :time",
     "select time from alarmLogInfo order by id limit 1",
     "select time from alarmLogInfo order by id desc limit 1"},
};

const LogTable *tableFor(int logType)
{
    return logType == 0 || logType == 1 ? &kTables[logType] : nullptr;
}

// Column indexes of a table row.
enum Column { ColId, ColTime, ColDeviceId, ColChannelId, ColLogType, ColSubLogType, ColDeviceName, ColInfo, ColStatus };

const char *const kConnection = "logs";
const char *const kReadConnection = "logsReader";
constexpr int kIdleMs = 200;
constexpr int kStopWaitMs = 2000;

QBasicMutex g_instanceMutex; // serialises creation and release of the one store
QAtomicPointer<CSqlLogManager> g_store;

// Times compare as local wall-clock text to the second, so that a row stamped at from or to is
// inside the range. The driver stores them in that form (milliseconds follow), which sorts in time
// order: most rows are compared without parsing them.
constexpr int kSecondsLength = 19;

QString secondsText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
}

bool isSecondsText(const QString &text)
{
    return text.size() >= kSecondsLength && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':'
        && text[16] == ':';
}

struct RowFilter
{
    RowFilter(const QDateTime &from, const QDateTime &to, int logType, int subType)
        : from(secondsText(from)), to(secondsText(to)), logType(logType), subType(subType)
    {
    }

    bool matches(const QVariant &time, int rowLogType, int rowSubType) const
    {
        if (rowLogType != logType)
            return false;
        // Alarm records are not filtered by kind.
        if (logType == 0 && subType != 0 && rowSubType != subType)
            return false;
        QString text = time.toString();
        if (!isSecondsText(text)) {
            const QDateTime parsed = time.toDateTime();
            if (!parsed.isValid())
                return false;
            text = secondsText(parsed);
        }
        const QStringRef at = text.leftRef(kSecondsLength);
        return at.compare(from) >= 0 && at.compare(to) <= 0;
    }

    const QString from;
    const QString to;
    const int logType;
    const int subType;
};

// The record of the query's current row; the text cut as the log pages show it.
tagTulmo_LogInfo recordFromRow(const QSqlQuery &query, const QDateTime &time)
{
    tagTulmo_LogInfo record = tarvik::makeOperationLog(query.value(ColSubLogType).toInt(),
                                                       long(query.value(ColDeviceId).toLongLong()),
                                                       query.value(ColChannelId).toInt(), 0, time);
    record.logType = query.value(ColLogType).toInt();
    copyTextField(record.deviceName, query.value(ColDeviceName).toString().toLocal8Bit());
    copyTextField(record.text, query.value(ColInfo).toString().toLocal8Bit(), CSqlLogManager::kReadTextLimit);
    record.status = query.value(ColStatus).toInt();
    return record;
}

// The insert statements of one batch, each prepared once on the writer's connection.
class InsertStatements
{
public:
    explicit InsertStatements(const QSqlDatabase &db) : m_queries{QSqlQuery(db), QSqlQuery(db)} {}

    bool insert(const tagTulmo_LogInfo &record, QString *error)
    {
        QSqlQuery &query = m_queries[record.logType];
        bool &prepared = m_prepared[record.logType];
        if (!prepared && !(prepared = query.prepare(kTables[record.logType].insert))) {
            *error = query.lastError().text();
            return false;
        }
        const bool alarm = record.logType == 1;
        query.bindValue(":time", QDateTime(QDate(record.year, record.month, record.day),
                                           QTime(record.hour, record.minute, record.second)));
        query.bindValue(":DeviceID", qint32(record.deviceId));
        query.bindValue(":ChannelID", record.channel);
        query.bindValue(":LogType", record.logType);
        query.bindValue(":SubLogType", record.subType);
        // The device's name when the record was made: its id may be gone by the time it is read.
        const QString name = fieldText(record.deviceName);
        query.bindValue(":DeviceName", alarm || name.isEmpty() ? QVariant(QVariant::String) : QVariant(name));
        query.bindValue(":Info", alarm ? QString("") : fieldText(record.text));
        query.bindValue(":Status", alarm ? record.status : 0);
        if (query.exec())
            return true;
        *error = query.lastError().text();
        return false;
    }

private:
    QSqlQuery m_queries[2];
    bool m_prepared[2] = {false, false};
};

} // namespace

CSqlLogManager *CSqlLogManager::Instance()
{
    if (CSqlLogManager *store = g_store.loadAcquire())
        return store;
    QMutexLocker lock(&g_instanceMutex);
    CSqlLogManager *store = g_store.loadRelaxed();
    if (!store) {
        store = new CSqlLogManager;
        store->start();
        g_store.storeRelease(store);
    }
    return store;
}

void CSqlLogManager::Uninstance()
{
    // Held while the store ends, so that no second store opens the file beside it.
    QMutexLocker lock(&g_instanceMutex);
    delete g_store.fetchAndStoreAcquire(nullptr);
}

CSqlLogManager::CSqlLogManager()
    : m_path(databasePath())
    , m_readConnection(QString::fromLatin1(kReadConnection))
{
    // Reads and ageing run on the interface thread, whichever thread logged first.
    if (QCoreApplication *app = QCoreApplication::instance())
        moveToThread(app->thread());
}

CSqlLogManager::~CSqlLogManager()
{
    stop();
    if (isRunning()) {
        // The writer ends once what was queued before the stop is written.
        wait();
    }
    // A writeLog that saw the stop has left the mutex before the store goes.
    { QMutexLocker lock(&m_mutex); }
    if (QSqlDatabase::contains(m_readConnection)) {
        QSqlDatabase::database(m_readConnection, false).close();
        QSqlDatabase::removeDatabase(m_readConnection);
    }
}

QString CSqlLogManager::databasePath()
{
    Tulmo_UserInfo user;
    std::memset(&user, 0, sizeof user);
    Tulmo_Client_GetLoginedUser(&user);
    const QString name = fieldText(user.name);
    QString error;
    const QString folder = user.accountType == 1 ? CMainIni::cloudUserFolder(name, &error)
                                                 : CMainIni::userFolder(name, &error);
    if (folder.isEmpty()) {
        qWarning().noquote() << "log store:" << error;
        return QString();
    }
    return folder + "/logs.db";
}

int CSqlLogManager::writeLog(tagTulmo_LogInfo record)
{
    QMutexLocker lock(&m_mutex);
    // Refused once the stop has begun, so that a caller that keeps logging cannot hold the shutdown.
    if (m_stop)
        return -1;
    if (m_firstWrite)
        m_firstWrite = false;
    else if (m_state.loadAcquire() == Failed)
        return -1;
    m_queue.append(record);
    m_wake.wakeOne();
    return 1;
}

void CSqlLogManager::SetLogMaxSaveDays(int days)
{
    const int before = m_maxSaveDays.fetchAndStoreRelaxed(days);
    // Before the open, the ageing that follows it uses the new days anyway.
    if (before != days && m_state.loadAcquire() == Open)
        QMetaObject::invokeMethod(this, [this] { DeleteLogInfo(); }, Qt::QueuedConnection);
}

void CSqlLogManager::stop()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
        m_wake.wakeAll();
    }
    wait(kStopWaitMs);
}

int CSqlLogManager::initDB(const QString &connection)
{
    if (m_path.isEmpty()) {
        m_state.storeRelease(Failed);
        return -2;
    }
    // The store may start with the user's first login, before anything made the user's folder.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
    db.setDatabaseName(m_path);
    if (!db.open()) {
        qWarning() << "log store: cannot open" << m_path << db.lastError().text();
        m_state.storeRelease(Failed);
        return -2;
    }
    QSqlQuery query(db);
    // Page reads on the interface thread then never hold up a commit of the writer.
    if (!query.exec("PRAGMA journal_mode=WAL") || !query.next()
        || query.value(0).toString().compare("wal", Qt::CaseInsensitive) != 0)
        qWarning() << "log store: no write-ahead journal for" << m_path << query.lastError().text();
    query.exec(kCreateOperateTable);
    query.exec(kCreateAlarmTable);
    m_state.storeRelease(Open);
    QMetaObject::invokeMethod(this, [this] { DeleteLogInfo(); }, Qt::QueuedConnection);
    return 1;
}

void CSqlLogManager::writeBatch(const QString &connection, const QList<tagTulmo_LogInfo> &records)
{
    QList<const tagTulmo_LogInfo *> storable;
    for (const tagTulmo_LogInfo &record : records) {
        if (tableFor(record.logType))
            storable << &record;
    }
    if (storable.isEmpty())
        return;
    if (m_state.loadAcquire() != Open) {
        qWarning() << "log store:" << storable.size() << "record(s) could not be written: the database is not open";
        return;
    }
    QString error;
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    InsertStatements statements(db);
    // What queued up meanwhile goes in one transaction: one disk sync, not one per record.
    if (storable.size() > 1 && db.transaction()) {
        bool inserted = true;
        for (const tagTulmo_LogInfo *record : qAsConst(storable)) {
            if (!(inserted = statements.insert(*record, &error)))
                break;
        }
        if (inserted && db.commit())
            return;
        // A failed commit or insert would take the whole batch with it: each record goes on its
        // own, so only one that fails by itself is lost.
        db.rollback();
    }
    int lost = 0;
    for (const tagTulmo_LogInfo *record : qAsConst(storable)) {
        if (!statements.insert(*record, &error))
            ++lost;
    }
    if (lost > 0)
        qWarning().noquote() << "log store:" << lost << "record(s) could not be written:" << error;
}

void CSqlLogManager::run()
{
    // One connection name per store, opened and used on this thread only.
    const QString connection = QString::fromLatin1(kConnection);
    if (m_state.loadAcquire() != Open)
        initDB(connection);

    for (;;) {
        QList<tagTulmo_LogInfo> records;
        {
            QMutexLocker lock(&m_mutex);
            while (!m_stop && m_queue.isEmpty())
                m_wake.wait(&m_mutex, kIdleMs);
            // What was logged before the stop is still written: the logout entry comes last.
            if (m_queue.isEmpty())
                break;
            records.swap(m_queue);
        }
        writeBatch(connection, records);
    }

    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

QString CSqlLogManager::readConnectionName() const
{
    // A connection serves only the thread that opened it; a page reader has its own.
    if (QThread::currentThread() == thread())
        return m_readConnection;
    return m_readConnection + QLatin1Char('@') + QString::number(quintptr(QThread::currentThread()), 16);
}

void CSqlLogManager::releaseReadConnection()
{
    const QString name = readConnectionName();
    if (name == m_readConnection || !QSqlDatabase::contains(name))
        return;
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

QSqlDatabase CSqlLogManager::readConnection()
{
    // Opened at first use; again later if the folder was missing.
    const QString name = readConnectionName();
    QSqlDatabase db = QSqlDatabase::contains(name)
        ? QSqlDatabase::database(name, false)
        : QSqlDatabase::addDatabase("QSQLITE", name);
    if (!db.isOpen() && !m_path.isEmpty()) {
        db.setDatabaseName(m_path);
        db.open();
    }
    return db;
}

bool CSqlLogManager::selectAll(int logType, QSqlQuery &query)
{
    const LogTable *table = tableFor(logType);
    QSqlDatabase db = table ? readConnection() : QSqlDatabase();
    if (!db.isOpen())
        return false;
    query = QSqlQuery(db);
    query.setForwardOnly(true);
    return query.exec(table->select);
}

void CSqlLogManager::queryLogInfo(int pageSize, const QDateTime &from, const QDateTime &to, int logType,
                                  int subType, int direction)
{
    // Rows below this id (or up to it, for a next page) are the pages before.
    enum Skip { SkipNone, SkipUpToLast, SkipBeforeFirst } skip = SkipNone;
    if (logType != m_lastLogType || direction == 0) {
        m_page = 0;
        std::fill(std::begin(m_firstIds), std::end(m_firstIds), 0);
        std::fill(std::begin(m_lastIds), std::end(m_lastIds), 0);
        m_lastLogType = logType;
    } else if (direction == 2) {
        if (m_page + 1 < kPageSlots) {
            ++m_page;
            m_firstIds[m_page] = m_firstIds[m_page - 1];
            m_lastIds[m_page] = m_lastIds[m_page - 1];
            skip = SkipUpToLast;
        } else {
            // The tables end here: the last page is shown again.
            skip = SkipBeforeFirst;
        }
    } else if (direction == 1) {
        if (m_page > 0) {
            m_firstIds[m_page] = 0;
            m_lastIds[m_page] = 0;
            --m_page;
        }
        skip = SkipBeforeFirst;
    }

    int counter = 1;
    QSqlQuery query;
    if (selectAll(logType, query)) {
        const RowFilter filter(from, to, logType, subType);
        int &firstId = m_firstIds[m_page];
        int &lastId = m_lastIds[m_page];
        while (query.next()) {
            // A following row, matching or not, tells that there is more.
            if (counter > pageSize) {
                ++counter;
                break;
            }
            const int id = query.value(ColId).toInt();
            if ((skip == SkipUpToLast && id <= lastId) || (skip == SkipBeforeFirst && id < firstId))
                continue;
            const QVariant time = query.value(ColTime);
            if (!filter.matches(time, query.value(ColLogType).toInt(), query.value(ColSubLogType).toInt()))
                continue;
            if (counter == 1)
                firstId = id;
            lastId = id;
            emit queryLogInfoResult(recordFromRow(query, time.toDateTime()));
            ++counter;
        }
    }
    emit getQueryLogInfoNumResult(m_page, counter - 1, m_firstIds[m_page], m_lastIds[m_page]);
}

void CSqlLogManager::BackupLogInfo(QDateTime from, QDateTime to, int logType, int subType)
{
    QSqlQuery query;
    if (selectAll(logType, query)) {
        emit emitCreateExcel();
        const RowFilter filter(from, to, logType, subType);
        int number = 1;
        while (query.next()) {
            const QVariant time = query.value(ColTime);
            if (filter.matches(time, query.value(ColLogType).toInt(), query.value(ColSubLogType).toInt()))
                emit emitGetBackupLogInfo(recordFromRow(query, time.toDateTime()), number++);
        }
    }
    emit emitCloseExcel();
}

bool CSqlLogManager::ageTable(int logType)
{
    QSqlDatabase db = readConnection();
    if (!db.isOpen())
        return false;
    const LogTable &table = kTables[logType];
    // The oldest and the newest row by id, as a walk from the first row to the last finds them.
    const auto timeOf = [&db](const char *statement) {
        QSqlQuery query(db);
        return query.exec(statement) && query.next() ? query.value(0).toDateTime() : QDateTime();
    };
    const QDateTime first = timeOf(table.firstTime);
    const QDateTime last = timeOf(table.lastTime);
    if (!first.isValid() || !last.isValid())
        return false;
    const qint64 span = first.date().daysTo(last.date());
    const int days = m_maxSaveDays.loadRelaxed();
    if (span > days) {
        QSqlQuery remove(db);
        const bool removed = remove.prepare(table.remove) && [&] {
            remove.bindValue(":time", first.addDays(span - days));
            return remove.exec();
        }();
        if (!removed)
            qWarning() << "log store: old records could not be removed" << remove.lastError().text();
    }
    return true;
}

void CSqlLogManager::DeleteLogInfo()
{
    // An operation table without rows leaves the alarm table as it is too.
    if (ageTable(0))
        ageTable(1);
}
