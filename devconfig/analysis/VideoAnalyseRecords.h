#pragma once
// Rule records carried inside the video analysis record, byte for byte (little-endian, 32-bit
// ints). Only the fields the rule dialogs read are named; every other byte travels unchanged.
#include <cstddef>
#include <cstring>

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

// The polygon of a goods rule kind, bytes 28..67 of its parameters.
struct tagTulmo_OSC_POLYGON_S {
    int head;                          // carried through unchanged
    int pointCount;                    // 0 none, at most 8 as drawn here; any value may come stored
    tagTulmo_RULE_POINT_S points[8];
};
static_assert(sizeof(tagTulmo_OSC_POLYGON_S) == 40, "tagTulmo_OSC_POLYGON_S");

// The parameters of one goods rule kind; only the polygon is edited here.
struct tagTulmo_URP_OSC_RULE_PARA_S {
    unsigned char reserved0[28];
    tagTulmo_OSC_POLYGON_S polygon;
    unsigned char reserved68[672];
};
static_assert(sizeof(tagTulmo_URP_OSC_RULE_PARA_S) == 740, "tagTulmo_URP_OSC_RULE_PARA_S");
static_assert(offsetof(tagTulmo_URP_OSC_RULE_PARA_S, polygon) == 28, "tagTulmo_URP_OSC_RULE_PARA_S");

// One goods rule kind: whether it is enabled, and its parameters.
struct tagTulmo_OSC_KIND_S {
    int enable;                        // 0 or 1
    tagTulmo_URP_OSC_RULE_PARA_S para;
};
static_assert(sizeof(tagTulmo_OSC_KIND_S) == 744, "tagTulmo_OSC_KIND_S");

// The goods rule of a channel: goods stranded, moved or stolen, and illegal parking, in this order.
enum OscKind { OscStranded = 0, OscStolen = 1, OscParking = 2, OscKinds = 3 };
struct tagTulmo_OSC_RULE_S {
    int showTrace;                     // kept by the video analysis page
    int showRule;                      // kept by the video analysis page
    unsigned char reserved8[4];
    tagTulmo_OSC_KIND_S kinds[OscKinds];
};
static_assert(sizeof(tagTulmo_OSC_RULE_S) == 2244, "tagTulmo_OSC_RULE_S");
static_assert(offsetof(tagTulmo_OSC_RULE_S, kinds) == 12, "tagTulmo_OSC_RULE_S");
static_assert(offsetof(tagTulmo_OSC_RULE_S, kinds) + sizeof(tagTulmo_OSC_KIND_S) == 756, "tagTulmo_OSC_RULE_S");
static_assert(offsetof(tagTulmo_OSC_RULE_S, kinds) + 2 * sizeof(tagTulmo_OSC_KIND_S) + 4 == 1504,
              "tagTulmo_OSC_RULE_S");

// The human-detection rule: one alert line or one alert area, each with its forbidden direction
// (0 one arrow first -> second point, 1 one arrow second -> first, 2 both).
struct Tulmo_ZK_IA_PD_LINE_S {
    tagTulmo_RULE_POINT_S start;
    tagTulmo_RULE_POINT_S end;
    int direction;
    unsigned char reserved12[64];
};
static_assert(sizeof(Tulmo_ZK_IA_PD_LINE_S) == 76, "Tulmo_ZK_IA_PD_LINE_S");

struct Tulmo_ZK_IA_PD_AREA_S {
    int pointCount;                    // 3..8 as drawn here, 0 none; any value may come stored
    tagTulmo_RULE_POINT_S points[8];
    int direction;
    unsigned char reserved40[64];
};
static_assert(sizeof(Tulmo_ZK_IA_PD_AREA_S) == 104, "Tulmo_ZK_IA_PD_AREA_S");
static_assert(offsetof(Tulmo_ZK_IA_PD_AREA_S, direction) == 36, "Tulmo_ZK_IA_PD_AREA_S");

struct Tulmo_ZK_IA_PD_RULES_S {
    unsigned char enable;
    unsigned char reserved1[3];
    int shape;                         // 0 line, 1 area
    Tulmo_ZK_IA_PD_LINE_S line;
    Tulmo_ZK_IA_PD_AREA_S area;
};
static_assert(sizeof(Tulmo_ZK_IA_PD_RULES_S) == 188, "Tulmo_ZK_IA_PD_RULES_S");
static_assert(offsetof(Tulmo_ZK_IA_PD_RULES_S, line) == 8, "Tulmo_ZK_IA_PD_RULES_S");
static_assert(offsetof(Tulmo_ZK_IA_PD_RULES_S, area) == 84, "Tulmo_ZK_IA_PD_RULES_S");

// A channel's human-detection record (1056 bytes), as the motion record carries it per channel.
struct tagTulmo_HumanDectionCfg {
    unsigned char enable;              // human detection on (0/1), the motion tab's
    unsigned char reserved1[3];
    int showTrace;
    int showRule;
    unsigned char reserved12[8];
    Tulmo_ZK_IA_PD_RULES_S rule;
    unsigned char reserved208[848];
};
static_assert(sizeof(tagTulmo_HumanDectionCfg) == 1056, "tagTulmo_HumanDectionCfg");
static_assert(offsetof(tagTulmo_HumanDectionCfg, rule) == 20, "tagTulmo_HumanDectionCfg");

// What human detection offers on a channel (64 bytes). The masks are unsigned 64-bit values in
// machine order, read through abilityMask() since the record may sit anywhere in a buffer.
struct tagTulmo_HumanDectionAbility {
    unsigned char showRule;            // bit 0: "DisplayRegulation" offered
    unsigned char showTrace;           // bit 0: "Show traces" offered
    unsigned char reserved2;
    unsigned char area;                // bit 0: areas offered
    unsigned char line;                // bit 0: lines offered
    unsigned char reserved5[19];
    unsigned char cornerMask[8];       // bit n - 1: polygons of n corners
    unsigned char reserved32[8];
    unsigned char lineDirectionMask[8];
    unsigned char reserved48[8];
    unsigned char areaDirectionMask[8];
};
static_assert(sizeof(tagTulmo_HumanDectionAbility) == 64, "tagTulmo_HumanDectionAbility");
static_assert(offsetof(tagTulmo_HumanDectionAbility, cornerMask) == 24, "tagTulmo_HumanDectionAbility");
static_assert(offsetof(tagTulmo_HumanDectionAbility, lineDirectionMask) == 40, "tagTulmo_HumanDectionAbility");
static_assert(offsetof(tagTulmo_HumanDectionAbility, areaDirectionMask) == 56, "tagTulmo_HumanDectionAbility");

inline unsigned long long abilityMask(const unsigned char (&bytes)[8])
{
    unsigned long long mask;
    std::memcpy(&mask, bytes, sizeof mask);
    return mask;
}
