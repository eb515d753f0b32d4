#pragma once
// The dewarped view of one play window showing a fisheye camera. It draws through Lentiq straight
// into the window's frame: while it dewarps, it listens (by name, directly) to the frame's
// sig_vrDrawPicture, which the frame emits with its own context current in place of drawing a
// picture itself, so the panorama is drawn where the cell shows it, at the cell's size. The
// frame's other fisheye signals reach it by name too: the tool bar's mount and shape, and the
// mouse (press, move, fling, release, wheel). All Lentiq calls run on the frame's thread.
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <atomic>

class QOpenGLContext;
class QSurface;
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
    // The mount of a view that has none: the forward-looking lenses, whose tool bar has one row.
    static constexpr int NoMount = 4;
    static constexpr int ShapesPerMount = 11;

    // Lentiq's display type for a lens type: the forward-looking lenses (types 3 and 5) are
    // dewarped by the 180-degree model, every other by the 360-degree one.
    static int lentiqTypeOf(int lensType);

    // Made on any thread; lives on the frame's thread from then on. `mode` as for setMode.
    CFishEyeView(QObject *frame, const FishEyeLens &lens, int mode);
    ~CFishEyeView() override;

    // Any thread. Mode 0 leaves the picture to the frame as it comes; else it is
    // 1 + mount * 11 + shape, as the tool bar numbers its buttons.
    void setMode(int mode);
    void setView(bool on, int mount, int shape);
    int mode() const;
    int mount() const;
    int shape() const;
    int lensType() const { return m_lens.type; }
    // Dewarping, its lens streaming and the frame able to hand it the pictures.
    bool isDrawing() const;
    // The lens streams into the window again (its circle may lie elsewhere in this stream).
    void resume(const FishEyeLens &lens);
    // The lens's stream ended for a while: shape, mount and position stay, nothing is drawn.
    void park();
    // Any thread: nothing more is drawn; the view is deleted on its own thread.
    void retire();

    // For tests: panoramas drawn so far, the size Lentiq drew the last one at and the mount its
    // model answered then (4 for the 180-degree model, which has none).
    int draws() const { return m_draws.load(); }
    QSize drawnSize() const { return QSize(m_drawnWidth.load(), m_drawnHeight.load()); }
    int drawnMount() const { return m_drawnMount.load(); }

public slots:
    void onMountAndShape(int mount, int shape);
    void onMouse(int type, int x, int y, int flag);
    void onDrawPicture(ulong picture, int width, int height, bool fresh, int viewWidth, int viewHeight);

protected:
    bool event(QEvent *event) override;

private:
    void requestListen();      // under m_lock
    void listen();             // frame's thread: draws are asked for exactly while dewarping
    bool prepare(QOpenGLContext *context);
    void releaseHandle();
    void onContextGone();

    mutable QMutex m_lock;
    QPointer<QObject> m_frame;
    const bool m_frameDraws;    // the frame has the drawing signal
    const int m_lentiqType;
    FishEyeLens m_lens;         // under m_lock
    bool m_on = false;          // under m_lock, with the three below
    int m_mount = 0;
    int m_shape = 0;
    bool m_changed = true;      // mount or shape to give to Lentiq
    bool m_lensChanged = true;  // circle to give to Lentiq
    bool m_attached = true;     // the lens streams
    bool m_retired = false;
    bool m_listenPending = false;

    // Frame's thread only
    bool m_listening = false;
    _Lentiq_CTxt *m_handle = nullptr;
    QOpenGLContext *m_context = nullptr;   // the frame's, while the handle is prepared on it
    QSurface *m_glSurface = nullptr;
    QMetaObject::Connection m_contextGone;
    QSize m_viewSize;
    bool m_hasPicture = false;
    double m_pixelRatio = 1.0;  // device pixels per frame point

    std::atomic<int> m_draws{0};
    std::atomic<int> m_drawnWidth{0};
    std::atomic<int> m_drawnHeight{0};
    std::atomic<int> m_drawnMount{-1};
};
