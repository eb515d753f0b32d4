/*
 * Runs a fixed ring of picture slots in which the head index and the count alone decide which
 * slots are live.
 */
#include "CPictureQueue.h"

#include <utility>

const CPictureQueue::Picture *CPictureQueue::newest() const
{
    return m_count > 0 ? &m_slots[size_t(slot(m_count - 1))] : nullptr;
}

bool CPictureQueue::push(Picture &picture)
{
    bool dropped = false;
    if (m_count == kDepth) {
        // With head 0 and three pictures, head becomes 1 and the count 2, so the new picture lands
        // in slot 0, where the oldest was.
        m_head = slot(1);
        --m_count;
        dropped = true;
    }
    // The slot behind the newest holds a drawn or dropped picture's buffer: it goes back.
    std::swap(m_slots[size_t(slot(m_count))], picture);
    ++m_count;
    return dropped;
}

bool CPictureQueue::pop(Picture &into)
{
    if (m_count == 0)
        return false;
    std::swap(m_slots[size_t(m_head)], into);
    m_head = slot(1);
    --m_count;
    return true;
}

int CPictureQueue::dropAllButNewest()
{
    const int dropped = m_count > 1 ? m_count - 1 : 0;
    m_head = slot(dropped);
    m_count -= dropped;
    return dropped;
}

void CPictureQueue::clear()
{
    for (Picture &picture : m_slots)
        picture = Picture();
    m_head = 0;
    m_count = 0;
}
