#pragma once
// The digital channel record's two rules: decode priority values against the recorder's levels,
// and the time-sync flag that follows a channel's time mode.
#include "platform/tulmoclient/DeviceConfigRecords.h"

namespace tarvik::digital {

constexpr int PriorityLevelCount = 7;
constexpr int TimeModeCount = 4;   // "AuxOff", "UTC Date", "Local Time", "Zone Time"

// The level whose bracket holds `value` (0 for anything up to the first level), or -1 when no
// level does (above the last one, or levels that do not ascend).
int priorityLevel(unsigned int value, const unsigned int (&levels)[PriorityLevelCount]);
// The value a selected level stores; `level` must be 0..6.
unsigned int priorityValue(int level, const unsigned int (&levels)[PriorityLevelCount]);

// What the time-sync box shows for a digital channel: its time mode where the recorder keeps
// one, else its own flag.
bool timeSyncShown(const DIGIT_CHANNEL_CONFIG_INFO &record, int channel);
// A time mode chosen for a channel: stored with the time-sync flag it implies.
void storeTimeMode(DIGIT_CHANNEL_CONFIG_INFO &record, int channel, int mode);

} // namespace tarvik::digital
