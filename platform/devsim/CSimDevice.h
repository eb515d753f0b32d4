#pragma once
// One simulated recorder on its own loopback address: its accounts, configuration records,
// channel names, disks, log, PTZ state and clock, kept under the state folder when one is given.
#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>
#include <QVector>
#include <memory>
#include <optional>

#include "CPayload.h"
#include "LinkAuth.h"
#include "SimAccounts.h"
#include "SimClip.h"
#include "SimProfile.h"
#include "SimRecords.h"

struct NET_CONFIG_INFO;
class CSimConnection;

struct CSimPtz
{
    int pan = 0;
    int tilt = 0;
    int zoom = 0;
    int runningTour = 0;
    QMap<int, QVector<int>> presets;              // preset -> pan, tilt, zoom
    QMap<int, QVector<QPair<int, int>>> tours;    // tour -> (preset, stay seconds)
};

class CSimDevice : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        CSimIdentity identity;
        QByteArray user;
        QByteArray password;
        QString stateDir;      // empty: nothing is kept
        SimProfile profile;    // values and abilities over the built-in records
        int rebootMs = 2000;
        // The pictures of each channel's main and sub stream; without them the device serves
        // neither live video nor recordings.
        QVector<std::shared_ptr<const SimClip>> mainClips;
        QVector<std::shared_ptr<const SimClip>> subClips;
    };

    CSimDevice(const Options &options, QObject *parent = nullptr);
    ~CSimDevice() override;

    // The link listens on the device's own address at its TCP port (the start port until a saved
    // network record changed it), the search on the start port.
    bool listen(QString *error);
    quint16 listenPort() const { return m_listenPort; }
    // The search is answered from the address the device reports, as a recorder that took another
    // address answers from there, while the link keeps listening on its own address. An address
    // this machine cannot give (outside loopback, or taken) leaves it answering where it listens.
    void followReportedAddress();
    // A network record that names another TCP port takes effect once its answer is out: the link
    // listens there from then on and the connections of the old port end, as a recorder's do when
    // it restarts its network. True when such a change waits for the answer just given.
    bool takePortChange() { return std::exchange(m_portChanged, false); }
    void applyPortChange();
    const CSimIdentity &identity() const { return m_options.identity; }
    const QVector<QByteArray> &channelNames() const { return m_names; }
    const Options &options() const { return m_options; }
    void setClips(const QVector<std::shared_ptr<const SimClip>> &mainClips,
                  const QVector<std::shared_ptr<const SimClip>> &subClips);
    int connectionCount() const { return m_connections.size(); }
    int sessionCount() const;

    // Login: what a user's proof is checked with; for an unknown user a verifier without a key
    // whose salt is steady, so the challenge does not tell which accounts exist.
    tlink::Verifier account(const QByteArray &user) const;
    // The device's long-term key, which signs every login.
    const QByteArray &hostKey() const { return m_hostKey; }
    void writeFacts(CPayloadWriter &out) const;
    // An entry of the device's own log: its type (1 to 7), sub-type and detail text.
    void addLog(int type, const QByteArray &user, const QByteArray &text, int subType = 0,
                const QDateTime &at = QDateTime());

    // One request of a logged-in connection; returns the result, `out` gets what follows it.
    int handle(CSimConnection *from, quint16 command, CPayloadReader &in, CPayloadWriter &out);

    // Control port
    void cutConnections();
    void setFrozen(bool frozen);
    bool isFrozen() const { return m_frozen; }
    // A stalled device answers but sends no video or talk audio.
    void setStalled(bool stalled) { m_stalled = stalled; }
    bool isStalled() const { return m_stalled; }
    // only: the next answer to that command (a configuration save, a recording opened), whatever
    // other requests come first; 0 the next request's. A code of 0 is the device's own unknown
    // error.
    void refuseNext(int code, quint16 only = 0)
    {
        m_refuseNext = code;
        m_refuseOnly = only;
    }
    // savesOnly: the next configuration save's answer, whatever other requests come first.
    void delayNext(int ms, bool savesOnly = false)
    {
        m_delayNext = ms;
        m_delaySavesOnly = savesOnly;
    }
    // The next answer to a configuration read carries only its first `bytes` bytes.
    void shortenNextRead(int bytes) { m_shortNext = bytes; }
    // The next request's refusal or delay, taken once.
    std::optional<int> takeRefusal(quint16 command)
    {
        return m_refuseOnly != 0 && command != m_refuseOnly ? std::nullopt : std::exchange(m_refuseNext, std::nullopt);
    }
    int takeDelay(bool save) { return m_delaySavesOnly && !save ? 0 : std::exchange(m_delayNext, 0); }
    // Alarm states as a device sends them: an alarm input (kind 1) reports its start as 1 and its
    // end as 0, every other kind its start as 0 and its end as 1.
    static constexpr int AlarmInputKind = 1;
    static int alarmStartStatus(int kind) { return kind == AlarmInputKind ? 1 : 0; }
    static bool alarmStarts(int kind, int status) { return status == alarmStartStatus(kind); }
    // status as the device sends it (0 or 1), at the device's clock or at `at`.
    void raiseAlarm(int kind, int channel, int status, const QDateTime &at = QDateTime());
    // Raises alarm-input alarms at `rate` a second for `ms`, in turns of a few milliseconds: the
    // alarm inputs on and off in turn (repeats), or with statuses no two alike (distinct).
    // A new flood replaces a running one.
    void floodAlarms(int rate, int ms, bool distinct);
    void reboot();
    bool setChannelName(int channel, const QByteArray &name);
    QString ptzReport(int channel) const;
    QString mediaReport() const;

    void connectionClosed(CSimConnection *connection);

    // The other devices of the process, which a recorder's network may hold.
    void setPeers(const QVector<CSimDevice *> &devices) { m_peers = devices; }
    // The account each device of the process (by index - 1) takes, with which a recorder's
    // digital channels log into them.
    void setPeerAccounts(const QVector<QPair<QByteArray, QByteArray>> &accounts) { m_peerAccounts = accounts; }
    // Cut through the control port: a recorder's digital channels find the device offline until
    // it is thawed.
    void setLinkCut(bool cut) { m_linkCut = cut; }
    NET_CONFIG_INFO currentNetwork() const;
    // How a recorder's search reports this device.
    int searchProtocol() const;
    bool acceptsLogin(const QByteArray &user, const QByteArray &password) const;
    // Whether a logged-in user holds a right of the device's right table (SimAccounts::manageRight()
    // reads and changes the accounts and the safe questions).
    bool holdsRight(const QByteArray &user, const char *right) const;

private:
    int getConfig(int type, int channel, int extra, QByteArray *record);
    QByteArray builtRecord(int type, int channel, int extra);
    int setConfig(int type, int channel, const QByteArray &record);
    // The record and snapshot schedules: what a save of a channel, or of -1 for every channel,
    // changes on the device.
    void saveChannelSchedule(int type, int channel, const QByteArray &record);
    int saveSnapSchedule(int channel, const QByteArray &record);
    bool hasAbility(int byte);
    int ptz(int channel, int command, int speed, int param);
    int logQuery(CPayloadReader &in, CPayloadWriter &out);
    int media(CSimConnection *from, quint16 command, CPayloadReader &in, CPayloadWriter &out);
    void runUpgrade(CSimConnection *from, int kind, const QByteArray &image);
    void onDatagram();

    bool validChannel(int channel, bool deviceWide) const;
    // A digital channel whose camera is one of the process's devices.
    bool cameraConnected(int channel) const;
    // The recorder's network (types 65 and 66): the devices its profile names, with the
    // addresses it changed for them.
    QVector<CSimDevice *> networkDevices() const;
    tagTulmo_NetworkCommon_V2 networkEntry(const CSimDevice *peer) const;
    QByteArray remoteSearch(int channel, int extra) const;
    int changeRemoteAddress(int channel, const SDK_IPSetCfg &change);
    SDK_NetDecorderChnStatusAll digitalStates();
    DIGIT_CHANNEL_CONFIG_INFO digitalChannels() const;
    tagTulmo_NetDecorderConfigV3 digitalEntry(int device, int remoteChannel) const;
    int encodeStandard(int channel);
    QString statePath(const QString &name) const;
    void loadState();
    // The history a device has before it was ever started here: entries of every log type.
    void seedLog();
    void saveState() const;
    void saveRecord(int type, int channel, const QByteArray &record);
    int saveNetwork(int type, const NET_CONFIG_INFO &record);
    // Binds the TCP port a network record names, before the record is kept; an error code when the
    // port cannot be had, and nothing changes.
    int claimPort(int port);
    void acceptConnections(QTcpServer *server);
    QByteArray storedRecord(int type, int channel) const;
    // The mail and FTP tests, and the DDNS registration the device holds (its domain, empty for none).
    int tryServer(const QByteArray &record) const;
    int applyDdns(const QByteArray &record);
    QByteArray ddnsDomain() const;
    // Every kept record of a type, of every channel: the built-in one is served again.
    void forgetRecords(int type);
    void restoreDefaults(const RESUME_DEFAULT_INFO &groups);
    QDateTime deviceClock() const;

    void loadHostKey();
    // The account list goes with the records; the login keys to an owner-only file beside it.
    void loadAccounts(const QByteArray &digest);
    void saveAccounts();

    Options m_options;
    tlink::Verifier m_verifier;   // the account's; the password itself is not kept
    SimAccounts m_accounts;
    QByteArray m_hostKey;
    std::unique_ptr<QTcpServer> m_server;
    std::unique_ptr<QTcpServer> m_nextServer;   // bound at a new TCP port, taken over after the answer
    quint16 m_listenPort = 0;
    bool m_portChanged = false;
    QUdpSocket m_search;
    QList<CSimConnection *> m_connections;
    QElapsedTimer m_uptime;
    struct AlarmFlood
    {
        QTimer turns;
        QElapsedTimer clock;
        qint64 raised = 0;
        qint64 total = 0;
        int rate = 0;
        bool distinct = false;
        QElapsedTimer sinceSave;
    } m_flood;
    bool m_saveLater = false; // a flood saves the log once a second, not at every alarm
    bool m_frozen = false;
    bool m_stalled = false;
    bool m_rebooting = false;
    std::optional<int> m_refuseNext;
    quint16 m_refuseOnly = 0;
    int m_delayNext = 0;
    bool m_delaySavesOnly = false;
    int m_shortNext = -1;
    // Kept state
    QHash<QString, QByteArray> m_records;          // "type_channel" -> record
    QVector<QByteArray> m_names;                   // per channel
    QByteArray m_savedEncode;                       // the whole encode record as last saved
    QVector<CSimPtz> m_ptz;                        // per channel
    bool m_logLoaded = false;                      // a saved log was found at start
    QList<QByteArray> m_log;                       // Tulmo_LogInfo rows, oldest first
    qint64 m_clockOffset = 0;                      // seconds the device clock runs ahead
    int m_alarmOutput = 0;
    QSet<QPair<int, int>> m_activeAlarms;         // (kind, channel) raised and not yet ended
    QVector<CSimDevice *> m_peers;
    QVector<QPair<QByteArray, QByteArray>> m_peerAccounts;
    bool m_linkCut = false;
    struct MovedAddress
    {
        Tulmo_IPAddress address, mask, gateway;
    };
    QMap<int, MovedAddress> m_moved;               // by device index
};
