/*
 * Builds the starting content of the platform access records, with one function per record type
 * and a table that finds the function by type number. Most builders clear a record structure, set
 * its fields and copy its memory into a byte array; arsp and alarmCenter write at byte offsets
 * into a zeroed buffer instead. No state is kept, so each call builds the record anew and gives
 * the same bytes for the same type. A new type needs a builder and a row in kBuilders, which both
 * public functions search.
 */
#include "SimPlatformRecords.h"

#include <algorithm>
#include <cstring>

#include "DeviceConfigRecords.h"

namespace simrecords {
namespace {

// Copies the structure's memory as it lies, padding included, so the record has to be cleared
// before its fields are set. The array owns its copy and outlives the local record.
template <typename Record>
QByteArray bytesOf(const Record &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(Record)));
}

// N comes from the array type, so the field's own size limits the copy. A text of N or more
// characters fills the field and leaves no terminating zero.
template <size_t N>
void setText(char (&field)[N], const char *text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N));
}

// Bytes no client control stands for: distinct and never zero.
template <size_t N>
void fill(unsigned char (&span)[N], int first)
{
    // The modulo runs before the 1 is added, so values go from 1 to 255 and then start again at 1.
    // With first 0x40 the span begins 0x41, 0x42; with 0xF0 the sixteenth byte is 1. Bytes repeat
    // only in spans longer than 255.
    for (size_t i = 0; i < N; ++i)
        span[i] = static_cast<unsigned char>(1 + (first + int(i)) % 255);
}

template <typename Record>
Record zeroed()
{
    Record record;
    // Clearing the memory as a whole also reaches the padding between members, which bytesOf
    // copies out with the rest.
    std::memset(&record, 0, sizeof record);
    return record;
}

QByteArray das()
{
    auto r = zeroed<NET_DAS_CONFIG_INFO>();
    r.enable = 1;
    // This zeroes the whole field, so it has to come before the loop that puts 0xD1, 0xD2 and 0xD3
    // into bytes 64 to 66.
    setText(r.serverAddress, "127.0.0.21");
    // A save writes 64 bytes of the address field; the device's own 3 stay.
    for (int i = 64; i < 67; ++i)
        r.serverAddress[i] = char(0xD0 + i - 63);
    r.serverPort = 7660;
    setText(r.userName, "das-user");
    setText(r.password, "das-secret");
    setText(r.serialNo, "SN-DAS-000123");
    return bytesOf(r);
}

QByteArray cloud()
{
    auto r = zeroed<NET_CLOUD_CONFIG_INFO>();
    r.enable = 1;
    fill(r.reserved1, 0x40);
    r.mtu = 1400;
    fill(r.reserved8, 0x50);
    return bytesOf(r);
}

QByteArray pms()
{
    auto r = zeroed<NET_PMS_CONFIG_INFO>();
    fill(r.reserved0, 0x30);
    r.enable = 1;
    setText(r.serverAddress, "127.0.0.24");
    r.serverPort = 9500;
    setText(r.boxId, "BOX-0042");
    r.subscribers = 3;
    return bytesOf(r);
}

QByteArray phone()
{
    auto r = zeroed<NET_PHONE_CONFIG_INFO>();
    r.enable = 1;
    setText(r.phoneNumbers[0], "13800000001");
    setText(r.phoneNumbers[1], "13800000002");
    setText(r.phoneNumbers[2], "13800000003");
    fill(r.reserved49, 0x60);
    r.sendTimes = 2;
    return bytesOf(r);
}

QByteArray multimediaMessage()
{
    auto r = zeroed<NET_PHONE_MMS_CONFIG_INFO>();
    r.enable = 1;
    setText(r.phoneNumbers[0], "13900000001");
    setText(r.phoneNumbers[1], "13900000002");
    setText(r.phoneNumbers[2], "13900000003");
    setText(r.gatewayDomain, "gateway.mms.local");
    r.gatewayPort = 8080;
    setText(r.mmscDomain, "mmsc.mms.local");
    r.mmscPort = 8180;
    return bytesOf(r);
}

QByteArray domainServer()
{
    auto r = zeroed<NET_DOMAIN_SERVER_CONFIG_INFO>();
    r.enable = 1;
    fill(r.reserved1, 0x70);
    setText(r.serverName, "domain.server.local");
    r.serverPort = 6060;
    setText(r.userName, "domain-user");
    setText(r.password, "domain-pass");
    fill(r.reserved204, 0x80);
    return bytesOf(r);
}

QByteArray godEye()
{
    auto r = zeroed<NET_GODEYE_CONFIG_INFO>();
    r.enable = 1;
    setText(r.mainAddress, "127.0.0.29");
    r.mainPort = 9000;
    setText(r.extraAddress, "127.0.0.30");
    r.extraPort = 9001;
    return bytesOf(r);
}

QByteArray sdkPlatform()
{
    auto r = zeroed<LOCAL_SDK_PLATFORM_CONFIG_INFO>();
    r.enable = 1;
    r.isp = 2;
    setText(r.netService, "video-access");
    setText(r.id, "SDK-ID-0031");
    setText(r.userName, "sdk-user");
    setText(r.password, "sdk-pass");
    // The four bytes are copied in the order they are read aloud, so the field holds network order
    // whatever the byte order of the host.
    const unsigned char address[4] = {192, 168, 1, 10};
    std::memcpy(&r.serverIp, address, sizeof address);
    r.serverPort = 8000;
    return bytesOf(r);
}

QByteArray serialTransfer()
{
    auto r = zeroed<NET_SERIAL_TRANS_CONFIG_INFO>();
    r.enable = 1;
    fill(r.reserved1, 0x90);
    r.serialKind = 1;
    r.transport = 1;
    setText(r.serverName, "serial-server.local");
    r.hostPort = 40000;
    fill(r.reserved80, 0xA0);
    return bytesOf(r);
}

// By name and port; a profile's clear byte 0 puts it in address mode.
QByteArray vpn()
{
    auto r = zeroed<NET_VPN_CONFIG_INFO>();
    r.nameMode = 1;
    fill(r.reserved1, 0xB0);
    r.enable = 1;
    fill(r.reserved5, 0xB8);
    const unsigned char first[4] = {127, 0, 0, 33};
    std::memcpy(&r.address, first, sizeof first);
    setText(r.userName, "vpn-user");
    setText(r.password, "vpn-pass");
    const unsigned char second[4] = {127, 0, 0, 34};
    std::memcpy(&r.secondAddress, second, sizeof second);
    setText(r.serverName, "vpn.server.local");
    r.serverPort = 1723;
    return bytesOf(r);
}

// Three transfer and four keyboard protocol names, the current ones among them.
QByteArray keyboard()
{
    auto r = zeroed<NET_KEYBOARD_CONFIG_INFO>();
    r.enable = 1;
    setText(r.transferProtocol, "UDP");
    r.port = 9800;
    setText(r.keyboardProtocol, "Pelco-KBD");
    r.address = 1;
    const char *transfers[] = {"TCP", "UDP", "RS485"};
    // The count, the array and the loop bound have to change together, and the protocol set above
    // has to stay one of the names.
    r.transferCount = 3;
    for (int i = 0; i < 3; ++i)
        setText(r.transferNames[i], transfers[i]);
    const char *keyboards[] = {"ZK-KBD", "Pelco-KBD", "Sony-KBD", "Generic"};
    r.keyboardCount = 4;
    for (int i = 0; i < 4; ++i)
        setText(r.keyboardNames[i], keyboards[i]);
    return bytesOf(r);
}

// As many bytes are put in as are taken out, the terminating zero among them, so the record keeps
// its size as long as the text fits before its end. An empty text writes a single zero.
void putText(QByteArray &record, int offset, const char *text)
{
    record.replace(offset, int(std::strlen(text)) + 1, QByteArray(text, int(std::strlen(text)) + 1));
}

// Writes the four bytes in the host's order and leaves the record's size alone, provided the
// offset lies at least four bytes before the end.
void putNumber(QByteArray &record, int offset, qint32 value)
{
    record.replace(offset, 4, QByteArray(reinterpret_cast<const char *>(&value), 4));
}

// Five ARSP servers of 344 bytes: in-use ones with "None" between them, one by host name, one
// with a user name outside ASCII.
QByteArray arsp()
{
    QByteArray r(1720, '\0');
    struct Server
    {
        const char *type;
        bool enable;
        int interval;
        const char *address;
        int port;
        const char *user;
        const char *password;
    };
    const Server servers[] = {
        {"ZKARSP", true, 30, "127.0.0.17", 7660, "arsp-user", "arsp-pass"},
        {"None", false, 0, "", 0, "", ""},
        {"NanRui", true, 60, "127.0.0.18", 7661, "nanrui", "nr-pass"},
        {"None", false, 0, "", 0, "", ""},
        {"DDNS-ARSP", false, 120, "arsp.devsim.local", 7662, "J\xc3\xa9r\xc3\xb4me", "p\xc3\xa4ss"},
    };
    for (int e = 0; e < 5; ++e) {
        // Entry 2 starts at 688, for example. The offsets below are relative to the entry, and the
        // last entry ends at 1720, the size of the buffer.
        const int at = 344 * e;
        const Server &s = servers[e];
        r[at] = s.enable ? 1 : 0;
        putText(r, at + 1, s.type);
        putNumber(r, at + 68, s.interval);
        putText(r, at + 136, s.address);
        putNumber(r, at + 204, s.port);
        putText(r, at + 208, s.user);
        putText(r, at + 272, s.password);
        // The last eight bytes of an entry, 336 to 343. They run from 0xC0 to 0xC7 in the first
        // entry and from 0xE0 to 0xE7 in the fifth, so all 40 differ and none is zero.
        for (int i = 0; i < 8; ++i)
            r[at + 336 + i] = char(0xC0 + e * 8 + i);
    }
    return r;
}

// Five alarm-centre protocols of 276 bytes, "NONE" between the offered ones.
QByteArray alarmCenter()
{
    QByteArray r(1380, '\0');
    const char *names[] = {"CID", "NONE", "SIA", "NONE", "Contact-ID2"};
    for (int e = 0; e < 5; ++e) {
        const int at = 276 * e;
        putText(r, at + 1, names[e]);
        // An entry named NONE keeps zeroes in everything but its name.
        if (std::strcmp(names[e], "NONE") == 0)
            continue;
        r[at] = e == 0 ? 1 : 0;
        // Entries 0, 2 and 4 get the addresses ending in 40, 42 and 44 and the ports 7700, 7702
        // and 7704.
        const QByteArray address = "127.0.0." + QByteArray::number(40 + e);
        putText(r, at + 68, address.constData());
        putNumber(r, at + 136, 7700 + e);
        r[at + 272] = 1;
        r[at + 273] = e == 2 ? 1 : 0;
    }
    return r;
}

// Registered with a GB/T 28181 platform: the SIP server, the device's number and password, and
// a distinct number and level in every channel and alarm entry, as a 4 + 4-channel recorder with
// 4 alarm inputs keeps them; the record's spare bytes are the device's.
QByteArray spvmn()
{
    auto r = zeroed<SPVMN_CONFIG_INFO>();
    r.enable = 1;
    setText(r.serverAddress, "127.0.0.32");
    r.reserved65 = 0xE5;
    r.serverPort = 5060;
    r.localPort = 5061;
    setText(r.serverNumber, "34020000002000000001");
    setText(r.serverDomain, "3402000000");
    setText(r.deviceNumber, "34020000001110000001");
    setText(r.password, "gb-register-42");
    fill(r.reserved326, 0xE8);
    r.heartbeat = 60;
    r.validity = 3600;
    for (int i = 0; i < 64; ++i) {
        // Thirteen digits of prefix and seven of counter make a number of 20 digits: entry 0 ends
        // in 1000001, entry 63 in 1000064.
        setText(r.channelNumbers[i], QByteArray("3402000000132").append(QByteArray::number(1000001 + i)).constData());
        // Each group of four counts 1 to 4 on top of ten times its group number: entry 0 has 1,
        // entry 3 has 4, entry 4 has 11 and entry 63 has 154. The alarm levels count down within
        // the group, so entry 4 has 14 there.
        r.channelLevels[i] = 1 + i % 4 + 10 * (i / 4);
        setText(r.alarmNumbers[i], QByteArray("3402000000134").append(QByteArray::number(2000001 + i)).constData());
        r.alarmLevels[i] = 4 - i % 4 + 10 * (i / 4);
    }
    fill(r.reserved9040, 0xF0);
    return bytesOf(r);
}

struct Builder
{
    int type;
    QByteArray (*build)();
};

// The order of the rows does not matter, but a type may stand here only once, since the search
// stops at the first match.
const Builder kBuilders[] = {
    {3, das},   {4, cloud},   {17, arsp},   {23, alarmCenter},         {24, pms},    {26, phone},         {27, multimediaMessage},
    {28, domainServer}, {29, godEye}, {30, keyboard}, {31, sdkPlatform}, {32, spvmn}, {33, vpn}, {188, serialTransfer},
};

} // namespace

bool isPlatformRecord(int type)
{
    for (const Builder &b : kBuilders) {
        if (b.type == type)
            return true;
    }
    return false;
}

// Builds the record on every call, so a caller may change what it gets without touching later
// results.
QByteArray platformRecord(int type)
{
    for (const Builder &b : kBuilders) {
        if (b.type == type)
            return b.build();
    }
    return QByteArray();
}

} // namespace simrecords
