#pragma once
// The device link: one session per logged-in device, all on one link thread. Calls from any
// thread are handed to that thread; answers come back as messages through the library.
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QVector>
#include <atomic>
#include <memory>

#include "CDeviceSession.h"
#include "TulmoClient.h"

class CLibrary;
class CUpgradeJob;

class CDeviceLink : public CSessionHost
{
public:
    explicit CDeviceLink(CLibrary &library);
    ~CDeviceLink() override;

    void start();
    // Ends every session and the link thread; pending requests fail as offline.
    void stop();

    // Logs the device in (again); the result arrives as 1/3.
    void login(const Tulmo_DeviceInfo &device);
    // Logs out; 1/4 follows when the device was logged in.
    void logout(long device);
    // Drops the device without a message (it was removed).
    void forget(long device);
    bool isOnline(long device) const;

    // `done` runs on the link thread, always: offline devices answer -3 at once.
    void request(long device, quint16 command, const QByteArray &payload, const CLinkCompletion &done,
                 int timeoutMs = 0);
    // Waits for the answer (not on the link thread); `answer` gets what follows the result.
    int requestSync(long device, quint16 command, const QByteArray &payload, QByteArray *answer = nullptr);

    // Firmware upgrade of one or more devices, one after the other; progress arrives as 4/10.
    void upgrade(const QVector<long> &devices, const QByteArray &image, const QString &imagePath, int kind,
                 bool batch);

private:
    friend class CUpgradeJob;
    void loginFinished(CDeviceSession *session, int result, const CDeviceFacts &facts, bool report) override;
    void connectionLost(CDeviceSession *session) override;
    void deviceEvent(CDeviceSession *session, const LinkFrame &frame) override;
    template <typename F>
    void onLinkThread(F &&work);
    void setOnline(long device, bool online);
    void postDeviceMessage(int sub, long device, int p5);
    void jobFinished(CUpgradeJob *job);
    // False, with a line at most once a second per device, for a channel the device does not have.
    bool alarmChannelExists(long device, int kind, int channel);

    CLibrary &m_library;
    QThread m_thread;
    std::unique_ptr<QObject> m_context;
    QHash<long, CDeviceSession *> m_sessions;   // link thread only
    QList<CUpgradeJob *> m_jobs;                // link thread only
    struct AlarmChannels
    {
        int count = 0;         // video channels or alarm inputs, whichever are more
        qint64 refused = 0;    // since the last line
        QElapsedTimer sinceLine;
    };
    QHash<long, AlarmChannels> m_alarmChannels; // link thread only; from the login's facts
    mutable QMutex m_onlineLock;
    QSet<long> m_online;
};
