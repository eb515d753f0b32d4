#include "CWindowSurface.h"

#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int MaxSide = 8192;
constexpr int MinZoomSide = 16;
const char BufferSlot[] = "slot_BufferChange(ulong,int,int,int)";

} // namespace

CWindowSurface::CWindowSurface(int window)
    : m_window(window)
{
}

CWindowSurface::~CWindowSurface()
{
    QMutexLocker lock(&m_lock);
    QObject::disconnect(m_destroyed);
    dropFishEyeView();
}

void CWindowSurface::makeFishEyeView(int mode)
{
    dropFishEyeView();
    if (!m_surface || m_lens.type == 0)
        return;
    m_fishEye = new CFishEyeView(m_surface, m_lens, mode);
}

void CWindowSurface::dropFishEyeView()
{
    if (m_fishEye)
        m_fishEye->retire();
    m_fishEye = nullptr;
}

void CWindowSurface::tellFishEyeType(int type)
{
    if (!m_surface || !m_guard)
        return;
    const int mount = m_fishEye ? m_fishEye->mount() : 0;
    const int shape = m_fishEye ? m_fishEye->shape() : 0;
    QMetaObject::invokeMethod(m_surface, "sig_setVRFishType", Qt::QueuedConnection, Q_ARG(int, type),
                              Q_ARG(int, type ? mount : 0), Q_ARG(int, type ? shape : 0));
}

void CWindowSurface::setFishEyeLens(long device, int channel, const FishEyeLens &lens, int mode)
{
    QMutexLocker lock(&m_lock);
    if (lens.type == 0) {
        // A plain camera: nothing of a fisheye before it stays.
        const bool told = m_lens.type != 0;
        m_lens = lens;
        dropFishEyeView();
        if (told)
            tellFishEyeType(0);
        return;
    }
    const bool same = m_fishEye && m_fishEyeDevice == device && m_fishEyeChannel == channel
        && m_fishEye->lensType() == lens.type;
    m_lens = lens;
    m_fishEyeDevice = device;
    m_fishEyeChannel = channel;
    if (same)
        m_fishEye->resume(lens);
    else
        makeFishEyeView(mode);
    tellFishEyeType(lens.type);
}

int CWindowSurface::endFishEyeLens(bool keepView)
{
    QMutexLocker lock(&m_lock);
    const int ended = m_lens.type;
    m_lens = FishEyeLens();
    if (!keepView)
        dropFishEyeView();
    else if (m_fishEye)
        m_fishEye->park();
    if (ended != 0)
        tellFishEyeType(0);
    return ended;
}

void CWindowSurface::setFishEyeMode(int mode)
{
    QMutexLocker lock(&m_lock);
    if (m_fishEye)
        m_fishEye->setMode(std::max(0, mode));
}

bool CWindowSurface::fishEyeDrawing(int *draws, QSize *size, int *mount) const
{
    QMutexLocker lock(&m_lock);
    if (!m_fishEye || !m_fishEye->isDrawing())
        return false;
    *draws = m_fishEye->draws();
    *size = m_fishEye->drawnSize();
    *mount = m_fishEye->drawnMount();
    return true;
}

qint64 CWindowSurface::pictureBytes(int width, int height)
{
    return qint64(width) * height * 3 / 2;
}

void CWindowSurface::bind(QObject *surface, bool playback)
{
    QMutexLocker lock(&m_lock);
    QObject::disconnect(m_destroyed);
    // A view draws in its own frame: another frame gets a new one, dewarping as the last did.
    const int mode = m_fishEye ? m_fishEye->mode() : 0;
    if (surface != m_surface)
        dropFishEyeView();
    m_surface = surface;
    m_guard = surface;
    m_playback = playback;
    m_shown = false;
    m_slot = QMetaMethod();
    if (!surface)
        return;
    const int index = surface->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(BufferSlot).constData());
    if (index >= 0)
        m_slot = surface->metaObject()->method(index);
    else
        qWarning("TulmoClient: the surface of window %d has no slot %s", m_window, BufferSlot);
    // Frames are to unbind before they go; should one not, its pictures stop when it is destroyed.
    m_destroyed = QObject::connect(surface, &QObject::destroyed, [this] { forget(); });
    if (!m_fishEye && m_lens.type != 0) {
        makeFishEyeView(mode);
        tellFishEyeType(m_lens.type);
    }
}

void CWindowSurface::forget()
{
    QMutexLocker lock(&m_lock);
    qWarning("TulmoClient: the surface of window %d was destroyed while registered", m_window);
    m_surface = nullptr;
    m_slot = QMetaMethod();
    dropFishEyeView();
}

bool CWindowSurface::isBound() const
{
    QMutexLocker lock(&m_lock);
    return m_surface != nullptr;
}

bool CWindowSurface::isPlaybackWindow() const
{
    QMutexLocker lock(&m_lock);
    return m_playback;
}

void CWindowSurface::setRender(bool on)
{
    QMutexLocker lock(&m_lock);
    m_render = on;
}

void CWindowSurface::setZoom(const QPoint &first, const QPoint &second, int width, int height, bool on)
{
    QMutexLocker lock(&m_lock);
    m_zoom = false;
    if (!on || width <= 0 || height <= 0)
        return;
    const QRectF part = QRectF(QPointF(first), QPointF(second)).normalized();
    const QRectF fraction(part.x() / width, part.y() / height, part.width() / width, part.height() / height);
    m_zoomPart = fraction.intersected(QRectF(0, 0, 1, 1));
    m_zoom = m_zoomPart.width() > 0 && m_zoomPart.height() > 0;
}

void CWindowSurface::call(quintptr buffer, int width, int height, int size)
{
    if (!m_surface || !m_guard || !m_slot.isValid())
        return;
    m_slot.invoke(m_surface, Qt::DirectConnection, Q_ARG(ulong, ulong(buffer)), Q_ARG(int, width),
                  Q_ARG(int, height), Q_ARG(int, size));
}

void CWindowSurface::deliver(const uchar *picture, qint64 size, int width, int height)
{
    if (!picture || width <= 0 || height <= 0 || width > MaxSide || height > MaxSide
        || size < pictureBytes(width, height))
        return;
    QMutexLocker lock(&m_lock);
    if (!m_surface || !m_render)
        return;
    const uchar *shown = picture;
    int w = width, h = height;
    // Dewarping takes the whole picture: the lens circle lies in it.
    if (m_zoom && !(m_fishEye && m_fishEye->isDrawing())) {
        const int x = int(m_zoomPart.x() * width) & ~1;
        const int y = int(m_zoomPart.y() * height) & ~1;
        w = std::min(width - x, std::max(MinZoomSide, int(std::lround(m_zoomPart.width() * width)))) & ~1;
        h = std::min(height - y, std::max(MinZoomSide, int(std::lround(m_zoomPart.height() * height)))) & ~1;
        if (w > 0 && h > 0) {
            m_crop.resize(int(pictureBytes(w, h)));
            uchar *out = reinterpret_cast<uchar *>(m_crop.data());
            for (int row = 0; row < h; ++row)
                std::memcpy(out + qint64(row) * w, picture + qint64(y + row) * width + x, size_t(w));
            const uchar *u = picture + qint64(width) * height, *v = u + qint64(width / 2) * (height / 2);
            uchar *outU = out + qint64(w) * h, *outV = outU + qint64(w / 2) * (h / 2);
            for (int row = 0; row < h / 2; ++row) {
                const qint64 from = qint64(y / 2 + row) * (width / 2) + x / 2;
                std::memcpy(outU + qint64(row) * (w / 2), u + from, size_t(w / 2));
                std::memcpy(outV + qint64(row) * (w / 2), v + from, size_t(w / 2));
            }
            shown = out;
        } else {
            w = width;
            h = height;
        }
    }
    call(quintptr(shown), w, h, int(pictureBytes(w, h)));
    if (!m_shown) {
        call(1, 0, 0, 0);
        m_shown = true;
    }
}

void CWindowSurface::clear()
{
    QMutexLocker lock(&m_lock);
    call(0, 0, 0, 0);
    m_shown = false;
}

void CWindowSurface::restart()
{
    QMutexLocker lock(&m_lock);
    m_shown = false;
}

void CWindowSurface::videoEnded(Tulmo_VideoDataEndCallback callback)
{
    QMutexLocker lock(&m_lock);
    m_shown = false;
    if (callback && m_surface && m_guard)
        callback(long(quintptr(m_surface)));
}
