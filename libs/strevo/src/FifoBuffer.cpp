/*
 * Passes PCM blocks from writer to reader by copying them through a fixed set of nodes. init cuts
 * one allocation into equal slots; write then moves a node from the free list to the data list and
 * read moves it back, so no block needs an allocation. The public functions here take m_lock,
 * while rebuildFreeList and the List functions rely on the caller holding it.
 */
#include "FifoBuffer.h"

#include <cstring>

#include "AutoLock.h"

void FifoBuffer::List::push(PCMFrame *node)
{
    node->next = nullptr;
    node->prev = tail;
    if (tail)
        tail->next = node;
    else
        head = node;
    tail = node;
    ++length;
}

PCMFrame *FifoBuffer::List::pop()
{
    PCMFrame *node = head;
    if (!node)
        return nullptr;
    head = node->next;
    if (head)
        head->prev = nullptr;
    else
        tail = nullptr;
    --length;
    node->next = node->prev = nullptr;
    return node;
}

FifoBuffer::~FifoBuffer()
{
    clear();
}

void FifoBuffer::rebuildFreeList()
{
    // Whatever was queued is dropped. Node i owns the bytes from i * m_frameSize: with a size of
    // 320, node 2 starts at byte 640.
    m_free = List();
    m_data = List();
    for (int i = 0; i < m_frameCount; ++i) {
        PCMFrame &node = m_nodes[i];
        // Clears links and format left from earlier use; it also nulls data, which is why data is
        // set after it.
        node = PCMFrame();
        node.data = m_storage.get() + size_t(i) * size_t(m_frameSize);
        m_free.push(&node);
    }
}

void FifoBuffer::init(int count, int size)
{
    AutoLock lock(m_lock);
    if (count <= 0 || size <= 0)
        return;
    m_frameCount = count;
    m_frameSize = size;
    m_storage.reset(new uint8_t[size_t(count) * size_t(size)]);
    m_nodes.reset(new PCMFrame[size_t(count)]);
    rebuildFreeList();
    m_initialised = true;
}

int FifoBuffer::write(const PCMFrame *frame)
{
    AutoLock lock(m_lock);
    // A block of length zero is accepted even with null data, and it still takes up a node.
    if (!m_initialised || !frame || frame->length > uint32_t(m_frameSize) || (frame->length && !frame->data))
        return 0;
    PCMFrame *node = m_free.pop();
    if (!node)
        return 0;
    node->bitsPerSample = frame->bitsPerSample;
    node->sampleRate = frame->sampleRate;
    node->length = frame->length;
    node->channels = frame->channels;
    if (frame->length)
        std::memcpy(node->data, frame->data, frame->length);
    m_data.push(node);
    return 1;
}

int FifoBuffer::read(PCMFrame *frame)
{
    AutoLock lock(m_lock);
    if (!m_initialised || !frame)
        return 0;
    PCMFrame *node = m_data.pop();
    if (!node)
        return 0;
    frame->bitsPerSample = node->bitsPerSample;
    frame->sampleRate = node->sampleRate;
    frame->length = node->length;
    frame->channels = node->channels;
    // The buffer's size is not checked, so it must hold a full node. With null data the block
    // leaves the queue and only its format is handed out.
    if (frame->data && node->length)
        std::memcpy(frame->data, node->data, node->length);
    m_free.push(node);
    return 1;
}

void FifoBuffer::reset()
{
    AutoLock lock(m_lock);
    if (m_initialised)
        rebuildFreeList();
}

void FifoBuffer::clear()
{
    AutoLock lock(m_lock);
    if (!m_initialised)
        return;
    // The lists point into the nodes released below, so they are emptied with them and both counts
    // read 0 afterwards.
    m_free = List();
    m_data = List();
    m_nodes.reset();
    m_storage.reset();
    m_initialised = false;
}

int FifoBuffer::chunkCount()
{
    AutoLock lock(m_lock);
    return m_data.length;
}

int FifoBuffer::freeCount()
{
    AutoLock lock(m_lock);
    return m_free.length;
}
