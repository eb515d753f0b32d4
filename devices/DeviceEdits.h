#pragma once
#include "platform/tulmoclient/TulmoClient.h"

namespace tarvik::devices {

// Writes an edited device record through the facade; after a write the lists and trees are
// told, since the library announces only the changes a device reports itself.
int editDevice(long device, Tulmo_DeviceInfo *record);

} // namespace tarvik::devices
