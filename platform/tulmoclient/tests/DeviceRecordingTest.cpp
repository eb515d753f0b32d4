// Recordings on a simulated recorder: the search returns its timeline, a recording plays in a
// window and answers pause, speed, steps and seeks with position reports, and downloads by file
// and by time write files that ffprobe reads and Strevo converts to AVI.
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

#include "CMediaTest.h"

namespace {

// The tests that play a recording use this one window number, so window fields in messages and
// position reports are compared against it.
constexpr int PlaybackWindow = 256;

// One call of the position callback. position counts in thousandths of the recording, with -1 for
// the end of playback; time is in seconds since the epoch, on the same scale as a record's
// beginTime and endTime.
struct Position
{
    long window;
    long position;
    long time;
};
// Global because the callback is a plain function that gets nullptr as its user pointer. It
// outlives a test, so SetUp() empties it.
QVector<Position> g_positions;

// Also handed to the download calls. The download by time checks that no report arrives here,
// since a download tells its progress by messages.
void onPosition(long window, long position, long time, void *)
{
    g_positions.append({window, position, time});
}

// ffprobe's view of a file: "codec width height frames", empty when it cannot read it.
QString probe(const QString &file)
{
    QProcess p;
    // With -count_frames ffprobe decodes the stream and counts, which a raw .h264 file needs
    // because it has no container that could state a number of frames.
    p.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                                        QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                                        QStringLiteral("-show_entries"),
                                        QStringLiteral("stream=codec_name,width,height,nb_read_frames"),
                                        QStringLiteral("-of"), QStringLiteral("csv=p=0"), file});
    // A program that does not start, a run longer than 60 seconds and a failing exit code all end
    // in the empty string, so the caller's comparison fails with a readable value.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    // csv=p=0 prints the bare values, so "h264,352,288,1500" becomes "h264 352 288 1500".
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().replace(QLatin1Char(','), QLatin1Char(' '));
}

// Names only the container, not the stream, and is empty when ffprobe fails. That lets a test poll
// it while a converted file is still being finished.
QString formatOf(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                        QStringLiteral("format=format_name"), QStringLiteral("-of"),
                                        QStringLiteral("csv=p=0"), file});
    return p.waitForFinished(60000) && p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed()
                                                        : QString();
}

// ffmpeg's decode of the last picture of a file, as I420.
QByteArray lastPictureOf(const QString &file, int width, int height)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
                                       QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
                                       QStringLiteral("yuv420p"), QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QByteArray();
    // Holds the whole decoded file in memory. A minute at 25 pictures a second and 352x288 is 1500
    // times 152064 bytes, about 228 MB, so use this on short recordings.
    const QByteArray all = p.readAllStandardOutput();
    // I420 has a full luma plane and two quarter-size chroma planes: 352 * 288 * 3 / 2 = 152064
    // bytes.
    const int size = width * height * 3 / 2;
    // The pictures lie one after the other without headers, so the last one is simply the last
    // size bytes.
    return all.size() >= size ? all.right(size) : QByteArray();
}

class DeviceRecordingTest : public CMediaTest
{
protected:
    void SetUp() override
    {
        g_positions.clear();
        CMediaTest::SetUp();
        // search() takes a message only when payload6 has exactly this size. Without this
        // registration it would have no records to return.
        session->copyPayload(Tulmo_Msg_Device, Tulmo_Dev_RecordFound, sizeof(Tulmo_RecordInfo));
        frame = bindFrame(PlaybackWindow, true);
    }

    // Today's recordings of a channel, as the search reports them.
    QVector<Tulmo_RecordInfo> search(int channel, int type)
    {
        // Results of an earlier search would otherwise be counted again, as the loop below reads
        // the stored messages from the start.
        session->clearMessages();
        const QDateTime day(QDate::currentDate(), QTime(0, 0));
        // The range runs from local midnight to 86399 seconds later, 23:59:59, so it stays within
        // one day.
        EXPECT_EQ(Tulmo_Client_QueryDeviceRecord(device, channel, uint(day.toSecsSinceEpoch()),
                                                 uint(day.addSecs(86399).toSecsSinceEpoch()), type, 0),
                  1);
        QVector<Tulmo_RecordInfo> found;
        EXPECT_TRUE(session->waitFor(Tulmo_Msg_Device, Tulmo_Dev_RecordFound, device));
        // Each recording comes as a message of its own and waitFor() returns with the first, so
        // the rest are given 200 ms to arrive.
        session->processEvents(200);
        for (const CDeliveredMessage &m : session->messages(Tulmo_Msg_Device, Tulmo_Dev_RecordFound)) {
            // Kept for messages without a recording too. A search that finds nothing leaves its -1
            // here, where the timeline test reads it.
            lastResult = m.p5;
            // A non-zero p5 is a result without a recording. The size check makes sure that the
            // memcpy below reads one whole struct.
            if (m.p5 == 0 && m.payload6.size() == int(sizeof(Tulmo_RecordInfo))) {
                Tulmo_RecordInfo r;
                std::memcpy(&r, m.payload6.constData(), sizeof r);
                found.append(r);
            }
        }
        return found;
    }
    // Looks on channel 0. When nothing is found the record is zeroed, so a caller can tell by a
    // fileSize of 0. The types used here are 1 for alarm, 2 for motion and 3 for regular
    // recordings.
    Tulmo_RecordInfo firstOfType(int type)
    {
        const QVector<Tulmo_RecordInfo> found = search(0, type);
        return found.isEmpty() ? Tulmo_RecordInfo{} : found.first();
    }
    // The values the tests meet are 0 for no playback, 1 playing, 2 paused and 4 held on a single
    // step. kind is 2 while a device recording plays and 0 after the stop.
    int status(int *kind = nullptr)
    {
        int k = 0;
        const int s = Tulmo_Client_GetPlaybackStatus(PlaybackWindow, &k);
        if (kind)
            *kind = k;
        return s;
    }
    // Gives the empty string when the client reports no path, that is, a result of 0 or less.
    QString downloadFolder()
    {
        char folder[512] = {};
        return Tulmo_Client_GetDownloadPath(folder, sizeof folder) > 0 ? QString::fromLocal8Bit(folder) : QString();
    }

    CPictureFrame *frame = nullptr;
    // p5 of the last search message. It keeps its old value if a search brings no message at all.
    int lastResult = 0;
};

TEST_F(DeviceRecordingTest, TheSearchReturnsTheDaysTimeline)
{
    const QVector<Tulmo_RecordInfo> all = search(0, 0);
    // Each hour: two regular files; motion every third hour, an alarm every fourth.
    ASSERT_EQ(all.size(), 48 + 8 + 6);
    const QDateTime midnight(QDate::currentDate(), QTime(0, 0));
    const Tulmo_RecordInfo &first = all.first();
    EXPECT_EQ(first.deviceId, device);
    EXPECT_EQ(first.channel, 0);
    EXPECT_EQ(first.source, 1);
    EXPECT_EQ(first.recordType, 3);
    EXPECT_EQ(first.beginTime, midnight.toSecsSinceEpoch());
    EXPECT_EQ(first.endTime, midnight.addSecs(600).toSecsSinceEpoch());
    EXPECT_GT(first.fileSize, 0);
    EXPECT_TRUE(QByteArray(first.fileName).endsWith("[R].h264")) << first.fileName;
    // A recording may begin in the very second in which the one before it ends, so equal times
    // pass.
    for (int i = 1; i < all.size(); ++i)
        EXPECT_GE(all[i].beginTime, all[i - 1].endTime) << "in order, without overlap";

    // A count of -1 stands for a search that finds nothing; only then is result compared with
    // lastResult.
    struct Case
    {
        int type;
        int count;
        int result;
    };
    // Motion every third hour gives 24 / 3 = 8 recordings and an alarm every fourth 24 / 4 = 6.
    // Type 7 has none, which the device answers with -1.
    const Case cases[] = {{2, 8, 0}, {1, 6, 0}, {7, -1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const QVector<Tulmo_RecordInfo> some = search(0, c.type);
        if (c.count >= 0) {
            ASSERT_EQ(some.size(), c.count);
            for (const Tulmo_RecordInfo &r : some)
                EXPECT_EQ(r.recordType, c.type);
        } else {
            EXPECT_TRUE(some.isEmpty());
            EXPECT_EQ(lastResult, c.result) << "one message tells that nothing was found";
        }
    }
    EXPECT_EQ(search(1, 2).size(), 8) << "the motion hours of another channel";
}

TEST_F(DeviceRecordingTest, PlaybackPausesSeeksStepsAndChangesSpeed)
{
    const Tulmo_RecordInfo record = firstOfType(3);
    // firstOfType() returns a zeroed record when the search fails, so the test stops here instead
    // of playing an empty one.
    ASSERT_GT(record.fileSize, 0);
    session->clearMessages();
    Tulmo_RecordInfo list[] = {record};
    // The 1 after the list is its length; the test with two recordings passes 2 there.
    ASSERT_EQ(Tulmo_Client_PlaybackByFile(PlaybackWindow, list, 1, 0, &onPosition, nullptr), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackOpened));
    const auto opened = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackOpened);
    EXPECT_EQ(opened[0].p5, PlaybackWindow);
    EXPECT_EQ(opened[0].p4, 0);
    EXPECT_EQ(int(session->messages(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackStarted)[0].p8), 1) << "a device recording";
    // Both conditions are needed: the checks below read the picture's size and g_positions.last(),
    // which must not be called on an empty vector.
    ASSERT_TRUE(waitUntil([&] { return frame->pictures() > 10 && !g_positions.isEmpty(); }));
    EXPECT_EQ(frame->width(), 352);
    EXPECT_EQ(g_positions.last().window, PlaybackWindow);
    EXPECT_GE(g_positions.last().time, record.beginTime);
    // A report within the first 30 seconds shows that playback started at the beginning of the
    // recording.
    EXPECT_LT(g_positions.last().time, record.beginTime + 30);
    int kind = 0;
    EXPECT_EQ(status(&kind), 1);
    EXPECT_EQ(kind, 2);

    // Pause, then resume.
    ASSERT_EQ(Tulmo_Client_PasuePlayback(PlaybackWindow), 1);
    EXPECT_EQ(status(), 2);
    // Pictures already on their way when the pause was asked for may still arrive, so they get 300
    // ms before the count is taken.
    session->processEvents(300);
    // A paused window may be shown its picture again, never a new one.
    const int paused = frame->distinctPictures();
    session->processEvents(500);
    EXPECT_LE(frame->distinctPictures(), paused + 1);
    session->clearMessages();
    ASSERT_EQ(Tulmo_Client_PasuePlayback(PlaybackWindow), 1);
    EXPECT_EQ(status(), 1);
    EXPECT_TRUE(waitUntil([&] { return frame->distinctPictures() > paused + 10; }));
    // Playing on is reported for the window acted on: the caller's active window.
    const auto state = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackState);
    ASSERT_EQ(state.size(), 1);
    // p5 is 0 for playing on; the stop at the end of this test sends the same message with 1.
    EXPECT_EQ(state[0].p5, 0);
    EXPECT_EQ(long(state[0].p7), PlaybackWindow);
    EXPECT_EQ(int(state[0].p8), 1);

    // Speed: up twice, down once; each change is reported.
    ASSERT_EQ(Tulmo_Client_FastPlayback(PlaybackWindow), 1);
    ASSERT_EQ(Tulmo_Client_FastPlayback(PlaybackWindow), 1);
    ASSERT_EQ(Tulmo_Client_SlowPlayback(PlaybackWindow), 1);
    EXPECT_EQ(Tulmo_Client_GetPlaySpeed(PlaybackWindow), 2048);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackSpeed));
    // waitFor() is satisfied by the first report, so the other two get another 100 ms before the
    // list is compared.
    session->processEvents(100);
    QVector<int> speeds;
    for (const CDeliveredMessage &m : session->messages(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackSpeed))
        speeds.append(m.p5);
    EXPECT_EQ(speeds, (QVector<int>{2048, 4096, 2048}));
    // Two steps up and now two down: the seek below runs at the speed playback began with.
    ASSERT_EQ(Tulmo_Client_SlowPlayback(PlaybackWindow), 1);

    // Seek to three quarters: the reports follow.
    ASSERT_EQ(Tulmo_Client_SeekPlayback(PlaybackWindow, 750), 1);
    const long quarter = (record.endTime - record.beginTime) / 4;
    // Playback was still near the start, so a position of 740 can only come from the seek. The
    // margin allows a landing slightly early: 10 thousandths of 600 seconds are 6 seconds, within
    // the 10 checked below.
    EXPECT_TRUE(waitUntil([&] { return !g_positions.isEmpty() && g_positions.last().position >= 740; }));
    EXPECT_NEAR(double(g_positions.last().time), double(record.beginTime + 3 * quarter), 10.0);

    // Steps hold the picture; play/pause goes on from there.
    ASSERT_EQ(Tulmo_Client_PlaybackNextFrame(PlaybackWindow), 1);
    EXPECT_EQ(status(), 4);
    EXPECT_EQ(Tulmo_Client_PlaybackPreFrame(PlaybackWindow), 1);
    EXPECT_EQ(status(), 4);
    // From a step the toggle leads to playing (4 to 1) and not to a pause. The picture count then
    // has to grow again.
    ASSERT_EQ(Tulmo_Client_PasuePlayback(PlaybackWindow), 1);
    EXPECT_EQ(status(), 1);
    const int held = frame->pictures();
    EXPECT_TRUE(waitUntil([&] { return frame->pictures() > held + 10; }));

    // Drops the state message of the resume, so that the single one counted below belongs to the
    // stop.
    session->clearMessages();
    ASSERT_EQ(Tulmo_Client_StopPlayback(PlaybackWindow), 1);
    EXPECT_EQ(status(&kind), 0);
    EXPECT_EQ(kind, 0);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackClosed));
    const auto stopped = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackState);
    ASSERT_EQ(stopped.size(), 1);
    EXPECT_EQ(stopped[0].p5, 1);
    // The window has no playback any more, so the toggle is refused rather than starting anything.
    EXPECT_EQ(Tulmo_Client_PasuePlayback(PlaybackWindow), Tulmo_Err_NoVideoWindow);
}

TEST_F(DeviceRecordingTest, ASeekWhileSteppingPlaysOnFromThere)
{
    Tulmo_RecordInfo list[] = {firstOfType(3)};
    ASSERT_EQ(Tulmo_Client_PlaybackByFile(PlaybackWindow, list, 1, 0, &onPosition, nullptr), 1);
    // A position above 0 shows that the recording is open and running before the pause and the
    // steps are tried on it.
    ASSERT_TRUE(waitUntil([&] { return !g_positions.isEmpty() && g_positions.last().position > 0; }));
    ASSERT_EQ(Tulmo_Client_PasuePlayback(PlaybackWindow), 1);
    // One step forward and one back leave playback in its stepping state, and the seek is made
    // from there without resuming first.
    ASSERT_EQ(Tulmo_Client_PlaybackNextFrame(PlaybackWindow), 1);
    ASSERT_EQ(Tulmo_Client_PlaybackPreFrame(PlaybackWindow), 1);
    ASSERT_EQ(Tulmo_Client_SeekPlayback(PlaybackWindow, 750), 1);
    ASSERT_EQ(Tulmo_Client_PasuePlayback(PlaybackWindow), 1);
    EXPECT_EQ(status(), 1);
    // Ten seconds are too short to get here by playing alone: at normal speed position 700 of a
    // 600 second recording is 420 seconds away. Reaching it in time proves that the seek was kept.
    EXPECT_TRUE(waitUntil([&] { return g_positions.last().position >= 700; }, 10000));
}

// Two alarm recordings of a minute: the first played to its end goes on into the second, whose
// end ends the playback.
TEST_F(DeviceRecordingTest, AListPlaysOnIntoItsNextRecordingAndThenReportsMinusOne)
{
    const QVector<Tulmo_RecordInfo> alarms = search(0, 1);
    ASSERT_GE(alarms.size(), 2);
    Tulmo_RecordInfo list[] = {alarms[0], alarms[1]};
    ASSERT_EQ(list[0].endTime - list[0].beginTime, 60);
    ASSERT_EQ(Tulmo_Client_PlaybackByFile(PlaybackWindow, list, 2, 0, &onPosition, nullptr), 1);
    ASSERT_TRUE(waitUntil([&] { return frame->pictures() > 3; }));
    // 960 thousandths of 60 seconds are 57.6 seconds, which leaves about 2.4 seconds to play up to
    // the end.
    ASSERT_EQ(Tulmo_Client_SeekPlayback(PlaybackWindow, 960), 1);
    // Goes by the time and not by the position, because a time at or after the second beginTime
    // cannot belong to the first recording.
    const auto inSecond = [&] { return !g_positions.isEmpty() && g_positions.last().time >= list[1].beginTime; };
    ASSERT_TRUE(waitUntil(inSecond, 30000));
    // Checked while the second recording still plays. Its own end does report -1, so this loop
    // must stay ahead of the next seek.
    for (const Position &p : g_positions)
        EXPECT_NE(p.position, -1) << "no end between the two";
    ASSERT_EQ(Tulmo_Client_SeekPlayback(PlaybackWindow, 960), 1);
    // last() needs no check for emptiness here, since inSecond has already seen a report.
    ASSERT_TRUE(waitUntil([&] { return g_positions.last().position == -1; }, 30000));
    EXPECT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackClosed));
    EXPECT_EQ(status(), 0);
    EXPECT_GE(frame->clears(), 1);
}

// Played to its end, a device recording shows its last picture, and its end comes right after it.
// An alarm recording has B-frames: its last pictures stay in the decoder until the player tells
// Strevo that the data ended.
TEST_F(DeviceRecordingTest, TheLastPictureAndTheEndComeWithinASecond)
{
    const QVector<Tulmo_RecordInfo> alarms = search(0, 1);
    ASSERT_FALSE(alarms.isEmpty());
    Tulmo_RecordInfo list[] = {alarms[0]};
    // The recording's last picture, from the same recording downloaded.
    session->copyText(Tulmo_Msg_Window, Tulmo_Wnd_DownloadFileState, 107);
    session->clearMessages();
    ASSERT_GT(Tulmo_Client_StartDownloadRecordFile(&list[0], &onPosition, nullptr), 0);
    ASSERT_TRUE(waitUntil([&] {
        const auto states = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_DownloadFileState);
        // -2 marks the end of the download, after which the file can be read.
        return !states.isEmpty() && states.last().p5 == -2;
    }, 30000));
    const QString folder = downloadFolder() + QStringLiteral("/dev-127.0.0.1:%1_1").arg(devsim.port());
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.h264")}, QDir::Files);
    // files[0] is taken as the recording, so there must be exactly one file in the folder.
    ASSERT_EQ(files.size(), 1);
    const QByteArray last = lastPictureOf(folder + QLatin1Char('/') + files[0], 352, 288);
    ASSERT_FALSE(last.isEmpty());

    // Starts the list afresh, so the -1 awaited below is from this playback.
    g_positions.clear();
    ASSERT_EQ(Tulmo_Client_PlaybackByFile(PlaybackWindow, list, 1, 0, &onPosition, nullptr), 1);
    ASSERT_TRUE(waitUntil([&] { return frame->pictures() > 3; }));
    ASSERT_EQ(Tulmo_Client_SeekPlayback(PlaybackWindow, 960), 1);
    // Runs from the seek on. lastNew keeps the time at which the picture count last changed; with
    // a last picture at 2400 ms and the end seen at 2900 ms the difference is 500 ms, which
    // passes.
    QElapsedTimer clock;
    clock.start();
    int pictures = frame->pictures();
    qint64 lastNew = 0;
    // The condition also does the measuring: it notes a new picture before it looks for the end,
    // so a picture that comes together with the end still counts.
    ASSERT_TRUE(waitUntil([&] {
        if (frame->pictures() != pictures) {
            pictures = frame->pictures();
            lastNew = clock.elapsed();
        }
        return !g_positions.isEmpty() && g_positions.last().position == -1;
    }, 30000));
    const qint64 ended = clock.elapsed();
    // Compared inside EXPECT_TRUE, so that a failure does not print two pictures of 152064 bytes.
    // The match has to be exact to the byte.
    EXPECT_TRUE(frame->lastPicture() == last) << "the last picture shown is not the recording's last";
    EXPECT_LE(ended - lastNew, 1000) << "the end came " << ended - lastNew << " ms after the last picture";
}

TEST_F(DeviceRecordingTest, ADownloadByTimeWritesAFileFfprobeReadsAndStrevoConverts)
{
    session->copyText(Tulmo_Msg_Window, Tulmo_Wnd_DownloadTimeState, 107);
    session->copyText(Tulmo_Msg_Window, Tulmo_Wnd_ConvertDone, 300);
    const Tulmo_RecordInfo record = firstOfType(3);
    // The braces zero the fields that are not set below.
    tagTulmo_TimeRecordInfo request{};
    request.deviceId = device;
    request.channel = 0;
    request.recordType = record.recordType;
    // Asks for the second minute of the recording, a span that lies inside it at both ends.
    request.beginTime = record.beginTime + 60;
    request.endTime = record.beginTime + 120;
    std::memcpy(request.fileName, record.fileName, sizeof request.fileName);
    session->clearMessages();
    const int handle = Tulmo_Client_DownloadByTime(&request, &onPosition, nullptr);
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_DownloadTimeState, device, 30000));
    const auto progress = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_DownloadTimePos);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(int(progress.last().p8), 1000);
    EXPECT_EQ(progress.last().p5, handle);
    const auto done = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_DownloadTimeState);
    EXPECT_EQ(done[0].p5, -2);
    // Building both from a char pointer stops at the first zero byte, so the names are compared
    // without the unused rest of their arrays.
    EXPECT_EQ(QByteArray(done[0].payload6.constData()), QByteArray(record.fileName));
    EXPECT_TRUE(g_positions.isEmpty()) << "a download reports through its messages only";

    const QStringList files = QDir(downloadFolder() + QStringLiteral("/dev-127.0.0.1:%1_1").arg(devsim.port()))
                                  .entryList({QStringLiteral("*.h264")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString file = downloadFolder() + QStringLiteral("/dev-127.0.0.1:%1_1/").arg(devsim.port()) + files[0];
    // ffprobe's count has to match the span asked for: 120 - 60 = 60 seconds, times 25 is 1500. A
    // cut at the wrong place would show as another number.
    EXPECT_EQ(probe(file), QStringLiteral("h264 352 288 1500")) << "60 seconds at 25 pictures a second";

    const QString avi = session->folder().filePath(QStringLiteral("backup/span.avi"));
    session->clearMessages();
    ASSERT_EQ(Tulmo_Client_ChangedRecordFormatFromH264ToAVI(file, avi, 0), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_ConvertDone, -2, 30000));
    EXPECT_TRUE(session->messages(Tulmo_Msg_Window, Tulmo_Wnd_ConvertDone)[0].payload6.isEmpty())
        << "flag 0 keeps the source";
    // The AVI is polled for up to 10 seconds, as ffprobe may not be able to read it at the very
    // moment the message arrives.
    EXPECT_TRUE(waitUntil([&] { return formatOf(avi) == QStringLiteral("avi"); }, 10000));
    EXPECT_EQ(Tulmo_Client_ChangedRecordFormatFromH264ToAVI(QStringLiteral("/nonexistent.h264"), avi, 0),
              Tulmo_Err_InvalidParam);
}

TEST_F(DeviceRecordingTest, FileDownloadsReportProgressRefuseASecondAndCancel)
{
    session->copyText(Tulmo_Msg_Window, Tulmo_Wnd_DownloadFileState, 107);
    Tulmo_RecordInfo alarm = firstOfType(1);
    Tulmo_RecordInfo regular = firstOfType(3);
    session->clearMessages();
    const int first = Tulmo_Client_StartDownloadRecordFile(&alarm, &onPosition, nullptr);
    ASSERT_GT(first, 0);
    // The same channel again while it downloads: refused, and said so.
    EXPECT_LE(Tulmo_Client_StartDownloadRecordFile(&regular, &onPosition, nullptr), 0);
    // The refusal is the first state message, with -1. The end of the alarm download is the
    // second, so the wait below counts to 2.
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_DownloadFileState));
    EXPECT_EQ(session->messages(Tulmo_Msg_Window, Tulmo_Wnd_DownloadFileState)[0].p5, -1);
    ASSERT_TRUE(waitUntil([&] {
        const auto states = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_DownloadFileState);
        return states.size() >= 2;
    }, 30000));
    const auto positions = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_DownloadFilePos);
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(int(positions.last().p8), 1000);
    // Strictly rising: neither a repeated value nor a fall back to a lower one is accepted.
    for (int i = 1; i < positions.size(); ++i)
        EXPECT_GT(positions[i].p8, positions[i - 1].p8);
    const auto ended = session->messages(Tulmo_Msg_Window, Tulmo_Wnd_DownloadFileState).last();
    EXPECT_EQ(ended.p5, -2);
    EXPECT_EQ(QByteArray(ended.payload6.constData()), QByteArray(alarm.fileName));

    // A cancelled download leaves no file and ends with -2 before it completes.
    session->clearMessages();
    const int second = Tulmo_Client_StartDownloadRecordFile(&regular, &onPosition, nullptr);
    ASSERT_GT(second, 0);
    // Stopped straight after the start, while the ten-minute recording is still being fetched.
    ASSERT_EQ(Tulmo_Client_StopDownloadRecordFile(second), 1);
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_DownloadFileState));
    // Leaves time for late progress messages, so the check for values below 1000 also sees those
    // sent around the cancel.
    session->processEvents(300);
    for (const CDeliveredMessage &m : session->messages(Tulmo_Msg_Window, Tulmo_Wnd_DownloadFilePos))
        EXPECT_LT(int(m.p8), 1000);
    // The handle ended with the cancel, so it is no longer a valid parameter.
    EXPECT_EQ(Tulmo_Client_StopDownloadRecordFile(second), Tulmo_Err_InvalidParam);
    const QString folder = downloadFolder() + QStringLiteral("/dev-127.0.0.1:%1_1").arg(devsim.port());
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.h264")}, QDir::Files).size(), 1) << "only the alarm file";
}

TEST_F(DeviceRecordingTest, ACutDeviceEndsItsPlaybackAndDownloads)
{
    Tulmo_RecordInfo list[] = {firstOfType(3)};
    ASSERT_EQ(Tulmo_Client_PlaybackByFile(PlaybackWindow, list, 1, 0, &onPosition, nullptr), 1);
    ASSERT_TRUE(waitUntil([&] { return frame->pictures() > 3; }));
    // Downloads the recording that is being played, so the cut below hits a playback and a
    // download at the same time.
    ASSERT_GT(Tulmo_Client_StartDownloadRecordFile(&list[0], &onPosition, nullptr), 0);
    session->clearMessages();
    ASSERT_EQ(devsim.control(QStringLiteral("cut 1")), QStringLiteral("OK"));
    ASSERT_TRUE(waitUntil([&] { return !g_positions.isEmpty() && g_positions.last().position == -1; }));
    ASSERT_TRUE(session->waitFor(Tulmo_Msg_Window, Tulmo_Wnd_DownloadFileState));
    // A finished download ends with -2 as well, so p5 alone does not tell whether the file is
    // complete; progress of 1000 does.
    EXPECT_EQ(session->messages(Tulmo_Msg_Window, Tulmo_Wnd_DownloadFileState)[0].p5, -2);
    EXPECT_EQ(status(), 0);
}

} // namespace
