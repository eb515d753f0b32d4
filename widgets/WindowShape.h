#pragma once
#include <QBitmap>
#include <QSize>

namespace tarvik {

// The mask of a frameless window whose four corners are quarter circles of the radius:
// the rounded shape is drawn antialiased and each pixel is kept by its coverage.
QBitmap roundedWindowMask(const QSize &size, qreal radius);

} // namespace tarvik
