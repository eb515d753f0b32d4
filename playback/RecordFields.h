#pragma once
// What the playback panels read from and write into TulmoClient's recording records, in one
// place: times as date-times, the 108-byte file-name field, record type names and colours.
#include "platform/tulmoclient/TulmoClient.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QIcon>

namespace playback {

// Record type numbers 0..14; 7 and above are picture recordings.
constexpr int kRecordTypeCount = 15;
constexpr int kFirstPictureType = 7;
// Untranslated names; each panel translates them in its own context.
extern const char *const kRecordTypeNames[kRecordTypeCount];
// Skin colour id of a video record type 1..6, -1 for any other type.
int recordTypeColorId(int type);
// A type-box icon: the skin's "/buttons/skin.png" filled with colour.
QIcon recordTypeIcon(const QColor &colour);

// Times travel as 64-bit seconds since 1970: nothing wraps in 2038.
QDateTime fromSeconds(qint64 secs);
QDateTime recordBegin(const Tulmo_RecordInfo &record);
QDateTime recordEnd(const Tulmo_RecordInfo &record);

constexpr int kFileNameBytes = sizeof(Tulmo_RecordInfo::fileName);
// The name field read as local 8-bit text; a field filled to its last byte has no terminator.
QString recordFileName(const Tulmo_RecordInfo &record);
// Writes name into a file-name field of kFileNameBytes, zero-filled after it. Returns false and
// writes nothing when its local 8-bit form does not fit: the byte count decides, not characters.
bool setFileNameField(char (&field)[kFileNameBytes], const QString &name);

// A device record's name field as text.
QString deviceName(const Tulmo_DeviceInfo &info);

} // namespace playback
