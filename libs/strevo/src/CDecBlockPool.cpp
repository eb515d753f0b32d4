/*
 * Lends memory blocks to queued frames and takes them back under one lock, keeping a limited
 * number for reuse.
 */
#include "CDecBlockPool.h"

#include "AutoLock.h"

// Frees the spare blocks alone; blocks lent out belong to the array that holds them until Recycle.
CDecBlockPool::~CDecBlockPool()
{
    for (CMemBlock *b : m_spare)
        delete b;
}

void CDecBlockPool::Create(std::vector<CMemBlock *> &blocks, int n)
{
    AutoLock lock(m_lock);
    for (int i = 0; i < n; ++i) {
        if (m_spare.empty()) {
            blocks.push_back(new CMemBlock);
        } else {
            blocks.push_back(m_spare.front());
            m_spare.pop_front();
        }
    }
}

void CDecBlockPool::Recycle(std::vector<CMemBlock *> &blocks)
{
    AutoLock lock(m_lock);
    for (CMemBlock *b : blocks) {
        if (int(m_spare.size()) < kMaxSpare)
            m_spare.push_back(b);
        else
            delete b;
    }
    blocks.clear();
}

int CDecBlockPool::spareCount()
{
    AutoLock lock(m_lock);
    return int(m_spare.size());
}
