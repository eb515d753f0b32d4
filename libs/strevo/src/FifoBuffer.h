#pragma once
// The PCM queue: one preallocated array of fixed-size nodes on a free list and a data list.
#include <cstdint>
#include <memory>

#include "CritSec.h"

struct PCMFrame
{
    PCMFrame *prev = nullptr;
    PCMFrame *next = nullptr;
    uint8_t *data = nullptr; // into the storage for a node; the caller's buffer for a passed record
    uint32_t bitsPerSample = 0;
    uint32_t sampleRate = 0;
    uint32_t length = 0;
    uint32_t channels = 0;
};

class FifoBuffer
{
public:
    FifoBuffer() = default;
    ~FifoBuffer();
    FifoBuffer(const FifoBuffer &) = delete;
    FifoBuffer &operator=(const FifoBuffer &) = delete;

    void init(int count, int size);
    // 0 when no node is free or the block is larger than a node, else 1.
    int write(const PCMFrame *frame);
    // 0 when nothing is queued; else the oldest frame is copied into frame and its buffer.
    int read(PCMFrame *frame);
    void reset();
    void clear();
    int chunkCount();
    int freeCount();
    int frameSize() const { return m_frameSize; }

private:
    struct List
    {
        PCMFrame *head = nullptr;
        PCMFrame *tail = nullptr;
        int length = 0;
        void push(PCMFrame *node);
        PCMFrame *pop();
    };
    void rebuildFreeList();

    std::unique_ptr<uint8_t[]> m_storage;
    std::unique_ptr<PCMFrame[]> m_nodes;
    bool m_initialised = false;
    int m_frameCount = 0;
    int m_frameSize = 0;
    List m_free;
    List m_data;
    CritSec m_lock;
};
