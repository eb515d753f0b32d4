#pragma once
// One port's render: the picture queue paced by a 5 ms clock that hands due frames back to the
// play graph, and the PCM queue drained by an audio thread into the frame callback.
#include <atomic>
#include <cstdint>

#include "CDecVideoFrameList.h"
#include "COSThread.h"
#include "CTimer2.h"
#include "AutoLock.h"
#include "CritSec.h"
#include "FifoBuffer.h"
#include "IRenderGraph.h"

class H264VideoRender
{
public:
    static constexpr int kPcmFrames = 50;
    static constexpr int kPcmFrameSize = 3072;

    explicit H264VideoRender(IRenderGraph *graph);
    virtual ~H264VideoRender();
    H264VideoRender(const H264VideoRender &) = delete;
    H264VideoRender &operator=(const H264VideoRender &) = delete;

    void init(int port, int depth, DecFrameCallback callback);
    void startRender();
    void stopRender();
    void SetPause(int pause);
    // While set, a paused render does not offer the last picture again (a located frame shows).
    void SetHold() { m_hold = 1; }
    // Steps asked for before a seek are not done after it.
    void dropSteps()
    {
        AutoLock lock(m_lock);
        m_stepsWanted = 0;
    }
    // One single step more, done by the clock.
    void askStep()
    {
        AutoLock lock(m_lock);
        m_paused = 1;
        ++m_stepsWanted;
    }
    int stepsWanted()
    {
        AutoLock lock(m_lock);
        return m_stepsWanted;
    }
    int StartSoundThread();
    void call_render() { render(0); }
    void render(int force);

    // Not 0 while the clock or a single step hands a picture out (taken from the queue, not yet
    // delivered).
    int inHand() const { return m_inHand; }
    CDecVideoFrameList &pictureQueue() { return m_pictures; }
    FifoBuffer &pcmQueue() { return m_pcm; }
    bool paused() const { return m_paused != 0; }
    int port() const { return m_port; }

private:
    static void *audioThreadProc(void *self);
    void renderStep(int force);

    CDecVideoFrameList m_pictures;
    FifoBuffer m_pcm;
    DecFrameCallback m_callback = nullptr;
    std::atomic<int> m_port {0};
    CTimer2 m_clock;
    std::atomic<int> m_audioStop {0};
    COSThread m_audioThread;
    std::atomic<int> m_hold {0};
    std::atomic<int> m_inHand {0};
    int m_stepsWanted = 0; // single steps still to show their picture (under the lock)
    bool m_stepBusy = false;
    IRenderGraph *m_graph;
    uint64_t m_lastRepeat = 0;
    std::atomic<int> m_paused {1};
    CritSec m_lock;
};
