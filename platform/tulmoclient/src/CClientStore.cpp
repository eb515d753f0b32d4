/*
 * Keeps the client's users, devices, tours, views, recording plans, folders and local recordings
 * in one SQLite file, with passwords sealed by m_secrets before they are written. Methods hand
 * their work to call, which runs it on the store's own thread, because a Qt database connection
 * belongs to the thread that opened it; m_db and the walk cursors are used there without a lock.
 * open must succeed before the other methods are used, and close ends the thread. Many tables hold
 * a whole struct as bytes beside a few columns for lookup, and the two must be written together.
 */
#include "CClientStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtDebug>

#include "LinkAuth.h"
#include "RecordText.h"
#include "ThreadCall.h"

using namespace tulmo;

namespace {

// Written with INSERT OR IGNORE, so a store that already has a schema number keeps its own.
constexpr int SchemaVersion = 1;
constexpr int BusyTimeoutMs = 10000;
constexpr int AllRights = 0x3ff;     // rights 0 to 9
// Plan slots are numbered from 1, so 1 to 36 are accepted, while windows are numbered from 0, so 0
// to 1023 are.
constexpr int MaxPlanSlots = 36;
constexpr int MaxWindow = 1023;

// A null byte array would bind as SQL NULL; texts and records are never NULL in the store.
QVariant blob(const QByteArray &bytes)
{
    return QVariant(bytes.isNull() ? QByteArray("") : bytes);
}

// Prepares, binds and runs one statement; values fill the question marks in order, so their count
// and order must match the SQL. The same query object may be passed again for another statement,
// but its rows and its affected-row count are then those of the newer one.
bool execute(QSqlQuery &query, const QString &sql, const QVariantList &values = {})
{
    if (!query.prepare(sql)) {
        qWarning("client store: cannot prepare a statement: %s", qPrintable(query.lastError().text()));
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        // The error text names the statement's failure, never the values bound to it.
        qWarning("client store: a statement failed: %s", qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

// The stored form of a device record: no password, no runtime state.
Tulmo_DeviceInfo storedDevice(const Tulmo_DeviceInfo &device, long id)
{
    Tulmo_DeviceInfo stored = device;
    stored.deviceId = id;
    std::memset(stored.password, 0, sizeof(stored.password));
    stored.online = 0;
    stored.oemStatus = nullptr;
    return stored;
}

} // namespace

// Has no code of its own: it is the object that lives on the store's thread, so that call has a
// target there.
class CClientStore::Worker : public QObject
{
};

CClientStore::CClientStore()
    : m_worker(new Worker)
{
    m_thread.setObjectName(QStringLiteral("TulmoClientStore"));
    m_worker->moveToThread(&m_thread);
}

// The thread must be stopped before m_thread is destroyed, since Qt aborts the program when a
// running QThread is destroyed.
CClientStore::~CClientStore()
{
    close();
}

// Runs work on the store's thread and returns its result. The lambdas capture the caller's
// variables by reference, so call may not return before the work has ended. Methods also call each
// other from inside their work, as firstUser does with nextUser, so a call made on the store's
// thread itself must run at once rather than wait in the queue.
template <typename F>
auto CClientStore::call(F &&work) -> decltype(work())
{
    return callOn(m_thread, m_worker.get(), std::forward<F>(work));
}

// Opens the secrets before the thread is started, so a bad key file leaves nothing to undo. The
// connection is then created inside call, because only the thread that creates it may use it.
// After a later failure close takes the thread and the connection down again, and open may be
// tried anew.
bool CClientStore::open(const QString &database, const QString &keyFile, const FirstUser &firstUser,
                        QString *error)
{
    QDir().mkpath(QFileInfo(database).absolutePath());
    if (!m_secrets.open(keyFile, error))
        return false;
    // Qt keeps connections by name for the whole process; the object's address keeps two stores
    // that live at the same time from sharing one.
    m_connection = QStringLiteral("tulmo-store-%1").arg(quintptr(this));
    m_thread.start();
    const bool opened = call([&] {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        m_db.setDatabaseName(database);
        // The record-plan runner opens the same file: a write waits for the other process's
        // instead of failing at once.
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        if (!m_db.open()) {
            *error = QStringLiteral("cannot open %1: %2").arg(database, m_db.lastError().text());
            return false;
        }
        // The order matters: the tables must exist before the passwords in them are read, and the
        // first user is added last, already sealed in the current form.
        if (!createSchema() || !resealEarlierSecrets() || !addFirstUser(firstUser)) {
            *error = QStringLiteral("cannot prepare %1: %2").arg(database, m_db.lastError().text());
            return false;
        }
        return true;
    });
    if (!opened)
        close();
    return opened;
}

void CClientStore::close()
{
    // Makes a second close, or one after a failed open that never started the thread, do nothing.
    // Without it call would hand work to a thread that runs no event loop.
    if (!m_thread.isRunning())
        return;
    call([this] {
        if (m_db.isValid())
            m_db.close();
        // Drops the last handle to the connection first; removeDatabase warns and leaves queries
        // unusable while a handle is still held. Both steps run on the store's thread, like all
        // other use of the connection.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        return 0;
    });
    m_thread.quit();
    m_thread.wait();
}

// Takes SQLite's write lock at the start instead of at the first write. The wait for another
// process then happens here, and not halfway through, where turning a read lock into a write lock
// can fail at once in spite of the busy timeout. A true result must be followed by m_db.commit or
// m_db.rollback.
bool CClientStore::beginWrite()
{
    QSqlQuery begin(m_db);
    return begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

// Passwords sealed in the earlier form are read once and written again in the current one.
bool CClientStore::resealEarlierSecrets()
{
    // Names a table with a password column and its integer key. A new table that keeps sealed
    // passwords has to be listed below, or its earlier seals are never renewed.
    struct Column
    {
        const char *table;
        const char *key;
    };
    static const Column columns[] = {{"users", "id"}, {"devices", "id"}, {"plan_slots", "slot"}};
    // All the tables are done in one transaction, so a failure leaves each password in the form it
    // had.
    if (!beginWrite())
        return false;
    int resealed = 0;
    for (const Column &c : columns) {
        QSqlQuery rows(m_db);
        if (!execute(rows, QStringLiteral("SELECT %1, password FROM %2").arg(QLatin1String(c.key), QLatin1String(c.table)))) {
            m_db.rollback();
            return false;
        }
        while (rows.next()) {
            QByteArray plain;
            bool earlier = false;
            // A password that cannot be unsealed is left as it is and does not stop the others or
            // the opening of the store. One already in the current form needs no write, so a later
            // start usually changes nothing here.
            if (!m_secrets.unseal(rows.value(1).toByteArray(), &plain, &earlier) || !earlier)
                continue;
            QSqlQuery update(m_db);
            if (!execute(update, QStringLiteral("UPDATE %1 SET password = ? WHERE %2 = ?").arg(QLatin1String(c.table), QLatin1String(c.key)),
                         {blob(m_secrets.seal(plain)), rows.value(0)})) {
                m_db.rollback();
                return false;
            }
            ++resealed;
        }
    }
    if (!m_db.commit())
        return false;
    if (resealed > 0)
        qInfo("client store: %d passwords sealed again in the current form", resealed);
    return true;
}

// Runs at each open, so each step must be harmless on a store that already has it: tables and the
// index are created only if absent, and rows are added only if their key is free. A column added
// to a CREATE statement does not reach an existing table; it also needs an ALTER step, as
// device_keys has.
bool CClientStore::createSchema()
{
    static const char *const statements[] = {
        "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER)",
        "CREATE TABLE IF NOT EXISTS users(id INTEGER PRIMARY KEY, name BLOB NOT NULL UNIQUE,"
        " password BLOB NOT NULL, account_type INTEGER NOT NULL, level INTEGER NOT NULL, rights INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS device_groups(id INTEGER PRIMARY KEY, name BLOB NOT NULL UNIQUE)",
        "CREATE TABLE IF NOT EXISTS devices(id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL,"
        " name BLOB NOT NULL, address BLOB NOT NULL, port INTEGER NOT NULL, serial BLOB NOT NULL,"
        " password BLOB NOT NULL, record BLOB NOT NULL)",
        "CREATE TABLE IF NOT EXISTS tour_groups(id INTEGER PRIMARY KEY, record BLOB NOT NULL)",
        "CREATE TABLE IF NOT EXISTS tour_projects(id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL,"
        " record BLOB NOT NULL)",
        "CREATE TABLE IF NOT EXISTS view_projects(id INTEGER PRIMARY KEY, name BLOB NOT NULL UNIQUE,"
        " record BLOB NOT NULL)",
        "CREATE TABLE IF NOT EXISTS record_settings(id INTEGER PRIMARY KEY CHECK(id = 1),"
        " reserve INTEGER NOT NULL, packet INTEGER NOT NULL, overwrite INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS record_disks(position INTEGER PRIMARY KEY, path BLOB NOT NULL)",
        "CREATE TABLE IF NOT EXISTS window_plans(window INTEGER PRIMARY KEY, record BLOB NOT NULL)",
        "CREATE TABLE IF NOT EXISTS plan_slots(slot INTEGER PRIMARY KEY, device_id INTEGER NOT NULL,"
        " password BLOB NOT NULL, record BLOB NOT NULL)",
        "CREATE TABLE IF NOT EXISTS plan_weeks(device_id INTEGER NOT NULL, channel INTEGER NOT NULL,"
        " record BLOB NOT NULL, PRIMARY KEY(device_id, channel))",
        "CREATE TABLE IF NOT EXISTS folders(kind TEXT PRIMARY KEY, path BLOB NOT NULL)",
        "CREATE TABLE IF NOT EXISTS user_folders(user_id INTEGER NOT NULL, kind TEXT NOT NULL,"
        " path BLOB NOT NULL, PRIMARY KEY(user_id, kind))",
        "CREATE TABLE IF NOT EXISTS local_log(id INTEGER PRIMARY KEY, record BLOB NOT NULL)",
        "CREATE TABLE IF NOT EXISTS local_records(id INTEGER PRIMARY KEY, device_id INTEGER NOT NULL,"
        " channel INTEGER NOT NULL, type INTEGER NOT NULL, begin_time INTEGER NOT NULL, end_time INTEGER NOT NULL,"
        " size_kb INTEGER NOT NULL, path BLOB NOT NULL, disk BLOB NOT NULL)",
        "CREATE TABLE IF NOT EXISTS device_keys(device_id INTEGER PRIMARY KEY, public_key BLOB NOT NULL,"
        " user BLOB, salt BLOB, work INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE IF NOT EXISTS device_places(device_id INTEGER PRIMARY KEY, address BLOB NOT NULL,"
        " port INTEGER NOT NULL)",
        "CREATE INDEX IF NOT EXISTS local_records_by_channel ON local_records(device_id, channel, begin_time)",
    };
    QSqlQuery query(m_db);
    for (const char *sql : statements) {
        if (!execute(query, QString::fromLatin1(sql)))
            return false;
    }
    // A store of the time when only keys were pinned: the salt and work are taken at the next login.
    if (!exists(QStringLiteral("SELECT 1 FROM pragma_table_info('device_keys') WHERE name = 'salt'"), {})) {
        for (const char *sql : {"ALTER TABLE device_keys ADD COLUMN user BLOB", "ALTER TABLE device_keys ADD COLUMN salt BLOB",
                                "ALTER TABLE device_keys ADD COLUMN work INTEGER NOT NULL DEFAULT 0"}) {
            if (!execute(query, QString::fromLatin1(sql)))
                return false;
        }
    }
    // These steps depend on their order: group 0 must exist before stray devices are moved to it.
    // Suppose group 3 was removed and device 8 still has group_id 3: it stays listed under 3 until
    // the next open, and then moves to 0. This changes only the column, not the group number
    // inside the device's record.
    return execute(query, QStringLiteral("INSERT OR IGNORE INTO meta(key, value) VALUES('schema', ?)"),
                   {SchemaVersion})
        // Group 0 is the default group; it always exists.
        && execute(query, QStringLiteral("INSERT OR IGNORE INTO device_groups(id, name) VALUES(0, ?)"),
                   {blob("Default Group")})
        // Devices of a group removed without them belong to the default group again.
        && execute(query, QStringLiteral("UPDATE devices SET group_id = 0"
                                         " WHERE group_id NOT IN (SELECT id FROM device_groups)"));
}

// Adds an account of level 0 with all rights when the table has no users. addUser gives level 1
// and removeUser refuses level 0, so this account is the one that stays.
bool CClientStore::addFirstUser(const FirstUser &firstUser)
{
    if (countRows(QStringLiteral("SELECT COUNT(*) FROM users")) > 0)
        return true;
    QSqlQuery query(m_db);
    return execute(query, QStringLiteral("INSERT INTO users(name, password, account_type, level, rights)"
                                         " VALUES(?, ?, 0, 0, ?)"),
                   {blob(firstUser.name), blob(m_secrets.seal(firstUser.password)), AllRights});
}

// ---- client users

bool CClientStore::readUser(const char *where, const QVariantList &values, Tulmo_UserInfo *user,
                            bool *passwordReadable)
{
    // The where text is pasted into the SQL, so callers must pass fixed text and put anything
    // variable into values. With ORDER BY id LIMIT 1 the same query serves a lookup by name or id
    // and a walk, where "id > ?" finds the next user.
    QSqlQuery query(m_db);
    const QString sql = QStringLiteral("SELECT id, name, password, account_type, level, rights FROM users"
                                       " WHERE %1 ORDER BY id LIMIT 1").arg(QLatin1String(where));
    if (!execute(query, sql, values) || !query.next())
        return false;
    QByteArray password;
    // An unreadable password does not hide the user: the record is still filled and true returned.
    // A caller that compares passwords must therefore ask for passwordReadable as login does.
    const bool readable = m_secrets.unseal(query.value(2).toByteArray(), &password);
    if (!readable)
        qWarning("client store: a user's password cannot be read with this key");
    if (passwordReadable)
        *passwordReadable = readable;
    std::memset(user, 0, sizeof(*user));
    user->userId = query.value(0).toLongLong();
    putText(user->name, query.value(1).toByteArray());
    putText(user->password, password);
    user->accountType = query.value(3).toInt();
    user->level = query.value(4).toInt();
    user->rights = query.value(5).toInt();
    return true;
}

// Fills the caller's record only when name and password both match; until then the data stays in a
// local copy.
int CClientStore::login(const QByteArray &name, const QByteArray &password, Tulmo_UserInfo *user)
{
    return call([&] {
        Tulmo_UserInfo found;
        bool readable = false;
        if (!readUser("name = ?", {blob(name)}, &found, &readable))
            return int(Tulmo_Err_UserNotExist);
        // A password sealed with a lost key matches nothing, not even an empty one.
        if (!readable || !tlink::sameDigest(fieldText(found.password), password))
            return int(Tulmo_Err_InvalidPassword);
        *user = found;
        return int(Tulmo_Success);
    });
}

int CClientStore::user(long id, Tulmo_UserInfo *user)
{
    return call([&] { return readUser("id = ?", {qlonglong(id)}, user) ? 1 : int(Tulmo_Err_UserNotExist); });
}

// Starts the walk again from the lowest id. Setting the cursor and reading the first user happen
// in one piece of work, so no other caller's step can come between them.
int CClientStore::firstUser(Tulmo_UserInfo *user)
{
    return call([&] {
        m_userCursor = 0;
        return nextUser(user);
    });
}

// Returns 1 with the next user by id, or 0 at the end. With users 1, 4 and 7 the cursor goes 0, 1,
// 4, 7, and the following call finds nothing and leaves it at 7. As it remembers an id and not a
// row position, removing user 4 during the walk does not upset it. There is one cursor for the
// store, so two walks at the same time share it.
int CClientStore::nextUser(Tulmo_UserInfo *user)
{
    return call([&] {
        if (!readUser("id > ?", {qlonglong(m_userCursor)}, user))
            return 0;
        m_userCursor = user->userId;
        return 1;
    });
}

// Returns the new user's id. The name is looked up first so that a duplicate gets its own error
// code; otherwise the UNIQUE column would make the insert fail as Tulmo_Err_Unknown.
int CClientStore::addUser(const QByteArray &name, const QByteArray &password, int rights)
{
    return call([&] {
        if (name.isEmpty())
            return int(Tulmo_Err_InvalidParam);
        Tulmo_UserInfo existing;
        if (readUser("name = ?", {blob(name)}, &existing))
            return int(Tulmo_Err_UserExist);
        QSqlQuery query(m_db);
        if (!execute(query, QStringLiteral("INSERT INTO users(name, password, account_type, level, rights)"
                                           " VALUES(?, ?, 0, 1, ?)"),
                     {blob(name), blob(m_secrets.seal(password)), rights}))
            return int(Tulmo_Err_Unknown);
        return query.lastInsertId().toInt();
    });
}

// Replaces name, password and rights together, so a caller that wants to keep the password must
// pass it again. The id, account type and level stay as they are.
int CClientStore::editUser(const QByteArray &oldName, const QByteArray &newName, const QByteArray &password,
                           int rights)
{
    return call([&] {
        Tulmo_UserInfo current;
        if (!readUser("name = ?", {blob(oldName)}, &current))
            return int(Tulmo_Err_UserNotExist);
        if (newName.isEmpty())
            return int(Tulmo_Err_InvalidParam);
        Tulmo_UserInfo other;
        // Keeping the name is no clash: the lookup would find the user being edited.
        if (newName != oldName && readUser("name = ?", {blob(newName)}, &other))
            return int(Tulmo_Err_UserExist);
        QSqlQuery query(m_db);
        if (!execute(query, QStringLiteral("UPDATE users SET name = ?, password = ?, rights = ? WHERE id = ?"),
                     {blob(newName), blob(m_secrets.seal(password)), rights, qlonglong(current.userId)}))
            return int(Tulmo_Err_Unknown);
        return int(Tulmo_Success);
    });
}

int CClientStore::removeUser(const QByteArray &name)
{
    return call([&] {
        Tulmo_UserInfo current;
        if (!readUser("name = ?", {blob(name)}, &current))
            return int(Tulmo_Err_UserNotExist);
        // The administrator is the only account that can manage the others.
        if (current.level == 0)
            return int(Tulmo_Err_NoPower);
        QSqlQuery query(m_db);
        if (!beginWrite())
            return int(Tulmo_Err_Unknown);
        // Its folders go with it: a user added later may be given the same id.
        if (!execute(query, QStringLiteral("DELETE FROM users WHERE id = ?"), {qlonglong(current.userId)})
            || !execute(query, QStringLiteral("DELETE FROM user_folders WHERE user_id = ?"), {qlonglong(current.userId)})
            || !m_db.commit()) {
            // A commit can fail and leave the transaction open, so the rollback is needed then
            // too; otherwise the next BEGIN on this connection would fail.
            m_db.rollback();
            return int(Tulmo_Err_Unknown);
        }
        return int(Tulmo_Success);
    });
}

// ---- device groups

int CClientStore::addGroup(const QByteArray &name)
{
    // A group's id is given by SQLite and returned; a name that is already used is refused before
    // the UNIQUE column can fail the insert.
    return call([&] {
        if (name.isEmpty())
            return int(Tulmo_Err_InvalidParam);
        Tulmo_DeviceGroupInfo existing;
        if (groupByName(name, &existing) > 0)
            return int(Tulmo_Err_GroupExist);
        QSqlQuery query(m_db);
        if (!execute(query, QStringLiteral("INSERT INTO device_groups(name) VALUES(?)"), {blob(name)}))
            return int(Tulmo_Err_Unknown);
        return query.lastInsertId().toInt();
    });
}

int CClientStore::removeGroup(long id)
{
    return call([&] {
        // Group 0 is where devices without a group end up, so it cannot be removed.
        if (id == 0)
            return int(Tulmo_Err_InvalidParam);
        QSqlQuery query(m_db);
        if (!execute(query, QStringLiteral("DELETE FROM device_groups WHERE id = ?"), {qlonglong(id)}))
            return int(Tulmo_Err_Unknown);
        // The group's devices stay listed under its id, so that the caller can remove them one by one.
        return query.numRowsAffected() > 0 ? int(Tulmo_Success) : int(Tulmo_Err_GroupNotExist);
    });
}

// On entry *count is the room in groups, on return the number filled. With room for 16 and 3
// groups it becomes 3; with room for 2 the first two by id are given and nothing tells of the
// third.
int CClientStore::groupList(Tulmo_DeviceGroupInfo *groups, int *count)
{
    return call([&] {
        QSqlQuery query(m_db);
        if (!execute(query, QStringLiteral("SELECT id, name FROM device_groups ORDER BY id")))
            return int(Tulmo_Err_Unknown);
        int filled = 0;
        while (filled < *count && query.next()) {
            Tulmo_DeviceGroupInfo &group = groups[filled++];
            std::memset(&group, 0, sizeof(group));
            group.groupId = query.value(0).toLongLong();
            putText(group.name, query.value(1).toByteArray());
        }
        *count = filled;
        return int(Tulmo_Success);
    });
}

// A failed statement and a missing row both give Tulmo_Err_GroupNotExist. The group is written
// only when a row was found.
int CClientStore::readGroup(const char *where, const QVariantList &values, Tulmo_DeviceGroupInfo *group)
{
    QSqlQuery query(m_db);
    if (!execute(query, QStringLiteral("SELECT id, name FROM device_groups WHERE %1").arg(QLatin1String(where)), values)
        || !query.next())
        return Tulmo_Err_GroupNotExist;
    std::memset(group, 0, sizeof(*group));
    group->groupId = query.value(0).toLongLong();
    putText(group->name, query.value(1).toByteArray());
    return Tulmo_Success;
}

int CClientStore::groupByName(const QByteArray &name, Tulmo_DeviceGroupInfo *group)
{
    return call([&] { return readGroup("name = ?", {blob(name)}, group); });
}

int CClientStore::group(long id, Tulmo_DeviceGroupInfo *group)
{
    return call([&] { return readGroup("id = ?", {qlonglong(id)}, group); });
}

// ---- devices

bool CClientStore::readDevice(const char *where, const QVariantList &values, Tulmo_DeviceInfo *device)
{
    QSqlQuery query(m_db);
    const QString sql = QStringLiteral("SELECT record, password FROM devices WHERE %1 ORDER BY id LIMIT 1")
                            .arg(QLatin1String(where));
    if (!execute(query, sql, values) || !query.next())
        return false;
    // The device is put together in a local copy, so the caller's struct is unchanged when this
    // returns false.
    Tulmo_DeviceInfo found;
    if (!recordFrom(query.value(0).toByteArray(), &found))
        return false;
    QByteArray password;
    // The record holds only zeros where the password goes, so it is filled in from its own sealed
    // column. A password that cannot be read is logged and the device is still returned.
    if (!m_secrets.unseal(query.value(1).toByteArray(), &password))
        qWarning("client store: a device password cannot be read with this key");
    putText(found.password, password);
    *device = found;
    return true;
}

// Gives the number after the last one handed out, kept in meta, so that a removed device's id is
// not reused until the range is used up. Returns 0 when none is free. It reads and then writes the
// counter, so it must run inside the caller's write transaction, or two processes could be given
// the same id.
long CClientStore::allocateDeviceId()
{
    QSqlQuery query(m_db);
    long next = 1;
    if (execute(query, QStringLiteral("SELECT value FROM meta WHERE key = 'next_device'")) && query.next())
        next = query.value(0).toLongLong();
    const bool taken = exists(QStringLiteral("SELECT 1 FROM devices WHERE id = ?"), {qlonglong(next)});
    if (next < 1 || next > MaxDeviceId || taken) {
        // Every id was handed out once: take the lowest free one.
        next = 0;
        // Each existing id, and 0, proposes the number after it. With devices 1, 2 and 4 the
        // proposals are 1, 2, 3 and 5; 1 and 2 are taken, and the lowest of the rest is 3. The
        // added 0 is what lets 1 be found when it is free.
        if (execute(query, QStringLiteral("SELECT MIN(id + 1) FROM (SELECT 0 AS id UNION SELECT id FROM devices)"
                                          " WHERE id + 1 NOT IN (SELECT id FROM devices)"))
            && query.next())
            next = query.value(0).toLongLong();
        if (next < 1 || next > MaxDeviceId)
            return 0;
    }
    // Stored even when it exceeds MaxDeviceId: the next call then finds the number out of range
    // and searches for a gap.
    execute(query, QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES('next_device', ?)"),
            {qlonglong(next + 1)});
    return next;
}

// Returns the error for the first clash, or 0 for none. The id is the device to leave out of the
// comparison, so that an edit does not clash with itself; addDevice passes 0, which no device has.
// Empty names, addresses and serials never clash. The same address on ports 8000 and 8001 counts
// as two places.
int CClientStore::checkDeviceClash(long id, const Tulmo_DeviceInfo &device)
{
    const QByteArray name = fieldText(device.name);
    if (!name.isEmpty()
        && exists(QStringLiteral("SELECT 1 FROM devices WHERE name = ? AND id <> ?"), {blob(name), qlonglong(id)}))
        return Tulmo_Err_DeviceNameExist;
    const QByteArray address = fieldText(device.address);
    if (!address.isEmpty()
        && exists(QStringLiteral("SELECT 1 FROM devices WHERE address = ? AND port = ? AND id <> ?"),
                  {blob(address), device.port, qlonglong(id)}))
        return Tulmo_Err_DeviceIPExist;
    const QByteArray serial = fieldText(device.serial);
    // The serial identifies the device only when there is no address, so two devices with
    // addresses may have the same serial.
    if (address.isEmpty() && !serial.isEmpty()
        && exists(QStringLiteral("SELECT 1 FROM devices WHERE serial = ? AND id <> ?"), {blob(serial), qlonglong(id)}))
        return Tulmo_Err_DeviceIPExist;
    return 0;
}

// Returns the new device's id. The group and clash checks come before the transaction, so a
// refusal writes nothing and needs no rollback.
int CClientStore::addDevice(const Tulmo_DeviceInfo &device)
{
    return call([&] {
        Tulmo_DeviceGroupInfo owner;
        if (group(device.groupId, &owner) <= 0)
            return int(Tulmo_Err_GroupNotExist);
        if (const int clash = checkDeviceClash(0, device))
            return clash;
        if (!beginWrite())
            return int(Tulmo_Err_Unknown);
        // Taken inside the transaction, so the counter and the device row are saved or undone
        // together, and a failed insert does not use up a number.
        const long id = allocateDeviceId();
        const Tulmo_DeviceInfo stored = storedDevice(device, id);
        QSqlQuery query(m_db);
        if (id == 0
            || !execute(query, QStringLiteral("INSERT INTO devices(id, group_id, name, address, port, serial,"
                                              " password, record) VALUES(?, ?, ?, ?, ?, ?, ?, ?)"),
                        {qlonglong(id), qlonglong(device.groupId), blob(fieldText(device.name)),
                         blob(fieldText(device.address)), device.port, blob(fieldText(device.serial)),
                         blob(m_secrets.seal(fieldText(device.password))), recordBytes(stored)})
            || !m_db.commit()) {
            m_db.rollback();
            return int(Tulmo_Err_Unknown);
        }
        return int(id);
    });
}

// Writes the lookup columns, the sealed password and the record in one UPDATE, so they cannot
// disagree. The password given replaces the stored one, even if it is empty. The device keeps its
// id whatever device.deviceId says, and its pinned key and place are not touched.
int CClientStore::editDevice(long id, const Tulmo_DeviceInfo &device)
{
    return call([&] {
        Tulmo_DeviceInfo current;
        if (!readDevice("id = ?", {qlonglong(id)}, &current))
            return int(Tulmo_Err_DeviceNotExist);
        Tulmo_DeviceGroupInfo owner;
        if (group(device.groupId, &owner) <= 0)
            return int(Tulmo_Err_GroupNotExist);
        if (const int clash = checkDeviceClash(id, device))
            return clash;
        const Tulmo_DeviceInfo stored = storedDevice(device, id);
        QSqlQuery query(m_db);
        if (!execute(query, QStringLiteral("UPDATE devices SET group_id = ?, name = ?, address = ?, port = ?,"
                                           " serial = ?, password = ?, record = ? WHERE id = ?"),
                     {qlonglong(device.groupId), blob(fieldText(device.name)), blob(fieldText(device.address)),
                      device.port, blob(fieldText(device.serial)),
                      blob(m_secrets.seal(fieldText(device.password))), recordBytes(stored), qlonglong(id)}))
            return int(Tulmo_Err_Unknown);
        return int(Tulmo_Success);
    });
}

int CClientStore::removeDevice(long id)
{
    return call([&] {
        const int removed = removeRow("devices", id, Tulmo_Err_DeviceNotExist);
        // Its id may serve another device later, which must not inherit its key or place.
        if (removed > 0) {
            write(QStringLiteral("DELETE FROM device_keys WHERE device_id = ?"), {qlonglong(id)});
            write(QStringLiteral("DELETE FROM device_places WHERE device_id = ?"), {qlonglong(id)});
        }
        return removed;
    });
}

// Returns a pin with an empty hostKey when none is stored. In rows from before the salt was kept,
// user and salt are NULL and come back as empty arrays, with work 0.
tlink::DevicePin CClientStore::devicePin(long id)
{
    return call([&] {
        QSqlQuery query(m_db);
        tlink::DevicePin pin;
        if (execute(query, QStringLiteral("SELECT public_key, user, salt, work FROM device_keys WHERE device_id = ?"),
                    {qlonglong(id)})
            && query.next())
            pin = {query.value(0).toByteArray(), query.value(1).toByteArray(), query.value(2).toByteArray(),
                   query.value(3).toInt()};
        return pin;
    });
}

// Adds the first pin of a device, or brings user, salt and work up to date under the same key. If
// another key is already stored, the WHERE after the conflict fails and the row stays as it was.
// The result is Tulmo_Success in that case too, because write tells only that the statement ran.
int CClientStore::pinDevice(long id, const tlink::DevicePin &pin)
{
    return call([&] {
        if (pin.hostKey.isEmpty() || !exists(QStringLiteral("SELECT 1 FROM devices WHERE id = ?"), {qlonglong(id)}))
            return int(Tulmo_Err_DeviceNotExist);
        return write(QStringLiteral("INSERT INTO device_keys(device_id, public_key, user, salt, work) VALUES(?, ?, ?, ?, ?)"
                                    " ON CONFLICT(device_id) DO UPDATE SET user = excluded.user, salt = excluded.salt,"
                                    " work = excluded.work WHERE public_key = excluded.public_key"),
                     {qlonglong(id), blob(pin.hostKey), blob(pin.user), blob(pin.salt), pin.work});
    });
}

// Unlike pinDevice, this replaces the whole row, also when the stored key is a different one, so
// it fits only where a change of key is meant.
int CClientStore::replaceDevicePin(long id, const tlink::DevicePin &pin)
{
    return call([&] {
        if (pin.hostKey.isEmpty() || !exists(QStringLiteral("SELECT 1 FROM devices WHERE id = ?"), {qlonglong(id)}))
            return int(Tulmo_Err_DeviceNotExist);
        return write(QStringLiteral("INSERT OR REPLACE INTO device_keys(device_id, public_key, user, salt, work)"
                                    " VALUES(?, ?, ?, ?, ?)"),
                     {qlonglong(id), blob(pin.hostKey), blob(pin.user), blob(pin.salt), pin.work});
    });
}

// Also succeeds when there was no key to forget, since write does not count rows.
int CClientStore::forgetDeviceKey(long id)
{
    return call([&] { return write(QStringLiteral("DELETE FROM device_keys WHERE device_id = ?"), {qlonglong(id)}); });
}

// An empty address with port 0 means that no place was noted for the device.
QPair<QByteArray, int> CClientStore::devicePlace(long id)
{
    return call([&] {
        QSqlQuery query(m_db);
        QPair<QByteArray, int> place;
        if (execute(query, QStringLiteral("SELECT address, port FROM device_places WHERE device_id = ?"), {qlonglong(id)})
            && query.next())
            place = {query.value(0).toByteArray(), query.value(1).toInt()};
        return place;
    });
}

int CClientStore::placeDevice(long id, const QByteArray &address, int port)
{
    return call([&] {
        // A place without a device is refused, because it would be inherited by a device that is
        // given this id later.
        if (!exists(QStringLiteral("SELECT 1 FROM devices WHERE id = ?"), {qlonglong(id)}))
            return int(Tulmo_Err_DeviceNotExist);
        return write(QStringLiteral("INSERT OR REPLACE INTO device_places(device_id, address, port) VALUES(?, ?, ?)"),
                     {qlonglong(id), blob(address), port});
    });
}

int CClientStore::device(long id, Tulmo_DeviceInfo *device)
{
    return call([&] {
        return readDevice("id = ?", {qlonglong(id)}, device) ? int(Tulmo_Success) : int(Tulmo_Err_DeviceNotExist);
    });
}

bool CClientStore::hasDevice(long id)
{
    return call([&] { return exists(QStringLiteral("SELECT 1 FROM devices WHERE id = ?"), {qlonglong(id)}); });
}

int CClientStore::deviceBySerial(const QByteArray &serial, Tulmo_DeviceInfo *device)
{
    return call([&] {
        // Devices without a serial are stored with an empty one, so an empty search would return
        // the first of them.
        if (serial.isEmpty())
            return int(Tulmo_Err_DeviceNotExist);
        return readDevice("serial = ?", {blob(serial)}, device) ? int(Tulmo_Success)
                                                                 : int(Tulmo_Err_DeviceNotExist);
    });
}

int CClientStore::deviceByName(const QByteArray &name, Tulmo_DeviceInfo *device)
{
    return call([&] {
        return readDevice("name = ?", {blob(name)}, device) ? int(Tulmo_Success) : int(Tulmo_Err_DeviceNotExist);
    });
}

// On entry *count is the room in devices, on return the number filled. Each step reads the next
// device of the group above the last id.
int CClientStore::deviceList(long group, Tulmo_DeviceInfo *devices, int *count)
{
    return call([&] {
        int filled = 0;
        long cursor = 0;
        // The room is tested first, so devices[filled] is never past the end. The next cursor is
        // the id inside the record, which equals the row's id because storedDevice puts it there.
        while (filled < *count
               && readDevice("group_id = ? AND id > ?", {qlonglong(group), qlonglong(cursor)}, &devices[filled]))
            cursor = devices[filled++].deviceId;
        *count = filled;
        return int(Tulmo_Success);
    });
}

// Sets the group as well as the cursor, so that nextDevice does not take this for a change of
// group.
int CClientStore::firstDevice(long group, Tulmo_DeviceInfo *device)
{
    return call([&] {
        m_deviceCursorGroup = group;
        m_deviceCursor = 0;
        return nextDevice(group, device);
    });
}

int CClientStore::nextDevice(long group, Tulmo_DeviceInfo *device)
{
    return call([&] {
        // Asking for another group starts that group from its beginning. After devices 2 and 5 of
        // group 1, a call for group 3 starts there at 0, and going back to group 1 gives device 2
        // again.
        if (group != m_deviceCursorGroup) {
            m_deviceCursorGroup = group;
            m_deviceCursor = 0;
        }
        if (!readDevice("group_id = ? AND id > ?", {qlonglong(group), qlonglong(m_deviceCursor)}, device))
            return 0;
        m_deviceCursor = device->deviceId;
        return 1;
    });
}

// Returns the devices of all groups by id, with their passwords unsealed, so the copies should not
// be kept longer than needed.
QVector<Tulmo_DeviceInfo> CClientStore::allDevices()
{
    return call([&] {
        QVector<Tulmo_DeviceInfo> devices;
        Tulmo_DeviceInfo device;
        long cursor = 0;
        while (readDevice("id > ?", {qlonglong(cursor)}, &device)) {
            devices.append(device);
            cursor = device.deviceId;
        }
        return devices;
    });
}

// Takes over what the device reports about itself. Returns 1 when something was written and 0 when
// nothing differs, so a repeated report costs no write.
int CClientStore::updateDeviceFacts(long id, int analog, int digital, int alarmIn, int alarmOut,
                                    const QByteArray &serial, const QByteArray &mac, int deviceType)
{
    return call([&] {
        Tulmo_DeviceInfo device;
        if (!readDevice("id = ?", {qlonglong(id)}, &device))
            return int(Tulmo_Err_DeviceNotExist);
        Tulmo_DeviceInfo updated = device;
        updated.analogChannels = analog;
        updated.digitalChannels = digital;
        updated.alarmInputs = alarmIn;
        updated.alarmOutputs = alarmOut;
        updated.deviceType = deviceType;
        // What the user typed wins over what the device reports.
        if (fieldText(updated.serial).isEmpty())
            putText(updated.serial, serial.left(int(sizeof(updated.serial)) - 1));
        // One byte less than the field leaves room for the terminating zero. A field of 18 bytes
        // would take at most 17 characters.
        putText(updated.mac, mac.left(int(sizeof(updated.mac)) - 1));
        // updated began as a copy of device, so bytes that no line above changed, padding
        // included, normally compare equal.
        if (std::memcmp(&updated, &device, sizeof(device)) == 0)
            return 0;
        // The password column is left out of the UPDATE, so the seal stays as it was, and
        // storedDevice clears the password from the record before it is written.
        QSqlQuery query(m_db);
        if (!execute(query, QStringLiteral("UPDATE devices SET serial = ?, record = ? WHERE id = ?"),
                     {blob(fieldText(updated.serial)), recordBytes(storedDevice(updated, id)), qlonglong(id)}))
            return int(Tulmo_Err_Unknown);
        return 1;
    });
}

// ---- tours

template <typename Record>
bool CClientStore::readRecord(const QString &sql, const QVariantList &values, Record *record)
{
    // The SQL must select the record as its first column. A failed statement, no row and a record
    // that recordFrom refuses all give false, and callers turn that into their own result for a
    // missing entry.
    QSqlQuery query(m_db);
    return execute(query, sql, values) && query.next() && recordFrom(query.value(0).toByteArray(), record);
}

// One step of a walk through a table by id: 1 with the next record, or 0 at the end. The cursor is
// set from the id inside the record and compared with the id column, so the two must agree.
// insertRecord and the edit methods write the id into the record for this reason; a record with a
// lower id would make the walk repeat itself.
template <typename Record, typename IdOf>
int CClientStore::nextRecord(const char *table, int *cursor, Record *record, IdOf idOf)
{
    if (!readRecord(QStringLiteral("SELECT record FROM %1 WHERE id > ? ORDER BY id LIMIT 1").arg(QLatin1String(table)),
                    {*cursor}, record))
        return 0;
    *cursor = int(idOf(*record));
    return 1;
}

// Adds a row and returns its id. For tour_projects with the column group_id and the value 3, the
// lists become "group_id,record" and "?,?" with 3 and an empty record bound, which gives INSERT
// INTO tour_projects(group_id,record) VALUES(?,?). The table and column names are pasted into the
// SQL and must be fixed text. The record is passed by value, so the caller's struct does not get
// the id.
template <typename Record, typename SetId>
int CClientStore::insertRecord(const char *table, const QStringList &columns, const QVariantList &values,
                               Record record, SetId setId)
{
    // The row first, for its id; then its record, which carries that id.
    QStringList names = columns;
    names << QStringLiteral("record");
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    QVariantList bound = values;
    // The column is NOT NULL, so an empty value holds its place until the id is known.
    bound << blob("");
    QSqlQuery query(m_db);
    // One transaction covers both statements, so the other process never sees a row whose record
    // is still empty.
    if (!beginWrite())
        return Tulmo_Err_Unknown;
    if (!execute(query, QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                            .arg(QLatin1String(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 bound)) {
        m_db.rollback();
        return Tulmo_Err_Unknown;
    }
    const int id = query.lastInsertId().toInt();
    setId(record, id);
    if (!execute(query, QStringLiteral("UPDATE %1 SET record = ? WHERE id = ?").arg(QLatin1String(table)),
                 {recordBytes(record), id})
        || !m_db.commit()) {
        m_db.rollback();
        return Tulmo_Err_Unknown;
    }
    return id;
}

// Deletes by id and returns missing when there was no such row, so that each caller can give the
// error that fits its table.
int CClientStore::removeRow(const char *table, long id, int missing)
{
    QSqlQuery query(m_db);
    if (!execute(query, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(table)), {qlonglong(id)}))
        return Tulmo_Err_Unknown;
    return query.numRowsAffected() > 0 ? int(Tulmo_Success) : missing;
}

// Gives 0 both for no rows and for a failed statement.
int CClientStore::countRows(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(m_db);
    return execute(query, sql, values) && query.next() ? query.value(0).toInt() : 0;
}

bool CClientStore::exists(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(m_db);
    return execute(query, sql, values) && query.next();
}

// For statements whose caller needs no rows and no count: success means that the statement ran,
// even if it changed nothing. Where an absent row matters, the methods look at numRowsAffected
// instead.
int CClientStore::write(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(m_db);
    return execute(query, sql, values) ? int(Tulmo_Success) : int(Tulmo_Err_Unknown);
}

int CClientStore::tourGroupCount()
{
    return call([&] { return countRows(QStringLiteral("SELECT COUNT(*) FROM tour_groups")); });
}

int CClientStore::firstTourGroup(Tulmo_TourGroupInfo *group)
{
    return call([&] {
        m_tourGroupCursor = 0;
        return nextTourGroup(group);
    });
}

int CClientStore::nextTourGroup(Tulmo_TourGroupInfo *group)
{
    return call([&] {
        return nextRecord("tour_groups", &m_tourGroupCursor, group, [](const Tulmo_TourGroupInfo &g) { return g.groupId; });
    });
}

// Writes the new id into the caller's struct as well, but only when the row was saved.
int CClientStore::appendTourGroup(Tulmo_TourGroupInfo *group)
{
    return call([&] {
        const int id = insertRecord("tour_groups", {}, {}, *group,
                                    [](Tulmo_TourGroupInfo &g, int i) { g.groupId = i; });
        if (id > 0)
            group->groupId = id;
        return id;
    });
}

int CClientStore::removeTourGroup(int id)
{
    return call([&] {
        QSqlQuery query(m_db);
        if (!beginWrite())
            return int(Tulmo_Err_Unknown);
        if (!execute(query, QStringLiteral("DELETE FROM tour_groups WHERE id = ?"), {id})) {
            m_db.rollback();
            return int(Tulmo_Err_Unknown);
        }
        // Read before query is used again, because afterwards the count would be that of the
        // deleted projects.
        const bool removed = query.numRowsAffected() > 0;
        // A group's projects go with it.
        if (!execute(query, QStringLiteral("DELETE FROM tour_projects WHERE group_id = ?"), {id}) || !m_db.commit()) {
            m_db.rollback();
            return int(Tulmo_Err_Unknown);
        }
        return removed ? int(Tulmo_Success) : int(Tulmo_Err_GroupNotExist);
    });
}

int CClientStore::tourGroup(int id, Tulmo_TourGroupInfo *group)
{
    return call([&] {
        return readRecord(QStringLiteral("SELECT record FROM tour_groups WHERE id = ?"), {id}, group)
            ? int(Tulmo_Success)
            : int(Tulmo_Err_GroupNotExist);
    });
}

int CClientStore::editTourGroup(int id, const Tulmo_TourGroupInfo &group)
{
    return call([&] {
        Tulmo_TourGroupInfo stored = group;
        // The caller's groupId may be anything; the record must carry the row's id for
        // nextTourGroup to move on correctly.
        stored.groupId = id;
        QSqlQuery query(m_db);
        if (!execute(query, QStringLiteral("UPDATE tour_groups SET record = ? WHERE id = ?"),
                     {recordBytes(stored), id}))
            return int(Tulmo_Err_Unknown);
        return query.numRowsAffected() > 0 ? int(Tulmo_Success) : int(Tulmo_Err_GroupNotExist);
    });
}

int CClientStore::tourProjectCount(int group)
{
    return call([&] { return countRows(QStringLiteral("SELECT COUNT(*) FROM tour_projects WHERE group_id = ?"), {group}); });
}

// Walks the projects of all groups by id; for a single group there is tourProjects.
int CClientStore::firstTourProject(tagTulmo_ProjectInfo *project)
{
    return call([&] {
        m_tourProjectCursor = 0;
        return nextTourProject(project);
    });
}

int CClientStore::nextTourProject(tagTulmo_ProjectInfo *project)
{
    return call([&] {
        return nextRecord("tour_projects", &m_tourProjectCursor, project,
                          [](const tagTulmo_ProjectInfo &p) { return p.projectId; });
    });
}

QVector<tagTulmo_ProjectInfo> CClientStore::tourProjects(int group)
{
    return call([&] {
        QVector<tagTulmo_ProjectInfo> projects;
        QSqlQuery query(m_db);
        // The group is bound twice. With -1 the first test is true for each row and all projects
        // are returned, sorted by group; with 3 it is false and only those with group_id 3 match.
        // Records that cannot be read are left out.
        if (!execute(query, QStringLiteral("SELECT record FROM tour_projects WHERE ? < 0 OR group_id = ?"
                                           " ORDER BY group_id, id"),
                     {group, group}))
            return projects;
        while (query.next()) {
            tagTulmo_ProjectInfo p;
            if (recordFrom(query.value(0).toByteArray(), &p))
                projects.append(p);
        }
        return projects;
    });
}

int CClientStore::appendTourProject(tagTulmo_ProjectInfo *project)
{
    return call([&] {
        Tulmo_TourGroupInfo owner;
        // A project with an unknown group is refused, since removing a group is what clears its
        // projects and this one would never be reached.
        if (tourGroup(project->groupId, &owner) <= 0)
            return int(Tulmo_Err_GroupNotExist);
        const int id = insertRecord("tour_projects", {QStringLiteral("group_id")}, {project->groupId}, *project,
                                    [](tagTulmo_ProjectInfo &p, int i) { p.projectId = i; });
        if (id > 0)
            project->projectId = id;
        return id;
    });
}

int CClientStore::removeTourProject(int id)
{
    return call([&] { return removeRow("tour_projects", id, Tulmo_Err_InvalidParam); });
}

int CClientStore::tourProject(int id, tagTulmo_ProjectInfo *project)
{
    return call([&] {
        return readRecord(QStringLiteral("SELECT record FROM tour_projects WHERE id = ?"), {id}, project)
            ? int(Tulmo_Success)
            : int(Tulmo_Err_InvalidParam);
    });
}

int CClientStore::editTourProject(int id, const tagTulmo_ProjectInfo &project)
{
    return call([&] {
        tagTulmo_ProjectInfo current;
        // Reads the project only to learn whether it exists, so that a wrong project and a wrong
        // group give different errors.
        if (!readRecord(QStringLiteral("SELECT record FROM tour_projects WHERE id = ?"), {id}, &current))
            return int(Tulmo_Err_InvalidParam);
        Tulmo_TourGroupInfo owner;
        if (tourGroup(project.groupId, &owner) <= 0)
            return int(Tulmo_Err_GroupNotExist);
        tagTulmo_ProjectInfo stored = project;
        stored.projectId = id;
        QSqlQuery query(m_db);
        // The column and the record change in one statement. tourProjects and tourProjectCount go
        // by the column, so moving a project to another group has to update both.
        if (!execute(query, QStringLiteral("UPDATE tour_projects SET group_id = ?, record = ? WHERE id = ?"),
                     {project.groupId, recordBytes(stored), id}))
            return int(Tulmo_Err_Unknown);
        return int(Tulmo_Success);
    });
}

// ---- view projects

int CClientStore::createView(const tagTulmo_ViewProjectInfo &view)
{
    return call([&] {
        const QByteArray name = fieldText(view.name);
        // The name column is UNIQUE and would refuse the insert anyway; asking first is what gives
        // the caller Tulmo_Err_NameInUse.
        if (exists(QStringLiteral("SELECT 1 FROM view_projects WHERE name = ?"), {blob(name)}))
            return int(Tulmo_Err_NameInUse);
        return insertRecord("view_projects", {QStringLiteral("name")}, {blob(name)}, view,
                            [](tagTulmo_ViewProjectInfo &v, int i) { v.viewId = i; });
    });
}

int CClientStore::firstView(tagTulmo_ViewProjectInfo *view)
{
    return call([&] {
        m_viewCursor = 0;
        return nextView(view);
    });
}

int CClientStore::nextView(tagTulmo_ViewProjectInfo *view)
{
    return call([&] {
        return nextRecord("view_projects", &m_viewCursor, view, [](const tagTulmo_ViewProjectInfo &v) { return v.viewId; });
    });
}

int CClientStore::view(int id, tagTulmo_ViewProjectInfo *view)
{
    return call([&] {
        return readRecord(QStringLiteral("SELECT record FROM view_projects WHERE id = ?"), {id}, view)
            ? int(Tulmo_Success)
            : int(Tulmo_Err_InvalidParam);
    });
}

int CClientStore::removeView(int id, tagTulmo_ViewProjectInfo *removed)
{
    return call([&] {
        // Read before it is deleted, as the caller needs the record afterwards. A view whose
        // record cannot be read is reported as missing and is not deleted.
        if (!readRecord(QStringLiteral("SELECT record FROM view_projects WHERE id = ?"), {id}, removed))
            return int(Tulmo_Err_InvalidParam);
        return removeRow("view_projects", id, Tulmo_Err_InvalidParam);
    });
}

// ---- client recording

int CClientStore::recordSettings(RecordSettings *settings)
{
    return call([&] {
        QSqlQuery query(m_db);
        // Without a saved row the result is 0 and settings is left as the caller filled it, so
        // defaults can be set beforehand.
        if (!execute(query, QStringLiteral("SELECT reserve, packet, overwrite FROM record_settings WHERE id = 1"))
            || !query.next())
            return 0;
        settings->reserveSpace = query.value(0).toInt();
        settings->packetTime = query.value(1).toInt();
        settings->overwrite = query.value(2).toInt() != 0;
        settings->disks.clear();
        if (!execute(query, QStringLiteral("SELECT path FROM record_disks ORDER BY position")))
            return int(Tulmo_Err_Unknown);
        while (query.next())
            settings->disks.push_back(query.value(0).toByteArray().toStdString());
        return int(Tulmo_Success);
    });
}

// Replaces the settings and the whole disk list in one transaction; a failure keeps the former
// settings and list. The fixed id 1 makes the table hold a single row.
int CClientStore::setRecordSettings(const RecordSettings &settings)
{
    return call([&] {
        QSqlQuery query(m_db);
        if (!beginWrite())
            return int(Tulmo_Err_Unknown);
        bool ok = execute(query, QStringLiteral("INSERT OR REPLACE INTO record_settings(id, reserve, packet, overwrite)"
                                                " VALUES(1, ?, ?, ?)"),
                          {settings.reserveSpace, settings.packetTime, settings.overwrite ? 1 : 0})
            && execute(query, QStringLiteral("DELETE FROM record_disks"));
        int position = 0;
        for (const std::string &disk : settings.disks) {
            // Once a step has failed, ok stays false and the remaining inserts are skipped. Two
            // disks get positions 0 and 1, and recordSettings reads them back in that order.
            ok = ok
                && execute(query, QStringLiteral("INSERT INTO record_disks(position, path) VALUES(?, ?)"),
                           {position++, blob(QByteArray::fromStdString(disk))});
        }
        if (!ok || !m_db.commit()) {
            m_db.rollback();
            return int(Tulmo_Err_Unknown);
        }
        return int(Tulmo_Success);
    });
}

int CClientStore::windowPlan(int window, RecordPlanUnit *plan)
{
    return call([&] {
        return readRecord(QStringLiteral("SELECT record FROM window_plans WHERE window = ?"), {window}, plan) ? 1 : 0;
    });
}

// Each window has one plan, and a new one replaces it.
int CClientStore::setWindowPlan(const RecordPlanUnit &plan)
{
    return call([&] {
        if (plan.window < 0 || plan.window > MaxWindow)
            return int(Tulmo_Err_InvalidParam);
        return write(QStringLiteral("INSERT OR REPLACE INTO window_plans(window, record) VALUES(?, ?)"),
                     {plan.window, recordBytes(plan)});
    });
}

int CClientStore::addPlanSlot(const tagTulmo_RecordPlanDevice &slot)
{
    return call([&] {
        if (slot.slot < 1 || slot.slot > MaxPlanSlots)
            return int(Tulmo_Err_InvalidParam);
        tagTulmo_RecordPlanDevice stored = slot;
        // The password is cleared from the record and kept only in its sealed column. Storing to a
        // slot in use replaces both.
        std::memset(stored.password, 0, sizeof(stored.password));
        return write(QStringLiteral("INSERT OR REPLACE INTO plan_slots(slot, device_id, password, record)"
                                    " VALUES(?, ?, ?, ?)"),
                     {qlonglong(slot.slot), qlonglong(slot.deviceId), blob(m_secrets.seal(fieldText(slot.password))),
                      recordBytes(stored)});
    });
}

// Returns how many plans were put in records, packed from the start: plans in slots 1, 5 and 9
// fill entries 0, 1 and 2, and the slot number is in the record. A record that cannot be read is
// passed over without using up capacity.
int CClientStore::planSlots(tagTulmo_RecordPlanDevice *records, int capacity)
{
    return call([&] {
        QSqlQuery query(m_db);
        // Empty records (device -1) are not plans.
        if (!execute(query, QStringLiteral("SELECT record, password FROM plan_slots WHERE device_id > 0"
                                           " ORDER BY slot")))
            return 0;
        int filled = 0;
        while (filled < capacity && query.next()) {
            tagTulmo_RecordPlanDevice slot;
            if (!recordFrom(query.value(0).toByteArray(), &slot))
                continue;
            QByteArray password;
            m_secrets.unseal(query.value(1).toByteArray(), &password);
            putText(slot.password, password);
            records[filled++] = slot;
        }
        return filled;
    });
}

// Keeps one week for each device and channel; a new one replaces it. Channels count from 0, device
// ids from 1.
int CClientStore::addPlanWeek(const tagTulmo_RecordPlanTime &week)
{
    return call([&] {
        if (week.deviceId <= 0 || week.channel < 0)
            return int(Tulmo_Err_InvalidParam);
        return write(QStringLiteral("INSERT OR REPLACE INTO plan_weeks(device_id, channel, record) VALUES(?, ?, ?)"),
                     {qlonglong(week.deviceId), week.channel, recordBytes(week)});
    });
}

// Returns 1 when a week was removed and 0 when there was none, so neither is an error.
int CClientStore::removePlanWeek(long device, int channel)
{
    return call([&] {
        QSqlQuery query(m_db);
        if (!execute(query, QStringLiteral("DELETE FROM plan_weeks WHERE device_id = ? AND channel = ?"),
                     {qlonglong(device), channel}))
            return int(Tulmo_Err_Unknown);
        return query.numRowsAffected() > 0 ? 1 : 0;
    });
}

int CClientStore::planWeek(long device, int channel, tagTulmo_RecordPlanTime *week)
{
    return call([&] {
        return readRecord(QStringLiteral("SELECT record FROM plan_weeks WHERE device_id = ? AND channel = ?"),
                          {qlonglong(device), channel}, week)
            ? 1
            : 0;
    });
}

// ---- folders and the local log

int CClientStore::setFolder(const QString &kind, long user, const QByteArray &folder)
{
    return call([&] {
        // User 0 stands for the setting that belongs to no user. SQLite numbers the users from 1
        // here, so it cannot be mistaken for an account.
        if (user == 0)
            return write(QStringLiteral("INSERT OR REPLACE INTO folders(kind, path) VALUES(?, ?)"), {kind, blob(folder)});
        return write(QStringLiteral("INSERT OR REPLACE INTO user_folders(user_id, kind, path) VALUES(?, ?, ?)"),
                     {qlonglong(user), kind, blob(folder)});
    });
}

// Looks in one table only: a user without a folder gets an empty array, not the folder stored for
// user 0. Falling back is up to the caller.
QByteArray CClientStore::folder(const QString &kind, long user)
{
    return call([&] {
        QSqlQuery query(m_db);
        const bool found = user == 0
            ? execute(query, QStringLiteral("SELECT path FROM folders WHERE kind = ?"), {kind})
            : execute(query, QStringLiteral("SELECT path FROM user_folders WHERE user_id = ? AND kind = ?"),
                      {qlonglong(user), kind});
        if (!found || !query.next())
            return QByteArray();
        return query.value(0).toByteArray();
    });
}

int CClientStore::writeLocalLog(const Tulmo_LogInfo &record)
{
    return call([&] { return write(QStringLiteral("INSERT INTO local_log(record) VALUES(?)"), {recordBytes(record)}); });
}

// Returns the row's id, which is needed later for updateLocalRecord, as a recording grows, and for
// removeLocalRecord.
long CClientStore::addLocalRecord(const LocalRecord &r)
{
    return call([&] {
        QSqlQuery query(m_db);
        if (!execute(query, QStringLiteral("INSERT INTO local_records(device_id, channel, type, begin_time, end_time,"
                                           " size_kb, path, disk) VALUES(?, ?, ?, ?, ?, ?, ?, ?)"),
                     {qlonglong(r.device), r.channel, r.type, r.begin, r.end, r.sizeKB, blob(r.path), blob(r.disk)}))
            return long(Tulmo_Err_Unknown);
        return long(query.lastInsertId().toLongLong());
    });
}

// Changes only the end and the size. An id that is no longer there also gives Tulmo_Success, as
// write does not count rows.
int CClientStore::updateLocalRecord(long id, qint64 end, int sizeKB)
{
    return call([&] {
        return write(QStringLiteral("UPDATE local_records SET end_time = ?, size_kb = ? WHERE id = ?"),
                     {end, sizeKB, qlonglong(id)});
    });
}

QVector<CClientStore::LocalRecord> CClientStore::localRecords(long device, int channel, qint64 begin, qint64 end,
                                                              int type, int capacity)
{
    return call([&] {
        QVector<LocalRecord> rows;
        QSqlQuery query(m_db);
        // Finds recordings that overlap the span, both ends included. For 100 to 200, a recording
        // from 50 to 100 and one from 200 to 260 match, while one from 201 does not. Type 0
        // matches any type, which is why type is bound twice. When there are more than capacity,
        // the earliest are kept.
        if (!execute(query, QStringLiteral("SELECT type, begin_time, end_time, size_kb, path, disk FROM local_records"
                                           " WHERE device_id = ? AND channel = ? AND end_time >= ? AND begin_time <= ?"
                                           " AND (? = 0 OR type = ?) ORDER BY begin_time, id LIMIT ?"),
                     {qlonglong(device), channel, begin, end, type, type, capacity}))
            return rows;
        while (query.next()) {
            LocalRecord r;
            r.device = device;
            r.channel = channel;
            r.type = query.value(0).toInt();
            r.begin = query.value(1).toLongLong();
            r.end = query.value(2).toLongLong();
            r.sizeKB = query.value(3).toInt();
            r.path = query.value(4).toByteArray();
            r.disk = query.value(5).toByteArray();
            rows.append(r);
        }
        return rows;
    });
}

// Finds the recording on a disk that began first, the lower id deciding between equal times. The
// disk must be written exactly as it was in addLocalRecord. When it returns false, id and path are
// unchanged.
bool CClientStore::oldestLocalRecord(const QByteArray &disk, long *id, QByteArray *path)
{
    return call([&] {
        QSqlQuery query(m_db);
        if (!execute(query, QStringLiteral("SELECT id, path FROM local_records WHERE disk = ?"
                                           " ORDER BY begin_time, id LIMIT 1"),
                     {blob(disk)})
            || !query.next())
            return false;
        *id = long(query.value(0).toLongLong());
        *path = query.value(1).toByteArray();
        return true;
    });
}

// Removes only the row; the recording's file is not touched here.
int CClientStore::removeLocalRecord(long id)
{
    return call([&] { return removeRow("local_records", id, Tulmo_Err_InvalidParam); });
}
