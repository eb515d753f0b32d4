#include "DeviceEdits.h"

#include "facade/CGlobalLogic.h"
#include "facade/RecordDefaults.h"

namespace tarvik::devices {

int editDevice(long device, Tulmo_DeviceInfo *record)
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    const int result = facade->editDevice(device, record);
    if (result >= 0) {
        Tulmo_DeviceInfo stored = tarvik::defaultDeviceInfo();
        if (facade->getDeviceInfo(device, &stored) > 0)
            emit facade->updateDeviceInfo(stored);
    }
    return result;
}

} // namespace tarvik::devices
