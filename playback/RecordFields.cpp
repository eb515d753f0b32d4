/*
 * Converts between the plain fields of recording and device records and Qt values, and supplies
 * the names, colours and icons of record types.
 */
#include "RecordFields.h"

#include "core/CStyleManager.h"

#include <QPixmap>
#include <cstring>

namespace playback {

const char *const kRecordTypeNames[kRecordTypeCount] = {
    "All",        "IOAlarm",    "MotionAlarm",    "Regular",   "Manual",
    "Key",        "Video Analyse", "AllPic",      "IOAlarmPic", "MotionAlarmPic",
    "RegularPic", "ManualPic",  "IdximgPic",      "CarNoPic",  "VideoAnalysePic",
};

int recordTypeColorId(int type)
{
    // Indexed by type: 1 gives 18 and 6 gives 20, while type 7 is past the seven entries and gives
    // -1.
    static const int ids[] = {-1, 18, 17, 16, 15, 19, 20};
    return type >= 0 && type < int(std::size(ids)) ? ids[type] : -1;
}

QIcon recordTypeIcon(const QColor &colour)
{
    QPixmap pixmap(CStyleManager::styleDir() + QStringLiteral("/buttons/skin.png"));
    // A null pixmap cannot be filled, so 20 by 20 pixels stand in for it. The skin image lends
    // only its size, as fill() replaces its content.
    if (pixmap.isNull())
        pixmap = QPixmap(20, 20);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

QDateTime fromSeconds(qint64 secs) { return QDateTime::fromSecsSinceEpoch(secs); }
QDateTime recordBegin(const Tulmo_RecordInfo &record) { return fromSeconds(record.beginTime); }
QDateTime recordEnd(const Tulmo_RecordInfo &record) { return fromSeconds(record.endTime); }

QString recordFileName(const Tulmo_RecordInfo &record)
{
    return QString::fromLocal8Bit(record.fileName, int(strnlen(record.fileName, kFileNameBytes)));
}

bool setFileNameField(char (&field)[kFileNameBytes], const QString &name)
{
    const QByteArray bytes = name.toLocal8Bit();
    // Exactly kFileNameBytes bytes still fit; no terminator is left then, and recordFileName stops
    // at the field's end.
    if (bytes.size() > kFileNameBytes)
        return false;
    std::memset(field, 0, kFileNameBytes);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    return true;
}

QString deviceName(const Tulmo_DeviceInfo &info)
{
    return QString::fromLocal8Bit(info.name, int(strnlen(info.name, sizeof info.name)));
}

} // namespace playback
