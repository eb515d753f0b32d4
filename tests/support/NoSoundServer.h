#pragma once
// The process looks for its sound server where none can be: a runtime folder of its own, empty,
// and no server started on demand. Set it up before the first sound is made. A server that runs
// for the whole system is still found; serverAnswers() tells, so that a test can skip on such a
// machine rather than pass or fail on what it cannot see.
#include <QFile>
#include <QLocalSocket>
#include <QStringList>
#include <QTemporaryDir>

namespace tarvik::test {

class NoSoundServer
{
public:
    // False when the folder or its client settings could not be written.
    bool prepare()
    {
        if (!m_runtime.isValid())
            return false;
        QFile config(m_runtime.filePath(QStringLiteral("client.conf")));
        if (!config.open(QIODevice::WriteOnly) || config.write("autospawn = no\n") < 0)
            return false;
        config.close();
        qunsetenv("PULSE_SERVER");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        qputenv("PULSE_RUNTIME_PATH", m_runtime.path().toLocal8Bit());
        qputenv("PULSE_CLIENTCONFIG", config.fileName().toLocal8Bit());
        return true;
    }

    // Whether a server answers where the sound library looks with this environment: the runtime
    // folder, or the folder of a server for the whole system.
    bool serverAnswers() const
    {
        const QStringList sockets = {m_runtime.filePath(QStringLiteral("native")), QStringLiteral("/run/pulse/native"),
                                     QStringLiteral("/var/run/pulse/native")};
        for (const QString &socket : sockets) {
            QLocalSocket probe;
            probe.connectToServer(socket);
            if (probe.waitForConnected(1000))
                return true;
        }
        return false;
    }

private:
    QTemporaryDir m_runtime;
};

} // namespace tarvik::test
