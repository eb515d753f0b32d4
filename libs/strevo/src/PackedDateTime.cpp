/*
 * Converts between the packed date, its calendar fields and seconds since 1970. Bit shifts handle
 * packing and unpacking, while conversions to and from seconds use mktime and localtime_r in the
 * machine's time zone, taking turns under one lock. The frame helpers at the end build on these
 * conversions.
 */
#include "PackedDateTime.h"

#include <ctime>
#include <mutex>

namespace {
// The C library reads the time zone again at every conversion under a lock of its own that
// thread checkers cannot see; the library's conversions take turns under this one.
std::mutex g_timeLock;
} // namespace

// Fields are not range checked. The six year bits reach from 2000 to 2063.
DateParts unpackDateTime(_DATETIME packed)
{
    DateParts p;
    p.second = int(packed & 0x3F);
    p.minute = int((packed >> 6) & 0x3F);
    p.hour = int((packed >> 12) & 0x1F);
    p.day = int((packed >> 17) & 0x1F);
    p.month = int((packed >> 22) & 0x0F);
    p.year = 2000 + int(packed >> 26);
    return p;
}

// Each field is masked to its width so it cannot spill into its neighbour; year 2064 gives 64 &
// 0x3F = 0 and reads back as 2000.
_DATETIME packDateTime(const DateParts &p)
{
    return (uint32_t(p.second) & 0x3F) | ((uint32_t(p.minute) & 0x3F) << 6) | ((uint32_t(p.hour) & 0x1F) << 12)
           | ((uint32_t(p.day) & 0x1F) << 17) | ((uint32_t(p.month) & 0x0F) << 22)
           | ((uint32_t(p.year - 2000) & 0x3F) << 26);
}

int64_t packedToSeconds(_DATETIME packed)
{
    // mktime normalises odd fields: a packed 0 has month 0 and day 0, which becomes 30 November
    // 1999.
    const DateParts p = unpackDateTime(packed);
    std::tm tm {};
    tm.tm_year = p.year - 1900;
    tm.tm_mon = p.month - 1;
    tm.tm_mday = p.day;
    tm.tm_hour = p.hour;
    tm.tm_min = p.minute;
    tm.tm_sec = p.second;
    tm.tm_isdst = -1;
    std::lock_guard<std::mutex> lock(g_timeLock);
    return int64_t(std::mktime(&tm));
}

static bool localParts(int64_t seconds, std::tm *tm)
{
    const std::time_t t = std::time_t(seconds);
    std::lock_guard<std::mutex> lock(g_timeLock);
    return localtime_r(&t, tm) != nullptr;
}

_DATETIME secondsToPacked(int64_t seconds)
{
    std::tm tm {};
    if (!localParts(seconds, &tm))
        return 0;
    DateParts p;
    p.year = tm.tm_year + 1900;
    p.month = tm.tm_mon + 1;
    p.day = tm.tm_mday;
    p.hour = tm.tm_hour;
    p.minute = tm.tm_min;
    p.second = tm.tm_sec;
    // Without this, 1999 would be stored as -1 & 0x3F = 63 and read back as 2063.
    if (p.year < 2000)
        return 0;
    return packDateTime(p);
}

int64_t GetTimeInterVal(_DATETIME a, _DATETIME b)
{
    return packedToSeconds(a) - packedToSeconds(b);
}

void setFrameDateTime(H264_FRAME_INFO *frame, _DATETIME packed)
{
    const DateParts p = unpackDateTime(packed);
    frame->year = p.year;
    frame->month = p.month;
    frame->day = p.day;
    frame->hour = p.hour;
    frame->minute = p.minute;
    frame->second = p.second;
    frame->timeStamp = packedToSeconds(packed);
}

// Leaves timeStamp alone, and the whole record when the conversion fails.
void setFrameDateFromSeconds(H264_FRAME_INFO *frame, int64_t seconds)
{
    std::tm tm {};
    if (!localParts(seconds, &tm))
        return;
    frame->year = tm.tm_year + 1900;
    frame->month = tm.tm_mon + 1;
    frame->day = tm.tm_mday;
    frame->hour = tm.tm_hour;
    frame->minute = tm.tm_min;
    frame->second = tm.tm_sec;
}
