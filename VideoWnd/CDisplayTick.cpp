#include "CDisplayTick.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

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
    // All repaint requests of one tick go out together: the window is composed once for them.
    for (CVideoFrame *frame : qAsConst(m_due))
        frame->update();
    if (!m_due.isEmpty() || ++m_idle < kIdleTicks) {
        if (!m_due.isEmpty())
            m_idle = 0;
        scheduleNext();
        return;
    }
    m_awake = false;
    // A picture that came between the scan and the flag found the tick still awake.
    if (anyPending())
        wake();
}
