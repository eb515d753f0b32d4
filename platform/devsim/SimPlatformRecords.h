#pragma once
// The platform access records a simulated device starts with: every service set up and on,
// texts zero-padded, flags 0 or 1, and distinct non-zero bytes where the client keeps its hands
// off, so that a client's unedited save gives each record back byte for byte.
#include <QByteArray>

namespace simrecords {

// Types 3, 4, 17, 23, 24, 26 to 33 and 188: kept for the whole device whatever channel is named.
bool isPlatformRecord(int type);
// The record of one of those types; empty for any other.
QByteArray platformRecord(int type);

} // namespace simrecords
