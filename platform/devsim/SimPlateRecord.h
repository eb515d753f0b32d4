#pragma once
// The plate detection record (type 72) a simulated device serves before anything was saved.
#include <QByteArray>

#include "SimRecords.h"

namespace simrecords {

// Type 72 for a channel: the head with its flags and counts, detection on even channels, the
// plate settings of the channel (channel 0: region 5, city 3, widths 200 and 90; channel 1 other
// values; channel 2 a special plate class, region 35), a plate area, the device's own bytes of
// the plate settings with markers, and the linkage as a save writes it back.
QByteArray plateDetect(const CSimIdentity &id, int channel);

} // namespace simrecords
