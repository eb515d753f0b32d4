#pragma once
// Building the client log records that the facade and the pages hand to the log store.
#include <QByteArray>
#include <QDateTime>

#include "platform/tulmoclient/TulmoClient.h"

namespace tarvik {

// Operation sub-types of the client log.
enum LogSubType {
    LogLogin = 1,
    LogLogout = 2,
    LogStartPreview = 5,
    LogStopPreview = 6,
    LogStartRecord = 7,
    LogStopRecord = 8,
    LogStartPlayback = 9,
    LogStopPlayback = 10,
    LogDownloadRecord = 11,
    LogOpenSound = 12,
    LogCloseSound = 13,
    LogStartTalk = 14,
    LogStopTalk = 15,
    LogPtzControl = 16,
    LogVideoColor = 17,
    LogSaveView = 18,
    LogRemoveView = 19,
    LogCallView = 20,
    LogModifyAddress = 26,
    LogAlarmsDropped = 27, // text: how many alarms of the device a flood made the client drop
};

// Texts written by the facade are cut to this many bytes.
constexpr size_t kLogTextLimit = 64;

// A zeroed operation record stamped with the local time.
tagTulmo_LogInfo makeOperationLog(int subType, long device = -1, int channel = -1, int deviceNumber = -1,
                                  const QDateTime &when = QDateTime::currentDateTime());
// A zeroed alarm record: the alarm kind as sub-type, stamped with the alarm's time.
tagTulmo_LogInfo makeAlarmLog(int kind, long device, int channel, int status, const QDateTime &when);
// The text of an alarm that stands for `count` exact repeats, and the count read back from it
// (1 for any other text).
QByteArray mergedAlarmText(int count);
int mergedAlarmCount(const tagTulmo_LogInfo &record);
// The text of the record that tells how many of a device's alarms were dropped in a flood, and
// the count read back from it (0 for any other text).
QByteArray droppedAlarmText(qint64 count);
qint64 droppedAlarmCount(const tagTulmo_LogInfo &record);
void setLogText(tagTulmo_LogInfo &record, const QByteArray &text, size_t limit = kLogTextLimit);
// Queues the record in the client log store; its result is of no interest to the writers.
void queueLog(const tagTulmo_LogInfo &record);

} // namespace tarvik
