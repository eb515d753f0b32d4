#pragma once
// Runs a piece of work at most once per period on the thread the object lives on: on the next
// turn of the event loop when the last run is a period old, else when the period is up. Asks
// that come before the run make one run. Shared by the program and our libraries.
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

class CPacedRun
{
public:
    CPacedRun(int periodMs, std::function<void()> work)
        : m_periodMs(periodMs)
        , m_work(std::move(work))
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_last.start();
            m_work();
        });
    }
    CPacedRun(const CPacedRun &) = delete;
    CPacedRun &operator=(const CPacedRun &) = delete;

    int periodMs() const { return m_periodMs; }
    bool isPending() const { return m_timer.isActive(); }

    // On the object's thread.
    void ask()
    {
        if (m_timer.isActive())
            return;
        const qint64 since = m_last.isValid() ? m_last.elapsed() : m_periodMs;
        m_timer.start(int(since >= m_periodMs ? 0 : m_periodMs - since));
    }
    void cancel() { m_timer.stop(); }

private:
    const int m_periodMs;
    const std::function<void()> m_work;
    QTimer m_timer;
    QElapsedTimer m_last;
};
