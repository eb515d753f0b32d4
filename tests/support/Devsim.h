#pragma once
// A running simulated recorder (build/bin/devsim) for tests: on a free loopback port, with its
// state in a temporary folder, and a line on its control port for cuts, alarms and reboots.
#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <memory>

namespace tarvik::test {

class Devsim
{
public:
    // What makes one simulated device differ from the others: written as its profile.ini.
    struct Profile
    {
        static constexpr int AnyChannel = -2;
        struct Value
        {
            int type;
            int channel;       // -1 the device, AnyChannel every channel
            int offset;
            QByteArray kind;   // i32, i16, u8, hex or text
            QByteArray value;
        };

        // A recorder whose digital channels log into the other devices of its process.
        static Profile recorder(int analog, int digital, int self, int devices);
        static Profile camera();
        static Profile decoder(int analog, int digital);

        Profile &setAbility(int byte, bool on = true);
        Profile &setInt(int type, int channel, int offset, qint64 value);
        Profile &setByte(int type, int channel, int offset, int value);
        Profile &setText(int type, int channel, int offset, const QByteArray &text);
        Profile &setBytes(int type, int channel, int offset, const QByteArray &bytes);
        QByteArray text() const;

        int deviceType = -1;           // -1: from the channel count
        int analog = -1;               // -1: the command line's channel count
        int digital = 0;
        int alarmInputs = -1;
        int alarmOutputs = -1;
        int searchProtocol = -1;       // DeviceProtocol in a recorder's search; -1 by device type
        QVector<int> abilitySet;
        QVector<int> abilityClear;
        QString serial;                // empty: its own; another device's makes one that claims to be it
        QString user;                  // empty: the command line's account
        QString password;
        bool ownPassword = false;
        QVector<Value> values;
        QVector<int> network;          // the devices the recorder's network holds
        QMap<int, QPair<int, int>> digitalLogins;   // digital channel -> (device, remote channel)
        // channel -> lens type, mount, shape, then optionally the circle's centre x, y and radius
        QMap<int, QVector<int>> fishEyes;
    };
    // A record the device keeps and serves byte for byte (channel -1 for a device-wide type).
    struct KeptRecord
    {
        int device;
        int type;
        int channel;
        QByteArray bytes;
    };

    struct Options
    {
        int channels = 4;
        int devices = 1;               // device k listens on 127.0.0.k
        QString user = QStringLiteral("admin");
        QString password;
        bool keepLog = false;          // its log goes to log() instead of the test's output
        int rebootMs = 500;
        bool video = true;             // off: no live video or recordings, and a quicker start
        QMap<int, Profile> profiles;   // by device, 1-based
        QVector<KeptRecord> kept;
    };
    // For tests of the link alone: no video.
    static Options withoutVideo()
    {
        Options o;
        o.video = false;
        return o;
    }

    Devsim();
    explicit Devsim(const Options &options);
    ~Devsim();
    Devsim(const Devsim &) = delete;
    Devsim &operator=(const Devsim &) = delete;

    // Starts on a free port the first time, on the same port and state afterwards.
    bool start();
    // Kills the process at once, as a crash or a power cut would.
    void kill();
    bool restart();
    // Device k's key as its state folder keeps it (devsim makes it at its first start).
    QByteArray hostKey(int device) const;
    // Restarts with device k showing `key`, or a new key of its own when empty (a recorder
    // replaced, or one whose key was made again); its accounts and settings stay.
    bool restartWithKey(int device, const QByteArray &key = QByteArray());
    bool isRunning() const;
    // What the next start or restart runs with (a recorder whose password was changed).
    Options &options() { return m_options; }

    quint16 port() const { return m_port; }
    quint16 controlPort() const { return m_controlPort; }
    QString address(int device = 1) const { return QStringLiteral("127.0.0.%1").arg(device); }
    QString stateDir() const { return m_state.path(); }
    QString error() const { return m_error; }
    // Sends one control command ("cut 1", "alarm 1 2 0 0", ...) and returns the answer line.
    QString control(const QString &command);
    // What devsim logged so far, with Options::keepLog.
    QString log() const;
    const Options &options() const { return m_options; }

private:
    enum class Start { Ready, PortTaken, Failed };
    Start startOnce(quint16 port);
    bool seedState();

    Options m_options;
    QTemporaryDir m_state;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    quint16 m_controlPort = 0;
    bool m_seeded = false;
    QString m_error;
};

} // namespace tarvik::test
