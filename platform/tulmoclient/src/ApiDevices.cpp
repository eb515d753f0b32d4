// Devices and device groups of the client store.
#include "CLibrary.h"
#include "RecordText.h"
#include "TestSwitches.h"

using namespace tulmo;

namespace {

constexpr int TextField = 64;
constexpr int DefaultPort = 34567;
constexpr int MaxChannels = 1024;

enum LoginType { ByAddress = 0, ByCloudId = 2, ByUuid = 4, ByIPv6 = 5 };

bool recordTextsFit(const Tulmo_DeviceInfo &d)
{
    return fieldFits(d.name) && fieldFits(d.address) && fieldFits(d.user) && fieldFits(d.password)
        && fieldFits(d.mac) && fieldFits(d.serial) && fieldFits(d.text456);
}

int addDevice(const Tulmo_DeviceInfo &device)
{
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    const int id = lib->store().addDevice(device);
    Tulmo_DeviceInfo added;
    if (id > 0 && lib->store().device(id, &added) > 0)
        lib->loginDevice(added);
    return id;
}

// The record every way of adding a device starts from; false when a text does not fit.
bool newDevice(const char *user, const char *password, int vendor, const char *name, long group,
               Tulmo_DeviceInfo *device)
{
    if (!textFits(user, TextField) || !textFits(password, TextField) || !textFits(name, TextField))
        return false;
    Tulmo_DefaultDeviceInfo(device);
    device->groupId = group;
    putText(device->user, user);
    putText(device->password, password);
    putText(device->name, name);
    device->vendor = vendor;
    return true;
}

int addBySerial(const char *serial, const char *user, const char *password, int vendor, const char *name,
                long group, int loginType)
{
    Tulmo_DeviceInfo device;
    if (!textFits(serial, TextField) || !*serial || !newDevice(user, password, vendor, name, group, &device))
        return Tulmo_Err_InvalidParam;
    putText(device.serial, serial);
    device.loginType = loginType;
    device.port = DefaultPort;
    return addDevice(device);
}

} // namespace

int Tulmo_Client_AddDeviceByIP(const char *address, int port, const char *user, const char *password, int vendor,
                               const char *name, long group, int channels, int deviceType, int)
{
    TULMO_ENTRY_GUARD();
    Tulmo_DeviceInfo device;
    if (!textFits(address, TextField) || !*address || port < 1 || port > 65535 || channels < 0
        || channels > MaxChannels || !newDevice(user, password, vendor, name, group, &device))
        return Tulmo_Err_InvalidParam;
    putText(device.address, address);
    device.port = port;
    device.analogChannels = channels;
    device.deviceType = deviceType;
    device.loginType = QByteArray(address).contains(':') ? ByIPv6 : ByAddress;
    return addDevice(device);
}

int Tulmo_Client_AddDeviceByID(const char *serial, const char *user, const char *password, int vendor,
                               const char *name, long group)
{
    TULMO_ENTRY_GUARD();
    return addBySerial(serial, user, password, vendor, name, group, ByCloudId);
}

int Tulmo_Client_AddDeviceByUUID(const char *serial, const char *user, const char *password, int vendor,
                                 const char *name, long group)
{
    TULMO_ENTRY_GUARD();
    return addBySerial(serial, user, password, vendor, name, group, ByUuid);
}

int Tulmo_Client_EditDevice(long device, Tulmo_DeviceInfo *info)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!info || !recordTextsFit(*info) || info->port < 0 || info->port > 65535 || info->analogChannels < 0
        || info->digitalChannels < 0)
        return Tulmo_Err_InvalidParam;
    // What the first login pinned stays: a rename or a new password is no word about the key.
    const int result = lib->store().editDevice(device, *info);
    Tulmo_DeviceInfo edited;
    // A changed address or login takes effect at once.
    if (result > 0 && lib->store().device(device, &edited) > 0)
        lib->loginDevice(edited);
    return result;
}

int Tulmo_Client_GetChangedDeviceKey(long device, char *pinned, char *shown, int size)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!pinned || !shown || size <= 0)
        return Tulmo_Err_InvalidParam;
    const tlink::DevicePin refused = lib->link().refusedPin(device);
    if (refused.hostKey.isEmpty())
        return Tulmo_Err_DeviceNotExist;
    const QByteArray was = tlink::keyFingerprint(lib->store().devicePin(device).hostKey).toLatin1();
    const QByteArray now = tlink::keyFingerprint(refused.hostKey).toLatin1();
    if (was.size() >= size || now.size() >= size)
        return Tulmo_Err_InvalidParam;
    qstrncpy(pinned, was.constData(), uint(size));
    qstrncpy(shown, now.constData(), uint(size));
    return Tulmo_Success;
}

int Tulmo_Client_TrustDeviceKey(long device, const char *shown)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!shown)
        return Tulmo_Err_InvalidParam;
    Tulmo_DeviceInfo record;
    if (lib->store().device(device, &record) <= 0)
        return Tulmo_Err_DeviceNotExist;
    const int trusted = lib->link().trustShownKey(record, QString::fromLatin1(shown));
    if (trusted <= 0)
        return trusted;
    lib->loginDevice(record);
    return Tulmo_Success;
}

int Tulmo_Client_RemoveDevice(long device)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    const int result = lib->store().removeDevice(device);
    if (result > 0)
        lib->link().forget(device);
    return result;
}

int Tulmo_Client_GetDeviceInfo(long device, Tulmo_DeviceInfo *info)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!info)
        return Tulmo_Err_InvalidParam;
    Tulmo_DeviceInfo found;
    const int result = lib->store().device(device, &found);
    if (result <= 0)
        return result;
    lib->completeDevice(&found);
    *info = found;
    return result;
}

int Tulmo_Client_GetDeviceByID(const char *serial, Tulmo_DeviceInfo *info)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!info || !textFits(serial, TextField))
        return Tulmo_Err_InvalidParam;
    Tulmo_DeviceInfo found;
    const int result = lib->store().deviceBySerial(QByteArray(serial), &found);
    if (result <= 0)
        return result;
    lib->completeDevice(&found);
    *info = found;
    return result;
}

int Tulmo_Client_GetLocalDeviceList(long group, Tulmo_DeviceInfo *devices, int *count)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!devices || !count || *count < 0)
        return Tulmo_Err_InvalidParam;
    const int result = lib->store().deviceList(group, devices, count);
    for (int i = 0; i < *count; ++i)
        lib->completeDevice(&devices[i]);
    return result;
}

int Tulmo_Client_GetFirstDevice(Tulmo_DeviceInfo *info, long group)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!info)
        return Tulmo_Err_InvalidParam;
    const int result = lib->store().firstDevice(group, info);
    if (result > 0)
        lib->completeDevice(info);
    return result;
}

int Tulmo_Client_GetNextDevice(Tulmo_DeviceInfo *info, long group)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!info)
        return Tulmo_Err_InvalidParam;
    const int result = lib->store().nextDevice(group, info);
    if (result > 0)
        lib->completeDevice(info);
    return result;
}

int Tulmo_Client_AddGroup(const char *name)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!textFits(name, TextField))
        return Tulmo_Err_InvalidParam;
    return lib->store().addGroup(QByteArray(name));
}

int Tulmo_Client_RemoveGroup(long group)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return lib->store().removeGroup(group);
}

int Tulmo_Client_GetGroupList(Tulmo_DeviceGroupInfo *groups, int *count)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!groups || !count || *count < 0)
        return Tulmo_Err_InvalidParam;
    return lib->store().groupList(groups, count);
}

int Tulmo_Client_GetGroupInfoByName(const char *name, Tulmo_DeviceGroupInfo *group)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!group || !textFits(name, TextField))
        return Tulmo_Err_InvalidParam;
    return lib->store().groupByName(QByteArray(name), group);
}

int Tulmo_Client_GetGroupInfo(long group, Tulmo_DeviceGroupInfo *info)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!info)
        return Tulmo_Err_InvalidParam;
    return lib->store().group(group, info);
}

int Tulmo_Client_DeviceLoginOrLogout(long device, int login)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    Tulmo_DeviceInfo info;
    const int result = lib->store().device(device, &info);
    if (result <= 0)
        return result;
    if (login)
        lib->link().login(info);
    else
        lib->link().logout(device);
    return Tulmo_Success;
}
