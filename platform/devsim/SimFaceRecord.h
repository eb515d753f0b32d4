#pragma once
// The face detection record (type 74) a simulated device serves before anything was saved.
#include <QByteArray>

#include "SimRecords.h"

namespace simrecords {

// Type 74 for a channel: the head with its flags and counts, face detection on even channels, the
// area (2048, 1024, 4096, 4096), interval 30 and the channel's full linkage, its derived bytes
// already as a save writes them.
QByteArray faceCheck(const CSimIdentity &id, int channel);

} // namespace simrecords
