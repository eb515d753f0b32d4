/*
 * Queues log records from callers and writes them to the user's SQLite file on a thread of its
 * own. Instance creates the store, which fixes the database path, and starts run; writeLog appends
 * under m_mutex and wakes the thread, which swaps the whole queue out and inserts it with the lock
 * released. m_state carries the result of opening the file from that thread to the callers.
 * Uninstance stops the thread and deletes the store.
 */
#include "CSqlLogManager.h"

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

#include "facade/CGlobalLogic.h"
#include "app/CMainIni.h"

CSqlLogManager *CSqlLogManager::s_this = nullptr;

namespace {

const char *const kCreateOperateTable =
    "create table operateLogInfo(id INTEGER primary key AUTOINCREMENT,time DateTime,DeviceID int,"
    "ChannelID int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)";
const char *const kCreateAlarmTable =
    "create table alarmLogInfo(id INTEGER primary key AUTOINCREMENT, time DateTime,DeviceID int,"
    "ChannelID int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)";
const char *const kInsertOperate =
    "INSERT INTO operateLogInfo(time,DeviceID,ChannelID,LogType,SubLogType, DeviceName,Info,Status)"
    "VALUES (:time,:DeviceID,:ChannelID,:LogType,:SubLogType, :DeviceName,:Info,:Status)";
const char *const kInsertAlarm =
    "INSERT INTO alarmLogInfo(time,DeviceID,ChannelID,LogType,SubLogType, DeviceName,Info,Status)"
    "VALUES (:time,:DeviceID,:ChannelID,:LogType,:SubLogType,:DeviceName,:Info,:Status)";

const char *const kConnection = "logs";
constexpr int kIdleMs = 200;
constexpr int kStopWaitMs = 2000;

// A fixed-size field may be filled to its end without a terminating null, so the length is bounded
// by the field's size.
QString fieldText(const char *field, size_t size)
{
    return QString::fromLocal8Bit(field, int(strnlen(field, size)));
}

} // namespace

CSqlLogManager *CSqlLogManager::Instance()
{
    if (!s_this) {
        s_this = new CSqlLogManager;
        s_this->start();
    }
    return s_this;
}

// Deleting null does nothing, so a call without a store is harmless. The next Instance builds a
// new store and works out the path anew, which is how another user's login gets that user's file.
void CSqlLogManager::Uninstance()
{
    delete s_this;
    s_this = nullptr;
}

CSqlLogManager::CSqlLogManager()
    : m_path(databasePath())
{
}

CSqlLogManager::~CSqlLogManager()
{
    // stop gives up after kStopWaitMs even if the writer is still busy. A QThread must not be
    // destroyed while it runs, so the wait without a limit below covers that case.
    stop();
    if (isRunning()) {
        // The writer ends once what was queued before the stop is written.
        wait();
    }
}

QString CSqlLogManager::databasePath()
{
    Tulmo_UserInfo user;
    std::memset(&user, 0, sizeof user);
    CGlobalLogic::Instance()->getCurrentUser(&user);
    const QString name = fieldText(user.name, sizeof user.name);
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
    m_maxSaveDays.storeRelaxed(days);
}

void CSqlLogManager::stop()
{
    {
        // The flag is set under the mutex, so it cannot change between the writer's test of it and
        // the start of its wait, where the wake would be lost.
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
    // On a file that already has the tables both statements fail. Their result is ignored, so the
    // old rows stay and the open still counts as a success.
    query.exec(kCreateOperateTable);
    query.exec(kCreateAlarmTable);
    m_state.storeRelease(Open);
    return 1;
}

bool CSqlLogManager::insert(const QString &connection, const tagTulmo_LogInfo &record)
{
    // false keeps database() from opening a closed connection by itself; opening is left to
    // initDB.
    QSqlQuery query(QSqlDatabase::database(connection, false));
    const bool alarm = record.logType == 1;
    if (!query.prepare(alarm ? kInsertAlarm : kInsertOperate))
        return false;
    const QDateTime time(QDate(record.year, record.month, record.day),
                         QTime(record.hour, record.minute, record.second));
    query.bindValue(":time", time);
    query.bindValue(":DeviceID", qint32(record.deviceId));
    query.bindValue(":ChannelID", record.channel);
    query.bindValue(":LogType", record.logType);
    query.bindValue(":SubLogType", record.subType);
    // A null variant is stored as SQL NULL: rows carry the device's id but no name.
    query.bindValue(":DeviceName", QVariant(QVariant::String));
    // The two kinds fill different columns: an alarm keeps its status with an empty text, an
    // operation keeps its text with status 0.
    query.bindValue(":Info", alarm ? QString("") : fieldText(record.text, sizeof record.text));
    query.bindValue(":Status", alarm ? record.status : 0);
    return query.exec();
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
            // A wait can end without a record, by the kIdleMs timeout or a stray wake, so the
            // condition is tested again each time.
            while (!m_stop && m_queue.isEmpty())
                m_wake.wait(&m_mutex, kIdleMs);
            // What was logged before the stop is still written: the logout entry comes last.
            if (m_queue.isEmpty())
                break;
            records.swap(m_queue);
        }
        // What queued up meanwhile goes in one transaction: one disk sync, not one per record.
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        // A lone record needs no transaction, as SQLite commits a single statement by itself. When
        // transaction() fails, batch is false as well and the records are committed one by one.
        const bool batch = m_state.loadAcquire() == Open && records.size() > 1 && db.transaction();
        for (const tagTulmo_LogInfo &record : qAsConst(records)) {
            if (record.logType != 0 && record.logType != 1)
                continue;
            // With the file not open the records are still taken and reported one by one, so the
            // queue drains and the thread can end.
            if (m_state.loadAcquire() != Open || !insert(connection, record))
                qWarning() << "log store: a record could not be written";
        }
        if (batch && !db.commit()) {
            qWarning() << "log store:" << records.size() << "records could not be written" << db.lastError().text();
            db.rollback();
        }
    }

    {
        // The inner block destroys db before removeDatabase runs, which requires that no
        // QSqlDatabase of that name is still held.
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}
