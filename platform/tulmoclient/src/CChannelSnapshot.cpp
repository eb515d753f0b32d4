/*
 * Takes one picture from a device channel without a window. start asks the device for a stream,
 * onOpened connects it to a decoding port through a feed, and tick, called repeatedly, flushes the
 * feed until a picture is there or the time is up. Every way out goes through finish, which runs
 * once, releases the stream and the feed, and posts the result if asked.
 */
#include "CChannelSnapshot.h"

#include <atomic>

#include "CLiveFeed.h"
#include "CMediaEngine.h"
#include "LinkProtocol.h"

namespace {

constexpr qint64 TimeoutMs = 8000;
constexpr int SubStream = 1;
constexpr unsigned long RingBytes = 2 * 1024 * 1024;

std::atomic<quint64> s_generation{0};

} // namespace

CChannelSnapshot::CChannelSnapshot(CMediaEngine &engine, long device, int channel, const QString &path)
    : m_engine(engine)
    , m_device(device)
    , m_channel(channel)
    , m_path(path)
    , m_generation(++s_generation)
{
}

CChannelSnapshot::~CChannelSnapshot()
{
    finish(false, false);
}

void CChannelSnapshot::start(qint64 nowMs)
{
    // tick must be given the same clock. Started at 1000, the deadline is 9000: a tick at 9000
    // still waits, one at 9001 gives up.
    m_deadline = nowMs + TimeoutMs;
    CMediaEngine *engine = &m_engine;
    const quint64 generation = m_generation;
    const long device = m_device;
    // The answer may come after this object is gone, so the callback holds the generation and
    // looks the snapshot up instead of capturing this. If it is gone, a stream that was opened is
    // closed again.
    m_engine.request(m_device, tlink::StreamOpen, CPayloadWriter().i32(m_channel).i32(SubStream).data(),
                     [engine, generation, device](int result, CPayloadReader &answer) {
                         const int id = answer.i32();
                         if (CChannelSnapshot *s = engine->channelSnapshot(generation)) {
                             s->onOpened(answer.ok() ? result : int(Tulmo_Err_Unknown), id);
                         } else if (result > 0 && answer.ok()) {
                             engine->request(device, tlink::StreamClose, CPayloadWriter().i32(id).data(),
                                             [](int, CPayloadReader &) {});
                         }
                     });
}

void CChannelSnapshot::onOpened(int result, int streamId)
{
    if (m_done)
        return;
    if (result <= 0) {
        finish(false, true);
        return;
    }
    // Set before the port is tried, so that finish closes the device's stream when the port fails.
    m_streamId = streamId;
    auto port = std::make_unique<CStrevoPort>(nullptr, nullptr);
    if (!port->openStream(false, RingBytes) || !port->play()) {
        finish(false, true);
        return;
    }
    m_feed = std::make_shared<CLiveFeed>(std::move(port));
    m_engine.registerFeed(m_device, m_streamId, m_feed);
}

void CChannelSnapshot::tick(qint64 nowMs)
{
    if (m_done)
        return;
    if (m_feed) {
        m_feed->flush();
        if (m_feed->port() && m_feed->port()->hasPicture()) {
            finish(m_feed->port()->snapshot(m_path.toLocal8Bit()), true);
            return;
        }
    }
    if (nowMs > m_deadline)
        finish(false, true);
}

void CChannelSnapshot::finish(bool written, bool report)
{
    if (m_done)
        return;
    // Set first, so that a call back into finish from the work below, or from the destructor
    // later, does nothing.
    m_done = true;
    if (m_streamId > 0) {
        m_engine.unregisterFeed(m_device, m_streamId);
        m_engine.request(m_device, tlink::StreamClose, CPayloadWriter().i32(m_streamId).data(),
                         [](int, CPayloadReader &) {});
    }
    if (m_feed)
        m_feed->close();
    m_feed.reset();
    if (!report)
        return;
    CMessage m = CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_Captured, m_device, m_channel, -1);
    if (written)
        m.setText6(m_path.toLocal8Bit());
    m_engine.post(std::move(m));
}
