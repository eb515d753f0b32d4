#include "H264VideoRender.h"

#include <algorithm>
#include <limits>

#include "AutoLock.h"
#include "OSTime.h"
#include "PortThread.h"

H264VideoRender::H264VideoRender(IRenderGraph *graph)
    : m_clock(this)
    , m_graph(graph)
{
}

H264VideoRender::~H264VideoRender()
{
    m_paused = 1;
    m_audioStop = 1;
    WaitForSingleObjectEx(&m_audioThread, -1);
    m_clock.stop();
    m_pcm.clear();
}

void H264VideoRender::init(int port, int depth, DecFrameCallback callback)
{
    m_pictures.setMaxCount(depth);
    m_pcm.clear();
    m_pcm.init(kPcmFrames, kPcmFrameSize);
    m_callback = callback;
    m_port = port;
    m_paused = 1;
    m_audioStop = 0;
    m_hold = 0;
    m_stepsWanted = 0;
}

void H264VideoRender::startRender()
{
    {
        AutoLock lock(m_lock);
        m_paused = 0;
        m_hold = 0;
        m_stepsWanted = 0;
    }
    m_clock.start();
}

void H264VideoRender::stopRender()
{
    {
        AutoLock lock(m_lock);
        m_paused = 1;
    }
    m_clock.stop();
    m_audioStop = 1;
    WaitForSingleObjectEx(&m_audioThread, -1);
}

void H264VideoRender::SetPause(int pause)
{
    AutoLock lock(m_lock);
    m_paused = pause > 0 ? 1 : 0;
    if (pause <= 0) {
        m_hold = 0;
        m_stepsWanted = 0;
    }
}

int H264VideoRender::StartSoundThread()
{
    if (m_audioThread.created())
        return 0;
    m_audioStop = 0;
    return CreateThreadEx(&m_audioThread, 0, &H264VideoRender::audioThreadProc, this, 0, nullptr);
}

void H264VideoRender::render(int force)
{
    // Marked before anything leaves the queue: whoever sees the queue empty and nothing in hand
    // knows that every picture was delivered.
    ++m_inHand;
    renderStep(force);
    --m_inHand;
}

void H264VideoRender::renderStep(int force)
{
    // Only the clock shows what a seek found, so no repeat of the old picture can follow it.
    if (!force && m_graph && m_graph->showLocated())
        return;
    const uint64_t now = get_time();
    DecVideoFrame *frame = nullptr;
    bool repeat = false;
    {
        // Only the choice is made under the lock: the graph's callbacks may pause or step the
        // port, which takes the lock again.
        AutoLock lock(m_lock);
        if (force)
            ++m_stepsWanted;
        force = 0;
        if (m_stepsWanted > 0) {
            // Single steps are done one at a time, one picture each, however many frames the
            // decoder needs for it; one that finds nothing queued yet is done by the clock, as
            // is one asked for before the sought picture was shown.
            if (m_stepBusy || (m_graph && m_graph->locatedWaiting()))
                return;
            m_stepBusy = true;
            force = 1;
        } else if (!m_paused) {
            const bool unlimited = m_graph && m_graph->playsOnlyIFrames();
            frame = m_pictures.read(unlimited ? std::numeric_limits<uint64_t>::max() : now);
            if (!frame)
                return;
        } else if (!m_hold && now - m_lastRepeat > 40) {
            repeat = true;
            m_lastRepeat = now;
        } else {
            return;
        }
    }
    if (repeat) {
        if (m_graph)
            m_graph->freshVideo();
        return;
    }
    bool shown = force && m_graph && m_graph->showPending();
    while (!shown && m_graph) {
        if (force && !(frame = m_pictures.read(std::numeric_limits<uint64_t>::max())))
            break;
        if (frame->m_drain) {
            if (m_graph->drainVideo(*frame)) {
                m_pictures.unread(frame, now + uint64_t(std::max(0, m_graph->frameInterval())));
                frame = nullptr;
                shown = true;
            }
        } else {
            shown = m_graph->decodeVideo(frame) > 0;
        }
        delete frame;
        frame = nullptr;
        if (!force)
            break;
    }
    delete frame;
    if (force) {
        AutoLock lock(m_lock);
        m_stepBusy = false;
        if (shown && m_stepsWanted > 0)
            --m_stepsWanted;
    }
}

void *H264VideoRender::audioThreadProc(void *self)
{
    auto *render = static_cast<H264VideoRender *>(self);
    const strevo::WorkerThreadScope worker(render->m_port);
    uint8_t buffer[kPcmFrameSize];
    while (!render->m_audioStop) {
        PCMFrame frame;
        frame.data = buffer;
        if (!render->m_paused && render->m_pcm.read(&frame)) {
            if (render->m_callback)
                render->m_callback(render->m_port, buffer, frame.length, 2, int(frame.bitsPerSample),
                                   int(frame.sampleRate), int(frame.channels));
        } else {
            sleep_ms(15);
        }
    }
    return nullptr;
}
