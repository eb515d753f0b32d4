#pragma once
// What a device answers, read the way TulmoClient reads it: the facts of a login, records of
// one size per channel, a page of the device log. A short or oversized field fails the read.
#include <QByteArray>
#include <QList>

#include "CPayload.h"
#include "TulmoRecords.h"

struct CDeviceFacts
{
    int analogChannels = 0;
    int digitalChannels = 0;
    int alarmInputs = 0;
    int alarmOutputs = 0;
    int deviceType = 0;
    QByteArray serial;
    QByteArray mac;
    QByteArray name;
    QByteArray version;

    bool read(CPayloadReader &reader);
    void write(CPayloadWriter &writer) const;
};

namespace tlink {

// One record per channel, each of at most `maxRecord` bytes in a slot of `slotSize`, into a zeroed
// buffer of `bufferSize`; channels beyond the buffer are read and left out. Empty on failure.
QByteArray readChannelRecords(CPayloadReader &reader, int slotSize, int maxRecord, int bufferSize);

struct LogPage
{
    int total = 0;
    QList<Tulmo_LogInfo> rows;
};
bool readLogPage(CPayloadReader &reader, LogPage *page);

// One recording of a device's search answer.
struct RecordEntry
{
    int type = 0;          // 1 external alarm, 2 motion, 3 regular, 4 manual
    qint64 begin = 0;      // seconds since 1970
    qint64 end = 0;
    int sizeKB = 0;
    QByteArray name;       // the device's name of the file, at most MaxRecordName bytes

    void write(CPayloadWriter &writer) const;
};
// A whole answer: its count and entries; false when any entry is malformed.
bool readRecordEntries(CPayloadReader &reader, QList<RecordEntry> *entries);

} // namespace tlink
