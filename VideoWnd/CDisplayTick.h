#pragma once
// The display tick of the interface thread: frames that received a picture since the last tick
// are repainted together, so a window with many cells is composed once per tick rather than
// once per picture. The timer runs only while pictures arrive; while it runs, any other repaint
// of a window that shows cells waits for the next tick and is composed with them.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <atomic>

class CVideoFrame;
class QWidget;

class CDisplayTick : public QObject
{
    Q_OBJECT
public:
    // The picture period of a 25/s camera. A frame that holds a further picture after a paint
    // calls hurry(), so faster streams and late pictures are drawn on catch-up ticks.
    static constexpr int kPeriodMs = 40;
    static constexpr int kCatchUpMs = 8;
    // Idle ticks after which the timer stops until the next picture.
    static constexpr int kIdleTicks = 25;

    // Created on first use; call it first on the interface thread (frames do when made).
    static CDisplayTick *instance();

    // Interface thread.
    void enrol(CVideoFrame *frame);
    void withdraw(CVideoFrame *frame);
    void hurry();
    bool isRunning() const { return m_timer.isActive(); }
    quint64 ticks() const { return m_ticks; }

    // Any thread: a frame holds a picture it has not drawn yet.
    void wake();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CDisplayTick(QObject *parent);
    bool showsFrames(const QWidget *window) const;
    // Held repaints go out now; `window` may be null.
    void release(QWidget *window);
    void releaseAll();
    void start();
    void tick();
    void scheduleNext();
    bool anyPending() const;

    QTimer m_timer; // single shot, aimed at m_deadline
    QElapsedTimer m_clock;
    qint64 m_deadline = 0; // ms on m_clock of the next regular tick
    std::atomic<bool> m_awake{false};
    QVector<CVideoFrame *> m_frames; // interface thread only
    QVector<CVideoFrame *> m_due;    // reused by tick()
    // Windows whose repaint waits for the next tick, and those whose next repaint is the tick's.
    QVector<QPointer<QWidget>> m_held;
    QVector<QPointer<QWidget>> m_passing;
    int m_idle = 0;
    quint64 m_ticks = 0;
};
