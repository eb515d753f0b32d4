/*
 * Reads and writes fixed 64-byte text slots through the shared text field helpers, so channel
 * names and OSD lines keep to one size limit.
 */
#include "OverlayText.h"

#include <QtGlobal>

#include "core/TextField.h"

namespace tarvik::overlay {

QString slotText(const char *slot)
{
    return tarvik::fieldText(slot, TextSlotSize);
}

void writeSlot(char *slot, const QString &text)
{
    tarvik::writeTextField(slot, TextSlotSize, text.toLocal8Bit());
}

QStringList osdLines(const Tulmo_OSDInfoConfig &osd, int count)
{
    QStringList lines;
    // A count of -1 gives no lines, and 9 gives four.
    for (int i = 0; i < qBound(0, count, OsdLineCount); ++i)
        lines << slotText(osd.lines[i]);
    return lines;
}

} // namespace tarvik::overlay
