#include "DetectionFamily.h"

#include <cstring>

namespace {

enum class Save {
    AllChannels,  // channel 255, only where the firmware can set all channels at once
    PassOn,       // channel -1 goes to the device as it is
};

struct DetectionArea {
    CfgoraDetection kind;
    size_t recordSize;
    long command;
    long deviceSize;
    int entries;          // device records behind the head; above 1 the channel selects one
    bool clearsOnGet;
    int getAllBecomes;    // the channel a get for -1 asks for
    bool marksDigital;    // the read passes the digital-channel mark
    Save saveAll;
};

constexpr size_t kHeadSize = sizeof(tagTulmo_DetectionHead);

constexpr DetectionArea kAreas[] = {
    {CfgoraDetection::Human, sizeof(HUMAN_MOTION_DETECT_CONFIG), 307, 2572, 64, true, 0, false, Save::AllChannels},
    {CfgoraDetection::Blur, sizeof(BLUR_CHECK_ALARM_CONFIG_INFO), 268, 2572, 1, false, -1, false, Save::PassOn},
    {CfgoraDetection::Face, sizeof(FACE_CHECK_ALARM_CONFIG_INFO), 273, 2580, 1, true, -1, true, Save::AllChannels},
    {CfgoraDetection::FaceMotion, sizeof(FACEMOTION_CHECK_ALARM_CONFIG_INFO), 346, 2580, 1, true, -1, true, Save::AllChannels},
    {CfgoraDetection::Plate, sizeof(PLATE_CHECK_ALARM_CONFIG_INFO), 272, 2720, 1, true, -1, true, Save::AllChannels},
    {CfgoraDetection::Blind, sizeof(SHELTER_ALARM_CONFIG_INFO), 25, 2568, 1, false, 0, false, Save::AllChannels},
    {CfgoraDetection::VideoLoss, sizeof(VIDEO_LOSS_ALARM_CONFIG_INFO), 26, 2564, 1, false, 0, false, Save::AllChannels},
};

constexpr bool recordsHoldHeadAndEntries()
{
    for (size_t i = 0; i < sizeof(kAreas) / sizeof(kAreas[0]); ++i) {
        const DetectionArea &a = kAreas[i];
        if (static_cast<size_t>(a.kind) != i)
            return false;
        if (a.recordSize != kHeadSize + static_cast<size_t>(a.entries) * static_cast<size_t>(a.deviceSize))
            return false;
    }
    return sizeof(kAreas) / sizeof(kAreas[0]) == static_cast<size_t>(CfgoraDetection::Count);
}
static_assert(recordsHoldHeadAndEntries(), "every detection record is its head and its device records, in enum order");

const DetectionArea &row(CfgoraDetection kind)
{
    return kAreas[static_cast<int>(kind)];
}

char *deviceRecord(void *record, const DetectionArea &area, int entry)
{
    return static_cast<char *>(record) + kHeadSize + static_cast<size_t>(entry) * static_cast<size_t>(area.deviceSize);
}

} // namespace

void FillDetectionHead(CConfigBase &area, tagTulmo_DetectionHead *head)
{
    head->phoneAlarm = area.IsSupportPhoneAlarm();
    head->hddRecord = area.IsSupportHDDRecord();
    head->snap = area.IsSupportSnap();
    head->ftpTip = area.IsSupportFTPTip();
    head->ptz = area.IsSupportPtz();
    head->writeLog = area.IsSupportWriteLog();
    head->digitalChannels = area.GetDigChannelCount();
    head->analogChannels = area.GetByChannelCount();
    head->alarmOutputs = area.GetAlarmOutCount();
}

int GetDetectionRecord(CConfigBase &area, CfgoraDetection kind, void *record, int channel)
{
    const DetectionArea &a = row(kind);
    if (!record)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    if (channel == -1)
        channel = a.getAllBecomes;
    int entry = 0;
    if (a.entries > 1) {
        // The channel picks the entry: nothing outside the record is touched.
        if (channel < 0 || channel >= a.entries)
            return CFGORA_ERR_LOGIN_OR_RECORD;
        entry = channel;
    }
    if (a.clearsOnGet)
        std::memset(record, 0, a.recordSize);
    FillDetectionHead(area, static_cast<tagTulmo_DetectionHead *>(record));
    return area.GetConfigInfo(a.command, deviceRecord(record, a, entry), a.deviceSize, channel,
                              a.marksDigital ? area.DigitalChannelMark(channel) : nullptr);
}

int SaveDetectionRecord(CConfigBase &area, CfgoraDetection kind, void *record, int channel)
{
    const DetectionArea &a = row(kind);
    if (!record)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    int entry = 0;
    if (channel == -1) {
        if (a.saveAll == Save::AllChannels) {
            if (!area.IsSupportSetAllChannel())
                return CFGORA_ERR_SET_ALL_CHANNEL;
            channel = 255;
        }
    } else if (a.entries > 1) {
        if (channel < 0 || channel >= a.entries)
            return CFGORA_ERR_LOGIN_OR_RECORD;
        entry = channel;
    }
    return area.SaveConfigInfo(a.command, deviceRecord(record, a, entry), a.deviceSize, channel, nullptr);
}
