#pragma once
// The overlay page's arithmetic, apart from its widgets: the 0..8192 scale against the preview,
// where a title lands, the time title's text, which controls a device and channel get, and the
// output resolution names.
#include <QString>
#include <QStringList>

struct Tulmo_OutputResolutionList;

namespace tarvik::overlay {

constexpr int Scale = 8192;
constexpr int NoSlot = -1;

// A record coordinate as a pixel offset into an extent of the preview.
int toPreview(int value, int extent);
// A page coordinate as a record coordinate of the area that starts at origin.
int toRecord(int pixel, int origin, int extent);
// The same, except for a widget edge still where the record's `value` placed it (`placed`):
// what the operator did not move goes back exactly as it was read.
int toRecordUnlessUnmoved(int value, int pixel, int placed, int origin, int extent);
// The offset a title of estimated size stands at along one axis: within 0 .. extent - size, the
// upper limit winning for a title larger than the extent.
int placeOffset(int value, int extent, int estimate);

// The time title's parts: an unknown format gives an empty text.
QString dateText(int year, int month, int day, int format, int separator);
QString timeText(int hour, int minute, int second, int format);

// Which of the page's control groups show.
enum class Show : char { Shown, Hidden, Unchanged, WithOsd };
struct Visibility
{
    char which;         // 'A' .. 'E'
    Show name;          // the channel name line
    Show nameDialog;    // the all-channels name line
    Show titles;        // title and mask controls
    Show osd;           // OSD controls
    Show device;        // transparency and the device-wide switches
};
Visibility visibility(bool camera, int channel, int analog, int digital);
// What a shown group does: true shown, false hidden; unchanged keeps `current`.
bool shows(Show show, bool osdSupported, bool current);

// The channel whose name slot, overlay block and OSD element the page edits: a network camera
// bound as a whole edits its own channel 0; a channel past the record's slots has none (NoSlot).
int slotChannel(int channel);

// The names the record offers: at most 32, each within its 10 bytes.
QStringList resolutionNames(const Tulmo_OutputResolutionList &list);
// The last name `current` begins with, -1 when none does.
int matchResolution(const QStringList &names, const QString &current);
// A name as (first, second) number; a part that is no decimal number reads 0.
void splitResolution(const QString &name, int *first, int *second);

} // namespace tarvik::overlay
