/*
 * Builds the configuration records a simulated device starts with, from the device's identity and,
 * for schedules and alarms, a channel number. The usual way is to clear the whole structure and
 * then set single fields; some large records are built in place inside a zeroed byte array. Small
 * helpers keep related records in step, such as ipv4 for addresses, scheduleWeek for record and
 * snapshot weeks, and detectionHead and alarmLinkage for the alarms. Functions that take a network
 * record read the addresses from it and not from the identity. No state is kept here, and results
 * are returned by value or through output parameters.
 */
#include "SimRecords.h"

#include <QDateTime>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "RecordText.h"
#include "SimEncodeRecord.h"
#include "SimHumanRules.h"
#include "StreamCodeValues.h"

using tulmo::putText;

namespace {

// The codec number that makes bitRates use the H.265 table; all other numbers use the common one.
constexpr int CodecH265 = 8;
// The first eight bytes of an export, by which configImport knows its own data.
const QByteArray ConfigExportMark = "TVRKCFG1";

} // namespace

namespace simrecords {

EMAIL_CONFIG_INFO email(const CSimIdentity &id)
{
    EMAIL_CONFIG_INFO record;
    // Whatever is not set below stays zero, and so do the unused ends of the text fields. The
    // other builders start in the same way.
    std::memset(&record, 0, sizeof(record));
    putText(record.server, "smtp.lan");
    record.port = 25;
    putText(record.userName, "recorder" + QByteArray::number(id.index));
    putText(record.sender, "recorder" + QByteArray::number(id.index) + "@lan");
    // A device without a recipient says so in words.
    putText(record.recipients, "none");
    putText(record.subject, "Alarm Message");
    // Non-zero bytes, so a save that cleared them would show as a difference.
    std::memset(record.reserved657, 0x5a, sizeof(record.reserved657));
    record.reserved204[0] = 1;
    return record;
}

FTP_CONFIG_INFO ftp(const CSimIdentity &id)
{
    FTP_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    putText(record.server, "ftp.lan");
    record.port = 21;
    putText(record.userName, "upload");
    // Each device gets its own folder, /recorder2 for index 2, so uploads of several devices to
    // one server stay apart.
    putText(record.remotePath, "/recorder" + QByteArray::number(id.index));
    record.maxFileLength = 128;
    record.reserved205[0] = 1;
    return record;
}

DDNS_CONFIG_INFO ddns(const CSimIdentity &id)
{
    DDNS_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    const char *const names[] = {"Brelt DDNS", "DNS Plus", "Free DNS"};
    // Taken from the array, so a further name needs only its entry, as long as the record has a
    // slot for it.
    record.ddnsCount = int(std::size(names));
    for (int i = 0; i < record.ddnsCount; ++i) {
        putText(record.ddnsName[i], names[i]);
        Tulmo_DDNSServer &entry = record.ddnsServer[i];
        // The service's own host and port, which no page edits.
        putText(entry.reserved1, QByteArray("update") + QByteArray::number(i) + ".ddns.lan");
        // Ports 80, 81 and 82. The target is a span of raw bytes, so the number is copied instead
        // of assigned.
        const int port = 80 + i;
        std::memcpy(entry.reserved332, &port, sizeof(port));
    }
    // Only the first service is switched on and has an account; the others are merely offered by
    // name.
    record.ddnsServer[0].enable = 1;
    putText(record.ddnsServer[0].domain, "recorder" + QByteArray::number(id.index));
    putText(record.ddnsServer[0].userName, "owner");
    return record;
}

// Takes 3 to 16 lower-case ASCII letters or digits: "recorder1" passes, "Recorder1" and "my-dvr"
// do not. An empty name fails on its length.
bool ddnsNameValid(const QByteArray &domain)
{
    return domain.size() >= 3 && domain.size() <= 16
        && std::all_of(domain.cbegin(), domain.cend(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

quint32 ipv4(const QByteArray &dotted)
{
    const QList<QByteArray> parts = dotted.split('.');
    quint8 bytes[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        bytes[i] = quint8(parts[i].toUInt());
    quint32 value;
    std::memcpy(&value, bytes, 4);
    return value;
}

// The inverse of ipv4: it reads the bytes in memory order, so an address comes back as it was
// written.
QByteArray dotted(quint32 networkOrder)
{
    quint8 bytes[4];
    std::memcpy(bytes, &networkOrder, 4);
    return QByteArray::number(bytes[0]) + '.' + QByteArray::number(bytes[1]) + '.' + QByteArray::number(bytes[2])
        + '.' + QByteArray::number(bytes[3]);
}

SDK_SystemFunction ability(const CSimIdentity &id)
{
    SDK_SystemFunction record;
    std::memset(&record, 0, sizeof(record));
    const int set[] = {Tulmo_Ability_DoubleStream, Tulmo_Ability_Snap,        Tulmo_Ability_MotionDetect,
                       Tulmo_Ability_BlindDetect,  Tulmo_Ability_VideoLoss,   Tulmo_Ability_AlarmInOut,
                       Tulmo_Ability_AlarmIn,      Tulmo_Ability_DHCP,        Tulmo_Ability_NTP,
                       Tulmo_Ability_DNS,          Tulmo_Ability_PTZ,         Tulmo_Ability_UART,
                       Tulmo_Ability_WriteLog,     Tulmo_Ability_LogStorage};
    // The constants are byte positions in the ability record, and one byte set to 1 switches one
    // ability on.
    for (int byte : set)
        record.ability[byte] = 1;
    // Every type but the camera, type 2, offers the setup of digital channels.
    if (id.deviceType != 2)
        record.ability[Tulmo_Ability_DigitalChannelConfig] = 1;
    return record;
}

SYSTEM_VIRSION_INFO version(const CSimIdentity &id, int runSeconds)
{
    SYSTEM_VIRSION_INFO record;
    std::memset(&record, 0, sizeof(record));
    putText(record.version, id.version);
    record.recordChannels = id.analogChannels();
    record.recordChannels2 = id.digitalChannels;
    record.extraChannels = 1;
    record.alarmInputs = id.alarmInputs;
    record.alarmOutputs = id.alarmOutputs;
    record.runTime = runSeconds;
    record.flags = 1;
    // The maintenance record repeats this build date, so the two have to be changed together.
    record.buildYear = 2024;
    record.buildMonth = 3;
    record.buildDay = 15;
    record.buildHour = 10;
    record.buildMinute = 20;
    record.buildSecond = 30;
    record.natState = 3;
    putText(record.natCode, "0x0");
    putText(record.cloudId, id.serial);
    putText(record.cloudCheck, "1");
    // A camera reached by its UUID also reports its model, second version and the UUID itself.
    if (id.deviceType == 2) {
        // The serial serves twice for a camera, as the cloud id above and as the UUID here. For
        // other types these fields stay zero.
        record.uuidBuild = 1;
        putText(record.model, "IPC-TV50");
        record.version2 = 0x02010305;
        record.uuidPresent = 1;
        putText(record.uuid, id.serial);
    }
    return record;
}

NET_CONFIG_INFO network(const CSimIdentity &id)
{
    NET_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    record.dhcpSupported = 1;
    record.dnsSupported = 1;
    record.onvifPortSupported = 1;
    record.onvifCheckSupported = 1;
    // The address fields hold network order, which ipv4 delivers. They can be copied byte by byte
    // into the list entries and turned back to text by dotted.
    record.ip = ipv4(id.address);
    // With this mask all 127.x.x.x addresses lie in one network, so simulated devices on different
    // loopback addresses see each other as neighbours, the gateway included.
    record.netmask = ipv4("255.0.0.0");
    record.gateway = ipv4("127.0.0.1");
    record.httpPort = 80;
    record.tcpPort = id.port;
    putText(record.mac, id.mac);
    record.dns1 = ipv4("127.0.0.53");
    record.dns2 = ipv4("127.0.0.54");
    record.onvifPort = 8899;
    record.rtspEnabled = 1;
    record.rtspPort = 554;
    return record;
}

// Name and serial come from the identity, addresses, ports and MAC from the network record. A
// changed network record therefore shows in the list without a change to the identity.
tagTulmo_NetworkCommon_V2 listEntry(const CSimIdentity &id, const NET_CONFIG_INFO &network, int protocol)
{
    tagTulmo_NetworkCommon_V2 entry;
    std::memset(&entry, 0, sizeof(entry));
    putText(entry.Name, id.name);
    // Both sides keep the address as four bytes in network order, so a plain copy is right and no
    // swap is needed.
    std::memcpy(entry.Address.c, &network.ip, 4);
    std::memcpy(entry.Mask.c, &network.netmask, 4);
    std::memcpy(entry.Gateway.c, &network.gateway, 4);
    entry.HttpPort = network.httpPort;
    entry.TcpPort = network.tcpPort;
    entry.HttpsPort = 8443;
    entry.ExtraPort = 34562;
    entry.ExtraValue = 10;
    entry.DeviceProtocol = protocol;
    entry.TransferPolicy = network.transferPolicy;
    // Only the lowest bit is passed on, so the flag is 0 or 1 whatever else the source field
    // holds.
    entry.EnableHSD = network.highSpeedDownload & 1;
    // The field may be full to its last byte without a terminating zero, so the length is bounded
    // by its size.
    putText(entry.Mac, QByteArray(network.mac, int(strnlen(network.mac, sizeof(network.mac)))));
    putText(entry.SerialNumber, id.serial);
    return entry;
}

// Carries an entry over into the older layout field by field, since the two structures differ; the
// serial number is not taken along.
tagTulmo_NetworkCommon networkCommon(const tagTulmo_NetworkCommon_V2 &entry)
{
    tagTulmo_NetworkCommon record;
    std::memset(&record, 0, sizeof(record));
    // Copies one byte less than the field holds. The last byte stays zero from the clearing, so
    // even a name cut short is terminated. The MAC below is handled alike.
    std::memcpy(record.Name, entry.Name, sizeof(record.Name) - 1);
    record.Address = entry.Address;
    record.Mask = entry.Mask;
    record.Gateway = entry.Gateway;
    record.HttpPort = entry.HttpPort;
    record.TcpPort = entry.TcpPort;
    record.HttpsPort = entry.HttpsPort;
    record.ExtraPort = entry.ExtraPort;
    record.ExtraValue = entry.ExtraValue;
    record.DeviceProtocol = entry.DeviceProtocol;
    record.TransferPolicy = entry.TransferPolicy;
    record.EnableHSD = entry.EnableHSD;
    std::memcpy(record.Mac, entry.Mac, sizeof(record.Mac) - 1);
    return record;
}

// Says whether a device with this protocol answers a search with this selector. A selector that is
// not listed finds nothing.
bool searchFinds(int selector, int protocol)
{
    switch (selector) {
    case SearchDeviceProtocol_NETIP:
        return protocol == 0;
    case SearchDeviceProtocol_ONVIF:
        // Two protocol numbers count as ONVIF here, so a device set to either one is found.
        return protocol == 1 || protocol == 128;
    case SearchDeviceProtocol_MAC:
        return protocol == 2;
    case SearchDeviceProtocol_All:
        return true;
    default:
        return false;
    }
}

DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO remoteChannel(const CSimIdentity &id, const NET_CONFIG_INFO &network)
{
    DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO record;
    std::memset(&record, 0, sizeof(record));
    putText(record.DeviceText, id.version);
    // A recorder of today: ONVIF cameras, its own device list, addresses it may change.
    record.SupportOnvifClient = 1;
    record.SupportLocalSearch = 1;
    record.SupportSetIP = 1;
    // Only device type 1 announces this; the three flags above are set for every type.
    record.SupportNVR = id.deviceType == 1 ? 1 : 0;
    // Goes through listEntry, so the record shows the same name, addresses and ports as the search
    // list. Protocol 0 is the one the NETIP selector finds.
    record.NetCommon = networkCommon(listEntry(id, network, 0));
    return record;
}

STORAGEDEVICEINFO_CONFIG disks()
{
    STORAGEDEVICEINFO_CONFIG record;
    std::memset(&record, 0, sizeof(record));
    record.snapSupported = 1;
    record.diskOperationsSupported = 1;
    record.diskCount = 2;
    Tulmo_DiskEntry &disk = record.disks[0];
    disk.partitionCount = 2;
    const Tulmo_TimeEntry from{2024, 1, 1, 0, 0, 0, 0, 0};
    // Read once, so that the date and the time below belong together even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    // The recordings reach up to the moment of the call, so two calls a second apart give
    // different bytes.
    const Tulmo_TimeEntry to{now.date().year(), now.date().month(), now.date().day(), 0, now.time().hour(),
                             now.time().minute(), now.time().second(), 0};
    disk.partitions[0] = {0, 0, 900000, 450000, 0, 0, from, to, {}};
    disk.partitions[1] = {4, 0, 53869, 53000, 0, 0, from, to, {}};
    // A second disk in the third bay, its archive partition kept read-only.
    Tulmo_DiskEntry &archive = record.disks[1];
    // Bays count from 0, so number 2 is the third one and the second bay stays empty. The position
    // in the array is not the bay.
    archive.number = 2;
    archive.partitionCount = 2;
    const Tulmo_TimeEntry archivedFrom{2023, 6, 1, 0, 8, 0, 0, 0};
    const Tulmo_TimeEntry archivedTo{2023, 12, 31, 0, 23, 59, 59, 0};
    archive.partitions[0] = {0, 0, 1430000, 1430000, 0, 0, {}, {}, {}};
    archive.partitions[1] = {1, 0, 476000, 12000, 0, 0, archivedFrom, archivedTo, {}};
    return record;
}

Tulmo_MaintenanceRecord maintenance()
{
    Tulmo_MaintenanceRecord record;
    std::memset(&record, 0, sizeof(record));
    record.autoMaintain.cloudUpgradeSupported = 1;
    const Tulmo_AutoMaintain everyDayAtTwo{1, 2, 0};
    // The target is raw bytes in the record, so the small structure is copied over it.
    std::memcpy(record.autoMaintain.maintain, &everyDayAtTwo, sizeof everyDayAtTwo);
    record.autoMaintain.cloudUpgrade[Tulmo_CloudUpgradeOffered] = 1;
    putText(record.upgrade.hardware, "TVRK-R4-HW2");
    // The firmware's build date, as the version record has it.
    record.upgrade.buildYear = 2024;
    record.upgrade.buildMonth = 3;
    record.upgrade.buildDay = 15;
    record.upgrade.queryResult = 1;
    record.upgrade.onlineUpgradeSupported = 1;
    record.upgrade.firmwareOffered = 1;
    putText(record.upgrade.firmwareName, "TVRK_NVR_V1.2.3.T240601");
    putText(record.upgrade.firmwareDate, "2024-06-01");
    return record;
}

// The parts follow each other without lengths between them. configImport splits them by the sizes
// of the two structures, so both arguments must have exactly those sizes.
QByteArray configExport(const QByteArray &general, const QByteArray &network)
{
    return ConfigExportMark + general + network;
}

bool configImport(const QByteArray &data, QByteArray *general, QByteArray *network)
{
    const int generalSize = int(sizeof(GENERAL_CONFIG_INFO));
    const int networkSize = int(sizeof(NET_CONFIG_INFO));
    // The exact total is checked before anything is cut out, so both parts come out whole. When
    // the result is false the outputs are left as they were.
    if (data.size() != ConfigExportMark.size() + generalSize + networkSize || !data.startsWith(ConfigExportMark))
        return false;
    *general = data.mid(ConfigExportMark.size(), generalSize);
    *network = data.mid(ConfigExportMark.size() + generalSize, networkSize);
    return true;
}

// The same for every device, as the identity is not used. The time zone counts minutes with the
// sign turned round, so UTC+01:00 is -60.
GENERAL_CONFIG_INFO general(const CSimIdentity &)
{
    GENERAL_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    record.timeZoneSupported = 1;
    // The counts here and below have to match the number of names filled in.
    record.languageCount = 2;
    putText(record.languages[0], "English");
    putText(record.languages[1], "SimpChinese");
    record.videoStandardCount = 2;
    putText(record.videoStandards[0], "PAL");
    putText(record.videoStandards[1], "NTSC");
    // A recorder set up in central Europe: UTC+01:00 with summer time from the last Sunday of
    // March 02:00 to the last Sunday of October 03:00.
    record.timeZone = -60;
    record.diskFull = 1;
    record.standbyMinutes = 10;
    record.dateFormat = 2;
    record.dateSeparator = 1;
    record.daylightSaving = 1;
    // Year, month, week, weekday, hour and minute: week 5 means the last one of the month and
    // weekday 0 is Sunday.
    record.dstStart = {2024, 3, 5, 0, 2, 0};
    record.dstEnd = {2024, 10, 5, 0, 3, 0};
    return record;
}

PTZ_CONFIG_INFO ptz(const CSimIdentity &id)
{
    PTZ_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    record.channelCount = id.channels;
    record.powerOnSupported = 1;
    record.tourNumber = 1;
    record.presetNumber = 1;
    record.powerOffNumber = 21;
    const char *protocols[] = {"NONE", "PELCOD", "PELCOP"};
    // Both lines offer the same three protocols, so one loop fills both lists.
    record.ptzProtocolCount = record.rs485ProtocolCount = 3;
    for (int i = 0; i < 3; ++i) {
        putText(record.ptzProtocols[i], protocols[i]);
        putText(record.rs485Protocols[i], protocols[i]);
    }
    // All 64 slots are filled, also those past the channel count.
    for (int c = 0; c < 64; ++c) {
        // Goes over the PTZ line and the RS485 line of the channel by pointer, so both get the
        // same settings.
        for (Tulmo_SerialLine *line : {&record.ptzLines[c], &record.rs485Lines[c]}) {
            putText(line->protocol, "PELCOD");
            // Addresses count from 1: channel 0 has address 1, channel 63 has 64.
            line->address = c + 1;
            line->dataBits = 8;
            line->stopBits = 1;
            line->baudRate = 9600;
        }
    }
    return record;
}

UART_CONFIG_INFO uart(const CSimIdentity &)
{
    UART_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    const char *functions[] = {"None", "GPS", "General", "Transparent"};
    record.functionCount = 4;
    for (int i = 0; i < 4; ++i)
        putText(record.functions[i], functions[i]);
    // The chosen function has to be one of the four names above, or a client would find no match
    // in the list.
    putText(record.function, "General");
    record.baudRate = 115200;
    record.dataBits = 8;
    record.stopBits = 1;
    return record;
}

RESUME_DEFAULT_INFO resumeDefault(const CSimIdentity &)
{
    RESUME_DEFAULT_INFO record;
    std::memset(&record, 0, sizeof(record));
    record.canCommon = record.canCamera = record.canEncode = 1;
    return record;
}

QByteArray encode(const CSimIdentity &id)
{
    const SimEncodeRecord spec = SimEncodeRecord::forDevice(id.deviceType, id.analogChannels(), id.digitalChannels);
    // Built in place in a zeroed array of the full size, so bytes that build does not write stay
    // zero.
    QByteArray bytes(int(sizeof(ENCODE_CONFIG_INFO)), '\0');
    spec.build(reinterpret_cast<ENCODE_CONFIG_INFO *>(bytes.data()));
    return bytes;
}

QByteArray outputMode(const CSimIdentity &id)
{
    // The array has the size of the whole record as the device sends it, and the structure is only
    // a view over its start.
    QByteArray bytes(Tulmo_OutputModeSize, '\0');
    auto *record = reinterpret_cast<OUTPUT_MODE_CONFIG_INFO *>(bytes.data());
    const bool camera = id.deviceType == 2;
    record->osdInfoSupported = 1;
    record->ipc = camera;
    record->analogChannels = id.analogChannels();
    record->digitalChannels = id.digitalChannels;
    auto *osd = reinterpret_cast<tagTulmo_OSDInfoConfigAll *>(record->osdInfo);
    // Bounded by the channel slots as well, since a device may have more channels than the record
    // has room for.
    for (int c = 0; c < id.channels && c < Tulmo_OutputModeChannelSlots; ++c) {
        auto *block = reinterpret_cast<ChannelOverlayBlock *>(record->channels[c]);
        // Each channel has its own place: channel 1 gets left 768 and top 1280. The top repeats
        // after four channels, but the left edge goes on growing, so no two titles coincide.
        block->channelTitle.left = 256 + 512 * c;
        block->channelTitle.top = 256 + 1024 * (c % 4);
        block->channelTitle.enable = 1;
        block->timeTitle.left = 4096 + 256 * c;
        block->timeTitle.top = 7168 - 512 * (c % 4);
        block->timeTitle.enable = 1;
        OverlayItem &mask = block->masks[0];
        // The right edge follows from the left one, so a mask is 2048 wide on every channel: 1280
        // to 3328 on channel 1.
        mask.left = 1024 + 256 * c;
        mask.top = 2048;
        mask.right = mask.left + 2048;
        mask.bottom = 4096;
        mask.enable = 1;
        // A mask the operator switched off keeps its place.
        block->masks[1] = mask;
        // The copy keeps the left and right edges of the first mask; only the height, the place
        // and the switch change.
        block->masks[1].top = 5000;
        block->masks[1].bottom = 6000;
        block->masks[1].enable = 0;
        Tulmo_OSDInfoConfig &element = osd->channels[c];
        element.position.left = 512;
        element.position.top = 4608 + 256 * c;
        element.position.display = 1;
        element.position.enable = 1;
        putText(element.lines[0], QByteArray("Gate ") + QByteArray::number(c + 1));
        putText(element.lines[1], "North yard");
    }
    // This span and the two below are raw bytes in the record, read and written through the
    // structure of their command.
    auto *settings = reinterpret_cast<Tulmo_OutputDisplaySettings *>(record->command82);
    settings->transparency = 200;
    settings->alarmStatus = 1;
    settings->antiShake = 1;
    if (!camera) {
        // A camera has no output resolutions, so its list stays empty with a count of 0. Otherwise
        // the count starts at 0 from the zeroed array and grows with each name to 3.
        auto *list = reinterpret_cast<Tulmo_OutputResolutionList *>(record->command128);
        for (const char *name : {"1920*1080", "1280*1024", "1024*768"})
            putText(list->names[list->count++], name);
        auto *output = reinterpret_cast<Tulmo_OutputResolution *>(record->command127);
        // The current resolution has to be one of the list above; 1280 by 1024 is the second.
        output->first = 1280;
        output->second = 1024;
    }
    for (int d = 0; d < id.digitalChannels && d < Tulmo_OutputModeChannelSlots; ++d) {
        // A marker over the first entry's first bytes, which no page reads from this record.
        const QByteArray marker = "remote-" + QByteArray::number(d);
        // Copied without a terminating zero; the bytes after it are zero already. The channel
        // number in the marker tells the entries apart.
        std::memcpy(&record->digitalChannelConfigs[d].Entries[0], marker.constData(), size_t(marker.size()));
        SDK_NetDecorderChnStatus &state = record->digitalChannelStates.entries[d];
        putText(state.channel, "D" + QByteArray::number(d + 1));
        putText(state.connectState, "marker-" + QByteArray::number(d));
    }
    return bytes;
}

// Writes the addresses as text, unlike listEntry, which keeps them as four bytes. The addresses
// and ports come from the network record given.
Tulmo_LanDeviceInfo searchRecord(const CSimIdentity &id, const NET_CONFIG_INFO &net, int searchType)
{
    Tulmo_LanDeviceInfo record;
    std::memset(&record, 0, sizeof(record));
    putText(record.name, id.name);
    putText(record.ip, dotted(net.ip));
    putText(record.netmask, dotted(net.netmask));
    putText(record.gateway, dotted(net.gateway));
    putText(record.serial, id.serial);
    putText(record.mac, id.mac);
    record.tcpPort = net.tcpPort;
    record.httpPort = net.httpPort;
    record.vendor = 0;
    record.deviceType = id.deviceType;
    // Only search type 1 gets the IPv6 texts, which wrap the IPv4 address in its mapped form, such
    // as ::ffff:127.0.0.11. For other types they stay empty.
    if (searchType == 1) {
        putText(record.ipv6Address, "::ffff:" + dotted(net.ip));
        putText(record.ipv6Netmask, "ffff:ffff:ffff:ffff::");
        putText(record.ipv6Gateway, "::ffff:" + dotted(net.gateway));
    }
    return record;
}

QVector<int> bitRates(const SDK_VIDEO_FORMAT &format, int videoStandard, int *current)
{
    // The resolution indexes the tables, so a number outside 0 to 31 is moved to the nearest end
    // instead of reading past them.
    const int resolution = qBound(0, format.resolution, 31);
    // Standard 0 has 25 pictures a second, any other counts as 30.
    const int fullRate = videoStandard == 0 ? 25 : 30;
    const int frameRate = qBound(1, format.frameRate, fullRate);
    QVector<int> values;
    for (int q = 0; q < 6; ++q) {
        const int rate = format.codec == CodecH265 ? H265_STREAM_CODE_VALUE[resolution][q] : STREAM_CODE_VALUE[resolution][q];
        // The table holds rates for full speed, and a lower frame rate takes its share: 1024 at 10
        // of 25 pictures gives 409. Multiplying first keeps the integer division from dropping the
        // share to 0, and no value falls below 16.
        values.append(qMax(16, rate * frameRate / fullRate));
    }
    *current = values.last();
    // Picks the first value that reaches the wanted bit rate. When none does, the last one set
    // above stays, so the result is always one of the list.
    for (int v : values) {
        if (v >= format.bitRate) {
            *current = v;
            break;
        }
    }
    return values;
}

// ---- record, snapshot and timed-snapshot schedules

namespace {

// The device's own words of a time section, the same on every day so that a sheet of equal days
// stays equal.
void markSection(tagTulmo_TimeSection &section, int index)
{
    // The field carries a marker here, 0x1002 for section 2; what a section is used for stands in
    // the kinds array. The three bases keep the fields apart from each other.
    section.enable = 0x1000 + index;
    section.reserved12 = 0x3000 + index;
    section.reserved24 = 0x6000 + index;
}

// Fills a week by channel: channel 0 runs all day every day, channel 1 on days 1 to 5 from 8:30 to
// 12:00 and from 13:00 to 17:30, and other channels have no active section. Hours that are not set
// here are left as they are, so the sheet has to arrive cleared.
void scheduleWeek(int channel, tagTulmo_WorkSheet &sheet, int (&kinds)[7][6])
{
    for (int day = 0; day < 7; ++day) {
        for (int s = 0; s < 6; ++s) {
            tagTulmo_TimeSection &section = sheet.sections[day][s];
            markSection(section, s);
            kinds[day][s] = 0;
            if (channel == 0 && s == 0) {
                // The section starts at 0:00 from the cleared sheet and ends at 24:00, so one
                // section covers the day.
                section.endHour = 24;
                kinds[day][s] = Tulmo_Kind_General;
            } else if (channel == 1 && day >= 1 && day <= 5 && s < 2) {
                // Mornings and afternoons, with a lunch break.
                section.startHour = s == 0 ? 8 : 13;
                section.startMinute = s == 0 ? 30 : 0;
                section.endHour = s == 0 ? 12 : 17;
                section.endMinute = s == 0 ? 0 : 30;
                kinds[day][s] = Tulmo_Kind_Detect;
            }
        }
    }
}

} // namespace

RECORDSETTING_CONFIG recordSettings(int channel)
{
    RECORDSETTING_CONFIG record;
    std::memset(&record, 0, sizeof(record));
    record.localAlarmSupported = 1;
    record.sdSupported = 1;
    record.usbSupported = 1;
    record.recordStateRead = 1;
    record.recordState[0] = 1;
    tagTulmo_RecordChannel &settings = record.settings;
    settings.preRecord = 4;
    settings.recordLength = 60;
    settings.recordMode = 2;
    // The snapshot record uses the same function, so both records of a channel show the same week.
    scheduleWeek(channel, settings.workSheet, settings.kinds);
    record.storage.toSd = 1;
    return record;
}

SDK_SnapshotConfig snapshot(int channel)
{
    SDK_SnapshotConfig record;
    std::memset(&record, 0, sizeof(record));
    record.preSnapCount = 2;
    record.reserved4 = 0x0404;
    record.snapMode = 2;
    scheduleWeek(channel, record.workSheet, record.kinds);
    return record;
}

tagTulmo_DetectionHead detectionHead(const CSimIdentity &id)
{
    tagTulmo_DetectionHead head;
    std::memset(&head, 0, sizeof(head));
    // Sets every byte ahead of reserved6 to 1 in one go, which switches on all flags there. A
    // field added before reserved6 would be filled too. The counts are set afterwards so that the
    // fill cannot spoil them.
    std::memset(&head, 1, offsetof(tagTulmo_DetectionHead, reserved6));
    head.digitalChannels = id.digitalChannels;
    head.analogChannels = id.analogChannels();
    head.alarmOutputs = id.alarmOutputs;
    return head;
}

namespace {

// Sets the actions an alarm of this channel starts. It writes only what is switched on, so the
// block has to be cleared beforehand.
void alarmLinkage(const CSimIdentity &id, int channel, tagTulmo_AlarmLinkage &linkage)
{
    // Channel -1, the device itself, counts as channel 0 here, and a number past the mask as its
    // last place, so the index stays inside the mask.
    const int own = qBound(0, channel, int(Tulmo_LinkageMaskSize) - 1);
    linkage.recordChannels[own] = 1;
    linkage.recordOn = 1;
    linkage.snapChannels[own] = 1;
    linkage.snapOn = 1;
    // A device without alarm outputs must not point to one, so the switch stays off as well.
    if (id.alarmOutputs > 0) {
        linkage.alarmOutChannels[0] = 1;
        linkage.alarmOutOn = 1;
    }
    // Differs by channel, 30 for channel 0 and 32 for channel 2, so records of different channels
    // can be told apart.
    linkage.recordDelay = 30 + own;
    linkage.alarmOutDelay = 60;
    linkage.interval = 5;
    // The first four channels, or fewer on a smaller device, each get a number of their own
    // counted from 1.
    for (int i = 0; i < 4 && i < id.channels; ++i)
        linkage.ptz[i] = {1, i + 1};
    linkage.ptzOn = 1;
    linkage.showMessage = 1;
    linkage.writeLog = 1;
    linkage.buzzer = channel % 2;
    for (int day = 1; day <= 5; ++day) {
        tagTulmo_TimeSection &section = linkage.workSheet.sections[day][0];
        // Days 1 to 5 from 8:00 to 18:00. The assignment replaces the whole section, so no marker
        // bytes are left in it.
        section = {1, 8, 0, 0, 18, 0, 0};
    }
}

} // namespace

SHELTER_ALARM_CONFIG_INFO shelterAlarm(const CSimIdentity &id, int channel)
{
    SHELTER_ALARM_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    record.head = detectionHead(id);
    // The record keeps its entry as raw bytes, and the record for a channel fills only the first
    // one.
    auto *entry = reinterpret_cast<Tulmo_ShelterAlarmEntry *>(record.blind);
    entry->enable = channel % 2 == 0 ? 1 : 0;
    // Runs from 1 to 6 and starts again: channel 5 has 6, channel 6 has 1. Without the lower bound
    // channel -1 would give 0, below the range.
    entry->sensitivity = 1 + qMax(channel, 0) % 6;
    alarmLinkage(id, channel, entry->linkage);
    return record;
}

VIDEO_LOSS_ALARM_CONFIG_INFO videoLossAlarm(const CSimIdentity &id, int channel)
{
    VIDEO_LOSS_ALARM_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    record.head = detectionHead(id);
    auto *entry = reinterpret_cast<Tulmo_VideoLossAlarmEntry *>(record.videoLoss);
    entry->enable = channel % 2 == 0 ? 1 : 0;
    alarmLinkage(id, channel, entry->linkage);
    return record;
}

MOTION_ALARM_CONFIG_INFO motionAlarm(const CSimIdentity &id, int channel)
{
    MOTION_ALARM_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    const tagTulmo_DetectionHead head = detectionHead(id);
    // Copies the run of flags as one piece, so the record's fields from phoneAlarm on have to
    // follow the same order as those of the head. The counts lie elsewhere and are copied singly
    // below.
    std::memcpy(&record.phoneAlarm, &head.phoneAlarm, offsetof(tagTulmo_DetectionHead, reserved6));
    const int own = qMax(channel, 0);
    // Channels 1 to 4 carry drawable human-detection rules.
    const bool rule = own >= 1 && own <= 4;
    // On for even channels and for all with a rule: channels 0 to 4 have it, 5 has not, 6 has it
    // again.
    record.humanDetection = own % 2 == 0 || rule ? 1 : 0;
    record.humanPedestrian = rule ? 1 : 0;
    record.voiceTips = 1;
    record.digitalChannels = head.digitalChannels;
    record.analogChannels = head.analogChannels;
    record.alarmOutputs = head.alarmOutputs;
    const int grid[2] = {18, 22};
    std::memcpy(record.region, grid, sizeof grid);
    // Set for analog channels only; they come first in the numbering, so comparing with their
    // count is enough.
    record.showSenseAndRegion = own < id.analogChannels() ? 1 : 0;

    // enable, level, 32 row masks, then the linkage block
    unsigned char *entry = record.motion;
    entry[0] = own % 2 == 0 ? 1 : 0;
    const int level = 1 + own % 6;
    // Copied as bytes, as is each mask below, because the entry is a plain byte array.
    std::memcpy(entry + 4, &level, 4);
    for (int row = 0; row < grid[0]; ++row) {
        // Every third row is fully set, 22 bits or 0x3fffff; the others have a single bit that
        // moves with row and channel. Row 1 has bit 1 on channel 0 and bit 2 on channel 1. The
        // modulo binds before the shift and keeps the bit inside the 22 columns. Rows 18 to 31
        // stay zero.
        const quint32 mask = row % 3 == 0 ? (1u << grid[1]) - 1 : quint32(1u << (row + own) % grid[1]);
        std::memcpy(entry + 8 + 4 * row, &mask, 4);
    }
    // The 32 masks of four bytes start at 8 and end at 136, where the linkage begins.
    auto *linkage = reinterpret_cast<tagTulmo_AlarmLinkage *>(entry + 136);
    alarmLinkage(id, channel, *linkage);
    linkage->alarmSound = 1;
    linkage->soundPlayType = 2;

    // Both tables have 64 rows, so a higher channel gets no human-detection data.
    if (own < 64) {
        // The first byte repeats the switch set above and must agree with it. The others count up
        // from the channel number, 3, 4, 5 on channel 2, which shows where each byte came from.
        record.human[own][0] = record.humanDetection;
        for (int i = 1; i < 64; ++i)
            record.human[own][i] = quint8(own + i);
        for (int i = 0; i < 64; ++i)
            record.humanAbility[own][i] = quint8(i % 4);
        // Runs after the two filling loops, which would otherwise overwrite what it puts into the
        // rows.
        humanRule(own, record.human[own], record.humanAbility[own]);
    }
    const char *names[] = {"Warning", "Doorbell", "Sir\xc3\xa8ne d'alarme"};
    record.voiceTipCount = 3;
    for (int k = 0; k < 3; ++k) {
        record.voiceTipList[k].value = k + 1;
        putText(record.voiceTipList[k].text, names[k]);
    }
    return record;
}

// True for every offset outside the motion entry and the human table. It leans on the order of the
// fields, so moving one in the structure changes the answer. Offsets before or past the record
// also give true, so a caller has to check the range itself.
bool isMotionAbilityByte(int offset)
{
    return offset < int(offsetof(MOTION_ALARM_CONFIG_INFO, motion))
        || (offset >= int(offsetof(MOTION_ALARM_CONFIG_INFO, showSenseAndRegion))
            && offset < int(offsetof(MOTION_ALARM_CONFIG_INFO, human)))
        || offset >= int(offsetof(MOTION_ALARM_CONFIG_INFO, humanAbility));
}

QByteArray snapSchedule()
{
    QByteArray bytes(int(sizeof(SNAPSCHDULE_CONFIG)), '\0');
    auto *record = reinterpret_cast<SNAPSCHDULE_CONFIG *>(bytes.data());
    // Puts all channels in mode 2 first; the first two are then given modes of their own, so this
    // loop has to stay ahead of them.
    for (SNAP_SCHEDULE_CHANNEL &channel : record->schedules)
        channel.nSnapMode = 2;
    SNAP_SCHEDULE_CHANNEL &periodic = record->schedules[0];
    periodic.nSnapMode = 0;
    periodic.nEmailInterval = 60;
    periodic.nStorageInterval = 120;
    SNAP_SCHEDULE_CHANNEL &timed = record->schedules[1];
    timed.nSnapMode = 1;
    const struct
    {
        int hour, minute, second;
        bool ftp, email, storage;
    } points[] = {{18, 30, 0, false, true, true}, {7, 15, 0, true, false, false}, {12, 0, 5, true, true, true}};
    for (const auto &p : points) {
        // The count starts at 0 from the zeroed array and serves as the index, so it ends at 3
        // with the points. The times are kept in the given order, 18:30 first, and are not sorted.
        SNAP_TIME_POINT &point = timed.stTimePoint[timed.nPointCount++];
        point.nHour = p.hour;
        point.nMinute = p.minute;
        point.nSecond = p.second;
        point.bFtp = p.ftp;
        point.bEmail = p.email;
        point.bStorage = p.storage;
    }
    record->stBreviary.bBreviaryEnable = 1;
    for (int i = 0; i < 7; ++i)
        record->stBreviary.reserved1[i] = static_cast<unsigned char>(0xb1 + i);
    return bytes;
}


QByteArray cameraParams(const CSimIdentity &id)
{
    QByteArray bytes(int(sizeof(CAMERA_PARAM_INFO)), '\0');
    auto *record = reinterpret_cast<CAMERA_PARAM_INFO *>(bytes.data());
    // A camera offers clear fog, the smart alert and the soft-photosensitive modes.
    if (id.deviceType == 2) {
        // Other types leave these flags at 0, although the values of every channel are filled in
        // for them below too.
        record->command217Valid = 1;
        record->humanDetection = 1;
        record->softPhotosensitive = 1;
    }
    auto *ability = reinterpret_cast<SDK_CameraAbility *>(record->cameraAbility);
    // As a camera reports them: not in order.
    const unsigned int shutterTimes[] = {40000, 10000, 20000, 8333};
    // The count comes from the array, so a new shutter time needs no second change as long as the
    // record has room.
    ability->shutterCount = int(std::size(shutterTimes));
    std::copy(std::begin(shutterTimes), std::end(shutterTimes), ability->shutterTimes);
    for (int c = 0; c < 64; ++c) {
        // Each channel differs from its neighbours, so a value saved to the wrong one shows.
        auto *param = reinterpret_cast<SDK_CameraParam *>(record->camera[c]);
        param->sceneMode = c % 3;
        param->dayNightMode = c % 3;
        param->aeReference = unsigned(50 + c % 8);
        param->autoIris = c & 1;
        param->exposureMode = c % 3;
        // Takes single bits of the channel number: channel 5 has flip and mirror on and backlight
        // off.
        param->backlight = (c >> 1) & 1;
        // The lower limit runs from 100 to 1000 and the upper one from 40000 down to 31000, so the
        // two cannot cross. Channel 5 has 600 and 35000.
        param->exposureLower = 100 + 100 * (c % 10);
        param->exposureUpper = 40000 - 1000 * (c % 10);
        param->agcUpper = unsigned(60 + c % 20);
        param->agc = 1;
        param->flip = (c >> 2) & 1;
        param->mirror = c & 1;
        param->slowShutter = 2 * (c % 4);
        param->irCut = 1;
        param->dncThreshold = 20 + c % 30;
        param->aeSensitivity = 1 + c % 10;
        param->dayLevel = c % 6;
        param->nightLevel = (c + 3) % 6;
        param->antiFlicker = (c >> 3) & 1;
        param->irSwap = (c >> 2) & 1;
        auto *extra = reinterpret_cast<SDK_CameraParamEx *>(record->broadTrends[c]);
        extra->wideDynamicLevel = unsigned(30 + c % 50);
        extra->wideDynamic = (c >> 1) & 1;
        extra->softPhotoLevel = 3;
        auto *fog = reinterpret_cast<SDK_ClearFog *>(record->command217[c]);
        fog->enable = c & 1;
        // Runs from 40 to 99: channel 59 has 99, and channel 60 starts again at 40.
        fog->level = 40 + c % 60;
    }
    return bytes;
}

} // namespace simrecords

namespace simrecords {

WIFI_CONFIG_INFO wifi(const CSimIdentity &id)
{
    WIFI_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    // The index chooses the kind of network, so a group of devices shows both: even ones use WEP
    // without DHCP, odd ones WPA2 with DHCP.
    const bool wep = id.index % 2 == 0;
    record.dhcpPresent = wep ? 0 : 1;
    record.dhcpEnabled = wep ? 0 : 1;
    record.enabled = 1;
    record.networkMode = 1;
    putText(record.networkText, "Infra");
    if (wep) {
        putText(record.ssid, "Lager");
        putText(record.encrypType, "WEP");
        putText(record.authMode, "SHARE");
        record.keyType = 0;
        putText(record.key, "1A2B3C4D5E");
    } else {
        putText(record.ssid, "Tarvik-Office");
        putText(record.encrypType, "AES");
        putText(record.authMode, "WPA2PSK");
        record.keyType = 1;
        putText(record.key, "wlan-2026");
    }
    record.ip = ipv4("192.168.10." + QByteArray::number(100 + id.index));
    record.netmask = ipv4("255.255.255.0");
    record.gateway = ipv4("192.168.10.1");
    return record;
}

SDK_NetWifiDeviceAll wifiNetworks()
{
    struct Seen
    {
        const char *ssid;
        unsigned int level;
        const char *encryption;
        const char *auth;
    };
    // Two names are split after an escape because the next letter, c or e, is also a hexadecimal
    // digit and would be read as part of it. The networks wifi joins are both in this list with
    // the same encryption, so a change there needs one here.
    const Seen seen[] = {
        {"Tarvik-Office", 5, "AES", "WPA2PSK"}, {"K\xc3\xbc" "che-Stra\xc3\x9f" "e", 4, "AES", "WPA2PSK"},
        {"Lager", 3, "WEP", "SHARE"},           {"Werkstatt", 2, "TKIP", "WPAPSK"},
        {"Hof", 1, "AES", "WPA2PSK"},           {"Keller", 0, "NONE", "OPEN"},
        {"Tor", 7, "AES", "WPA2PSK"},
    };
    SDK_NetWifiDeviceAll all;
    std::memset(&all, 0, sizeof(all));
    all.count = int(std::size(seen));
    for (int i = 0; i < all.count; ++i) {
        WIFI_AP_INFO &network = all.networks[i];
        putText(network.ssid, seen[i].ssid);
        network.level = seen[i].level;
        // Spreads the networks over channels 1 to 11: the seven get 1, 6, 11, 5, 10, 4 and 9.
        network.channel = 1 + (i * 5) % 11;
        putText(network.networkText, "Infra");
        putText(network.encrypType, seen[i].encryption);
        putText(network.authMode, seen[i].auth);
    }
    return all;
}

IPV6_CONFIG_INFO ipv6()
{
    IPV6_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    // An address from the range reserved for documentation, so it belongs to no real host.
    putText(record.address, "2001:db8::10");
    putText(record.gateway, "2001:db8::1");
    record.prefix = 64;
    return record;
}

UPNP_CONFIG_INFO upnp(const CSimIdentity &)
{
    UPNP_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    record.enabled = 1;
    record.state = 1;
    record.httpPort = 80;
    record.tcpPort = 34567;
    // The same number as the port in the mobile record below; change both together.
    record.mobilePort = 34599;
    return record;
}

MOBILE_CONFIG_INFO mobile()
{
    MOBILE_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    record.enabled = 1;
    record.port = 34599;
    return record;
}

} // namespace simrecords

namespace simrecords {

PPPOE_CONFIG_INFO pppoe()
{
    PPPOE_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    record.enabled = 1;
    putText(record.user, "tarvik@isp");
    putText(record.password, "dsl-secret");
    // Lies in the range set aside for providers' shared addresses, so it is not a public one.
    record.ip = ipv4("100.64.12.7");
    return record;
}

IPFILTER_CONFIG_INFO ipFilter()
{
    IPFILTER_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    record.enabled = 1;
    // A hole after the first slot, as a device leaves one after a delete of its own.
    record.banned[0] = ipv4("192.168.1.66");
    // Slot 1 stays 0, so a reader that stops at the first empty slot would miss this address.
    record.banned[2] = ipv4("192.168.1.77");
    record.trusted[0] = ipv4("192.168.1.10");
    record.trusted[1] = ipv4("192.168.1.11");
    return record;
}

NTP_CONFIG_INFO ntp()
{
    NTP_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    record.enabled = 1;
    // The loopback address, so the time server named here is the machine the simulation runs on.
    putText(record.server, "127.0.0.1");
    record.port = 123;
    record.interval = 60;
    record.timeZone = 13;
    return record;
}

WIRELESS_CONFIG_INFO wireless()
{
    WIRELESS_CONFIG_INFO record;
    std::memset(&record, 0, sizeof(record));
    record.enabled = 1;
    record.netType = 2;
    putText(record.accessPoint, "3gnet");
    putText(record.dialNumber, "*99#");
    putText(record.user, "card");
    putText(record.password, "card");
    record.ip = ipv4("10.64.33.21");
    return record;
}

} // namespace simrecords
