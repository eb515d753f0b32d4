// Our record-plan runner for real, over a simulated recorder on loopback: started from the record
// plan page it records a planned channel into files Strevo reads, cuts them by the packet time,
// records an alarm period's channel on a device alarm and stops on the page's request; started
// with a wrong password or for a user without the record right it says so and records nothing.
// The password never shows in its command line or environment.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTabWidget>
#include <QToolButton>
#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include "MediaChecks.h"
#include "RecordPlanStatus.h"
#include "StrevoParser.h"
#include "client/CRecordPlanWidget.h"
#include "devconfig/tests/ConfigFixture.h"
#include "facade/tests/FacadeFixture.h"
#include "shell/CFuncWidgetManager.h"

using tarvik::test::filesBelow;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

const char kUser[] = "planner";
const char kPassword[] = "Run#Pl4n secret";
const char kViewer[] = "viewer";
const char kViewerPassword[] = "V1ew only";
constexpr int RecordRight = 1 << 9;

// Video frames Strevo's parser finds in a private-format file; the first one must be a key frame.
int parsedVideoFrames(const QString &path, bool *startsWithKey)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = file.readAll();
    void *parser = H264_PARSER_Create(0);
    int frames = 0;
    *startsWithKey = false;
    for (int at = 0; at < data.size(); at += STREVO_PARSER_MAX_BLOCK) {
        const int n = std::min(int(STREVO_PARSER_MAX_BLOCK), int(data.size()) - at);
        if (H264_PARSER_InputData(parser, reinterpret_cast<const unsigned char *>(data.constData()) + at, n) != 0)
            break;
        while (H264_FRAME_INFO *frame = H264_PARSER_GetNextFrame(parser)) {
            if (frame->frameType != STREVO_FRAME_VIDEO || frame->payloadLength == 0)
                continue;
            if (frames++ == 0)
                *startsWithKey = frame->subType == 0;
        }
    }
    const bool privateFormat = H264_PARSER_GetStreamType(parser) == STREVO_STREAM_PRIVATE;
    H264_PARSER_Destroy(parser);
    return privateFormat ? frames : -2;
}

QByteArray procFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gone, or a zombie no one has collected yet.
bool processEnded(qint64 pid)
{
    const QByteArray stat = procFile(pid, "stat");
    if (stat.isEmpty())
        return true;
    const int close = stat.lastIndexOf(')');
    return close > 0 && stat.size() > close + 2 && stat[close + 2] == 'Z';
}

class RecordPlanRunnerTest : public tarvik::test::ConfigTest
{
protected:
    void SetUp() override
    {
        m_volumes = m_folder.filePath(QStringLiteral("volumes"));
        m_moreConfig = "[Record]\nVolumeRoot=" + m_volumes.toUtf8() + "\n";
        ConfigTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(m_volumes + QStringLiteral("/disk1")));
        ASSERT_GT(Tulmo_Client_AddUser(kUser, kPassword, 0x3ff), 0);
        ASSERT_GT(Tulmo_Client_AddUser(kViewer, kViewerPassword, 0x3ff & ~RecordRight), 0);
        for (const char *user : {kUser, kViewer}) {
            const QString folder = m_folder.filePath(QStringLiteral("data/users/") + QLatin1String(user));
            QDir().mkpath(folder);
            QSettings s(folder + QStringLiteral("/config.ini"), QSettings::IniFormat);
            s.setValue(QStringLiteral("RecordPlan/DiskNo"), QStringLiteral("disk1"));
            s.setValue(QStringLiteral("RecordPlan/DiskReserveSpace"), 0);
            s.setValue(QStringLiteral("RecordPlan/FilePacketTime"), 1);
            s.setValue(QStringLiteral("RecordPlan/AlarmRecordDelayTime"), 2);
        }
        ASSERT_GT(m_facade->userLogin(QLatin1String(kUser), QLatin1String(kPassword), 0, QString()), 0);
        // The runner in the application folder, as it is installed.
        ASSERT_TRUE(QFile::copy(tarvik::test::binDir() + QStringLiteral("/RecordPlan"), CRecordPlanWidget::runnerProgram()));
    }
    void TearDown() override
    {
        // A runner left over is asked to stop, then ended.
        if (m_pid > 0 && !processEnded(m_pid)) {
            setStatus(7);
            if (!waitFor([&] { return processEnded(m_pid); }, 10000))
                ::kill(pid_t(m_pid), SIGKILL);
        }
        CFuncWidgetManager::Uninstance();
        ConfigTest::TearDown();
    }
    QString settingsFile() const { return m_folder.filePath(QStringLiteral("config.ini")); }
    int status() const
    {
        return tarvik::readRunStatus(settingsFile());
    }
    void setStatus(int value)
    {
        QSettings s(settingsFile(), QSettings::IniFormat);
        s.setValue(QLatin1String(tarvik::RunStatusKey), value);
    }
    // Follows the status until `last`, noting each value seen; false when it never came.
    bool statusesUntil(int last, QList<int> *seen, int timeoutMs = 30000)
    {
        return waitFor(
            [&] {
                const int now = status();
                if (seen->isEmpty() || seen->last() != now)
                    seen->append(now);
                return now == last;
            },
            timeoutMs);
    }
    // The runner's process, by the lock it holds.
    qint64 runnerPid()
    {
        qint64 pid = 0;
        QString host, app;
        QLockFile lock(m_folder.filePath(QStringLiteral("RecordPlan.lock")));
        waitFor([&] { return lock.getLockInfo(&pid, &host, &app) && pid > 0; }, 10000);
        return pid;
    }
    // Starts the runner as the page would, with this line on its input; the first process's exit code.
    int startRunner(const char *user, const QByteArray &line)
    {
        QProcess first;
        first.start(CRecordPlanWidget::runnerProgram(), {QLatin1String(user)});
        if (!first.waitForStarted(10000))
            return -1;
        first.write(line + '\n');
        first.closeWriteChannel();
        if (!first.waitForFinished(20000))
            return -2;
        m_pid = runnerPid();
        return first.exitCode();
    }
    void planChannel(long slot, long device, int channel, int kinds)
    {
        tagTulmo_RecordPlanDevice record;
        std::memset(&record, 0, sizeof record);
        record.slot = slot;
        record.deviceId = device;
        std::strcpy(record.deviceName, "recorder 1");
        record.channel = channel;
        record.stream = 1;
        std::strcpy(record.channelName, "CAM");
        ASSERT_GT(Tulmo_Client_AddRecordPlanDevice(record), 0);
        tagTulmo_RecordPlanTime week;
        std::memset(&week, 0, sizeof week);
        week.deviceId = device;
        week.channel = channel;
        for (auto &day : week.days)
            day.periods[0] = {kinds, 0, 86399};
        ASSERT_GT(Tulmo_Client_AddRecordPlanTime(&week), 0);
    }
    QStringList recordings(long device, int channel) const
    {
        QStringList files = filesBelow(m_volumes + QStringLiteral("/disk1/RecordPlan/%1_%2").arg(device).arg(channel));
        files.sort();
        return files;
    }
    QStringList allRecordings() const { return filesBelow(m_volumes); }
    QByteArray runnerLog() const
    {
        QFile file(m_folder.filePath(QStringLiteral("RecordPlan.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QList<int> loggedStatuses() const
    {
        QList<int> codes;
        for (const QByteArray &line : runnerLog().split('\n')) {
            const int at = line.indexOf("RecordPlan: status ");
            if (at >= 0)
                codes << line.mid(at + 19).trimmed().toInt();
        }
        return codes;
    }

    QString m_volumes;
    qint64 m_pid = 0;
};

TEST_F(RecordPlanRunnerTest, StartedFromThePageItRecordsThePlanAndStopsOnRequest)
{
    startDevsim(1, 2);
    const long device = m_devices[0];
    planChannel(1, device, 0, 4);   // Normal all day
    planChannel(2, device, 1, 1);   // Alarm all day
    setStatus(0);
    auto *page = qobject_cast<CRecordPlanWidget *>(CFuncWidgetManager::Instance()->getFuncWidget(FW_RecordPlan));
    ASSERT_NE(page, nullptr);
    page->show();
    ASSERT_TRUE(waitFor([&] { return page->runStateLabel()->text() == QStringLiteral("Run status is not started"); }));

    page->runSwitch()->click();
    QList<int> seen;
    ASSERT_TRUE(statusesUntil(5, &seen)) << "statuses: " << ::testing::PrintToString(std::vector<int>(seen.begin(), seen.end()));
    m_pid = runnerPid();
    ASSERT_GT(m_pid, 0);
    // The name alone on the command line; the password in neither the arguments nor the environment.
    EXPECT_EQ(procFile(m_pid, "cmdline"), QFile::encodeName(CRecordPlanWidget::runnerProgram()) + '\0' + kUser + '\0');
    EXPECT_FALSE(procFile(m_pid, "environ").contains(kPassword));
    EXPECT_FALSE(procFile(m_pid, "cmdline").contains(kPassword));
    ASSERT_TRUE(waitFor([&] { return page->runStateLabel()->text() == QStringLiteral("Run status is running"); }));
    EXPECT_TRUE(page->isRunning());
    EXPECT_FALSE(page->tabWidget()->isEnabled());

    // The Normal channel records into the plan's disk; the file holds real frames.
    ASSERT_TRUE(waitFor([&] { return !recordings(device, 0).isEmpty(); }, 20000)) << qPrintable(allRecordings().join(' '));
    const QString first = recordings(device, 0).first();
    EXPECT_TRUE(QFileInfo(first).fileName().endsWith(QStringLiteral(".h264")));
    ASSERT_TRUE(waitFor([&] { return QFileInfo(first).size() > 20000; }, 20000));
    bool key = false;
    EXPECT_GT(parsedVideoFrames(first, &key), 10);
    EXPECT_TRUE(key) << "a file begins with a key frame";
    EXPECT_TRUE(recordings(device, 1).isEmpty()) << "the Alarm channel waits for an alarm";

    // While the runner records, the program writes to the same store.
    const long later = m_facade->addDevice(0, 0, QStringLiteral("127.0.0.9"), tarvik::test::unusedPort(), QString(),
                                           QStringLiteral("admin"), QString(), QStringLiteral("later"), 0, 1, 0, 1);
    EXPECT_GT(later, 0);
    EXPECT_GT(m_facade->removeDevice(later), 0);
    tagTulmo_RecordPlanDevice extra;
    std::memset(&extra, 0, sizeof extra);
    extra.slot = 3;
    extra.deviceId = device;
    extra.channel = 1;
    extra.stream = 0;
    EXPECT_GT(Tulmo_Client_AddRecordPlanDevice(extra), 0);

    // An alarm input of channel 1 starts its recording.
    ASSERT_EQ(m_devsim->control(QStringLiteral("alarm 1 1 1 1")), QStringLiteral("OK"));
    ASSERT_TRUE(waitFor([&] { return !recordings(device, 1).isEmpty(); }, 20000));

    // A second packet after the packet time of one minute.
    ASSERT_TRUE(waitFor([&] { return recordings(device, 0).size() >= 2; }, 100000)) << qPrintable(recordings(device, 0).join(' '));
    const QString second = recordings(device, 0).at(1);
    ASSERT_TRUE(waitFor([&] { return QFileInfo(second).size() > 0; }, 10000));
    EXPECT_GT(parsedVideoFrames(first, &key), 1000) << "a minute of 25 pictures a second";
    EXPECT_TRUE(tarvik::test::ffprobeReads(first));

    // The switch asks the runner to stop; it reports stopping and stopped, and ends.
    page->runSwitch()->click();
    seen.clear();
    ASSERT_TRUE(statusesUntil(7, &seen, 20000));
    ASSERT_TRUE(waitFor([&] { return processEnded(m_pid); }, 10000));
    // The label follows the page's next poll of the status.
    ASSERT_TRUE(waitFor([&] {
        return !page->isRunning() && page->tabWidget()->isEnabled()
            && page->runStateLabel()->text() == QStringLiteral("Run status has stopped");
    }));
    EXPECT_EQ(page->runStateLabel()->text(), QStringLiteral("Run status has stopped"));
    // Every status it wrote, in order, as its log has them.
    EXPECT_EQ(loggedStatuses(), QList<int>({1, 2, 5, 6, 7}));
    EXPECT_FALSE(runnerLog().contains(kPassword)) << "the log never holds the password";
}

TEST_F(RecordPlanRunnerTest, AWrongPasswordReportsTheFailedLoginThenStops)
{
    setStatus(0);
    auto *page = qobject_cast<CRecordPlanWidget *>(CFuncWidgetManager::Instance()->getFuncWidget(FW_RecordPlan));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(startRunner(kUser, "not the password"), 0) << "the runner started";
    QList<int> seen;
    ASSERT_TRUE(statusesUntil(3, &seen)) << "statuses: " << ::testing::PrintToString(std::vector<int>(seen.begin(), seen.end()))
                                         << "\nrunner log:\n" << runnerLog().constData();
    ASSERT_TRUE(waitFor([&] { return page->runStateLabel()->text() == QStringLiteral("Run status login failed"); }));
    EXPECT_TRUE(page->isRunning()) << "login failed counts as running";
    EXPECT_FALSE(page->tabWidget()->isEnabled());
    ASSERT_TRUE(statusesUntil(7, &seen, 15000));
    ASSERT_TRUE(waitFor([&] { return processEnded(m_pid); }, 10000));
    ASSERT_TRUE(waitFor([&] { return !page->isRunning() && page->tabWidget()->isEnabled(); }));
    EXPECT_EQ(loggedStatuses(), QList<int>({1, 2, 3, 7}));
    EXPECT_FALSE(runnerLog().contains("not the password"));
}

TEST_F(RecordPlanRunnerTest, AUserWithoutTheRecordRightRecordsNothing)
{
    startDevsim(1, 1);
    planChannel(1, m_devices[0], 0, 4);
    setStatus(0);
    ASSERT_EQ(startRunner(kViewer, kViewerPassword), 0);
    QList<int> seen;
    ASSERT_TRUE(statusesUntil(4, &seen));
    processEvents(3000);
    EXPECT_EQ(status(), 4);
    EXPECT_TRUE(allRecordings().isEmpty()) << qPrintable(allRecordings().join(' '));
    // A second runner for the same folder does not start while this one runs.
    EXPECT_EQ(startRunner(kViewer, kViewerPassword), 2);
    setStatus(7);
    m_pid = runnerPid();
    seen.clear();
    ASSERT_TRUE(waitFor([&] { return processEnded(m_pid); }, 10000));
    EXPECT_EQ(status(), 7);
    EXPECT_EQ(loggedStatuses(), QList<int>({1, 2, 4, 6, 7}));
}

TEST_F(RecordPlanRunnerTest, ADiskWithoutTheReserveFreeIsNotRecordedOn)
{
    // The disk gets a size of its own: the reserve of 1 GB is free only without the old file.
    const qint64 gigabyte = 1024LL * 1024 * 1024;
    const qint64 oldSize = 64LL * 1024 * 1024;
    struct Case
    {
        const char *what;
        bool overwrite;
        qint64 diskBytes;
        bool oldFileKept;
    };
    const Case cases[] = {
        {"kept: overwriting is off", false, gigabyte + oldSize - 1, true},
        {"overwrite removes the oldest file", true, gigabyte + oldSize - 1, false},
        {"no removal makes room on a disk not above the reserve", true, gigabyte, true},
    };
    startDevsim(1, 1);
    const long device = m_devices[0];
    planChannel(1, device, 0, 4);
    const QString folder = m_volumes + QStringLiteral("/disk1/RecordPlan/%1_0").arg(device);
    const QString old = folder + QStringLiteral("/20200101_000000.h264");
    struct SizedDisks
    {
        ~SizedDisks() { qunsetenv("TARVIK_RECORD_DISK_BYTES"); }
    } sized;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an old recording");
        ASSERT_TRUE(file.resize(oldSize));   // sparse: the machine's disk is not filled
        file.close();
        qputenv("TARVIK_RECORD_DISK_BYTES", QByteArray::number(c.diskBytes));
        QSettings user(m_folder.filePath(QStringLiteral("data/users/") + kUser + QStringLiteral("/config.ini")),
                       QSettings::IniFormat);
        user.setValue(QStringLiteral("RecordPlan/DiskReserveSpace"), 1);
        user.setValue(QStringLiteral("RecordPlan/OverWrite"), c.overwrite);
        user.sync();
        setStatus(0);
        ASSERT_EQ(startRunner(kUser, kPassword), 0);
        QList<int> seen;
        ASSERT_TRUE(statusesUntil(5, &seen));
        const auto made = [&] {
            QStringList files = recordings(device, 0);
            files.removeAll(old);
            return files;
        };
        if (c.oldFileKept) {
            processEvents(4000);
            EXPECT_TRUE(made().isEmpty()) << qPrintable(made().join(' '));
        } else {
            EXPECT_TRUE(waitFor([&] { return !made().isEmpty(); }, 20000)) << "the room made is recorded in";
        }
        EXPECT_EQ(QFile::exists(old), c.oldFileKept);
        setStatus(7);
        ASSERT_TRUE(waitFor([&] { return processEnded(m_pid); }, 10000));
    }
    EXPECT_TRUE(runnerLog().contains("no record disk has 1 GB free")) << runnerLog().constData();
}

} // namespace
