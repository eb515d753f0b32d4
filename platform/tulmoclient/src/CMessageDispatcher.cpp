#include "CMessageDispatcher.h"

#include <QCoreApplication>
#include <cstring>

namespace {

const QEvent::Type MessageEventType = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type PositionEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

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
