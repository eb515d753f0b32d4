#pragma once
// The picture queue: compressed frames with their due times, taken by the render clock when due.
#include <cstdint>
#include <deque>

#include "CDecBlockPool.h"
#include "CritSec.h"
#include "DecVideoFrame.h"

class CDecVideoFrameList
{
public:
    CDecVideoFrameList() = default;
    virtual ~CDecVideoFrameList();
    CDecVideoFrameList(const CDecVideoFrameList &) = delete;
    CDecVideoFrameList &operator=(const CDecVideoFrameList &) = delete;

    // 0 when the queue already holds the maximum count, else 1.
    int write(const uint8_t *data, int length, int key, int width, int height, uint64_t due, int encodeType = 2,
              uint32_t generation = 0, FramePiece piece = FramePiece::Whole);
    // Queues the end of a stream for the decoder (it may exceed the maximum count by one).
    void writeDrain(uint64_t due, uint32_t generation = 0, bool restore = false);
    // Puts a frame taken by read back at the head, due at the given time.
    void unread(DecVideoFrame *frame, uint64_t due);
    // The head when it is due at or before limit (ownership passes to the caller), else null.
    DecVideoFrame *read(uint64_t limit);
    int getCount();
    void clean();
    void setMaxCount(int n);
    int maxCount() const { return m_maxCount; }
    // The i-th queued frame becomes due at now + i x interval.
    void flushTime(int interval);
    void dropUntilKeyFrame();
    CDecBlockPool &pool() { return m_pool; }

private:
    std::deque<DecVideoFrame *> m_frames;
    CritSec m_lock;
    CDecBlockPool m_pool;
    int m_maxCount = 16;
};
