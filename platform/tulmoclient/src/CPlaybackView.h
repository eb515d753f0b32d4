#pragma once
// A playback in a play window: a list of recordings played one after the other, from a device
// (read on demand into a paced Strevo stream) or from the client's own files (Strevo's file
// player). Reports its position through the caller's callback. Lives on the media thread.
#include <QByteArray>
#include <QList>
#include <QVector>
#include <functional>
#include <memory>

#include "CPayload.h"
#include "CWindowVideo.h"
#include "TulmoClient.h"

class CMediaEngine;

class CPlaybackView : public CWindowVideo
{
public:
    // Speeds as the callers count them: 1024 is normal.
    static constexpr int NormalSpeed = 1024;
    static constexpr int SlowestSpeed = 128;
    static constexpr int FastestSpeed = 8192;
    // What GetPlaybackStatus answers.
    enum Status { NoPlayback = 0, Playing = 1, Paused = 2, Stepping = 4 };
    enum KindCode { DeviceKind = 2, LocalKind = 3 };

    CPlaybackView(CMediaEngine &engine, int window, std::shared_ptr<CWindowSurface> surface,
                  const QVector<Tulmo_RecordInfo> &records, qint64 start, Tulmo_PlayPosCallback callback,
                  void *user, quint64 generation);
    ~CPlaybackView() override;

    CStrevoPort *port() override { return m_port.get(); }
    quint64 generation() const { return m_generation; }
    bool isDevice() const { return kind() == DevicePlayback; }
    bool hasEnded() const { return m_state == Ended; }

    // Starts the first recording; the result of the call that started the playback.
    int begin();
    void tick(qint64 nowMs);
    int togglePause();
    int fast();
    int slow();
    int nextFrame();
    int previousFrame();
    int seek(unsigned long perMille);
    int status(int *kind) const;
    int speed() const { return m_speed; }
    // Stopped by a caller: the window closes.
    void stop();
    // The device went away, or a read failed: the playback ends.
    void fail();
    void fileEnded(quint64 io);

private:
    enum State { Opening, Running, PausedState, SteppingState, Ended };

    static Kind kindOf(const QVector<Tulmo_RecordInfo> &records);
    const Tulmo_RecordInfo &current() const { return m_records[m_index]; }
    bool openStreamPort();
    bool openLocal();
    void openDevice(qint64 from);
    void onOpened(int result, CPayloadReader &answer);
    void read();
    void onRead(int result, CPayloadReader &answer);
    void feed();
    void next();
    void finish();
    void closeHandle();
    void announce();
    // 3/15: the playback of the window plays on (after a pause, when it is the one acted on) or stopped.
    void postState(bool stopped);
    void postClosed();
    // Not ended: the controls apply.
    bool isControllable() const;
    void speedUpPort();
    void report();
    void setSpeed(int speed);
    // A device request for this playback whose answer comes back only while nothing newer started.
    void ask(quint16 command, const QByteArray &payload, std::function<void(CPlaybackView *, int, CPayloadReader &)> then);

    CMediaEngine &m_engine;
    const QVector<Tulmo_RecordInfo> m_records;
    const qint64 m_start;
    const Tulmo_PlayPosCallback m_callback;
    void *const m_user;
    const quint64 m_generation;
    std::unique_ptr<CStrevoPort> m_port;
    State m_state = Opening;
    int m_index = 0;
    int m_speed = NormalSpeed;
    quint64 m_io = 0;            // grows with every open and seek: older answers are dropped
    // Device reading
    int m_handle = 0;
    bool m_reading = false;
    bool m_atEnd = false;
    bool m_endTold = false;      // the port was told that the recording's data ended
    bool m_seeking = false;
    bool m_stepAfterSeek = false;
    bool m_singleStep = false;   // the port holds single steps: only a new start plays on
    bool m_announced = false;
    QList<QByteArray> m_waiting;
    qint64 m_lastReport = 0;
    long m_lastTime = 0;
};
