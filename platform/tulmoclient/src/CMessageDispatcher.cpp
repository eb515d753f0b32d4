#include "CMessageDispatcher.h"

#include <QCoreApplication>
#include <QtDebug>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

const QEvent::Type MessageEventType = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type PositionEventType = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type AlarmEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

struct CMessageEvent : QEvent
{
    explicit CMessageEvent(CMessage m) : QEvent(MessageEventType), message(std::move(m)) {}
    CMessage message;
};

struct CPositionEvent : QEvent
{
    explicit CPositionEvent(const CPositionReport &r) : QEvent(PositionEventType), report(r) {}
    CPositionReport report;
};

} // namespace

CMessageDispatcher::CMessageDispatcher(Tulmo_MessageCallback callback, void *user)
    : m_callback(callback)
    , m_user(user)
    , m_alarmRounds(AlarmRoundMs, [this] { deliverAlarmRound(); })
{
}

CMessageDispatcher::~CMessageDispatcher() = default;

void CMessageDispatcher::post(CMessage message)
{
    if (!m_closed)
        QCoreApplication::postEvent(this, new CMessageEvent(std::move(message)));
}

void CMessageDispatcher::postPosition(const CPositionReport &report)
{
    if (!m_closed && report.callback)
        QCoreApplication::postEvent(this, new CPositionEvent(report));
}

void CMessageDispatcher::postAlarm(CMessage alarm)
{
    if (m_closed)
        return;
    const CAlarmKey key{alarm.device, alarm.p4, alarm.sub, reinterpret_cast<long>(alarm.p6)};
    bool wake = false;
    qint64 dropped = 0;
    {
        QMutexLocker lock(&m_alarmLock);
        DeviceAlarms &device = m_waitingAlarms[alarm.device];
        if (WaitingAlarm *waiting = device.byKey.value(key)) {
            ++waiting->message.p8;
            return;
        }
        if (int(device.queue.size()) >= MaxWaitingAlarms) {
            device.byKey.remove(device.queue.front().key);
            device.queue.pop_front();
            dropped = ++device.dropped;
        }
        alarm.p8 = 1;
        device.queue.push_back({++m_alarmOrder, key, std::move(alarm)});
        device.byKey.insert(key, &device.queue.back());
        wake = !std::exchange(m_alarmWake, true);
    }
    if (dropped == 1)
        qWarning("TulmoClient: device %ld: more than %d different alarms wait, the oldest are dropped", key.device,
                 MaxWaitingAlarms);
    if (wake)
        QCoreApplication::postEvent(this, new QEvent(AlarmEventType));
}

void CMessageDispatcher::deliverAlarmRound()
{
    std::vector<WaitingAlarm> round;
    {
        QMutexLocker lock(&m_alarmLock);
        for (auto it = m_waitingAlarms.begin(); it != m_waitingAlarms.end();) {
            DeviceAlarms &device = it.value();
            const size_t first = round.size();
            for (int n = 0; n < AlarmsPerRound && !device.queue.empty(); ++n) {
                device.byKey.remove(device.queue.front().key);
                round.push_back(std::move(device.queue.front()));
                device.queue.pop_front();
            }
            const bool drained = device.queue.empty();
            if (device.dropped > 0 && round.size() > first
                && (drained || !device.sinceReport.isValid() || device.sinceReport.elapsed() >= DropReportMs)) {
                CMessage &carrier = (drained ? round.back() : round[first]).message;
                carrier.p7 = CMessage::number(long(device.dropped));
                if (drained)
                    qWarning("TulmoClient: device %ld: %lld alarms dropped in all", it.key(),
                             static_cast<long long>(device.dropped));
                device.dropped = 0;
                device.sinceReport.start();
            }
            if (drained && device.dropped == 0)
                it = m_waitingAlarms.erase(it);
            else
                ++it;
        }
        m_alarmWake = !m_waitingAlarms.isEmpty();
    }
    // Devices gave their oldest; between devices the order is the order they came in.
    std::sort(round.begin(), round.end(),
              [](const WaitingAlarm &a, const WaitingAlarm &b) { return a.order < b.order; });
    if (m_alarmWake)
        m_alarmRounds.ask();
    ++m_delivering;
    for (WaitingAlarm &alarm : round)
        deliver(alarm.message);
    --m_delivering;
}

void CMessageDispatcher::close()
{
    m_closed = true;
    // Waits for a fill in progress on the Init thread; later events see the flag and drop.
    QMutexLocker lock(&m_fillLock);
}

bool CMessageDispatcher::event(QEvent *event)
{
    if (event->type() == MessageEventType) {
        ++m_delivering;
        deliver(static_cast<CMessageEvent *>(event)->message);
        --m_delivering;
        return true;
    }
    if (event->type() == AlarmEventType) {
        m_alarmRounds.ask();
        return true;
    }
    if (event->type() == PositionEventType) {
        const CPositionReport &r = static_cast<CPositionEvent *>(event)->report;
        if (!m_closed)
            r.callback(r.window, r.position, r.time, r.user);
        return true;
    }
    return QObject::event(event);
}

void CMessageDispatcher::deliver(CMessage &m)
{
    {
        QMutexLocker lock(&m_fillLock);
        if (m_closed)
            return;
        if (m.fillTarget && !m.fillData.isEmpty())
            std::memcpy(m.fillTarget, m.fillData.constData(), size_t(m.fillData.size()));
    }
    if (!m_callback)
        return;
    char *p6 = m.hasPayload6 ? m.payload6.data() : m.p6;
    char *p7 = m.hasPayload7 ? m.payload7.data() : m.p7;
    m_callback(static_cast<tagTulmo_MsgType>(m.kind), m.sub, m.device, m.p4, m.p5, p6, p7, m.p8, m_user);
}
