// The library's update check against real descriptions: local files and a loopback server.
#include "TulmoClient.h"

#include "LoopbackHttpServer.h"
#include "TempAppFolder.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <cstring>

using tarvik::test::TempAppFolder;

namespace {

// Has the form of a SHA-256 in hex but belongs to no real file; the check reads the description
// and does not fetch the package to compare.
const QByteArray kSha(64, 'a');

// The two notes lines are expected back as one text joined by a line break. extra comes after
// them, so a notes line passed there continues that text.
QByteArray description(const QString &version, const QString &package, const QByteArray &sha = kSha,
                       const QByteArray &extra = QByteArray())
{
    return "# test description\nversion=" + version.toUtf8() + "\npackage=" + package.toUtf8() + "\nsha256=" + sha
        + "\nnotes=Faster playback\nnotes=Fixes, and more\n" + extra;
}

struct Answer
{
    int result;
    tagTulmo_AppUpdateInfo info;
};

// The record works both ways: it carries the running version in and the described update out. It
// is zeroed first, so a field the library leaves alone reads as an empty string.
Answer check(const char *sent = "2.20.2.7")
{
    Answer a;
    std::memset(&a.info, 0, sizeof a.info);
    std::strcpy(a.info.version, sent);
    a.result = Tulmo_Client_CheckAppUpdate(&a.info);
    return a;
}

class UpdateCheck : public ::testing::Test
{
protected:
    // s writes config.ini when it is destroyed on return, so the settings are on disk before the
    // next check().
    void configure(const QString &location)
    {
        QSettings s(m_app.filePath("config.ini"), QSettings::IniFormat);
        s.setValue("Update/Url", location);
    }
    // Writes a local description and names it in the settings.
    void local(const QByteArray &text)
    {
        m_app.writeFile("update/description.txt", text);
        configure(m_app.filePath("update/description.txt"));
    }
    // No test here creates this file: the check judges the location as text.
    QString package() const { return m_app.filePath("update/Tarvik.tar.gz"); }

    TempAppFolder m_app;
};

} // namespace

TEST_F(UpdateCheck, NewerAndOlderVersions)
{
    struct Case { const char *version; int result; };
    const Case cases[] = {
        {"2.20.2.8", 1}, {"2.20.3.0", 1}, {"3.0.0.0", 1}, {"2.20.2.7.1", 1},
        {"2.20.2.7", 0}, {"2.20.2.6", 0}, {"1.99.9.9", 0},
    };
    for (const Case &c : cases) {
        local(description(c.version, package()));
        const Answer a = check();
        EXPECT_EQ(a.result, c.result) << c.version;
        // The record is filled in even when the result is 0, so a caller must go by the result and
        // not by a changed version.
        EXPECT_STREQ(a.info.version, c.version);
        EXPECT_EQ(QString::fromLocal8Bit(a.info.url), package());
        EXPECT_STREQ(a.info.notes, "Faster playback\nFixes, and more");
    }
    // The client's own odd version form (a first number of -1) compares as a number.
    local(description("0.0.0.1", package()));
    EXPECT_EQ(check("-1.20.0.0").result, 1);
}

TEST_F(UpdateCheck, NothingConfiguredMeansNothingNewer)
{
    const Answer a = check();
    // A missing setting is no error: the result is 0 and the sent version stays in the record.
    EXPECT_EQ(a.result, 0);
    EXPECT_STREQ(a.info.version, "2.20.2.7");
    EXPECT_EQ(Tulmo_Client_CheckAppUpdate(nullptr), Tulmo_Err_InvalidParam);
}

TEST_F(UpdateCheck, MalformedDescriptionsAreRefusedAndLeaveTheRecord)
{
    // In order: a hash too short, a hash with a letter outside hex, a version part that is no
    // number, an empty version, no package, and a line without "=".
    const QByteArray cases[] = {
        description("2.20.2.8", package(), "1234"),
        description("2.20.2.8", package(), QByteArray(64, 'g')),
        description("2.20.x.8", package()),
        description("", package()),
        "version=2.20.2.8\nsha256=" + kSha + "\n",
        "version=2.20.2.8\nthis line has no pair\n",
    };
    for (const QByteArray &text : cases) {
        local(text);
        const Answer a = check();
        EXPECT_EQ(a.result, Tulmo_Err_InvalidParam) << text.toStdString();
        // The version is still the one sent and the url is still empty, so a refused description
        // leaves nothing half filled in.
        EXPECT_STREQ(a.info.version, "2.20.2.7");
        EXPECT_STREQ(a.info.url, "");
    }
}

TEST_F(UpdateCheck, PackageLocationsAreLocalFilesOrTheConfiguredHost)
{
    LoopbackHttpServer server;
    struct Case { QString package; bool viaServer; int result; };
    const QString host = server.url("");
    // A description from the server may name a package on the same host, whatever the port and
    // with http or https. 127.0.0.1.example begins with the host's text, so comparing beginnings
    // would wrongly accept it. A local description may name local files only, with a full path.
    const Case cases[] = {
        {package(), false, 1},
        {"file://" + package(), false, 1},
        {host + "/pkg/Tarvik.tar.gz", true, 1},
        {"https://127.0.0.1/pkg/Tarvik.tar.gz", true, 1},
        {"http://127.0.0.2/pkg/Tarvik.tar.gz", true, Tulmo_Err_InvalidParam},
        {"http://127.0.0.1.example/pkg", true, Tulmo_Err_InvalidParam},
        {host + "/pkg/Tarvik.tar.gz", false, Tulmo_Err_InvalidParam}, // local description, remote package
        {"ftp://127.0.0.1/Tarvik.tar.gz", true, Tulmo_Err_InvalidParam},
        {"update/Tarvik.tar.gz", false, Tulmo_Err_InvalidParam},
        {"file://otherhost/Tarvik.tar.gz", false, Tulmo_Err_InvalidParam},
    };
    for (const Case &c : cases) {
        const QByteArray text = description("2.20.2.8", c.package);
        if (c.viaServer) {
            server.serve("/update.txt", text);
            // The server lives in this thread, so it can answer only if events are processed while
            // check() waits.
            configure(server.url("/update.txt"));
        } else {
            local(text);
        }
        EXPECT_EQ(check().result, c.result) << c.package.toStdString();
    }
    // The check only reads the description; it never fetches a package.
    for (const QString &path : server.requests())
        EXPECT_EQ(path, "/update.txt");
}

TEST_F(UpdateCheck, UnreachableDescriptionsReportTheServer)
{
    LoopbackHttpServer server;
    // A missing local file, a 404 answer, an address where this test serves nothing and an
    // unsupported scheme all give the same error, so callers can't tell them apart by the result.
    const QString cases[] = {
        m_app.filePath("update/none.txt"),
        server.url("/missing.txt"),
        "http://127.0.0.1:1/update.txt",
        "gopher://127.0.0.1/update.txt",
    };
    for (const QString &at : cases) {
        configure(at);
        EXPECT_EQ(check().result, Tulmo_Err_ConnectServer) << at.toStdString();
    }
}

TEST_F(UpdateCheck, SilentServerEndsInAnErrorNotAHang)
{
    LoopbackHttpServer server;
    // The connection is accepted and the request read, but no answer follows, so only a time limit
    // in the check can end the wait.
    server.setSilent(true);
    configure(server.url("/update.txt"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(check().result, Tulmo_Err_ConnectServer);
    EXPECT_LT(clock.elapsed(), 60000);
}

TEST_F(UpdateCheck, FieldsThatDoNotFitAreHandled)
{
    // A location too long for its field is an error and isn't cut, since a shortened path would
    // name another file. Notes are only text to show, so they may be cut.
    local(description("2.20.2.8", "/" + QString(140, 'p')));
    EXPECT_EQ(check().result, Tulmo_Err_TextTooLong);

    // The two standard notes take 15 bytes each and a line break after each, 32 in all. With 990 x
    // the two-byte letter starts at offset 1022, and a field of 1024 bytes has room for just one
    // more byte before the final zero.
    local(description("2.20.2.8", package(), kSha, "notes=" + QByteArray(990, 'x') + "\xc3\xa9" + QByteArray(100, 'y') + "\n"));
    const Answer a = check();
    EXPECT_EQ(a.result, 1);
    // Cut between characters: the two-byte letter that would straddle the end goes whole.
    EXPECT_EQ(std::strlen(a.info.notes), sizeof a.info.notes - 2);
    EXPECT_TRUE(QString::fromUtf8(a.info.notes).startsWith("Faster playback"));
    // Half a letter left at the end would decode to the replacement character.
    EXPECT_FALSE(QString::fromUtf8(a.info.notes).contains(QChar::ReplacementCharacter));
}
