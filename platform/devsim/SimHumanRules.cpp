#include "SimHumanRules.h"

#include <QtGlobal>
#include <cstring>

namespace simrecords {

namespace {

// Offsets in the entry: the two switches, then the rule at 20 with its shape, line and area.
constexpr int ShowTrace = 4;
constexpr int ShowRule = 8;
constexpr int RuleOn = 20;
constexpr int Shape = 24;
constexpr int Line = 28;           // start x, y, end x, y (int16), direction (int32)
constexpr int Area = 104;          // count (int32), 8 corners (int16 x, y), direction (int32)
// Offsets in the ability record.
constexpr int ShowRuleOffered = 0;
constexpr int ShowTraceOffered = 1;
constexpr int AreasOffered = 3;
constexpr int LinesOffered = 4;
constexpr int CornerMask = 24;
constexpr int LineDirections = 40;
constexpr int AreaDirections = 56;

struct Corner
{
    qint16 x, y;
};

void putInt(unsigned char *at, qint32 value)
{
    std::memcpy(at, &value, sizeof value);
}

void putMask(unsigned char *at, quint64 mask)
{
    std::memcpy(at, &mask, sizeof mask);
}

void putLine(unsigned char *entry, Corner start, Corner end, int direction)
{
    const Corner ends[2] = {start, end};
    std::memcpy(entry + Line, ends, sizeof ends);
    putInt(entry + Line + 8, direction);
}

void putArea(unsigned char *entry, int count, const Corner *corners, int direction)
{
    putInt(entry + Area, count);
    Corner all[8] = {};
    if (corners)
        std::memcpy(all, corners, sizeof(Corner) * size_t(qBound(0, count, 8)));
    std::memcpy(entry + Area + 4, all, sizeof all);
    putInt(entry + Area + 36, direction);
}

void offer(unsigned char *ability, bool lines, bool areas, quint64 corners, quint64 lineDirections,
           quint64 areaDirections)
{
    std::memset(ability, 0, 64);
    ability[ShowRuleOffered] = 1;
    ability[ShowTraceOffered] = 1;
    ability[LinesOffered] = lines ? 1 : 0;
    ability[AreasOffered] = areas ? 1 : 0;
    putMask(ability + CornerMask, corners);
    putMask(ability + LineDirections, lineDirections);
    putMask(ability + AreaDirections, areaDirections);
}

constexpr quint64 AllCorners = 0xfc;   // 3 to 8 corners
constexpr quint64 AllDirections = 0x7;

} // namespace

void humanRule(int channel, unsigned char *entry, unsigned char *ability)
{
    if (channel < 1 || channel > 4)
        return;
    entry[RuleOn] = 1;
    putInt(entry + ShowTrace, channel % 2);
    putInt(entry + ShowRule, 1);
    switch (channel) {
    case 1: {
        // A line across the gate, with the square of an earlier area left in the area part.
        putInt(entry + Shape, 0);
        putLine(entry, {1024, 6144}, {7168, 2048}, 1);
        const Corner square[4] = {{1536, 1024}, {3584, 1024}, {3584, 3072}, {1536, 3072}};
        putArea(entry, 4, square, 0);
        offer(ability, true, true, AllCorners, AllDirections, AllDirections);
        break;
    }
    case 2: {
        // A pentagon over the yard; four to six corners, one-sided directions only.
        putInt(entry + Shape, 1);
        putLine(entry, {4096, 512}, {4096, 7680}, 2);
        const Corner pentagon[5] = {{4096, 1024}, {6144, 3072}, {5376, 6144}, {2816, 6144}, {2048, 3072}};
        putArea(entry, 5, pentagon, 1);
        offer(ability, true, true, 0x38, 0x4, 0x3);
        break;
    }
    case 3: {
        putInt(entry + Shape, 1);
        putLine(entry, {0, 0}, {0, 0}, 0);
        const Corner hexagon[6] = {{2048, 2048}, {4096, 1024}, {6144, 2048}, {6144, 5120}, {4096, 6144}, {2048, 5120}};
        putArea(entry, 6, hexagon, 2);
        offer(ability, false, true, AllCorners, 0, AllDirections);
        break;
    }
    case 4:
        // As an older firmware stores it: a direction of its own and no line drawn yet.
        putInt(entry + Shape, 0);
        putLine(entry, {0, 0}, {0, 0}, 7);
        putArea(entry, 0, nullptr, 0);
        offer(ability, true, false, 0, AllDirections, 0);
        break;
    }
}

} // namespace simrecords
