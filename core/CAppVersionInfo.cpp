/*
 * Reads the installation's version records once, at construction, then loops on a thread of its
 * own that asks the client library for a newer version and keeps the answer. The running flag, the
 * update flag and the newest record are shared between threads under one mutex; the records from
 * the file don't change after construction and are read without it. A check that finds an update
 * raises the update flag, which launching the updater needs and clears while it ends the loop.
 */
#include "CAppVersionInfo.h"

#include "AppFolder.h"
#include "TulmoClient.h"
#include "LogCategories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QProcess>
#include <QSettings>
#include <QTextCodec>

#include <cstring>

CAppVersionInfo *CAppVersionInfo::s_this = nullptr;
int CAppVersionInfo::s_nCheckStep = 5990;

namespace {

// Commas make the settings class split a value into a list; the file means one text.
QString text(const QSettings &s, const QString &key)
{
    const QVariant v = s.value(key);
    return v.type() == QVariant::StringList ? v.toStringList().join(QStringLiteral(", ")) : v.toString();
}

void parseVersion(const QString &version, quint32 numbers[5])
{
    std::fill(numbers, numbers + 5, 0u);
    QStringList parts = version.split(QLatin1Char('.'));
    // With fewer than five parts all numbers stay zero. "V3.20.1.4.7" gives 3, 20, 1, 4, 7, and a
    // part that is no number gives 0.
    if (parts.size() < 5)
        return;
    if (parts[0].startsWith(QLatin1Char('V')))
        parts[0].remove(0, 1);
    for (int i = 0; i < 5; ++i)
        numbers[i] = parts[i].toUInt();
}

void readRecord(const QSettings &s, const QString &group, sVersionInfo &info)
{
    info.strAppName = text(s, group + QStringLiteral("/appname"));
    info.strVersion = text(s, group + QStringLiteral("/version"));
    parseVersion(info.strVersion, info.nVersion);
    info.dtReleaseDate = QDateTime::fromString(text(s, group + QStringLiteral("/releasedate")), QStringLiteral("yyyyMMdd"));
    info.strEmail = text(s, group + QStringLiteral("/email"));
    info.strHomePage = text(s, group + QStringLiteral("/homepage"));
    info.strWhatsNew = text(s, group + QStringLiteral("/whatsnew"));
    info.bUpdatable = s.value(group + QStringLiteral("/updatable"), false).toBool();
}

QString field(const char *data, std::size_t size)
{
    // strnlen stops at the buffer's size, so a field filled to its last byte needs no terminator.
    return QString::fromLocal8Bit(data, int(strnlen(data, size)));
}

} // namespace

CAppVersionInfo *CAppVersionInfo::Instance()
{
    if (!s_this) {
        s_this = new CAppVersionInfo;
        s_this->start();
        qAddPostRoutine([] { s_this->stopChecking(); });
    }
    return s_this;
}

CAppVersionInfo::CAppVersionInfo(QObject *parent) : QThread(parent)
{
    const QString file = tarvik::appFolder() + QStringLiteral("/version.txt");
    m_bHasVersionInfo = QFileInfo::exists(file);
    QSettings s(file, QSettings::IniFormat);
    readRecord(s, QStringLiteral("info"), m_versionInfo);
    m_versionInfo.strTechSupport = text(s, QStringLiteral("info/techSupport"));
    readRecord(s, QStringLiteral("RecordPlanInfo"), m_recordPlanVersionInfo);
    // The application name is written in GB2312; the settings class hands its bytes back as Latin-1.
    if (QTextCodec *gb = QTextCodec::codecForName("GB2312"))
        m_versionInfo.strAppName = gb->toUnicode(m_versionInfo.strAppName.toLatin1());
}

CAppVersionInfo::~CAppVersionInfo()
{
    stopChecking();
}

sVersionInfo CAppVersionInfo::newestVersionInfo() const
{
    QMutexLocker lock(&m_mutex);
    return m_newestVersionInfo;
}

// Raises the flag first, as run() leaves at once when it finds it down. QThread::start is not
// virtual, so a call through a QThread pointer would skip this step.
void CAppVersionInfo::start(Priority priority)
{
    {
        QMutexLocker lock(&m_mutex);
        m_bRunning = true;
    }
    QThread::start(priority);
}

void CAppVersionInfo::stopChecking()
{
    {
        QMutexLocker lock(&m_mutex);
        m_bRunning = false;
        // run() holds this mutex from its test of the flag to its wait, so the wake-up can't fall
        // between the two.
        m_wake.wakeAll();
    }
    // A thread can't wait for its own end; called on the checker's thread, this only lowers the
    // flag.
    if (QThread::currentThread() != this)
        wait();
}

void CAppVersionInfo::run()
{
    QMutexLocker lock(&m_mutex);
    while (m_bRunning) {
        const int step = s_nCheckStep++;
        if (step == 6000) {
            // checkAppUpdate() takes this mutex itself, and a slot called directly by the signal
            // may too, so holding it here would deadlock.
            lock.unlock();
            const bool found = checkAppUpdate();
            if (found && m_versionInfo.bUpdatable)
                emit appUpdated(true);
            lock.relock();
            s_nCheckStep = 0;
        }
        // A stop during the unlocked check has already spent its wake-up, so the flag is tested
        // again before the wait.
        if (m_bRunning)
            m_wake.wait(&m_mutex, 100);
    }
}

bool CAppVersionInfo::checkAppUpdate()
{
    tagTulmo_AppUpdateInfo record;
    std::memset(&record, 0, sizeof record);
    const quint32 *v = m_versionInfo.nVersion;
    const QByteArray sent = QStringLiteral("%1.%2.%3.%4").arg(int(v[0]) - 1).arg(20).arg(v[2]).arg(v[3]).toLatin1();
    std::memcpy(record.version, sent.constData(), std::min<std::size_t>(std::size_t(sent.size()), sizeof record.version - 1));

    const bool found = Tulmo_Client_CheckAppUpdate(&record) > 0;

    sVersionInfo newest;
    const QStringList parts = field(record.version, sizeof record.version).split(QLatin1Char('.'));
    newest.nVersion[0] = v[0];
    newest.nVersion[1] = 20;
    newest.nVersion[2] = parts.value(2).toUInt();
    newest.nVersion[3] = parts.value(3).toUInt();
    newest.strVersion = QStringLiteral("V%1.%2.%3.%4").arg(newest.nVersion[0]).arg(newest.nVersion[1])
                            .arg(newest.nVersion[2]).arg(newest.nVersion[3]);
    newest.strDownloadUrl = field(record.url, sizeof record.url);
    newest.strWhatsNew = field(record.notes, sizeof record.notes);

    QMutexLocker lock(&m_mutex);
    m_bUpdate = found;
    m_newestVersionInfo = newest;
    return found;
}

bool CAppVersionInfo::startUpdateApp()
{
    QString location;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_bUpdate)
            return false;
        location = m_newestVersionInfo.strDownloadUrl;
    }
    qCDebug(lcStartup) << "start run update";
    const QString folder = tarvik::appFolder();
    const QString updates = folder + QStringLiteral("/updates/");
    QDir().mkpath(updates);
    const QString appName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const bool started = QProcess::startDetached(folder + QStringLiteral("/AppUpdate"),
                                                 {location, updates, appName, folder});
    {
        QMutexLocker lock(&m_mutex);
        // Cleared whether or not the launch worked, so another call returns false until a check
        // finds an update again.
        m_bUpdate = false;
        m_bRunning = false;
        m_wake.wakeAll();
    }
    emit appUpdated(false);
    return started;
}
