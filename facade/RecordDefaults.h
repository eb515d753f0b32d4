#pragma once
// Records prepared the way TulmoClient's callers prepare them before a call fills them.
#include <cstring>

#include "platform/tulmoclient/TulmoClient.h"

namespace tarvik {

inline Tulmo_DeviceInfo defaultDeviceInfo()
{
    Tulmo_DeviceInfo record;
    Tulmo_DefaultDeviceInfo(&record);
    return record;
}

template <typename T>
T zeroed()
{
    T record;
    std::memset(&record, 0, sizeof record);
    return record;
}

} // namespace tarvik
