#pragma once
// Areas kept on the 0..8192 scale of a captured picture, and the picture shown on a label at the
// label's width. The device's arithmetic: products wrap at 32 bits and results truncate toward
// zero; nothing is clamped.
#include <QSize>
#include <QString>

class QLabel;

namespace PictureArea {

constexpr int Scale = 8192;

// A scaled value in pixels of a picture `extent` pixels wide or high.
int toPixels(int value, int extent);
// Pixels of a picture `extent` wide or high on the scale; 0 on an empty extent.
int toScale(int pixels, int extent);
// The label's size for a picture of `picture` shown `width` pixels wide.
QSize labelSize(const QSize &picture, int width);
// Shows the picture file on the label, the label fixed to the picture's shape at its present
// width. False, the label as it was, when the file holds no picture.
bool showOnLabel(QLabel *label, const QString &path);

} // namespace PictureArea
