#pragma once
// Joins the video bytes of program stream packets and cuts them into access units where the
// pictures begin, telling for each unit the packet it begins in. Bytes before the first start of
// a picture (the end of one cut by a seek) are dropped.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "AccessUnitScanner.h"
#include "FramePiece.h"

class AccessUnitJoiner
{
public:
    // What is kept of a packet: its time stamp for the reader, where to seek and its PTS for an
    // index; taken marks a time stamp given to the first unit that begins in the packet.
    struct Packet
    {
        int64_t timeStamp = 0;
        int64_t year = 0;
        uint64_t seekOffset = 0;
        int64_t pts = -1;
        bool taken = false;
    };
    using UnitFn = std::function<void(const uint8_t *unit, size_t size, Packet &packet, FramePiece piece)>;

    void add(const uint8_t *data, size_t size, const Packet &packet, const UnitFn &unit);
    // The end of the data ends the unit being joined; then the joiner starts over.
    void finish(const UnitFn &unit);
    // An end that more of the same data may follow: the unit being joined goes out as far as it
    // came and is joined on; once it ends it goes out again, given before. A unit that gained
    // nothing since it went out does not go out again at a later end.
    void giveUp(const UnitFn &unit);
    // Starts over (a seek); the codec stays.
    void reset();
    AccessUnitScanner &scanner() { return m_scanner; }
    size_t size() const { return m_joined.size(); }

private:
    struct Mark
    {
        size_t offset;
        Packet packet;
    };
    Packet &packetAt(size_t offset);

    AccessUnitScanner m_scanner;
    std::vector<uint8_t> m_joined;
    std::deque<Mark> m_marks;
    std::vector<size_t> m_starts;
    size_t m_unitStart = 0;
    size_t m_givenUp = 0; // bytes of the unit being joined that an end gave out
    bool m_synced = false;
};
