#pragma once
// A running simulated recorder (build/bin/devsim) for tests: on a free loopback port, with its
// state in a temporary folder, and a line on its control port for cuts, alarms and reboots.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace tarvik::test {

class Devsim
{
public:
    struct Options
    {
        int channels = 4;
        int devices = 1;               // device k listens on 127.0.0.k
        QString user = QStringLiteral("admin");
        QString password;
        bool keepLog = false;          // its log goes to log() instead of the test's output
        int rebootMs = 500;
        bool video = true;             // off: no live video or recordings, and a quicker start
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
    bool isRunning() const;

    quint16 port() const { return m_port; }
    QString address(int device = 1) const { return QStringLiteral("127.0.0.%1").arg(device); }
    QString stateDir() const { return m_state.path(); }
    QString error() const { return m_error; }
    // Sends one control command ("cut 1", "alarm 1 2 0 1", ...) and returns the answer line.
    QString control(const QString &command);
    // What devsim logged so far, with Options::keepLog.
    QString log() const;

private:
    bool startOnce(quint16 port);

    Options m_options;
    QTemporaryDir m_state;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    quint16 m_controlPort = 0;
    QString m_error;
};

} // namespace tarvik::test
