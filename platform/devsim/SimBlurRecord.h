#pragma once
// The blur detection record a simulated device serves before anything was saved.
#include <QByteArray>

#include "SimRecords.h"

namespace simrecords {

// Type 73 for a channel: the detection head with its flags and the device's counts, blur
// detection on at level 3 checked every 10, the channel's linkage with no record channel yet,
// alarm outputs, snapshots, tour, presets, working hours and switches. Every byte a save
// derives already holds what a save writes.
QByteArray blurCheck(const CSimIdentity &id, int channel);

} // namespace simrecords
