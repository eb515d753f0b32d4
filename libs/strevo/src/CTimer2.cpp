/*
 * Runs one thread that steps the render, sleeps 5 ms and then looks at m_stop again.
 */
#include "CTimer2.h"

#include "H264VideoRender.h"
#include "OSTime.h"
#include "PortThread.h"

CTimer2::~CTimer2()
{
    stop();
}

int CTimer2::start()
{
    // A repeated call makes no second thread; it only reports whether one exists.
    if (m_everStarted)
        return m_thread.created() ? 0 : -1;
    m_everStarted = true;
    return CreateThreadEx(&m_thread, 0, &CTimer2::threadProc, this, 0, nullptr);
}

void CTimer2::stop()
{
    // Must precede the join, which would otherwise wait for a loop that does not end.
    m_stop = true;
    WaitForSingleObjectEx(&m_thread, -1);
}

void *CTimer2::threadProc(void *self)
{
    auto *timer = static_cast<CTimer2 *>(self);
    const strevo::WorkerThreadScope worker(timer->m_render->port());
    while (!timer->m_stop) {
        timer->m_render->call_render();
        sleep_ms(5);
    }
    return nullptr;
}
