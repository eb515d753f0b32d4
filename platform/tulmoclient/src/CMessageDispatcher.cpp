#include "CMessageDispatcher.h"

#include <QCoreApplication>
#include <QtDebug>
#include <cstring>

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

// Holds only the key: the alarm itself waits in the dispatcher, where repeats find it.
struct CAlarmEvent : QEvent
{
    explicit CAlarmEvent(const CAlarmKey &k) : QEvent(AlarmEventType), key(k) {}
    CAlarmKey key;
};

CMessageDispatcher::CMessageDispatcher(Tulmo_MessageCallback callback, void *user)
    : m_callback(callback)
    , m_user(user)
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
    const AlarmKey key{alarm.device, alarm.p4, alarm.sub, reinterpret_cast<long>(alarm.p6)};
    {
        QMutexLocker lock(&m_alarmLock);
        const auto waiting = m_waitingAlarms.find(key);
        if (waiting != m_waitingAlarms.end()) {
            ++waiting->p8;
            return;
        }
        int &count = m_waitingPerDevice[alarm.device];
        if (count >= MaxWaitingAlarms) {
            ++m_droppedAlarms[alarm.device];
            return;
        }
        ++count;
        alarm.p8 = 1;
        m_waitingAlarms.insert(key, std::move(alarm));
    }
    QCoreApplication::postEvent(this, new CAlarmEvent(key));
}

void CMessageDispatcher::deliverAlarm(const AlarmKey &key)
{
    CMessage alarm;
    qint64 dropped = 0;
    {
        QMutexLocker lock(&m_alarmLock);
        alarm = m_waitingAlarms.take(key);
        const long device = key.device;
        if (--m_waitingPerDevice[device] <= 0) {
            m_waitingPerDevice.remove(device);
            dropped = m_droppedAlarms.take(device);
        }
    }
    if (dropped > 0)
        qWarning("TulmoClient: device %ld: %lld alarms dropped, more than %d different ones waited", key.device,
                 dropped, MaxWaitingAlarms);
    ++m_delivering;
    deliver(alarm);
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
        deliverAlarm(static_cast<CAlarmEvent *>(event)->key);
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
