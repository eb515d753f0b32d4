#pragma once
// The dewarped view of one play window showing a fisheye camera. Pictures arrive on decoding
// threads and are kept whole (the newest only); the view draws them through Lentiq into a
// framebuffer of its own context on the GUI thread, at the size of the window's frame, and hands
// the result to the window's surface as an ordinary picture. The frame's fisheye signals reach
// it by name: the tool bar's mount and shape, and the mouse (press, move, fling, release, wheel).
#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <memory>

class CWindowSurface;
class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
struct _Lentiq_CTxt;

struct FishEyeLens
{
    int type = 0;          // 0: no fisheye lens
    int mount = 0;
    int shape = 0;
    int centerX = 0;       // the circle in the stream's pixels
    int centerY = 0;
    int radius = 0;
};

class CFishEyeView : public QObject
{
    Q_OBJECT
public:
    // Made on any thread; lives on the GUI thread from then on.
    CFishEyeView(CWindowSurface *surface, QObject *frame, const FishEyeLens &lens);
    ~CFishEyeView() override;

    // Any thread. Off shows the pictures as they come.
    void setView(bool on, int mount, int shape);
    bool isOn() const;
    // Any thread: copies the picture and asks for a drawing.
    void takePicture(const uchar *picture, int width, int height);
    // Any thread: no more pictures go to the surface; the view is deleted on its own thread.
    void retire();

public slots:
    void onMountAndShape(int mount, int shape);
    void onMouse(int type, int x, int y, int flag);

protected:
    bool event(QEvent *event) override;

private:
    void requestDraw();        // under m_lock
    void draw();
    bool prepareGL(const QSize &size);
    void releaseGL();

    mutable QMutex m_lock;
    CWindowSurface *m_surface;  // under m_lock; null once retired
    QPointer<QObject> m_frame;
    const FishEyeLens m_lens;
    bool m_on = false;
    int m_mount = 0;
    int m_shape = 0;
    bool m_changed = true;      // mount or shape to give to Lentiq
    bool m_drawPending = false;
    QByteArray m_picture;       // I420, whole
    int m_width = 0;
    int m_height = 0;
    bool m_newPicture = false;
    bool m_glFailed = false;    // no OpenGL here: pictures pass undewarped

    // GUI thread only
    std::unique_ptr<QOffscreenSurface> m_glSurface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    _Lentiq_CTxt *m_handle = nullptr;
    QByteArray m_drawn;         // the dewarped picture, I420
    QTimer m_continueTimer;
};
