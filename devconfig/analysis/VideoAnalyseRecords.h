#pragma once
// Rule records carried inside the video analysis record, byte for byte (little-endian, 32-bit
// ints). Only the fields the rule dialogs read are named; every other byte travels unchanged.
#include <cstddef>

// A channel's dome tracking rule and its shelter areas.
struct tagTulmo_BCT_POINT_S {
    signed char preset;                // 1..32; 0 marks an empty slot
    signed char interval;              // minutes
};

struct tagTulmo_BCT_RULE_S {
    unsigned char reserved0[4];
    int enable;
    int trackType;                     // 0 preset-point tracking, 1 cruise tracking
    int trackSpeed;                    // 0 quick, 1 mid, 2 slow
    int targetSize;                    // 0 big, 1 mid, 2 small
    int changedLimit;                  // 1..18
    int keepWatchPreset;               // 1..32
    int presetOverTime;                // 10..29
    unsigned char reserved32[24];
    int cruiseOverTime;                // 10..29
    unsigned char reserved60[4];
    int cruiseLine;                    // 0..5
    tagTulmo_BCT_POINT_S lines[6][20];
    unsigned char reserved308[80];
};
static_assert(sizeof(tagTulmo_BCT_RULE_S) == 388, "tagTulmo_BCT_RULE_S");
static_assert(offsetof(tagTulmo_BCT_RULE_S, presetOverTime) == 28, "tagTulmo_BCT_RULE_S");
static_assert(offsetof(tagTulmo_BCT_RULE_S, cruiseOverTime) == 56, "tagTulmo_BCT_RULE_S");
static_assert(offsetof(tagTulmo_BCT_RULE_S, cruiseLine) == 64, "tagTulmo_BCT_RULE_S");
static_assert(offsetof(tagTulmo_BCT_RULE_S, lines) == 68, "tagTulmo_BCT_RULE_S");

// Shares of the picture scaled to 0..8192, from its top-left corner.
struct Tulmo_BALLCAMERA_AREA_S {
    int x, y, width, height;
};

struct Tulmo_BALLCAMERA_COVER_S {
    int enable;                        // 1 on, 2 off
    int flag[6];                       // 1 the area is set, 2 it is not
    Tulmo_BALLCAMERA_AREA_S area[6];
};
static_assert(sizeof(Tulmo_BALLCAMERA_COVER_S) == 124, "Tulmo_BALLCAMERA_COVER_S");
static_assert(offsetof(Tulmo_BALLCAMERA_COVER_S, area) == 28, "Tulmo_BALLCAMERA_COVER_S");
