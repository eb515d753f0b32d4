// The LAN search and its results.
#include "CLanSearch.h"
#include "CLibrary.h"
#include "RecordText.h"
#include "TestSwitches.h"

using namespace tulmo;

namespace {

constexpr int MaxSearchMs = 60000;

constexpr int UuidLogin = 4;

// With automatic address correction, a known device found at a new address or port is moved there.
// Anyone may answer a search with a known serial: the device moves only once a trial login at the
// new address passes its pin (a first login, for a device without one), and one place a search is
// tried, whoever else answered for it. A device known by its UUID is looked for at every connect
// and stays as it is stored.
void correctAddresses(CLibrary &lib, const QVector<Tulmo_LanDeviceInfo> &found)
{
    for (const Tulmo_DeviceInfo &device : lib.store().allDevices()) {
        const QByteArray serial = fieldText(device.serial);
        if (serial.isEmpty() || device.loginType == UuidLogin)
            continue;
        QVector<CDeviceLink::Place> places;
        for (const Tulmo_LanDeviceInfo &lan : found) {
            const QByteArray ip = fieldText(lan.ip);
            if (ip.isEmpty() || fieldText(lan.serial) != serial
                || (fieldText(device.address) == ip && device.port == lan.tcpPort))
                continue;
            places.append({QString::fromLocal8Bit(ip), quint16(lan.tcpPort)});
        }
        lib.link().tryMove(device, places);
    }
}

bool isAdded(const QVector<Tulmo_DeviceInfo> &devices, const Tulmo_LanDeviceInfo &lan)
{
    for (const Tulmo_DeviceInfo &device : devices) {
        const QByteArray serial = fieldText(device.serial);
        if (fieldText(device.address) == fieldText(lan.ip) || (!serial.isEmpty() && serial == fieldText(lan.serial)))
            return true;
    }
    return false;
}

} // namespace

int Tulmo_Client_SearchDevice(Tulmo_LanDeviceInfo *devices, int *count, int includeAdded, int timeoutMs,
                              tagTulmo_SearchDeviceType type)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!devices || !count || *count < 0 || timeoutMs < 0)
        return Tulmo_Err_InvalidParam;
    const CLibrarySettings &settings = lib->settings();
    // The search ends early when the library shuts down.
    const QVector<Tulmo_LanDeviceInfo> found =
        CLanSearch::search(settings.searchTargets, quint16(settings.searchPort), qMin(timeoutMs, MaxSearchMs),
                           int(type), lib->closingFlag());
    lib->setLastSearch(found);
    if (lib->autoModifyAddress())
        correctAddresses(*lib, found);
    const QVector<Tulmo_DeviceInfo> added = includeAdded ? QVector<Tulmo_DeviceInfo>() : lib->store().allDevices();
    int filled = 0;
    for (const Tulmo_LanDeviceInfo &device : found) {
        if (filled >= *count)
            break;
        if (!includeAdded && isAdded(added, device))
            continue;
        devices[filled++] = device;
    }
    *count = filled;
    return Tulmo_Success;
}

int Tulmo_Client_GetLanDeviceInfo(const QString &key, Tulmo_LanDeviceInfo *device)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!device)
        return Tulmo_Err_InvalidParam;
    return lib->findSearched(key.toLocal8Bit(), device) ? 1 : 0;
}
