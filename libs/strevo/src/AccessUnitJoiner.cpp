/*
 * Gathers packet bytes in one buffer, lets the scanner report where units begin, and hands each
 * stretch between two starts to the callback. Marks keep the offset at which each packet began, so
 * that a unit can be traced to its packet. Marks, scanner position and unit start all refer to
 * this buffer and must be shifted together when its front is cut off.
 */
#include "AccessUnitJoiner.h"

#include <algorithm>

AccessUnitJoiner::Packet &AccessUnitJoiner::packetAt(size_t offset)
{
    // Marks are in ascending order, so the first hit from the back is the packet holding the
    // offset.
    for (auto it = m_marks.rbegin(); it != m_marks.rend(); ++it)
        if (it->offset <= offset)
            return it->packet;
    return m_marks.front().packet;
}

void AccessUnitJoiner::add(const uint8_t *data, size_t size, const Packet &packet, const UnitFn &unit)
{
    m_marks.push_back({m_joined.size(), packet});
    m_joined.insert(m_joined.end(), data, data + size);
    m_starts.clear();
    m_scanner.scan(m_joined.data(), m_joined.size(), m_starts);
    for (size_t at : m_starts) {
        if (m_synced && at > m_unitStart) {
            const FramePiece piece = m_givenUp ? FramePiece::WholeGivenBefore : FramePiece::Whole;
            m_givenUp = 0;
            // The packet goes out by reference: a change the callback makes is seen by the next
            // unit beginning in the same packet.
            unit(m_joined.data() + m_unitStart, at - m_unitStart, packetAt(m_unitStart), piece);
        }
        m_synced = true;
        m_unitStart = at;
    }
    // What was cut off goes; the unit being joined moves to the front.
    const size_t drop = m_synced ? m_unitStart : m_scanner.scanned();
    if (drop == 0)
        return;
    m_joined.erase(m_joined.begin(), m_joined.begin() + long(drop));
    m_scanner.consumed(drop);
    m_unitStart -= std::min(m_unitStart, drop);
    // The mark covering the cut must survive. With marks at 0, 100 and 250 and a drop of 120, the
    // first goes and the others become 0 and 130.
    while (m_marks.size() > 1 && m_marks[1].offset <= drop)
        m_marks.pop_front();
    for (Mark &mark : m_marks)
        mark.offset = mark.offset > drop ? mark.offset - drop : 0;
}

void AccessUnitJoiner::finish(const UnitFn &unit)
{
    if (m_synced && m_joined.size() > m_unitStart)
        unit(m_joined.data() + m_unitStart, m_joined.size() - m_unitStart, packetAt(m_unitStart),
             m_givenUp ? FramePiece::WholeGivenBefore : FramePiece::Whole);
    reset();
}

void AccessUnitJoiner::giveUp(const UnitFn &unit)
{
    const size_t size = m_synced ? m_joined.size() - m_unitStart : 0;
    if (size == 0 || size == m_givenUp)
        return;
    m_givenUp = size;
    // A copy: the packet's time stamp goes out again with the whole unit.
    Packet packet = packetAt(m_unitStart);
    unit(m_joined.data() + m_unitStart, size, packet, FramePiece::AsFarAsItCame);
}

void AccessUnitJoiner::reset()
{
    m_joined.clear();
    m_marks.clear();
    m_unitStart = 0;
    m_givenUp = 0;
    m_synced = false;
    m_scanner.reset();
}
