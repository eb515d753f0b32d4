#pragma once
// Device configuration records exchanged through Get/SetDeviceConfig, byte for byte
// (little-endian, 32-bit ints). Only the fields the pages read are named; every other byte
// travels unchanged. Sizes and named offsets are checked below; the type numbers are in
// ConfigTypes.h.
#include <cstddef>

// Type 0: the ability record, one flag per byte (bit 0).
struct SDK_SystemFunction {
    unsigned char ability[219];
};
static_assert(sizeof(SDK_SystemFunction) == 219, "SDK_SystemFunction");

// The ability bytes that gate pages and functions.
enum tagTulmo_AbilityByte {
    Tulmo_Ability_DoubleStream = 0,
    Tulmo_Ability_Snap = 2,
    Tulmo_Ability_MotionDetect = 13,
    Tulmo_Ability_BlindDetect = 14,
    Tulmo_Ability_VideoLoss = 15,
    Tulmo_Ability_AlarmInOut = 16,
    Tulmo_Ability_AlarmIn = 17,
    Tulmo_Ability_VideoAnalysis = 23,
    Tulmo_Ability_VideoAnalysisAlarm = 29,
    Tulmo_Ability_HumanDetection = 34,
    Tulmo_Ability_HumanDetect = 35,
    Tulmo_Ability_NvrHumanDetection = 36,
    Tulmo_Ability_NvrNewHumanDetection = 38,
    Tulmo_Ability_FaceDetect = 40,
    Tulmo_Ability_HumanSensitivity = 41,
    Tulmo_Ability_DHCP = 43,
    Tulmo_Ability_NTP = 47,
    Tulmo_Ability_DNS = 49,
    Tulmo_Ability_PTZ = 101,
    Tulmo_Ability_UART = 102,
    Tulmo_Ability_NoBuzzer = 104,
    Tulmo_Ability_DigitalChannelConfig = 146,
    Tulmo_Ability_WriteLog = 151,
    Tulmo_Ability_CameraParam = 157,
    Tulmo_Ability_CameraOrientation = 173,
    Tulmo_Ability_SnapV2 = 175,
    Tulmo_Ability_SafeQuestion = 176,
    Tulmo_Ability_PlateDetectMode = 177,
    Tulmo_Ability_AlarmSound = 187,
    Tulmo_Ability_AlarmLights = 188,
    Tulmo_Ability_SoftPhotosensitive = 191,
    Tulmo_Ability_PlateDetect = 194,
    Tulmo_Ability_LogStorage = 198,
    Tulmo_Ability_Contact = 199,
    Tulmo_Ability_ChannelPatch = 205,
};

// Type 1: version information.
struct SYSTEM_VIRSION_INFO {
    char version[64];
    int recordChannels;        // record channels = this + recordChannels2
    int recordChannels2;
    int extraChannels;
    int alarmInputs;
    int alarmOutputs;
    int runTime;               // minutes = runTime / 60
    unsigned char flags;       // bit 0: cloudId is valid
    unsigned char reserved89[3];
    int buildYear;
    int buildMonth;
    int buildDay;
    int reserved104;
    int buildHour;
    int buildMinute;
    int buildSecond;
    int reserved120;
    int natState;              // 0 disabled, 1 detecting DNS, 2 connecting, 3 connected
    char natCode[256];
    char cloudId[128];
    char cloudCheck[128];      // non-empty when cloudId is in use
    int uuidBuild;             // > 0: the build data of a UUID device are present
    char model[32];
    unsigned int version2;     // one version part per byte, two BCD digits each
    int uuidPresent;
    char reserved684[72];
    char uuid[320];
};
static_assert(sizeof(SYSTEM_VIRSION_INFO) == 1076, "SYSTEM_VIRSION_INFO");
static_assert(offsetof(SYSTEM_VIRSION_INFO, recordChannels) == 64, "SYSTEM_VIRSION_INFO");
static_assert(offsetof(SYSTEM_VIRSION_INFO, runTime) == 84, "SYSTEM_VIRSION_INFO");
static_assert(offsetof(SYSTEM_VIRSION_INFO, flags) == 88, "SYSTEM_VIRSION_INFO");
static_assert(offsetof(SYSTEM_VIRSION_INFO, buildYear) == 92, "SYSTEM_VIRSION_INFO");
static_assert(offsetof(SYSTEM_VIRSION_INFO, buildHour) == 108, "SYSTEM_VIRSION_INFO");
static_assert(offsetof(SYSTEM_VIRSION_INFO, natState) == 124, "SYSTEM_VIRSION_INFO");
static_assert(offsetof(SYSTEM_VIRSION_INFO, natCode) == 128, "SYSTEM_VIRSION_INFO");
static_assert(offsetof(SYSTEM_VIRSION_INFO, cloudId) == 384, "SYSTEM_VIRSION_INFO");
static_assert(offsetof(SYSTEM_VIRSION_INFO, cloudCheck) == 512, "SYSTEM_VIRSION_INFO");
static_assert(offsetof(SYSTEM_VIRSION_INFO, uuidBuild) == 640, "SYSTEM_VIRSION_INFO");
static_assert(offsetof(SYSTEM_VIRSION_INFO, model) == 644, "SYSTEM_VIRSION_INFO");
static_assert(offsetof(SYSTEM_VIRSION_INFO, version2) == 676, "SYSTEM_VIRSION_INFO");
static_assert(offsetof(SYSTEM_VIRSION_INFO, uuidPresent) == 680, "SYSTEM_VIRSION_INFO");
static_assert(offsetof(SYSTEM_VIRSION_INFO, uuid) == 756, "SYSTEM_VIRSION_INFO");

// Types 2 and 12: the common network settings. IPv4 addresses hold their bytes in network order.
struct NET_CONFIG_INFO {
    unsigned char dhcpSupported;
    unsigned char adapSupported;
    unsigned char dnsSupported;
    unsigned char onvifPortSupported;
    unsigned char orderPresent;
    unsigned char onvifCheckSupported;
    unsigned char reserved6[2];
    char common8[64];
    unsigned int ip;
    unsigned int netmask;
    unsigned int gateway;
    int httpPort;
    int tcpPort;
    char reserved92[20];
    int transferPolicy;        // 0 adaptive, 1 quality, 2 fluency, 3 transmission
    unsigned char highSpeedDownload;
    char mac[35];
    unsigned char dhcpEnabled;
    char dhcp153[164];
    unsigned char adapEnabled;
    unsigned char reserved318[2];
    unsigned int dns1;
    unsigned int dns2;
    char order328[64];
    char onvif392[160];
    int onvifPort;
    char onvif556[2052];
    unsigned char rtspEnabled;
    char reserved2609[71];
    int rtspPort;
    char reserved2684[336];
    unsigned char onvifCheckEnabled;
    unsigned char reserved3021[3];
};
static_assert(sizeof(NET_CONFIG_INFO) == 3024, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, ip) == 72, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, gateway) == 80, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, httpPort) == 84, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, tcpPort) == 88, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, transferPolicy) == 112, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, highSpeedDownload) == 116, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, mac) == 117, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, dhcpEnabled) == 152, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, adapEnabled) == 317, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, dns1) == 320, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, dns2) == 324, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, onvifPort) == 552, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, rtspEnabled) == 2608, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, rtspPort) == 2680, "NET_CONFIG_INFO");
static_assert(offsetof(NET_CONFIG_INFO, onvifCheckEnabled) == 3020, "NET_CONFIG_INFO");

// Types 5 and 6: outgoing mail (type 6 sends it as a test). Texts end at their first zero byte.
struct EMAIL_CONFIG_INFO {
    unsigned char enable;              // bit 0
    unsigned char reserved1[3];
    char server[64];
    char reserved68[4];
    int port;
    char userName[64];
    char password[64];
    char reserved204[4];
    signed char encryption;            // 0 none, 1 SSL, 2 TLS
    char sender[64];
    char recipients[320];
    char subject[64];
    char reserved657[59];
};
static_assert(sizeof(EMAIL_CONFIG_INFO) == 716, "EMAIL_CONFIG_INFO");
static_assert(offsetof(EMAIL_CONFIG_INFO, server) == 4, "EMAIL_CONFIG_INFO");
static_assert(offsetof(EMAIL_CONFIG_INFO, port) == 72, "EMAIL_CONFIG_INFO");
static_assert(offsetof(EMAIL_CONFIG_INFO, userName) == 76, "EMAIL_CONFIG_INFO");
static_assert(offsetof(EMAIL_CONFIG_INFO, password) == 140, "EMAIL_CONFIG_INFO");
static_assert(offsetof(EMAIL_CONFIG_INFO, encryption) == 208, "EMAIL_CONFIG_INFO");
static_assert(offsetof(EMAIL_CONFIG_INFO, sender) == 209, "EMAIL_CONFIG_INFO");
static_assert(offsetof(EMAIL_CONFIG_INFO, recipients) == 273, "EMAIL_CONFIG_INFO");
static_assert(offsetof(EMAIL_CONFIG_INFO, subject) == 593, "EMAIL_CONFIG_INFO");

// Types 7 and 347: FTP upload (type 347 tries it as a test). Server, port and login lie where
// the mail record has them.
struct FTP_CONFIG_INFO {
    unsigned char enable;              // bit 0
    unsigned char reserved1[3];
    char server[64];
    char reserved68[4];
    int port;
    char userName[64];
    char password[64];
    unsigned char anonymous;           // bit 0
    unsigned char reserved205[3];
    char remotePath[260];
    int maxFileLength;                 // MB
};
static_assert(sizeof(FTP_CONFIG_INFO) == 472, "FTP_CONFIG_INFO");
static_assert(offsetof(FTP_CONFIG_INFO, server) == offsetof(EMAIL_CONFIG_INFO, server), "FTP_CONFIG_INFO");
static_assert(offsetof(FTP_CONFIG_INFO, port) == offsetof(EMAIL_CONFIG_INFO, port), "FTP_CONFIG_INFO");
static_assert(offsetof(FTP_CONFIG_INFO, userName) == offsetof(EMAIL_CONFIG_INFO, userName), "FTP_CONFIG_INFO");
static_assert(offsetof(FTP_CONFIG_INFO, password) == offsetof(EMAIL_CONFIG_INFO, password), "FTP_CONFIG_INFO");
static_assert(offsetof(FTP_CONFIG_INFO, anonymous) == 204, "FTP_CONFIG_INFO");
static_assert(offsetof(FTP_CONFIG_INFO, remotePath) == 208, "FTP_CONFIG_INFO");
static_assert(offsetof(FTP_CONFIG_INFO, maxFileLength) == 468, "FTP_CONFIG_INFO");

// Types 8 and 10: the dynamic-DNS services a device offers, one registration entry each (type 10
// applies it at once); type 9 reads the status at the record's end alone.
constexpr int Tulmo_DDNSTypes = 5;
struct Tulmo_DDNSServer {
    unsigned char enable;              // bit 0
    char reserved1[65];
    char domain[64];
    char reserved130[74];
    char userName[64];
    char password[64];
    char reserved332[4];
};
static_assert(sizeof(Tulmo_DDNSServer) == 336, "Tulmo_DDNSServer");
static_assert(offsetof(Tulmo_DDNSServer, domain) == 66, "Tulmo_DDNSServer");
static_assert(offsetof(Tulmo_DDNSServer, userName) == 204, "Tulmo_DDNSServer");
static_assert(offsetof(Tulmo_DDNSServer, password) == 268, "Tulmo_DDNSServer");

struct Tulmo_DDNSStatus {
    char statusText[32];
    int connected;                     // non-zero: registered and connected
    char reserved36[8];
};
static_assert(sizeof(Tulmo_DDNSStatus) == 44, "Tulmo_DDNSStatus");
static_assert(offsetof(Tulmo_DDNSStatus, connected) == 32, "Tulmo_DDNSStatus");

struct DDNS_CONFIG_INFO {
    int ddnsCount;                     // may exceed the room for five
    char ddnsName[Tulmo_DDNSTypes][64];   // an empty name is not offered
    Tulmo_DDNSServer ddnsServer[Tulmo_DDNSTypes];
    Tulmo_DDNSStatus ddnsStatus;
};
static_assert(sizeof(DDNS_CONFIG_INFO) == 2048, "DDNS_CONFIG_INFO");
static_assert(offsetof(DDNS_CONFIG_INFO, ddnsName) == 4, "DDNS_CONFIG_INFO");
static_assert(offsetof(DDNS_CONFIG_INFO, ddnsServer) == 324, "DDNS_CONFIG_INFO");
static_assert(offsetof(DDNS_CONFIG_INFO, ddnsStatus) == 2004, "DDNS_CONFIG_INFO");
// Types 19, 20, 21 and 34: the mobile service, UPnP, Wi-Fi and IPv6 settings (the Wi-Fi scan,
// type 22, is SDK_NetWifiDeviceAll below). IPv4 addresses hold their bytes in network order.
struct MOBILE_CONFIG_INFO {
    unsigned char enabled;
    unsigned char reserved1[71];
    int port;
    unsigned char reserved76[132];
};
static_assert(sizeof(MOBILE_CONFIG_INFO) == 208, "MOBILE_CONFIG_INFO");
static_assert(offsetof(MOBILE_CONFIG_INFO, port) == 72, "MOBILE_CONFIG_INFO");

struct UPNP_CONFIG_INFO {
    unsigned char enabled;
    unsigned char state;       // the mapping is up; the ports are valid only then
    unsigned char reserved2[2];
    int httpPort;
    int tcpPort;
    int mobilePort;
};
static_assert(sizeof(UPNP_CONFIG_INFO) == 16, "UPNP_CONFIG_INFO");
static_assert(offsetof(UPNP_CONFIG_INFO, httpPort) == 4, "UPNP_CONFIG_INFO");
static_assert(offsetof(UPNP_CONFIG_INFO, mobilePort) == 12, "UPNP_CONFIG_INFO");

struct WIFI_CONFIG_INFO {
    unsigned char dhcpPresent;         // the DHCP block below is the device's
    unsigned char dhcp1[66];
    unsigned char dhcpEnabled;
    unsigned char dhcp68[98];
    unsigned char reserved166[2];
    unsigned char enabled;
    char ssid[36];
    unsigned char reserved205[3];
    int networkMode;                   // zeroed when a scanned network is applied
    char networkText[32];
    char encrypType[32];               // "WEP" has a key type
    char authMode[32];
    int keyType;                       // 0 hexadecimal, 1 ASCII
    char key[128];
    unsigned int ip;
    unsigned int netmask;
    unsigned int gateway;
};
static_assert(sizeof(WIFI_CONFIG_INFO) == 452, "WIFI_CONFIG_INFO");
static_assert(offsetof(WIFI_CONFIG_INFO, dhcpEnabled) == 67, "WIFI_CONFIG_INFO");
static_assert(offsetof(WIFI_CONFIG_INFO, enabled) == 168, "WIFI_CONFIG_INFO");
static_assert(offsetof(WIFI_CONFIG_INFO, ssid) == 169, "WIFI_CONFIG_INFO");
static_assert(offsetof(WIFI_CONFIG_INFO, networkMode) == 208, "WIFI_CONFIG_INFO");
static_assert(offsetof(WIFI_CONFIG_INFO, networkText) == 212, "WIFI_CONFIG_INFO");
static_assert(offsetof(WIFI_CONFIG_INFO, encrypType) == 244, "WIFI_CONFIG_INFO");
static_assert(offsetof(WIFI_CONFIG_INFO, authMode) == 276, "WIFI_CONFIG_INFO");
static_assert(offsetof(WIFI_CONFIG_INFO, keyType) == 308, "WIFI_CONFIG_INFO");
static_assert(offsetof(WIFI_CONFIG_INFO, key) == 312, "WIFI_CONFIG_INFO");
static_assert(offsetof(WIFI_CONFIG_INFO, ip) == 440, "WIFI_CONFIG_INFO");
static_assert(offsetof(WIFI_CONFIG_INFO, gateway) == 448, "WIFI_CONFIG_INFO");

// One network of a Wi-Fi scan.
struct WIFI_AP_INFO {
    char ssid[36];                     // UTF-8
    unsigned int level;                // 0 to 5
    int channel;
    char networkText[32];
    char encrypType[32];
    char authMode[32];
};
static_assert(sizeof(WIFI_AP_INFO) == 140, "WIFI_AP_INFO");
static_assert(offsetof(WIFI_AP_INFO, level) == 36, "WIFI_AP_INFO");
static_assert(offsetof(WIFI_AP_INFO, networkText) == 44, "WIFI_AP_INFO");
static_assert(offsetof(WIFI_AP_INFO, encrypType) == 76, "WIFI_AP_INFO");
static_assert(offsetof(WIFI_AP_INFO, authMode) == 108, "WIFI_AP_INFO");

struct IPV6_CONFIG_INFO {
    char reserved0[33];
    char address[64];
    char gateway[64];
    unsigned char reserved161[3];
    int prefix;
};
static_assert(sizeof(IPV6_CONFIG_INFO) == 168, "IPV6_CONFIG_INFO");
static_assert(offsetof(IPV6_CONFIG_INFO, address) == 33, "IPV6_CONFIG_INFO");
static_assert(offsetof(IPV6_CONFIG_INFO, gateway) == 97, "IPV6_CONFIG_INFO");
static_assert(offsetof(IPV6_CONFIG_INFO, prefix) == 164, "IPV6_CONFIG_INFO");

// Types 11, 13, 16 and 18: PPPoE, the IP filter, NTP and the mobile data dial-up. IPv4
// addresses hold their bytes in network order, 0 an empty slot.
struct PPPOE_CONFIG_INFO {
    unsigned char enabled;
    unsigned char reserved1[75];
    char user[64];                     // a full field has no terminator
    char password[64];
    unsigned char reserved204[4];
    unsigned int ip;                   // obtained by the device
};
static_assert(sizeof(PPPOE_CONFIG_INFO) == 212, "PPPOE_CONFIG_INFO");
static_assert(offsetof(PPPOE_CONFIG_INFO, user) == 76, "PPPOE_CONFIG_INFO");
static_assert(offsetof(PPPOE_CONFIG_INFO, password) == 140, "PPPOE_CONFIG_INFO");
static_assert(offsetof(PPPOE_CONFIG_INFO, ip) == 208, "PPPOE_CONFIG_INFO");

struct IPFILTER_CONFIG_INFO {
    unsigned char enabled;
    unsigned char reserved1[3];
    unsigned int banned[64];
    unsigned int trusted[64];
};
static_assert(sizeof(IPFILTER_CONFIG_INFO) == 516, "IPFILTER_CONFIG_INFO");
static_assert(offsetof(IPFILTER_CONFIG_INFO, banned) == 4, "IPFILTER_CONFIG_INFO");
static_assert(offsetof(IPFILTER_CONFIG_INFO, trusted) == 260, "IPFILTER_CONFIG_INFO");

struct NTP_CONFIG_INFO {
    unsigned char enabled;
    unsigned char reserved1[3];
    char server[68];
    int port;
    unsigned char reserved76[132];
    int interval;                      // minutes
    int timeZone;                      // a zone index; 13 and 14 also carry the server mode
};
static_assert(sizeof(NTP_CONFIG_INFO) == 216, "NTP_CONFIG_INFO");
static_assert(offsetof(NTP_CONFIG_INFO, server) == 4, "NTP_CONFIG_INFO");
static_assert(offsetof(NTP_CONFIG_INFO, port) == 72, "NTP_CONFIG_INFO");
static_assert(offsetof(NTP_CONFIG_INFO, interval) == 208, "NTP_CONFIG_INFO");
static_assert(offsetof(NTP_CONFIG_INFO, timeZone) == 212, "NTP_CONFIG_INFO");

struct WIRELESS_CONFIG_INFO {
    unsigned char enabled;
    unsigned char reserved1[3];
    int netType;                       // 1-based: TD-SCDMA, WCDMA, CDMA1X, GPRS, EVDO, 4G
    char accessPoint[64];
    char dialNumber[64];
    char user[64];
    char password[64];
    unsigned int ip;                   // obtained by the device
    unsigned char reserved268[204];
};
static_assert(sizeof(WIRELESS_CONFIG_INFO) == 472, "WIRELESS_CONFIG_INFO");
static_assert(offsetof(WIRELESS_CONFIG_INFO, accessPoint) == 8, "WIRELESS_CONFIG_INFO");
static_assert(offsetof(WIRELESS_CONFIG_INFO, dialNumber) == 72, "WIRELESS_CONFIG_INFO");
static_assert(offsetof(WIRELESS_CONFIG_INFO, user) == 136, "WIRELESS_CONFIG_INFO");
static_assert(offsetof(WIRELESS_CONFIG_INFO, password) == 200, "WIRELESS_CONFIG_INFO");
static_assert(offsetof(WIRELESS_CONFIG_INFO, ip) == 264, "WIRELESS_CONFIG_INFO");

// Type 36: disks and their partitions, with the control block of a disk operation.
struct Tulmo_TimeEntry {
    int year;
    int month;
    int day;
    int reserved12;
    int hour;
    int minute;
    int second;
    int reserved28;
};
static_assert(sizeof(Tulmo_TimeEntry) == 32, "Tulmo_TimeEntry");

struct Tulmo_DiskPartition {
    int use;                   // 0 read/write, 1 read-only, 3 redundant, 4 snapshot
    int reserved4;
    int totalMB;
    int freeMB;
    int state;                 // 0 normal
    int reserved20;
    Tulmo_TimeEntry recordStart;
    Tulmo_TimeEntry recordEnd;
    char reserved88[72];
};
static_assert(sizeof(Tulmo_DiskPartition) == 160, "Tulmo_DiskPartition");
static_assert(offsetof(Tulmo_DiskPartition, recordStart) == 24, "Tulmo_DiskPartition");
static_assert(offsetof(Tulmo_DiskPartition, recordEnd) == 56, "Tulmo_DiskPartition");

struct Tulmo_DiskEntry {
    int number;
    int partitionCount;        // 0..4
    char reserved8[48];
    Tulmo_DiskPartition partitions[4];
};
static_assert(sizeof(Tulmo_DiskEntry) == 696, "Tulmo_DiskEntry");
static_assert(offsetof(Tulmo_DiskEntry, partitions) == 56, "Tulmo_DiskEntry");

enum tagTulmo_DiskOperation {
    Tulmo_Disk_SetUse = 0,
    Tulmo_Disk_Recover = 1,
    Tulmo_Disk_Partition = 2,
    Tulmo_Disk_Format = 3,
};

struct Tulmo_DiskControl {
    int operation;             // tagTulmo_DiskOperation
    int disk;                  // position of the disk entry
    int partition;
    int newUse;
    int recordSizeMB;
    int pictureSizeMB;
    char reserved24[8];
};
static_assert(sizeof(Tulmo_DiskControl) == 32, "Tulmo_DiskControl");

struct STORAGEDEVICEINFO_CONFIG {
    unsigned char snapSupported;
    unsigned char diskOperationsSupported;
    unsigned char reserved2[2];
    int diskCount;             // 0..8
    Tulmo_DiskEntry disks[8];
    Tulmo_DiskControl control;
};
static_assert(sizeof(STORAGEDEVICEINFO_CONFIG) == 5608, "STORAGEDEVICEINFO_CONFIG");
static_assert(offsetof(STORAGEDEVICEINFO_CONFIG, diskCount) == 4, "STORAGEDEVICEINFO_CONFIG");
static_assert(offsetof(STORAGEDEVICEINFO_CONFIG, disks) == 8, "STORAGEDEVICEINFO_CONFIG");
static_assert(offsetof(STORAGEDEVICEINFO_CONFIG, control) == 5576, "STORAGEDEVICEINFO_CONFIG");

// Types 68 (its first 96 bytes) and 69: automatic maintenance, and the export and import of
// the whole configuration. The device blocks travel as they are.
struct AUTOMAINTAIN_CONFIG {
    unsigned char cloudUpgradeSupported;   // set once the maintenance block was read
    unsigned char reserved1[3];
    unsigned char maintain[12];
    unsigned char cloudUpgrade[80];
};
static_assert(sizeof(AUTOMAINTAIN_CONFIG) == 96, "AUTOMAINTAIN_CONFIG");
static_assert(offsetof(AUTOMAINTAIN_CONFIG, maintain) == 4, "AUTOMAINTAIN_CONFIG");
static_assert(offsetof(AUTOMAINTAIN_CONFIG, cloudUpgrade) == 16, "AUTOMAINTAIN_CONFIG");

enum { Tulmo_ExportDataSize = 65536 };

struct DEVICEIMPORTANDEXPORT_CONFIG {
    unsigned long dataLength;        // 64-bit: the read reports it through this field's address
    char version[64];                // the device's software version, zero-filled
    char data[Tulmo_ExportDataSize];
};
static_assert(sizeof(DEVICEIMPORTANDEXPORT_CONFIG) == 65608, "DEVICEIMPORTANDEXPORT_CONFIG");
static_assert(offsetof(DEVICEIMPORTANDEXPORT_CONFIG, version) == 8, "DEVICEIMPORTANDEXPORT_CONFIG");
static_assert(offsetof(DEVICEIMPORTANDEXPORT_CONFIG, data) == 72, "DEVICEIMPORTANDEXPORT_CONFIG");

// The automatic maintenance in AUTOMAINTAIN_CONFIG::maintain, and the bytes of its cloud-upgrade
// block the maintenance page reads.
struct Tulmo_AutoMaintain {
    int rebootDay;             // 0 never, 1 every day, 2..8 Sunday..Saturday
    int rebootHour;            // 0..23
    int deleteDays;            // files older than this are deleted; 0 never
};
static_assert(sizeof(Tulmo_AutoMaintain) == sizeof(AUTOMAINTAIN_CONFIG::maintain), "Tulmo_AutoMaintain");

enum {
    Tulmo_CloudUpgradeOffered = 0,     // in cloudUpgrade: non-zero, the device offers automatic online upgrade
    Tulmo_CloudUpgradeAuto = 68,       // in cloudUpgrade: automatic online upgrade, 1 on, 0 off
    Tulmo_OnlineUpgradeSize = 144,     // an online upgrade start: the firmware name and 16 bytes after it
};

// The rest of type 68: the firmware facts and the online upgrade service's answer.
struct UPGRADE_CONFIG {
    char hardware[64];
    int buildYear;
    int buildMonth;
    int buildDay;
    char reserved76[20];
    int queryResult;           // 0 or less: the online service could not be asked
    unsigned char onlineUpgradeSupported;   // bit 0
    unsigned char reserved101[3];
    int firmwareOffered;       // above 0: the service offers a firmware
    char firmwareName[128];    // its version follows the first "_V"
    char firmwareDate[2752];   // "yyyy-MM-dd", then the rest of the service's answer
};
static_assert(sizeof(UPGRADE_CONFIG) == 2988, "UPGRADE_CONFIG");
static_assert(offsetof(UPGRADE_CONFIG, buildYear) == 64, "UPGRADE_CONFIG");
static_assert(offsetof(UPGRADE_CONFIG, queryResult) == 96, "UPGRADE_CONFIG");
static_assert(offsetof(UPGRADE_CONFIG, onlineUpgradeSupported) == 100, "UPGRADE_CONFIG");
static_assert(offsetof(UPGRADE_CONFIG, firmwareOffered) == 104, "UPGRADE_CONFIG");
static_assert(offsetof(UPGRADE_CONFIG, firmwareName) == 108, "UPGRADE_CONFIG");
static_assert(offsetof(UPGRADE_CONFIG, firmwareDate) == 236, "UPGRADE_CONFIG");

struct Tulmo_MaintenanceRecord {
    AUTOMAINTAIN_CONFIG autoMaintain;
    UPGRADE_CONFIG upgrade;
};
static_assert(sizeof(Tulmo_MaintenanceRecord) == 3084, "Tulmo_MaintenanceRecord");
static_assert(offsetof(Tulmo_MaintenanceRecord, upgrade) == 96, "Tulmo_MaintenanceRecord");
static_assert(offsetof(Tulmo_MaintenanceRecord, upgrade.firmwareName) == 204, "Tulmo_MaintenanceRecord");
static_assert(offsetof(Tulmo_MaintenanceRecord, upgrade.firmwareDate) == 332, "Tulmo_MaintenanceRecord");

// Types 37, 38 and 252: recording, snapshot and timed-snapshot settings. The device blocks
// travel as they are; the library fills the ability flags in front of them.

// One time section of a week sheet. End hour 24 with minute 0 is the end of the day.
struct tagTulmo_TimeSection {
    int enable;                // word 0: the alarm schedules' switch; the record pages pass it on
    int startHour;
    int startMinute;
    int reserved12;            // word 3
    int endHour;
    int endMinute;
    int reserved24;            // word 6
};
static_assert(sizeof(tagTulmo_TimeSection) == 28, "tagTulmo_TimeSection");
static_assert(offsetof(tagTulmo_TimeSection, endHour) == 16, "tagTulmo_TimeSection");

// Seven days (0 Sunday .. 6 Saturday) of six time sections.
struct tagTulmo_WorkSheet {
    tagTulmo_TimeSection sections[7][6];
};
static_assert(sizeof(tagTulmo_WorkSheet) == 1176, "tagTulmo_WorkSheet");
static_assert(offsetof(tagTulmo_WorkSheet, sections[1][0]) == 168, "tagTulmo_WorkSheet");

// The kinds a scheduled section covers, one mask per day and section.
enum tagTulmo_ScheduleKind {
    Tulmo_Kind_General = 1,
    Tulmo_Kind_Alarm = 2,
    Tulmo_Kind_Detect = 4,
};

// A channel's record settings, bytes 8 to 1367 of RECORDSETTING_CONFIG.
struct tagTulmo_RecordChannel {
    int preRecord;             // seconds
    unsigned char redundancy;
    unsigned char reserved5[3];
    int recordLength;          // minutes
    int recordMode;            // 0 Close, 1 Manual, 2 Auto
    tagTulmo_WorkSheet workSheet;
    int kinds[7][6];           // tagTulmo_ScheduleKind bits
};
static_assert(sizeof(tagTulmo_RecordChannel) == 1360, "tagTulmo_RecordChannel");

// Bytes 1368 to 1371 of RECORDSETTING_CONFIG, the device's storage switches.
struct tagTulmo_RecordStorage {
    unsigned char reserved0;
    unsigned char toUsb;
    unsigned char toSd;
    unsigned char reserved3;
};

struct RECORDSETTING_CONFIG {
    unsigned char localAlarmSupported;
    unsigned char sdSupported;
    unsigned char usbSupported;
    unsigned char recordStateRead;        // the device answered the record-state read
    unsigned char recordState[4];         // device-wide, read only
    union {
        unsigned char channelSettings[1360];  // the channel's record settings, as they travel
        tagTulmo_RecordChannel settings;
    };
    union {
        unsigned char storageSwitches[4];     // device-wide
        tagTulmo_RecordStorage storage;
    };
};
static_assert(sizeof(RECORDSETTING_CONFIG) == 1372, "RECORDSETTING_CONFIG");
static_assert(offsetof(RECORDSETTING_CONFIG, recordState) == 4, "RECORDSETTING_CONFIG");
static_assert(offsetof(RECORDSETTING_CONFIG, channelSettings) == 8, "RECORDSETTING_CONFIG");
static_assert(offsetof(RECORDSETTING_CONFIG, storageSwitches) == 1368, "RECORDSETTING_CONFIG");
static_assert(offsetof(RECORDSETTING_CONFIG, settings) + offsetof(tagTulmo_RecordChannel, redundancy) == 12,
              "RECORDSETTING_CONFIG");
static_assert(offsetof(RECORDSETTING_CONFIG, settings) + offsetof(tagTulmo_RecordChannel, recordLength) == 16,
              "RECORDSETTING_CONFIG");
static_assert(offsetof(RECORDSETTING_CONFIG, settings) + offsetof(tagTulmo_RecordChannel, recordMode) == 20,
              "RECORDSETTING_CONFIG");
static_assert(offsetof(RECORDSETTING_CONFIG, settings) + offsetof(tagTulmo_RecordChannel, workSheet) == 24,
              "RECORDSETTING_CONFIG");
static_assert(offsetof(RECORDSETTING_CONFIG, settings) + offsetof(tagTulmo_RecordChannel, kinds) == 1200,
              "RECORDSETTING_CONFIG");
static_assert(offsetof(RECORDSETTING_CONFIG, storage) + offsetof(tagTulmo_RecordStorage, toUsb) == 1369,
              "RECORDSETTING_CONFIG");
static_assert(offsetof(RECORDSETTING_CONFIG, storage) + offsetof(tagTulmo_RecordStorage, toSd) == 1370,
              "RECORDSETTING_CONFIG");

struct SDK_SnapshotConfig {
    int preSnapCount;
    int reserved4;
    int snapMode;              // 0 Close, 1 Manual, 2 Auto
    tagTulmo_WorkSheet workSheet;
    int kinds[7][6];           // tagTulmo_ScheduleKind bits
};
static_assert(sizeof(SDK_SnapshotConfig) == 1356, "SDK_SnapshotConfig");
static_assert(offsetof(SDK_SnapshotConfig, snapMode) == 8, "SDK_SnapshotConfig");
static_assert(offsetof(SDK_SnapshotConfig, workSheet) == 12, "SDK_SnapshotConfig");
static_assert(offsetof(SDK_SnapshotConfig, kinds) == 1188, "SDK_SnapshotConfig");

struct SNAP_TIME_POINT {
    int reserved0[4];
    int nHour;
    int nMinute;
    int nSecond;
    int reserved28;
    unsigned char bFtp;
    unsigned char bEmail;
    unsigned char bStorage;
    unsigned char reserved35;
};
static_assert(sizeof(SNAP_TIME_POINT) == 36, "SNAP_TIME_POINT");
static_assert(offsetof(SNAP_TIME_POINT, nHour) == 16, "SNAP_TIME_POINT");
static_assert(offsetof(SNAP_TIME_POINT, bFtp) == 32, "SNAP_TIME_POINT");

enum { Tulmo_MaxSnapPoints = 256, Tulmo_SnapScheduleChannels = 64 };

struct SNAP_SCHEDULE_CHANNEL {
    int nSnapMode;             // 0 periodic, 1 at the listed times, 2 off
    int nPointCount;           // 0 .. 256
    int nFtpInterval;          // periods in seconds, 0 = not used
    int nEmailInterval;
    int nStorageInterval;
    SNAP_TIME_POINT stTimePoint[Tulmo_MaxSnapPoints];
};
static_assert(sizeof(SNAP_SCHEDULE_CHANNEL) == 9236, "SNAP_SCHEDULE_CHANNEL");
static_assert(offsetof(SNAP_SCHEDULE_CHANNEL, nStorageInterval) == 16, "SNAP_SCHEDULE_CHANNEL");
static_assert(offsetof(SNAP_SCHEDULE_CHANNEL, stTimePoint) == 20, "SNAP_SCHEDULE_CHANNEL");

// The ability byte that says the device has the Breviary part.
enum { Tulmo_Ability_Breviary = 178 };

struct SNAP_BREVIARY {
    unsigned char bBreviaryEnable;
    unsigned char reserved1[7];
};
static_assert(sizeof(SNAP_BREVIARY) == 8, "SNAP_BREVIARY");

struct SNAPSCHDULE_CONFIG {
    union {
        unsigned char channels[Tulmo_SnapScheduleChannels][9236];   // as they travel
        SNAP_SCHEDULE_CHANNEL schedules[Tulmo_SnapScheduleChannels];
    };
    union {
        unsigned char breviary[8];
        SNAP_BREVIARY stBreviary;
    };
};
static_assert(sizeof(SNAPSCHDULE_CONFIG) == 591112, "SNAPSCHDULE_CONFIG");
static_assert(offsetof(SNAPSCHDULE_CONFIG, breviary) == 591104, "SNAPSCHDULE_CONFIG");


// Types 46 to 51 and 72 to 76, 302, 344: alarm and detection settings. The flags and counts in
// front of each device block say what the device can do; the blocks travel as they are.
struct tagTulmo_DetectionHead {
    unsigned char phoneAlarm;
    unsigned char hddRecord;
    unsigned char snap;
    unsigned char ftpTip;
    unsigned char ptz;
    unsigned char writeLog;
    unsigned char reserved6[2];
    int digitalChannels;
    int analogChannels;
    int alarmOutputs;
};
static_assert(sizeof(tagTulmo_DetectionHead) == 20, "tagTulmo_DetectionHead");
static_assert(offsetof(tagTulmo_DetectionHead, digitalChannels) == 8, "tagTulmo_DetectionHead");
static_assert(offsetof(tagTulmo_DetectionHead, alarmOutputs) == 16, "tagTulmo_DetectionHead");

// The linkage sub-record every alarm entry carries: what the device does when the alarm fires.
// Masks hold one byte per channel (or alarm output), 0 or 1; only 64 PTZ pairs exist.
enum { Tulmo_LinkageMaskSize = 128, Tulmo_LinkagePtzEntries = 64 };

struct tagTulmo_PtzLink {
    int action;                // 0 None, 1 Preset, 2 Cruise, 3 Pattern
    int number;                // the preset, cruise or pattern
};
static_assert(sizeof(tagTulmo_PtzLink) == 8, "tagTulmo_PtzLink");

struct tagTulmo_AlarmLinkage {
    unsigned char recordChannels[Tulmo_LinkageMaskSize];
    int recordDelay;                      // seconds
    unsigned char tourChannels[Tulmo_LinkageMaskSize];
    unsigned char snapChannels[Tulmo_LinkageMaskSize];
    unsigned char alarmOutChannels[Tulmo_LinkageMaskSize];
    unsigned char reserved516[128];
    int interval;                         // seconds between two alarms
    int alarmOutDelay;                    // seconds
    tagTulmo_PtzLink ptz[Tulmo_LinkagePtzEntries];
    tagTulmo_WorkSheet workSheet;
    unsigned char recordOn;               // the four on-bytes follow their masks
    unsigned char tourOn;
    unsigned char snapOn;
    unsigned char alarmOutOn;
    unsigned char ptzOn;
    unsigned char showMessage;
    unsigned char sendEmail;
    unsigned char phoneReport;
    unsigned char buzzer;
    unsigned char alarmSound;
    unsigned char ftp;
    unsigned char reserved2351;
    unsigned char writeLog;
    unsigned char reserved2353;
    unsigned char alarmLights;
    unsigned char reserved2355[197];
    int soundPlayType;
    unsigned char mobileMessage;
    unsigned char multiMedia;
    unsigned char reserved2558[2];
};
using ALARM_LINKAGE_INFO = tagTulmo_AlarmLinkage;
static_assert(sizeof(tagTulmo_AlarmLinkage) == 2560, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, recordDelay) == 128, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, tourChannels) == 132, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, snapChannels) == 260, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, alarmOutChannels) == 388, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, interval) == 644, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, alarmOutDelay) == 648, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, ptz) == 652, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, workSheet) == 1164, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, recordOn) == 2340, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, ptzOn) == 2344, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, alarmSound) == 2349, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, writeLog) == 2352, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, alarmLights) == 2354, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, soundPlayType) == 2552, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, mobileMessage) == 2556, "tagTulmo_AlarmLinkage");
static_assert(offsetof(tagTulmo_AlarmLinkage, multiMedia) == 2557, "tagTulmo_AlarmLinkage");

struct SHELTER_ALARM_CONFIG_INFO {
    tagTulmo_DetectionHead head;
    unsigned char blind[2568];
};
static_assert(sizeof(SHELTER_ALARM_CONFIG_INFO) == 2588, "SHELTER_ALARM_CONFIG_INFO");

struct VIDEO_LOSS_ALARM_CONFIG_INFO {
    tagTulmo_DetectionHead head;
    unsigned char videoLoss[2564];
};
static_assert(sizeof(VIDEO_LOSS_ALARM_CONFIG_INFO) == 2584, "VIDEO_LOSS_ALARM_CONFIG_INFO");

// The channel entries behind the head of types 48 (camera masking) and 49 (video loss); a save
// hands the device the entry, the head is the device's.
struct Tulmo_ShelterAlarmEntry {
    unsigned char enable;
    unsigned char reserved1[3];
    int sensitivity;                      // 1 lowest .. 6 highest
    tagTulmo_AlarmLinkage linkage;
};
static_assert(sizeof(Tulmo_ShelterAlarmEntry) == sizeof(SHELTER_ALARM_CONFIG_INFO::blind), "Tulmo_ShelterAlarmEntry");

struct Tulmo_VideoLossAlarmEntry {
    unsigned char enable;
    unsigned char reserved1[3];
    tagTulmo_AlarmLinkage linkage;
};
static_assert(sizeof(Tulmo_VideoLossAlarmEntry) == sizeof(VIDEO_LOSS_ALARM_CONFIG_INFO::videoLoss),
              "Tulmo_VideoLossAlarmEntry");

enum {
    Tulmo_DetectionEntryOffset = sizeof(tagTulmo_DetectionHead),
    Tulmo_ShelterLinkageOffset = Tulmo_DetectionEntryOffset + offsetof(Tulmo_ShelterAlarmEntry, linkage),
    Tulmo_VideoLossLinkageOffset = Tulmo_DetectionEntryOffset + offsetof(Tulmo_VideoLossAlarmEntry, linkage),
};
static_assert(Tulmo_ShelterLinkageOffset == 28 && Tulmo_VideoLossLinkageOffset == 24, "detection entries");

struct BLUR_CHECK_ALARM_CONFIG_INFO {
    tagTulmo_DetectionHead head;
    unsigned char blurCheck[2572];
};
static_assert(sizeof(BLUR_CHECK_ALARM_CONFIG_INFO) == 2592, "BLUR_CHECK_ALARM_CONFIG_INFO");

struct FACE_CHECK_ALARM_CONFIG_INFO {
    tagTulmo_DetectionHead head;
    unsigned char faceCheck[2580];
};
static_assert(sizeof(FACE_CHECK_ALARM_CONFIG_INFO) == 2600, "FACE_CHECK_ALARM_CONFIG_INFO");

struct FACEMOTION_CHECK_ALARM_CONFIG_INFO {
    tagTulmo_DetectionHead head;
    unsigned char faceMotion[2580];
};
static_assert(sizeof(FACEMOTION_CHECK_ALARM_CONFIG_INFO) == 2600, "FACEMOTION_CHECK_ALARM_CONFIG_INFO");

struct PLATE_CHECK_ALARM_CONFIG_INFO {
    tagTulmo_DetectionHead head;
    unsigned char plateCheck[2720];
};
static_assert(sizeof(PLATE_CHECK_ALARM_CONFIG_INFO) == 2740, "PLATE_CHECK_ALARM_CONFIG_INFO");

struct HUMAN_MOTION_DETECT_CONFIG {
    tagTulmo_DetectionHead head;
    unsigned char channels[64][2572];
};
static_assert(sizeof(HUMAN_MOTION_DETECT_CONFIG) == 164628, "HUMAN_MOTION_DETECT_CONFIG");

// The entries behind the head of the detection records; the linkage closes each one.
enum { Tulmo_HumanDetectEntries = 64 };

struct Tulmo_HumanDetectEntry {
    unsigned char enable;
    unsigned char reserved1[3];
    int wanderingTime;                    // seconds
    int sensitivity;                      // 1 lowest .. 6 highest
    tagTulmo_AlarmLinkage linkage;
};
static_assert(sizeof(Tulmo_HumanDetectEntry) == sizeof(HUMAN_MOTION_DETECT_CONFIG::channels[0]), "Tulmo_HumanDetectEntry");
static_assert(offsetof(Tulmo_HumanDetectEntry, linkage) == 12, "Tulmo_HumanDetectEntry");

struct Tulmo_BlurCheckEntry {
    unsigned char enable;
    unsigned char reserved1[3];
    int blurFields[2];
    tagTulmo_AlarmLinkage linkage;
};
static_assert(sizeof(Tulmo_BlurCheckEntry) == sizeof(BLUR_CHECK_ALARM_CONFIG_INFO::blurCheck), "Tulmo_BlurCheckEntry");

// A detection area drawn over a picture: 0..8192 of the picture's width and height from its
// top-left corner. Extents are negative for an area dragged leftwards or upwards; all zero is no
// area.
struct tagTulmo_FaceRect {
    int x;
    int y;
    int width;
    int height;
};
static_assert(sizeof(tagTulmo_FaceRect) == 16, "tagTulmo_FaceRect");
static_assert(offsetof(tagTulmo_FaceRect, height) == 12, "tagTulmo_FaceRect");

// Face detection (type 74) and face motion detection (344) share the entry's layout.
struct Tulmo_FaceCheckEntry {
    unsigned char enable;
    unsigned char reserved1[3];
    unsigned char faceRect[16];
    tagTulmo_AlarmLinkage linkage;
};
static_assert(sizeof(Tulmo_FaceCheckEntry) == sizeof(FACE_CHECK_ALARM_CONFIG_INFO::faceCheck), "Tulmo_FaceCheckEntry");
static_assert(sizeof(Tulmo_FaceCheckEntry) == sizeof(FACEMOTION_CHECK_ALARM_CONFIG_INFO::faceMotion),
              "Tulmo_FaceCheckEntry");
static_assert(sizeof(Tulmo_FaceCheckEntry::faceRect) == sizeof(tagTulmo_FaceRect), "Tulmo_FaceCheckEntry");
enum { Tulmo_FaceRectOffset = Tulmo_DetectionEntryOffset + offsetof(Tulmo_FaceCheckEntry, faceRect) };
static_assert(Tulmo_FaceRectOffset == 24, "Tulmo_FaceCheckEntry");

// The plate part of a plate detection entry: the default plate prefix (region code and the city's
// letter index, see the plate region table), the plate area drawn over a picture, and the plate
// widths to detect.
struct tagTulmo_PlateDetectCfg {
    int city;                  // letter index 0..23
    int province;              // region code
    unsigned char reserved8[24];
    tagTulmo_FaceRect area;
    unsigned char reserved48[96];
    int maxWidth;              // 50..250
    int minWidth;              // 50..250, not above maxWidth
    unsigned char reserved152[4];
};
static_assert(sizeof(tagTulmo_PlateDetectCfg) == 156, "tagTulmo_PlateDetectCfg");
static_assert(offsetof(tagTulmo_PlateDetectCfg, province) == 4, "tagTulmo_PlateDetectCfg");
static_assert(offsetof(tagTulmo_PlateDetectCfg, area) == 32, "tagTulmo_PlateDetectCfg");
static_assert(offsetof(tagTulmo_PlateDetectCfg, maxWidth) == 144, "tagTulmo_PlateDetectCfg");
static_assert(offsetof(tagTulmo_PlateDetectCfg, minWidth) == 148, "tagTulmo_PlateDetectCfg");

struct Tulmo_PlateCheckEntry {
    unsigned char enable;
    unsigned char reserved1[3];
    tagTulmo_PlateDetectCfg plateDetect;
    tagTulmo_AlarmLinkage linkage;
};
static_assert(sizeof(Tulmo_PlateCheckEntry) == sizeof(PLATE_CHECK_ALARM_CONFIG_INFO::plateCheck), "Tulmo_PlateCheckEntry");

// Where each detection record holds its linkage (the human record: that of channel entry 0).
enum {
    Tulmo_HumanEntrySize = sizeof(Tulmo_HumanDetectEntry),
    Tulmo_HumanLinkageOffset = Tulmo_DetectionEntryOffset + offsetof(Tulmo_HumanDetectEntry, linkage),
    Tulmo_BlurLinkageOffset = Tulmo_DetectionEntryOffset + offsetof(Tulmo_BlurCheckEntry, linkage),
    Tulmo_FaceLinkageOffset = Tulmo_DetectionEntryOffset + offsetof(Tulmo_FaceCheckEntry, linkage),
    Tulmo_PlateLinkageOffset = Tulmo_DetectionEntryOffset + offsetof(Tulmo_PlateCheckEntry, linkage),
};
static_assert(Tulmo_HumanLinkageOffset == 32 && Tulmo_BlurLinkageOffset == 32 && Tulmo_FaceLinkageOffset == 40
                  && Tulmo_PlateLinkageOffset == 180,
              "detection linkages");

// The linkage of channel entry `entry` (0..63) of the human record.
constexpr int Tulmo_HumanLinkageAt(int entry)
{
    return Tulmo_HumanLinkageOffset + entry * Tulmo_HumanEntrySize;
}
static_assert(Tulmo_HumanLinkageAt(63) + sizeof(tagTulmo_AlarmLinkage) == sizeof(HUMAN_MOTION_DETECT_CONFIG),
              "Tulmo_HumanLinkageAt");

// Type 345: parking detection, one entry per channel (channels 0 to 63). The places are kept on
// a scale of 0..8192 of the picture's width and height.
enum { Tulmo_PgsAreas = 7, Tulmo_ParkingChannels = 64, Tulmo_PgsScale = 8192 };

struct tagTulmo_PgsArea {
    int x;
    int y;
    int width;
    int height;
};
static_assert(sizeof(tagTulmo_PgsArea) == 16, "tagTulmo_PgsArea");

struct tagTulmo_PgsDetectParam {
    int city;                  // letter index, 0 for "A"
    int province;              // index into the province list, 0 nationwide
    int reserved8;
    tagTulmo_PgsArea areas[Tulmo_PgsAreas];
    int maxPlate;
    int minPlate;
    int areaCount;             // places in use
};
typedef tagTulmo_PgsDetectParam Tulmo_PgsDetectParam;
static_assert(sizeof(tagTulmo_PgsDetectParam) == 136, "tagTulmo_PgsDetectParam");
static_assert(offsetof(tagTulmo_PgsDetectParam, province) == 4, "tagTulmo_PgsDetectParam");
static_assert(offsetof(tagTulmo_PgsDetectParam, areas) == 12, "tagTulmo_PgsDetectParam");
static_assert(offsetof(tagTulmo_PgsDetectParam, maxPlate) == 124, "tagTulmo_PgsDetectParam");
static_assert(offsetof(tagTulmo_PgsDetectParam, minPlate) == 128, "tagTulmo_PgsDetectParam");
static_assert(offsetof(tagTulmo_PgsDetectParam, areaCount) == 132, "tagTulmo_PgsDetectParam");

struct tagTulmo_ParkingEntry {
    unsigned char enable;      // bit 0
    unsigned char saveLog;     // bit 0
    unsigned char reserved2[2];
    tagTulmo_PgsDetectParam param;
    unsigned char reserved140[4];
};
static_assert(sizeof(tagTulmo_ParkingEntry) == 144, "tagTulmo_ParkingEntry");
static_assert(offsetof(tagTulmo_ParkingEntry, saveLog) == 1, "tagTulmo_ParkingEntry");
static_assert(offsetof(tagTulmo_ParkingEntry, param) == 4, "tagTulmo_ParkingEntry");
static_assert(offsetof(tagTulmo_ParkingEntry, reserved140) == 140, "tagTulmo_ParkingEntry");

struct PARKING_DETECT_CONFIG_INFO {
    tagTulmo_ParkingEntry channels[Tulmo_ParkingChannels];
};
static_assert(sizeof(PARKING_DETECT_CONFIG_INFO) == 9216, "PARKING_DETECT_CONFIG_INFO");

struct ALARM_OUT_CONFIG_INFO {
    int alarmInputs;
    int digitalChannels;
    int analogChannels;
    int alarmOutputs;
    unsigned char alarmOut[512];
};
static_assert(sizeof(ALARM_OUT_CONFIG_INFO) == 528, "ALARM_OUT_CONFIG_INFO");
static_assert(offsetof(ALARM_OUT_CONFIG_INFO, alarmOut) == 16, "ALARM_OUT_CONFIG_INFO");

struct ABNORMAL_ALARM_CONFIG_INFO {
    unsigned char phoneAlarm;
    unsigned char sendEmail;
    unsigned char beep;
    unsigned char hddRecord;
    unsigned char writeLog;
    unsigned char ipConflictPresent;
    unsigned char netDisconnectPresent;
    unsigned char storageFailurePresent;
    unsigned char storageLowSpacePresent;
    unsigned char storageMissingPresent;
    unsigned char functionByte24;
    unsigned char isIpc;
    int digitalChannels;
    unsigned char storageMissing[2564];
    unsigned char storageFailure[2576];
    unsigned char storageLowSpace[2584];
    unsigned char netDisconnect[2564];
    unsigned char ipConflict[2564];
};
static_assert(sizeof(ABNORMAL_ALARM_CONFIG_INFO) == 12868, "ABNORMAL_ALARM_CONFIG_INFO");
static_assert(offsetof(ABNORMAL_ALARM_CONFIG_INFO, digitalChannels) == 12, "ABNORMAL_ALARM_CONFIG_INFO");
static_assert(offsetof(ABNORMAL_ALARM_CONFIG_INFO, storageMissing) == 16, "ABNORMAL_ALARM_CONFIG_INFO");
static_assert(offsetof(ABNORMAL_ALARM_CONFIG_INFO, storageFailure) == 2580, "ABNORMAL_ALARM_CONFIG_INFO");
static_assert(offsetof(ABNORMAL_ALARM_CONFIG_INFO, storageLowSpace) == 5156, "ABNORMAL_ALARM_CONFIG_INFO");
static_assert(offsetof(ABNORMAL_ALARM_CONFIG_INFO, netDisconnect) == 7740, "ABNORMAL_ALARM_CONFIG_INFO");
static_assert(offsetof(ABNORMAL_ALARM_CONFIG_INFO, ipConflict) == 10304, "ABNORMAL_ALARM_CONFIG_INFO");

struct tagTulmo_VoiceTip {
    int value;
    char text[150];
    char reserved154[2];
};
static_assert(sizeof(tagTulmo_VoiceTip) == 156, "tagTulmo_VoiceTip");

struct MOTION_ALARM_CONFIG_INFO {
    unsigned char phoneAlarm;
    unsigned char hddRecord;
    unsigned char snap;
    unsigned char ftpTip;
    unsigned char ptz;
    unsigned char writeLog;
    unsigned char humanDetection;
    unsigned char nvrHumanDetection;      // human detection done by the recorder's cameras
    unsigned char humanPedestrian;
    unsigned char voiceTips;
    unsigned char reserved10[2];
    int digitalChannels;
    int analogChannels;
    int alarmOutputs;
    unsigned char region[8];              // the device's motion-region record
    unsigned char motion[2696];
    unsigned char showSenseAndRegion;
    unsigned char reserved2729[3];
    unsigned char human[64][1056];
    unsigned char reserved70316[4];
    unsigned char humanAbility[64][64];
    int voiceTipCount;
    tagTulmo_VoiceTip voiceTipList[100];
    unsigned char reserved90020[4];
};
static_assert(sizeof(MOTION_ALARM_CONFIG_INFO) == 90024, "MOTION_ALARM_CONFIG_INFO");
static_assert(offsetof(MOTION_ALARM_CONFIG_INFO, digitalChannels) == 12, "MOTION_ALARM_CONFIG_INFO");
static_assert(offsetof(MOTION_ALARM_CONFIG_INFO, region) == 24, "MOTION_ALARM_CONFIG_INFO");
static_assert(offsetof(MOTION_ALARM_CONFIG_INFO, motion) == 32, "MOTION_ALARM_CONFIG_INFO");
static_assert(offsetof(MOTION_ALARM_CONFIG_INFO, showSenseAndRegion) == 2728, "MOTION_ALARM_CONFIG_INFO");
static_assert(offsetof(MOTION_ALARM_CONFIG_INFO, human) == 2732, "MOTION_ALARM_CONFIG_INFO");
static_assert(offsetof(MOTION_ALARM_CONFIG_INFO, humanAbility) == 70320, "MOTION_ALARM_CONFIG_INFO");
static_assert(offsetof(MOTION_ALARM_CONFIG_INFO, voiceTipCount) == 74416, "MOTION_ALARM_CONFIG_INFO");
static_assert(offsetof(MOTION_ALARM_CONFIG_INFO, voiceTipList) == 74420, "MOTION_ALARM_CONFIG_INFO");

struct ALARM_IN_CONFIG_INFO {
    unsigned char phoneAlarm;
    unsigned char alarmInEmail;
    unsigned char cameraAlarms;           // alarms of network cameras supported
    unsigned char beep;
    unsigned char ftpTip;
    unsigned char writeLog;
    unsigned char phoneMsg;
    unsigned char phoneMultiMsg;
    unsigned char ptz;
    unsigned char hddRecord;
    unsigned char snap;
    unsigned char cameraConnected;        // the camera of the requested channel
    int localInputs;
    int digitalChannels;
    int analogChannels;
    int alarmOutputs;
    unsigned char cameraAlarm[64][2568];
    unsigned char localAlarm[2568];
    unsigned char isLocalInput;           // the requested index is a local input
    unsigned char reserved166949[3];
};
static_assert(sizeof(ALARM_IN_CONFIG_INFO) == 166952, "ALARM_IN_CONFIG_INFO");
static_assert(offsetof(ALARM_IN_CONFIG_INFO, localInputs) == 12, "ALARM_IN_CONFIG_INFO");
static_assert(offsetof(ALARM_IN_CONFIG_INFO, analogChannels) == 20, "ALARM_IN_CONFIG_INFO");
static_assert(offsetof(ALARM_IN_CONFIG_INFO, cameraAlarm) == 28, "ALARM_IN_CONFIG_INFO");
static_assert(offsetof(ALARM_IN_CONFIG_INFO, localAlarm) == 164380, "ALARM_IN_CONFIG_INFO");
static_assert(offsetof(ALARM_IN_CONFIG_INFO, isLocalInput) == 166948, "ALARM_IN_CONFIG_INFO");

struct VIDEO_ANALYSE_ALARM_CONFIG_INFO {
    unsigned char phoneAlarm;
    unsigned char snap;
    unsigned char ftpTip;
    unsigned char ptz;
    unsigned char writeLog;
    unsigned char reserved5[3];
    int digitalChannels;
    int analogChannels;
    int alarmOutputs;
    unsigned char abilities[676];         // three arrays of 132 per-channel bytes at 0, 132, 264
    unsigned char analyse[5548];          // the channel's analysis settings
    unsigned char rules[64][124];
};
static_assert(sizeof(VIDEO_ANALYSE_ALARM_CONFIG_INFO) == 14180, "VIDEO_ANALYSE_ALARM_CONFIG_INFO");
static_assert(offsetof(VIDEO_ANALYSE_ALARM_CONFIG_INFO, abilities) == 20, "VIDEO_ANALYSE_ALARM_CONFIG_INFO");
static_assert(offsetof(VIDEO_ANALYSE_ALARM_CONFIG_INFO, analyse) == 696, "VIDEO_ANALYSE_ALARM_CONFIG_INFO");
static_assert(offsetof(VIDEO_ANALYSE_ALARM_CONFIG_INFO, rules) == 6244, "VIDEO_ANALYSE_ALARM_CONFIG_INFO");

// Type 70: the state of every digital channel, 64 entries without a count.
struct SDK_NetDecorderChnStatus {
    char channel[64];
    char maxResolution[50];
    char currentResolution[50];
    char connectState[50];
};
static_assert(sizeof(SDK_NetDecorderChnStatus) == 214, "SDK_NetDecorderChnStatus");
static_assert(offsetof(SDK_NetDecorderChnStatus, currentResolution) == 114, "SDK_NetDecorderChnStatus");
static_assert(offsetof(SDK_NetDecorderChnStatus, connectState) == 164, "SDK_NetDecorderChnStatus");

struct SDK_NetDecorderChnStatusAll {
    SDK_NetDecorderChnStatus entries[64];
};
static_assert(sizeof(SDK_NetDecorderChnStatusAll) == 13696, "SDK_NetDecorderChnStatusAll");

// Type 39: general settings, the device clock among them.
struct tagTulmo_DSTPoint {
    int year;
    int month;
    int week;                  // 0 by date; 1..5 the occurrence of the weekday
    int day;
    int hour;
    int minute;
};
static_assert(sizeof(tagTulmo_DSTPoint) == 24, "tagTulmo_DSTPoint");

struct GENERAL_CONFIG_INFO {
    unsigned char timeZoneSupported;
    unsigned char ntpPresent;
    unsigned char reserved2[2];
    char ntp4[216];
    int timeZone;              // minutes to add to local time to get UTC
    int reserved224;
    int languageCount;         // 0..128
    char languages[128][64];
    int videoStandardCount;    // 0..3
    char videoStandards[3][64];
    int year;                  // the device clock
    int month;
    int day;
    int weekDay;
    int hour;
    int minute;
    int second;
    int reserved8648;
    int reserved8652;
    int diskFull;              // 0 stop recording, 1 overwrite
    char reserved8660[72];
    int standbyMinutes;
    int videoStandard;         // position in videoStandards
    int language;              // number in the language table
    int dateFormat;            // 0 Y-M-D, 1 M-D-Y, 2 D-M-Y
    int dateSeparator;         // 0 ".", 1 "-", 2 "/"
    int timeFormat;            // 0 24-hour, 1 12-hour
    int daylightSaving;
    int reserved8760;
    tagTulmo_DSTPoint dstStart;
    tagTulmo_DSTPoint dstEnd;
};
static_assert(sizeof(GENERAL_CONFIG_INFO) == 8812, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, timeZone) == 220, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, languageCount) == 228, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, languages) == 232, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, videoStandardCount) == 8424, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, videoStandards) == 8428, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, year) == 8620, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, hour) == 8636, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, second) == 8644, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, diskFull) == 8656, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, standbyMinutes) == 8732, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, videoStandard) == 8736, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, language) == 8740, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, timeFormat) == 8752, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, daylightSaving) == 8756, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, dstStart) == 8764, "GENERAL_CONFIG_INFO");
static_assert(offsetof(GENERAL_CONFIG_INFO, dstEnd) == 8788, "GENERAL_CONFIG_INFO");

// One remote device a digital channel logs into (a slot); an empty IPAddress is a free slot.
struct tagTulmo_NetDecorderConfigV3 {
    unsigned char EntryEnable;         // bit 0: takes part in the tour
    char LoginUser[64];
    char LoginPassword[64];
    char IPAddress[131];               // the client writes at most 127 characters
    int Protocol;                      // 0 own protocol, 1 ONVIF, 2 MAC, 3 NAT; the encode and
                                       // camera pages: 0 a camera they reach, 1 not encoded here
    int PortNum;
    int RemoteChannel;                 // 0-based
    unsigned char reserved272[4];
    char CfgName[64];
    int DevType;                       // 0 IPC, 1 DVR, 2 HVR, 3 IPC (locked), 4 NVR, 5 IPC
    int StreamIndex;                   // 0 main, 1 extra
    unsigned char reserved348[256];
};
static_assert(sizeof(tagTulmo_NetDecorderConfigV3) == 604, "tagTulmo_NetDecorderConfigV3");
static_assert(offsetof(tagTulmo_NetDecorderConfigV3, LoginUser) == 1, "tagTulmo_NetDecorderConfigV3");
static_assert(offsetof(tagTulmo_NetDecorderConfigV3, LoginPassword) == 65, "tagTulmo_NetDecorderConfigV3");
static_assert(offsetof(tagTulmo_NetDecorderConfigV3, IPAddress) == 129, "tagTulmo_NetDecorderConfigV3");
static_assert(offsetof(tagTulmo_NetDecorderConfigV3, Protocol) == 260, "tagTulmo_NetDecorderConfigV3");
static_assert(offsetof(tagTulmo_NetDecorderConfigV3, PortNum) == 264, "tagTulmo_NetDecorderConfigV3");
static_assert(offsetof(tagTulmo_NetDecorderConfigV3, RemoteChannel) == 268, "tagTulmo_NetDecorderConfigV3");
static_assert(offsetof(tagTulmo_NetDecorderConfigV3, CfgName) == 276, "tagTulmo_NetDecorderConfigV3");
static_assert(offsetof(tagTulmo_NetDecorderConfigV3, DevType) == 340, "tagTulmo_NetDecorderConfigV3");
static_assert(offsetof(tagTulmo_NetDecorderConfigV3, StreamIndex) == 344, "tagTulmo_NetDecorderConfigV3");
using Tulmo_RemoteChannel = tagTulmo_NetDecorderConfigV3;

enum { Tulmo_DigitalEntrySlots = 32, Tulmo_DigitalChannelBlocks = 64 };

// Command 79: one digital channel, 64 of them side by side; its link mode and up to 32 entries.
struct tagTulmo_NetDecorderConfigAll_V3 {
    unsigned char ChannelEnable;       // bit 0
    unsigned char reserved1[3];
    int LinkMode;                      // 0 single link (camera parameters may reach it), 1 multiple link
    int TourTime;                      // seconds, 10..600
    int ActiveEntry;                   // single link: 1-based slot, 0 none
    unsigned char TimeSync;            // bit 0
    unsigned char reserved17[3];
    tagTulmo_NetDecorderConfigV3 Entries[Tulmo_DigitalEntrySlots];
    unsigned char reserved19348[4];
    unsigned char ResolutionSyncOff;   // bit 0
    unsigned char reserved19353[3];
};
static_assert(sizeof(tagTulmo_NetDecorderConfigAll_V3) == 19356, "tagTulmo_NetDecorderConfigAll_V3");
static_assert(offsetof(tagTulmo_NetDecorderConfigAll_V3, LinkMode) == 4, "tagTulmo_NetDecorderConfigAll_V3");
static_assert(offsetof(tagTulmo_NetDecorderConfigAll_V3, TourTime) == 8, "tagTulmo_NetDecorderConfigAll_V3");
static_assert(offsetof(tagTulmo_NetDecorderConfigAll_V3, ActiveEntry) == 12, "tagTulmo_NetDecorderConfigAll_V3");
static_assert(offsetof(tagTulmo_NetDecorderConfigAll_V3, TimeSync) == 16, "tagTulmo_NetDecorderConfigAll_V3");
static_assert(offsetof(tagTulmo_NetDecorderConfigAll_V3, Entries) == 20, "tagTulmo_NetDecorderConfigAll_V3");
static_assert(offsetof(tagTulmo_NetDecorderConfigAll_V3, ResolutionSyncOff) == 19352,
              "tagTulmo_NetDecorderConfigAll_V3");
using SDK_NetDigitChnConfig = tagTulmo_NetDecorderConfigAll_V3;

// Type 41 (and 43): encoding of every channel with the device's encoding abilities.
struct SDK_VIDEO_FORMAT {
    int codec;                 // 7 H.264, 8 H.265
    int resolution;            // resolution number 0..31
    int bitRateControl;        // 0 constant, 1 variable
    int quality;               // 1 worst .. 6 best
    int frameRate;
    int bitRate;               // kbit/s
    int gop;
};
static_assert(sizeof(SDK_VIDEO_FORMAT) == 28, "SDK_VIDEO_FORMAT");

struct SDK_MEDIA_FORMAT {
    SDK_VIDEO_FORMAT video;
    int audio[3];
    unsigned char videoEnabled;
    unsigned char audioEnabled;
    unsigned char reserved42[2];
};
static_assert(sizeof(SDK_MEDIA_FORMAT) == 44, "SDK_MEDIA_FORMAT");
static_assert(offsetof(SDK_MEDIA_FORMAT, videoEnabled) == 40, "SDK_MEDIA_FORMAT");

struct SDK_CONFIG_ENCODE {
    SDK_MEDIA_FORMAT main[3];
    SDK_MEDIA_FORMAT extra[3];
    SDK_MEDIA_FORMAT third[3];
};
static_assert(sizeof(SDK_CONFIG_ENCODE) == 396, "SDK_CONFIG_ENCODE");
static_assert(offsetof(SDK_CONFIG_ENCODE, extra) == 132, "SDK_CONFIG_ENCODE");

// One channel's first main and extra format, as the simple encode records carry them.
struct SDK_SimpleEncode {
    SDK_MEDIA_FORMAT main;
    SDK_MEDIA_FORMAT extra;
};
static_assert(sizeof(SDK_SimpleEncode) == 88, "SDK_SimpleEncode");

struct Tulmo_EncodeStreamKind {
    char reserved0[8];
    unsigned int codecMask;
    unsigned int resolutionMask;
};
static_assert(sizeof(Tulmo_EncodeStreamKind) == 16, "Tulmo_EncodeStreamKind");

struct CONFIG_EncodeAbility {
    unsigned int encodePower;            // pixels per second over all streams
    int shareMainStream;                 // the average rule: not 0, local main streams share equally
    unsigned int channelPower[64];
    unsigned int mainResolutionMask[64]; // bit n: resolution number n
    char reserved520[256];
    unsigned int remoteCodecMask;
    char reserved780[764];
    Tulmo_EncodeStreamKind streams[6];   // 0 main, 1 extra
    char reserved1640[64];
    int bitRateBudget;                   // kbit/s
    unsigned int extraResolutionMask[64][32];
};
static_assert(sizeof(CONFIG_EncodeAbility) == 9900, "CONFIG_EncodeAbility");
static_assert(offsetof(CONFIG_EncodeAbility, mainResolutionMask) == 264, "CONFIG_EncodeAbility");
static_assert(offsetof(CONFIG_EncodeAbility, remoteCodecMask) == 776, "CONFIG_EncodeAbility");
static_assert(offsetof(CONFIG_EncodeAbility, streams) == 1544, "CONFIG_EncodeAbility");
static_assert(offsetof(CONFIG_EncodeAbility, bitRateBudget) == 1704, "CONFIG_EncodeAbility");
static_assert(offsetof(CONFIG_EncodeAbility, extraResolutionMask) == 1708, "CONFIG_EncodeAbility");

// What a digital channel's remote device can encode, one slot per digital channel.
struct Tulmo_RemoteEncodeAbility {
    int reserved0;
    int channelCount;                    // channels of the remote device
    int reserved8;
    int videoStandard;                   // the remote device's: 0 PAL, other NTSC
    CONFIG_EncodeAbility ability;
    char reserved9916[16];
};
static_assert(sizeof(Tulmo_RemoteEncodeAbility) == 9932, "Tulmo_RemoteEncodeAbility");
static_assert(offsetof(Tulmo_RemoteEncodeAbility, channelCount) == 4, "Tulmo_RemoteEncodeAbility");
static_assert(offsetof(Tulmo_RemoteEncodeAbility, videoStandard) == 12, "Tulmo_RemoteEncodeAbility");
static_assert(offsetof(Tulmo_RemoteEncodeAbility, ability) == 16, "Tulmo_RemoteEncodeAbility");

// The remote-preview (multi-channel) stream of the whole device and what the device allows for it.
struct SDK_MultiChannelEncode {
    int codec;                 // 0..8
    int resolution;            // 0..31
    int reserved8;
    int quality;               // 1 worst .. 6 best
    int frameRate;
    int bitRate;               // kbit/s
    int gop;
    unsigned char enable;      // bit 0: the stream is on
    unsigned char reserved29[3];
};
static_assert(sizeof(SDK_MultiChannelEncode) == 32, "SDK_MultiChannelEncode");
static_assert(offsetof(SDK_MultiChannelEncode, gop) == 24, "SDK_MultiChannelEncode");
static_assert(offsetof(SDK_MultiChannelEncode, enable) == 28, "SDK_MultiChannelEncode");

struct SDK_MultiChannelEncodeAbility {
    unsigned int codecMask;        // bit n: codec n
    int reserved4;
    unsigned int pixelBudget;      // picture pixels times frames per second
    int reserved12;
    unsigned int resolutionMask;   // bit n: resolution number n
    char reserved20[12];
};
static_assert(sizeof(SDK_MultiChannelEncodeAbility) == 32, "SDK_MultiChannelEncodeAbility");
static_assert(offsetof(SDK_MultiChannelEncodeAbility, pixelBudget) == 8, "SDK_MultiChannelEncodeAbility");
static_assert(offsetof(SDK_MultiChannelEncodeAbility, resolutionMask) == 16, "SDK_MultiChannelEncodeAbility");

struct ENCODE_CONFIG_INFO {
    unsigned char digitEncode;
    unsigned char fullEncode;
    unsigned char simpleEncode;
    unsigned char watermark;
    unsigned char combDecoderConfig;
    unsigned char combDecoderSet;
    unsigned char staticEncoder;
    unsigned char doubleStream;
    unsigned char lowBitrate;
    unsigned char fisheyeBitrate;
    unsigned char h265[3];
    unsigned char smartH264;
    unsigned char smartH264V2;
    unsigned char multiChannel;
    int analogChannels;
    int digitalChannels;
    int audioInputs;
    int maxMainFrameRate;
    int maxExtraFrameRate;
    char command174[128];
    SDK_NetDecorderChnStatusAll digitalStates;
    SDK_NetDigitChnConfig digitalConfigs[64];
    CONFIG_EncodeAbility ability;
    Tulmo_RemoteEncodeAbility remoteAbilities[64];
    SDK_SimpleEncode remoteSimple[64][64];
    SDK_CONFIG_ENCODE remoteEncode[64][64];
    SDK_CONFIG_ENCODE local[64];
    char normal[116];                    // a copy of the device's normal configuration ...
    int videoStandard;                   // ... whose video standard: 0 PAL, other NTSC
    char normalTail[72];
    SDK_SimpleEncode simple[64];
    char combDecoder[792];
    char combDecoderSetting[8];
    char watermarkRecord[1600];
    char command179[128];
    char staticEncoderParams[1536];
    int encoderKind;
    char command131[20];
    char smartEncode[64];
    char smartEncodeV2[64 * 12];
    char command326[16];
    SDK_MultiChannelEncode multiChannelEncode;
    SDK_MultiChannelEncodeAbility multiChannelEncodeAbility;
    int mainResolutions[32];             // 1: allowed for the main stream
    int extraResolutions[32];
    int mainCodecs[9];
    int extraCodecs[9];
};
static_assert(sizeof(ENCODE_CONFIG_INFO) == 3917152, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, analogChannels) == 16, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, maxExtraFrameRate) == 32, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, digitalStates) == 164, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, digitalConfigs) == 13860, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, ability) == 1252644, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, remoteAbilities) == 1262544, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, remoteSimple) == 1898192, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, remoteEncode) == 2258640, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, local) == 3880656, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, normal) == 3906000, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, videoStandard) == 3906116, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, remoteAbilities) + offsetof(Tulmo_RemoteEncodeAbility, videoStandard) == 1262556,
              "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, ability) + offsetof(CONFIG_EncodeAbility, shareMainStream) == 1252648,
              "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, ability) + offsetof(CONFIG_EncodeAbility, channelPower) == 1252652,
              "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, ability) + offsetof(CONFIG_EncodeAbility, extraResolutionMask) == 1254352,
              "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, simple) == 3906192, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, combDecoder) == 3911824, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, watermarkRecord) == 3912624, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, command179) == 3914224, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, staticEncoderParams) == 3914352, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, encoderKind) == 3915888, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, smartEncode) == 3915912, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, smartEncodeV2) == 3915976, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, command326) == 3916744, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, multiChannelEncode) == 3916760, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, multiChannelEncodeAbility) == 3916792, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, doubleStream) == 7, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, lowBitrate) == 8, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, fisheyeBitrate) == 9, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, multiChannel) == 15, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, digitalChannels) == 20, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, mainResolutions) == 3916824, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, extraResolutions) == 3916952, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, mainCodecs) == 3917080, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, extraCodecs) == 3917116, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, h265) == 10, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, smartH264) == 13, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, audioInputs) == 24, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, command174) == 36, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, digitalConfigs) + offsetof(SDK_NetDigitChnConfig, ActiveEntry) == 13872,
              "ENCODE_CONFIG_INFO");
static_assert(offsetof(SDK_NetDigitChnConfig, Entries) + offsetof(Tulmo_RemoteChannel, Protocol) == 280,
              "SDK_NetDigitChnConfig");
static_assert(offsetof(SDK_NetDigitChnConfig, Entries) + offsetof(Tulmo_RemoteChannel, RemoteChannel) == 288,
              "SDK_NetDigitChnConfig");
static_assert(offsetof(ENCODE_CONFIG_INFO, remoteAbilities) + offsetof(Tulmo_RemoteEncodeAbility, channelCount) == 1262548,
              "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, remoteAbilities) + offsetof(Tulmo_RemoteEncodeAbility, ability) == 1262560,
              "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, remoteAbilities[1].videoStandard) == 1262556 + 9932, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, remoteSimple[1]) == 1898192 + 5632, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, remoteEncode[1]) == 2258640 + 25344, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, combDecoderSetting) == 3912616, "ENCODE_CONFIG_INFO");
static_assert(offsetof(ENCODE_CONFIG_INFO, command131) == 3915892, "ENCODE_CONFIG_INFO");
static_assert(offsetof(CONFIG_EncodeAbility, streams[0].resolutionMask) == 1556, "CONFIG_EncodeAbility");
static_assert(offsetof(CONFIG_EncodeAbility, streams[1].codecMask) == 1568, "CONFIG_EncodeAbility");
static_assert(offsetof(CONFIG_EncodeAbility, streams[5].codecMask) == 1632, "CONFIG_EncodeAbility");
static_assert(offsetof(CONFIG_EncodeAbility, streams[5].resolutionMask) == 1636, "CONFIG_EncodeAbility");

// Type 44: the PTZ and RS-485 lines of every channel and the power-on state.
struct Tulmo_SerialLine {
    char protocol[32];
    int address;
    char reserved36[8];
    int dataBits;              // 5..8
    int stopBits;              // 1 or 2
    int parity;                // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int baudRate;
};
static_assert(sizeof(Tulmo_SerialLine) == 60, "Tulmo_SerialLine");
static_assert(offsetof(Tulmo_SerialLine, address) == 32, "Tulmo_SerialLine");
static_assert(offsetof(Tulmo_SerialLine, dataBits) == 44, "Tulmo_SerialLine");
static_assert(offsetof(Tulmo_SerialLine, baudRate) == 56, "Tulmo_SerialLine");

struct PTZ_CONFIG_INFO {
    int channelCount;
    unsigned char powerOnSupported;
    unsigned char reserved5[3];
    unsigned char powerOnEnabled;
    unsigned char reserved9[3];
    unsigned char tourSelected;
    unsigned char reserved13[3];
    int tourNumber;            // 1..4
    char reserved20[24];
    unsigned char presetSelected;
    unsigned char reserved45[3];
    int presetNumber;          // 1..64
    unsigned char powerOffSelected;
    unsigned char reserved53[3];
    int powerOffNumber;        // 21..120
    char reserved60[3024];
    Tulmo_SerialLine ptzLines[64];
    int ptzProtocolCount;
    char ptzProtocols[100][32];
    Tulmo_SerialLine rs485Lines[64];
    int rs485ProtocolCount;
    char rs485Protocols[100][32];
};
static_assert(sizeof(PTZ_CONFIG_INFO) == 17172, "PTZ_CONFIG_INFO");
static_assert(offsetof(PTZ_CONFIG_INFO, powerOnSupported) == 4, "PTZ_CONFIG_INFO");
static_assert(offsetof(PTZ_CONFIG_INFO, powerOnEnabled) == 8, "PTZ_CONFIG_INFO");
static_assert(offsetof(PTZ_CONFIG_INFO, tourSelected) == 12, "PTZ_CONFIG_INFO");
static_assert(offsetof(PTZ_CONFIG_INFO, tourNumber) == 16, "PTZ_CONFIG_INFO");
static_assert(offsetof(PTZ_CONFIG_INFO, presetSelected) == 44, "PTZ_CONFIG_INFO");
static_assert(offsetof(PTZ_CONFIG_INFO, presetNumber) == 48, "PTZ_CONFIG_INFO");
static_assert(offsetof(PTZ_CONFIG_INFO, powerOffSelected) == 52, "PTZ_CONFIG_INFO");
static_assert(offsetof(PTZ_CONFIG_INFO, powerOffNumber) == 56, "PTZ_CONFIG_INFO");
static_assert(offsetof(PTZ_CONFIG_INFO, ptzLines) == 3084, "PTZ_CONFIG_INFO");
static_assert(offsetof(PTZ_CONFIG_INFO, ptzProtocolCount) == 6924, "PTZ_CONFIG_INFO");
static_assert(offsetof(PTZ_CONFIG_INFO, ptzProtocols) == 6928, "PTZ_CONFIG_INFO");
static_assert(offsetof(PTZ_CONFIG_INFO, rs485Lines) == 10128, "PTZ_CONFIG_INFO");
static_assert(offsetof(PTZ_CONFIG_INFO, rs485ProtocolCount) == 13968, "PTZ_CONFIG_INFO");
static_assert(offsetof(PTZ_CONFIG_INFO, rs485Protocols) == 13972, "PTZ_CONFIG_INFO");

// Type 67: the serial port's function and line settings.
struct UART_CONFIG_INFO {
    char function[32];         // may fill the cell without a terminator
    int reserved32;
    int dataBits;              // 5..8
    int stopBits;              // 1 or 2
    int parity;                // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int baudRate;
    char reserved52[52];
    int functionCount;         // at most 100
    char functions[100][32];
};
static_assert(sizeof(UART_CONFIG_INFO) == 3308, "UART_CONFIG_INFO");
static_assert(offsetof(UART_CONFIG_INFO, dataBits) == 36, "UART_CONFIG_INFO");
static_assert(offsetof(UART_CONFIG_INFO, stopBits) == 40, "UART_CONFIG_INFO");
static_assert(offsetof(UART_CONFIG_INFO, parity) == 44, "UART_CONFIG_INFO");
static_assert(offsetof(UART_CONFIG_INFO, baudRate) == 48, "UART_CONFIG_INFO");
static_assert(offsetof(UART_CONFIG_INFO, functionCount) == 104, "UART_CONFIG_INFO");
static_assert(offsetof(UART_CONFIG_INFO, functions) == 108, "UART_CONFIG_INFO");

// Type 40: the groups a device can put back to factory values (bytes 0..2, read only) and the
// groups to restore (bytes 3..12); one flag per byte, bit 0.
struct RESUME_DEFAULT_INFO {
    unsigned char canCommon;
    unsigned char canCamera;
    unsigned char canEncode;
    unsigned char general;
    unsigned char encode;
    unsigned char record;
    unsigned char netService;
    unsigned char netCommon;
    unsigned char alarm;
    unsigned char common;
    unsigned char userManager;
    unsigned char display;
    unsigned char camera;
    unsigned char reserved13;
};
static_assert(sizeof(RESUME_DEFAULT_INFO) == 14, "RESUME_DEFAULT_INFO");
static_assert(offsetof(RESUME_DEFAULT_INFO, general) == 3, "RESUME_DEFAULT_INFO");
static_assert(offsetof(RESUME_DEFAULT_INFO, record) == 5, "RESUME_DEFAULT_INFO");
static_assert(offsetof(RESUME_DEFAULT_INFO, netCommon) == 7, "RESUME_DEFAULT_INFO");
static_assert(offsetof(RESUME_DEFAULT_INFO, common) == 9, "RESUME_DEFAULT_INFO");
static_assert(offsetof(RESUME_DEFAULT_INFO, camera) == 12, "RESUME_DEFAULT_INFO");

// Type 42: the places of its parts (the records that lie there follow below).
enum {
    Tulmo_OutputModeSize = 1413520,
    Tulmo_OutputModeAnalogCount = 8,
    Tulmo_OutputModeDigitalCount = 12,
    Tulmo_OutputModeChannelNames = 23064,  // 64 names of 64 bytes
    // What the overlay page reads and writes besides the names.
    Tulmo_OutputModeOsdSupported = 1,      // flag: OSD lines supported
    Tulmo_OutputModeCamera = 6,            // flag: the device is a network camera
    Tulmo_OutputModeOsdBitmapParameter = 16,
    Tulmo_OutputModeChannelBlocks = 24,    // 64 x ChannelOverlayBlock
    Tulmo_OutputModeSettings = 27160,      // Tulmo_OutputDisplaySettings
    Tulmo_OutputModeResolutions = 27176,   // Tulmo_OutputResolutionList
    Tulmo_OutputModeResolution = 27500,    // Tulmo_OutputResolution
    Tulmo_OutputModeOsdInfo = 27532,       // tagTulmo_OSDInfoConfigAll
    Tulmo_OutputModeOsdBitmap = 78480,     // width, height, rows
    Tulmo_OutputModeTitleBitmap = 115352,  // width, height, rows
    Tulmo_OutputModeDecoders = 152224,
    Tulmo_OutputModeDecoderStates = 1391008,
    Tulmo_OutputModeClock = 1413324,       // Tulmo_DeviceClockFormat, filled by the fetch
    Tulmo_OutputModeChannelSlots = 64,
};

// Inside type 42: the channel names and the on-screen text lines. A text slot holds at most 63
// bytes and its terminator; the bytes after the terminator mean nothing but travel as they are.
struct tagTulmo_ChannelNameConfigAll {
    char names[64][64];        // channel i + 1 in names[i]
};
static_assert(sizeof(tagTulmo_ChannelNameConfigAll) == 4096, "tagTulmo_ChannelNameConfigAll");

// The position record of every overlay mask and title; an OSD element starts with one.
struct OverlayItem {
    int reserved0;
    int reserved4;
    int left;                  // 0..8192 of the picture width
    int top;                   // 0..8192 of the picture height
    int right;
    int bottom;
    unsigned char display;     // first display flag
    unsigned char enable;      // bit 0
    unsigned char reserved26[2];
};
static_assert(sizeof(OverlayItem) == 28, "OverlayItem");
static_assert(offsetof(OverlayItem, left) == 8, "OverlayItem");
static_assert(offsetof(OverlayItem, top) == 12, "OverlayItem");
static_assert(offsetof(OverlayItem, right) == 16, "OverlayItem");
static_assert(offsetof(OverlayItem, bottom) == 20, "OverlayItem");
static_assert(offsetof(OverlayItem, display) == 24, "OverlayItem");
static_assert(offsetof(OverlayItem, enable) == 25, "OverlayItem");

// One channel's overlay in type 42: masks 0..3 (bytes 112..223 belong to the device), the two
// titles and the channel title text the device draws.
struct ChannelOverlayBlock {
    OverlayItem masks[4];
    unsigned char reserved112[112];
    OverlayItem channelTitle;
    OverlayItem timeTitle;
    char titleText[80];        // may lack its terminator
};
static_assert(sizeof(ChannelOverlayBlock) == 360, "ChannelOverlayBlock");
static_assert(offsetof(ChannelOverlayBlock, channelTitle) == 224, "ChannelOverlayBlock");
static_assert(offsetof(ChannelOverlayBlock, timeTitle) == 252, "ChannelOverlayBlock");
static_assert(offsetof(ChannelOverlayBlock, titleText) == 280, "ChannelOverlayBlock");

// The device-wide display settings of type 42.
struct Tulmo_OutputDisplaySettings {
    int transparency;          // 128..255
    unsigned char reserved4[2];
    unsigned char alarmStatus; // shown on the monitor
    unsigned char recordStatus;
    unsigned char reserved8[6];
    unsigned char antiShake;
    unsigned char reserved15;
};
static_assert(sizeof(Tulmo_OutputDisplaySettings) == 16, "Tulmo_OutputDisplaySettings");
static_assert(offsetof(Tulmo_OutputDisplaySettings, alarmStatus) == 6, "Tulmo_OutputDisplaySettings");
static_assert(offsetof(Tulmo_OutputDisplaySettings, recordStatus) == 7, "Tulmo_OutputDisplaySettings");
static_assert(offsetof(Tulmo_OutputDisplaySettings, antiShake) == 14, "Tulmo_OutputDisplaySettings");

// The monitor output resolutions the device offers, as "1920*1080"; a name may fill its 10 bytes.
struct Tulmo_OutputResolutionList {
    int count;                 // may exceed the 32 names
    char names[32][10];
};
static_assert(sizeof(Tulmo_OutputResolutionList) == 324, "Tulmo_OutputResolutionList");
static_assert(offsetof(Tulmo_OutputResolutionList, names) == 4, "Tulmo_OutputResolutionList");

// The output resolution set: the numbers after and before the "*" of its name.
struct Tulmo_OutputResolution {
    int second;
    int first;
};
static_assert(sizeof(Tulmo_OutputResolution) == 8, "Tulmo_OutputResolution");

// The device's clock and its date and time formats, which every fetch of type 42 brings.
struct Tulmo_DeviceClockFormat {
    int year;
    int month;
    int day;
    int reserved12;
    int hour;
    int minute;
    int second;
    unsigned char reserved28[96];
    int dateFormat;            // 0 Y-M-D, 1 M-D-Y, 2 D-M-Y
    int dateSeparator;         // 0 ".", 1 "-", 2 "/"
    int timeFormat;            // 0 24-hour, 1 12-hour
};
static_assert(sizeof(Tulmo_DeviceClockFormat) == 136, "Tulmo_DeviceClockFormat");
static_assert(offsetof(Tulmo_DeviceClockFormat, hour) == 1413340 - Tulmo_OutputModeClock, "Tulmo_DeviceClockFormat");
static_assert(offsetof(Tulmo_DeviceClockFormat, dateFormat) == 1413448 - Tulmo_OutputModeClock, "Tulmo_DeviceClockFormat");
static_assert(offsetof(Tulmo_DeviceClockFormat, timeFormat) == 1413456 - Tulmo_OutputModeClock, "Tulmo_DeviceClockFormat");

// One channel's OSD block: its position (right and bottom unused), its two display flags and
// four text lines.
struct Tulmo_OSDInfoConfig {
    OverlayItem position;
    char lines[4][64];
    char reserved284[512];
};
static_assert(sizeof(Tulmo_OSDInfoConfig) == 796, "Tulmo_OSDInfoConfig");
static_assert(offsetof(Tulmo_OSDInfoConfig, position.left) == 8, "Tulmo_OSDInfoConfig");
static_assert(offsetof(Tulmo_OSDInfoConfig, position.top) == 12, "Tulmo_OSDInfoConfig");
static_assert(offsetof(Tulmo_OSDInfoConfig, position.display) == 24, "Tulmo_OSDInfoConfig");
static_assert(offsetof(Tulmo_OSDInfoConfig, position.enable) == 25, "Tulmo_OSDInfoConfig");
static_assert(offsetof(Tulmo_OSDInfoConfig, lines) == 28, "Tulmo_OSDInfoConfig");
static_assert(offsetof(Tulmo_OSDInfoConfig, reserved284) == 284, "Tulmo_OSDInfoConfig");

struct tagTulmo_OSDInfoConfigAll {
    Tulmo_OSDInfoConfig channels[64];
    char reserved50944[4];
};
static_assert(sizeof(tagTulmo_OSDInfoConfigAll) == 50948, "tagTulmo_OSDInfoConfigAll");
static_assert(offsetof(tagTulmo_OSDInfoConfigAll, reserved50944) == 50944, "tagTulmo_OSDInfoConfigAll");

// The selector of a protocol search for remote devices: type 65's extra value, and the command
// number of the device library's search.
enum SearchDeviceProtocol {
    SearchDeviceProtocol_NETIP = 129,
    SearchDeviceProtocol_ONVIF = 65534,
    SearchDeviceProtocol_MAC = 65535,
    SearchDeviceProtocol_All = 65536,
};

// Types 42, 45, 63 to 66, 71 and 22 as the device configuration library fills them: display,
// camera parameters, digital channels, remote searches, channel mode and the Wi-Fi scan. Device
// blocks inside them travel as they are.

// Command 31: the names of the 64 channels.
struct SDK_ChannelNameConfigAll {
    char names[64][64];
};
static_assert(sizeof(SDK_ChannelNameConfigAll) == 4096, "SDK_ChannelNameConfigAll");

// Type 71 field by field (CHANNEL_MODE_CONFIG below holds the same bytes as the library's
// blocks): the channel-mode combinations a hybrid recorder runs. The library saves only the mode
// table and the custom block; it fills the head and the switching rows.
enum { Tulmo_ChannelModes = 32, Tulmo_ChannelModeKinds = 64 };

// Counts of channels per resolution: the network half first, then the analog half.
struct tagTulmo_ChannelModeEntry {
    unsigned char network[32];          // [6] most channels played back at once
    unsigned char analog[32];           // [6] channels played back by default
};
static_assert(sizeof(tagTulmo_ChannelModeEntry) == 64, "tagTulmo_ChannelModeEntry");

struct tagTulmo_ChannelSwitchRow {
    signed char allowed[64];            // [k - 1] = 1: a custom count of k channels is allowed
    int maxDigital;
    int maxAnalog;
    int total;                          // channel tiles the mode uses
};
static_assert(sizeof(tagTulmo_ChannelSwitchRow) == 76, "tagTulmo_ChannelSwitchRow");

struct tagTulmo_ChannelModeFields {
    unsigned char playbackSupported;
    unsigned char firmwareDate;
    unsigned char library[128];
    unsigned char reserved130[2];
    int modeCount;
    tagTulmo_ChannelModeEntry modes[Tulmo_ChannelModes];
    int currentMode;
    unsigned char customOn;
    unsigned char reserved2189[3];
    int customChannels;
    signed char channelKinds[Tulmo_ChannelModeKinds];   // 1 analog, 0 digital
    int switchRowCount;
    tagTulmo_ChannelSwitchRow switchRows[Tulmo_ChannelModes];
};
static_assert(sizeof(tagTulmo_ChannelModeFields) == 4696, "tagTulmo_ChannelModeFields");
static_assert(offsetof(tagTulmo_ChannelModeFields, modeCount) == 132, "tagTulmo_ChannelModeFields");
static_assert(offsetof(tagTulmo_ChannelModeFields, currentMode) == 2184, "tagTulmo_ChannelModeFields");
static_assert(offsetof(tagTulmo_ChannelModeFields, customOn) == 2188, "tagTulmo_ChannelModeFields");
static_assert(offsetof(tagTulmo_ChannelModeFields, customChannels) == 2192, "tagTulmo_ChannelModeFields");
static_assert(offsetof(tagTulmo_ChannelModeFields, channelKinds) == 2196, "tagTulmo_ChannelModeFields");
static_assert(offsetof(tagTulmo_ChannelModeFields, switchRowCount) == 2260, "tagTulmo_ChannelModeFields");
static_assert(offsetof(tagTulmo_ChannelModeFields, switchRows) == 2264, "tagTulmo_ChannelModeFields");

struct OUTPUT_MODE_CONFIG_INFO {
    unsigned char carSupported;        // also: the save writes the vehicle record
    unsigned char osdInfoSupported;
    unsigned char hddRecordSupported;
    unsigned char digitalNamesEditable;
    unsigned char carPlateSupported;
    unsigned char outputRead;          // commands 128 and 127 were read; the save writes 127
    unsigned char ipc;
    unsigned char reserved7;
    int analogChannels;
    int digitalChannels;
    int pictureChannel;                // the channel the picture below is saved for
    int reserved20;
    unsigned char channels[64][360];   // command 30
    SDK_ChannelNameConfigAll channelNames;
    unsigned char command82[16];
    unsigned char command128[324];     // read only
    unsigned char command127[8];
    unsigned char vehicle[24];         // command 109
    unsigned char osdInfo[50948];      // command 139
    int pictureDimensions[2];          // the picture holds their product / 8 bytes
    unsigned char picture[36864];      // command 169, one bit per element; save only
    unsigned char command93[36872];    // save only, cameras
    SDK_NetDigitChnConfig digitalChannelConfigs[64];   // read only
    SDK_NetDecorderChnStatusAll digitalChannelStates;  // command 102, read only
    unsigned char reserved1404704[8816];
};
static_assert(sizeof(OUTPUT_MODE_CONFIG_INFO) == Tulmo_OutputModeSize, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, analogChannels) == Tulmo_OutputModeAnalogCount, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, digitalChannels) == Tulmo_OutputModeDigitalCount, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, pictureChannel) == 16, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, channels) == 24, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, channelNames) == Tulmo_OutputModeChannelNames, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, command82) == 27160, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, command128) == 27176, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, command127) == 27500, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, vehicle) == 27508, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, osdInfo) == 27532, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, pictureDimensions) == 78480, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, picture) == 78488, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, command93) == 115352, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, digitalChannelConfigs) == 152224, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, digitalChannelStates) == 1391008, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, reserved1404704) == 1404704, "OUTPUT_MODE_CONFIG_INFO");
// The overlay page's view of the same record.
static_assert(sizeof(OUTPUT_MODE_CONFIG_INFO::channels) == Tulmo_OutputModeChannelSlots * sizeof(ChannelOverlayBlock), "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, ipc) == Tulmo_OutputModeCamera, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, osdInfoSupported) == Tulmo_OutputModeOsdSupported, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, pictureChannel) == Tulmo_OutputModeOsdBitmapParameter, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, channels) == Tulmo_OutputModeChannelBlocks, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, command82) == Tulmo_OutputModeSettings
              && sizeof(OUTPUT_MODE_CONFIG_INFO::command82) == sizeof(Tulmo_OutputDisplaySettings), "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, command128) == Tulmo_OutputModeResolutions
              && sizeof(OUTPUT_MODE_CONFIG_INFO::command128) == sizeof(Tulmo_OutputResolutionList), "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, command127) == Tulmo_OutputModeResolution
              && sizeof(OUTPUT_MODE_CONFIG_INFO::command127) == sizeof(Tulmo_OutputResolution), "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, osdInfo) == Tulmo_OutputModeOsdInfo
              && sizeof(OUTPUT_MODE_CONFIG_INFO::osdInfo) == sizeof(tagTulmo_OSDInfoConfigAll), "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, pictureDimensions) == Tulmo_OutputModeOsdBitmap, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, command93) == Tulmo_OutputModeTitleBitmap, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, digitalChannelConfigs) == Tulmo_OutputModeDecoders, "OUTPUT_MODE_CONFIG_INFO");
static_assert(offsetof(OUTPUT_MODE_CONFIG_INFO, digitalChannelStates) == Tulmo_OutputModeDecoderStates, "OUTPUT_MODE_CONFIG_INFO");
static_assert(Tulmo_OutputModeClock + sizeof(Tulmo_DeviceClockFormat) <= Tulmo_OutputModeSize, "OUTPUT_MODE_CONFIG_INFO");

// Type 45: camera parameters of every channel, with the device's camera abilities. The library
// fills the flag bytes in front; the page edits only the bound channel's elements.
struct CAMERA_PARAM_INFO {
    unsigned char broadTrendsPresent;
    unsigned char imageStyleSupported;
    unsigned char command217Valid;         // bit 0: the clear-fog elements are present
    unsigned char reserved3;
    unsigned char fisheyeBitratePresent;   // bit 0: the fisheye block is present
    unsigned char humanDetection;          // bit 0: the "Smart alert" day/night mode is offered
    unsigned char softPhotosensitive;      // bit 0: the soft-photosensitive modes are offered
    unsigned char reserved7;
    unsigned char broadTrends[64][264];    // SDK_CameraParamEx of each channel
    unsigned char camera[64][84];          // SDK_CameraParam of each channel
    unsigned char cameraAbility[176];      // SDK_CameraAbility, read only
    unsigned char command217[64][12];      // SDK_ClearFog of each channel
    unsigned char fisheyeBitrate[64];      // SDK_FishEyeParam, one for the device
    unsigned char humanDetect[64][1056];   // byte 0: the channel's human-detection switch
};
static_assert(sizeof(CAMERA_PARAM_INFO) == 90872, "CAMERA_PARAM_INFO");
static_assert(offsetof(CAMERA_PARAM_INFO, broadTrends) == 8, "CAMERA_PARAM_INFO");
static_assert(offsetof(CAMERA_PARAM_INFO, camera) == 16904, "CAMERA_PARAM_INFO");
static_assert(offsetof(CAMERA_PARAM_INFO, cameraAbility) == 22280, "CAMERA_PARAM_INFO");
static_assert(offsetof(CAMERA_PARAM_INFO, command217) == 22456, "CAMERA_PARAM_INFO");
static_assert(offsetof(CAMERA_PARAM_INFO, fisheyeBitrate) == 23224, "CAMERA_PARAM_INFO");
static_assert(offsetof(CAMERA_PARAM_INFO, humanDetect) == 23288, "CAMERA_PARAM_INFO");

// Type 63, read and saved whole. Bytes 0 to 11 and PriorityLevels describe the recorder.
struct DIGIT_CHANNEL_CONFIG_INFO {
    unsigned char TimeSyncShielded;          // bit 0
    unsigned char DecodeTimeZoneSupported;   // bit 0: TimeMode is meaningful
    unsigned char TimeModeListValid;         // bit 0: TimeMode was read
    unsigned char DecodePrioritySupported;   // bit 0: PriorityLevels and DecodePriority were read
    int DigitalChannelCount;   // on a save, -1 writes channel 0's entry to every digital channel
    int LocalChannelCount;
    unsigned int PriorityLevels[7];          // command 151
    unsigned int DecodePriority[Tulmo_DigitalChannelBlocks];   // command 152
    tagTulmo_NetDecorderConfigAll_V3 ChannelConfigs[Tulmo_DigitalChannelBlocks];
    int TimeMode[Tulmo_DigitalChannelBlocks];   // command 168: 0 off, 1 UTC date, 2 local, 3 zone time
};
static_assert(sizeof(DIGIT_CHANNEL_CONFIG_INFO) == 1239336, "DIGIT_CHANNEL_CONFIG_INFO");
static_assert(offsetof(DIGIT_CHANNEL_CONFIG_INFO, DigitalChannelCount) == 4, "DIGIT_CHANNEL_CONFIG_INFO");
static_assert(offsetof(DIGIT_CHANNEL_CONFIG_INFO, LocalChannelCount) == 8, "DIGIT_CHANNEL_CONFIG_INFO");
static_assert(offsetof(DIGIT_CHANNEL_CONFIG_INFO, PriorityLevels) == 12, "DIGIT_CHANNEL_CONFIG_INFO");
static_assert(offsetof(DIGIT_CHANNEL_CONFIG_INFO, DecodePriority) == 40, "DIGIT_CHANNEL_CONFIG_INFO");
static_assert(offsetof(DIGIT_CHANNEL_CONFIG_INFO, ChannelConfigs) == 296, "DIGIT_CHANNEL_CONFIG_INFO");
static_assert(offsetof(DIGIT_CHANNEL_CONFIG_INFO, TimeMode) == 1239080, "DIGIT_CHANNEL_CONFIG_INFO");

// An IPv4 address in 4 bytes, first octet first.
struct Tulmo_IPAddress {
    unsigned char c[4];
};
static_assert(sizeof(Tulmo_IPAddress) == 4, "Tulmo_IPAddress");

// The network record of one device (command 20).
struct tagTulmo_NetworkCommon {
    char Name[64];
    Tulmo_IPAddress Address;
    Tulmo_IPAddress Mask;
    Tulmo_IPAddress Gateway;
    int HttpPort;
    int TcpPort;
    int HttpsPort;
    int ExtraPort;
    int ExtraValue;
    int DeviceProtocol;                // 0 private, 1 ONVIF, 2 by MAC, 128 ONVIF
    int reserved100;
    int TransferPolicy;
    unsigned char EnableHSD;           // bit 0
    char Mac[32];
    unsigned char reserved141[3];
};
static_assert(sizeof(tagTulmo_NetworkCommon) == 144, "tagTulmo_NetworkCommon");
static_assert(offsetof(tagTulmo_NetworkCommon, Address) == 64, "tagTulmo_NetworkCommon");
static_assert(offsetof(tagTulmo_NetworkCommon, Gateway) == 72, "tagTulmo_NetworkCommon");
static_assert(offsetof(tagTulmo_NetworkCommon, HttpPort) == 76, "tagTulmo_NetworkCommon");
static_assert(offsetof(tagTulmo_NetworkCommon, TcpPort) == 80, "tagTulmo_NetworkCommon");
static_assert(offsetof(tagTulmo_NetworkCommon, DeviceProtocol) == 96, "tagTulmo_NetworkCommon");
static_assert(offsetof(tagTulmo_NetworkCommon, TransferPolicy) == 104, "tagTulmo_NetworkCommon");
static_assert(offsetof(tagTulmo_NetworkCommon, EnableHSD) == 108, "tagTulmo_NetworkCommon");
static_assert(offsetof(tagTulmo_NetworkCommon, Mac) == 109, "tagTulmo_NetworkCommon");

// Type 64, asked for the whole device.
struct DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO {
    char DeviceText[64];               // the recorder's software version
    unsigned char SupportOnvifClient;  // bit 0 of each flag
    unsigned char SupportProtocolMac;
    unsigned char SupportProtocolNat;
    unsigned char SupportLocalSearch;  // set: the protocol search; clear: the per-channel search
    unsigned char SupportSetIP;
    unsigned char SupportNVR;
    unsigned char reserved70[2];
    tagTulmo_NetworkCommon NetCommon;  // the recorder's own
};
static_assert(sizeof(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO) == 216, "DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO");
static_assert(offsetof(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO, SupportOnvifClient) == 64,
              "DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO");
static_assert(offsetof(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO, SupportNVR) == 69, "DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO");
static_assert(offsetof(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO, NetCommon) == 72, "DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO");

// Answers of the searches for remote devices, and a found device's new address.
enum { Tulmo_ChannelSearchRecords = 500, Tulmo_DeviceListEntries = 256 };

// Type 65 of a channel: 500 network records, unused ones zero.
struct SDK_CONFIG_NET_COMMON {
    tagTulmo_NetworkCommon devices[Tulmo_ChannelSearchRecords];
};
static_assert(sizeof(SDK_CONFIG_NET_COMMON) == 72000, "SDK_CONFIG_NET_COMMON");

// One entry of the recorder's device list.
struct tagTulmo_NetworkCommon_V2 {
    char Name[64];
    Tulmo_IPAddress Address;
    Tulmo_IPAddress Mask;
    Tulmo_IPAddress Gateway;
    unsigned char reserved76[160];
    int HttpPort;                      // these eight as tagTulmo_NetworkCommon's at 76..104
    int TcpPort;
    int HttpsPort;
    int ExtraPort;
    int ExtraValue;
    int DeviceProtocol;
    int reserved260;
    int TransferPolicy;
    unsigned char EnableHSD;
    char Mac[32];
    char SerialNumber[263];
};
static_assert(sizeof(tagTulmo_NetworkCommon_V2) == 564, "tagTulmo_NetworkCommon_V2");
static_assert(offsetof(tagTulmo_NetworkCommon_V2, HttpPort) == 236, "tagTulmo_NetworkCommon_V2");
static_assert(offsetof(tagTulmo_NetworkCommon_V2, TransferPolicy) == 264, "tagTulmo_NetworkCommon_V2");
static_assert(offsetof(tagTulmo_NetworkCommon_V2, EnableHSD) == 268, "tagTulmo_NetworkCommon_V2");
static_assert(offsetof(tagTulmo_NetworkCommon_V2, Mac) == 269, "tagTulmo_NetworkCommon_V2");
static_assert(offsetof(tagTulmo_NetworkCommon_V2, SerialNumber) == 301, "tagTulmo_NetworkCommon_V2");

// Type 65 with a protocol selector in the read's extra.
struct SDK_NetDevList {
    int Count;                         // valid entries, at most 256
    tagTulmo_NetworkCommon_V2 List[Tulmo_DeviceListEntries];
};
static_assert(sizeof(SDK_NetDevList) == 144388, "SDK_NetDevList");
static_assert(offsetof(SDK_NetDevList, List) == 4, "SDK_NetDevList");

// Type 66: a new address, mask and gateway for a device the recorder reaches.
struct SDK_IPSetCfg {
    int Channel;
    int DevType;
    tagTulmo_NetworkCommon NetCommon;
    char UserName[32];                 // a name of 32 bytes has no terminator
    char Password[32];                 // plain, or Base64 text
    int PasswordForm;                  // 1 plain, 2 Base64
};
static_assert(sizeof(SDK_IPSetCfg) == 220, "SDK_IPSetCfg");
static_assert(offsetof(SDK_IPSetCfg, NetCommon) == 8, "SDK_IPSetCfg");
static_assert(offsetof(SDK_IPSetCfg, UserName) == 152, "SDK_IPSetCfg");
static_assert(offsetof(SDK_IPSetCfg, Password) == 184, "SDK_IPSetCfg");
static_assert(offsetof(SDK_IPSetCfg, PasswordForm) == 216, "SDK_IPSetCfg");

struct CHANNEL_MODE_CONFIG {
    unsigned char playbackMaxNumShown;
    unsigned char buildDateNew;        // firmware from 2014-07-30 (1393-05-09 Solar Hijri) on
    unsigned char command179[128];
    unsigned char reserved130[2];
    unsigned char modes[2056];         // command 103
    unsigned char command334[72];
    unsigned char command335[2436];    // read only
};
static_assert(sizeof(CHANNEL_MODE_CONFIG) == 4696, "CHANNEL_MODE_CONFIG");
static_assert(offsetof(CHANNEL_MODE_CONFIG, command179) == 2, "CHANNEL_MODE_CONFIG");
static_assert(offsetof(CHANNEL_MODE_CONFIG, modes) == 132, "CHANNEL_MODE_CONFIG");
static_assert(offsetof(CHANNEL_MODE_CONFIG, command334) == 2188, "CHANNEL_MODE_CONFIG");
static_assert(offsetof(CHANNEL_MODE_CONFIG, command335) == 2260, "CHANNEL_MODE_CONFIG");

// The count may say more than the 32 entries hold.
struct SDK_NetWifiDeviceAll {
    int count;
    WIFI_AP_INFO networks[32];
};
static_assert(sizeof(SDK_NetWifiDeviceAll) == 4484, "SDK_NetWifiDeviceAll");

// The elements of CAMERA_PARAM_INFO, laid over its blocks. Switches are 0 off, 1 on.
struct SDK_CameraParamEx {
    unsigned int wideDynamicLevel;     // 0..100
    int wideDynamic;
    int videoProfile;                  // 0..2
    unsigned char reserved12[20];
    int orientationMode;               // 0 normal, 1 corridor 1, 2 reflection, 3 corridor 2
    int reserved36;
    int noRedFaceExposure;
    int reserved44;
    int softPhotoLevel;
    unsigned char reserved52[212];
};
static_assert(sizeof(SDK_CameraParamEx) == sizeof(CAMERA_PARAM_INFO::broadTrends[0]), "SDK_CameraParamEx");
static_assert(offsetof(SDK_CameraParamEx, orientationMode) == 32, "SDK_CameraParamEx");
static_assert(offsetof(SDK_CameraParamEx, noRedFaceExposure) == 40, "SDK_CameraParamEx");
static_assert(offsetof(SDK_CameraParamEx, softPhotoLevel) == 48, "SDK_CameraParamEx");

struct SDK_CameraParam {
    int sceneMode;                     // 0 auto, 1 indoor, 2 outdoor
    int dayNightMode;                  // Tulmo_DayNight_*
    unsigned int aeReference;          // 0..100
    int autoIris;
    int backlight;
    int exposureMode;                  // 0 automatic, k the k-th shutter time, longest first
    int exposureLower;                 // microseconds
    int exposureUpper;
    unsigned int agcUpper;             // 0..100
    int agc;
    int flip;
    int mirror;
    int antiFlicker;
    int slowShutter;                   // 0, 2, 4, 6: none, low, middle, strong
    int irCut;                         // 0 sync switch, 1 auto switch
    int dncThreshold;                  // 10..50
    int aeSensitivity;                 // 1..10
    int dayLevel;                      // 0..5
    int nightLevel;                    // 0..5
    int irSwap;
    int reserved80;
};
static_assert(sizeof(SDK_CameraParam) == sizeof(CAMERA_PARAM_INFO::camera[0]), "SDK_CameraParam");
static_assert(offsetof(SDK_CameraParam, exposureLower) == 24, "SDK_CameraParam");
static_assert(offsetof(SDK_CameraParam, agcUpper) == 32, "SDK_CameraParam");
static_assert(offsetof(SDK_CameraParam, slowShutter) == 52, "SDK_CameraParam");
static_assert(offsetof(SDK_CameraParam, irSwap) == 76, "SDK_CameraParam");

enum tagTulmo_DayNightMode {
    Tulmo_DayNight_StarlightInfrared = 0,
    Tulmo_DayNight_WhiteFullColour = 1,
    Tulmo_DayNight_BlackWhite = 2,
    Tulmo_DayNight_SmartAlert = 3,
    Tulmo_DayNight_VariableLight = 4,
    Tulmo_DayNight_IntelligentInfrared = 5,
    Tulmo_DayNight_PlateDetect = 6,
};

struct SDK_CameraAbility {
    int shutterCount;
    unsigned int shutterTimes[35];     // microseconds; the count never reaches past them
    unsigned char reserved144[2];
    unsigned char noRedFaceExposure;   // non-zero: the setting exists
    unsigned char reserved147[29];
};
static_assert(sizeof(SDK_CameraAbility) == sizeof(CAMERA_PARAM_INFO::cameraAbility), "SDK_CameraAbility");
static_assert(offsetof(SDK_CameraAbility, noRedFaceExposure) == 146, "SDK_CameraAbility");

struct SDK_ClearFog {
    unsigned char enable;              // bit 0
    unsigned char reserved1[3];
    int level;
    int reserved8;
};
static_assert(sizeof(SDK_ClearFog) == sizeof(CAMERA_PARAM_INFO::command217[0]), "SDK_ClearFog");
static_assert(offsetof(SDK_ClearFog, level) == 4, "SDK_ClearFog");

struct SDK_FishEyeParam {
    int mount;                         // 0 ceiling, 1 table, 2 wall
    int scene;
    unsigned char reserved8[56];
};
static_assert(sizeof(SDK_FishEyeParam) == sizeof(CAMERA_PARAM_INFO::fisheyeBitrate), "SDK_FishEyeParam");

// Type 340: where a device keeps its own log; only bit 0 of each byte counts.
struct Tulmo_LogStorage {
    unsigned char memory;              // bit 0: kept in memory
    unsigned char flash;               // bit 0: kept in flash as well
};
static_assert(sizeof(Tulmo_LogStorage) == 2, "Tulmo_LogStorage");

// ---- Platform and server access records (types 3, 4, 24, 26 to 29, 31 and 188), device-wide.

// Type 3: registration with a DAS server.
struct NET_DAS_CONFIG_INFO {
    unsigned char enable;              // bit 0
    char serverAddress[67];            // a save writes its first 64 bytes only
    int serverPort;
    char userName[64];
    char password[64];
    char serialNo[64];
};
static_assert(sizeof(NET_DAS_CONFIG_INFO) == 264, "NET_DAS_CONFIG_INFO");
static_assert(offsetof(NET_DAS_CONFIG_INFO, serverPort) == 68, "NET_DAS_CONFIG_INFO");
static_assert(offsetof(NET_DAS_CONFIG_INFO, password) == 136, "NET_DAS_CONFIG_INFO");
static_assert(offsetof(NET_DAS_CONFIG_INFO, serialNo) == 200, "NET_DAS_CONFIG_INFO");

// Type 4: the cloud service.
struct NET_CLOUD_CONFIG_INFO {
    unsigned char enable;              // bit 0
    unsigned char reserved1[3];
    int mtu;
    unsigned char reserved8[76];
};
static_assert(sizeof(NET_CLOUD_CONFIG_INFO) == 84, "NET_CLOUD_CONFIG_INFO");
static_assert(offsetof(NET_CLOUD_CONFIG_INFO, mtu) == 4, "NET_CLOUD_CONFIG_INFO");

// Type 24: the PMS service; type 25 (four zero bytes, save only) clears its subscriber count.
struct NET_PMS_CONFIG_INFO {
    unsigned char reserved0[4];
    unsigned char enable;              // bit 0
    char serverAddress[67];            // Latin-1
    int serverPort;
    char boxId[152];                   // Latin-1
    int subscribers;
};
static_assert(sizeof(NET_PMS_CONFIG_INFO) == 232, "NET_PMS_CONFIG_INFO");
static_assert(offsetof(NET_PMS_CONFIG_INFO, enable) == 4, "NET_PMS_CONFIG_INFO");
static_assert(offsetof(NET_PMS_CONFIG_INFO, serverPort) == 72, "NET_PMS_CONFIG_INFO");
static_assert(offsetof(NET_PMS_CONFIG_INFO, boxId) == 76, "NET_PMS_CONFIG_INFO");
static_assert(offsetof(NET_PMS_CONFIG_INFO, subscribers) == 228, "NET_PMS_CONFIG_INFO");

// Types 26 and 27 share their first 49 bytes: the switch and three phone numbers.
struct NET_PHONE_CONFIG_INFO {
    unsigned char enable;              // bit 0
    char phoneNumbers[3][16];          // a full number has no terminator
    unsigned char reserved49[3];
    int sendTimes;
};
static_assert(sizeof(NET_PHONE_CONFIG_INFO) == 56, "NET_PHONE_CONFIG_INFO");
static_assert(offsetof(NET_PHONE_CONFIG_INFO, sendTimes) == 52, "NET_PHONE_CONFIG_INFO");

struct NET_PHONE_MMS_CONFIG_INFO {
    unsigned char enable;              // bit 0
    char phoneNumbers[3][16];
    char gatewayDomain[43];
    int gatewayPort;
    char mmscDomain[40];
    int mmscPort;
};
static_assert(sizeof(NET_PHONE_MMS_CONFIG_INFO) == 140, "NET_PHONE_MMS_CONFIG_INFO");
static_assert(offsetof(NET_PHONE_MMS_CONFIG_INFO, gatewayDomain) == 49, "NET_PHONE_MMS_CONFIG_INFO");
static_assert(offsetof(NET_PHONE_MMS_CONFIG_INFO, gatewayPort) == 92, "NET_PHONE_MMS_CONFIG_INFO");
static_assert(offsetof(NET_PHONE_MMS_CONFIG_INFO, mmscDomain) == 96, "NET_PHONE_MMS_CONFIG_INFO");
static_assert(offsetof(NET_PHONE_MMS_CONFIG_INFO, mmscPort) == 136, "NET_PHONE_MMS_CONFIG_INFO");

// Type 28: registration with a domain server.
struct NET_DOMAIN_SERVER_CONFIG_INFO {
    unsigned char enable;              // bit 0
    unsigned char reserved1[7];
    char serverName[64];
    int serverPort;
    char userName[64];
    char password[64];
    unsigned char reserved204[24];
};
static_assert(sizeof(NET_DOMAIN_SERVER_CONFIG_INFO) == 228, "NET_DOMAIN_SERVER_CONFIG_INFO");
static_assert(offsetof(NET_DOMAIN_SERVER_CONFIG_INFO, serverName) == 8, "NET_DOMAIN_SERVER_CONFIG_INFO");
static_assert(offsetof(NET_DOMAIN_SERVER_CONFIG_INFO, serverPort) == 72, "NET_DOMAIN_SERVER_CONFIG_INFO");
static_assert(offsetof(NET_DOMAIN_SERVER_CONFIG_INFO, password) == 140, "NET_DOMAIN_SERVER_CONFIG_INFO");

// Type 29: the God Eye servers.
struct NET_GODEYE_CONFIG_INFO {
    unsigned char enable;              // bit 0
    char mainAddress[67];
    int mainPort;
    char extraAddress[64];
    int extraPort;
};
static_assert(sizeof(NET_GODEYE_CONFIG_INFO) == 140, "NET_GODEYE_CONFIG_INFO");
static_assert(offsetof(NET_GODEYE_CONFIG_INFO, mainPort) == 68, "NET_GODEYE_CONFIG_INFO");
static_assert(offsetof(NET_GODEYE_CONFIG_INFO, extraAddress) == 72, "NET_GODEYE_CONFIG_INFO");
static_assert(offsetof(NET_GODEYE_CONFIG_INFO, extraPort) == 136, "NET_GODEYE_CONFIG_INFO");

// Type 31: access to a platform through its SDK.
struct LOCAL_SDK_PLATFORM_CONFIG_INFO {
    int enable;                        // 0 or 1
    int isp;                           // 0 auto .. 5 user
    char netService[32];
    char id[32];
    char userName[32];
    char password[32];
    unsigned int serverIp;             // first octet at the lowest address
    int serverPort;
};
static_assert(sizeof(LOCAL_SDK_PLATFORM_CONFIG_INFO) == 144, "LOCAL_SDK_PLATFORM_CONFIG_INFO");
static_assert(offsetof(LOCAL_SDK_PLATFORM_CONFIG_INFO, netService) == 8, "LOCAL_SDK_PLATFORM_CONFIG_INFO");
static_assert(offsetof(LOCAL_SDK_PLATFORM_CONFIG_INFO, password) == 104, "LOCAL_SDK_PLATFORM_CONFIG_INFO");
static_assert(offsetof(LOCAL_SDK_PLATFORM_CONFIG_INFO, serverIp) == 136, "LOCAL_SDK_PLATFORM_CONFIG_INFO");

// Type 188: a serial port carried to a server on the network.
struct NET_SERIAL_TRANS_CONFIG_INFO {
    unsigned char enable;              // bit 0
    unsigned char reserved1[3];
    int serialKind;                    // 0 RS485, 1 RS232
    int transport;                     // 0 TCP, 1 UDP
    char serverName[64];               // a full name has no terminator
    int hostPort;
    unsigned char reserved80[4];
};
static_assert(sizeof(NET_SERIAL_TRANS_CONFIG_INFO) == 84, "NET_SERIAL_TRANS_CONFIG_INFO");
static_assert(offsetof(NET_SERIAL_TRANS_CONFIG_INFO, serverName) == 12, "NET_SERIAL_TRANS_CONFIG_INFO");
static_assert(offsetof(NET_SERIAL_TRANS_CONFIG_INFO, hostPort) == 76, "NET_SERIAL_TRANS_CONFIG_INFO");

// Type 33: the VPN account and its server, by name and port or by address as the device says.
struct NET_VPN_CONFIG_INFO {
    unsigned char nameMode;            // bit 0: the server goes by name and port; set by the device
    unsigned char reserved1[3];
    unsigned char enable;              // bit 0
    unsigned char reserved5[3];
    unsigned int address;              // first octet at the lowest address
    char userName[64];
    char password[64];
    unsigned int secondAddress;        // first octet at the lowest address
    char serverName[64];
    int serverPort;
};
static_assert(sizeof(NET_VPN_CONFIG_INFO) == 212, "NET_VPN_CONFIG_INFO");
static_assert(offsetof(NET_VPN_CONFIG_INFO, address) == 8, "NET_VPN_CONFIG_INFO");
static_assert(offsetof(NET_VPN_CONFIG_INFO, secondAddress) == 140, "NET_VPN_CONFIG_INFO");
static_assert(offsetof(NET_VPN_CONFIG_INFO, serverPort) == 208, "NET_VPN_CONFIG_INFO");

// Type 30: the network keyboard, with the protocol names the device offers.
struct NET_KEYBOARD_CONFIG_INFO {
    unsigned char enable;              // bit 0
    char transferProtocol[7];          // one of the transfer names
    int port;
    char keyboardProtocol[32];         // one of the keyboard names
    int address;
    int transferCount;                 // names in use; the client takes at most 32
    char transferNames[32][32];        // a full name has no terminator
    int keyboardCount;
    char keyboardNames[32][32];
};
static_assert(sizeof(NET_KEYBOARD_CONFIG_INFO) == 2104, "NET_KEYBOARD_CONFIG_INFO");
static_assert(offsetof(NET_KEYBOARD_CONFIG_INFO, port) == 8, "NET_KEYBOARD_CONFIG_INFO");
static_assert(offsetof(NET_KEYBOARD_CONFIG_INFO, address) == 44, "NET_KEYBOARD_CONFIG_INFO");
static_assert(offsetof(NET_KEYBOARD_CONFIG_INFO, transferNames) == 52, "NET_KEYBOARD_CONFIG_INFO");
static_assert(offsetof(NET_KEYBOARD_CONFIG_INFO, keyboardCount) == 1076, "NET_KEYBOARD_CONFIG_INFO");
static_assert(offsetof(NET_KEYBOARD_CONFIG_INFO, keyboardNames) == 1080, "NET_KEYBOARD_CONFIG_INFO");

// Type 32: registration with a GB/T 28181 platform, and the platform numbers and alarm levels of
// every channel and alarm input; the record holds 64 of each whatever the device has.
struct SPVMN_CONFIG_INFO {
    unsigned char enable;              // bit 0
    char serverAddress[64];
    unsigned char reserved65;
    unsigned short serverPort;
    unsigned short localPort;
    char serverNumber[64];
    char serverDomain[64];
    char deviceNumber[64];
    char password[64];                 // the device needs it as typed
    unsigned char reserved326[2];
    int heartbeat;
    int validity;
    char channelNumbers[64][64];       // entry i: channel i + 1; a full number has no terminator
    int channelLevels[64];
    char alarmNumbers[64][64];         // entry j: alarm input j + 1
    int alarmLevels[64];
    unsigned char reserved9040[24];
};
static_assert(sizeof(SPVMN_CONFIG_INFO) == 9064, "SPVMN_CONFIG_INFO");
static_assert(offsetof(SPVMN_CONFIG_INFO, serverPort) == 66, "SPVMN_CONFIG_INFO");
static_assert(offsetof(SPVMN_CONFIG_INFO, localPort) == 68, "SPVMN_CONFIG_INFO");
static_assert(offsetof(SPVMN_CONFIG_INFO, serverNumber) == 70, "SPVMN_CONFIG_INFO");
static_assert(offsetof(SPVMN_CONFIG_INFO, serverDomain) == 134, "SPVMN_CONFIG_INFO");
static_assert(offsetof(SPVMN_CONFIG_INFO, deviceNumber) == 198, "SPVMN_CONFIG_INFO");
static_assert(offsetof(SPVMN_CONFIG_INFO, password) == 262, "SPVMN_CONFIG_INFO");
static_assert(offsetof(SPVMN_CONFIG_INFO, heartbeat) == 328, "SPVMN_CONFIG_INFO");
static_assert(offsetof(SPVMN_CONFIG_INFO, validity) == 332, "SPVMN_CONFIG_INFO");
static_assert(offsetof(SPVMN_CONFIG_INFO, channelNumbers) == 336, "SPVMN_CONFIG_INFO");
static_assert(offsetof(SPVMN_CONFIG_INFO, channelLevels) == 4432, "SPVMN_CONFIG_INFO");
static_assert(offsetof(SPVMN_CONFIG_INFO, alarmNumbers) == 4688, "SPVMN_CONFIG_INFO");
static_assert(offsetof(SPVMN_CONFIG_INFO, alarmLevels) == 8784, "SPVMN_CONFIG_INFO");
static_assert(offsetof(SPVMN_CONFIG_INFO, reserved9040) == 9040, "SPVMN_CONFIG_INFO");
