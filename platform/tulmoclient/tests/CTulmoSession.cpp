/*
 * Runs one client in its own temporary folder and records each message its callback delivers. The
 * client gets the session's address as user data, which is how the static callback finds the right
 * object. Waiting functions pump the Qt event loop and then look through the recorded list, and
 * addDevice builds on that to turn a login message into a result.
 */
#include "CTulmoSession.h"

#include <cstring>

#include <QCoreApplication>
#include <QElapsedTimer>

CTulmoSession::CTulmoSession(const QByteArray &config)
    : m_folder(new tarvik::test::TempAppFolder)
{
    m_clock.start();
    if (!config.isEmpty())
        m_folder->writeFile(QStringLiteral("config.ini"), config);
    m_started = Tulmo_Client_Init(0, &CTulmoSession::onMessage, this, 0) > 0;
}

CTulmoSession::~CTulmoSession()
{
    stop();
}

void CTulmoSession::stop()
{
    if (m_started)
        Tulmo_Client_UnInit();
    m_started = false;
}

void CTulmoSession::restart()
{
    // Recorded messages, copy rules and the clock carry on across a restart; only the client
    // itself is started anew.
    stop();
    m_started = Tulmo_Client_Init(0, &CTulmoSession::onMessage, this, 0) > 0;
}

void CTulmoSession::onMessage(tagTulmo_MsgType kind, int sub, long device, int p4, int p5, char *p6, char *p7,
                              unsigned long p8, void *user)
{
    auto *self = static_cast<CTulmoSession *>(user);
    CDeliveredMessage m{int(kind), sub, device, p4, p5, p6, p7, QByteArray(), p8, QThread::currentThread(),
                        self->m_clock.nsecsElapsed() / 1000};
    for (const Copy &c : self->m_copies) {
        // A record is copied at its full given length, while text stops at its terminator or at
        // the limit, whichever comes first.
        if (c.kind == m.kind && c.sub == m.sub && p6)
            m.payload6 = QByteArray(p6, c.text ? int(strnlen(p6, size_t(c.bytes))) : c.bytes);
    }
    // The callback sees the message before it is in the list, so messages() does not yet include
    // it.
    if (self->m_onDelivery)
        self->m_onDelivery(m);
    self->m_messages.append(m);
}

QVector<CDeliveredMessage> CTulmoSession::messages(int kind, int sub) const
{
    QVector<CDeliveredMessage> found;
    for (const CDeliveredMessage &m : m_messages) {
        if (m.kind == kind && m.sub == sub)
            found.append(m);
    }
    return found;
}

bool CTulmoSession::waitFor(int kind, int sub, long device, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The search starts at the oldest recorded message, so one that arrived before the call also
    // ends the wait. Call clearMessages first to wait for a new one.
    int seen = 0;
    while (clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (; seen < m_messages.size(); ++seen) {
            const CDeliveredMessage &m = m_messages[seen];
            if (m.kind == kind && m.sub == sub && (device == -2 || m.device == device))
                return true;
        }
        QThread::msleep(5);
    }
    return false;
}

void CTulmoSession::processEvents(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // The loop body runs once even for 0 milliseconds.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    } while (clock.elapsed() < milliseconds);
}

int CTulmoSession::loginAdmin()
{
    return Tulmo_Client_UserLogin("admin", "", 0, "");
}

QByteArray CTulmoSession::fastLinkConfig(const QByteArray &more, int answerTimeoutMs, int keepAliveMs)
{
    return "[DeviceLink]\nConnectTimeoutMs=1000\nAnswerTimeoutMs=" + QByteArray::number(answerTimeoutMs)
           + "\nKeepAliveMs=" + QByteArray::number(keepAliveMs) + "\nReconnectMs=300\n" + more;
}

long CTulmoSession::addDevice(const QString &address, quint16 port, const char *password, int *loginResult,
                              int timeoutMs)
{
    const QByteArray name = "dev-" + address.toLatin1() + ":" + QByteArray::number(port);
    const long id = Tulmo_Client_AddDeviceByIP(address.toLatin1().constData(), port, "admin", password, 0,
                                               name.constData(), 0, 1, 0, 1);
    if (id <= 0)
        return id;
    if (loginResult) {
        *loginResult = 0;
        // The list has an entry for this id only if the wait succeeded, so last() is reached just
        // then. On a timeout the result stays 0 and the id is still returned.
        if (waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, id, timeoutMs))
            *loginResult = loginResults(id).last();
    }
    return id;
}

QVector<int> CTulmoSession::loginResults(long device) const
{
    QVector<int> results;
    for (const CDeliveredMessage &m : m_messages) {
        if (m.kind == Tulmo_Msg_Device && m.sub == Tulmo_Dev_LoginResult && m.device == device)
            results.append(m.p5);
    }
    return results;
}
