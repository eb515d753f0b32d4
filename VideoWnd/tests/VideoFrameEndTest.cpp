// The end-of-video callback makes a frame forget its picture.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "VideoWnd/CVideoFrame.h"

namespace {

// Stands in for TulmoClient's picture delivery, which fills the same record.
class HoldingFrame : public CVideoFrame
{
public:
    HoldingFrame()
        : CVideoFrame(nullptr, 0)
    {
        m_width = 704;
        m_height = 576;
        m_size = 704 * 576 * 3 / 2;
        Picture picture{QByteArray(m_size, 'y'), 704, 576, 1};
        m_queue.push(picture);
        m_hasPicture = true;
    }
    int heldBytes() const { return m_queue.newest() ? m_queue.newest()->bytes.size() : 0; }
};

TEST(VideoFrameEndTest, TheCallbackClearsTheFrameItIsGiven)
{
    EXPECT_EQ(CVideoFrame::VideoDataEndCallback(0), 0);

    HoldingFrame frame;
    ASSERT_TRUE(frame.hasPicture());
    EXPECT_EQ(CVideoFrame::VideoDataEndCallback(reinterpret_cast<long>(&frame)), 1);
    EXPECT_FALSE(frame.hasPicture());
    EXPECT_EQ(frame.pictureWidth(), 0);
    EXPECT_EQ(frame.pictureHeight(), 0);
    EXPECT_EQ(frame.heldBytes(), 0);
}

long residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLong() * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// Once video is closed, the pages of blocks a media thread freed between blocks still in use go
// back to the system: the closed video's memory does not stay with the program.
TEST(VideoFrameEndTest, ClosedVideoGivesFreedPagesBack)
{
    constexpr int kBlocks = 3000;
    constexpr size_t kBlock = 40 * 1024;
    std::vector<void *> records;
    std::thread media([&] {
        std::vector<void *> packets;
        for (int i = 0; i < kBlocks; ++i) {
            packets.push_back(std::malloc(kBlock));
            std::memset(packets.back(), 1, kBlock);
            records.push_back(std::malloc(64));
        }
        for (void *packet : packets)
            std::free(packet);
    });
    media.join();
    const long held = residentMegabytes();

    HoldingFrame frame;
    ASSERT_EQ(CVideoFrame::VideoDataEndCallback(reinterpret_cast<long>(&frame)), 1);
    QElapsedTimer clock;
    clock.start();
    // Polled at a slow pace, so the poll itself does not keep freshly freed memory in use.
    while (residentMegabytes() > held - 80 && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    EXPECT_LE(residentMegabytes(), held - 80) << "of " << held << " MB with " << kBlocks * kBlock / (1024 * 1024)
                                              << " MB freed";
    for (void *record : records)
        std::free(record);
}

} // namespace
