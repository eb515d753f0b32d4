#pragma once
// What a window shows of an OpenGL widget, and how much of that is a simulated camera's
// picture. Grabbing the widget would draw it anew: what it shows is what its frame buffer held
// when the window was last composed, and the screen itself.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tarvik::test {

// The widget's frame buffer as it stands, read without drawing: what the window composes of it.
// Unlike the screen, no window of a test beside this one can lie over it.
inline QImage composedPicture(QOpenGLWidget *widget)
{
    if (!widget->isValid())
        return QImage();
    const qreal ratio = widget->devicePixelRatioF();
    QImage image(int(widget->width() * ratio), int(widget->height() * ratio), QImage::Format_RGBA8888);
    widget->makeCurrent();
    widget->context()->functions()->glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                                                 image.bits());
    widget->doneCurrent();
    return image.mirrored();
}

// Tests beside this one share the X server and may lie over the window for a moment: it is
// raised before the look.
inline QImage shownOnScreen(QWidget *widget)
{
    QWidget *window = widget->window();
    window->raise();
    QCoreApplication::processEvents();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage();
}

// A pixel of the simulated cameras' picture: its colour bars, or its black. A cell without video
// is slate grey, with at most white text on it.
inline bool cameraPixel(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    return hi - lo > 60 || hi < 50;
}

// The share of camera pixels, on a grid over the image without its border.
inline double cameraPictureShare(const QImage &image)
{
    int seen = 0, camera = 0;
    for (int y = 2; y < image.height() - 2; y += 3) {
        for (int x = 2; x < image.width() - 2; x += 3) {
            ++seen;
            camera += cameraPixel(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return seen ? double(camera) / seen : 0.0;
}

} // namespace tarvik::test
