/*
 * Turns the fisheye pictures a frame hands over into a dewarped view drawn with Lentiq. Setters
 * record the wanted state under m_lock and post one event; on the view's own thread that event
 * makes listen() connect to or disconnect from the frame's drawing signal. Each picture then
 * enters onDrawPicture(), which gets a handle for the current context from prepare(), passes on
 * what changed since the last draw, and draws. The handle, its context and the sizes belong to
 * that thread and have no lock, so they must not be touched from elsewhere.
 */
#include "CFishEyeView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QOpenGLContext>
#include <QThread>
#include <QVariant>
#include <algorithm>

#include "Lentiq.h"

namespace {

const QEvent::Type ListenEvent = QEvent::Type(QEvent::User + 39);
const QEvent::Type RetireEvent = QEvent::Type(QEvent::User + 40);
// Must name the same signal as the connect and disconnect in listen(): m_frameDraws is decided
// from this text, and without it listen() never tries to connect.
const char DrawSignal[] = "sig_vrDrawPicture(ulong,int,int,bool,int,int)";
constexpr int Lentiq360 = 0;
constexpr int Lentiq180 = 1;
constexpr int LentiqMounts = 4;   // the 360-degree model's mounts, 0 to 3

// Lens types whose camera looks forward: their tool bar offers the 180-degree shapes, no mount.
constexpr int ForwardLenses[] = {3, 5};

bool hasSignal(const QObject *object, const char *signature)
{
    return object && object->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signature).constData()) >= 0;
}

} // namespace

int CFishEyeView::lentiqTypeOf(int lensType)
{
    const bool forward = std::find(std::begin(ForwardLenses), std::end(ForwardLenses), lensType) != std::end(ForwardLenses);
    return forward ? Lentiq180 : Lentiq360;
}

CFishEyeView::CFishEyeView(QObject *frame, const FishEyeLens &lens, int mode)
    : m_frame(frame)
    , m_frameDraws(hasSignal(frame, DrawSignal))
    , m_lentiqType(lentiqTypeOf(lens.type))
    , m_lens(lens)
{
    // A mount outside 0 to 3 falls back to 0 here, so that m_mount already holds a valid value
    // when setView() meets another bad one and keeps what is there.
    m_mount = m_lentiqType == Lentiq180 ? NoMount : (lens.mount >= 0 && lens.mount < LentiqMounts ? lens.mount : 0);
    m_shape = lens.shape;
    if (frame) {
        // Works because the object was just made on the calling thread and has no parent; QObject
        // refuses the move otherwise.
        moveToThread(frame->thread());
        // The view lives on the frame's thread: its signals arrive directly.
        if (hasSignal(frame, "sig_setVRMountAndShapeType(int,int)"))
            connect(frame, SIGNAL(sig_setVRMountAndShapeType(int, int)), this, SLOT(onMountAndShape(int, int)));
        if (hasSignal(frame, "sig_vrMouseEventType(int,int,int,int)"))
            connect(frame, SIGNAL(sig_vrMouseEventType(int, int, int, int)), this, SLOT(onMouse(int, int, int, int)));
    }
    setMode(mode);
}

CFishEyeView::~CFishEyeView()
{
    releaseHandle();
}

// Undoes the numbering of mode(): 15 gives id 14, so mount 1 and shape 3, and mode() returns 1 + 1
// * 11 + 3 = 15. Mode 0 also puts mount and shape back to the lens's own. Those two fields of
// m_lens are not written after construction, which is why they are read without m_lock.
void CFishEyeView::setMode(int mode)
{
    if (mode > 0) {
        const int id = mode - 1;
        setView(true, id / ShapesPerMount, id % ShapesPerMount);
    } else {
        setView(false, m_lens.mount, m_lens.shape);
    }
}

// An out-of-range mount keeps the present one while the shape is still taken. The shape is not
// range-checked here.
void CFishEyeView::setView(bool on, int mount, int shape)
{
    QMutexLocker lock(&m_lock);
    m_on = on;
    // A forward-looking lens has no mount; the 360-degree model knows mounts 0 to 3 only.
    if (m_lentiqType == Lentiq180)
        m_mount = NoMount;
    else if (mount >= 0 && mount < LentiqMounts)
        m_mount = mount;
    m_shape = shape;
    m_changed = true;
    requestListen();
}

int CFishEyeView::mode() const
{
    QMutexLocker lock(&m_lock);
    return m_on ? 1 + m_mount * ShapesPerMount + m_shape : 0;
}

int CFishEyeView::mount() const
{
    QMutexLocker lock(&m_lock);
    return m_mount;
}

int CFishEyeView::shape() const
{
    QMutexLocker lock(&m_lock);
    return m_shape;
}

bool CFishEyeView::isDrawing() const
{
    QMutexLocker lock(&m_lock);
    return m_on && m_attached && !m_retired && m_frameDraws;
}

void CFishEyeView::resume(const FishEyeLens &lens)
{
    QMutexLocker lock(&m_lock);
    // Or-ed with the old flag, so a circle change that no picture has picked up yet survives a
    // second resume() with the same circle.
    m_lensChanged = m_lensChanged || lens.centerX != m_lens.centerX || lens.centerY != m_lens.centerY
        || lens.radius != m_lens.radius;
    m_lens.centerX = lens.centerX;
    m_lens.centerY = lens.centerY;
    m_lens.radius = lens.radius;
    m_attached = true;
    requestListen();
}

void CFishEyeView::park()
{
    QMutexLocker lock(&m_lock);
    m_attached = false;
    requestListen();
}

void CFishEyeView::retire()
{
    {
        // The lock ends with this block because m_lock is a member: it must be released before the
        // view is deleted. Callers must not use the pointer after retire().
        QMutexLocker lock(&m_lock);
        m_retired = true;
    }
    // GL objects go on the view's own thread; a posted event also runs in loops of processEvents.
    if (QThread::currentThread() == thread())
        delete this;
    else
        QCoreApplication::postEvent(this, new QEvent(RetireEvent));
}

// Several changes before the event runs share one event. Posting only queues it, so listen() does
// not run inside the caller's lock.
void CFishEyeView::requestListen()
{
    if (m_listenPending)
        return;
    m_listenPending = true;
    QCoreApplication::postEvent(this, new QEvent(ListenEvent));
}

bool CFishEyeView::event(QEvent *event)
{
    if (event->type() == RetireEvent) {
        delete this;
        return true;
    }
    if (event->type() != ListenEvent)
        return QObject::event(event);
    listen();
    return true;
}

void CFishEyeView::listen()
{
    bool wanted = false;
    {
        QMutexLocker lock(&m_lock);
        // Cleared under the same lock that reads the state: a change made after this posts a new
        // event. The condition is spelled out because isDrawing() would take the non-recursive
        // m_lock again.
        m_listenPending = false;
        wanted = m_on && m_attached && !m_retired && m_frameDraws;
    }
    // Without the m_listening check a repeated request would connect twice and draw each picture
    // twice.
    if (!m_frame || wanted == m_listening)
        return;
    if (wanted)
        m_listening = bool(connect(m_frame, SIGNAL(sig_vrDrawPicture(ulong, int, int, bool, int, int)), this,
                                   SLOT(onDrawPicture(ulong, int, int, bool, int, int)), Qt::DirectConnection));
    else
        m_listening = !disconnect(m_frame, SIGNAL(sig_vrDrawPicture(ulong, int, int, bool, int, int)), this,
                                  SLOT(onDrawPicture(ulong, int, int, bool, int, int)));
}

// A choice in the tool bar also switches dewarping on when the mode was 0.
void CFishEyeView::onMountAndShape(int mount, int shape)
{
    setView(true, mount, shape);
}

void CFishEyeView::onMouse(int type, int x, int y, int flag)
{
    // There is no handle until the first picture has been drawn, so earlier mouse input is
    // dropped.
    if (!m_handle || !isDrawing())
        return;
    // The frame gives points; Lentiq's view is in device pixels.
    const float px = float(x * m_pixelRatio), py = float(y * m_pixelRatio);
    switch (type) {
    case 0:
        Lentiq_OnTouchDown(m_handle, px, py);
        break;
    case 1:
        Lentiq_OnTouchUp(m_handle, px, py);
        break;
    case 2:
        Lentiq_OnTouchMove(m_handle, px, py);
        break;
    // With a pixel ratio of 2, x = 15 and flag = 200 give 30 * 1000 / 200 = 150 pixels per second;
    // a flag of 0 would divide by zero.
    case 3:
        // The way moved in the time held: a release gives a fling of that speed.
        if (flag > 0)
            Lentiq_OnTouchFling(m_handle, px * 1000 / flag, py * 1000 / flag);
        break;
    // A flag of 120 gives a scale of 1.1 and -120 gives 0.9; from 1200 up it stays at 2, from -600
    // down at 0.5.
    case 4: {
        // A wheel step is a small pinch about the pointer.
        const float scale = std::clamp(1.0f + float(flag) / 1200.0f, 0.5f, 2.0f);
        Lentiq_OnTouchDown(m_handle, px, py);
        Lentiq_OnTouchPinchScale(m_handle, 1.0f);
        Lentiq_OnTouchPinchScale(m_handle, scale);
        Lentiq_OnTouchUp(m_handle, px, py);
        break;
    }
    default:
        break;
    }
    // What it changed shows with the next picture, drawn at the frame's own pace.
}

bool CFishEyeView::prepare(QOpenGLContext *context)
{
    if (context == m_context && m_handle)
        return true;
    // Another context of the frame (it moved to a window of its own): start again on it.
    releaseHandle();
    m_context = context;
    m_glSurface = context->surface();
    // Direct, because the context can still be made current only while this signal is being
    // emitted.
    m_contextGone = connect(context, &QOpenGLContext::aboutToBeDestroyed, this, &CFishEyeView::onContextGone,
                            Qt::DirectConnection);
    Lentiq_Create(&m_handle);
    Lentiq_SetType(m_handle, m_lentiqType);
    Lentiq_Prepare(m_handle);
    // A new handle knows no size, picture, shape or circle: these resets make onDrawPicture() send
    // all of them again.
    m_viewSize = QSize();
    m_hasPicture = false;
    QMutexLocker lock(&m_lock);
    m_changed = true;
    m_lensChanged = true;
    return m_handle != nullptr;
}

// Lentiq's GL objects lie in the frame's context: they go with the handle while it is current.
void CFishEyeView::releaseHandle()
{
    QObject::disconnect(m_contextGone);
    if (m_handle) {
        QOpenGLContext *previous = QOpenGLContext::currentContext();
        QSurface *previousSurface = previous ? previous->surface() : nullptr;
        if (m_context && m_glSurface)
            m_context->makeCurrent(m_glSurface);
        else if (previous)
            previous->doneCurrent();
        Lentiq_Release(m_handle);
        m_handle = nullptr;
        // Puts back the context that was current on entry. When prepare() changes contexts that is
        // the new one, and Lentiq_Create needs it current next.
        if (QOpenGLContext::currentContext() != previous) {
            if (previous && previousSurface)
                previous->makeCurrent(previousSurface);
            else if (QOpenGLContext *current = QOpenGLContext::currentContext())
                current->doneCurrent();
        }
    }
    m_context = nullptr;
    m_glSurface = nullptr;
}

void CFishEyeView::onContextGone()
{
    releaseHandle();
}

void CFishEyeView::onDrawPicture(ulong picture, int width, int height, bool fresh, int viewWidth, int viewHeight)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !picture || width <= 0 || height <= 0 || viewWidth <= 0 || viewHeight <= 0)
        return;
    int mount = 0, shape = 0;
    bool changed = false, lensChanged = false;
    FishEyeLens lens;
    {
        QMutexLocker lock(&m_lock);
        if (m_retired || !m_on || !m_attached)
            return;
    }
    // Called between the two locked blocks: prepare() takes m_lock itself, and the flags it raises
    // must be set before the block below collects them.
    if (!prepare(context))
        return;
    {
        QMutexLocker lock(&m_lock);
        mount = m_mount;
        shape = m_shape;
        changed = m_changed;
        lensChanged = m_lensChanged;
        // Cleared together with the copy, so a change arriving during the draw raises them again
        // for the next picture.
        m_changed = false;
        m_lensChanged = false;
        lens = m_lens;
    }
    if (m_viewSize != QSize(viewWidth, viewHeight)) {
        m_viewSize = QSize(viewWidth, viewHeight);
        Lentiq_Init(m_handle, viewWidth, viewHeight);
        const QSize points = m_frame ? m_frame->property("size").toSize() : QSize();
        // A view 1600 pixels wide on a frame 800 points wide gives 2; onMouse() multiplies by it.
        m_pixelRatio = points.width() > 0 ? double(viewWidth) / points.width() : 1.0;
    }
    if (changed) {
        if (m_lentiqType == Lentiq360)
            Lentiq_SetCameraMount(m_handle, mount);
        Lentiq_SetShape(m_handle, shape);
    }
    // Otherwise the picture already uploaded is drawn again, for instance after a change of shape
    // alone.
    if (fresh || lensChanged || !m_hasPicture) {
        // One full luma plane and two quarter-size chroma planes: 1920 x 1080 gives 2073600 + 2 *
        // 960 * 540 = 3110400. Odd sizes round the chroma down.
        const int bytes = width * height + 2 * (width / 2) * (height / 2);
        Lentiq_SetFecParams(m_handle, lens.centerX, lens.centerY, lens.radius, width, height);
        Lentiq_SetYUV420PTexture(m_handle, reinterpret_cast<const unsigned char *>(picture), bytes, width, height);
        m_hasPicture = true;
    }
    Lentiq_Drawself(m_handle);
    int drawnWidth = 0, drawnHeight = 0;
    Lentiq_getViewSize(m_handle, &drawnWidth, &drawnHeight);
    m_drawnWidth = drawnWidth;
    m_drawnHeight = drawnHeight;
    m_drawnMount = int(Lentiq_GetCameraMount(m_handle));
    ++m_draws;
}
