#pragma once
// A found recording as the callers receive it.
#include <QByteArray>
#include <cstring>

#include "RecordText.h"
#include "TulmoRecords.h"

namespace tulmo {

// `name` must fit the record's file-name field.
inline Tulmo_RecordInfo recordInfo(long device, int channel, int source, int type, int sizeKB, const QByteArray &name,
                                   qint64 begin, qint64 end)
{
    Tulmo_RecordInfo r;
    std::memset(&r, 0, sizeof(r));
    r.deviceId = device;
    r.channel = channel;
    r.source = source;
    r.recordType = type;
    r.fileSize = sizeKB;
    putText(r.fileName, name);
    r.beginTime = begin;
    r.endTime = end;
    return r;
}

} // namespace tulmo
