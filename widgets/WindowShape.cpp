/*
 * Paints the window's rounded shape into an image and turns the image's alpha channel into a
 * one-bit mask.
 */
#include "WindowShape.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace tarvik {

QBitmap roundedWindowMask(const QSize &size, qreal radius)
{
    QImage shape(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this fill the corners could keep stray alpha
    // and end up in the mask.
    shape.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
        painter.fillPath(path, Qt::black);
    }
    return QBitmap::fromImage(shape.createAlphaMask(Qt::ThresholdAlphaDither));
}

} // namespace tarvik
