#include "CLiveFeed.h"

#include "CClock.h"
#include "CLocalRecorder.h"

namespace {

// A port that lags this far behind gets the stream again from its next key frame.
constexpr qint64 MaxWaitingBytes = 8 * 1024 * 1024;

} // namespace

CLiveFeed::CLiveFeed(std::unique_ptr<CStrevoPort> port)
    : m_port(std::move(port))
    , m_lastData(CClock::get().steadyMs())
{
}

bool CLiveFeed::startsWithKeyFrame(const QByteArray &frames)
{
    return frames.size() >= 4 && frames[0] == 0 && frames[1] == 0 && frames[2] == 1 && uchar(frames[3]) == 0xFC;
}

void CLiveFeed::input(const QByteArray &frames)
{
    m_lastData = CClock::get().steadyMs();
    QMutexLocker lock(&m_lock);
    if (m_closed)
        return;
    if (m_recorder)
        m_recorder->write(frames);
    // A feed without a port only records.
    if (!m_port)
        return;
    if (m_dropToKey) {
        if (!startsWithKeyFrame(frames))
            return;
        m_dropToKey = false;
    }
    if (!m_waiting.isEmpty() || !push(frames)) {
        m_waiting.append(frames);
        m_waitingBytes += frames.size();
        if (m_waitingBytes > MaxWaitingBytes) {
            m_waiting.clear();
            m_waitingBytes = 0;
            m_dropToKey = true;
        }
    }
}

bool CLiveFeed::push(const QByteArray &frames)
{
    return m_port && m_port->input(frames);
}

void CLiveFeed::flush()
{
    QMutexLocker lock(&m_lock);
    while (!m_closed && !m_waiting.isEmpty() && push(m_waiting.first())) {
        m_waitingBytes -= m_waiting.first().size();
        m_waiting.removeFirst();
    }
}

std::unique_ptr<CStrevoPort> CLiveFeed::close()
{
    QMutexLocker lock(&m_lock);
    m_closed = true;
    m_waiting.clear();
    m_waitingBytes = 0;
    m_recorder.reset();
    return std::move(m_port);
}

void CLiveFeed::setRecorder(std::shared_ptr<CLocalRecorder> recorder)
{
    QMutexLocker lock(&m_lock);
    if (!m_closed)
        m_recorder = std::move(recorder);
}

std::shared_ptr<CLocalRecorder> CLiveFeed::recorder() const
{
    QMutexLocker lock(&m_lock);
    return m_recorder;
}
