/*
 * Puts at most one line break into a copy of the text.
 */
#include "TextWrap.h"

namespace tarvik {

QString breakBeforeBlank(const QString &text, int longerThan, bool *wrapped, int from)
{
    QString shown = text;
    bool isWrapped = false;
    if (shown.length() > longerThan) {
        // With longerThan 10 and from 5, "Pump station 2" breaks at index 12, not 4; a negative
        // from counts as 0.
        for (int i = qMax(from, 0); i < shown.length(); ++i) {
            if (shown.at(i).isSpace()) {
                shown.insert(i, QLatin1Char('\n'));
                isWrapped = true;
                break;
            }
        }
    }
    if (wrapped)
        *wrapped = isWrapped;
    return shown;
}

} // namespace tarvik
