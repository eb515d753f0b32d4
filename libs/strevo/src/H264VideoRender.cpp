#include "H264VideoRender.h"

#include <limits>

#include "AutoLock.h"
#include "OSTime.h"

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
}

void H264VideoRender::startRender()
{
    {
        AutoLock lock(m_lock);
        m_paused = 0;
        m_hold = 0;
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
    if (pause <= 0)
        m_hold = 0;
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
    const uint64_t now = get_time();
    AutoLock lock(m_lock);
    if (force || !m_paused) {
        const bool unlimited = force || (m_graph && m_graph->playsOnlyIFrames());
        DecVideoFrame *frame = m_pictures.read(unlimited ? std::numeric_limits<uint64_t>::max() : now);
        if (frame) {
            if (m_graph)
                m_graph->decodeVideo(frame);
            delete frame;
        }
    } else if (!m_hold && now - m_lastRepeat > 40) {
        if (m_graph)
            m_graph->freshVideo();
        m_lastRepeat = now;
    }
}

void *H264VideoRender::audioThreadProc(void *self)
{
    auto *render = static_cast<H264VideoRender *>(self);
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
