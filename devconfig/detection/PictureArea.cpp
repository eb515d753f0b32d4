#include "PictureArea.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <cmath>

namespace PictureArea {

namespace {

// A 32-bit product that wraps, never one the compiler may assume away.
int product(int a, int b)
{
    return int(quint32(qint64(a) * qint64(b)));
}

} // namespace

int toPixels(int value, int extent)
{
    return int(std::trunc(double(product(value, extent)) / double(Scale)));
}

int toScale(int pixels, int extent)
{
    return extent > 0 ? product(pixels, Scale) / extent : 0;
}

QSize labelSize(const QSize &picture, int width)
{
    const float ratio = float(picture.height()) / float(picture.width());
    return QSize(width, int(float(width) * ratio));
}

bool showOnLabel(QLabel *label, const QString &path)
{
    const QImage image(path);
    const QPixmap pixmap(path);
    if (image.isNull() || image.width() <= 0 || pixmap.isNull())
        return false;
    const QSize size = labelSize(image.size(), label->width());
    if (size.height() <= 0)
        return false;
    label->setFixedSize(size);
    label->setPixmap(pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return true;
}

} // namespace PictureArea
