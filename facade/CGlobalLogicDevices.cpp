// Facade operations on client users, devices, groups, the network search and device addresses.
#include "CGlobalLogic.h"

#include <cstring>

#include "RecordDefaults.h"
#include "GrowingList.h"
#include "core/LogRecord.h"
#include "core/TextField.h"

using namespace tarvik;

namespace {

// Element counts given to readGrowingList for the network search, the group list and the devices
// of one group.
constexpr int kSearchCapacity = 1024;
constexpr int kGroupCapacity = 128;
constexpr int kDeviceCapacity = 512;

// Returns a list of its own, detached from the client. That lets removeGroup delete devices while
// it loops over the result.
std::vector<Tulmo_DeviceInfo> groupDevices(long group)
{
    return readGrowingList<Tulmo_DeviceInfo>(kDeviceCapacity, tarvik::defaultDeviceInfo(),
                                             [group](Tulmo_DeviceInfo *list, int *count) {
                                                 return Tulmo_Client_GetLocalDeviceList(group, list, count);
                                             });
}

} // namespace

// ---- Client users and capabilities ----

QString CGlobalLogic::sealSecret(const QString &plain)
{
    // The sealed text comes back as hex in this buffer. A failure gives a null QString, so callers
    // should test for an empty result before storing it.
    char hex[512] = {};
    return Tulmo_Client_SealSecret(plain.toLocal8Bit().constData(), hex, int(sizeof hex)) > 0 ? QString::fromLatin1(hex)
                                                                                           : QString();
}

// Writes plain only on success; after false it still holds what the caller had in it. The pointer
// must not be null.
bool CGlobalLogic::unsealSecret(const QString &hex, QString *plain)
{
    char text[256] = {};
    const bool opened = Tulmo_Client_UnsealSecret(hex.toLatin1().constData(), text, int(sizeof text)) > 0;
    if (opened)
        *plain = QString::fromLocal8Bit(text);
    std::memset(text, 0, sizeof text);
    return opened;
}

int CGlobalLogic::userLogin(const QString &name, const QString &password, int type, const QString &server)
{
    // The converted byte arrays are temporaries that live until the end of the whole statement, so
    // their pointers stay valid during the call but not after it.
    return Tulmo_Client_UserLogin(name.toLocal8Bit().data(), password.toLocal8Bit().data(), type,
                                  server.toLocal8Bit().data());
}

long CGlobalLogic::getCurrentUser(Tulmo_UserInfo *user)
{
    return Tulmo_Client_GetLoginedUser(user);
}

int CGlobalLogic::getUserList()
{
    Tulmo_UserInfo user = zeroed<Tulmo_UserInfo>();
    int result = Tulmo_Client_GetFirstUser(&user);
    // Remembered before the loop, because result is always zero or less once the loop ends. The
    // return value thus tells whether there was at least one user.
    const bool any = result > 0;
    while (result > 0) {
        emit userAdded(user);
        result = Tulmo_Client_GetNextUser(&user);
    }
    return any ? 1 : 0;
}

int CGlobalLogic::addUser(const QString &name, const QString &password, int rights)
{
    // Converted once and kept, since the same bytes go to the client and then into the record for
    // the signal.
    const QByteArray nameText = name.toLocal8Bit();
    const QByteArray passwordText = password.toLocal8Bit();
    const int result = Tulmo_Client_AddUser(nameText.data(), passwordText.data(), rights);
    if (result > 0) {
        // The client returns only the new id, so the record for listeners is put together here
        // from the arguments and not read back. Fields not set below stay zero, and the level is 1
        // whatever the rights are.
        Tulmo_UserInfo user = zeroed<Tulmo_UserInfo>();
        user.userId = result;
        copyTextField(user.name, nameText);
        copyTextField(user.password, passwordText);
        user.level = 1;
        user.rights = rights;
        emit userAdded(user);
    }
    return result;
}

// The user is found by the old name, not by an id. No signal follows from here, unlike addUser.
int CGlobalLogic::modifyUser(const QString &oldName, const QString &newName, const QString &password, int rights)
{
    return Tulmo_Client_EditUser(oldName.toLocal8Bit().data(), newName.toLocal8Bit().data(),
                                 password.toLocal8Bit().data(), rights);
}

bool CGlobalLogic::removeUser(const QString &name)
{
    return Tulmo_Client_RemoveUser(name.toLocal8Bit().data()) > 0;
}

bool CGlobalLogic::getUserPower(tagTulmo_UserRight right)
{
    return tarvik::yes(Tulmo_Client_GetUserPower(right));
}

int CGlobalLogic::getVendorCap()
{
    return Tulmo_Client_GetVendorCap();
}

int CGlobalLogic::getPlatformCap()
{
    return Tulmo_Client_GetPlatformCap();
}

// ---- Network search ----

void CGlobalLogic::searchDevices(int timeOut, bool includeAdded, tagTulmo_SearchDeviceType type)
{
    // An empty function means the search cannot be cancelled; the other overload tests for that
    // before calling it.
    searchDevices(timeOut, includeAdded, type, nullptr);
}

// The client's search is finished before searchDeviceStarted goes out, so the signals frame the
// delivery of results, not the search itself. A cancelled run still ends with searchDeviceEnded,
// so listeners can rely on the pair.
void CGlobalLogic::searchDevices(int timeOut, bool includeAdded, tagTulmo_SearchDeviceType type,
                                 const std::function<bool()> &cancelled)
{
    std::vector<Tulmo_LanDeviceInfo> found;
    {
        found = readGrowingList<Tulmo_LanDeviceInfo>(
            kSearchCapacity, zeroed<Tulmo_LanDeviceInfo>(), [&](Tulmo_LanDeviceInfo *list, int *count) {
                // Asked before each client call, so a search that is already cancelled does not
                // start another one. A call in progress is not interrupted by it.
                if (cancelled && cancelled())
                    return 0;
                return Tulmo_Client_SearchDevice(list, count, includeAdded, timeOut, type);
            });
    }
    emit searchDeviceStarted();
    for (const Tulmo_LanDeviceInfo &device : found) {
        // Asked again before each device, since listeners may take time over every signal. With 50
        // devices found and a cancel after the tenth, the other 40 are not sent.
        if (cancelled && cancelled())
            break;
        emit searchedOneDevice(device, int(type));
    }
    // Clearing alone keeps the vector's memory, so it is asked to shrink as well, before the
    // listeners of searchDeviceEnded run.
    found.clear();
    found.shrink_to_fit();
    emit searchDeviceEnded();
}

// ---- Devices ----

int CGlobalLogic::getDeviceInfo(long device, Tulmo_DeviceInfo *info)
{
    // A null target gives -1, which the callers' tests for a positive result treat like any other
    // failure.
    if (!info)
        return -1;
    return Tulmo_Client_GetDeviceInfo(device, info);
}

long CGlobalLogic::getWindowChannelInfo(int window, long *device, int *channel)
{
    return Tulmo_Client_GetWndChannelInfo(window, device, channel);
}

// The login type picks the client call: 0, 5 and -1 add by address, 4 by UUID, any other value,
// such as 2, by ID. The last two use the serial for this and ignore address, port, channel count,
// device type and flag.
long CGlobalLogic::addDevice(long group, int loginType, const QString &address, int port, const QString &serial,
                             const QString &user, const QString &password, const QString &name, int vendor,
                             int channelCount, int deviceType, int flag)
{
    // Named, non-const arrays give the writable char pointers passed below and keep them valid for
    // the whole call.
    QByteArray addressText = address.toLocal8Bit();
    QByteArray serialText = serial.toLocal8Bit();
    QByteArray userText = user.toLocal8Bit();
    QByteArray passwordText = password.toLocal8Bit();
    QByteArray nameText = name.toLocal8Bit();
    long result;
    if (loginType == 0 || loginType == 5 || loginType == -1)
        result = Tulmo_Client_AddDeviceByIP(addressText.data(), port, userText.data(), passwordText.data(), vendor,
                                            nameText.data(), group, channelCount, deviceType, flag);
    else if (loginType == 4)
        result = Tulmo_Client_AddDeviceByUUID(serialText.data(), userText.data(), passwordText.data(), vendor,
                                              nameText.data(), group);
    else
        result = Tulmo_Client_AddDeviceByID(serialText.data(), userText.data(), passwordText.data(), vendor,
                                            nameText.data(), group);
    if (result <= 0)
        return result;
    // Listeners get the record as the client now holds it, not one rebuilt from the arguments.
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    const int read = getDeviceInfo(result, &record);
    // The failed read's code is returned, not the new id, so a positive result from addDevice
    // always means that deviceAdded was sent.
    if (read < 1)
        return read;
    emit deviceAdded(record);
    return result;
}

int CGlobalLogic::editDevice(long device, Tulmo_DeviceInfo *info)
{
    return Tulmo_Client_EditDevice(device, info);
}

// Both outputs are written only when true is returned. The one length passed serves both buffers,
// so they must keep the same size.
bool CGlobalLogic::changedDeviceKey(long device, QString *pinned, QString *shown)
{
    char was[128] = {};
    char now[128] = {};
    if (Tulmo_Client_GetChangedDeviceKey(device, was, now, int(sizeof was)) <= 0)
        return false;
    *pinned = QString::fromLatin1(was);
    *shown = QString::fromLatin1(now);
    return true;
}

// The key text goes to the client with the device id, so the caller states which key it accepts.
// Only a success takes the device out of m_untrustedTold; a refusal leaves the entry there.
int CGlobalLogic::trustDeviceKey(long device, const QString &shown)
{
    const int result = Tulmo_Client_TrustDeviceKey(device, shown.toLatin1().constData());
    if (result > 0)
        m_untrustedTold.remove(device);
    return result;
}

int CGlobalLogic::removeDevice(long device)
{
    // Read before the removal, because deviceRemoved carries the whole record and not just the id.
    // A device whose record cannot be read is not removed, and the read's code is returned.
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    const int read = Tulmo_Client_GetDeviceInfo(device, &record);
    if (read <= 0)
        return read;
    const int result = Tulmo_Client_RemoveDevice(device);
    if (result > 0)
        emit deviceRemoved(record);
    return result;
}

// Rebuilds the listeners' picture from nothing: clear, then each group followed by its devices. A
// group is announced before its devices so that they have a place to go. The result is 0 in every
// case.
int CGlobalLogic::updateDeviceList()
{
    emit clearAddedDevice();
    const std::vector<Tulmo_DeviceGroupInfo> groups = readGrowingList<Tulmo_DeviceGroupInfo>(
        kGroupCapacity, zeroed<Tulmo_DeviceGroupInfo>(),
        [this](Tulmo_DeviceGroupInfo *list, int *count) { return getGroupList(list, count); });
    for (const Tulmo_DeviceGroupInfo &group : groups) {
        emit groupAdded(group);
        // The returned list is a temporary, but the range loop keeps it alive until the last
        // device has been sent.
        for (const Tulmo_DeviceInfo &device : groupDevices(group.groupId))
            emit deviceAdded(device);
    }
    return 0;
}

int CGlobalLogic::GetLocalDeviceList(long group, Tulmo_DeviceInfo *list, int *count)
{
    if (!list || !count)
        return -1;
    return Tulmo_Client_GetLocalDeviceList(group, list, count);
}

long CGlobalLogic::GetFirstDeviceInfo(Tulmo_DeviceInfo *info, long group)
{
    return Tulmo_Client_GetFirstDevice(info, group);
}

long CGlobalLogic::GetNextDeviceInfo(Tulmo_DeviceInfo *info, long group)
{
    return Tulmo_Client_GetNextDevice(info, group);
}

int CGlobalLogic::getDeviceInfoByID(const char *id, Tulmo_DeviceInfo *info)
{
    if (!info)
        return -1;
    return Tulmo_Client_GetDeviceByID(id, info);
}

// Login and logout share one client call: 1 logs in, 0 logs out. Zero and negative results both
// become false.
bool CGlobalLogic::loginDevice(long device)
{
    return Tulmo_Client_DeviceLoginOrLogout(device, 1) > 0;
}

bool CGlobalLogic::logoutDevice(long device)
{
    return Tulmo_Client_DeviceLoginOrLogout(device, 0) > 0;
}

// ---- Groups and search records ----

long CGlobalLogic::addGroup(const QString &name)
{
    const QByteArray nameText = name.toLocal8Bit();
    const long result = Tulmo_Client_AddGroup(nameText.data());
    if (result > 0) {
        // As in addUser, the record is built from the returned id and the name instead of being
        // read back.
        Tulmo_DeviceGroupInfo group = zeroed<Tulmo_DeviceGroupInfo>();
        group.groupId = result;
        copyTextField(group.name, nameText);
        emit groupAdded(group);
    }
    return result;
}

// A refused removal returns before any device is touched. Otherwise each device goes through
// removeDevice, so listeners get deviceRemoved for those that go, and groupRemoved comes last,
// while they still have the group to take them from. The result is the group's own, not that of
// its devices.
int CGlobalLogic::removeGroup(long group)
{
    const int result = Tulmo_Client_RemoveGroup(group);
    if (result <= 0)
        return result;
    for (const Tulmo_DeviceInfo &device : groupDevices(group))
        removeDevice(device.deviceId);
    emit groupRemoved(group);
    return result;
}

int CGlobalLogic::getGroupList(Tulmo_DeviceGroupInfo *groups, int *count)
{
    if (!groups || !count)
        return -1;
    return Tulmo_Client_GetGroupList(groups, count);
}

int CGlobalLogic::getGroupInfo(const QString &name, Tulmo_DeviceGroupInfo *group)
{
    if (!group)
        return -1;
    return Tulmo_Client_GetGroupInfoByName(name.toLocal8Bit().data(), group);
}

// The overload for a known id; the one above looks the group up by name. Both answer -1 for a null
// target.
int CGlobalLogic::getGroupInfo(long group, Tulmo_DeviceGroupInfo *info)
{
    if (!info)
        return -1;
    return Tulmo_Client_GetGroupInfo(group, info);
}

int CGlobalLogic::getLanDeviceInfo(const QString &key, Tulmo_LanDeviceInfo *record)
{
    if (!record)
        return -1;
    return Tulmo_Client_GetLanDeviceInfo(key, record);
}

// ---- Device addresses ----

int CGlobalLogic::modifyDeviceIP(long device, char *request)
{
    return Tulmo_Client_ModifyDeviceIP(device, request);
}

int CGlobalLogic::getAutoGetAdress(int device, char *answer)
{
    return Tulmo_Client_GetAutoGetAddress(long(device), answer);
}

int CGlobalLogic::modifyIPWithoutLogin(const char *key, const char *ip, int port, const char *submask,
                                       const char *gateway, const char *user, const char *password)
{
    return Tulmo_Client_ModifyIPWithoutLogin(key, ip, port, submask, gateway, user, password);
}

void CGlobalLogic::enableAutoModDeviceIP(bool on)
{
    Tulmo_Client_EnableAutoModDeviceIP(on);
}

// Changes no address itself: it only logs an address change, so call it after the change was made.
// An id of zero or less gives 0 and an unreadable record gives the read's code, both without a log
// entry.
int CGlobalLogic::modifDeviceIPInfo(long device)
{
    if (device <= 0)
        return 0;
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    const int read = Tulmo_Client_GetDeviceInfo(device, &record);
    if (read <= 0)
        return read;
    Tulmo_LogInfo entry = makeOperationLog(LogModifyAddress);
    // The log record was made without a device, so the name is filled in here. Its length is
    // bounded by the field, which may have no terminating zero.
    copyTextField(entry.deviceName, QByteArray(record.name, int(strnlen(record.name, sizeof record.name))));
    // The entry goes two ways: straight to the client's local log and through queueLog.
    Tulmo_Client_WriteLocalLogInfo(entry);
    queueLog(entry);
    return read;
}
