#include "LogRecord.h"

#include <QHash>
#include <QMutex>
#include <climits>
#include <cstring>

#include "core/TextField.h"
#include "core/CSqlLogManager.h"

namespace tarvik {

namespace {

tagTulmo_LogInfo stamped(int logType, int subType, const QDateTime &when)
{
    tagTulmo_LogInfo record;
    std::memset(&record, 0, sizeof record);
    const QDate date = when.date();
    const QTime time = when.time();
    record.logType = logType;
    record.subType = subType;
    record.year = date.year();
    record.month = date.month();
    record.day = date.day();
    record.hour = time.hour();
    record.minute = time.minute();
    record.second = time.second();
    return record;
}

const char kMergedSuffix[] = " alarms merged";
const char kDroppedSuffix[] = " alarms dropped";

// The count in front of the suffix of a record's text; 0 for a text without them.
qint64 countBefore(const tagTulmo_LogInfo &record, const char *suffix)
{
    const QByteArray text(record.text, int(strnlen(record.text, sizeof record.text)));
    if (!text.endsWith(suffix))
        return 0;
    bool ok = false;
    const qint64 count = text.left(text.indexOf(' ')).toLongLong(&ok);
    return ok && count > 0 ? count : 0;
}

} // namespace

tagTulmo_LogInfo makeOperationLog(int subType, long device, int channel, int deviceNumber, const QDateTime &when)
{
    tagTulmo_LogInfo record = stamped(0, subType, when);
    record.deviceId = device;
    record.channel = channel;
    record.deviceNumber = deviceNumber;
    return record;
}

tagTulmo_LogInfo makeAlarmLog(int kind, long device, int channel, int status, const QDateTime &when)
{
    tagTulmo_LogInfo record = stamped(1, kind, when);
    record.deviceId = device;
    record.channel = channel;
    record.deviceNumber = -1;
    record.status = status;
    return record;
}

QByteArray mergedAlarmText(int count)
{
    return QByteArray::number(count) + kMergedSuffix;
}

int mergedAlarmCount(const tagTulmo_LogInfo &record)
{
    const qint64 count = countBefore(record, kMergedSuffix);
    return count > 1 && count <= INT_MAX ? int(count) : 1;
}

QByteArray droppedAlarmText(qint64 count)
{
    return QByteArray::number(count) + kDroppedSuffix;
}

qint64 droppedAlarmCount(const tagTulmo_LogInfo &record)
{
    return countBefore(record, kDroppedSuffix);
}

void setLogText(tagTulmo_LogInfo &record, const QByteArray &text, size_t limit)
{
    copyTextField(record.text, text, limit);
}

void queueLog(const tagTulmo_LogInfo &record)
{
    tagTulmo_LogInfo named = record;
    // A device removed and added again comes back under a new id: its name, kept with the
    // record, still tells which device the record is of. The records its removal brings about
    // (its previews closing) come when it is gone already: they take the name it was last
    // known by.
    if (named.logType == 0 && named.deviceId > 0 && !named.deviceName[0]) {
        static QMutex lock;
        static QHash<long, QByteArray> lastNames;
        Tulmo_DeviceInfo device;
        Tulmo_DefaultDeviceInfo(&device);
        const bool known = Tulmo_Client_GetDeviceInfo(named.deviceId, &device) > 0;
        QMutexLocker locked(&lock);
        if (known)
            lastNames.insert(named.deviceId, fieldBytes(device.name));
        copyTextField(named.deviceName, lastNames.value(named.deviceId));
    }
    CSqlLogManager::Instance()->writeLog(named);
}

} // namespace tarvik
