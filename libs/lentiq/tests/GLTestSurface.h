#pragma once
// A real OpenGL context (Mesa under Xvfb) with a framebuffer the tests draw Lentiq views into.
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <memory>

#include "Lentiq.h"

namespace lentiq::test {

class GLTestSurface
{
public:
    // Makes the context current with a framebuffer of width x height pixels.
    bool create(int width, int height);
    void resize(int width, int height);
    // One Lentiq_Drawself into the framebuffer, read back top row first.
    QImage draw(VRHANDLE handle);
    QImage read();
    // Prepares a handle on this context and sizes its view to the framebuffer.
    void prepare(VRHANDLE handle);

private:
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
};

// The colour class of a pixel: R, G, B (blue), Y, M, W, K (black) or '?' for anything between.
char colourClass(QRgb pixel);
// The colour class at a point given as fractions of the picture's width and height.
char colourAt(const QImage &image, double fx, double fy);
// Share of pixels of a colour class.
double shareOf(const QImage &image, char cls);
// Mean absolute difference per channel, 0 to 255, after scaling b to a's size.
double meanDifference(const QImage &a, const QImage &b);

} // namespace lentiq::test
