// The texts a device log row shows: its type, its sub-type and the remark built from them.
#include "CLogInfoDevice.h"

#include <QCoreApplication>

namespace {

#define T(text) QT_TRANSLATE_NOOP("CLogInfoDevice", text)

// How a sub-type's remark is made from its text and the row's detail text.
enum RemarkForm { Bracketed, Alone, NoRemark };

struct SubType
{
    int code;
    const char *text;
    RemarkForm form;
    const char *detail = nullptr;      // a detail text that is replaced ...
    const char *replacement = nullptr; // ... by this translated text
};

const char *const kTypeTexts[] = {T("SystemManager"),   T("ConfigOperation"), T("StorageManager"), T("AlarmEvent"),
                                  T("RecordOperation"), T("UserManager"),     T("FileAccess")};

const SubType kSystem[] = {
    {0, T("Shut Down"), Bracketed},
    {1, T("Time Changed"), Bracketed, "TimeChanged", T("Check Time")},
    {2, T("Modify Time"), Bracketed},
    {3, T("Recover Time"), Alone},
    {4, T("NTP"), Bracketed, "ServerError", T("Server Error")},
    {5, T("Clear Log"), Bracketed},
    {6, T("Reboot"), NoRemark},
    {7, T("Upgrade"), Bracketed},
    {8, T("Update"), Bracketed},
    {9, T("Set Time"), Bracketed},
    {10, T("Nat Server"), Bracketed},
    {11, T("Save System State"), Bracketed},
};

const SubType kStorage[] = {
    {0, T("Set Driver"), Bracketed}, {1, T("ClearDriver"), Bracketed}, {2, T("Disk Over"), Alone},
    {3, T("Disk Changed"), Bracketed}, {4, T("Disk Error"), Bracketed},
};

const SubType kUser[] = {
    {0, T("Login"), Bracketed},       {1, T("Logout"), Alone},           {2, T("Restore"), Bracketed},
    {3, T("Add User"), Bracketed},    {4, T("Modify User"), Bracketed},  {5, T("Delete User"), Bracketed},
    {6, T("Modify Password"), Bracketed}, {7, T("Add Group"), Bracketed}, {8, T("Delete Group"), Bracketed},
    {9, T("Modify Group"), Bracketed},
};

const SubType kFile[] = {
    {0, T("File Access Error"), Bracketed}, {1, T("File Search"), Bracketed}, {2, T("File Access"), Bracketed},
};

const char *const kRecordKinds[] = {T("Manual Record"), T("Timing Record"), T("Close Record"), T("Unknow")};

// Configuration names a device writes in its log, shown under their own name.
const char *const kConfigNames[] = {
    "NetCommon", "NetDNS", "MotionDetect", "Record", "NetDHCP", "General", "Location", "EncodeStaticParam",
    "EncodeStaticParamV2", "Encode", "NetDDNS", "NetEmail", "NetNTP", "NetPPPoE", "Wifi", "Nat", "RS485", "Param",
    "StorageNotExist", "Snapshot", "RemoteDeviceV3", "Analyze", "Net3G", "AlarmServer", "DecodeParam",
    "Correspondent", "NetAlarm", "PTZAlarmProtocol", "AccountManual", "ExUserMap", "Guide", "TimeZone", "VideoOut",
    "CarPlate", "ParameterEx", "NetAbort", "ParamEx", "FtpAutoUpload", "TranCommData",
};
// These translations exist for the names above, which are looked up by the name itself.
[[maybe_unused]] const char *const kConfigNameTexts[] = {
    T("NetCommon"), T("NetDNS"), T("MotionDetect"), T("Record"), T("NetDHCP"), T("General"), T("Location"),
    T("EncodeStaticParam"), T("EncodeStaticParamV2"), T("Encode"), T("NetDDNS"), T("NetEmail"), T("NetNTP"),
    T("NetPPPoE"), T("Wifi"), T("Nat"), T("RS485"), T("Param"), T("StorageNotExist"), T("Snapshot"),
    T("RemoteDeviceV3"), T("Analyze"), T("Net3G"), T("AlarmServer"), T("DecodeParam"), T("Correspondent"),
    T("NetAlarm"), T("PTZAlarmProtocol"), T("AccountManual"), T("ExUserMap"), T("Guide"), T("TimeZone"),
    T("VideoOut"), T("CarPlate"), T("ParameterEx"), T("NetAbort"), T("ParamEx"), T("FtpAutoUpload"),
    T("TranCommData"),
};

const struct
{
    const char *name;
    const char *display;
} kConfigDisplayNames[] = {
    {"GUISet", T("GUI")},
    {"Play", T("Play Back")},
    {"VideoWidget", T("Video Widget")},
    {"VideoColor", T("Video Color")},
    {"OSDInfo", T("OSD Info")},
    {"BlindDetect", T("Camera Masking")},
    {"LossDetect", T("Loss Detect")},
    {"AlarmOut", T("Alarm Out")},
    {"LocalAlarm", T("Local Alarm")},
    {"ClearDriver", T("Clear Driver")},
    {"NetIPConflict", T("NetIP Conflict")},
    {"StorageLowSpace", T("Storage Low Space")},
    {"StorageFailure", T("Storage Failure")},
};

const char *const kAlarmEvents[] = {T("Event Start"), T("Event Stop"), T("Event Latch")};

// Alarm kinds 0 to 5 belong to a channel.
constexpr int kChannelAlarmKinds = 6;
const char *const kAlarmKinds[] = {
    T("Local Alarm"),     T("Alarm Net"),         T("Alarm Manual"),      T("Motion Detect"), T("Loss Detect"),
    T("Camera Masking"),  T("Video Split"),       T("Storage Failure"),   T("Storage Low Space"),
    T("Net Abort"),       T("Storage Not Exist"), T("IP Conflict"),       T("Video Analyze"), T("Human Detect"),
    T("Face Detection"),
};

#undef T

QString tr(const char *text)
{
    return QCoreApplication::translate("CLogInfoDevice", text);
}

template <size_t N>
const SubType *findSubType(const SubType (&table)[N], int code)
{
    for (const SubType &entry : table) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

QString configDisplayName(const QString &text)
{
    for (const char *name : kConfigNames) {
        if (text == QLatin1String(name))
            return tr(name);
    }
    for (const auto &entry : kConfigDisplayNames) {
        if (text == QLatin1String(entry.name))
            return tr(entry.display);
    }
    return text;
}

} // namespace

void CLogInfoDevice::getStrType(int type, int subType, QString text)
{
    // Rows the tables give no remark keep their own words, never the previous row's.
    m_strSubType.clear();
    m_strRemark = text;
    if (type < 1 || type > int(std::size(kTypeTexts))) {
        m_strType.clear();
        return;
    }
    m_strType = tr(kTypeTexts[type - 1]);

    const SubType *entry = nullptr;
    switch (type) {
    case 1:
        entry = findSubType(kSystem, subType);
        break;
    case 3:
        entry = findSubType(kStorage, subType);
        break;
    case 6:
        entry = findSubType(kUser, subType);
        break;
    case 7:
        entry = findSubType(kFile, subType);
        break;
    case 2:
        if (subType == 0) {
            m_strSubType = tr("Save Config");
            m_strRemark = QLatin1Char('[') + m_strSubType + QLatin1Char(']') + configDisplayName(text);
        }
        return;
    case 4: {
        // The sub-type packs an event and an alarm kind.
        const int event = subType / 15;
        const int kind = subType - 15 * event;
        if (kind < 0 || kind >= int(std::size(kAlarmKinds)))
            return;
        const QString eventText = event >= 0 && event < int(std::size(kAlarmEvents)) ? tr(kAlarmEvents[event]) : QString();
        m_strSubType = tr(kAlarmKinds[kind]);
        m_strRemark = QLatin1Char('[') + eventText + QLatin1Char(']') + m_strSubType + text;
        if (kind < kChannelAlarmKinds)
            m_strRemark += QLatin1Char(' ') + tr("Channel");
        return;
    }
    case 5:
        if (subType >= 0 && subType < int(std::size(kRecordKinds))) {
            m_strSubType = tr(kRecordKinds[subType]);
            m_strRemark = QLatin1Char('[') + tr("Record") + QLatin1Char(']') + m_strSubType;
        }
        return;
    }
    if (!entry)
        return;
    m_strSubType = tr(entry->text);
    if (entry->detail && text == QLatin1String(entry->detail))
        text = tr(entry->replacement);
    switch (entry->form) {
    case Bracketed:
        m_strRemark = QLatin1Char('[') + m_strSubType + QLatin1Char(']') + text;
        break;
    case Alone:
    case NoRemark:
        m_strRemark = m_strSubType;
        break;
    }
}
