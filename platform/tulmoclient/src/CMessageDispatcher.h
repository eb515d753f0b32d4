#pragma once
// Delivers messages and position reports on the thread that called Tulmo_Client_Init, through
// its event loop, in the order they were posted. After close() nothing more is delivered and no
// caller buffer is touched.
#include <QHash>
#include <QMutex>
#include <QObject>
#include <atomic>

#include "CMessage.h"

// An alarm's identity for merging its repeats.
struct CAlarmKey
{
    long device = 0;
    int channel = 0;
    int kind = 0;
    long status = 0;
    bool operator==(const CAlarmKey &o) const
    {
        return device == o.device && channel == o.channel && kind == o.kind && status == o.status;
    }
};

inline uint qHash(const CAlarmKey &k, uint seed = 0)
{
    return ::qHash(qint64(k.device), seed) ^ ::qHash(k.channel, seed + 1) ^ ::qHash(k.kind, seed + 2)
        ^ ::qHash(qint64(k.status), seed + 3);
}

class CMessageDispatcher : public QObject
{
    Q_OBJECT
public:
    CMessageDispatcher(Tulmo_MessageCallback callback, void *user);
    ~CMessageDispatcher() override;

    // Thread-safe.
    void post(CMessage message);
    void postPosition(const CPositionReport &report);
    // An alarm (kind 8): while one waits for delivery, its exact repeats (device, channel, kind,
    // status) are merged into it, and its p8 counts the alarms it stands for. A device has at most
    // MaxWaitingAlarms different ones waiting; more are dropped and the count is logged.
    void postAlarm(CMessage alarm);
    static constexpr int MaxWaitingAlarms = 4096;
    // Thread-safe; returns once no delivery is filling a caller buffer.
    void close();
    bool isDelivering() const { return m_delivering > 0; }

protected:
    bool event(QEvent *event) override;

private:
    using AlarmKey = CAlarmKey;
    void deliver(CMessage &message);
    void deliverAlarm(const AlarmKey &key);

    const Tulmo_MessageCallback m_callback;
    void *const m_user;
    std::atomic<bool> m_closed{false};
    QMutex m_fillLock;
    int m_delivering = 0;
    QMutex m_alarmLock;
    QHash<AlarmKey, CMessage> m_waitingAlarms;
    QHash<long, int> m_waitingPerDevice;
    QHash<long, qint64> m_droppedAlarms;
};
