#include "LogRecord.h"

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
    return QByteArray::number(count) + " alarms merged";
}

int mergedAlarmCount(const tagTulmo_LogInfo &record)
{
    const QByteArray text(record.text, int(strnlen(record.text, sizeof record.text)));
    if (!text.endsWith(" alarms merged"))
        return 1;
    bool ok = false;
    const int count = text.left(text.indexOf(' ')).toInt(&ok);
    return ok && count > 1 ? count : 1;
}

void setLogText(tagTulmo_LogInfo &record, const QByteArray &text, size_t limit)
{
    copyTextField(record.text, text, limit);
}

void queueLog(const tagTulmo_LogInfo &record)
{
    CSqlLogManager::Instance()->writeLog(record);
}

} // namespace tarvik
