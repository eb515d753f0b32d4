#pragma once
// The client's own log store: records are queued by any thread and inserted into the user's
// logs.db by the store's writer thread, so that writing never blocks the caller.
#include <QAtomicInt>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include "platform/tulmoclient/TulmoClient.h"

class CSqlLogManager : public QThread
{
    Q_OBJECT
public:
    static CSqlLogManager *Instance();
    static void Uninstance();

    // 1 when queued, -1 once the database could not be opened (the first record is always
    // queued; records that come while the writer is still opening it are queued too).
    int writeLog(tagTulmo_LogInfo record);
    void SetLogMaxSaveDays(int days);
    int logMaxSaveDays() const { return m_maxSaveDays.loadRelaxed(); }

    // Tells the writer to stop and waits for it, at most 2000 ms.
    void stop();

    // Name of the database file the writer opens for the logged-in client user.
    static QString databasePath();

protected:
    void run() override;

private:
    CSqlLogManager();
    ~CSqlLogManager() override;

    int initDB(const QString &connection);
    bool insert(const QString &connection, const tagTulmo_LogInfo &record);

    static CSqlLogManager *s_this;

    const QString m_path; // chosen for the user logged in when the store starts
    QMutex m_mutex; // guards the queue and the flags
    QWaitCondition m_wake;
    QList<tagTulmo_LogInfo> m_queue;
    bool m_stop = false;
    bool m_firstWrite = true;
    enum OpenState { Opening, Open, Failed };
    QAtomicInt m_state{Opening};
    QAtomicInt m_maxSaveDays{30};
};
