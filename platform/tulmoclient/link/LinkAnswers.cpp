/*
 * Parses device answers into structures and writes device facts and record entries. Reading and
 * writing list the fields in the same order, so a change to one side needs the same change on the
 * other. Counts are checked before they drive a loop, and a bad payload gives false or an empty
 * array.
 */
#include "LinkAnswers.h"

#include <cstring>

#include "LinkProtocol.h"

namespace {

constexpr int MaxChannels = 1024;
constexpr int MaxText = 255;

} // namespace

bool CDeviceFacts::read(CPayloadReader &reader)
{
    analogChannels = reader.i32();
    digitalChannels = reader.i32();
    alarmInputs = reader.i32();
    alarmOutputs = reader.i32();
    deviceType = reader.i32();
    serial = reader.bytes(MaxText);
    mac = reader.bytes(MaxText);
    name = reader.bytes(MaxText);
    version = reader.bytes(MaxText);
    const auto inRange = [](int n) { return n >= 0 && n <= MaxChannels; };
    // Missing fields read as 0, which is in range, so the reader's state must be tested as well.
    return reader.ok() && inRange(analogChannels) && inRange(digitalChannels) && inRange(alarmInputs)
        && inRange(alarmOutputs);
}

void CDeviceFacts::write(CPayloadWriter &writer) const
{
    writer.i32(analogChannels).i32(digitalChannels).i32(alarmInputs).i32(alarmOutputs).i32(deviceType);
    writer.bytes(serial).bytes(mac).bytes(name).bytes(version);
}

namespace tlink {

QByteArray readChannelRecords(CPayloadReader &reader, int slotSize, int maxRecord, int bufferSize)
{
    // Slots start as zeros, so a short record leaves a zero tail and a count of 0 gives a blank
    // buffer.
    QByteArray filled(bufferSize, '\0');
    const int count = reader.i32();
    if (count < 0 || count > MaxChannels)
        return QByteArray();
    for (int i = 0; i < count && reader.ok(); ++i) {
        // The cap keeps a record inside its slot. With slots of 100 and a buffer of 250, the third
        // record is read but not copied.
        const QByteArray one = reader.bytes(qMin(maxRecord, slotSize));
        // Devices with more channels than the buffer holds: only the first ones fit.
        if ((i + 1) * slotSize <= bufferSize)
            std::memcpy(filled.data() + i * slotSize, one.constData(), size_t(one.size()));
    }
    return reader.ok() ? filled : QByteArray();
}

bool readLogPage(CPayloadReader &reader, LogPage *page)
{
    page->total = reader.i32();
    const int count = reader.i32();
    if (!reader.ok() || count < 0 || count > 1024)
        return false;
    for (int i = 0; i < count; ++i) {
        // The row is copied straight into the structure, so its size must match exactly. Rows
        // before a bad one stay in the page.
        const QByteArray row = reader.bytes(int(sizeof(Tulmo_LogInfo)));
        if (!reader.ok() || row.size() != int(sizeof(Tulmo_LogInfo)))
            return false;
        Tulmo_LogInfo record;
        std::memcpy(&record, row.constData(), sizeof(record));
        // The sender may have filled these arrays to the last byte, so they are terminated here.
        record.deviceName[sizeof(record.deviceName) - 1] = '\0';
        record.text[sizeof(record.text) - 1] = '\0';
        page->rows.append(record);
    }
    return true;
}

void RecordEntry::write(CPayloadWriter &writer) const
{
    writer.i32(type).i64(begin).i64(end).i32(sizeKB).bytes(name);
}

bool readRecordEntries(CPayloadReader &reader, QList<RecordEntry> *entries)
{
    const int count = reader.i32();
    if (!reader.ok() || count < 0 || count > MaxRecordEntries)
        return false;
    for (int i = 0; i < count; ++i) {
        RecordEntry e;
        e.type = reader.i32();
        e.begin = reader.i64();
        e.end = reader.i64();
        e.sizeKB = reader.i32();
        e.name = reader.bytes(MaxRecordName);
        // An entry may begin and end at the same time; a zero byte would cut the name short as a C
        // string.
        if (!reader.ok() || e.end < e.begin || e.sizeKB < 0 || e.name.contains('\0'))
            return false;
        entries->append(e);
    }
    return true;
}

} // namespace tlink
