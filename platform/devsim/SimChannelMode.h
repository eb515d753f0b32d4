#pragma once
// The channel-mode record (type 71) a simulated hybrid recorder serves before anything was saved.
#include <QByteArray>

#include "SimRecords.h"

namespace simrecords {

// Three modes: analog only, mixed (current), network only, with playback numbers. A device that
// switches channels (ability byte 10) also has its custom block (eight channels, the first four
// analog) and a switching row per mode; the others leave both zero.
QByteArray channelMode(const CSimIdentity &id, bool switching);
// What a save changes: the mode table and the custom block; the head and the switching rows are
// the device's.
QByteArray savedChannelMode(const QByteArray &served, const QByteArray &sent);

} // namespace simrecords
