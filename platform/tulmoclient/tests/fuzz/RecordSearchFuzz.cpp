// A device's answer to a record search from arbitrary bytes, read as TulmoClient reads it: what
// is accepted must make records whose file name fits and reads back whole, and written again it
// must read back the same.
#include <QByteArray>
#include <cstdint>
#include <cstring>

#include "LinkAnswers.h"
#include "LinkProtocol.h"
#include "RecordInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer(reinterpret_cast<const char *>(data), int(size));
    CPayloadReader reader(answer);
    QList<tlink::RecordEntry> entries;
    if (!tlink::readRecordEntries(reader, &entries))
        return 0;
    CPayloadWriter again;
    again.i32(entries.size());
    for (const tlink::RecordEntry &e : qAsConst(entries)) {
        if (e.end < e.begin || e.sizeKB < 0 || e.name.size() > tlink::MaxRecordName || e.name.contains('\0'))
            __builtin_trap();
        const Tulmo_RecordInfo record = tulmo::recordInfo(1, 0, 1, e.type, e.sizeKB, e.name, e.begin, e.end);
        if (!tulmo::fieldFits(record.fileName) || tulmo::fieldText(record.fileName) != e.name
            || record.beginTime != e.begin || record.endTime != e.end)
            __builtin_trap();
        e.write(again);
    }
    CPayloadReader reread(again.data());
    QList<tlink::RecordEntry> second;
    if (!tlink::readRecordEntries(reread, &second) || second.size() != entries.size())
        __builtin_trap();
    for (int i = 0; i < second.size(); ++i) {
        const tlink::RecordEntry &a = entries[i], &b = second[i];
        if (a.type != b.type || a.begin != b.begin || a.end != b.end || a.sizeKB != b.sizeKB || a.name != b.name)
            __builtin_trap();
    }
    return 0;
}
