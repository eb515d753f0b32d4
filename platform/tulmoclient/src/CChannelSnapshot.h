#pragma once
// A snapshot of a device channel that no window needs to show: its sub stream is opened until the
// first picture is decoded, written as a BMP file and reported as message 3/2.
#include <QString>
#include <memory>

class CMediaEngine;
class CLiveFeed;

class CChannelSnapshot
{
public:
    CChannelSnapshot(CMediaEngine &engine, long device, int channel, const QString &path);
    ~CChannelSnapshot();

    void start(qint64 nowMs);
    void tick(qint64 nowMs);
    bool isDone() const { return m_done; }
    long device() const { return m_device; }
    quint64 generation() const { return m_generation; }
    void fail() { finish(false, true); }

private:
    void onOpened(int result, int streamId);
    void finish(bool written, bool report);

    CMediaEngine &m_engine;
    const long m_device;
    const int m_channel;
    const QString m_path;
    const quint64 m_generation;
    qint64 m_deadline = 0;
    int m_streamId = 0;
    std::shared_ptr<CLiveFeed> m_feed;
    bool m_done = false;
};
