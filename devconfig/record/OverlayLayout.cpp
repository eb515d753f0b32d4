/*
 * Computes the overlay page's positions, texts and control states from the arguments alone, with
 * no state kept between calls. Coordinates leave the record through toPreview() and placeOffset()
 * and return through toRecordUnlessUnmoved(), while visibility() picks a row of control states
 * whose entries shows() turns into true or false.
 */
#include "OverlayLayout.h"

#include <QtGlobal>
#include <cstdint>

#include "core/TextField.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

namespace tarvik::overlay {

namespace {

// The product wraps as the device's 32-bit arithmetic does; garbage values must not be undefined.
int product(int a, int b)
{
    // Unsigned multiplication wraps modulo 2^32, where signed overflow would be undefined: 65536 *
    // 65536 gives 0.
    return int(int32_t(uint32_t(a) * uint32_t(b)));
}

// visibility() picks these rows by position, so their order must match its returns.
const Visibility kCases[] = {
    {'A', Show::Shown, Show::Hidden, Show::Shown, Show::WithOsd, Show::Shown},
    {'B', Show::Hidden, Show::Shown, Show::Hidden, Show::Hidden, Show::Shown},
    {'C', Show::Shown, Show::Hidden, Show::Shown, Show::WithOsd, Show::Hidden},
    {'D', Show::Shown, Show::Hidden, Show::Hidden, Show::Hidden, Show::Hidden},
    {'E', Show::Unchanged, Show::Hidden, Show::Unchanged, Show::Unchanged, Show::Unchanged},
};

} // namespace

int toPreview(int value, int extent)
{
    if (extent <= 0)
        return 0;
    // 4096 in an extent of 704 is 4096 * 704 / 8192 = 352; fractions are cut toward zero.
    return int(double(product(value, extent)) / double(Scale));
}

int toRecord(int pixel, int origin, int extent)
{
    if (extent <= 0)
        return 0;
    return product(pixel - origin, Scale) / extent;
}

// In an extent of 352 from origin 0, the value 8191 is placed at pixel 351, and 351 * 8192 / 352
// gives back only 8168.
int toRecordUnlessUnmoved(int value, int pixel, int placed, int origin, int extent)
{
    // Both ways truncate: a value taken back from where it was placed would creep up and left.
    return pixel == placed ? value : toRecord(pixel, origin, extent);
}

int placeOffset(int value, int extent, int estimate)
{
    int offset = qMax(0, toPreview(value, extent));
    // With extent 352 and estimate 100, an offset of 351 becomes 252; an estimate of 400 gives
    // -48, as the lower bound was applied before this one.
    if (offset > extent - estimate)
        offset = extent - estimate;
    return offset;
}

QString dateText(int year, int month, int day, int format, int separator)
{
    const char *separators[] = {".", "-", "/"};
    const QString sep = separator >= 0 && separator < 3 ? QLatin1String(separators[separator]) : QString();
    const QString pattern = QStringLiteral("%1%2%3%4%5");
    switch (format) {
    case 0:
        // Numbers are not padded: 2024, 3 and 7 with separator 1 read 2024-3-7.
        return pattern.arg(year).arg(sep).arg(month).arg(sep).arg(day);
    case 1:
        return pattern.arg(month).arg(sep).arg(day).arg(sep).arg(year);
    case 2:
        return pattern.arg(day).arg(sep).arg(month).arg(sep).arg(year);
    default:
        return QString();
    }
}

QString timeText(int hour, int minute, int second, int format)
{
    if (format == 0)
        return QStringLiteral("%1:%2:%3").arg(hour).arg(minute).arg(second);
    if (format == 1) {
        const bool afternoon = hour > 12;
        return QStringLiteral("%1:%2:%3 %4")
            .arg(afternoon ? hour - 12 : hour)
            .arg(minute)
            .arg(second)
            .arg(afternoon ? QStringLiteral("PM") : QStringLiteral("AM"));
    }
    return QString();
}

Visibility visibility(bool camera, int channel, int analog, int digital)
{
    if (camera)
        return kCases[0];
    if (channel < 0)
        return kCases[1];
    if (channel < analog)
        return kCases[2];
    // With analog 4 and digital 2, channels 4 and 5 match here and 6 falls through. The sum is
    // taken in 64 bits so that large counts cannot overflow.
    if (qint64(channel) < qint64(analog) + digital)
        return kCases[3];
    return kCases[4];
}

bool shows(Show show, bool osdSupported, bool current)
{
    switch (show) {
    case Show::Shown:
        return true;
    case Show::Hidden:
        return false;
    case Show::WithOsd:
        return osdSupported;
    case Show::Unchanged:
        break;
    }
    return current;
}

int slotChannel(int channel)
{
    if (channel < 0)
        return 0;
    return channel < Tulmo_OutputModeChannelSlots ? channel : NoSlot;
}

QStringList resolutionNames(const Tulmo_OutputResolutionList &list)
{
    const int slots = int(sizeof(list.names) / sizeof(list.names[0]));
    QStringList names;
    // The count comes with the record, so it is held to the array's size; -1 lists nothing.
    for (int i = 0; i < qBound(0, list.count, slots); ++i)
        names << tarvik::fieldText(list.names[i]);
    return names;
}

int matchResolution(const QStringList &names, const QString &current)
{
    int match = -1;
    for (int i = 0; i < names.size(); ++i) {
        // The loop runs on after a match: with 1280*72 and 1280*720 listed in that order, 1280*720
        // begins with both and gets the later index.
        if (current.startsWith(names[i], Qt::CaseSensitive))
            match = i;
    }
    return match;
}

void splitResolution(const QString &name, int *first, int *second)
{
    // Only the first star splits: 1024*768*60 gives 1024 and 0, as 768*60 is no number.
    const int star = name.indexOf(QLatin1Char('*'));
    const QString before = star < 0 ? name : name.left(star);
    const QString after = star < 0 ? QString() : name.mid(star + 1);
    *first = before.toInt();
    *second = after.toInt();
}

} // namespace tarvik::overlay
