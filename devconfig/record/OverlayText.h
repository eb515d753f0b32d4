#pragma once
// Fonts and text slots shared by the overlay preview, its dialogs and the title bitmaps.
#include <QString>
#include <QStringList>

#include "platform/tulmoclient/DeviceConfigRecords.h"

namespace tarvik::overlay {

// The families the device's own software lays its titles out in. Debian ships neither, so
// fontconfig stands in with its nearest match (and a CJK font for CJK glyphs).
inline const QString SongFamily = QStringLiteral("宋体");
inline const QString KaitiFamily = QStringLiteral("Kaiti SC");

constexpr int OsdLineCount = 4;
constexpr int TextSlotSize = 64;   // a channel name or an OSD line, terminator included

// A text slot's text, read within its 64 bytes even when it lacks its terminator.
QString slotText(const char *slot);
// The text's local 8-bit bytes written into the slot, cut at a character boundary to 63 bytes,
// with its terminator; the bytes after the terminator stay as they were.
void writeSlot(char *slot, const QString &text);

// Lines 0 to count - 1 of an OSD element (count at most 4).
QStringList osdLines(const Tulmo_OSDInfoConfig &osd, int count = OsdLineCount);

} // namespace tarvik::overlay
