/*
 * Holds frames in order until they are due. write copies the data into blocks from m_pool, and
 * read hands the front frame to the caller, who may put it back with unread. m_lock guards the
 * queue, and frames still in it are deleted by clean.
 */
#include "CDecVideoFrameList.h"

#include <cstring>

#include "AutoLock.h"
#include "OSTime.h"

CDecVideoFrameList::~CDecVideoFrameList()
{
    clean();
}

int CDecVideoFrameList::write(const uint8_t *data, int length, int key, int width, int height, uint64_t due,
                              int encodeType, uint32_t generation, FramePiece piece)
{
    if (getCount() >= m_maxCount)
        return 0;
    auto *frame = new DecVideoFrame(&m_pool);
    frame->m_dueTime = due;
    frame->m_key = key;
    frame->m_width = width;
    frame->m_height = height;
    frame->m_encodeType = encodeType;
    frame->m_generation = generation;
    frame->m_piece = piece;
    if (data && length > 0) {
        // Rounds up to whole blocks: with 1024-byte blocks, 1024 bytes take one and 1025 take two.
        const int blocks = (length - 1) / CMemBlock::kSize + 1;
        m_pool.Create(frame->m_blocks, blocks);
        int left = length;
        for (CMemBlock *b : frame->m_blocks) {
            const int n = left < CMemBlock::kSize ? left : CMemBlock::kSize;
            std::memcpy(b->getDataAndLen(n), data, size_t(n));
            data += n;
            left -= n;
        }
    }
    AutoLock lock(m_lock);
    m_frames.push_back(frame);
    return 1;
}

// Queues a record without data behind the frames already waiting. The maximum count is not
// applied, so a full queue still accepts it.
void CDecVideoFrameList::writeDrain(uint64_t due, uint32_t generation, bool restore)
{
    auto *frame = new DecVideoFrame(&m_pool);
    frame->m_dueTime = due;
    frame->m_generation = generation;
    frame->m_drain = true;
    frame->m_restore = restore;
    AutoLock lock(m_lock);
    m_frames.push_back(frame);
}

void CDecVideoFrameList::unread(DecVideoFrame *frame, uint64_t due)
{
    frame->m_dueTime = due;
    AutoLock lock(m_lock);
    m_frames.push_front(frame);
}

// Looks at the front frame alone, so a later one that is already due waits behind it. Null means
// empty or not yet due.
DecVideoFrame *CDecVideoFrameList::read(uint64_t limit)
{
    AutoLock lock(m_lock);
    if (m_frames.empty() || m_frames.front()->m_dueTime > limit)
        return nullptr;
    DecVideoFrame *f = m_frames.front();
    m_frames.pop_front();
    return f;
}

int CDecVideoFrameList::getCount()
{
    AutoLock lock(m_lock);
    return int(m_frames.size());
}

void CDecVideoFrameList::clean()
{
    AutoLock lock(m_lock);
    for (DecVideoFrame *f : m_frames)
        delete f;
    m_frames.clear();
}

void CDecVideoFrameList::setMaxCount(int n)
{
    m_maxCount = n;
}

void CDecVideoFrameList::flushTime(int interval)
{
    AutoLock lock(m_lock);
    // Spaces the waiting frames anew from the present: an interval of 40 gives now, now + 40, now
    // + 80. Zero or less makes them all due now.
    const uint64_t now = get_time();
    uint64_t i = 0;
    for (DecVideoFrame *f : m_frames)
        f->m_dueTime = now + i++ * uint64_t(interval > 0 ? interval : 0);
}

void CDecVideoFrameList::dropUntilKeyFrame()
{
    AutoLock lock(m_lock);
    while (!m_frames.empty() && !m_frames.front()->m_key) {
        delete m_frames.front();
        m_frames.pop_front();
    }
}
