#include "CDisplayTick.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "CVideoFrame.h"

CDisplayTick *CDisplayTick::instance()
{
    static QPointer<CDisplayTick> tick;
    if (!tick)
        tick = new CDisplayTick(QCoreApplication::instance());
    return tick;
}

CDisplayTick::CDisplayTick(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CDisplayTick::tick);
    m_clock.start();
    // A window with cells and a busy list beside them would otherwise be composed for the list
    // between ticks as well, and composing a whole window is what the interface thread waits on.
    QCoreApplication::instance()->installEventFilter(this);
}

bool CDisplayTick::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::UpdateRequest || !m_timer.isActive() || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow())
        return false;
    const int passing = m_passing.indexOf(window);
    if (passing >= 0) {
        m_passing.remove(passing);
        return false;
    }
    if (!showsFrames(window))
        return false;
    // Qt asks for the window's next repaint only once until it is done: the tick asks again.
    if (!m_held.contains(window))
        m_held.append(window);
    return true;
}

bool CDisplayTick::showsFrames(const QWidget *window) const
{
    return std::any_of(m_frames.begin(), m_frames.end(),
                       [window](const CVideoFrame *frame) { return frame->window() == window && frame->isVisible(); });
}

void CDisplayTick::release(QWidget *window)
{
    if (!window || m_passing.contains(window))
        return;
    m_passing.append(window);
    QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void CDisplayTick::releaseAll()
{
    const QVector<QPointer<QWidget>> held = std::exchange(m_held, {});
    for (const QPointer<QWidget> &window : held)
        release(window);
}

void CDisplayTick::enrol(CVideoFrame *frame)
{
    if (!m_frames.contains(frame))
        m_frames.append(frame);
}

void CDisplayTick::withdraw(CVideoFrame *frame)
{
    m_frames.removeAll(frame);
    m_due.removeAll(frame);
}

void CDisplayTick::wake()
{
    if (m_awake.exchange(true))
        return;
    QMetaObject::invokeMethod(this, &CDisplayTick::start, Qt::QueuedConnection);
}

void CDisplayTick::start()
{
    m_idle = 0;
    if (m_timer.isActive())
        return;
    // The first picture after a pause is drawn at once.
    m_deadline = m_clock.elapsed();
    m_timer.start(0);
}

void CDisplayTick::hurry()
{
    const qint64 soon = m_clock.elapsed() + kCatchUpMs;
    if (!m_timer.isActive() || m_deadline - soon > 0) {
        m_deadline = soon;
        m_timer.start(kCatchUpMs);
    }
}

void CDisplayTick::scheduleNext()
{
    // Regular ticks keep their rhythm and a late one is made up at once, or a busy interface
    // thread would lose a picture per cell with each; after a longer stall the rhythm starts
    // again from now.
    const qint64 now = m_clock.elapsed();
    m_deadline += kPeriodMs;
    if (m_deadline < now - kPeriodMs)
        m_deadline = now;
    m_timer.start(int(std::max<qint64>(0, m_deadline - now)));
}

bool CDisplayTick::anyPending() const
{
    for (CVideoFrame *frame : m_frames) {
        if (frame->hasUndrawnPicture())
            return true;
    }
    return false;
}

void CDisplayTick::tick()
{
    ++m_ticks;
    m_due.clear();
    for (CVideoFrame *frame : qAsConst(m_frames)) {
        if (!frame->takeUndrawnPicture())
            continue;
        // A hidden frame draws nothing; shown again, it starts from its newest picture.
        if (frame->isVisible())
            m_due.append(frame);
        else
            frame->dropBacklog();
    }
    // All repaint requests of one tick go out together: the window is composed once for them,
    // with whatever else of it waited for the tick.
    m_passing.removeAll(nullptr);
    releaseAll();
    for (CVideoFrame *frame : qAsConst(m_due)) {
        if (!m_passing.contains(frame->window()))
            m_passing.append(frame->window());
        frame->update();
    }
    if (!m_due.isEmpty() || ++m_idle < kIdleTicks) {
        if (!m_due.isEmpty())
            m_idle = 0;
        scheduleNext();
        return;
    }
    m_awake = false;
    m_passing.clear();
    // A picture that came between the scan and the flag found the tick still awake.
    if (anyPending())
        wake();
}
