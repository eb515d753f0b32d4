// The backup page (function 45): what Backup copies and how it replaces old copies, the
// recovery through the real restore tool, and the conversion's name rules and notices.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "ModalAnswerer.h"
#include "client/CBackupWidget.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "shell/CFuncWidgetManager.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ModalAnswerer;
using tarvik::test::answerFileDialog;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

// Calls the backup page's slots as an operator's clicks would, then checks the files on disk and
// the text of the last notice. SetUp logs in and fetches the page; the helpers pick, backup and
// recover prepare what a slot will ask for and then call it. The notice box, the modal answerer
// and the widget manager outlive a single test, so TearDown resets the answerer and the manager,
// and tests overwrite the notice before an action whose message could be mistaken for an earlier
// one. A file that cannot be opened reads as empty content here, the same as an empty file.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `statements` on a database of its own connection; the first query's single value, if any.
QString sql(const QString &path, const QStringList &statements)
{
    // addDatabase replaces a connection that has the same name, so each call takes a fresh one.
    const QString name = QUuid::createUuid().toString();
    QString value;
    {
        // The handle and its queries must be gone before removeDatabase, which otherwise warns
        // that the connection is still in use; hence the inner block.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            for (const QString &statement : statements) {
                QSqlQuery query(db);
                // CREATE and INSERT give no row, so next() is false and they leave the value
                // alone. A database that does not open, or a statement that fails, shows only as
                // an empty result.
                if (query.exec(statement) && query.next() && value.isEmpty())
                    value = query.value(0).toString();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

QStringList entries(const QString &folder)
{
    // Hidden names are listed too, so a leftover dot file makes a comparison fail. The sort is
    // case-sensitive: "Tours.XML" comes before "config.ini".
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

class BackupPageTest : public tarvik::test::FacadeTest
{
protected:
    // A failed ASSERT here keeps the test body from running, but TearDown still runs, so TearDown
    // must not rely on m_page.
    void SetUp() override
    {
        FacadeTest::SetUp();
        ASSERT_TRUE(loginAdmin());
        ModalAnswerer::instance().start();
        m_user = m_folder.filePath(QStringLiteral("data/users/admin"));
        QDir().mkpath(m_user);
        m_page = qobject_cast<CBackupWidget *>(CFuncWidgetManager::Instance()->getFuncWidget(FW_Backup));
        ASSERT_NE(m_page, nullptr) << "function 45 is the backup page";
        EXPECT_EQ(m_page->objectName(), QStringLiteral("MainWidget_CBackupWidget"));
        // Drops the text an earlier test may have left in the shared box.
        FancyMessageBox::showMessage(QString());
    }
    void TearDown() override
    {
        ModalAnswerer::instance().setDialogHandler(nullptr);
        ModalAnswerer::instance().resetAnswer();
        ModalAnswerer::instance().takeSeenTexts();
        // Clears a failure set up through TulmoTest_FailNext, so that it cannot reach the next
        // test.
        TulmoTest_FailNext(nullptr, 0);
        CFuncWidgetManager::Uninstance();
        FacadeTest::TearDown();
    }
    static QString notice() { return FancyMessageBox::Instance()->text(); }
    // The operator picks `path` in the folder picker of `pick`.
    void pick(void (CBackupWidget::*picker)(), const QString &path)
    {
        // The answer has to be ready first, because the slot opens the picker and returns only
        // after it closes.
        answerFileDialog(path);
        (m_page->*picker)();
    }
    // Returns the notice the export leaves, or "-" if it shows none. The placeholder is set after
    // the pick, so a refusal of the path is not mistaken for the export's result.
    QString backup(const QString &target)
    {
        pick(&CBackupWidget::onDevicesExportPathBtnClicked, target);
        FancyMessageBox::showMessage(QStringLiteral("-"));
        m_page->onDevicesExportClicked();
        return notice();
    }
    // Runs Recovery in the program's own event loop: its result, or 7 when the page kept running.
    int recover()
    {
        // The fallback dies with this call, so it cannot end a later loop.
        QObject fallback;
        // The click waits for a zero timer because exit() has no effect before exec() has started
        // the loop.
        QTimer::singleShot(0, m_page, [this, &fallback] {
            m_page->onDevicesImportClicked();
            // Queued only once the slot has returned, so it cannot cut short the question the slot
            // asks. If the page has not ended the loop by then, exec() returns 7; if it has quit,
            // exec() returns 0.
            QTimer::singleShot(0, &fallback, [] { QCoreApplication::exit(7); });
        });
        return QCoreApplication::exec();
    }
    // Makes the parent folders and replaces old content. The ASSERT leaves only this helper: the
    // calling test is marked as failed but goes on.
    void write(const QString &path, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // Null until SetUp has fetched the page, and again after a test has deleted it.
    CBackupWidget *m_page = nullptr;
    QString m_user;
};

TEST_F(BackupPageTest, BackupCopiesTheUsersDataFilesOnly)
{
    write(m_user + QStringLiteral("/config.ini"), "[Local]\nnew=1\n");
    sql(m_user + QStringLiteral("/logs.db"), {QStringLiteral("CREATE TABLE t(x)"), QStringLiteral("INSERT INTO t VALUES(42)")});
    write(m_user + QStringLiteral("/preview.xml"), "<preview/>");
    // The upper-case suffix shows that the match ignores case; the text file, the hidden file and
    // the one in a subfolder must all stay behind.
    write(m_user + QStringLiteral("/Tours.XML"), "<tours/>");
    write(m_user + QStringLiteral("/notes.txt"), "no");
    write(m_user + QStringLiteral("/.hidden.ini"), "no");
    write(m_user + QStringLiteral("/sub/inner.ini"), "no");
    const QString target = m_folder.filePath(QStringLiteral("copy"));
    write(target + QStringLiteral("/config.ini"), "old");

    EXPECT_EQ(backup(target), QStringLiteral("Backup data succeed"));
    EXPECT_EQ(entries(target), (QStringList{"Tours.XML", "config.ini", "logs.db", "maps", "preview.xml"}));
    EXPECT_EQ(contentOf(target + QStringLiteral("/config.ini")), QByteArray("[Local]\nnew=1\n")) << "replaced";
    EXPECT_EQ(sql(target + QStringLiteral("/logs.db"), {QStringLiteral("SELECT x FROM t")}), QStringLiteral("42"));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/maps")).isDir()) << "made even without maps to copy";
    EXPECT_TRUE(entries(target + QStringLiteral("/maps")).isEmpty());

    // The second backup goes into a target that is already filled. From maps only the pictures are
    // expected, again whatever the case of their suffix.
    write(m_user + QStringLiteral("/maps/floor.PNG"), "png");
    write(m_user + QStringLiteral("/maps/plan.jpg"), "jpg");
    write(m_user + QStringLiteral("/maps/readme.txt"), "no");
    EXPECT_EQ(backup(target), QStringLiteral("Backup data succeed"));
    EXPECT_EQ(entries(target + QStringLiteral("/maps")), (QStringList{"floor.PNG", "plan.jpg"}));
}

TEST_F(BackupPageTest, PickedPathsAreChecked)
{
    QDir().mkpath(m_folder.filePath(QStringLiteral("copy")));
    write(m_folder.filePath(QStringLiteral("rec/cam1.h264")), "h264");
    // Writing this file also creates the "it's" folder that the folder pickers are given, so the
    // refused paths exist and the quote is what sets them apart.
    write(m_folder.filePath(QStringLiteral("it's/cam2.h264")), "h264");
    const struct
    {
        // Each row ties a picker slot to the field it fills, so one loop can check all four.
        void (CBackupWidget::*picker)();
        QLineEdit *(CBackupWidget::*field)() const;
        const char *good;
        const char *quoted;
    } pickers[] = {
        {&CBackupWidget::onDevicesExportPathBtnClicked, &CBackupWidget::backupPath, "copy", "it's"},
        {&CBackupWidget::onDevicesImportPathBtnClicked, &CBackupWidget::recoveryPath, "copy", "it's"},
        {&CBackupWidget::onbtnAviBrowseClicked, &CBackupWidget::aviPath, "copy", "it's"},
        {&CBackupWidget::onbtnH264BackClicked, &CBackupWidget::recordFile, "rec/cam1.h264", "it's/cam2.h264"},
    };
    for (const auto &p : pickers) {
        SCOPED_TRACE(p.good);
        QLineEdit *field = (m_page->*p.field)();
        const QString target = m_folder.filePath(QLatin1String(p.good));
        EXPECT_FALSE(field->isEnabled()) << "only the picker fills it";
        pick(p.picker, target);
        EXPECT_EQ(field->text(), target);
        // The order matters: the good pick gives the field a known text, the refused one must
        // leave it, and the cancelled one must clear it.
        pick(p.picker, m_folder.filePath(QLatin1String(p.quoted)));
        EXPECT_EQ(notice(), QStringLiteral("path name can't contains American single quotes!"));
        EXPECT_EQ(field->text(), target) << "a refused path leaves the field";
        // An empty path is what a file dialog returns when it is cancelled.
        pick(p.picker, QString());
        EXPECT_EQ(field->text(), QString()) << "a cancelled picker empties it";
    }
    // The loop's last picks left every field empty, so export and import both lack a path.
    m_page->onDevicesExportClicked();
    EXPECT_EQ(notice(), QStringLiteral("please select file path"));
    // Both slots give the same text; without the placeholder the second check would pass on the
    // first one's notice.
    FancyMessageBox::showMessage(QStringLiteral("-"));
    m_page->onDevicesImportClicked();
    EXPECT_EQ(notice(), QStringLiteral("please select file path"));
}

TEST_F(BackupPageTest, ACopyThatCannotReplaceItsTargetKeepsTheOldOneAndIsReported)
{
    write(m_user + QStringLiteral("/config.ini"), "new");
    write(m_user + QStringLiteral("/preview.xml"), "<new/>");
    const QString target = m_folder.filePath(QStringLiteral("copy"));
    // A folder where the copy must go: no write replaces it, as root or not.
    write(target + QStringLiteral("/config.ini/kept"), "old");
    // With the log store's logs.db, three files.
    EXPECT_EQ(backup(target), QStringLiteral("Backup data failed: 1 of 3 files could not be copied"));
    EXPECT_EQ(contentOf(target + QStringLiteral("/config.ini/kept")), QByteArray("old"));
    EXPECT_EQ(contentOf(target + QStringLiteral("/preview.xml")), QByteArray("<new/>")) << "the others are copied";
    // As entries() lists hidden names, a temporary file with a leading dot would show up here as
    // well.
    EXPECT_EQ(entries(target), (QStringList{"config.ini", "logs.db", "maps", "preview.xml"}))
        << "no temporary file is left";
}

TEST_F(BackupPageTest, ALogDatabaseBackedUpWhileWrittenIsWhole)
{
    const QString logs = m_user + QStringLiteral("/logs.db");
    // In WAL mode recent commits can sit in a separate file beside logs.db, so a plain copy of
    // logs.db alone could miss them or catch a half-finished state.
    sql(logs, {QStringLiteral("PRAGMA journal_mode=WAL"),
               QStringLiteral("CREATE TABLE operateLogInfo(id INTEGER PRIMARY KEY, text TEXT)")});
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    // Qt allows a connection to be used only in the thread that created it, so the writer opens,
    // uses and removes its own.
    std::thread writer([&] {
        const QString name = QStringLiteral("writer");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(logs);
            // Lets the writer wait up to ten seconds for a lock, where it would otherwise fail at
            // once when the backup holds the database.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            if (db.open()) {
                QSqlQuery insert(db);
                insert.prepare(QStringLiteral("INSERT INTO operateLogInfo(text) VALUES(?)"));
                while (!stop) {
                    // Each commit carries 50 rows of 200 characters, about 10,000 characters,
                    // which keeps the file changing while it is being copied.
                    db.transaction();
                    for (int i = 0; i < 50; ++i) {
                        insert.addBindValue(QString(200, QLatin1Char('x')));
                        insert.exec();
                    }
                    db.commit();
                    ++written;
                }
            }
        }
        QSqlDatabase::removeDatabase(name);
    });
    // Backups start only after at least six commits, so there are rows to find in the copy.
    ASSERT_TRUE(waitFor([&] { return written > 5; }));
    const QString target = m_folder.filePath(QStringLiteral("copy"));
    QDir().mkpath(target);
    // Later rounds also replace the copy made by the round before, with the writer still busy.
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(backup(target), QStringLiteral("Backup data succeed"));
    // Must come before join(), as the writer's loop ends only on this flag.
    stop = true;
    writer.join();
    EXPECT_EQ(sql(target + QStringLiteral("/logs.db"), {QStringLiteral("PRAGMA integrity_check")}), QStringLiteral("ok"));
    EXPECT_NE(sql(target + QStringLiteral("/logs.db"), {QStringLiteral("SELECT count(*) FROM operateLogInfo")}),
              QStringLiteral("0"));
}

TEST_F(BackupPageTest, RecoveryAnsweredNoChangesNothing)
{
    const QString source = m_folder.filePath(QStringLiteral("copy"));
    write(source + QStringLiteral("/config.ini"), "restored");
    pick(&CBackupWidget::onDevicesImportPathBtnClicked, source);
    // Set before recover(), because the question is asked inside the slot.
    ModalAnswerer::instance().setAnswerText(QStringLiteral("No"));
    EXPECT_EQ(recover(), 7) << "the client keeps running";
    EXPECT_TRUE(ModalAnswerer::instance().takeSeenTexts().join(QLatin1Char('\n')).contains(
        QStringLiteral("Recovery data need reboot the application, do you reboot application now?")));
    // This test puts no config.ini in the user's folder, so one found here could only have come
    // from the copy.
    EXPECT_FALSE(QFileInfo::exists(m_user + QStringLiteral("/config.ini")));
    EXPECT_FALSE(QFileInfo::exists(m_user + QLatin1Char('/') + CBackupWidget::restoreLockName()));
}

TEST_F(BackupPageTest, RecoveryWithoutTheToolSaysSoAndKeepsRunning)
{
    const QString source = m_folder.filePath(QStringLiteral("copy"));
    // An empty folder is enough: the run is expected to stop at starting the tool, which this test
    // never puts into m_folder.
    QDir().mkpath(source);
    pick(&CBackupWidget::onDevicesImportPathBtnClicked, source);
    ModalAnswerer::instance().setAnswerText(QStringLiteral("Yes"));
    EXPECT_EQ(recover(), 7);
    EXPECT_EQ(notice(), QStringLiteral("The restore tool could not be started: nothing was restored"));
    EXPECT_FALSE(QFileInfo::exists(m_user + QLatin1Char('/') + CBackupWidget::restoreLockName()));
}

TEST_F(BackupPageTest, ConversionNamesAndNotices)
{
    const QString out = m_folder.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    // All four files exist, so each refusal comes from the name or the folder and not from a
    // missing recording.
    for (const char *name : {"rec/CAM1.H264", "rec/cam1.mp4", "rec/cam1.h264", "rec/cam1.h265"})
        write(m_folder.filePath(QLatin1String(name)), "stream");
    const struct
    {
        // The first two rows pair a bad name with a usable folder, the last two a good name with a
        // missing one. CAM1.H264 is refused for its capitals alone, so the suffix check here is
        // case-sensitive, unlike the backup's.
        const char *file;       // relative to the application folder
        const char *folder;     // relative to the application folder; null: none picked
        const char *notice;
    } cases[] = {
        {"rec/CAM1.H264", "out", "Please select record file format in h264 or h265"},
        {"rec/cam1.mp4", "out", "Please select record file format in h264 or h265"},
        {"rec/cam1.h264", nullptr, "please select file path"},
        {"rec/cam1.h265", "gone", "Directory does not exist"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        answerFileDialog(m_folder.filePath(QLatin1String(c.file)));
        m_page->onbtnH264BackClicked();
        // A null folder becomes an empty path, which counts as a cancelled picker and clears the
        // "out" left by the row before.
        const QString folder = c.folder ? m_folder.filePath(QLatin1String(c.folder)) : QString();
        // "gone" must exist while it is picked; it is removed afterwards, so that the convert step
        // is what finds it missing.
        if (c.folder)
            QDir().mkpath(folder);
        answerFileDialog(folder);
        m_page->onbtnAviBrowseClicked();
        // A folder removed after it was picked.
        if (c.folder && QLatin1String(c.folder) == QLatin1String("gone"))
            QDir(folder).removeRecursively();
        FancyMessageBox::showMessage(QStringLiteral("-"));
        m_page->onbtnConvertClicked();
        EXPECT_EQ(notice(), QLatin1String(c.notice));
    }

    // A conversion our TulmoClient refuses is said to have failed, with its reason.
    answerFileDialog(m_folder.filePath(QStringLiteral("rec/cam1.h264")));
    m_page->onbtnH264BackClicked();
    answerFileDialog(out);
    m_page->onbtnAviBrowseClicked();
    // Makes the next call of this function fail with -1, which the page is expected to turn into
    // the "Invalid Param" at the end of its notice.
    TulmoTest_FailNext("Tulmo_Client_ChangedRecordFormatFromH264ToAVI", -1);
    m_page->onbtnConvertClicked();
    EXPECT_EQ(notice(), QStringLiteral("Convert failed Invalid Param"));

    // One notice per finished report.
    for (int report = 0; report < 2; ++report) {
        // Without the reset, the first report's text would satisfy the second wait.
        FancyMessageBox::showMessage(QStringLiteral("-"));
        // Raised on the facade directly, so no conversion has to run.
        emit m_facade->emitConverSuccess();
        EXPECT_TRUE(waitFor([&] { return notice() == QLatin1String("Convert finish"); })) << "report " << report;
    }
}

// The program's event loop, once ended, lets no dialog run again in this process: this test
// comes last.
TEST_F(BackupPageTest, RecoveryEndsTheClientAndTheToolRestoresAfterIt)
{
    // With the tool in m_folder, "Yes" leads to a real restore instead of the notice that it could
    // not be started.
    ASSERT_TRUE(QFile::copy(tarvik::test::binDir() + QStringLiteral("/RestoreData"),
                            m_folder.filePath(QStringLiteral("RestoreData"))));
    write(m_folder.filePath(QStringLiteral("version.txt")), "[info]\nappname=Tarvik\nversion=V1.0.0.0.0\n");
    // The program the tool starts again: a stand-in that says it ran.
    const QString program = m_folder.filePath(QStringLiteral("Tarvik"));
    // The script finds its own folder through $0, so started.txt lands beside it whatever the
    // working directory is.
    write(program, "#!/bin/sh\necho started > \"$(dirname \"$0\")/started.txt\"\n");
    // write() makes an ordinary file; without the owner's execute bit it could not be started.
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    const QString source = m_folder.filePath(QStringLiteral("copy"));
    write(source + QStringLiteral("/config.ini"), "restored");
    write(source + QStringLiteral("/maps/floor.png"), "png");
    write(source + QStringLiteral("/notes.txt"), "not restored");
    sql(source + QStringLiteral("/logs.db"), {QStringLiteral("CREATE TABLE t(x)"), QStringLiteral("INSERT INTO t VALUES(7)")});
    write(m_user + QStringLiteral("/config.ini"), "old");
    // SQLite looks for a rollback journal by the database's name, so one that belonged to the old
    // logs.db must not stay beside the restored one.
    write(m_user + QStringLiteral("/logs.db-journal"), "stale");

    pick(&CBackupWidget::onDevicesImportPathBtnClicked, source);
    ModalAnswerer::instance().setAnswerText(QStringLiteral("Yes"));
    // 0 means the page ended the loop itself; 7 would mean that it kept running. The checks below
    // make sense only after such an end, hence the ASSERT.
    ASSERT_EQ(recover(), 0) << "the client ends as at any exit";
    // The tool waits while this client still holds the user's folder: until its pages go, as
    // they go when the process ends.
    EXPECT_EQ(contentOf(m_user + QStringLiteral("/config.ini")), QByteArray("old"));
    delete m_page;
    // Keeps the fixture from holding a pointer to a deleted page.
    m_page = nullptr;

    const QString log = m_folder.filePath(QStringLiteral("data/restore.log"));
    // The tool is a process of its own, so its log is polled for up to 40 seconds. The file checks
    // below do not wait: they count on this line being written after the files are in place.
    ASSERT_TRUE(waitFor([&] { return contentOf(log).contains("restored\n"); }, 40000)) << contentOf(log).constData();
    EXPECT_EQ(contentOf(m_user + QStringLiteral("/config.ini")), QByteArray("restored"));
    EXPECT_EQ(contentOf(m_user + QStringLiteral("/maps/floor.png")), QByteArray("png"));
    EXPECT_FALSE(QFileInfo::exists(m_user + QStringLiteral("/notes.txt")));
    EXPECT_FALSE(QFileInfo::exists(m_user + QStringLiteral("/logs.db-journal"))) << "the old journal goes";
    // The 7 was stored only in the copy, so reading it here proves that the database came across
    // and still opens.
    EXPECT_EQ(sql(m_user + QStringLiteral("/logs.db"), {QStringLiteral("SELECT x FROM t")}), QStringLiteral("7"));
    // Starting the program is a further step in another process, so it gets a wait of its own.
    EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(m_folder.filePath(QStringLiteral("started.txt"))); }, 20000))
        << "the program was started again";
}
