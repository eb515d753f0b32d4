#pragma once
// The intelligent detection records a simulated device serves before anything was saved.
#include <QByteArray>

#include "SimRecords.h"

namespace simrecords {

// Type 345, device-wide: an entry for each of the device's channels (up to 64), the rest zero.
// Even channels detect, every third saves a log; each has its own province, city and plate
// limits and two or three parking places; channel 3 holds a province and a city no list has
// and five places. The device's own bytes of each entry carry markers.
QByteArray parking(const CSimIdentity &id);

} // namespace simrecords
