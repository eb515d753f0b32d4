// The client's own recording of live windows: a window's plan starts and stops it, the files lie
// on the record disk in the private frame format, the index finds them by channel and time, and
// Strevo plays them back.
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "CMediaTest.h"

namespace {

constexpr int LiveWindow = 5;
constexpr int PlaybackWindow = 257;
// Filled by onPosition, which is registered without a user pointer and so needs a global. SetUp
// empties it for each test, and a test that looks at a second stretch of playback empties it
// again.
QVector<long> g_positions;

void onPosition(long, long position, long, void *)
{
    g_positions.append(position);
}

class LocalRecordingTest : public CMediaTest
{
protected:
    // The live window must already show pictures when a test switches a plan on, because the tests
    // expect recording to begin then. Waiting for more than three pictures makes sure the stream
    // is really running.
    void SetUp() override
    {
        g_positions.clear();
        CMediaTest::SetUp();
        live = bindFrame(LiveWindow);
        played = bindFrame(PlaybackWindow, true);
        setStorage(1, false);
        ASSERT_EQ(Tulmo_Client_StartPreview(device, LiveWindow, 1, 1, 0), 1);
        ASSERT_TRUE(waitUntil([&] { return live->pictures() > 3; }));
    }
    void setStorage(int reserveMB, bool overwrite, const QString &disk = QString())
    {
        RecordSettings s;
        s.reserveSpace = reserveMB;
        s.overwrite = overwrite;
        // Without a disk the list stays as RecordSettings builds it, and the recordings land under
        // the session's own folder.
        if (!disk.isEmpty())
            s.disks.push_back(disk.toStdString());
        ASSERT_EQ(Tulmo_Client_SetRecordSettings(&s), 1);
    }
    // Start and end are seconds of the day. The defaults, 0 to 86399, cover the whole day, so an
    // enabled plan applies whatever the hour of the test run.
    int setPlan(bool enabled, long start = 0, long end = 86399)
    {
        RecordPlanUnit plan;
        Tulmo_DefaultRecordPlanUnit(&plan);
        plan.window = LiveWindow;
        plan.enabled = enabled ? 1 : 0;
        plan.start = start;
        plan.end = end;
        return Tulmo_Client_SetRecordPlan(&plan);
    }
    // Searches channel 1 and gives back only the rows filled in. A refused search and one without
    // a match both return an empty list, so a test that must tell them apart calls the client
    // directly.
    QVector<Tulmo_RecordInfo> find(int type, qint64 from, qint64 to)
    {
        QVector<Tulmo_RecordInfo> rows(16);
        // Goes in as the room in rows and comes back as the number of rows found.
        int count = rows.size();
        const int result = Tulmo_Client_QureyLocalRecordByChannel(device, 1, uint(from), uint(to), type, rows.data(), &count);
        rows.resize(result > 0 ? count : 0);
        return rows;
    }
    // Records a few seconds; returns when the recording has stopped.
    void recordSeconds(int seconds)
    {
        // Afterwards the session holds only this recording's messages, which lets a test expect
        // exactly one start and one stop.
        session->clearMessages();
        ASSERT_EQ(setPlan(true), 1);
        ASSERT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_LocalRecordStarted, device));
        // Counted from the started message, so a slow start does not shorten the recording.
        session->processEvents(seconds * 1000);
        ASSERT_EQ(setPlan(false), 1);
        ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_RecordStateInverse, device));
    }

    CPictureFrame *live = nullptr;
    CPictureFrame *played = nullptr;
};

TEST_F(LocalRecordingTest, APlanRecordsTheWindowIntoTheIndex)
{
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    recordSeconds(2);
    const auto started = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_RecordState);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].p4, 1);
    EXPECT_EQ(started[0].p5, LiveWindow);
    EXPECT_NE(started[0].p6, nullptr) << "on";
    const auto stopped = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_RecordStateInverse);
    ASSERT_EQ(stopped.size(), 1);
    EXPECT_NE(stopped[0].p6, nullptr) << "off, in the inverse form";
    EXPECT_EQ(Tulmo_Client_isRecording(LiveWindow), 0);

    // Five seconds of margin on both sides keep the recording inside the range searched.
    const QVector<Tulmo_RecordInfo> rows = find(0, before - 5, QDateTime::currentSecsSinceEpoch() + 5);
    ASSERT_EQ(rows.size(), 1);
    const Tulmo_RecordInfo &r = rows[0];
    EXPECT_EQ(r.deviceId, device);
    EXPECT_EQ(r.channel, 1);
    EXPECT_EQ(r.source, 0);
    // A search for type 0 returns this row although it is stored as type 4, while the search for
    // type 3 below does not.
    EXPECT_EQ(r.recordType, 4);
    EXPECT_GE(r.beginTime, before);
    // Two seconds were recorded; asking for one leaves room for rounding to whole seconds.
    EXPECT_GE(r.endTime - r.beginTime, 1);
    EXPECT_GT(r.fileSize, 0);
    const QFileInfo file(QString::fromLocal8Bit(r.fileName));
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.absolutePath(),
              QDir(session->folder().filePath(QStringLiteral("data/users/admin/records/dev-127.0.0.1:%1_2")
                                                 .arg(devsim.port())))
                  .absolutePath());
    EXPECT_TRUE(find(3, before - 5, QDateTime::currentSecsSinceEpoch() + 5).isEmpty()) << "no regular recording";
    // The range ends a minute before the recording began, so the two cannot overlap.
    EXPECT_TRUE(find(0, before - 3600, before - 60).isEmpty()) << "nothing an hour before";
}

TEST_F(LocalRecordingTest, ARecordingPlaysBackThroughStrevo)
{
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    recordSeconds(2);
    QVector<Tulmo_RecordInfo> rows = find(0, before - 5, QDateTime::currentSecsSinceEpoch() + 5);
    ASSERT_EQ(rows.size(), 1);
    session->clearMessages();
    ASSERT_EQ(Tulmo_Client_PlaybackByFile(PlaybackWindow, rows.data(), 1, 0, &onPosition, nullptr), 1);
    int kind = 0;
    EXPECT_EQ(Tulmo_Client_GetPlaybackStatus(PlaybackWindow, &kind), 1);
    EXPECT_EQ(kind, 3) << "a recording of the client's own";
    ASSERT_TRUE(waitUntil([&] { return played->pictures() > 10; }));
    EXPECT_EQ(played->width(), 352);
    EXPECT_GE(played->distinctPictures(), 10);
    EXPECT_EQ(int(session->messages(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackStarted)[0].p8), 0);
    // A last position of -1 marks the end of the playback.
    ASSERT_TRUE(waitUntil([&] { return !g_positions.isEmpty() && g_positions.last() == -1; }));
    // Leaves out 0 and the closing -1: a position of 500 counts, so at least one real position
    // must have been reported on the way.
    EXPECT_TRUE(std::any_of(g_positions.begin(), g_positions.end(), [](long p) { return p > 0 && p <= 1000; }));
    EXPECT_EQ(Tulmo_Client_GetPlaybackStatus(PlaybackWindow, &kind), 0);

    // A file opened by its path alone, without times: the position is its share of the file.
    Tulmo_RecordInfo opened{};
    std::memcpy(opened.fileName, rows[0].fileName, sizeof opened.fileName);
    // The -1 left by the first playback would otherwise end the next wait at once.
    g_positions.clear();
    ASSERT_EQ(Tulmo_Client_PlaybackByFile(PlaybackWindow, &opened, 1, 0, &onPosition, nullptr), 1);
    ASSERT_TRUE(waitUntil([&] { return !g_positions.isEmpty() && g_positions.last() == -1; }));
    EXPECT_TRUE(std::any_of(g_positions.begin(), g_positions.end(), [](long p) { return p > 0 && p <= 1000; }));
    std::strcpy(opened.fileName, "/nonexistent/file.h264");
    EXPECT_EQ(Tulmo_Client_PlaybackByFile(PlaybackWindow, &opened, 1, 0, &onPosition, nullptr), Tulmo_Err_InvalidParam);
}

// A step back while a recording plays, then play/pause as the playback page leaves single steps:
// the same recording plays on from the picture shown to its end, which comes only then.
TEST_F(LocalRecordingTest, AStepBackAndResumePlaysTheRecordingOnToItsEnd)
{
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    // Long enough that plenty is left to play after the first 25 pictures and the step back.
    recordSeconds(6);
    QVector<Tulmo_RecordInfo> rows = find(0, before - 5, QDateTime::currentSecsSinceEpoch() + 5);
    ASSERT_EQ(rows.size(), 1);
    ASSERT_GE(rows[0].endTime - rows[0].beginTime, 5);
    ASSERT_EQ(Tulmo_Client_PlaybackByFile(PlaybackWindow, rows.data(), 1, 0, &onPosition, nullptr), 1);
    ASSERT_TRUE(waitUntil([&] { return played->pictures() > 25; }));
    // Taken before the step, so the wait below needs a new picture that is also one shown earlier,
    // not merely the last one played.
    const int playedBefore = played->pictures();
    ASSERT_EQ(Tulmo_Client_PlaybackPreFrame(PlaybackWindow), 1);
    EXPECT_EQ(Tulmo_Client_GetPlaybackStatus(PlaybackWindow, nullptr), 4);
    ASSERT_TRUE(waitUntil([&] { return played->pictures() > playedBefore && played->lastCameBefore(); }))
        << "the step back never showed a picture played before";
    // The operator looks at the picture for a moment before playing on.
    session->processEvents(500);
    // The end and the highest position checked below must come from the resumed part alone.
    g_positions.clear();
    const int atResume = played->pictures();
    ASSERT_EQ(Tulmo_Client_PasuePlayback(PlaybackWindow), 1);
    EXPECT_EQ(Tulmo_Client_GetPlaybackStatus(PlaybackWindow, nullptr), 1);
    ASSERT_TRUE(waitUntil([&] { return !g_positions.isEmpty() && g_positions.last() == -1; }, 30000));
    // Some four seconds of pictures came before the end, and the positions went on near to it.
    EXPECT_GE(played->pictures() - atResume, 50);
    // Positions run up to 1000, so the playback must have passed six tenths of the recording.
    EXPECT_GE(*std::max_element(g_positions.begin(), g_positions.end()), 600);
}

TEST_F(LocalRecordingTest, RecordingFollowsTheWindowAndTheSchedule)
{
    // A plan for another time of day records nothing.
    const int second = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    // Wraps past midnight: at 23:30:00, second 84600, an hour later is 88200, which becomes 1800,
    // or 00:30:00.
    const long later = (second + 3600) % 86400;
    // The end is held to the last second of the day: a start at 86380 ends at 86399, not 86440.
    ASSERT_EQ(setPlan(true, later, std::min(86399L, later + 60)), 1);
    session->processEvents(1200);
    EXPECT_EQ(Tulmo_Client_isRecording(LiveWindow), 0);

    session->clearMessages();
    ASSERT_EQ(setPlan(true), 1);
    // Checked with no events processed in between: a plan that covers the present moment starts
    // the recording within the call.
    EXPECT_EQ(Tulmo_Client_isRecording(LiveWindow), 1);
    ASSERT_EQ(Tulmo_Client_StopPreviewByWnd(LiveWindow, 0), 1);
    EXPECT_EQ(Tulmo_Client_isRecording(LiveWindow), 0);
    EXPECT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_LocalRecordStopped, device));
    // The plan stays: the window records again when it plays again.
    session->clearMessages();
    ASSERT_EQ(Tulmo_Client_StartPreview(device, LiveWindow, 1, 1, 0), 1);
    EXPECT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_LocalRecordStarted, device));
    // Called while the window still plays, so it is this call and not a closed preview that ends
    // the recording.
    ASSERT_EQ(Tulmo_Client_StopAllRecord(), 1);
    EXPECT_EQ(Tulmo_Client_isRecording(LiveWindow), 0);
    RecordPlanUnit plan;
    ASSERT_EQ(Tulmo_Client_GetRecordPlan(LiveWindow, &plan), 1);
    EXPECT_EQ(plan.enabled, 0) << "stopping all recording switches the plans off";
}

TEST_F(LocalRecordingTest, AFullDiskStopsTheRecordingWithoutLosingOtherFiles)
{
    QTemporaryDir disk;
    setStorage(1, false, disk.path());
    // Stays the lower bound for every search in this test, so a row added by a later attempt would
    // show up beside the first recording.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    recordSeconds(2);
    ASSERT_EQ(find(0, before - 5, QDateTime::currentSecsSinceEpoch() + 5).size(), 1);
    EXPECT_TRUE(QFileInfo(QString::fromLocal8Bit(find(0, before - 5, QDateTime::currentSecsSinceEpoch() + 5)[0].fileName))
                    .absoluteFilePath()
                    .startsWith(QDir(disk.path()).absolutePath() + QStringLiteral("/Record/")));

    // A reserve no disk can keep: the recording ends at once, and even with overwriting on no
    // older recording is given up for it.
    for (bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        // 1 << 30 is 1073741824, which as megabytes is about a pebibyte.
        setStorage(1 << 30, overwrite, disk.path());
        session->clearMessages();
        ASSERT_EQ(setPlan(true), 1);
        ASSERT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_LocalRecordStopped, device));
        EXPECT_EQ(Tulmo_Client_isRecording(LiveWindow), 0);
        // The schedule does not start it again at once, to fail again every second.
        session->processEvents(2500);
        EXPECT_EQ(Tulmo_Client_isRecording(LiveWindow), 0);
        // One start in all: the attempt does begin before it fails, and the 2.5 seconds waited
        // bring no second one.
        EXPECT_EQ(session->messages(Tulmo_Msg_Device, Tulmo_Dev_LocalRecordStarted).size(), 1);
        const auto rows = find(0, before - 5, QDateTime::currentSecsSinceEpoch() + 5);
        // The single row is the recording made before the loop: the failed attempt leaves none of
        // its own, and overwriting has not removed the old one.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_TRUE(QFileInfo::exists(QString::fromLocal8Bit(rows[0].fileName)));
        // Switched off so that the next round enables the plan anew.
        ASSERT_EQ(setPlan(false), 1);
    }
}

// Each refusal has one cause: no room for a row, a range that ends before it begins, or no array.
// A valid search without a match is no error and gives 0 with a count of 0.
TEST_F(LocalRecordingTest, TheSearchRefusesWhatItCannotFill)
{
    Tulmo_RecordInfo row{};
    int count = 0;
    EXPECT_EQ(Tulmo_Client_QureyLocalRecordByChannel(device, 1, 0, 100, 0, &row, &count), Tulmo_Err_InvalidParam);
    // With room for one row, only the reversed range is left to refuse.
    count = 1;
    EXPECT_EQ(Tulmo_Client_QureyLocalRecordByChannel(device, 1, 100, 0, 0, &row, &count), Tulmo_Err_InvalidParam);
    EXPECT_EQ(Tulmo_Client_QureyLocalRecordByChannel(device, 1, 0, 100, 0, nullptr, &count), Tulmo_Err_InvalidParam);
    // The count is not set again after the refusals, so they must leave it at a usable value: a
    // zero would have this search refused too.
    EXPECT_EQ(Tulmo_Client_QureyLocalRecordByChannel(device, 1, 0, 100, 0, &row, &count), 0);
    EXPECT_EQ(count, 0);
}

} // namespace
