#include "CLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QtDebug>

#include "AppFolder.h"
#include "RecordText.h"

QReadWriteLock CLibrary::s_lock(QReadWriteLock::Recursive);
CLibrary *CLibrary::s_library = nullptr;

CLibrary::CLibrary(Tulmo_MessageCallback callback, void *user)
    : m_appFolder(tarvik::appFolder())
    , m_settings(CLibrarySettings::load(m_appFolder))
    , m_dispatcher(new CMessageDispatcher(callback, user))
    , m_media(*this)
    , m_link(*this)
{
}

CLibrary::~CLibrary()
{
    shutdown();
    QMutexLocker lock(&m_oemLock);
    qDeleteAll(m_oem);
}

int CLibrary::init(Tulmo_MessageCallback callback, void *user)
{
    if (!QCoreApplication::instance()) {
        qWarning("TulmoClient: Init needs a Qt application object");
        return Tulmo_Err_Unknown;
    }
    QWriteLocker lock(&s_lock);
    if (s_library) {
        qWarning("TulmoClient: Init called twice");
        return Tulmo_Err_Unknown;
    }
    auto *library = new CLibrary(callback, user);
    QString error;
    if (!library->start(&error)) {
        qWarning("TulmoClient: cannot start: %s", qPrintable(error));
        delete library;
        return Tulmo_Err_Unknown;
    }
    s_library = library;
    return Tulmo_Success;
}

int CLibrary::uninit()
{
    {
        // Wake every wait first, so that the calls in progress return quickly.
        QReadLocker lock(&s_lock);
        if (!s_library)
            return Tulmo_Err_Unknown;
        s_library->m_closing = true;
    }
    QWriteLocker lock(&s_lock);
    CLibrary *library = s_library;
    s_library = nullptr;
    if (!library)
        return Tulmo_Err_Unknown;
    delete library;
    return Tulmo_Success;
}

bool CLibrary::start(QString *error)
{
    const CClientStore::FirstUser firstUser{m_settings.firstUserName, m_settings.firstUserPassword};
    if (!m_store.open(m_appFolder + QStringLiteral("/data/client.db"),
                      m_appFolder + QStringLiteral("/data/client.key"), firstUser, error))
        return false;
    m_link.start();
    m_media.start();
    return true;
}

void CLibrary::shutdown()
{
    m_closing = true;
    // The media path ends first: its videos and downloads use the link and the store.
    m_media.stop();
    // Sessions may still write what a device reported, so the link stops before the store.
    m_link.stop();
    m_store.close();
    if (!m_dispatcher)
        return;
    m_dispatcher->close();
    // Deleting the dispatcher drops its undelivered messages; inside a delivery or on another
    // thread the deletion waits for its own thread's event loop.
    if (m_dispatcher->thread() == QThread::currentThread() && !m_dispatcher->isDelivering())
        delete m_dispatcher;
    else
        m_dispatcher->deleteLater();
    m_dispatcher = nullptr;
}

Tulmo_OemDeviceStatusInfo *CLibrary::oemStatus(long device)
{
    QMutexLocker lock(&m_oemLock);
    Tulmo_OemDeviceStatusInfo *&status = m_oem[device];
    if (!status)
        status = new Tulmo_OemDeviceStatusInfo();
    return status;
}

void CLibrary::completeDevice(Tulmo_DeviceInfo *device)
{
    device->online = m_link.isOnline(device->deviceId) ? 1 : 0;
    device->oemStatus = oemStatus(device->deviceId);
}

int CLibrary::readiness(long device)
{
    // Every request asks this: a device online on the link is stored (its removal takes it off
    // the link at once), so only one that is not needs the store to tell missing from offline.
    if (m_link.isOnline(device))
        return Tulmo_Success;
    return m_store.hasDevice(device) ? int(Tulmo_Err_Offline) : int(Tulmo_Err_DeviceNotExist);
}

void CLibrary::loginDevice(const Tulmo_DeviceInfo &device)
{
    if (m_settings.autoLogin && m_user != 0)
        m_link.login(device);
}

void CLibrary::moveDevice(const Tulmo_DeviceInfo &device)
{
    if (m_store.editDevice(device.deviceId, device) <= 0)
        return;
    CMessage changed;
    changed.kind = Tulmo_Msg_Device;
    changed.sub = Tulmo_Dev_RecordChanged;
    changed.device = device.deviceId;
    post(std::move(changed));
    loginDevice(device);
}

void CLibrary::loginAllDevices()
{
    if (!m_settings.autoLogin)
        return;
    for (const Tulmo_DeviceInfo &device : m_store.allDevices())
        m_link.login(device);
}

void CLibrary::setLastSearch(const QVector<Tulmo_LanDeviceInfo> &found)
{
    QMutexLocker lock(&m_searchLock);
    m_lastSearch = found;
}

bool CLibrary::findSearched(const QByteArray &key, Tulmo_LanDeviceInfo *device) const
{
    QMutexLocker lock(&m_searchLock);
    for (const Tulmo_LanDeviceInfo &found : m_lastSearch) {
        if (tulmo::fieldText(found.serial) + '_' + tulmo::fieldText(found.mac) == key) {
            *device = found;
            return true;
        }
    }
    return false;
}

CLibrary::LogQuery CLibrary::logQuery(long device) const
{
    QMutexLocker lock(&m_searchLock);
    return m_logQueries.value(device);
}

void CLibrary::setLogQuery(long device, const LogQuery &query)
{
    QMutexLocker lock(&m_searchLock);
    m_logQueries.insert(device, query);
}

namespace {

struct FolderKind
{
    ClientFolder kind;
    const char *key;           // in the store; empty: not settable
    const char *defaultName;   // below the logged-in user's folder
};
const FolderKind Folders[] = {
    {ClientFolder::Capture, "capture", "pictures"},
    {ClientFolder::Download, "download", "downloads"},
    {ClientFolder::AlarmRecord, "alarmrecord", "AlarmRecord"},
    {ClientFolder::Record, "", "records"},
};

const FolderKind &folderKind(ClientFolder kind)
{
    for (const FolderKind &f : Folders) {
        if (f.kind == kind)
            return f;
    }
    return Folders[0];
}

} // namespace

QByteArray CLibrary::folder(ClientFolder kind)
{
    const FolderKind &f = folderKind(kind);
    const long userId = m_user;
    Tulmo_UserInfo user;
    const bool loggedIn = userId != 0 && m_store.user(userId, &user) > 0;
    const QString usersRoot = m_appFolder + QStringLiteral("/data/users/");
    const QString name = loggedIn ? QString::fromLocal8Bit(tulmo::fieldText(user.name)) : QString();
    if (*f.key) {
        const QString key = QLatin1String(f.key);
        if (loggedIn) {
            const QByteArray own = m_store.folder(key, userId);
            if (!own.isEmpty())
                return own;
        }
        // A folder set before folders were kept per user is everyone's, unless it lies in
        // another user's own folder: that one was chosen by that user.
        const QByteArray shared = m_store.folder(key, 0);
        const QString sharedPath = QDir::cleanPath(QString::fromLocal8Bit(shared));
        const QString cleanRoot = QDir::cleanPath(m_appFolder) + QStringLiteral("/data/users/");
        const bool othersOwn = loggedIn && sharedPath.startsWith(cleanRoot)
            && sharedPath.mid(cleanRoot.size()).section(QLatin1Char('/'), 0, 0) != name;
        if (!shared.isEmpty() && !othersOwn)
            return shared;
    }
    const QString base = loggedIn ? usersRoot + name : m_appFolder + QStringLiteral("/data");
    return (base + QLatin1Char('/') + QLatin1String(f.defaultName)).toLocal8Bit();
}

int CLibrary::setFolder(ClientFolder kind, const QByteArray &folder)
{
    const FolderKind &f = folderKind(kind);
    if (!*f.key)
        return Tulmo_Err_InvalidParam;
    // The logged-in user's own choice; the others keep theirs.
    return m_store.setFolder(QLatin1String(f.key), m_user, folder);
}
