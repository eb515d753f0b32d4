#pragma once
// The records a simulated recorder serves before anything was saved: realistic ones for the
// ability, version, network, disk, general, encode, PTZ, serial port, factory-default,
// maintenance, export and video detection (motion, camera masking, video loss) types, zeros for
// every other type.
#include <QByteArray>
#include <QVector>

#include "DeviceConfigRecords.h"
#include "TulmoRecords.h"

struct CSimIdentity
{
    int index = 1;              // 1-based; the device listens on 127.0.0.<index>
    int channels = 4;           // every channel served: the analog ones, then the digital ones
    int digitalChannels = 0;
    int alarmInputs = 4;
    int alarmOutputs = 1;
    QByteArray name;
    QByteArray serial;
    QByteArray mac;
    QByteArray address;
    int port = 34567;
    int deviceType = 0;         // 0 DVR, 1 NVR, 2 IP camera, 3 decoder
    QByteArray version;

    int analogChannels() const { return channels - digitalChannels; }
};

namespace simrecords {

SDK_SystemFunction ability(const CSimIdentity &id);
SYSTEM_VIRSION_INFO version(const CSimIdentity &id, int runSeconds);
NET_CONFIG_INFO network(const CSimIdentity &id);
STORAGEDEVICEINFO_CONFIG disks();
Tulmo_MaintenanceRecord maintenance();
// A device's whole configuration as it exports it (its general and network records), and the
// two records of such an export: false for any other data.
QByteArray configExport(const QByteArray &general, const QByteArray &network);
bool configImport(const QByteArray &data, QByteArray *general, QByteArray *network);
GENERAL_CONFIG_INFO general(const CSimIdentity &id);
PTZ_CONFIG_INFO ptz(const CSimIdentity &id);
UART_CONFIG_INFO uart(const CSimIdentity &id);
RESUME_DEFAULT_INFO resumeDefault(const CSimIdentity &id);
// The encode record the device starts with, by its kind and channel counts.
QByteArray encode(const CSimIdentity &id);
// The display record (type 42) the device starts with: every channel with its two titles, one
// mask and two OSD lines at places of its own; a recorder offers three monitor resolutions, a
// network camera says it is one. The digital channels' blocks carry markers.
QByteArray outputMode(const CSimIdentity &id);
Tulmo_LanDeviceInfo searchRecord(const CSimIdentity &id, const NET_CONFIG_INFO &network, int searchType);

// A channel's record settings (type 37) and snapshot settings (type 38): Auto mode; channel 0
// General all day every day, channel 1 Detect in working hours on weekdays, the others off; the
// device's own words of every time section carry markers.
RECORDSETTING_CONFIG recordSettings(int channel);
SDK_SnapshotConfig snapshot(int channel);
// The device's timed snapshots (type 252): channel 0 periodic, channel 1 at three times stored
// out of order, the others off; the Breviary part switched on.
QByteArray snapSchedule();

// The head of the alarm and detection records: every support flag set, the device's channel and
// alarm-output counts.
tagTulmo_DetectionHead detectionHead(const CSimIdentity &id);
// A channel's camera masking (type 48) and video loss (type 49) alarms. The head is the device's:
// every support flag set, its channel and alarm-output counts. The entry differs by channel:
// even channels armed, the channel's own record and snapshot channel and the first alarm output
// set, presets on the first PTZ entries, working hours on weekdays.
SHELTER_ALARM_CONFIG_INFO shelterAlarm(const CSimIdentity &id, int channel);
VIDEO_LOSS_ALARM_CONFIG_INFO videoLossAlarm(const CSimIdentity &id, int channel);
// A channel's motion alarm (type 47): every support flag, human detection on even channels and
// on channels 1 to 4 with their drawable rules (SimHumanRules.h), three named alarm sounds (one name not in ASCII) with the second
// chosen, an 18 x 22 region grid the client may edit on analog channels, and the channel's own
// human-detection entry with its abilities.
MOTION_ALARM_CONFIG_INFO motionAlarm(const CSimIdentity &id, int channel);
// The bytes of a motion record that the device fills from its abilities: a save keeps them.
bool isMotionAbilityByte(int offset);
// The camera parameters of every channel (type 45), channel by channel different, with the
// device's shutter times out of order; a camera has the clear-fog, smart-alert and
// soft-photosensitive flags.
QByteArray cameraParams(const CSimIdentity &id);

// The mail, FTP and dynamic-DNS settings (types 5, 7 and 8) a device starts with: mail and FTP
// off towards servers of the LAN, three DDNS services with the first one set up but not yet
// registered. The device's own bytes of each record carry markers.
EMAIL_CONFIG_INFO email(const CSimIdentity &id);
FTP_CONFIG_INFO ftp(const CSimIdentity &id);
DDNS_CONFIG_INFO ddns(const CSimIdentity &id);
// What a DDNS registration service takes as a domain name: 3 to 16 of a-z and 0-9.
bool ddnsNameValid(const QByteArray &domain);

// Six bit-rate choices (kbit/s, ascending) for a stream format, and the one to preselect.
QVector<int> bitRates(const SDK_VIDEO_FORMAT &format, int videoStandard, int *current);

// The wireless settings (type 21): odd devices a WPA network with the DHCP block, even ones a
// WEP network with a hexadecimal key and no DHCP block. The networks a scan finds (type 22), of
// every signal level, one with a non-ASCII name and one WEP. IPv6 (34), UPnP (20) with its
// mapping up, the mobile service (19).
WIFI_CONFIG_INFO wifi(const CSimIdentity &id);
SDK_NetWifiDeviceAll wifiNetworks();
IPV6_CONFIG_INFO ipv6();
UPNP_CONFIG_INFO upnp(const CSimIdentity &id);
MOBILE_CONFIG_INFO mobile();

// PPPoE (type 11) and the mobile data dial-up (18) with their obtained addresses, the IP filter
// (13) with a hole in its black list, NTP (16) with a server of the operator's on loopback.
PPPOE_CONFIG_INFO pppoe();
IPFILTER_CONFIG_INFO ipFilter();
NTP_CONFIG_INFO ntp();
WIRELESS_CONFIG_INFO wireless();
// The recorder's search and remote-channel facts (types 64 and 65): a device's entry in the
// recorder's device list, reached by `protocol`, and the short network record made from it.
tagTulmo_NetworkCommon_V2 listEntry(const CSimIdentity &id, const NET_CONFIG_INFO &network, int protocol);
tagTulmo_NetworkCommon networkCommon(const tagTulmo_NetworkCommon_V2 &entry);
// Whether a protocol search's selector (129, 65534, 65535, 65536) finds a device of `protocol`.
bool searchFinds(int selector, int protocol);
DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO remoteChannel(const CSimIdentity &id, const NET_CONFIG_INFO &network);

quint32 ipv4(const QByteArray &dotted);      // network byte order, as the records hold it
QByteArray dotted(quint32 networkOrder);

} // namespace simrecords
