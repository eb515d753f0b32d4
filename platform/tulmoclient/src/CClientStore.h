#pragma once
// The client store: users, devices and groups, tours, view projects, record settings and plans,
// the client folders and the library's own log, in one SQLite file. All statements bind their
// values. The connection lives on the store's own thread; every call runs there and waits.
#include <QByteArray>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>
#include <functional>
#include <memory>

#include "CSecretBox.h"
#include "LinkAuth.h"
#include "TulmoClient.h"

class CClientStore
{
public:
    struct FirstUser
    {
        QByteArray name;
        QByteArray password;
    };

    // Device ids stay below 2^24: callers pack device | channel << 24.
    static constexpr long MaxDeviceId = (1L << 24) - 1;

    CClientStore();
    ~CClientStore();
    CClientStore(const CClientStore &) = delete;
    CClientStore &operator=(const CClientStore &) = delete;

    // Opens (creating when needed) `database` with its key file; adds the first account when
    // the store has no user.
    bool open(const QString &database, const QString &keyFile, const FirstUser &firstUser, QString *error);
    void close();

    // Client users
    int login(const QByteArray &name, const QByteArray &password, Tulmo_UserInfo *user);
    int user(long id, Tulmo_UserInfo *user);
    int firstUser(Tulmo_UserInfo *user);
    int nextUser(Tulmo_UserInfo *user);
    int addUser(const QByteArray &name, const QByteArray &password, int rights);
    int editUser(const QByteArray &oldName, const QByteArray &newName, const QByteArray &password, int rights);
    int removeUser(const QByteArray &name);

    // Device groups
    int addGroup(const QByteArray &name);
    int removeGroup(long id);
    int groupList(Tulmo_DeviceGroupInfo *groups, int *count);
    int groupByName(const QByteArray &name, Tulmo_DeviceGroupInfo *group);
    int group(long id, Tulmo_DeviceGroupInfo *group);

    // Devices; records carry the password in clear, the store keeps it sealed.
    int addDevice(const Tulmo_DeviceInfo &device);
    int editDevice(long id, const Tulmo_DeviceInfo &device);
    int removeDevice(long id);
    int device(long id, Tulmo_DeviceInfo *device);
    // Whether the device is stored, without reading its record.
    bool hasDevice(long id);
    int deviceBySerial(const QByteArray &serial, Tulmo_DeviceInfo *device);
    int deviceByName(const QByteArray &name, Tulmo_DeviceInfo *device);
    int deviceList(long group, Tulmo_DeviceInfo *devices, int *count);
    int firstDevice(long group, Tulmo_DeviceInfo *device);
    int nextDevice(long group, Tulmo_DeviceInfo *device);
    QVector<Tulmo_DeviceInfo> allDevices();
    // What a device's first login pinned (its key, the user, salt and work): empty until then.
    // Pinning keeps the first key: a later pin of the same key only completes or replaces the
    // salt and work; only forgetting the pin (the operator edits the device) lets another key in.
    tlink::DevicePin devicePin(long id);
    int pinDevice(long id, const tlink::DevicePin &pin);
    // The operator trusts another key: it replaces what was pinned.
    int replaceDevicePin(long id, const tlink::DevicePin &pin);
    int forgetDeviceKey(long id);
    // Where a device found by its UUID last logged in; empty until it did.
    QPair<QByteArray, int> devicePlace(long id);
    int placeDevice(long id, const QByteArray &address, int port);
    // What a device told at login: channel counts, serial, type.
    int updateDeviceFacts(long id, int analog, int digital, int alarmIn, int alarmOut, const QByteArray &serial,
                          const QByteArray &mac, int deviceType);

    // Tour groups and projects
    int tourGroupCount();
    int firstTourGroup(Tulmo_TourGroupInfo *group);
    int nextTourGroup(Tulmo_TourGroupInfo *group);
    int appendTourGroup(Tulmo_TourGroupInfo *group);
    int removeTourGroup(int id);
    int tourGroup(int id, Tulmo_TourGroupInfo *group);
    int editTourGroup(int id, const Tulmo_TourGroupInfo &group);
    int tourProjectCount(int group);
    int firstTourProject(tagTulmo_ProjectInfo *project);
    int nextTourProject(tagTulmo_ProjectInfo *project);
    int appendTourProject(tagTulmo_ProjectInfo *project);
    int removeTourProject(int id);
    int tourProject(int id, tagTulmo_ProjectInfo *project);
    int editTourProject(int id, const tagTulmo_ProjectInfo &project);
    // The projects of a group (-1: of every group) in the order a tour shows them.
    QVector<tagTulmo_ProjectInfo> tourProjects(int group);

    // View projects
    int createView(const tagTulmo_ViewProjectInfo &view);
    int firstView(tagTulmo_ViewProjectInfo *view);
    int nextView(tagTulmo_ViewProjectInfo *view);
    int view(int id, tagTulmo_ViewProjectInfo *view);
    int removeView(int id, tagTulmo_ViewProjectInfo *removed);

    // Client recording
    int recordSettings(RecordSettings *settings);
    int setRecordSettings(const RecordSettings &settings);
    int windowPlan(int window, RecordPlanUnit *plan);
    int setWindowPlan(const RecordPlanUnit &plan);
    int addPlanSlot(const tagTulmo_RecordPlanDevice &slot);
    int planSlots(tagTulmo_RecordPlanDevice *records, int capacity);
    int addPlanWeek(const tagTulmo_RecordPlanTime &week);
    int removePlanWeek(long device, int channel);
    int planWeek(long device, int channel, tagTulmo_RecordPlanTime *week);

    // Client folders ("capture", "download", "alarmrecord") of a client user; empty when never set.
    // User 0 is the folder set while no one was logged in, or by a store of the time when the
    // folders were not kept per user.
    int setFolder(const QString &kind, long user, const QByteArray &folder);
    QByteArray folder(const QString &kind, long user);

    int writeLocalLog(const Tulmo_LogInfo &record);
    // The store's sealing, for the program's own secrets; set once the store is open.
    const CSecretBox &secrets() const { return m_secrets; }

    // The index of the client's own recordings.
    struct LocalRecord
    {
        long device = 0;
        int channel = 0;
        int type = 0;
        qint64 begin = 0;          // seconds since 1970
        qint64 end = 0;
        int sizeKB = 0;
        QByteArray path;           // local 8-bit
        QByteArray disk;           // the record disk (or folder) the file lies on
    };
    long addLocalRecord(const LocalRecord &record);   // the row id
    int updateLocalRecord(long id, qint64 end, int sizeKB);
    // Rows overlapping [begin, end] of a type (0: all), oldest first, at most `capacity`.
    QVector<LocalRecord> localRecords(long device, int channel, qint64 begin, qint64 end, int type, int capacity);
    // The oldest recording on a disk; false when it has none.
    bool oldestLocalRecord(const QByteArray &disk, long *id, QByteArray *path);
    int removeLocalRecord(long id);

private:
    class Worker;
    template <typename F>
    auto call(F &&work) -> decltype(work());

    bool createSchema();
    // Begins a write transaction holding the write lock from its start, so that the busy timeout
    // covers it (a read lock taken first could not wait for the other process's write).
    bool beginWrite();
    bool resealEarlierSecrets();
    bool addFirstUser(const FirstUser &firstUser);
    long allocateDeviceId();
    int checkDeviceClash(long id, const Tulmo_DeviceInfo &device);
    bool readUser(const char *where, const QVariantList &values, Tulmo_UserInfo *user,
                  bool *passwordReadable = nullptr);
    bool readDevice(const char *where, const QVariantList &values, Tulmo_DeviceInfo *device);
    int readGroup(const char *where, const QVariantList &values, Tulmo_DeviceGroupInfo *group);
    template <typename Record>
    bool readRecord(const QString &sql, const QVariantList &values, Record *record);
    // The next record of `table` after the id at `cursor`, which moves on.
    template <typename Record, typename IdOf>
    int nextRecord(const char *table, int *cursor, Record *record, IdOf idOf);
    template <typename Record, typename SetId>
    int insertRecord(const char *table, const QStringList &columns, const QVariantList &values, Record record,
                     SetId setId);
    int removeRow(const char *table, long id, int missing);
    int countRows(const QString &sql, const QVariantList &values = {});
    bool exists(const QString &sql, const QVariantList &values);
    // A statement whose answer is success or Tulmo_Err_Unknown.
    int write(const QString &sql, const QVariantList &values);

    QThread m_thread;
    std::unique_ptr<QObject> m_worker;
    QSqlDatabase m_db;       // used only on m_thread
    QString m_connection;
    CSecretBox m_secrets;
    // Cursors of the first/next walks: the last id handed out.
    long m_userCursor = 0;
    long m_deviceCursor = 0;
    long m_deviceCursorGroup = 0;
    int m_tourGroupCursor = 0;
    int m_tourProjectCursor = 0;
    int m_viewCursor = 0;
};
