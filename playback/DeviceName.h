#pragma once
#include <QString>

namespace playback {
// A device's name as the facade reads it; empty when the record cannot be read.
QString deviceName(qint64 device);
} // namespace playback
