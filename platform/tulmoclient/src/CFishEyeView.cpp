#include "CFishEyeView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <cstring>

#include "CWindowSurface.h"
#include "Lentiq.h"

namespace {

const QEvent::Type DrawEvent = QEvent::Type(QEvent::User + 39);
const QEvent::Type RetireEvent = QEvent::Type(QEvent::User + 40);
constexpr int MaxSide = 1920;
constexpr int MinSide = 16;
constexpr int ContinueMs = 40;
// Lentiq's 360-degree model: the lens types the recorders report look straight down or out.
constexpr int LentiqType360 = 0;
constexpr int LentiqMounts = 4;

// RGBA rows, bottom row first (as OpenGL reads them), into I420 (BT.601, limited range).
void rgbaToI420(const uchar *rgba, int width, int height, uchar *out)
{
    uchar *yPlane = out, *uPlane = out + width * height, *vPlane = uPlane + (width / 2) * (height / 2);
    for (int y = 0; y < height; ++y) {
        const uchar *row = rgba + qint64(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const int r = row[4 * x], g = row[4 * x + 1], b = row[4 * x + 2];
            yPlane[y * width + x] = uchar(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
        }
    }
    for (int y = 0; y < height / 2; ++y) {
        const uchar *row = rgba + qint64(height - 1 - 2 * y) * width * 4;
        for (int x = 0; x < width / 2; ++x) {
            const int r = row[8 * x], g = row[8 * x + 1], b = row[8 * x + 2];
            uPlane[y * (width / 2) + x] = uchar(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
            vPlane[y * (width / 2) + x] = uchar(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
        }
    }
}

} // namespace

CFishEyeView::CFishEyeView(CWindowSurface *surface, QObject *frame, const FishEyeLens &lens)
    : m_surface(surface)
    , m_frame(frame)
    , m_lens(lens)
    , m_mount(lens.mount)
    , m_shape(lens.shape)
    , m_continueTimer(this)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        moveToThread(app->thread());
    m_continueTimer.setSingleShot(true);
    m_continueTimer.setInterval(ContinueMs);
    connect(&m_continueTimer, &QTimer::timeout, this, [this] {
        QMutexLocker lock(&m_lock);
        requestDraw();
    });
    if (frame) {
        // The frame lives on the GUI thread too: its signals arrive directly.
        connect(frame, SIGNAL(sig_setVRMountAndShapeType(int, int)), this, SLOT(onMountAndShape(int, int)));
        connect(frame, SIGNAL(sig_vrMouseEventType(int, int, int, int)), this, SLOT(onMouse(int, int, int, int)));
    }
}

CFishEyeView::~CFishEyeView()
{
    releaseGL();
}

void CFishEyeView::setView(bool on, int mount, int shape)
{
    QMutexLocker lock(&m_lock);
    m_on = on;
    m_mount = std::clamp(mount, 0, LentiqMounts - 1);
    m_shape = shape;
    m_changed = true;
    requestDraw();
}

bool CFishEyeView::isOn() const
{
    QMutexLocker lock(&m_lock);
    return m_on && m_surface && !m_glFailed;
}

void CFishEyeView::takePicture(const uchar *picture, int width, int height)
{
    QMutexLocker lock(&m_lock);
    const int bytes = int(CWindowSurface::pictureBytes(width, height));
    if (m_picture.size() != bytes)
        m_picture.resize(bytes);
    std::memcpy(m_picture.data(), picture, size_t(bytes));
    m_width = width;
    m_height = height;
    m_newPicture = true;
    requestDraw();
}

void CFishEyeView::retire()
{
    {
        QMutexLocker lock(&m_lock);
        m_surface = nullptr;
    }
    // GL objects go on the view's own thread; a posted event also runs in loops of processEvents.
    if (QThread::currentThread() == thread())
        delete this;
    else
        QCoreApplication::postEvent(this, new QEvent(RetireEvent));
}

void CFishEyeView::requestDraw()
{
    if (m_drawPending || !m_surface)
        return;
    m_drawPending = true;
    QCoreApplication::postEvent(this, new QEvent(DrawEvent));
}

bool CFishEyeView::event(QEvent *event)
{
    if (event->type() == RetireEvent) {
        delete this;
        return true;
    }
    if (event->type() != DrawEvent)
        return QObject::event(event);
    draw();
    return true;
}

void CFishEyeView::onMountAndShape(int mount, int shape)
{
    setView(true, mount, shape);
}

void CFishEyeView::onMouse(int type, int x, int y, int flag)
{
    if (!m_handle || !isOn())
        return;
    switch (type) {
    case 0:
        Lentiq_OnTouchDown(m_handle, float(x), float(y));
        break;
    case 1:
        Lentiq_OnTouchUp(m_handle, float(x), float(y));
        break;
    case 2:
        Lentiq_OnTouchMove(m_handle, float(x), float(y));
        break;
    case 3:
        // The way moved in the time held: a release gives a fling of that speed.
        if (flag > 0)
            Lentiq_OnTouchFling(m_handle, float(x) * 1000 / flag, float(y) * 1000 / flag);
        break;
    case 4: {
        // A wheel step is a small pinch about the pointer.
        const float scale = std::clamp(1.0f + float(flag) / 1200.0f, 0.5f, 2.0f);
        Lentiq_OnTouchDown(m_handle, float(x), float(y));
        Lentiq_OnTouchPinchScale(m_handle, 1.0f);
        Lentiq_OnTouchPinchScale(m_handle, scale);
        Lentiq_OnTouchUp(m_handle, float(x), float(y));
        break;
    }
    default:
        return;
    }
    QMutexLocker lock(&m_lock);
    requestDraw();
}

bool CFishEyeView::prepareGL(const QSize &size)
{
    if (m_glFailed)
        return false;
    if (!m_context) {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QMutexLocker lock(&m_lock);
            m_glFailed = true;
            return false;
        }
        m_glSurface = std::make_unique<QOffscreenSurface>();
        m_glSurface->create();
        m_context = std::make_unique<QOpenGLContext>();
        if (!m_glSurface->isValid() || !m_context->create() || !m_context->makeCurrent(m_glSurface.get())) {
            qWarning("TulmoClient: no OpenGL context for the fisheye view; the picture is shown undewarped");
            QMutexLocker lock(&m_lock);
            m_glFailed = true;
            return false;
        }
        Lentiq_Create(&m_handle);
        Lentiq_SetType(m_handle, LentiqType360);
        Lentiq_Prepare(m_handle);
    } else if (!m_context->makeCurrent(m_glSurface.get())) {
        return false;
    }
    if (!m_fbo || m_fbo->size() != size) {
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::Depth);
        m_fbo->bind();
        Lentiq_Init(m_handle, size.width(), size.height());
    }
    return m_handle && m_fbo->isValid();
}

void CFishEyeView::releaseGL()
{
    if (m_context && m_glSurface)
        m_context->makeCurrent(m_glSurface.get());
    if (m_handle)
        Lentiq_Release(m_handle);
    m_handle = nullptr;
    m_fbo.reset();
    if (m_context)
        m_context->doneCurrent();
    m_context.reset();
    m_glSurface.reset();
}

void CFishEyeView::draw()
{
    QByteArray picture;
    int width = 0, height = 0, mount = 0, shape = 0;
    bool changed = false, fresh = false;
    {
        QMutexLocker lock(&m_lock);
        m_drawPending = false;
        if (!m_surface || !m_on || m_width <= 0)
            return;
        fresh = m_newPicture;
        m_newPicture = false;
        if (fresh)
            picture = m_picture;
        width = m_width;
        height = m_height;
        changed = m_changed;
        m_changed = false;
        mount = m_mount;
        shape = m_shape;
    }
    // The view is drawn at the size the frame shows it, so no scaling stretches the panorama.
    QSize size(width, height);
    if (m_frame) {
        const QSize shown = m_frame->property("size").toSize();
        if (shown.isValid() && !shown.isEmpty())
            size = shown;
    }
    size = QSize(std::clamp(size.width(), MinSide, MaxSide) & ~1, std::clamp(size.height(), MinSide, MaxSide) & ~1);
    if (!prepareGL(size))
        return;
    if (changed) {
        Lentiq_SetCameraMount(m_handle, mount);
        Lentiq_SetShape(m_handle, shape);
    }
    if (fresh) {
        Lentiq_SetFecParams(m_handle, m_lens.centerX, m_lens.centerY, m_lens.radius, width, height);
        Lentiq_SetYUV420PTexture(m_handle, reinterpret_cast<const uchar *>(picture.constData()), picture.size(),
                                 width, height);
    }
    m_fbo->bind();
    Lentiq_Drawself(m_handle);
    QByteArray rgba(size.width() * size.height() * 4, Qt::Uninitialized);
    QOpenGLFunctions *gl = m_context->functions();
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    m_drawn.resize(int(CWindowSurface::pictureBytes(size.width(), size.height())));
    rgbaToI420(reinterpret_cast<const uchar *>(rgba.constData()), size.width(), size.height(),
               reinterpret_cast<uchar *>(m_drawn.data()));
    CWindowSurface *surface = nullptr;
    {
        QMutexLocker lock(&m_lock);
        surface = m_surface;
    }
    // The surface outlives its views and checks that this one is still its own.
    if (surface)
        surface->showDewarped(this, reinterpret_cast<const uchar *>(m_drawn.constData()), size.width(), size.height());
    // Transitions and flings go on between pictures, at about the pictures' pace.
    if (Lentiq_NeedContinue() && !m_continueTimer.isActive())
        m_continueTimer.start();
}
