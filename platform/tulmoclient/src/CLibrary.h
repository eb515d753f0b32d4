#pragma once
// Everything TulmoClient runs between Init and UnInit. The exported functions reach it through
// CLibraryAccess, which keeps UnInit from tearing it down under a call in progress.
#include <QHash>
#include <QMutex>
#include <QReadWriteLock>
#include <atomic>
#include <memory>

#include "CClientStore.h"
#include "CDeviceLink.h"
#include "CLibrarySettings.h"
#include "CMediaEngine.h"
#include "CMessageDispatcher.h"
#include "CWindowTable.h"

// The client's folders: set by the callers, else below the logged-in user's folder.
enum class ClientFolder { Capture, Download, AlarmRecord, Record };

class CLibrary
{
public:
    // Returns 1, or an error code with the reason logged.
    static int init(Tulmo_MessageCallback callback, void *user);
    static int uninit();

    const CLibrarySettings &settings() const { return m_settings; }
    const QString &appFolder() const { return m_appFolder; }
    CClientStore &store() { return m_store; }
    CDeviceLink &link() { return m_link; }
    CWindowTable &windows() { return m_windows; }
    CMediaEngine &media() { return m_media; }
    // The logged-in user's folder as that user set it, or its default; local 8-bit.
    QByteArray folder(ClientFolder kind);
    // Sets the logged-in user's folder (while no one is logged in, the folder of every user who
    // set none).
    int setFolder(ClientFolder kind, const QByteArray &folder);
    void post(CMessage message) { m_dispatcher->post(std::move(message)); }
    void postAlarm(CMessage alarm) { m_dispatcher->postAlarm(std::move(alarm)); }
    void postPosition(const CPositionReport &report) { m_dispatcher->postPosition(report); }
    bool isClosing() const { return m_closing; }
    const std::atomic<bool> &closingFlag() const { return m_closing; }

    // The logged-in client user (id 0: nobody).
    long loggedInUser() const { return m_user; }
    void setLoggedInUser(long id) { m_user = id; }

    void setVideoDataEndCallback(Tulmo_VideoDataEndCallback callback) { m_videoDataEnd = callback; }
    Tulmo_VideoDataEndCallback videoDataEndCallback() const { return m_videoDataEnd; }

    // Logs every stored device in, when the settings let the link do so on its own.
    void loginAllDevices();
    void loginDevice(const Tulmo_DeviceInfo &device);
    // Stores the device at the address and port of the record and logs it in there.
    void moveDevice(const Tulmo_DeviceInfo &device);

    // The records of the last network search, for the address dialogs.
    void setLastSearch(const QVector<Tulmo_LanDeviceInfo> &found);
    bool findSearched(const QByteArray &key, Tulmo_LanDeviceInfo *device) const;
    void setAutoModifyAddress(bool on) { m_autoModifyAddress = on; }
    bool autoModifyAddress() const { return m_autoModifyAddress; }

    // The page of the last device log query of each device.
    struct LogQuery
    {
        int type = 0;
        qint64 begin = 0;
        qint64 end = 0;
        int offset = 0;
    };
    LogQuery logQuery(long device) const;
    void setLogQuery(long device, const LogQuery &query);

    // Adds the runtime state to a stored device record: online state and status record.
    void completeDevice(Tulmo_DeviceInfo *device);
    // Whether a request can reach the device: Tulmo_Err_DeviceNotExist for one not in the store,
    // Tulmo_Err_Offline for one not logged in, else success.
    int readiness(long device);
    Tulmo_OemDeviceStatusInfo *oemStatus(long device);

private:
    friend class CLibraryAccess;
    CLibrary(Tulmo_MessageCallback callback, void *user);
    ~CLibrary();
    bool start(QString *error);
    void shutdown();

    static QReadWriteLock s_lock;
    static CLibrary *s_library;

    QString m_appFolder;
    CLibrarySettings m_settings;
    CMessageDispatcher *m_dispatcher;
    CClientStore m_store;
    CWindowTable m_windows;
    // Declared before the link: the link thread hands stream data to it until the link stops.
    CMediaEngine m_media;
    CDeviceLink m_link;
    mutable QMutex m_searchLock;
    QVector<Tulmo_LanDeviceInfo> m_lastSearch;
    std::atomic<bool> m_autoModifyAddress{false};
    QHash<long, LogQuery> m_logQueries;   // under m_searchLock
    std::atomic<bool> m_closing{false};
    std::atomic<long> m_user{0};
    std::atomic<Tulmo_VideoDataEndCallback> m_videoDataEnd{nullptr};
    QMutex m_oemLock;
    // Status records live until UnInit: callers keep the pointer from a device record.
    QHash<long, Tulmo_OemDeviceStatusInfo *> m_oem;
};

// Read access to the running library for the length of one exported call.
class CLibraryAccess
{
public:
    CLibraryAccess() : m_locker(&CLibrary::s_lock), m_library(CLibrary::s_library) {}
    explicit operator bool() const { return m_library != nullptr; }
    CLibrary *operator->() const { return m_library; }
    CLibrary &operator*() const { return *m_library; }

private:
    QReadLocker m_locker;
    CLibrary *m_library;
};
