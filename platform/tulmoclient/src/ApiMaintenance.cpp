// Device maintenance: reboot, clock, firmware, addresses, the device's own log and PTZ.
#include <QDateTime>
#include <cstring>

#include "CBlockingLink.h"
#include "CClock.h"
#include "CLibrary.h"
#include "LinkAnswers.h"
#include "LinkProtocol.h"
#include "RecordText.h"
#include "TestSwitches.h"

using namespace tulmo;

namespace {

constexpr int OnlineUpgradeRecord = 144;
constexpr int MaxBatch = 1024;

int knownDevice(CLibrary &lib, long device, Tulmo_DeviceInfo *info = nullptr)
{
    Tulmo_DeviceInfo found;
    const int result = lib.store().device(device, &found);
    if (result > 0 && info)
        *info = found;
    return result;
}

// Requests whose answer is one device message with the result in p5.
// newPort (when not -1): the request may give the device that TCP port, which is then followed.
int requestWithResult(CLibrary &lib, long device, quint16 command, const QByteArray &payload, int sub,
                      char *fillTarget = nullptr, int fillSize = 0, int newPort = -1)
{
    const int ready = lib.readiness(device);
    if (ready == Tulmo_Err_DeviceNotExist)
        return ready;
    CLibrary *library = &lib;
    const CLinkCompletion done = [library, device, sub, fillTarget, fillSize](int result, CPayloadReader &reader) {
        CMessage m;
        m.kind = Tulmo_Msg_Device;
        m.sub = sub;
        m.device = device;
        if (fillTarget && result > 0) {
            const QByteArray record = reader.bytes(fillSize);
            if (reader.ok() && record.size() == fillSize) {
                m.fillTarget = fillTarget;
                m.fillData = record;
            } else {
                result = Tulmo_Err_Unknown;
            }
        }
        m.p5 = result;
        library->post(std::move(m));
    };
    if (newPort != -1)
        lib.link().requestPortChange(device, newPort, command, payload, done);
    else
        lib.link().request(device, command, payload, done);
    return ready;
}

QByteArray addressPayload(const QByteArray &ip, const QByteArray &netmask, const QByteArray &gateway, int tcpPort,
                          int httpPort)
{
    return CPayloadWriter().bytes(ip).bytes(netmask).bytes(gateway).i32(tcpPort).i32(httpPort).data();
}

void postLogRows(CLibrary *library, long device, int result, CPayloadReader &reader, int offset)
{
    tlink::LogPage page;
    if (result > 0 && !tlink::readLogPage(reader, &page))
        page = tlink::LogPage();
    const int total = page.total;
    int rows = 0;
    for (Tulmo_LogInfo record : page.rows) {
        record.deviceId = device;
        CMessage m;
        m.kind = Tulmo_Msg_Device;
        m.sub = Tulmo_Dev_LogRow;
        m.device = device;
        m.p5 = 1;
        m.setPayload6(recordBytes(record));
        library->post(std::move(m));
        ++rows;
    }
    if (rows == 0) {
        // The page shows "No logs" for a row answer of 0.
        Tulmo_LogInfo empty;
        std::memset(&empty, 0, sizeof(empty));
        CMessage m;
        m.kind = Tulmo_Msg_Device;
        m.sub = Tulmo_Dev_LogRow;
        m.device = device;
        m.setPayload6(recordBytes(empty));
        library->post(std::move(m));
    }
    CMessage paging;
    paging.kind = Tulmo_Msg_Device;
    paging.sub = Tulmo_Dev_LogPaging;
    paging.device = device;
    paging.p4 = offset > 0 ? 1 : 0;
    paging.p5 = offset + rows < total ? 1 : 0;
    library->post(std::move(paging));
}

} // namespace

int Tulmo_Client_RebootDevice(long device)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return requestWithResult(*lib, device, tlink::Reboot, QByteArray(), Tulmo_Dev_RebootResult);
}

int Tulmo_Client_SycDeviceTime(long device)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    const int ready = lib->readiness(device);
    if (ready <= 0)
        return ready;
    const QDateTime now = CClock::get().wallTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return lib->link().requestSync(device, tlink::SetTime,
                                   CPayloadWriter().i32(d.year()).i32(d.month()).i32(d.day()).i32(t.hour())
                                       .i32(t.minute()).i32(t.second()).data());
}

int Tulmo_Client_StartDeviceUpgrade(long device, char *data, int length, int kind)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!data || length <= 0 || (kind != 0 && kind != 1) || (kind == 1 && length != OnlineUpgradeRecord))
        return Tulmo_Err_InvalidParam;
    const int known = knownDevice(*lib, device);
    if (known <= 0)
        return known;
    const QByteArray bytes(data, length);
    lib->link().upgrade({device}, kind == 1 ? bytes : QByteArray(), kind == 0 ? QString::fromLocal8Bit(bytes) : QString(),
                        kind, false);
    return Tulmo_Success;
}

int Tulmo_Client_StartDeviceBatchUpgrade(char *path, int pathLength, long *devices, int count)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!path || pathLength <= 0 || !devices || count < 1 || count > MaxBatch)
        return Tulmo_Err_InvalidParam;
    QVector<long> ids;
    for (int i = 0; i < count; ++i)
        ids.append(devices[i]);
    lib->link().upgrade(ids, QByteArray(), QString::fromLocal8Bit(QByteArray(path, pathLength)), 0, true);
    return Tulmo_Success;
}

int Tulmo_Client_ModifyDeviceIP(long device, char *request)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!request)
        return Tulmo_Err_InvalidParam;
    Tulmo_ModifyIPInfo change;
    std::memcpy(&change, request, sizeof(change));
    if (!fieldFits(change.device.ip) || !fieldFits(change.device.netmask) || !fieldFits(change.device.gateway))
        return Tulmo_Err_InvalidParam;
    return requestWithResult(*lib, device, tlink::ModifyAddress,
                             addressPayload(fieldText(change.device.ip), fieldText(change.device.netmask),
                                            fieldText(change.device.gateway), change.device.tcpPort,
                                            change.device.httpPort),
                             Tulmo_Dev_ModifyIPResult, nullptr, 0, change.device.tcpPort);
}

int Tulmo_Client_GetAutoGetAddress(long device, char *answer)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!answer)
        return Tulmo_Err_InvalidParam;
    return requestWithResult(*lib, device, tlink::AutoAddress, QByteArray(), Tulmo_Dev_AutoAddress, answer,
                             int(sizeof(Tulmo_LanDeviceInfo)));
}

int Tulmo_Client_ModifyIPWithoutLogin(const char *key, const char *ip, int port, const char *netmask,
                                      const char *gateway, const char *user, const char *password)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    constexpr int AddressField = int(sizeof(Tulmo_LanDeviceInfo::ip));
    if (!textFits(key, 160) || !textFits(ip, AddressField) || !textFits(netmask, AddressField)
        || !textFits(gateway, AddressField) || !textFits(user, 64) || !textFits(password, 64) || port < 1
        || port > 65535)
        return Tulmo_Err_InvalidParam;
    Tulmo_LanDeviceInfo found;
    if (!lib->findSearched(QByteArray(key), &found))
        return Tulmo_Err_DeviceNotExist;
    Tulmo_DeviceInfo known;
    std::memset(&known, 0, sizeof known);
    const bool isKnown = lib->store().deviceBySerial(fieldText(found.serial), &known) > 0;
    const tlink::DevicePin pinned = isKnown ? lib->store().devicePin(known.deviceId) : tlink::DevicePin();
    CBlockingLink direct(lib->settings());
    const int opened = direct.open(QString::fromLatin1(fieldText(found.ip)), quint16(found.tcpPort), QByteArray(user),
                                 QByteArray(password), pinned);
    if (opened <= 0)
        return opened;
    const int result = direct.call(tlink::ModifyAddress, addressPayload(QByteArray(ip), QByteArray(netmask),
                                                                      QByteArray(gateway), port, found.httpPort));
    // A known device reached where the search found it goes with the port it took.
    if (result > 0 && isKnown && fieldText(known.address) == fieldText(found.ip)
        && known.port == found.tcpPort)
        lib->link().followPort(known.deviceId, found.tcpPort, port);
    return result;
}

int Tulmo_Client_EnableAutoModDeviceIP(int on)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    lib->setAutoModifyAddress(on != 0);
    return Tulmo_Success;
}

int Tulmo_Client_QueryDeviceLogInfo(const QString &deviceName, int, int logType, unsigned int begin,
                                    unsigned int end, int pageStep)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (pageStep < 0 || pageStep > 2)
        return Tulmo_Err_InvalidParam;
    Tulmo_DeviceInfo info;
    const int known = lib->store().deviceByName(deviceName.toLocal8Bit(), &info);
    if (known <= 0)
        return known;
    const long device = info.deviceId;
    CLibrary::LogQuery query = lib->logQuery(device);
    if (pageStep == 0)
        query = {logType, qint64(begin), qint64(end), 0};
    else
        query.offset = qMax(0, query.offset + (pageStep == 2 ? tlink::LogPageSize : -tlink::LogPageSize));
    lib->setLogQuery(device, query);
    CLibrary *library = &*lib;
    const int offset = query.offset;
    library->link().request(device, tlink::LogQuery,
                            CPayloadWriter().i32(query.type).i64(query.begin).i64(query.end).i32(offset)
                                .i32(tlink::LogPageSize).data(),
                            [library, device, offset](int result, CPayloadReader &reader) {
                                postLogRows(library, device, result, reader, offset);
                            });
    return library->link().isOnline(device) ? int(Tulmo_Success) : int(Tulmo_Err_Offline);
}

int Tulmo_Client_ClearDevLog(const QString &deviceName)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    Tulmo_DeviceInfo info;
    const int known = lib->store().deviceByName(deviceName.toLocal8Bit(), &info);
    if (known <= 0)
        return known;
    return requestWithResult(*lib, info.deviceId, tlink::LogClear, QByteArray(), Tulmo_Dev_ClearLogResult);
}

namespace {

int sendPtz(CLibrary *library, long device, int channel, int command, int speed, int param)
{
    const int ready = library->readiness(device);
    if (ready == Tulmo_Err_DeviceNotExist)
        return ready;
    library->link().request(device, tlink::Ptz, CPayloadWriter().i32(channel).i32(command).i32(speed).i32(param).data(),
                            [library, device, channel](int result, CPayloadReader &) {
                                CMessage m;
                                m.kind = Tulmo_Msg_Window;
                                m.sub = Tulmo_Wnd_PtzResult;
                                m.device = device;
                                m.p4 = channel;
                                m.p5 = result;
                                library->post(std::move(m));
                            });
    return ready;
}

} // namespace

int Tulmo_Client_SendPTZCommand(int window, int command, int speed, int param)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    Tulmo_WindowBinding shown;
    if (!lib->windows().binding(window, &shown))
        return Tulmo_Err_InvalidParam;
    return sendPtz(&*lib, shown.deviceId, shown.channel, command, speed, param);
}

int Tulmo_Client_SendPTZCommandByChannel(long device, int channel, int command, int speed, int param)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (channel < 0)
        return Tulmo_Err_InvalidParam;
    return sendPtz(&*lib, device, channel, command, speed, param);
}
