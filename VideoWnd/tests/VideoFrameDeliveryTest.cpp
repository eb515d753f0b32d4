// What the render target keeps of the pictures, drops and picture files handed to it.
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "facade/tests/FacadeFixture.h"
#include "I420Picture.h"
#include "VideoWnd/CVideoFrame.h"

namespace {

using tarvik::test::solidI420;
using tarvik::test::Yuv;

// Reads the picture record the frame keeps.
class InspectedFrame : public CVideoFrame
{
public:
    InspectedFrame()
        : CVideoFrame(nullptr, 0)
    {
    }
    // A deep copy: sharing the frame's buffer would make its next picture detach it.
    QByteArray held() const
    {
        // The lock covers the copy as well, since the return value is built before the locker is
        // destroyed. An empty array means that no picture is held.
        QMutexLocker lock(&m_pictureMutex);
        const Picture *newest = m_queue.newest();
        return newest ? QByteArray(newest->bytes.constData(), newest->bytes.size()) : QByteArray();
    }
    // The address serves to tell buffers apart. The lock is released on return, so the bytes
    // behind it must not be read through this pointer.
    const char *heldData() const
    {
        QMutexLocker lock(&m_pictureMutex);
        const Picture *newest = m_queue.newest();
        return newest ? newest->bytes.constData() : nullptr;
    }
};

// The slot takes the picture's address as a ulong, which must be as wide as a pointer. The size is
// passed separately so that a test can claim more or fewer bytes than the sides need.
void deliver(CVideoFrame &frame, const QByteArray &picture, int width, int height, int size)
{
    frame.slot_BufferChange(ulong(picture.constData()), width, height, size);
}

struct SizeCase
{
    int width;
    int height;
    int sizeDelta; // bytes given beyond the I420 size of width x height
    bool accepted;
};

TEST(VideoFrameDeliveryTest, PicturesAreAcceptedOnlyWithBoundedSidesAndEnoughBytes)
{
    // 704 x 576 needs 704 * 576 * 3 / 2 = 608256 bytes. One byte less is refused, and 100 more are
    // accepted but not kept. Sides of zero or below are refused, as is a side of 8193, while a
    // width of 8192 passes.
    const SizeCase cases[] = {
        {704, 576, 0, true},  {704, 576, 100, true}, {704, 576, -1, false}, {1, 1, 0, true},
        {0, 576, 0, false},   {704, 0, 0, false},    {-2, 4, 0, false},     {8192, 2, 0, true},
        {8193, 2, 0, false},  {2, 8193, 0, false},
    };
    for (const SizeCase &c : cases) {
        // Each case gets a new frame, so the zeros expected after a refusal cannot be covered by
        // the picture of an earlier case.
        InspectedFrame frame;
        const qint64 needed = CVideoFrame::pictureBytes(c.width, c.height);
        // At least one byte is allocated, even where the computed size is zero or negative. The
        // size announced below is not raised with it, so the frame judges the real value.
        const QByteArray picture(int(std::max<qint64>(needed + c.sizeDelta, 1)), '\x40');
        deliver(frame, picture, c.width, c.height, int(needed + c.sizeDelta));
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " delta " << c.sizeDelta);
        EXPECT_EQ(frame.pictureWidth(), c.accepted ? c.width : 0);
        EXPECT_EQ(frame.pictureHeight(), c.accepted ? c.height : 0);
        // The frame holds the picture itself, never more than the caller's bytes.
        EXPECT_EQ(frame.held().size(), c.accepted ? int(needed) : 0);
    }
}

TEST(VideoFrameDeliveryTest, TheFrameDrawsItsOwnCopyAndReusesItsBuffer)
{
    InspectedFrame frame;
    QByteArray picture = solidI420(704, 576, Yuv{100, 110, 120});
    deliver(frame, picture, 704, 576, picture.size());
    const QByteArray first = frame.held();
    const char *buffer = frame.heldData();
    picture.fill('\0'); // the caller's buffer is gone after the call
    EXPECT_EQ(frame.held(), first);
    // In I420 the luma plane comes first, so byte 0 is the Y value 100.
    EXPECT_EQ(frame.held().at(0), char(100));

    // Pictures of one size circulate through the frame's few buffers: nothing is allocated.
    deliver(frame, picture, 704, 576, picture.size());
    // The second picture is the blackened buffer, so a first byte of 0 shows that the new bytes
    // replaced the old ones.
    EXPECT_EQ(frame.held().at(0), char(0));
    QSet<const char *> buffers{buffer};
    // The newest picture moves from buffer to buffer, so the addresses are collected over twelve
    // deliveries. Their number may exceed the queue's depth by one at most, whereas an allocation
    // for each picture could add a new address every time.
    for (int i = 0; i < 12; ++i) {
        deliver(frame, picture, 704, 576, picture.size());
        buffers.insert(frame.heldData());
    }
    EXPECT_LE(buffers.size(), CPictureQueue::kDepth + 1) << "same size reuses the buffers";

    const QByteArray hd = solidI420(1280, 720, Yuv{16, 128, 128});
    deliver(frame, hd, 1280, 720, hd.size());
    // A change of size has to adjust the buffer too: 1280 * 720 * 3 / 2 = 1382400 bytes.
    EXPECT_EQ(frame.pictureSize(), 1280 * 720 * 3 / 2);
    EXPECT_EQ(frame.held().size(), 1280 * 720 * 3 / 2);
}

TEST(VideoFrameDeliveryTest, ShowAndClearCallsFollowTheirForm)
{
    InspectedFrame frame;
    const QByteArray picture = solidI420(704, 576, Yuv{100, 110, 120});

    // BufferChange: stored, shown only after the call with 1, cleared by 0.
    deliver(frame, picture, 704, 576, picture.size());
    EXPECT_FALSE(frame.hasPicture());
    // With zero sizes the first argument is a command and not an address. In this slot 1 shows the
    // stored picture and 0 drops it together with its bytes.
    frame.slot_BufferChange(1, 0, 0, 0);
    EXPECT_TRUE(frame.hasPicture());
    frame.slot_BufferChange(0, 0, 0, 0);
    EXPECT_FALSE(frame.hasPicture());
    EXPECT_EQ(frame.held().size(), 0);

    // BufferChanged: a new size shows at once and says so; 1 hides but keeps the buffer.
    QSignalSpy status(&frame, &CVideoFrame::setWndStatus);
    frame.slot_BufferChanged(ulong(picture.constData()), 704, 576, picture.size());
    ASSERT_EQ(status.size(), 1);
    // takeFirst also empties the spy, so the next count of 1 refers to the following call alone.
    EXPECT_EQ(status.takeFirst().at(0).toInt(), 1);
    EXPECT_TRUE(frame.hasPicture());
    // Here 1 means the opposite of what it means in slot_BufferChange: it hides the picture and
    // reports status 0. The width is reset, but the 608256 bytes stay held.
    frame.slot_BufferChanged(1, 0, 0, 0);
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status.takeFirst().at(0).toInt(), 0);
    EXPECT_FALSE(frame.hasPicture());
    EXPECT_EQ(frame.pictureWidth(), 0);
    EXPECT_EQ(frame.held().size(), picture.size());
}

TEST(VideoFrameDeliveryTest, EndOfVideoCallbackTouchesOnlyLiveFrames)
{
    EXPECT_EQ(CVideoFrame::VideoDataEndCallback(0), 0);
    // This address is valid memory but no frame. The callback has to turn it down without treating
    // what lies there as one.
    int notAFrame = 0;
    EXPECT_EQ(CVideoFrame::VideoDataEndCallback(reinterpret_cast<long>(&notAFrame)), 0);

    auto *gone = new InspectedFrame;
    // The number is taken while the object still lives, because the pointer itself should not be
    // used after the delete.
    const long goneValue = reinterpret_cast<long>(gone);
    delete gone;
    EXPECT_EQ(CVideoFrame::VideoDataEndCallback(goneValue), 0);

    InspectedFrame live;
    const QByteArray picture = solidI420(64, 64, Yuv{1, 2, 3});
    deliver(live, picture, 64, 64, picture.size());
    // The result is 1 for a live frame, whose picture is then forgotten, and 0 for the other
    // values tried above.
    EXPECT_EQ(CVideoFrame::VideoDataEndCallback(reinterpret_cast<long>(&live)), 1);
    EXPECT_EQ(live.pictureWidth(), 0);
}

// TulmoClient may end a window's video on its own thread while the page destroys frames.
TEST(VideoFrameDeliveryTest, EndOfVideoRacesFrameDestructionSafely)
{
    // The value is atomic because two threads share it. After each delete it still holds the old
    // address until the next frame is stored, so the callback is also called with frames that are
    // being destroyed or already gone.
    std::atomic<long> target{0};
    std::atomic<bool> done{false};
    std::atomic<int> hits{0};
    std::thread library([&] {
        while (!done)
            hits += CVideoFrame::VideoDataEndCallback(target.load());
    });
    for (int i = 0; i < 200; ++i) {
        auto *frame = new InspectedFrame;
        target = reinterpret_cast<long>(frame);
        // The pause gives the other thread time to meet a live frame. Without it the hits could
        // stay at 0 and the last check would fail.
        QThread::usleep(50);
        delete frame;
    }
    done = true;
    // Joining comes before reading the total and before the locals captured by reference go out of
    // scope.
    library.join();
    EXPECT_GT(hits.load(), 0);
}

// ---- Drops ----

struct DropCase
{
    const char *format;
    const char *value;
    const char *expected; // "open d c", "change w" or "" for nothing
};

TEST(VideoFrameDeliveryTest, DropPayloadsBecomeOpenOrExchangeRequests)
{
    // A channel payload is the device and the channel joined by an underscore. The device must be
    // above 0 while channel 0 is allowed, so "12_0" opens and "0_3" does not. A missing part, text
    // or a negative number gives no signal, nor does a foreign format.
    const DropCase cases[] = {
        {"realplayChannel_id", "12_0", "open 12 0"}, {"realplayChannel_id", "12_3", "open 12 3"},
        {"realplayChannel_id", "0_3", ""},           {"realplayChannel_id", "12", ""},
        {"realplayChannel_id", "abc_1", ""},         {"realplayChannel_id", "12_-1", ""},
        {"exchangeChannel_id", "70", "change 70"},   {"exchangeChannel_id", "-1", ""},
        {"text/plain", "12_0", ""},
    };
    for (const DropCase &c : cases) {
        CVideoFrame frame(nullptr, 0);
        QStringList seen;
        QObject::connect(&frame, &CVideoFrame::sig_openVideoByDrag,
                         [&](long d, int ch) { seen << QString("open %1 %2").arg(d).arg(ch); });
        QObject::connect(&frame, &CVideoFrame::sig_changeWndByDrag, [&](int w) { seen << QString("change %1").arg(w); });
        QMimeData data;
        data.setData(c.format, c.value);
        // takeDrop is called directly because a drop event without a source widget in this program
        // is refused, as the next test shows.
        frame.takeDrop(&data);
        EXPECT_EQ(seen.join(","), QString(c.expected)) << c.format << " " << c.value;
    }
}

TEST(VideoFrameDeliveryTest, DropsFromOtherProgramsAreRefused)
{
    CVideoFrame frame(nullptr, 0);
    QSignalSpy opened(&frame, &CVideoFrame::sig_openVideoByDrag);
    QMimeData data;
    // The payload is one that takeDrop would accept, so the refusal must come from the missing
    // source and not from the data.
    data.setData("realplayChannel_id", "12_0");
    // No drag of this program is running, so the event has no source widget.
    QDragEnterEvent enter(QPoint(1, 1), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(1, 1), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(opened.size(), 0);
}

// ---- Picture files ----

class VideoFramePictureFileTest : public tarvik::test::FacadeTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since m_facade is used further down.
        FacadeTest::SetUp();
        ASSERT_TRUE(m_root.isValid());
        for (const char *folder : {"tmp", "capture", "elsewhere"})
            QDir(m_root.path()).mkpath(folder);
        m_oldTmp = qgetenv("TMPDIR");
        // On Unix, Qt takes its temporary folder from TMPDIR. This makes "tmp" one of the
        // program's folders, next to the capture folder set below, while "elsewhere" belongs to
        // neither.
        qputenv("TMPDIR", QFile::encodeName(m_root.filePath("tmp")));
        m_facade->setCapturePath(m_root.filePath("capture"));
    }
    void TearDown() override
    {
        qputenv("TMPDIR", m_oldTmp);
        FacadeTest::TearDown();
    }
    // Creates a file of two bytes, enough for tests that look at whether it still exists. The
    // QFile closes on return, so the file is complete before a frame sees it.
    QString file(const QString &relative)
    {
        const QString path = m_root.filePath(relative);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM");
        return path;
    }

    QTemporaryDir m_root;
    QByteArray m_oldTmp;
};

TEST_F(VideoFramePictureFileTest, ReplacedPicturesAreDeletedOnlyInsideTheProgramsFolders)
{
    const QString temp = file("tmp/a.bmp");
    const QString capture = file("capture/b.bmp");
    const QString outside = file("elsewhere/c.bmp");
    const QString last = file("tmp/d.bmp");
    {
        // The block ends the frame's life before the last check, which looks at what its
        // destructor removes.
        CVideoFrame frame(nullptr, 0);
        EXPECT_TRUE(frame.ShowPlaybackPicture(temp));
        EXPECT_TRUE(frame.imageFlag());
        frame.ShowPlaybackPicture(capture);
        EXPECT_FALSE(QFile::exists(temp));
        frame.ShowPlaybackPicture(outside);
        EXPECT_FALSE(QFile::exists(capture));
        frame.ShowPlaybackPicture(last);
        EXPECT_TRUE(QFile::exists(outside)) << "a file from elsewhere is never deleted";
        // The new path equals the one shown. Deleting the previous picture without comparing the
        // two would remove the file still in use.
        frame.ShowPlaybackPicture(last);
        EXPECT_TRUE(QFile::exists(last)) << "handed again, it is the picture shown";
    }
    EXPECT_FALSE(QFile::exists(last)) << "the frame's last picture goes with it";
}

TEST_F(VideoFramePictureFileTest, LinksOutOfTheFoldersDoNotLeadToDeletion)
{
    const QString outside = file("elsewhere/kept.bmp");
    const QString link = m_root.filePath("tmp/link.bmp");
    // The link lies in the temporary folder but points outside, so a check of its path alone would
    // take the target for one of the program's files.
    ASSERT_TRUE(QFile::link(outside, link));
    {
        CVideoFrame frame(nullptr, 0);
        frame.ShowPlaybackPicture(link);
        // An empty path also replaces the picture shown, so the link comes up for deletion here.
        // The test requires that the target survives and leaves open what becomes of the link.
        frame.ShowPlaybackPicture(QString());
    }
    EXPECT_TRUE(QFile::exists(outside));
}

TEST_F(VideoFramePictureFileTest, ImageBackRemembersItsTexts)
{
    const QString picture = file("capture/back.bmp");
    {
        CVideoFrame frame(nullptr, 0);
        frame.slot_setImageBack(1, 0, "a", picture, "c", nullptr, nullptr);
        EXPECT_TRUE(frame.imageFlag());
        EXPECT_EQ(frame.pictureFile(), picture);
        frame.slot_setImageBack(0, 0, "", "", "", nullptr, nullptr);
        EXPECT_FALSE(frame.imageFlag());
        // The file lies in the capture folder, where a replaced playback picture would be deleted.
        // It survives because it was set through slot_setImageBack, not because of its place.
        EXPECT_TRUE(QFile::exists(picture)) << "only a playback picture replaces and deletes";
    }
}

} // namespace
