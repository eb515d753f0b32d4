// Alarm reception: the client's alarm gates, the alarm log record and the alarm sounds.
#include "CGlobalLogic.h"

#include <QDateTime>
#include <QSound>
#include <utility>

#include "core/LogRecord.h"
#include "core/CGlobalData.h"
#include "core/CMainIni.h"

namespace {

struct AlarmKind
{
    int kind;
    bool (*accepted)();
    bool (*sounding)();
    const char *soundFile;
};

// Kind 7 and kinds above 9 are not alarms the client takes in.
const AlarmKind kAlarmKinds[] = {
    {0, &CMainIni::isEnableVideoLoss, &CMainIni::isEnableSoundVL, "lost.wav"},
    {1, &CMainIni::isEnableIOAlarm, &CMainIni::isEnableSoundIOAlarm, "outAlarm.wav"},
    {2, &CMainIni::isEnableMotionDetect, &CMainIni::isEnableSoundMD, "motion.wav"},
    {3, &CMainIni::isEnableVAalarm, &CMainIni::isEnableSoundVAalarm, "analyze.wav"},
    {4, &CMainIni::isEnableBlindDetect, &CMainIni::isEnableSoundBD, "cover.wav"},
    {5, &CMainIni::isEnableDFalarm, &CMainIni::isEnableSoundDF, "diskfull.wav"},
    {6, &CMainIni::isEnableDEalarm, &CMainIni::isEnableSoundDE, "diskerror.wav"},
    {8, &CMainIni::isEnableHumanDetect, &CMainIni::isEnableSoundHumanDetect, "humanDetect.wav"},
    {9, &CMainIni::isEnableFDalarm, &CMainIni::isEnableSoundFD, "facedetect.wav"},
};

const AlarmKind *alarmKind(int kind)
{
    for (const AlarmKind &entry : kAlarmKinds) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

constexpr int kMotionDetect = 2;
constexpr int kAlarmInput = 1;
// The display tick of the alarm list: it takes the alarms that came meanwhile in one update.
constexpr int kAlarmListTickMs = 40;

} // namespace

void CGlobalLogic::acceptAlarm(const Message &m)
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(uint(m.p5)));
    // A flood of the device's alarms dropped some before this one: the alarm list and the client
    // log say how many, whatever kinds the client takes in.
    if (const qint64 dropped = qint64(reinterpret_cast<quintptr>(m.p7)); dropped > 0) {
        Tulmo_LogInfo record = tarvik::makeOperationLog(tarvik::LogAlarmsDropped, m.device);
        tarvik::setLogText(record, tarvik::droppedAlarmText(dropped));
        tarvik::queueLog(record);
        listAlarm(record);
    }
    const AlarmKind *kind = alarmKind(m.sub);
    if (!kind || !kind->accepted())
        return;
    Tulmo_LogInfo record = tarvik::makeAlarmLog(m.sub, m.device, m.p4, m.p6Int(), when);
    // Exact repeats that came while this alarm waited were merged into it (p8 counts them all).
    if (m.p8Int() > 1)
        tarvik::setLogText(record, tarvik::mergedAlarmText(m.p8Int()));
    emit alarmInfo(record);
    listAlarm(record);
}

void CGlobalLogic::listAlarm(const Tulmo_LogInfo &record)
{
    if (!m_alarmBatchRun) {
        m_alarmBatchRun = std::make_unique<CPacedRun>(kAlarmListTickMs, [this] {
            const QVector<Tulmo_LogInfo> batch = std::exchange(m_alarmBatch, {});
            emit alarmBatch(batch);
        });
    }
    m_alarmBatch.append(record);
    m_alarmBatchRun->ask();
}

void CGlobalLogic::onAlarmInfo(Tulmo_LogInfo record)
{
    const int kind = record.subType;
    if (kind != kMotionDetect)
        tarvik::queueLog(record);

    // An alarm input reports its start as 1, every other kind as 0.
    const int status = record.status;
    if ((kind == kAlarmInput && status == 0) || (kind != kAlarmInput && status == 1))
        return;

    const AlarmKind *entry = alarmKind(kind);
    if (!entry || !entry->sounding())
        return;
    QSound *&sound = m_alarmSounds[size_t(kind)];
    if (!sound)
        sound = new QSound(CGlobalData::Instance()->GetSoundPath() + entry->soundFile);
    if (sound->isFinished())
        sound->play();
}
