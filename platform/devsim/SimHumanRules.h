#pragma once
// The human-detection rules of the motion record's channel entries (1056 bytes each) and what
// the channel offers for them (64 bytes each).

namespace simrecords {

// Channel 1 a line with direction code 1 where lines and areas are offered, channel 2 a
// pentagon where only some corner counts and directions are offered, channel 3 an area where
// only areas are offered, channel 4 a line with code 7 and no coordinates. Other channels keep
// what the entry and ability hold.
void humanRule(int channel, unsigned char *entry, unsigned char *ability);

} // namespace simrecords
