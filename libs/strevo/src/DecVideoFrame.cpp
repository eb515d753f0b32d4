/*
 * Returns a queued frame's blocks to their pool, or deletes them when it has none, and joins their
 * contents into one buffer for the caller.
 */
#include "DecVideoFrame.h"

#include <cstring>

DecVideoFrame::~DecVideoFrame()
{
    if (m_pool)
        m_pool->Recycle(m_blocks);
    else
        for (CMemBlock *b : m_blocks)
            delete b;
}

size_t DecVideoFrame::totalLength() const
{
    size_t n = 0;
    for (const CMemBlock *b : m_blocks)
        n += size_t(b->length());
    return n;
}

void DecVideoFrame::gather(uint8_t *out) const
{
    for (const CMemBlock *b : m_blocks) {
        std::memcpy(out, b->data(), size_t(b->length()));
        out += b->length();
    }
}
