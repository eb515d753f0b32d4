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

// A point of a drawn rule, both shares of the picture scaled to 0..8192.
struct tagTulmo_RULE_POINT_S {
    short x;
    short y;
};
static_assert(sizeof(tagTulmo_RULE_POINT_S) == 4, "tagTulmo_RULE_POINT_S");

// The alert area of an alert rule: a polygon and the side of its first edge it guards.
struct tagTulmo_PEA_AREA_S {
    unsigned char reserved0[12];
    int forbidDirection;               // 0 both sides, 1 first edge forwards, 2 backwards
    unsigned char reserved16[16];
    int pointCount;                    // 3..8 as drawn here; any value may come stored
    tagTulmo_RULE_POINT_S points[8];
};
static_assert(sizeof(tagTulmo_PEA_AREA_S) == 68, "tagTulmo_PEA_AREA_S");
static_assert(offsetof(tagTulmo_PEA_AREA_S, forbidDirection) == 12, "tagTulmo_PEA_AREA_S");
static_assert(offsetof(tagTulmo_PEA_AREA_S, pointCount) == 32, "tagTulmo_PEA_AREA_S");
static_assert(offsetof(tagTulmo_PEA_AREA_S, points) == 36, "tagTulmo_PEA_AREA_S");

// One of the eight line slots; only slot 0 carries the drawn line, every slot a pick gate word.
struct tagTulmo_PEA_LINE_SLOT_S {
    int pickGate;                      // the line can be grabbed while some slot holds 0
    int bothSides;                     // 1: crossing forbidden both ways
    unsigned char reserved8[4];
    tagTulmo_RULE_POINT_S start;
    tagTulmo_RULE_POINT_S end;
};
static_assert(sizeof(tagTulmo_PEA_LINE_SLOT_S) == 20, "tagTulmo_PEA_LINE_SLOT_S");

// The cordon line of an alert rule; one-sided, the arrow stands right of start -> end.
struct tagTulmo_PEA_LINE_S {
    unsigned char reserved0[12];
    tagTulmo_PEA_LINE_SLOT_S lineSlots[8];
    unsigned char reserved172[8];
};
static_assert(sizeof(tagTulmo_PEA_LINE_S) == 180, "tagTulmo_PEA_LINE_S");
static_assert(offsetof(tagTulmo_PEA_LINE_S, lineSlots) + offsetof(tagTulmo_PEA_LINE_SLOT_S, bothSides) == 16,
              "tagTulmo_PEA_LINE_S");
static_assert(offsetof(tagTulmo_PEA_LINE_S, lineSlots) + offsetof(tagTulmo_PEA_LINE_SLOT_S, start) == 24,
              "tagTulmo_PEA_LINE_S");

// The alert line and area rule of a channel.
struct tagTulmo_PEA_RULE_S {
    int showTrace;                     // kept by the video analysis page
    int showRule;                      // kept by the video analysis page
    unsigned char reserved8[4];
    int areaFlag;                      // 1: the rule is an alert area
    tagTulmo_PEA_AREA_S area;
    int lineFlag;                      // nonzero: the rule is a cordon line
    tagTulmo_PEA_LINE_S line;
};
static_assert(sizeof(tagTulmo_PEA_RULE_S) == 268, "tagTulmo_PEA_RULE_S");
static_assert(offsetof(tagTulmo_PEA_RULE_S, areaFlag) == 12, "tagTulmo_PEA_RULE_S");
static_assert(offsetof(tagTulmo_PEA_RULE_S, area) == 16, "tagTulmo_PEA_RULE_S");
static_assert(offsetof(tagTulmo_PEA_RULE_S, lineFlag) == 84, "tagTulmo_PEA_RULE_S");
static_assert(offsetof(tagTulmo_PEA_RULE_S, line) == 88, "tagTulmo_PEA_RULE_S");

// The video diagnosis rule: a sensitivity and the diagnosis switches (0 off, else on).
struct tagTulmo_AVD_RULE_S {
    int level;                         // 5 high, 4 middle, 3 low
    int brightnessAbnormal;
    int clarity;
    int noise;
    int colorCast;
    int freeze;
    int noSignal;
    int sceneChange;
    int interfere;
    int ptzLoseControl;
};
static_assert(sizeof(tagTulmo_AVD_RULE_S) == 40, "tagTulmo_AVD_RULE_S");
static_assert(offsetof(tagTulmo_AVD_RULE_S, colorCast) == 16, "tagTulmo_AVD_RULE_S");
static_assert(offsetof(tagTulmo_AVD_RULE_S, sceneChange) == 28, "tagTulmo_AVD_RULE_S");
static_assert(offsetof(tagTulmo_AVD_RULE_S, ptzLoseControl) == 36, "tagTulmo_AVD_RULE_S");
