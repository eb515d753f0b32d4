#pragma once
// The installation's version file (version.txt) and the update check, which asks TulmoClient
// every ten minutes on a thread of its own whether a newer client exists.
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

struct sVersionInfo
{
    QString strAppName;
    QString strVersion;
    quint32 nVersion[5] = {0, 0, 0, 0, 0};
    QDateTime dtReleaseDate;
    QString strEmail;
    QString strHomePage;
    QString strDownloadUrl; // newest-version record only
    QString strTechSupport;
    QString strWhatsNew;
    bool bUpdatable = false;
};

class CAppVersionInfo : public QThread
{
    Q_OBJECT
public:
    // The singleton: created, with its checker running, on first use; it lives until the
    // process ends (its thread is joined when the application object goes).
    static CAppVersionInfo *Instance();

    // Reads version.txt of the application folder; does not start the checker.
    explicit CAppVersionInfo(QObject *parent = nullptr);
    ~CAppVersionInfo() override;

    const sVersionInfo &versionInfo() const { return m_versionInfo; }
    const sVersionInfo &recordPlanVersionInfo() const { return m_recordPlanVersionInfo; }
    sVersionInfo newestVersionInfo() const;
    bool hasVersionInfo() const { return m_bHasVersionInfo; }

    bool checkAppUpdate();
    // Starts the update installer when the last check found an update; ends the checks.
    bool startUpdateApp();

    void start(Priority priority = InheritPriority);
    // Ends the checker loop and waits for the thread.
    void stopChecking();

    // Steps of 100 ms; a check runs when the count reaches 6000 (the first about 1 s after start).
    static int s_nCheckStep;

signals:
    void appUpdated(bool available);

protected:
    void run() override;

private:
    sVersionInfo m_versionInfo;
    sVersionInfo m_newestVersionInfo;
    sVersionInfo m_recordPlanVersionInfo;
    bool m_bHasVersionInfo = false;
    bool m_bUpdate = false;
    bool m_bRunning = false;

    mutable QMutex m_mutex;
    QWaitCondition m_wake;

    static CAppVersionInfo *s_this;
};
