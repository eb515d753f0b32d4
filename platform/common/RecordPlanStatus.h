#pragma once
// The record-plan runner's state under "RecordPlan/RunStatus" of the application folder's
// config.ini: the runner writes it, the record plan page reads it and writes the stop request.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace tarvik {

constexpr const char *RunStatusKey = "RecordPlan/RunStatus";

namespace RecordPlanStatus {
enum Code {
    NotStarted = 0,      // also a missing file or key, or a value that is not a number
    Started = 1,
    LoggingIn = 2,
    LoginFailed = 3,     // 7 follows by itself a few seconds later
    NoPower = 4,         // the user lacks the right to record: nothing is recorded
    Running = 5,
    Stopping = 6,
    Stopped = 7,         // also the stop request
};
} // namespace RecordPlanStatus

// The status as the file holds it now. Not through QSettings: it keeps a parsed copy per file
// that it reuses while size and modification time look unchanged, and two writes of one digit
// within a clock tick of the file system look so; the other process's second write went unseen.
inline int readRunStatus(const QString &settingsFile)
{
    QFile file(settingsFile);
    if (!file.open(QIODevice::ReadOnly))
        return RecordPlanStatus::NotStarted;
    const QByteArray group = "[RecordPlan]";
    const QByteArray key = "RunStatus";
    bool inGroup = false;
    int status = RecordPlanStatus::NotStarted;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inGroup = line == group;
            continue;
        }
        const int equals = line.indexOf('=');
        if (!inGroup || equals < 0 || line.left(equals).trimmed() != key)
            continue;
        bool number = false;
        const int value = line.mid(equals + 1).trimmed().toInt(&number);
        status = number ? value : int(RecordPlanStatus::NotStarted);
    }
    return status;
}

} // namespace tarvik
