// The end-of-video callback makes a frame forget its picture.
#include <gtest/gtest.h>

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

} // namespace
