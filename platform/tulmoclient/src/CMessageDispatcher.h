#pragma once
// Delivers messages and position reports on the thread that called Tulmo_Client_Init, through
// its event loop, in the order they were posted. After close() nothing more is delivered and no
// caller buffer is touched.
#include <QHash>
#include <QMutex>
#include <QObject>
#include <atomic>
#include <deque>

#include "CMessage.h"
#include "CPacedRun.h"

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
    // An alarm (kind 8) waits under its device. While it waits, its exact repeats (device,
    // channel, kind, status) are merged into it and its p8 counts the alarms it stands for. A
    // device has at most MaxWaitingAlarms different ones waiting: a further one drops the oldest.
    // Every AlarmRoundMs at most, each device's oldest AlarmsPerRound waiting alarms are
    // delivered, in the order they came; the count of a device's dropped alarms rides in p7 of
    // its next delivered alarm, once a second during a flood and when its queue runs empty.
    void postAlarm(CMessage alarm);
    static constexpr int MaxWaitingAlarms = 256;
    static constexpr int AlarmsPerRound = 8;
    static constexpr int AlarmRoundMs = 40;
    static constexpr int DropReportMs = 1000;
    // Thread-safe; returns once no delivery is filling a caller buffer.
    void close();
    bool isDelivering() const { return m_delivering > 0; }

protected:
    bool event(QEvent *event) override;

private:
    struct WaitingAlarm
    {
        quint64 order = 0;
        CAlarmKey key;
        CMessage message;
    };
    struct DeviceAlarms
    {
        std::deque<WaitingAlarm> queue;           // oldest first
        QHash<CAlarmKey, WaitingAlarm *> byKey;   // into the queue, whose ends keep references
        qint64 dropped = 0;                       // since the last report
        QElapsedTimer sinceReport;
    };
    void deliver(CMessage &message);
    void deliverAlarmRound();

    const Tulmo_MessageCallback m_callback;
    void *const m_user;
    std::atomic<bool> m_closed{false};
    QMutex m_fillLock;
    int m_delivering = 0;
    QMutex m_alarmLock;                        // guards the three below
    QHash<long, DeviceAlarms> m_waitingAlarms;
    quint64 m_alarmOrder = 0;
    bool m_alarmWake = false;                  // a wake event or a round is on its way
    CPacedRun m_alarmRounds;                   // the Init thread's
};
