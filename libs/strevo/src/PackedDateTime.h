#pragma once
// The library's packed 32-bit date and time (_DATETIME): bits 0-5 second, 6-11 minute,
// 12-16 hour, 17-21 day, 22-25 month, 26-31 year minus 2000. Stored little-endian in the
// frame formats, the frame index and the AVI files; converted to seconds as local time.
#include <cstdint>

#include "StrevoParser.h"

typedef uint32_t _DATETIME;

struct DateParts
{
    int year = 2000;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

DateParts unpackDateTime(_DATETIME packed);
_DATETIME packDateTime(const DateParts &parts);
// Seconds since 1970 of the packed moment, read as local time (the system picks daylight saving).
int64_t packedToSeconds(_DATETIME packed);
_DATETIME secondsToPacked(int64_t seconds);
// Signed seconds from date b to date a.
int64_t GetTimeInterVal(_DATETIME a, _DATETIME b);

// Record helpers for the readers: date fields and, for the first, timeStamp as well.
void setFrameDateTime(H264_FRAME_INFO *frame, _DATETIME packed);
void setFrameDateFromSeconds(H264_FRAME_INFO *frame, int64_t seconds);
