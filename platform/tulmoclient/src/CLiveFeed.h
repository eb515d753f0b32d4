#pragma once
// The road of a device's stream into its Strevo port: blocks arrive on the link thread and go
// into the port's ring; what the ring has no room for waits and is retried from the media
// thread. Closing takes the port out under the same lock, so no block reaches a closing port.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <atomic>
#include <memory>

#include "CStrevoPort.h"

class CLocalRecorder;

class CLiveFeed
{
public:
    explicit CLiveFeed(std::unique_ptr<CStrevoPort> port);

    // Link thread: whole frames of the stream.
    void input(const QByteArray &frames);
    // Media thread.
    void flush();
    std::unique_ptr<CStrevoPort> close();
    CStrevoPort *port() const { return m_port.get(); }
    qint64 lastDataMs() const { return m_lastData; }
    void setRecorder(std::shared_ptr<CLocalRecorder> recorder);
    std::shared_ptr<CLocalRecorder> recorder() const;

    // A block that begins with a key frame of the private frame format.
    static bool startsWithKeyFrame(const QByteArray &frames);

private:
    bool push(const QByteArray &frames);   // under m_lock

    mutable QMutex m_lock;
    std::unique_ptr<CStrevoPort> m_port;
    QList<QByteArray> m_waiting;
    qint64 m_waitingBytes = 0;
    bool m_dropToKey = false;
    bool m_closed = false;
    std::atomic<qint64> m_lastData;
    std::shared_ptr<CLocalRecorder> m_recorder;
};
