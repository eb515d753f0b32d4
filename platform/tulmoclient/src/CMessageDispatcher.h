#pragma once
// Delivers messages and position reports on the thread that called Tulmo_Client_Init, through
// its event loop, in the order they were posted. After close() nothing more is delivered and no
// caller buffer is touched.
#include <QMutex>
#include <QObject>
#include <atomic>

#include "CMessage.h"

class CMessageDispatcher : public QObject
{
    Q_OBJECT
public:
    CMessageDispatcher(Tulmo_MessageCallback callback, void *user);
    ~CMessageDispatcher() override;

    // Thread-safe.
    void post(CMessage message);
    void postPosition(const CPositionReport &report);
    // Thread-safe; returns once no delivery is filling a caller buffer.
    void close();
    bool isDelivering() const { return m_delivering > 0; }

protected:
    bool event(QEvent *event) override;

private:
    void deliver(CMessage &message);

    const Tulmo_MessageCallback m_callback;
    void *const m_user;
    std::atomic<bool> m_closed{false};
    QMutex m_fillLock;
    int m_delivering = 0;
};
