#pragma once
// The display tick of the interface thread: frames that received a picture since the last tick
// are repainted together, so a window with many cells is composed once per tick rather than
// once per picture. The timer runs only while pictures arrive.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVector>
#include <atomic>

class CVideoFrame;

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

private:
    explicit CDisplayTick(QObject *parent);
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
    int m_idle = 0;
    quint64 m_ticks = 0;
};
