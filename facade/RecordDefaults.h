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

// TulmoClient's yes-or-no answers: bit 0 of a positive result; an error code is no answer.
inline bool yes(int answer)
{
    return answer > 0 && (answer & 1);
}

} // namespace tarvik
