#pragma once
// Spare 1 KiB blocks of queued frames, so that queueing a frame allocates only its record.
#include <deque>
#include <vector>

#include "CMemBlock.h"
#include "CritSec.h"

class CDecBlockPool
{
public:
    static constexpr int kMaxSpare = 1000;
    CDecBlockPool() = default;
    ~CDecBlockPool();
    CDecBlockPool(const CDecBlockPool &) = delete;
    CDecBlockPool &operator=(const CDecBlockPool &) = delete;

    // Appends n blocks to the array: spare ones first, new ones when none is spare.
    void Create(std::vector<CMemBlock *> &blocks, int n);
    // Each block becomes spare while fewer than kMaxSpare are, else it is destroyed.
    void Recycle(std::vector<CMemBlock *> &blocks);
    int spareCount();

private:
    std::deque<CMemBlock *> m_spare;
    CritSec m_lock;
};
