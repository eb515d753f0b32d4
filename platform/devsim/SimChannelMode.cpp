/*
 * Builds the channel-mode record from fixed numbers in a zeroed struct, without using the
 * identity, and merges a save into a served record by byte range.
 */
#include "SimChannelMode.h"

#include <cstring>
#include <initializer_list>

namespace {

// The part a save may change runs from modeCount up to, not including, switchRowCount; it relies
// on the mode table and the custom block lying between these two fields.
constexpr int kModeTableFrom = offsetof(tagTulmo_ChannelModeFields, modeCount);
constexpr int kCustomBlockEnd = offsetof(tagTulmo_ChannelModeFields, switchRowCount);

void allow(tagTulmo_ChannelSwitchRow &row, std::initializer_list<int> counts, int maxAnalog, int maxDigital, int total)
{
    // Counts start at 1 and slots at 0: {4, 8} sets slots 3 and 7, and a count of 0 would write
    // before the array.
    for (int k : counts)
        row.allowed[k - 1] = 1;
    row.maxAnalog = maxAnalog;
    row.maxDigital = maxDigital;
    row.total = total;
}

} // namespace

namespace simrecords {

QByteArray channelMode(const CSimIdentity &, bool switching)
{
    tagTulmo_ChannelModeFields r;
    std::memset(&r, 0, sizeof r);
    r.playbackSupported = 1;
    r.modeCount = 3;
    // Analog only: eight 1080N and four AHDH channels.
    r.modes[0].analog[12] = 8;
    r.modes[0].analog[3] = 4;
    r.modes[0].network[6] = 8;
    r.modes[0].analog[6] = 4;
    // Mixed: four AHDH channels and four 1080P network channels.
    r.modes[1].analog[3] = 4;
    r.modes[1].network[3] = 4;
    r.modes[1].network[6] = 8;
    r.modes[1].analog[6] = 8;
    // Network only: eight 1080P and two 5M channels.
    r.modes[2].network[3] = 8;
    r.modes[2].network[10] = 2;
    r.modes[2].network[6] = 4;
    r.modes[2].analog[6] = 2;
    // Modes count from 0, so this is the mixed one.
    r.currentMode = 1;
    // Leaves while the custom block and the switching rows are still zero.
    if (!switching)
        return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof r));
    r.customChannels = 8;
    for (int c = 0; c < 4; ++c)
        r.channelKinds[c] = 1;
    r.switchRowCount = 3;
    allow(r.switchRows[0], {4, 8}, 8, 4, 8);
    allow(r.switchRows[1], {1, 4, 8}, 4, 8, 8);
    allow(r.switchRows[2], {4, 8, 16}, 2, 16, 16);
    return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof r));
}

QByteArray savedChannelMode(const QByteArray &served, const QByteArray &sent)
{
    QByteArray kept = served;
    // `sent` must reach past the custom block: mid returns fewer bytes from a shorter one, and the
    // switching rows behind would move forward.
    kept.replace(kModeTableFrom, kCustomBlockEnd - kModeTableFrom, sent.mid(kModeTableFrom, kCustomBlockEnd - kModeTableFrom));
    return kept;
}

} // namespace simrecords
