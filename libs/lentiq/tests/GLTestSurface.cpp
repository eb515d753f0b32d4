/*
 * Keeps an offscreen context with a framebuffer, draws a handle into it and reads the result back
 * as an image; the helpers below reduce pixels to colour letters that tests can compare. A
 * successful create has to come first, since the other methods use its context and framebuffer. A
 * resize replaces the framebuffer without telling the handle, so the caller must size the view
 * itself.
 */
#include "GLTestSurface.h"

#include <QOpenGLFunctions>

#include <cstdlib>

#include "LentiqTestHelpers.h"

namespace lentiq::test {

bool GLTestSurface::create(int width, int height)
{
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    m_surface.setFormat(format);
    m_surface.create();
    m_context.setFormat(format);
    if (!m_context.create() || !m_context.makeCurrent(&m_surface))
        return false;
    resize(width, height);
    return m_fbo && m_fbo->isValid();
}

void GLTestSurface::resize(int width, int height)
{
    m_context.makeCurrent(&m_surface);
    // Making the new framebuffer and freeing the old one both need the context current.
    m_fbo = std::make_unique<QOpenGLFramebufferObject>(width, height, QOpenGLFramebufferObject::Depth);
    m_fbo->bind();
}

void GLTestSurface::prepare(VRHANDLE handle)
{
    m_fbo->bind();
    printed([&] {
        Lentiq_Prepare(handle);
        Lentiq_Init(handle, m_fbo->width(), m_fbo->height());
    });
}

QImage GLTestSurface::draw(VRHANDLE handle)
{
    m_fbo->bind();
    Lentiq_Drawself(handle);
    return read();
}

QImage GLTestSurface::read()
{
    m_context.functions()->glFinish();
    // RGB32 drops the alpha the draw left behind, so only colour is compared.
    return m_fbo->toImage(true).convertToFormat(QImage::Format_RGB32);
}

char colourClass(QRgb p)
{
    struct Named {
        char cls;
        int r, g, b;
    };
    static const Named kNamed[] = {{'R', 255, 0, 0},   {'G', 0, 255, 0},   {'B', 0, 0, 255}, {'Y', 255, 255, 0},
                                   {'M', 255, 0, 255}, {'W', 255, 255, 255}, {'K', 0, 0, 0}};
    for (const Named &n : kNamed) {
        // Two classes differ by 255 in at least one channel, so a pixel can't fit both. Red 200
        // with no green or blue is 'R' (55 away); red 195 is 60 away and gives '?'.
        if (std::abs(qRed(p) - n.r) < 60 && std::abs(qGreen(p) - n.g) < 60 && std::abs(qBlue(p) - n.b) < 60)
            return n.cls;
    }
    return '?';
}

char colourAt(const QImage &image, double fx, double fy)
{
    // A fraction of 1.0 would fall one past the edge: 1.0 * 64 = 64 is held at 63.
    const int x = std::min(image.width() - 1, int(fx * image.width()));
    const int y = std::min(image.height() - 1, int(fy * image.height()));
    return colourClass(image.pixel(x, y));
}

double shareOf(const QImage &image, char cls)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += colourClass(image.pixel(x, y)) == cls;
    return double(count) / (image.width() * image.height());
}

double meanDifference(const QImage &a, const QImage &b)
{
    const QImage scaled = b.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = scaled.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace lentiq::test
