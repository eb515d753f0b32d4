// The data restore tool: RestoreData <recovery folder> <per-user folder> <application name>
// It waits until the client that started it has ended (the client holds the per-user folder's
// restore lock until then), copies the backed-up data files into the per-user folder, starts the
// program again from its application folder (the tool's own) and logs what it did to
// data/restore.log there. Exit status 0 only when every file was restored.
#include "BackupFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTextStream>

namespace {

constexpr int kLockWaitMs = 30000;
enum Exit { Restored = 0, BadArguments = 2, Refused = 3, Failed = 4 };

class Restore
{
public:
    Restore(const QStringList &args)
        : m_recovery(args[0])
        , m_user(args[1])
        , m_appName(args[2])
        , m_appFolder(QCoreApplication::applicationDirPath())
    {
        QDir().mkpath(m_appFolder + QStringLiteral("/data"));
        m_log.setFileName(m_appFolder + QStringLiteral("/data/restore.log"));
        m_log.open(QIODevice::Append | QIODevice::Text);
    }

    int run()
    {
        say(QStringLiteral("restore from %1 into %2").arg(m_recovery, m_user));
        const QString users = QFileInfo(m_appFolder + QStringLiteral("/data/users")).canonicalFilePath();
        const QString user = QFileInfo(m_user).canonicalFilePath();
        if (users.isEmpty() || user.isEmpty() || !user.startsWith(users + QLatin1Char('/')))
            return refuse(QStringLiteral("the user folder is not one of %1/data/users").arg(m_appFolder));
        if (!plainName(m_appName))
            return refuse(QStringLiteral("the application name is no plain file name: ") + m_appName);
        if (!QFileInfo(m_recovery).isDir())
            return refuse(QStringLiteral("no folder to restore from: ") + m_recovery);

        QLockFile lock(user + QStringLiteral("/restore.lock"));
        // Only a holder that has ended frees it: a client slow to shut down is not stale.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(kLockWaitMs))
            return refuse(QStringLiteral("the client did not end within %1 s").arg(kLockWaitMs / 1000));
        int failed = restoreFiles(m_recovery, user, tarvik::backup::dataPatterns());
        QDir().mkpath(user + QStringLiteral("/maps"));
        failed += restoreFiles(m_recovery + QStringLiteral("/maps"), user + QStringLiteral("/maps"),
                               tarvik::backup::mapPatterns());
        lock.unlock();

        const QString program = m_appFolder + QLatin1Char('/') + m_appName;
        const bool started = QProcess::startDetached(program, {}, m_appFolder);
        say(started ? QStringLiteral("started ") + program : QStringLiteral("could not start ") + program);
        say(failed == 0 ? QStringLiteral("restored") : QStringLiteral("%1 files not restored").arg(failed));
        return failed == 0 ? Restored : Failed;
    }

private:
    static bool plainName(const QString &name)
    {
        return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
            && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
    }

    int restoreFiles(const QString &from, const QString &to, const QStringList &patterns)
    {
        int failed = 0;
        for (const QString &name : tarvik::backup::filesOf(from, patterns)) {
            if (!plainName(name)) {
                say(QStringLiteral("refused file name ") + name);
                ++failed;
                continue;
            }
            const QString target = to + QLatin1Char('/') + name;
            if (!tarvik::backup::copyReplacing(from + QLatin1Char('/') + name, target)) {
                say(QStringLiteral("could not restore ") + target);
                ++failed;
                continue;
            }
            // The old database's journal would be rolled into the restored one.
            if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) {
                for (const char *suffix : {"-journal", "-wal", "-shm"})
                    QFile::remove(target + QLatin1String(suffix));
            }
            say(QStringLiteral("restored ") + target);
        }
        return failed;
    }

    int refuse(const QString &why)
    {
        say(QStringLiteral("refused: ") + why);
        return Refused;
    }

    void say(const QString &line)
    {
        const QString stamped = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + line;
        QTextStream(stderr) << stamped << '\n';
        if (m_log.isOpen()) {
            QTextStream(&m_log) << stamped << '\n';
            m_log.flush();
        }
    }

    QString m_recovery;
    QString m_user;
    QString m_appName;
    QString m_appFolder;
    QFile m_log;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: RestoreData <recovery folder> <per-user folder> <application name>\n";
        return BadArguments;
    }
    return Restore(args).run();
}
