// The data restore tool on its own: what it refuses before it touches anything, and what a
// restore copies, replaces, removes and starts.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TempAppFolder.h"

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// An application folder with the tool, a stand-in program and a user's folder and backup.
struct ToolFolder
{
    ToolFolder()
    {
        tool = dir.filePath(QStringLiteral("RestoreData"));
        // The tool takes the folder it lies in as the application folder, so it must run from a
        // copy in here to find data/users and the program.
        copied = QFile::copy(tarvik::test::binDir() + QStringLiteral("/RestoreData"), tool);
        const QString program = dir.filePath(QStringLiteral("Tarvik"));
        // The script leaves started.txt beside itself, which makes a start visible from outside.
        write(program, "#!/bin/sh\necho started > \"$(dirname \"$0\")/started.txt\"\n");
        // A newly written file is not executable, and the tool could not start it without this.
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        user = dir.filePath(QStringLiteral("data/users/admin"));
        backup = dir.filePath(QStringLiteral("backup"));
        write(user + QStringLiteral("/config.ini"), "old");
        // config.ini has other content in the user's folder, so its text tells whether it was
        // replaced. The upper-case ending of tours.XML checks that names match in either case, and
        // readme.txt is a file that must stay behind.
        write(backup + QStringLiteral("/config.ini"), "restored");
        write(backup + QStringLiteral("/tours.XML"), "<tours/>");
        write(backup + QStringLiteral("/maps/floor.bmp"), "bmp");
        write(backup + QStringLiteral("/readme.txt"), "not restored");
    }
    // Gives -1 after a crash or after 60 s. That limit is longer than the 30 s the tool itself may
    // wait for the restore lock.
    int run(const QStringList &args)
    {
        QProcess process;
        process.start(tool, args);
        if (!process.waitForFinished(60000))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    QString log() const { return QString::fromUtf8(contentOf(dir.filePath(QStringLiteral("data/restore.log")))); }

    QTemporaryDir dir;
    QString tool;
    QString user;
    QString backup;
    bool copied = false;
};

} // namespace

TEST(RestoreDataTest, RefusesWhatIsNotAUsersFolderOrAPlainProgramName)
{
    ToolFolder f;
    ASSERT_TRUE(f.copied);
    QDir().mkpath(f.dir.filePath(QStringLiteral("elsewhere")));
    // The tool compares resolved paths: data/users/../../elsewhere begins like a user's folder but
    // resolves to elsewhere. data/users itself lacks the further "/" and name, and nobody doesn't
    // exist, so it resolves to an empty path. The last three cases have a good folder and fail on
    // the program name alone.
    const struct
    {
        const char *user;      // relative to the application folder
        const char *appName;
    } cases[] = {
        {"elsewhere", "Tarvik"},
        {"data/users", "Tarvik"},
        {"data/users/../../elsewhere", "Tarvik"},
        {"data/users/nobody", "Tarvik"},
        {"data/users/admin", "../Tarvik"},
        {"data/users/admin", "bin/Tarvik"},
        {"data/users/admin", ".."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.user << ", " << c.appName);
        EXPECT_EQ(f.run({f.backup, f.dir.filePath(QLatin1String(c.user)), QLatin1String(c.appName)}), 3);
        EXPECT_EQ(contentOf(f.user + QStringLiteral("/config.ini")), QByteArray("old"));
        EXPECT_TRUE(f.log().contains(QLatin1String("refused: "))) << f.log().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(f.dir.filePath(QStringLiteral("started.txt"))));
    // A wrong number of arguments ends in main, before a Restore object exists, hence 2 and not 3.
    EXPECT_EQ(f.run({f.backup, f.user}), 2) << "three arguments or none";
}

TEST(RestoreDataTest, RestoresTheBackupsFilesAndStartsTheProgram)
{
    ToolFolder f;
    ASSERT_TRUE(f.copied);
    // The -wal and -shm files belong to logs.db and may go only once that database has been
    // replaced. The journal belongs to client.db, which the backup doesn't hold, so it must
    // survive every run.
    write(f.user + QStringLiteral("/logs.db"), "old database");
    write(f.user + QStringLiteral("/logs.db-wal"), "stale");
    write(f.user + QStringLiteral("/logs.db-shm"), "stale");
    write(f.user + QStringLiteral("/client.db-journal"), "not ours to touch");
    // Not a database of SQLite: the copy fails, and the tool says so.
    write(f.backup + QStringLiteral("/logs.db"), "no database");
    // One failed file doesn't stop the loop: the rest are still copied and the program is started,
    // but the exit code becomes 4.
    EXPECT_EQ(f.run({f.backup, f.user, QStringLiteral("Tarvik")}), 4);
    EXPECT_EQ(contentOf(f.user + QStringLiteral("/logs.db")), QByteArray("old database")) << "kept when its copy fails";
    // The old database is still in place, and its write-ahead log may hold changes not yet in the
    // main file, so removing it here could lose data.
    EXPECT_TRUE(QFileInfo::exists(f.user + QStringLiteral("/logs.db-wal")));
    EXPECT_EQ(contentOf(f.user + QStringLiteral("/config.ini")), QByteArray("restored")) << "the others are restored";
    EXPECT_TRUE(f.log().contains(QLatin1String("1 files not restored"))) << f.log().toStdString();

    // With the bad database gone nothing in the backup can fail. Deleting the user's config.ini as
    // well shows that a restore creates missing files and doesn't only replace existing ones.
    QFile::remove(f.backup + QStringLiteral("/logs.db"));
    QFile::remove(f.user + QStringLiteral("/config.ini"));
    EXPECT_EQ(f.run({f.backup, f.user, QStringLiteral("Tarvik")}), 0) << f.log().toStdString();
    EXPECT_EQ(contentOf(f.user + QStringLiteral("/config.ini")), QByteArray("restored"));
    EXPECT_EQ(contentOf(f.user + QStringLiteral("/tours.XML")), QByteArray("<tours/>"));
    EXPECT_EQ(contentOf(f.user + QStringLiteral("/maps/floor.bmp")), QByteArray("bmp"));
    EXPECT_FALSE(QFileInfo::exists(f.user + QStringLiteral("/readme.txt")));
    EXPECT_TRUE(QFileInfo::exists(f.user + QStringLiteral("/client.db-journal")));
    EXPECT_TRUE(f.log().contains(QLatin1String("started ") + f.dir.filePath(QStringLiteral("Tarvik"))));

    // A target that cannot be replaced: a folder in its place.
    QFile::remove(f.user + QStringLiteral("/tours.XML"));
    // The inner folder makes tours.XML a folder that is not empty, so it can't simply be removed
    // to make room for the file.
    QDir().mkpath(f.user + QStringLiteral("/tours.XML/kept"));
    EXPECT_EQ(f.run({f.backup, f.user, QStringLiteral("Tarvik")}), 4);
    EXPECT_TRUE(QFileInfo(f.user + QStringLiteral("/tours.XML/kept")).isDir());
}
