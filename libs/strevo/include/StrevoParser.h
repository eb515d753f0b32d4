#pragma once
// Stream parser interface of libStrevo: turns blocks of a device stream, a program stream or an
// AVI file into frame records. Records and their pointers stay valid until the next input on
// the same handle; the caller's input block must stay unchanged until then.
#include <stddef.h>
#include <stdint.h>

#include "StrevoExport.h"

// One parsed frame. Field order and widths are part of the interface (248 bytes).
typedef struct H264_FRAME_INFO
{
    unsigned char *frameStart;     // first byte of the frame (its start code); null when assembled
    unsigned char *payload;        // first byte after the frame header
    uint64_t frameLength;          // start code, header, payload and trailer; 0 in a dropped frame
    uint64_t payloadLength;        // 0 marks a broken frame
    uint32_t frameType;            // 1 video, 2 audio, 3 info
    uint32_t subType;              // video: 0 I, 1 P, 2 B, 3 other picture; info: its kind
    uint32_t encodeType;           // video 1, 2 (H.264), 3, 5 (H.265); audio: codec number
    int64_t year;
    int64_t month;
    int64_t day;
    int64_t hour;
    int64_t minute;
    int64_t second;
    int64_t timeStamp;             // seconds since 1970 as local time (per-format exceptions)
    uint32_t frameRate;
    uint32_t width;
    uint32_t height;
    uint64_t headerTag;
    uint32_t audioChannels;
    uint32_t bitsPerSample;
    uint32_t sampleRate;
    uint64_t frameAttr;
    uint64_t codecVariant;
    uint64_t formatV2;
    unsigned char reserved[80];
} H264_FRAME_INFO;

#ifdef __cplusplus
static_assert(sizeof(H264_FRAME_INFO) == 248, "H264_FRAME_INFO is 248 bytes");
static_assert(offsetof(H264_FRAME_INFO, frameLength) == 16, "frameLength offset");
static_assert(offsetof(H264_FRAME_INFO, frameType) == 32, "frameType offset");
static_assert(offsetof(H264_FRAME_INFO, year) == 48, "year offset");
static_assert(offsetof(H264_FRAME_INFO, timeStamp) == 96, "timeStamp offset");
static_assert(offsetof(H264_FRAME_INFO, frameRate) == 104, "frameRate offset");
static_assert(offsetof(H264_FRAME_INFO, headerTag) == 120, "headerTag offset");
static_assert(offsetof(H264_FRAME_INFO, audioChannels) == 128, "audioChannels offset");
static_assert(offsetof(H264_FRAME_INFO, frameAttr) == 144, "frameAttr offset");
static_assert(offsetof(H264_FRAME_INFO, formatV2) == 160, "formatV2 offset");
static_assert(offsetof(H264_FRAME_INFO, reserved) == 168, "reserved offset");
#endif

// Stream types reported by H264_PARSER_GetStreamType.
enum
{
    STREVO_STREAM_NONE = 0,
    STREVO_STREAM_PRIVATE = 4,
    STREVO_STREAM_PRIVATE_AUDIO = 6,
    STREVO_STREAM_PS = 7,
    STREVO_STREAM_FRAMED = 8,
    STREVO_STREAM_PRIVATE_V2 = 10,
    STREVO_STREAM_PRIVATE_OLD = 11,
    STREVO_STREAM_AVI = 12
};

// Frame types and the largest block one input takes.
enum
{
    STREVO_FRAME_VIDEO = 1,
    STREVO_FRAME_AUDIO = 2,
    STREVO_FRAME_INFO = 3,
    STREVO_PARSER_MAX_BLOCK = 65536
};

#ifdef __cplusplus
extern "C" {
#endif

STREVO_EXPORT void *H264_PARSER_Create(int unused);
STREVO_EXPORT void *H264_PARSER_CreateEx(void);
STREVO_EXPORT int H264_PARSER_Destroy(void *handle);
// 0 when the block was taken; -1 for bad arguments, an undetected format or a parse fault.
STREVO_EXPORT int H264_PARSER_InputData(void *handle, const unsigned char *data, int length);
STREVO_EXPORT H264_FRAME_INFO *H264_PARSER_GetNextFrame(void *handle);
STREVO_EXPORT H264_FRAME_INFO *H264_PARSER_GetNextKeyFrame(void *handle);
STREVO_EXPORT int H264_PARSER_Reset(void *handle);
STREVO_EXPORT int H264_PARSER_GetStreamType(void *handle);

#ifdef __cplusplus
}
#endif
