#pragma once
// The video surface registered for one play window. Decoded pictures reach it straight from the
// decoding threads through its by-name slot slot_BufferChange(ulong, int, int, int): a picture's
// address and size, then 1 once to show it, 0 when the video is gone. Binding and every delivery
// hold one lock, so once a surface is unbound (or replaced) no call reaches it any more.
#include <QByteArray>
#include <QMetaMethod>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QRectF>

#include "CFishEyeView.h"
#include "TulmoClient.h"

class CWindowSurface
{
public:
    explicit CWindowSurface(int window);
    ~CWindowSurface();
    CWindowSurface(const CWindowSurface &) = delete;
    CWindowSurface &operator=(const CWindowSurface &) = delete;

    int window() const { return m_window; }
    // A null surface unbinds; returns after a delivery in progress has finished.
    void bind(QObject *surface, bool playback);
    bool isBound() const;
    bool isPlaybackWindow() const;
    void setRender(bool on);
    // The part of the picture to show: the rectangle between two corners of a view of
    // width x height; off shows the whole picture.
    void setZoom(const QPoint &first, const QPoint &second, int width, int height, bool on);

    // Any thread. Checks the size against the picture before anything is copied.
    void deliver(const uchar *picture, qint64 size, int width, int height);
    // The video of the window ended: the surface drops its picture.
    void clear();
    // The window's next picture is shown as the first of a new video.
    void restart();
    // Calls the end-of-video callback with the surface, when one is bound.
    void videoEnded(Tulmo_VideoDataEndCallback callback);

    // A fisheye lens of the device channel streams into the window now (type 0: a plain camera).
    // The window's view of that same lens, kept since its stream ended, is taken up again as it
    // was (a reconnect keeps its shape, mount and position); any other gets a new view in `mode`
    // (see setFishEyeMode). The frame is told, so it shows its fisheye tools with the view's
    // mount and shape, and hides them after a fisheye camera.
    void setFishEyeLens(long device, int channel, const FishEyeLens &lens, int mode);
    // The lens's stream ended: its view waits for the lens to come back (`keepView`) or goes.
    // Returns the type of the lens that ended, 0 when none streamed.
    int endFishEyeLens(bool keepView);
    // 0 shows the picture as it comes; else 1 + mount * 11 + shape, as the tool bar numbers them.
    void setFishEyeMode(int mode);
    // For tests: whether a view dewarps in the window, its panoramas so far, their last size and
    // the mount Lentiq's model answered.
    bool fishEyeDrawing(int *draws, QSize *size, int *mount) const;

    // I420 bytes of a width x height picture.
    static qint64 pictureBytes(int width, int height);

private:
    void call(quintptr buffer, int width, int height, int size);   // under m_lock
    void forget();
    void makeFishEyeView(int mode);   // under m_lock
    void dropFishEyeView();           // under m_lock
    void tellFishEyeType(int type);   // under m_lock

    const int m_window;
    mutable QMutex m_lock;
    QObject *m_surface = nullptr;
    QPointer<QObject> m_guard;
    QMetaMethod m_slot;
    QMetaObject::Connection m_destroyed;
    bool m_playback = false;
    bool m_render = true;
    bool m_shown = false;
    bool m_zoom = false;
    QRectF m_zoomPart;          // fractions of the picture
    QByteArray m_crop;
    FishEyeLens m_lens;                 // the lens streaming now
    long m_fishEyeDevice = 0;           // whose lens the view below dewarps
    int m_fishEyeChannel = -1;
    CFishEyeView *m_fishEye = nullptr;  // retired, never deleted, here
};
