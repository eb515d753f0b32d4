#pragma once
// The client's own log store: records are queued by any thread and inserted into the user's
// logs.db by the store's writer thread, so that writing never blocks the caller. Pages, the
// export walk and the ageing read the same file on the interface thread through a connection
// of their own.
#include <QAtomicInt>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include "platform/tulmoclient/TulmoClient.h"

class QSqlDatabase;
class QSqlQuery;

class CSqlLogManager : public QThread
{
    Q_OBJECT
public:
    // Page index and id tables run over this many pages.
    static constexpr int kPageSlots = 128;
    // Texts read back are cut to this many bytes.
    static constexpr int kReadTextLimit = 64;

    static CSqlLogManager *Instance();
    static void Uninstance();

    // 1 when queued, -1 once the database could not be opened or the stop has begun (the first
    // record is always queued; records that come while the writer is still opening it are
    // queued too).
    int writeLog(tagTulmo_LogInfo record);
    // Ages the tables again (on the interface thread) when the days change.
    void SetLogMaxSaveDays(int days);
    int logMaxSaveDays() const { return m_maxSaveDays.loadRelaxed(); }

    // One page of records: direction 0 first page, 1 previous, 2 next. Emits the page's rows,
    // then its summary, before it returns. A whole-table walk: the log page calls it from a
    // reader thread of its own.
    void queryLogInfo(int pageSize, const QDateTime &from, const QDateTime &to, int logType, int subType,
                      int direction);
    // Every matching record, between emitCreateExcel (when the table could be read) and emitCloseExcel.
    void BackupLogInfo(QDateTime from, QDateTime to, int logType, int subType);
    // Keeps each table's last retention days of activity, measured back from its newest record.
    void DeleteLogInfo();

    // A thread other than the interface thread that read pages closes its connection with this
    // before it ends.
    void releaseReadConnection();

    // Tells the writer to stop and waits for it, at most 2000 ms.
    void stop();

    // Name of the database file the writer opens for the logged-in client user.
    static QString databasePath();

signals:
    void queryLogInfoResult(Tulmo_LogInfo record);
    void getQueryLogInfoNumResult(int page, int count, int firstId, int lastId);
    void emitCreateExcel();
    void emitGetBackupLogInfo(Tulmo_LogInfo record, int number);
    void emitCloseExcel();

protected:
    void run() override;

private:
    CSqlLogManager();
    ~CSqlLogManager() override;

    int initDB(const QString &connection);
    void writeBatch(const QString &connection, const QList<tagTulmo_LogInfo> &records);
    // Runs select * on the table of the log type over the reading connection.
    QSqlDatabase readConnection();
    QString readConnectionName() const;
    bool selectAll(int logType, QSqlQuery &query);
    bool ageTable(int logType);

    const QString m_path; // chosen for the user logged in when the store starts
    const QString m_readConnection;
    QMutex m_mutex; // guards the queue and the flags
    QWaitCondition m_wake;
    QList<tagTulmo_LogInfo> m_queue;
    bool m_stop = false;
    bool m_firstWrite = true;
    enum OpenState { Opening, Open, Failed };
    QAtomicInt m_state{Opening};
    QAtomicInt m_maxSaveDays{30};

    // Paging state, touched only by queryLogInfo, which one thread at a time calls.
    int m_lastLogType = -1;
    int m_page = 0;
    int m_firstIds[kPageSlots] = {};
    int m_lastIds[kPageSlots] = {};
};
