/*
 * Fetches a device's record through the facade and has the RecordFields overload decode its name.
 */
#include "DeviceName.h"

#include "RecordFields.h"
#include "facade/CGlobalLogic.h"

namespace playback {

QString deviceName(qint64 device)
{
    Tulmo_DeviceInfo info{};
    if (CGlobalLogic::Instance()->getDeviceInfo(long(device), &info) <= 0)
        return QString();
    return deviceName(info);
}

} // namespace playback
