#pragma once
// Live video of a device channel in a play window, from the stream request to its end.
#include <memory>

#include "CLiveFeed.h"
#include "CWindowVideo.h"

class CLocalRecorder;

class CLiveView : public CWindowVideo
{
public:
    enum State {
        Opening,   // the device has not answered the stream request yet
        Playing,
        Lost,      // the device disconnected; the window waits to be stopped or reused
    };

    CLiveView(int window, std::shared_ptr<CWindowSurface> surface, long device, int channel, int stream,
              quint64 generation)
        : CWindowVideo(Live, window, std::move(surface))
        , m_stream(stream)
        , m_generation(generation)
    {
        m_device = device;
        m_channel = channel;
    }

    CStrevoPort *port() override { return m_feed ? m_feed->port() : nullptr; }

    State state() const { return m_state; }
    int stream() const { return m_stream; }
    int streamId() const { return m_streamId; }
    quint64 generation() const { return m_generation; }
    const std::shared_ptr<CLiveFeed> &feed() const { return m_feed; }

    void attach(std::shared_ptr<CLiveFeed> feed, int streamId)
    {
        m_feed = std::move(feed);
        m_streamId = streamId;
        m_state = Playing;
        applyToPort();
    }
    // Takes the feed out; the caller closes its port.
    std::shared_ptr<CLiveFeed> detach(State next)
    {
        m_state = next;
        m_streamId = 0;
        return std::move(m_feed);
    }
    // A stream that brings no data is stalled: the window says so and waits for it, asking the
    // device for it again now and then. Data newer than the last seen at the stall ends it.
    bool isStalled() const { return m_stalled; }
    void setStalled(bool stalled, qint64 lastDataMs)
    {
        m_stalled = stalled;
        m_stallDataMs = lastDataMs;
        m_askedAtMs = 0;
    }
    qint64 stallDataMs() const { return m_stallDataMs; }
    qint64 askedAtMs() const { return m_askedAtMs; }
    // The stream asked for again: no id until the device answers.
    void askAgain(qint64 now)
    {
        m_askedAtMs = now;
        m_streamId = 0;
    }
    void setStreamId(int id) { m_streamId = id; }
    bool isRecording() const { return m_recording; }
    void setRecording(bool on) { m_recording = on; }
    // After a recording failed (no disk room, a write error) the schedule waits until then.
    qint64 recordRetryAtMs() const { return m_recordRetryAtMs; }
    void setRecordRetryAtMs(qint64 at) { m_recordRetryAtMs = at; }

private:
    const int m_stream;
    const quint64 m_generation;
    State m_state = Opening;
    int m_streamId = 0;
    std::shared_ptr<CLiveFeed> m_feed;
    bool m_recording = false;
    qint64 m_recordRetryAtMs = 0;
    bool m_stalled = false;
    qint64 m_stallDataMs = 0;
    qint64 m_askedAtMs = 0;
};
