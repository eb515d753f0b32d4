#include "SimAlarmRecords.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int CameraSlots = 64;
constexpr int OutputSlots = 64;

tagTulmo_AlarmLinkage *linkageIn(char *entry, int offset)
{
    return reinterpret_cast<tagTulmo_AlarmLinkage *>(entry + offset);
}

// Working hours on weekdays in the first section, the rest of the week off.
void workingHours(tagTulmo_WorkSheet &sheet)
{
    for (int day = 1; day <= 5; ++day) {
        tagTulmo_TimeSection &s = sheet.sections[day][0];
        s.enable = 1;
        s.startHour = 8;
        s.endHour = 18;
    }
}

void alarmEntry(char *entry, bool enabled, int inputType, int channel, int seconds)
{
    entry[0] = enabled ? 1 : 0;
    std::memcpy(entry + 4, &inputType, 4);
    tagTulmo_AlarmLinkage *l = linkageIn(entry, 8);
    if (channel >= 0 && channel < Tulmo_LinkageMaskSize) {
        l->recordChannels[channel] = 1;
        l->snapChannels[channel] = 1;
    }
    l->recordOn = l->snapOn = 1;
    l->alarmOutChannels[0] = 1;
    l->alarmOutOn = 1;
    l->recordDelay = seconds;
    l->alarmOutDelay = seconds * 2;
    l->interval = seconds / 2;
    l->ptzOn = 1;
    l->buzzer = 1;
    l->writeLog = 1;
    l->showMessage = 1;
    workingHours(l->workSheet);
}

// The linkage of a detection entry of channel `c`, every byte as a save would write it back:
// masks only below the counts, on-bytes after them, switches 0 or 1.
void detectionLinkage(tagTulmo_AlarmLinkage &l, int c, int channels, int outputs)
{
    const int n = std::clamp(channels, 0, int(Tulmo_LinkageMaskSize));
    const int a = std::clamp(outputs, 0, int(Tulmo_LinkageMaskSize));
    if (n > 0) {
        l.recordChannels[c % n] = 1;
        l.snapChannels[(c + 1) % n] = 1;
        l.tourChannels[(c + 2) % n] = 1;
        l.recordOn = l.snapOn = l.tourOn = 1;
    }
    if (a > 0) {
        l.alarmOutChannels[c % a] = 1;
        l.alarmOutOn = 1;
    }
    l.recordDelay = 30;
    l.alarmOutDelay = 60;
    l.interval = 5 + c;
    for (int i = 0; i < std::min(4, n); ++i)
        l.ptz[i] = {1 + (i + c) % 3, i + 1 + c};
    if (n > 1)
        l.ptz[1] = {1, 70000};   // more than the PTZ row can show
    l.ptzOn = 1;
    workingHours(l.workSheet);
    l.workSheet.sections[6][1] = {c % 2, 9, 0, 0, 12 + c % 12, 30, 0};
    l.showMessage = 1;
    l.sendEmail = c % 2;
    l.writeLog = 1;
    l.buzzer = (c + 1) % 2;
    l.alarmSound = c % 3 == 0 ? 1 : 0;
    l.ftp = c % 4 == 1 ? 1 : 0;
    l.alarmLights = c % 2;
}

} // namespace

namespace simrecords {

QByteArray humanDetect(const CSimIdentity &id)
{
    QByteArray bytes(int(sizeof(HUMAN_MOTION_DETECT_CONFIG)), '\0');
    auto *r = reinterpret_cast<HUMAN_MOTION_DETECT_CONFIG *>(bytes.data());
    r->head = detectionHead(id);
    const int channels = r->head.digitalChannels + r->head.analogChannels;
    for (int c = 0; c < Tulmo_HumanDetectEntries; ++c) {
        auto *e = reinterpret_cast<Tulmo_HumanDetectEntry *>(r->channels[c]);
        e->enable = c % 2 == 0 ? 1 : 0;
        e->wanderingTime = 5 + c % 40;
        e->sensitivity = 1 + c % 6;
        detectionLinkage(e->linkage, c, channels, r->head.alarmOutputs);
    }
    return bytes;
}

void fillDetectionLinkage(tagTulmo_AlarmLinkage &linkage, int channel, int channels, int outputs)
{
    detectionLinkage(linkage, channel, channels, outputs);
}

bool savedHumanDetect(const QByteArray &record, int channel, QByteArray *kept)
{
    const int entry = channel < 0 ? 0 : channel;
    if (entry >= Tulmo_HumanDetectEntries || record.size() != kept->size()
        || kept->size() != int(sizeof(HUMAN_MOTION_DETECT_CONFIG)))
        return false;
    const int at = Tulmo_DetectionEntryOffset + entry * Tulmo_HumanEntrySize;
    kept->replace(at, Tulmo_HumanEntrySize, record.mid(at, Tulmo_HumanEntrySize));
    return true;
}

QByteArray faceMotion(const CSimIdentity &id, int channel)
{
    QByteArray bytes(int(sizeof(FACEMOTION_CHECK_ALARM_CONFIG_INFO)), '\0');
    auto *r = reinterpret_cast<FACEMOTION_CHECK_ALARM_CONFIG_INFO *>(bytes.data());
    r->head = detectionHead(id);
    const int own = std::max(channel, 0);
    auto *e = reinterpret_cast<Tulmo_FaceCheckEntry *>(r->faceMotion);
    e->enable = own % 2 == 0 ? 1 : 0;
    for (int i = 0; i < int(sizeof e->faceRect); ++i)
        e->faceRect[i] = quint8(0x40 + own + i);
    detectionLinkage(e->linkage, own, r->head.digitalChannels + r->head.analogChannels, r->head.alarmOutputs);
    return bytes;
}

QByteArray alarmIn(const CSimIdentity &id, int channel, int extra, bool cameraConnected)
{
    QByteArray bytes(int(sizeof(ALARM_IN_CONFIG_INFO)), '\0');
    auto *r = reinterpret_cast<ALARM_IN_CONFIG_INFO *>(bytes.data());
    const int analog = id.analogChannels();
    r->alarmInEmail = 1;
    r->cameraAlarms = id.digitalChannels > 0 ? 1 : 0;
    r->beep = 1;
    r->ftpTip = 1;
    r->writeLog = 1;
    r->ptz = 1;
    r->hddRecord = 1;
    r->snap = 1;
    r->localInputs = id.alarmInputs;
    r->digitalChannels = id.digitalChannels;
    r->analogChannels = analog;
    r->alarmOutputs = id.alarmOutputs;
    if (channel < 0)
        return bytes;
    if (r->cameraAlarms) {
        const int slot = channel >= analog ? channel - analog : channel;
        r->cameraConnected = cameraConnected ? 1 : 0;
        if (slot < CameraSlots)
            alarmEntry(reinterpret_cast<char *>(r->cameraAlarm[slot]), cameraConnected, 1, channel, 20);
    }
    r->isLocalInput = channel < id.alarmInputs ? 1 : 0;
    if (extra == 0 && r->isLocalInput)
        alarmEntry(reinterpret_cast<char *>(r->localAlarm), true, 0, channel, 30);
    return bytes;
}

QByteArray alarmOut(const CSimIdentity &id)
{
    QByteArray bytes(int(sizeof(ALARM_OUT_CONFIG_INFO)), '\0');
    auto *r = reinterpret_cast<ALARM_OUT_CONFIG_INFO *>(bytes.data());
    r->alarmInputs = id.alarmInputs;
    r->digitalChannels = id.digitalChannels;
    r->analogChannels = id.analogChannels();
    r->alarmOutputs = id.alarmOutputs;
    for (int k = 0; k < std::min(id.alarmOutputs, OutputSlots); ++k) {
        const int mode = k % 3;
        std::memcpy(r->alarmOut + 8 * k, &mode, 4);
    }
    return bytes;
}

void alarmOutStates(QByteArray *record, bool alarmActive)
{
    if (record->size() != int(sizeof(ALARM_OUT_CONFIG_INFO)))
        return;
    auto *r = reinterpret_cast<ALARM_OUT_CONFIG_INFO *>(record->data());
    for (int k = 0; k < std::clamp(r->alarmOutputs, 0, OutputSlots); ++k) {
        int mode = 0;
        std::memcpy(&mode, r->alarmOut + 8 * k, 4);
        if (mode < 0 || mode > 2)
            continue;
        const int state = mode == 1 || (mode == 0 && alarmActive) ? 1 : 0;
        std::memcpy(r->alarmOut + 8 * k + 4, &state, 4);
    }
}

QByteArray abnormal(const CSimIdentity &id)
{
    QByteArray bytes(int(sizeof(ABNORMAL_ALARM_CONFIG_INFO)), '\0');
    auto *r = reinterpret_cast<ABNORMAL_ALARM_CONFIG_INFO *>(bytes.data());
    const bool camera = id.deviceType == 2;
    r->phoneAlarm = 0;
    r->sendEmail = 1;
    r->beep = camera ? 0 : 1;
    r->hddRecord = camera ? 0 : 1;
    r->writeLog = 1;
    r->ipConflictPresent = 1;
    r->netDisconnectPresent = 1;
    r->storageFailurePresent = 1;
    r->storageLowSpacePresent = 1;
    r->storageMissingPresent = camera ? 0 : 1;
    r->functionByte24 = 1;
    r->isIpc = camera ? 1 : 0;
    r->digitalChannels = id.digitalChannels;

    r->storageMissing[0] = 1;
    tagTulmo_AlarmLinkage *missing = linkageIn(reinterpret_cast<char *>(r->storageMissing), 4);
    missing->buzzer = 1;
    missing->showMessage = 1;
    missing->writeLog = 1;

    r->storageFailure[0] = 1;
    tagTulmo_AlarmLinkage *failure = linkageIn(reinterpret_cast<char *>(r->storageFailure), 4);
    failure->sendEmail = 1;
    failure->buzzer = 1;
    r->storageFailure[2564] = 1;   // reboot when the disk fails

    r->storageLowSpace[0] = 1;
    const int lowerLimit = 10;
    std::memcpy(r->storageLowSpace + 4, &lowerLimit, 4);
    linkageIn(reinterpret_cast<char *>(r->storageLowSpace), 8)->showMessage = 1;

    r->netDisconnect[0] = 1;
    tagTulmo_AlarmLinkage *network = linkageIn(reinterpret_cast<char *>(r->netDisconnect), 4);
    for (int c = 0; c < std::min(id.analogChannels(), int(Tulmo_LinkageMaskSize)); c += 2)
        network->recordChannels[c] = 1;
    network->recordOn = 1;
    network->writeLog = 1;

    r->ipConflict[0] = 0;
    linkageIn(reinterpret_cast<char *>(r->ipConflict), 4)->showMessage = 1;
    return bytes;
}

} // namespace simrecords
