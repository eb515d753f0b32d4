// AVI out of the exported calls: file conversion and recording while playing, checked by ffprobe,
// ffmpeg and by playing the AVI back through Strevo.
#include "Strevo.h"
#include "StrevoMedia.h"
#include "StrevoTestMedia.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace strevo::test;

namespace {

// Progress goes on arriving after the convert call has returned, while the test polls these
// values, so they are atomic. Just the latest pair is kept.
std::atomic<unsigned long> g_done{0}, g_all{0};
std::atomic<int> g_pictures{0}, g_ends{0};

void onProgress(unsigned long done, unsigned long all, long user)
{
    EXPECT_EQ(user, 77);
    g_done = done;
    g_all = all;
}
void onDecode(long, char *, long, FRAME_INFO *info, long)
{
    if (info->nType == T_YV12)
        ++g_pictures;
}
void onFileEnd(long, long)
{
    ++g_ends;
}

// Video frames ffprobe counts in the file, -1 when it cannot read it.
int probedFrames(const QString &path)
{
    // With these options a good file prints one line such as "h264,50", which splits into codec
    // and count. If ffprobe cannot be started the output is empty and splits into a single field,
    // so the size check gives -1 without relying on the exit code.
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                            "stream=codec_name,nb_read_frames", "-of", "csv=p=0", path});
    probe.waitForFinished(60000);
    const QStringList fields = QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed().split(',');
    if (probe.exitCode() != 0 || fields.size() != 2 || fields[0] != "h264")
        return -1;
    return fields[1].toInt();
}

bool decodesCleanly(const QString &path)
{
    QString log;
    // ffmpeg can report damaged frames and still exit with 0, so the log, held to errors by "-v
    // error", has to be empty as well.
    return runTool("ffmpeg", {"-v", "error", "-i", path, "-f", "null", "-"}, &log) && log.trimmed().isEmpty();
}

// Plays a file through Strevo with the decode callback alone; answers the pictures delivered.
int playBack(long port, const QString &path)
{
    // The counters are shared between the tests and only count up, so they go back to 0 before the
    // file is opened and a callback can run.
    g_pictures = 0;
    g_ends = 0;
    QByteArray name = path.toLocal8Bit();
    if (!STREVO_OpenFile(port, name.data()))
        return -1;
    STREVO_SetDecCallBack(port, onDecode);
    STREVO_SetFileEndCallBack(port, onFileEnd, 0);
    STREVO_Play(port, nullptr);
    // The result of the wait is not looked at: after a timeout the count reached so far is
    // returned and the caller's comparison has to catch it.
    waitFor([] { return g_ends > 0; });
    STREVO_Stop(port);
    STREVO_CloseFile(port);
    return g_pictures;
}

class ConvertExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingSpec spec;
        spec.maxFrames = 50;
        m_recording = buildRecording(spec);
        ASSERT_FALSE(m_recording.bytes.empty());
        ASSERT_TRUE(writeBytes(m_dir.filePath("source.rec"), m_recording.bytes));
    }
    QTemporaryDir m_dir;
    Recording m_recording;
};

TEST_F(ConvertExportTest, ConvertFileWritesAnAviThatPlaysEverywhere)
{
    const QByteArray source = m_dir.filePath("source.rec").toLocal8Bit();
    const QString target = m_dir.filePath("out.avi");
    EXPECT_EQ(STREVO_ConvertFile(nullptr, "x.avi", 2, onProgress, 77), 0);
    EXPECT_EQ(STREVO_ConvertFile(source.constData(), target.toLocal8Bit().constData(), 5, onProgress, 77), 0);
    // Type 1 is accepted with 1 yet leaves no AVI behind, whereas type 5 and a null source are
    // refused with 0.
    EXPECT_EQ(STREVO_ConvertFile(source.constData(), target.toLocal8Bit().constData(), 1, onProgress, 77), 1);
    EXPECT_FALSE(QFile::exists(target));

    ASSERT_EQ(STREVO_ConvertFile(source.constData(), target.toLocal8Bit().constData(), 2, onProgress, 77), 1);
    const unsigned long size = static_cast<unsigned long>(m_recording.bytes.size());
    // Progress is counted in bytes of the source, so the run has ended when both values equal the
    // recording's size.
    ASSERT_TRUE(waitFor([&] { return g_all == size && g_done == size; }));
    // A second conversion waits for the first to be idle, then runs.
    const QString second = m_dir.filePath("second.avi");
    ASSERT_EQ(STREVO_ConvertFile(source.constData(), second.toLocal8Bit().constData(), 2, onProgress, 77), 1);
    for (const QString &avi : {target, second}) {
        // The progress values may still be those of the first run, so the second conversion cannot
        // be judged by them. Asking ffprobe again and again until it counts 50 frames works for
        // both files.
        ASSERT_TRUE(waitFor([&] { return probedFrames(avi) == 50; })) << avi.toStdString();
        EXPECT_TRUE(decodesCleanly(avi));
    }
    EXPECT_EQ(playBack(41, target), 50);
}

TEST_F(ConvertExportTest, RecordingWhilePlayingWritesAnAvi)
{
    const long port = 42;
    const QString target = m_dir.filePath("recorded.avi");
    QByteArray source = m_dir.filePath("source.rec").toLocal8Bit();
    QByteArray name = target.toLocal8Bit();
    ASSERT_EQ(STREVO_OpenFile(port, source.data()), 1);
    ASSERT_EQ(STREVO_SetDecCallBack(port, onDecode), 1);
    ASSERT_EQ(STREVO_SetFileEndCallBack(port, onFileEnd, 0), 1);
    // A playBack in an earlier test leaves g_ends above 0, which would end the wait below at once.
    g_ends = 0;
    // Recording starts before playing so that the first frames reach the AVI too; a later start
    // could miss some of the 50.
    ASSERT_EQ(STREVO_StartDataRecord(port, name.data(), 2), 1);
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    ASSERT_TRUE(waitFor([] { return g_ends > 0; }));
    // The recorded file is probed once, without polling, so it must be complete by the time these
    // three calls have returned.
    EXPECT_EQ(STREVO_StopDataRecord(port), 1);
    EXPECT_EQ(STREVO_Stop(port), 1);
    EXPECT_EQ(STREVO_CloseFile(port), 1);
    EXPECT_EQ(probedFrames(target), 50);
    EXPECT_TRUE(decodesCleanly(target));
    EXPECT_EQ(playBack(43, target), 50);
}

} // namespace
