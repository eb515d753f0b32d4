#pragma once
// One compressed video frame waiting in the picture queue, held in pooled 1 KiB blocks.
#include <cstdint>
#include <vector>

#include "CDecBlockPool.h"
#include "FramePiece.h"

class DecVideoFrame
{
public:
    explicit DecVideoFrame(CDecBlockPool *pool)
        : m_pool(pool)
    {
    }
    // Hands the blocks back to the pool.
    virtual ~DecVideoFrame();
    DecVideoFrame(const DecVideoFrame &) = delete;
    DecVideoFrame &operator=(const DecVideoFrame &) = delete;

    std::vector<CMemBlock *> m_blocks;
    uint64_t m_dueTime = 0;
    int32_t m_key = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_encodeType = 2;
    FramePiece m_piece = FramePiece::Whole;
    uint32_t m_generation = 0; // the play graph's count of resets when the frame was queued
    // No data: the decoder gives out what it holds, one picture each time the frame is due.
    bool m_drain = false;
    bool m_restore = false; // after the drain the decoder is brought back (a stream's stall)

    size_t totalLength() const;
    // Copies the payload in order into out (which must hold totalLength() bytes).
    void gather(uint8_t *out) const;

private:
    CDecBlockPool *m_pool;
};
