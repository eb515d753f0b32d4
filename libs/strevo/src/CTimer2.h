#pragma once
// The render clock: calls its render's step every 5 ms until stopped.
#include <atomic>

#include "COSThread.h"

class H264VideoRender;

class CTimer2
{
public:
    explicit CTimer2(H264VideoRender *render)
        : m_render(render)
    {
    }
    virtual ~CTimer2();
    CTimer2(const CTimer2 &) = delete;
    CTimer2 &operator=(const CTimer2 &) = delete;

    // Creates the thread unless one was created: 0, or -1 when creation fails.
    int start();
    // Sets the stop flag and joins the thread; a stopped clock is not started again.
    void stop();

private:
    static void *threadProc(void *self);

    std::atomic<bool> m_stop {false};
    H264VideoRender *m_render;
    COSThread m_thread;
    bool m_everStarted = false;
};
