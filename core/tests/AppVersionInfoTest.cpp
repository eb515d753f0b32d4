#include "core/CAppVersionInfo.h"
#include "core/CMainIni.h"

#include "TempAppFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTextCodec>
#include <QThread>

#include <gtest/gtest.h>

using tarvik::test::TempAppFolder;

namespace {

class AppVersion : public ::testing::Test
{
protected:
    void versionFile(const QByteArray &version, bool updatable = true, const QByteArray &extra = QByteArray())
    {
        m_app.writeFile("version.txt", "[info]\nappname=Tarvik\nversion=" + version + "\nupdatable="
                                           + (updatable ? "true" : "false") + "\n" + extra);
    }
    // A local update description offering the given version.
    void offer(const QByteArray &version)
    {
        m_app.writeFile("update/Tarvik.tar.gz", "package");
        m_app.writeFile("update/description.txt", "version=" + version + "\npackage=" + m_app.filePath("update/Tarvik.tar.gz").toUtf8()
                                                      + "\nsha256=" + QByteArray(64, 'b') + "\nnotes=Better tours\n");
        QSettings s(m_app.filePath("config.ini"), QSettings::IniFormat);
        s.setValue("Update/Url", m_app.filePath("update/description.txt"));
    }

    TempAppFolder m_app;
};

template <class Pred>
bool waitFor(Pred done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return done();
}

} // namespace

TEST_F(AppVersion, VersionFileFillsTheRecords)
{
    struct Case { const char *version; quint32 n[5]; };
    const Case cases[] = {
        {"V3.1.2.7.9", {3, 1, 2, 7, 9}},
        {"3.1.2.7.9", {3, 1, 2, 7, 9}},
        {"V3.1.x.7.9.4", {3, 1, 0, 7, 9}},
        {"3.1.2.7", {0, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        versionFile(c.version);
        CAppVersionInfo info;
        EXPECT_TRUE(info.hasVersionInfo());
        EXPECT_EQ(info.versionInfo().strVersion, c.version);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(info.versionInfo().nVersion[i], c.n[i]) << c.version << " part " << i;
    }

    const QByteArray gbName = QTextCodec::codecForName("GB2312")->fromUnicode(QString::fromUtf8("监控客户端"));
    m_app.writeFile("version.txt", "[info]\nappname=" + gbName + "\nversion=V1.0.0.0.0\nreleasedate=20240305\n"
                                   "email=ops@example.invalid\nhomepage=http://127.0.0.1/\n"
                                   "whatsnew=Faster, smaller, better\ntechSupport=Call us\n"
                                   "[RecordPlanInfo]\nappname=Planner\nversion=V2.0.1.0.3\nupdatable=true\n");
    CAppVersionInfo info;
    EXPECT_EQ(info.versionInfo().strAppName, QString::fromUtf8("监控客户端"));
    EXPECT_EQ(info.versionInfo().dtReleaseDate.date(), QDate(2024, 3, 5));
    EXPECT_EQ(info.versionInfo().strWhatsNew, "Faster, smaller, better");
    EXPECT_EQ(info.versionInfo().strTechSupport, "Call us");
    EXPECT_EQ(info.versionInfo().strEmail, "ops@example.invalid");
    EXPECT_FALSE(info.versionInfo().bUpdatable);
    EXPECT_EQ(info.recordPlanVersionInfo().strAppName, "Planner");
    EXPECT_EQ(info.recordPlanVersionInfo().nVersion[4], 3u);
    EXPECT_TRUE(info.recordPlanVersionInfo().bUpdatable);
}

TEST_F(AppVersion, NoVersionFile)
{
    CAppVersionInfo info;
    EXPECT_FALSE(info.hasVersionInfo());
    EXPECT_TRUE(info.versionInfo().strAppName.isEmpty());
    EXPECT_FALSE(info.versionInfo().bUpdatable);
}

TEST_F(AppVersion, CheckAgainstNewerAndOlderVersions)
{
    // V3.1.2.7.9 asks with 2.20.2.7.
    struct Case { const char *offered; bool newer; const char *newest; };
    const Case cases[] = {
        {"2.20.2.8", true, "V3.20.2.8"},
        {"2.20.3.1", true, "V3.20.3.1"},
        {"2.20.2.7", false, "V3.20.2.7"},
        {"2.20.1.9", false, "V3.20.1.9"},
    };
    versionFile("V3.1.2.7.9");
    for (const Case &c : cases) {
        offer(c.offered);
        CAppVersionInfo info;
        EXPECT_EQ(info.checkAppUpdate(), c.newer) << c.offered;
        const sVersionInfo newest = info.newestVersionInfo();
        EXPECT_EQ(newest.strVersion, c.newest);
        EXPECT_EQ(newest.strDownloadUrl, m_app.filePath("update/Tarvik.tar.gz"));
        EXPECT_EQ(newest.strWhatsNew, "Better tours");
    }
    // Fewer than five parts: the check asks with -1.20.0.0.
    versionFile("3.1.2.7");
    offer("0.0.0.1");
    CAppVersionInfo shortVersion;
    EXPECT_TRUE(shortVersion.checkAppUpdate());
    EXPECT_EQ(shortVersion.newestVersionInfo().strVersion, "V0.20.0.1");

    // A failed check still rebuilds the newest record, from what the library left.
    QSettings(m_app.filePath("config.ini"), QSettings::IniFormat).setValue("Update/Url", m_app.filePath("none.txt"));
    EXPECT_FALSE(shortVersion.checkAppUpdate());
    EXPECT_EQ(shortVersion.newestVersionInfo().strVersion, "V0.20.0.0");
}

TEST_F(AppVersion, StartUpdateAppRunsTheInstallerOnceAfterAnUpdateWasFound)
{
    // A stand-in installer that records its command line.
    m_app.writeFile("AppUpdate", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$4/installer-args.txt\"\n");
    QFile::setPermissions(m_app.filePath("AppUpdate"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    versionFile("V3.1.2.7.9");
    offer("2.20.2.9");

    CAppVersionInfo info;
    QSignalSpy spy(&info, &CAppVersionInfo::appUpdated);
    EXPECT_FALSE(info.startUpdateApp()); // nothing found yet
    EXPECT_EQ(spy.count(), 0);

    ASSERT_TRUE(info.checkAppUpdate());
    EXPECT_TRUE(info.startUpdateApp());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.at(0).at(0).toBool());
    ASSERT_TRUE(waitFor([&] { return QFile::exists(m_app.filePath("installer-args.txt")); }, 20000));
    QFile args(m_app.filePath("installer-args.txt"));
    ASSERT_TRUE(waitFor([&] { return args.size() > 0; }, 20000));
    args.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], m_app.filePath("update/Tarvik.tar.gz"));
    EXPECT_EQ(lines[1], m_app.path() + "/updates/");
    EXPECT_EQ(lines[2], QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(lines[3], m_app.path());
    EXPECT_TRUE(QFileInfo(m_app.filePath("updates")).isDir());

    EXPECT_FALSE(info.startUpdateApp()); // the flag was cleared
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(AppVersion, InstallerThatCannotStartStillEndsTheChecks)
{
    versionFile("V3.1.2.7.9");
    offer("2.20.2.9");
    CAppVersionInfo info;
    QSignalSpy spy(&info, &CAppVersionInfo::appUpdated);
    ASSERT_TRUE(info.checkAppUpdate());
    EXPECT_FALSE(info.startUpdateApp()); // no installer in this folder
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(info.startUpdateApp());
}

TEST_F(AppVersion, CheckerAnnouncesAnUpdateOnlyWhenTheFileAllowsIt)
{
    offer("2.20.2.9");
    for (bool updatable : {true, false}) {
        versionFile("V3.1.2.7.9", updatable);
        CAppVersionInfo info;
        QSignalSpy spy(&info, &CAppVersionInfo::appUpdated);
        CAppVersionInfo::s_nCheckStep = 5990; // the first check comes about a second after the start
        info.start();
        ASSERT_TRUE(waitFor([&] { return !info.newestVersionInfo().strVersion.isEmpty(); }, 30000)) << updatable;
        waitFor([&] { return spy.count() > 0; }, updatable ? 10000 : 300);
        EXPECT_EQ(spy.count(), updatable ? 1 : 0);
        if (updatable)
            EXPECT_TRUE(spy.at(0).at(0).toBool());
        QElapsedTimer clock;
        clock.start();
        info.stopChecking();
        EXPECT_TRUE(info.isFinished());
        EXPECT_LT(clock.elapsed(), 5000); // the wait between steps is interruptible
    }
}
