#pragma once
// The records exchanged with TulmoClient, byte for byte: little-endian, 64-bit long, fields in
// the order and at the offsets the callers rely on. Every size and named offset is checked below.
#include <cstddef>
#include <cstring>
#include <list>
#include <string>

// A client right, bit n of a user's rights word.
enum tagTulmo_UserRight {
    Tulmo_Right_Monitor = 0,
    Tulmo_Right_Playback = 1,
    Tulmo_Right_PTZ = 2,
    Tulmo_Right_DeviceConfig = 3,
    Tulmo_Right_DeviceManger = 4,
    Tulmo_Right_ClientLog = 5,
    Tulmo_Right_AlarmConfig = 6,
    Tulmo_Right_Emap = 7,
    Tulmo_Right_ClientConfig = 8,
    Tulmo_Right_Record = 9,
};
typedef tagTulmo_UserRight Tulmo_UserRight;

enum tagTulmo_SearchDeviceType {
    Tulmo_Search_IPv4 = 0,
    Tulmo_Search_IPv6 = 1,
};
typedef tagTulmo_SearchDeviceType Tulmo_SearchDeviceType;

// A device known to the client (defaults: Tulmo_DefaultDeviceInfo).
struct Tulmo_DeviceInfo {
    long deviceId;
    long groupId;
    char name[64];
    char address[64];      // IPv4, IPv6 or host name
    char user[64];
    char password[64];
    char mac[32];          // empty for devices added by hand
    char serial[64];       // serial number or cloud identifier
    int port;
    int analogChannels;
    int digitalChannels;
    int alarmInputs;
    int alarmOutputs;
    int reserved388;
    int loginType;         // 0 IP or domain, 2 cloud identifier, 4 UUID, 5 IPv6, 6 domain
    int reserved396;
    long online;           // above 0: logged in
    int deviceType;        // 0 DVR, 1 NVR, 2 IP camera, 3 decoder
    int vendor;
    int reserved416;
    char reserved420[28];
    struct Tulmo_OemDeviceStatusInfo *oemStatus; // owned by TulmoClient, lives until UnInit
    char text456[64];
    int reserved520;       // 1 in a default record
    int reserved524;
};
static_assert(sizeof(Tulmo_DeviceInfo) == 528, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, groupId) == 8, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, name) == 16, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, address) == 80, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, user) == 144, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, password) == 208, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, mac) == 272, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, serial) == 304, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, port) == 368, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, analogChannels) == 372, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, digitalChannels) == 376, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, alarmInputs) == 380, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, alarmOutputs) == 384, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, loginType) == 392, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, online) == 400, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, deviceType) == 408, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, vendor) == 412, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, oemStatus) == 448, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, text456) == 456, "Tulmo_DeviceInfo");
static_assert(offsetof(Tulmo_DeviceInfo, reserved520) == 520, "Tulmo_DeviceInfo");

// The status record a device record points to; filled by GetOemDeviceStatusInfo.
struct Tulmo_OemDeviceStatusInfo {
    int connections;
    char reserved4[164];
    char version[64];      // firmware version text
};
static_assert(sizeof(Tulmo_OemDeviceStatusInfo) == 232, "Tulmo_OemDeviceStatusInfo");
static_assert(offsetof(Tulmo_OemDeviceStatusInfo, version) == 168, "Tulmo_OemDeviceStatusInfo");

// One device found by the network search (defaults: Tulmo_DefaultLanDeviceInfo).
struct Tulmo_LanDeviceInfo {
    char name[64];
    char ip[16];
    char netmask[16];
    char gateway[16];
    char serial[64];       // serial number or cloud identifier
    char mac[32];          // the second identifier: serial "_" mac is the search key
    int tcpPort;
    int reserved212;
    int httpPort;
    char reserved220[24];
    int vendor;
    int deviceType;
    int reserved252;
    char ipv6Netmask[32];
    char ipv6Address[64];
    char ipv6Gateway[64];
    char reserved416[8];
};
static_assert(sizeof(Tulmo_LanDeviceInfo) == 424, "Tulmo_LanDeviceInfo");
static_assert(offsetof(Tulmo_LanDeviceInfo, ip) == 64, "Tulmo_LanDeviceInfo");
static_assert(offsetof(Tulmo_LanDeviceInfo, netmask) == 80, "Tulmo_LanDeviceInfo");
static_assert(offsetof(Tulmo_LanDeviceInfo, gateway) == 96, "Tulmo_LanDeviceInfo");
static_assert(offsetof(Tulmo_LanDeviceInfo, serial) == 112, "Tulmo_LanDeviceInfo");
static_assert(offsetof(Tulmo_LanDeviceInfo, mac) == 176, "Tulmo_LanDeviceInfo");
static_assert(offsetof(Tulmo_LanDeviceInfo, tcpPort) == 208, "Tulmo_LanDeviceInfo");
static_assert(offsetof(Tulmo_LanDeviceInfo, httpPort) == 216, "Tulmo_LanDeviceInfo");
static_assert(offsetof(Tulmo_LanDeviceInfo, vendor) == 244, "Tulmo_LanDeviceInfo");
static_assert(offsetof(Tulmo_LanDeviceInfo, deviceType) == 248, "Tulmo_LanDeviceInfo");
static_assert(offsetof(Tulmo_LanDeviceInfo, ipv6Netmask) == 256, "Tulmo_LanDeviceInfo");
static_assert(offsetof(Tulmo_LanDeviceInfo, ipv6Address) == 288, "Tulmo_LanDeviceInfo");
static_assert(offsetof(Tulmo_LanDeviceInfo, ipv6Gateway) == 352, "Tulmo_LanDeviceInfo");

// The address change of ModifyDeviceIP: the search record with the new settings, then the login.
struct Tulmo_ModifyIPInfo {
    Tulmo_LanDeviceInfo device; // its first text field carries the user name
    char user[64];
    char password[64];
    char mac[32];          // from the automatic-address answer, empty without one
    int reserved584;
};
static_assert(sizeof(Tulmo_ModifyIPInfo) == 588, "Tulmo_ModifyIPInfo");
static_assert(offsetof(Tulmo_ModifyIPInfo, user) == 424, "Tulmo_ModifyIPInfo");
static_assert(offsetof(Tulmo_ModifyIPInfo, password) == 488, "Tulmo_ModifyIPInfo");
static_assert(offsetof(Tulmo_ModifyIPInfo, mac) == 552, "Tulmo_ModifyIPInfo");

struct Tulmo_DeviceGroupInfo {
    long groupId;          // 0 is the default group
    char name[64];
};
static_assert(sizeof(Tulmo_DeviceGroupInfo) == 72, "Tulmo_DeviceGroupInfo");
static_assert(offsetof(Tulmo_DeviceGroupInfo, name) == 8, "Tulmo_DeviceGroupInfo");

// One log entry: client operations and alarms, and the rows of a device's own log.
struct tagTulmo_LogInfo {
    int logType;           // 0 operation, 1 alarm
    int subType;
    int year;
    int month;
    int day;
    int reserved20;
    int hour;
    int minute;
    int second;
    int reserved36;
    long deviceId;         // -1: no device
    int channel;           // -1: no channel
    char deviceName[64];
    int deviceNumber;
    char text[256];
    int status;            // alarm status
    int reserved380;
};
typedef tagTulmo_LogInfo Tulmo_LogInfo;
static_assert(sizeof(Tulmo_LogInfo) == 384, "Tulmo_LogInfo");
static_assert(offsetof(Tulmo_LogInfo, subType) == 4, "Tulmo_LogInfo");
static_assert(offsetof(Tulmo_LogInfo, year) == 8, "Tulmo_LogInfo");
static_assert(offsetof(Tulmo_LogInfo, hour) == 24, "Tulmo_LogInfo");
static_assert(offsetof(Tulmo_LogInfo, second) == 32, "Tulmo_LogInfo");
static_assert(offsetof(Tulmo_LogInfo, deviceId) == 40, "Tulmo_LogInfo");
static_assert(offsetof(Tulmo_LogInfo, channel) == 48, "Tulmo_LogInfo");
static_assert(offsetof(Tulmo_LogInfo, deviceName) == 52, "Tulmo_LogInfo");
static_assert(offsetof(Tulmo_LogInfo, deviceNumber) == 116, "Tulmo_LogInfo");
static_assert(offsetof(Tulmo_LogInfo, text) == 120, "Tulmo_LogInfo");
static_assert(offsetof(Tulmo_LogInfo, status) == 376, "Tulmo_LogInfo");

// One recording found by a search.
struct tagTulmo_RecordInfo {
    long deviceId;
    int channel;
    int reserved12;
    int source;            // 1 on a device, 0 in the client's own store
    int reserved20;
    int recordType;        // 0 to 14
    int reserved28;
    int fileSize;          // kilobytes
    int reserved36;
    char fileName[108];
    long beginTime;        // seconds since 1970
    long endTime;
};
typedef tagTulmo_RecordInfo Tulmo_RecordInfo;
static_assert(sizeof(Tulmo_RecordInfo) == 168, "Tulmo_RecordInfo");
static_assert(offsetof(Tulmo_RecordInfo, channel) == 8, "Tulmo_RecordInfo");
static_assert(offsetof(Tulmo_RecordInfo, source) == 16, "Tulmo_RecordInfo");
static_assert(offsetof(Tulmo_RecordInfo, recordType) == 24, "Tulmo_RecordInfo");
static_assert(offsetof(Tulmo_RecordInfo, fileSize) == 32, "Tulmo_RecordInfo");
static_assert(offsetof(Tulmo_RecordInfo, fileName) == 40, "Tulmo_RecordInfo");
static_assert(offsetof(Tulmo_RecordInfo, beginTime) == 152, "Tulmo_RecordInfo");
static_assert(offsetof(Tulmo_RecordInfo, endTime) == 160, "Tulmo_RecordInfo");

// A download-by-time request.
struct tagTulmo_TimeRecordInfo {
    long deviceId;
    int channel;
    int recordType;
    long beginTime;        // seconds since 1970
    long endTime;
    char fileName[108];
    char reserved140[116];
};
typedef tagTulmo_TimeRecordInfo Tulmo_TimeRecordInfo;
static_assert(sizeof(tagTulmo_TimeRecordInfo) == 256, "tagTulmo_TimeRecordInfo");
static_assert(offsetof(tagTulmo_TimeRecordInfo, channel) == 8, "tagTulmo_TimeRecordInfo");
static_assert(offsetof(tagTulmo_TimeRecordInfo, recordType) == 12, "tagTulmo_TimeRecordInfo");
static_assert(offsetof(tagTulmo_TimeRecordInfo, beginTime) == 16, "tagTulmo_TimeRecordInfo");
static_assert(offsetof(tagTulmo_TimeRecordInfo, endTime) == 24, "tagTulmo_TimeRecordInfo");
static_assert(offsetof(tagTulmo_TimeRecordInfo, fileName) == 32, "tagTulmo_TimeRecordInfo");

// One client user (an account of this program).
struct Tulmo_UserInfo {
    long userId;
    char name[64];
    char password[64];     // as the user gave it
    int accountType;       // 0 local, 1 cloud
    int level;             // 0 administrator, other values operators
    int rights;            // bit n: right n of tagTulmo_UserRight
    int reserved148;
};
static_assert(sizeof(Tulmo_UserInfo) == 152, "Tulmo_UserInfo");
static_assert(offsetof(Tulmo_UserInfo, name) == 8, "Tulmo_UserInfo");
static_assert(offsetof(Tulmo_UserInfo, password) == 72, "Tulmo_UserInfo");
static_assert(offsetof(Tulmo_UserInfo, accountType) == 136, "Tulmo_UserInfo");
static_assert(offsetof(Tulmo_UserInfo, level) == 140, "Tulmo_UserInfo");
static_assert(offsetof(Tulmo_UserInfo, rights) == 144, "Tulmo_UserInfo");

struct Tulmo_TourGroupInfo {
    long groupId;          // written sign-extended from an int
    char name[64];
};
static_assert(sizeof(Tulmo_TourGroupInfo) == 72, "Tulmo_TourGroupInfo");
static_assert(offsetof(Tulmo_TourGroupInfo, name) == 8, "Tulmo_TourGroupInfo");

// What one window of a tour project or a view shows.
struct Tulmo_WindowBinding {
    unsigned char bound;   // bit 0: bound
    char reserved1[7];
    long deviceId;
    int channel;
    int stream;            // 0 main, other values sub
};
static_assert(sizeof(Tulmo_WindowBinding) == 24, "Tulmo_WindowBinding");
static_assert(offsetof(Tulmo_WindowBinding, deviceId) == 8, "Tulmo_WindowBinding");
static_assert(offsetof(Tulmo_WindowBinding, channel) == 16, "Tulmo_WindowBinding");
static_assert(offsetof(Tulmo_WindowBinding, stream) == 20, "Tulmo_WindowBinding");

enum { Tulmo_MaxProjectWindows = 64 };

struct tagTulmo_ProjectInfo {
    int projectId;
    int groupId;
    char name[64];
    int stayTime;          // seconds
    int reserved76;
    Tulmo_WindowBinding windows[Tulmo_MaxProjectWindows];
    int windowCount;
    int reserved1620;
};
typedef tagTulmo_ProjectInfo Tulmo_ProjectInfo;
static_assert(sizeof(tagTulmo_ProjectInfo) == 1624, "tagTulmo_ProjectInfo");
static_assert(offsetof(tagTulmo_ProjectInfo, groupId) == 4, "tagTulmo_ProjectInfo");
static_assert(offsetof(tagTulmo_ProjectInfo, name) == 8, "tagTulmo_ProjectInfo");
static_assert(offsetof(tagTulmo_ProjectInfo, stayTime) == 72, "tagTulmo_ProjectInfo");
static_assert(offsetof(tagTulmo_ProjectInfo, windows) == 80, "tagTulmo_ProjectInfo");
static_assert(offsetof(tagTulmo_ProjectInfo, windowCount) == 1616, "tagTulmo_ProjectInfo");

// A saved layout of a live page.
struct tagTulmo_ViewProjectInfo {
    int viewId;
    char name[68];
    int windowCount;
    int reserved76;
    Tulmo_WindowBinding windows[Tulmo_MaxProjectWindows];
};
typedef tagTulmo_ViewProjectInfo Tulmo_ViewProjectInfo;
static_assert(sizeof(tagTulmo_ViewProjectInfo) == 1616, "tagTulmo_ViewProjectInfo");
static_assert(offsetof(tagTulmo_ViewProjectInfo, name) == 4, "tagTulmo_ViewProjectInfo");
static_assert(offsetof(tagTulmo_ViewProjectInfo, windowCount) == 72, "tagTulmo_ViewProjectInfo");
static_assert(offsetof(tagTulmo_ViewProjectInfo, windows) == 80, "tagTulmo_ViewProjectInfo");

// The update check: the client's version in, the newest version out.
struct tagTulmo_AppUpdateInfo {
    char version[32];
    char url[128];
    char notes[1024];
};
typedef tagTulmo_AppUpdateInfo Tulmo_AppUpdateInfo;
static_assert(sizeof(tagTulmo_AppUpdateInfo) == 1184, "tagTulmo_AppUpdateInfo");
static_assert(offsetof(tagTulmo_AppUpdateInfo, url) == 32, "tagTulmo_AppUpdateInfo");
static_assert(offsetof(tagTulmo_AppUpdateInfo, notes) == 160, "tagTulmo_AppUpdateInfo");

// A window's colours, 0..128 with 64 neutral.
struct tagTulmo_ColorInfo {
    int brightness;
    int contrast;
    int saturation;
    int hue;
};
typedef tagTulmo_ColorInfo Tulmo_ColorInfo;
static_assert(sizeof(tagTulmo_ColorInfo) == 16, "tagTulmo_ColorInfo");

// A split request for a decoder output.
struct tagTulmo_SplitControl {
    int window;            // 0: the whole output is split; else the window shown alone
    int split;             // 1, 4, 8, 9, 16, 25, 36 or 64
    char reserved8[8];
};
typedef tagTulmo_SplitControl Tulmo_SplitControl;
static_assert(sizeof(tagTulmo_SplitControl) == 16, "tagTulmo_SplitControl");

// A face a device found in a picture (0..8192 of the picture); travels by pointer only.
struct Tulmo_AIFaceInfo_CV_Face {
    int left;
    int top;
    int right;
    int bottom;
    int confidence;
    int reserved20[3];
};
static_assert(sizeof(Tulmo_AIFaceInfo_CV_Face) == 32, "Tulmo_AIFaceInfo_CV_Face");

// One live window's daily recording span (defaults: Tulmo_DefaultRecordPlanUnit).
struct RecordPlanUnit {
    int window;
    unsigned char enabled;
    unsigned char reserved5;
    unsigned short value6;
    long start;            // seconds after midnight
    long end;
    unsigned char everyDay;
    unsigned char days[7]; // Monday first
};
static_assert(sizeof(RecordPlanUnit) == 32, "RecordPlanUnit");
static_assert(offsetof(RecordPlanUnit, enabled) == 4, "RecordPlanUnit");
static_assert(offsetof(RecordPlanUnit, value6) == 6, "RecordPlanUnit");
static_assert(offsetof(RecordPlanUnit, start) == 8, "RecordPlanUnit");
static_assert(offsetof(RecordPlanUnit, end) == 16, "RecordPlanUnit");
static_assert(offsetof(RecordPlanUnit, everyDay) == 24, "RecordPlanUnit");
static_assert(offsetof(RecordPlanUnit, days) == 25, "RecordPlanUnit");

// The client's recording storage settings; built and destroyed by the caller.
struct RecordSettings {
    int reserveSpace = 5000; // megabytes kept free on each record disk
    int packetTime = 0;      // minutes of video in one file
    bool overwrite = false;  // when full: overwrite the oldest (true) or stop recording
    std::list<std::string> disks; // mount points of the record disks
    ~RecordSettings() { disks.clear(); }
};
static_assert(offsetof(RecordSettings, packetTime) == 4, "RecordSettings");
static_assert(offsetof(RecordSettings, overwrite) == 8, "RecordSettings");
static_assert(offsetof(RecordSettings, disks) == 16, "RecordSettings");

// One channel slot (1 to 36) of the client record plan; an empty slot has device and channel -1.
struct tagTulmo_RecordPlanDevice {
    long slot;
    long deviceId;
    char deviceName[64];
    char address[64];
    int port;
    char serial[64];
    char deviceText[32];
    char user[64];
    char password[64];
    int channel;
    char channelName[64];
    int stream;            // 0 main, 1 sub
    int deviceType;
    int loginType;
    int vendor;
    int value10;
    int value60;
};
typedef tagTulmo_RecordPlanDevice Tulmo_RecordPlanDevice;
static_assert(sizeof(tagTulmo_RecordPlanDevice) == 464, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, deviceId) == 8, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, deviceName) == 16, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, address) == 80, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, port) == 144, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, serial) == 148, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, deviceText) == 212, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, user) == 244, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, password) == 308, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, channel) == 372, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, channelName) == 376, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, stream) == 440, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, deviceType) == 444, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, loginType) == 448, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, vendor) == 452, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, value10) == 456, "tagTulmo_RecordPlanDevice");
static_assert(offsetof(tagTulmo_RecordPlanDevice, value60) == 460, "tagTulmo_RecordPlanDevice");

// The week schedule of one record-plan channel: 7 days, Sunday first, 6 periods each.
struct Tulmo_RecordPeriod {
    int kinds;             // 4 normal, 2 smart alert, 1 alarm recording; 0 unused
    int start;             // seconds after midnight
    int end;
};
struct Tulmo_RecordPlanDay {
    int dayWord;
    Tulmo_RecordPeriod periods[6];
};
struct tagTulmo_RecordPlanTime {
    long deviceId;
    int channel;
    Tulmo_RecordPlanDay days[7];
};
typedef tagTulmo_RecordPlanTime Tulmo_RecordPlanTime;
static_assert(sizeof(Tulmo_RecordPlanDay) == 76, "Tulmo_RecordPlanDay");
static_assert(sizeof(tagTulmo_RecordPlanTime) == 544, "tagTulmo_RecordPlanTime");
static_assert(offsetof(tagTulmo_RecordPlanTime, channel) == 8, "tagTulmo_RecordPlanTime");
static_assert(offsetof(tagTulmo_RecordPlanTime, days) == 12, "tagTulmo_RecordPlanTime");
// Day d's word at 12 + 76 d; period p's kinds, start and end at 16, 20 and 24 + 76 d + 12 p.
static_assert(offsetof(tagTulmo_RecordPlanTime, days[6].dayWord) == 12 + 76 * 6, "tagTulmo_RecordPlanTime");
static_assert(offsetof(tagTulmo_RecordPlanTime, days[1].periods[0].kinds) == 16 + 76, "tagTulmo_RecordPlanTime");
static_assert(offsetof(tagTulmo_RecordPlanTime, days[1].periods[0].start) == 20 + 76, "tagTulmo_RecordPlanTime");
static_assert(offsetof(tagTulmo_RecordPlanTime, days[1].periods[0].end) == 24 + 76, "tagTulmo_RecordPlanTime");
static_assert(offsetof(tagTulmo_RecordPlanTime, days[6].periods[5].end) == 24 + 76 * 6 + 12 * 5, "tagTulmo_RecordPlanTime");

// Buffers of the channel-name and digital-channel status requests.
enum {
    Tulmo_ChannelNameSize = 64,
    Tulmo_ChannelNameBufferSize = 4096,     // 64 names of 64 bytes
    Tulmo_DecoderStatusRecordSize = 214,
    Tulmo_DecoderStatusBufferSize = 13696,  // 64 records of 214 bytes
    Tulmo_DecoderStatusTextOffset = 164,    // "Connected" when the channel has a source
    Tulmo_MaxBufferChannels = 64,
    Tulmo_FolderBufferSize = 512,           // the capture, download and alarm-record folders
};
static_assert(Tulmo_ChannelNameBufferSize == Tulmo_MaxBufferChannels * Tulmo_ChannelNameSize, "names");
static_assert(Tulmo_DecoderStatusBufferSize == Tulmo_MaxBufferChannels * Tulmo_DecoderStatusRecordSize, "status");

// Default fillers: what a caller sets before TulmoClient fills a record.
inline void Tulmo_DefaultDeviceInfo(Tulmo_DeviceInfo *info)
{
    std::memset(info, 0, sizeof(*info));
    std::strcpy(info->user, "admin");
    info->port = 34567;
    info->deviceType = 2;
    info->reserved520 = 1;
}

inline void Tulmo_DefaultLanDeviceInfo(Tulmo_LanDeviceInfo *info)
{
    std::memset(info, 0, sizeof(*info));
    info->tcpPort = 34567;
}

inline void Tulmo_DefaultRecordPlanUnit(RecordPlanUnit *plan)
{
    std::memset(plan, 0, sizeof(*plan));
    plan->value6 = 1;
    plan->end = 86399;
    plan->everyDay = 1;
    std::memset(plan->days, 1, sizeof(plan->days));
}
