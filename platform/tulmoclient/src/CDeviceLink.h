#pragma once
// The device link: one session per logged-in device, all on one link thread. Calls from any
// thread are handed to that thread; answers come back as messages through the library.
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QThreadPool>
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
    // A place a search answer gave for a device.
    struct Place
    {
        QString address;
        quint16 port = 0;
    };
    // The places one search found the device (as stored) at: one of them is tried, the first whose
    // host was not tried yet, else the one tried longest ago. It logs in there as a trial: only a
    // login that passes the device's pin (or, for a device without one, a first login) moves the
    // device, and only while its stored address no longer answers with its pinned key; otherwise
    // it stays where it was. Either way the move goes to the log and to the program (1/19 or 1/18),
    // a refusal only when its cause is not the one that host met before. One move of a device is
    // tried at a time; a later search's waits in place of an earlier one's.
    void tryMove(const Tulmo_DeviceInfo &device, const QVector<Place> &places);
    // Sends a request that may give the device another TCP port (its network record saved, its
    // address changed): the port the device reports is asked first, and once the device accepted
    // a different one, it is followed there (followPort). `done` gets the request's own answer.
    void requestPortChange(long device, int newPort, quint16 command, const QByteArray &payload,
                           const CLinkCompletion &done);
    // The device accepted `newPort` for itself in place of `oldPort` (0: not known, the stored
    // port counts): the stored device, at its stored address, moves to the new port once a trial
    // login there passes its pinned key. The stored port is not asked first, since the device said
    // it leaves it; while neither place answers with its pinned key (a device restarting its
    // network, or itself) both are tried at the reconnect interval, however long that takes, and
    // the device stays at the stored one once that answers. Logged and handed to the program as
    // any move (1/19, or 1/18 with both places when it stays).
    void followPort(long device, int oldPort, int newPort);
    // Drops the device without a message (it was removed).
    void forget(long device);
    bool isOnline(long device) const;
    // What the device showed at its last login refused as a changed key; empty when none was.
    tlink::DevicePin refusedPin(long device) const;
    // Pins what the device showed at its refused login, for its next login, when `shown` is the
    // fingerprint of its key: Tulmo_Err_DeviceKeyChanged when it is another's, DeviceNotExist when
    // no such login is known.
    int trustShownKey(const Tulmo_DeviceInfo &device, const QString &shown);

    // `done` runs on the link thread, always: offline devices answer -3 at once.
    void request(long device, quint16 command, const QByteArray &payload, const CLinkCompletion &done,
                 int timeoutMs = 0);
    // Waits for the answer (not on the link thread); `answer` gets what follows the result.
    int requestSync(long device, quint16 command, const QByteArray &payload, QByteArray *answer = nullptr);

    // Keeps the link thread busy for `ms`, as a machine too loaded to run it would (tests).
    void holdThread(int ms);

    // Firmware upgrade of one or more devices, one after the other; progress arrives as 4/10.
    void upgrade(const QVector<long> &devices, const QByteArray &image, const QString &imagePath, int kind,
                 bool batch);

private:
    friend class CUpgradeJob;
    void loginFinished(CDeviceSession *session, int result, const CDeviceFacts &facts, bool report) override;
    void connectionLost(CDeviceSession *session) override;
    void requestsFailed(CDeviceSession *session) override;
    void deviceEvent(CDeviceSession *session, const LinkFrame &frame) override;
    void deriveKey(CDeviceSession *session, quint64 ticket, const QByteArray &password, const QByteArray &salt,
                   int work) override;
    template <typename F>
    void onLinkThread(F &&work);
    void setOnline(long device, bool online);
    void postDeviceMessage(int sub, long device, int p5);
    // A device that is not online has no connections and no version to show: its status record
    // is cleared before the message that tells so.
    void resetOemStatus(long device);
    void jobFinished(CUpgradeJob *job);
    CDeviceSession::Target targetOf(const Tulmo_DeviceInfo &device);
    // A move being tried: first whether the device still answers at its stored address (through
    // its own session, or a trial login there), then a trial login at the new one.
    struct MoveJob
    {
        CDeviceSession::Target to;
        CDeviceSession *trial = nullptr;
        bool atHome = false;
        quint64 serial = 0;
        bool known = false;   // to the TCP port the device accepted from this client
    };
    // What a device's search moves met at a host: when it was last tried (its move's serial) and
    // the cause of its last refusal there.
    struct HostTried
    {
        quint64 serial = 0;
        QByteArray refusal;
    };
    bool isTrial(long device, const CDeviceSession *session) const;
    void beginMove(const CDeviceSession::Target &to, bool known = false);
    void followPortNow(long device, int oldPort, int newPort);
    Place placeToTry(long device, const QVector<Place> &places) const;
    // A trial login at the device's stored place, for the move to `to`.
    static CDeviceSession::Target storedPlace(const CDeviceSession::Target &to, const Tulmo_DeviceInfo &stored);
    void startTrial(long device, const CDeviceSession::Target &target);
    void homeAnswered(long device, quint64 serial, int result);
    // The trial (null: the device's own session at its stored address) ended with `result`.
    void moveTried(long device, CDeviceSession *trial, int result);
    void portMoveTried(long device, CDeviceSession *trial, int result, QAbstractSocket::SocketError socket,
                       const Tulmo_DeviceInfo &stored);
    // The device that took another port answered at its stored one again: it stays there.
    void stayedAtStoredPort(long device);
    void moveDone(long device, CDeviceSession *trial, const MoveJob &job, Tulmo_DeviceInfo stored,
                  const QByteArray &from);
    // Writes a refused search move and hands it on, unless the host's last refusal for the device
    // had the same cause.
    void refuseSearchMove(long device, const MoveJob &job, const QByteArray &from, const QByteArray &to,
                          const QByteArray &why);
    // The move is over: the next one waiting for the device is tried.
    void endMove(long device);
    // Writes the move (done or refused) to the library's log and hands it to the program.
    // `tell`: a refused move the operator hears of too, as a done one.
    void noteMove(long device, const QByteArray &from, const QByteArray &to, bool moved, const QByteArray &why,
                  bool tell = false);
    // A device found by its UUID logged in: a place other than its last is a move.
    void notePlace(CDeviceSession *session);
    // No host answering for the UUID showed the device's pinned key, one showed another: the
    // program hears it, and the first time since the device's last login the client log keeps it.
    void noteOtherKey(CDeviceSession *session);
    // Writes a record of the device (an operation of `subType`) to the library's client log;
    // false when the device is no longer stored.
    bool writeClientLog(long device, int subType, const QByteArray &text, Tulmo_LogInfo *entry);
    // False, with a line at most once a second per device, for a channel the device does not have.
    bool alarmChannelExists(long device, int kind, int channel);

    CLibrary &m_library;
    QThread m_thread;
    // Password keys are derived here, so that a device asking many rounds holds no other device's
    // frames. Started and joined with the link thread.
    QThreadPool m_keyWorkers;
    std::unique_ptr<QObject> m_context;
    QHash<long, CDeviceSession *> m_sessions;   // link thread only
    QHash<long, MoveJob> m_moves;               // link thread only; by device
    QHash<long, QVector<MoveJob>> m_waitingMoves;   // link thread only
    QHash<long, QHash<QString, HostTried>> m_hostsTried;   // link thread only; by device, then host
    quint64 m_moveSerial = 0;                   // link thread only
    QList<CUpgradeJob *> m_jobs;                // link thread only
    struct AlarmChannels
    {
        int count = 0;         // video channels or alarm inputs, whichever are more
        qint64 refused = 0;    // since the last line
        QElapsedTimer sinceLine;
    };
    QHash<long, AlarmChannels> m_alarmChannels; // link thread only; from the login's facts
    QSet<long> m_otherKeyTold;                  // link thread only; see noteOtherKey
    mutable QMutex m_onlineLock;
    QSet<long> m_online;
    QHash<long, tlink::DevicePin> m_refused;   // under m_onlineLock
};
