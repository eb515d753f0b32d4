#pragma once
#include <QString>

namespace tarvik {

// For a text longer than longerThan characters: a line break in front of the first blank
// from character index `from` on, the sixth character unless told (the blank starts the second
// line). Shorter texts, and texts without such a blank, stay on one line; *wrapped tells which
// happened.
QString breakBeforeBlank(const QString &text, int longerThan, bool *wrapped = nullptr, int from = 5);

} // namespace tarvik
