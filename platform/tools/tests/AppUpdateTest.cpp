// The update installer as the client starts it: a real process, real packages made with tar,
// descriptions from local files and from a loopback server.
#include "LoopbackHttpServer.h"
#include "TempAppFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

using tarvik::test::binDir;
using tarvik::test::TempAppFolder;

namespace {

// A file that can't be opened reads as empty, so comparing with non-empty content also proves that
// the file exists.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a fresh fixture, so the folder, config.ini and anything installed are not shared
// between tests. Tests first build a package, then describe it, then install: the description
// needs the finished package's hash.
class AppUpdate : public ::testing::Test
{
protected:
    // The first two files are ones that kNewFiles replaces. keep.txt is in no package, so it shows
    // that an install leaves other files alone.
    void SetUp() override
    {
        m_app.writeFile("Tarvik", "old program");
        m_app.writeFile("skin/default/style.ss", "old sheet");
        m_app.writeFile("keep.txt", "untouched");
    }

    // A package of the given files (relative name -> content) made with tar.
    QString makePackage(const QMap<QString, QByteArray> &files, const QString &name = "Tarvik-2.20.2.8.tar.gz")
    {
        // Without this, files left from an earlier package in the same test would be packed again.
        QDir(m_app.filePath("src")).removeRecursively();
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            m_app.writeFile("src/" + it.key(), it.value());
        const QString out = m_app.filePath("server/" + name);
        QDir().mkpath(m_app.filePath("server"));
        QProcess tar;
        // With -C and "." the entries are stored relative to src, as in ./skin/default/style.ss,
        // and so can be unpacked over an application folder.
        tar.start("tar", {"-czf", out, "-C", m_app.filePath("src"), "."});
        EXPECT_TRUE(tar.waitForFinished(30000));
        EXPECT_EQ(tar.exitCode(), 0);
        return out;
    }
    static QByteArray sha(const QString &file)
    {
        return QCryptographicHash::hash(readFile(file), QCryptographicHash::Sha256).toHex();
    }
    void describe(const QString &at, const QString &package, const QByteArray &hash)
    {
        // The text is kept in m_description because a test with a server must serve it itself,
        // after this call has filled it in.
        m_description = "version=2.20.2.8\npackage=" + package.toUtf8() + "\nsha256=" + hash + "\n";
        // A local description goes to server/update.txt whatever path is in at, so at can name a
        // file that doesn't exist.
        if (!at.startsWith("http"))
            m_app.writeFile("server/update.txt", m_description);
        // The settings reach config.ini when s is destroyed at the end of this method, before the
        // installer process is started.
        QSettings s(m_app.filePath("config.ini"), QSettings::IniFormat);
        s.setValue("Update/Url", at);
    }
    // Runs the installer while this thread's event loop keeps serving.
    int install(const QStringList &args)
    {
        QProcess p;
        // Blocking in waitForFinished would stop a LoopbackHttpServer living in this thread from
        // answering the installer. The event loop serves it until the process finishes or 120 s
        // have passed.
        QEventLoop loop;
        QObject::connect(&p, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        p.start(binDir() + "/AppUpdate", args);
        loop.exec();
        m_output = QString::fromUtf8(p.readAllStandardError());
        // -1 covers a process still running at the time limit and one that crashed, so neither can
        // pass for one of the installer's own exit codes.
        return p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    int install(const QString &location)
    {
        return install({location, m_app.filePath("updates") + "/", "Tarvik", m_app.path()});
    }
    // Holds when the old files are in place and no finished or partial download remains. A missing
    // updates folder lists as empty and passes too.
    void expectUntouched()
    {
        EXPECT_EQ(readFile(m_app.filePath("Tarvik")), "old program");
        EXPECT_EQ(readFile(m_app.filePath("skin/default/style.ss")), "old sheet");
        EXPECT_TRUE(QDir(m_app.filePath("updates")).entryList({"*.part", "*.tar.gz"}, QDir::Files).isEmpty());
    }

    TempAppFolder m_app;
    QByteArray m_description;
    QString m_output;
};

// Keys are paths relative to the application folder. Two replace files from SetUp; the catalogue
// is new, so it shows that an install also adds files.
const QMap<QString, QByteArray> kNewFiles = {{"Tarvik", "new program"}, {"skin/default/style.ss", "new sheet"},
                                             {"translations/English.qm", "catalogue"}};

} // namespace

TEST_F(AppUpdate, InstallsAVerifiedLocalPackage)
{
    const QString pkg = makePackage(kNewFiles);
    describe(m_app.filePath("server/update.txt"), pkg, sha(pkg));
    ASSERT_EQ(install(pkg), 0) << m_output.toStdString();
    EXPECT_EQ(readFile(m_app.filePath("Tarvik")), "new program");
    EXPECT_EQ(readFile(m_app.filePath("skin/default/style.ss")), "new sheet");
    EXPECT_EQ(readFile(m_app.filePath("translations/English.qm")), "catalogue");
    EXPECT_EQ(readFile(m_app.filePath("keep.txt")), "untouched");
    EXPECT_TRUE(readFile(m_app.filePath("updates/update.log")).contains("installed version 2.20.2.8"));
}

TEST_F(AppUpdate, InstallsOverHttpFromTheConfiguredHost)
{
    LoopbackHttpServer server;
    const QString pkg = makePackage(kNewFiles);
    server.serve("/pkg/Tarvik-2.20.2.8.tar.gz", readFile(pkg));
    // The port is chosen at run time, so both the description's address and the package's address
    // must come from the server object.
    describe(server.url("/update.txt"), server.url("/pkg/Tarvik-2.20.2.8.tar.gz"), sha(pkg));
    server.serve("/update.txt", m_description);
    ASSERT_EQ(install(server.url("/pkg/Tarvik-2.20.2.8.tar.gz")), 0) << m_output.toStdString();
    EXPECT_EQ(readFile(m_app.filePath("Tarvik")), "new program");
}

TEST_F(AppUpdate, RefusesAPackageWhoseHashDoesNotMatch)
{
    const QString pkg = makePackage(kNewFiles);
    // 64 digits is the length of a SHA-256 in hex, so it is the comparison with the package that
    // fails, not the form of the value.
    describe(m_app.filePath("server/update.txt"), pkg, QByteArray(64, '0'));
    EXPECT_EQ(install(pkg), 3) << m_output.toStdString();
    expectUntouched();
    EXPECT_TRUE(m_output.contains("SHA-256"));
}

TEST_F(AppUpdate, InstallsOnlyWhatTheDescriptionNames)
{
    LoopbackHttpServer server;
    const QString pkg = makePackage(kNewFiles);
    server.serve("/pkg/Tarvik.tar.gz", readFile(pkg));
    // Both paths serve the same bytes with the same hash, so only the location can be the reason
    // for refusing the second one.
    server.serve("/other.tar.gz", readFile(pkg));

    // A location the description does not name is never fetched.
    describe(server.url("/update.txt"), server.url("/pkg/Tarvik.tar.gz"), sha(pkg));
    server.serve("/update.txt", m_description);
    EXPECT_EQ(install(server.url("/other.tar.gz")), 3);
    EXPECT_FALSE(server.requests().contains("/other.tar.gz"));

    // A description naming another host is refused before anything is fetched from there.
    describe(server.url("/update.txt"), "http://127.0.0.2:9/Tarvik.tar.gz", sha(pkg));
    // describe has replaced m_description, and the server holds the earlier text until it is
    // stored again under the same path.
    server.serve("/update.txt", m_description);
    EXPECT_EQ(install("http://127.0.0.2:9/Tarvik.tar.gz"), 3);
    expectUntouched();
}

TEST_F(AppUpdate, RefusesPackagesHoldingLinks)
{
    // makePackage writes regular files only, so this package is built by hand. tar stores the
    // symbolic link as a link, and the hash is correct, which leaves the link itself as the reason
    // for exit code 3.
    m_app.writeFile("src/Tarvik", "new program");
    QDir().mkpath(m_app.filePath("src/skin/default"));
    ASSERT_TRUE(QFile::link("/etc/passwd", m_app.filePath("src/skin/default/style.ss")));
    QDir().mkpath(m_app.filePath("server"));
    const QString pkg = m_app.filePath("server/links.tar.gz");
    QProcess tar;
    tar.start("tar", {"-czf", pkg, "-C", m_app.filePath("src"), "."});
    ASSERT_TRUE(tar.waitForFinished(30000));
    describe(m_app.filePath("server/update.txt"), pkg, sha(pkg));
    EXPECT_EQ(install(pkg), 3) << m_output.toStdString();
    EXPECT_EQ(readFile(m_app.filePath("Tarvik")), "old program");
}

TEST_F(AppUpdate, BadCommandLinesAndMissingDescriptions)
{
    // The installer takes four arguments. Too few, or an empty location, end with 2, before any
    // package is looked at.
    EXPECT_EQ(install(QStringList{"only", "three", "args"}), 2);
    EXPECT_EQ(install(QStringList{"", m_app.filePath("updates"), "Tarvik", m_app.path()}), 2);
    const QString pkg = makePackage(kNewFiles);
    EXPECT_EQ(install(pkg), 3); // nothing configured
    // The settings now name none.txt, while describe wrote update.txt, which is removed as well. A
    // configured description that can't be read gives 4, unlike the 3 for none configured.
    describe(m_app.filePath("server/none.txt"), pkg, sha(pkg));
    QFile::remove(m_app.filePath("server/update.txt"));
    EXPECT_EQ(install(pkg), 4);
    expectUntouched();
}
