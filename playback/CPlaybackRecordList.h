#pragma once
#include "CPlaybackRecordBase.h"
#include "platform/tulmoclient/TulmoClient.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QStringList>

class QButtonGroup;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The file-list record panel: one row per recording found. Plays by file, downloads whole
// files one at a time (further requests wait in a queue) or a chosen span, shows progress in
// the row, cancels, and opens the folder of a finished download or of a local file.
class CPlaybackRecordList : public CPlaybackRecordBase
{
    Q_OBJECT
public:
    // Item data roles of a row's column-0 item.
    enum Role {
        ProgressRole = Qt::UserRole,   // 256, per mille
        AfterChannelRole = 278,
        DeviceRole = 279,
        ChannelRole = 280,
        TypeRole = 282,
        BeginRole = 283,
        EndRole = 284,
        SizeRole = 285,
        SourceRole = 286,
        FileNameRole = 292,
        HandleRole = 294,
        FileStateRole = 295,           // -1 idle, 1 queued or running, 0 finished
        SpanStateRole = 297,           // 0 idle, 1 running, 2 finished
        AfterSizeRole = 300,
        RowIdRole = 301,               // identifies the row's buttons and queue entry across sorting
        CancelPendingRole = 302,       // cancelled before its first report: stop it when its handle comes
        SpanFileRole = 303,            // the local file of the row's finished span download
    };
    enum Column { NameColumn, ChannelColumn, TypeColumn, BeginColumn, EndColumn, LengthColumn, OperationColumn };

    CPlaybackRecordList(int windowBaseIndex, QWidget *parent);

    QStandardItemModel *model() const { return m_model; }
    QTableView *table() const { return m_table; }
    bool isDownloadRunning() const { return m_downloadRunning; }
    int queueSize() const { return m_queue.size(); }
    QToolButton *downloadButton(int row) const;
    QToolButton *timeDownloadButton(int row) const;

    QString GetChannelName(long device, int channel);
    void GetRecordInfoFromRecordModel(QStandardItem *item, Tulmo_RecordInfo *record);
    int FindRecordStandardItem(long device, int channel, QString fileName, QStandardItem **item);
    QString GetTimeDownloadBtnIcon(long position);
    // Column 5: length and size of a recording.
    static QString lengthAndSizeText(int type, qint64 seconds, quint32 sizeKb);

signals:
    void playRecords(QList<Tulmo_RecordInfo> records);
    void playAlarmRecord(Tulmo_RecordInfo record);
    void playbackStoped(bool);
    void playbackPaused(bool);

public slots:
    void onRecordSearched(long device, long channel, Tulmo_RecordInfo record, int result);
    void onClearRecordList();
    void onIsDownloading(bool &downloading);
    void onRecordTypeSearch(int type);
    void onGetRecordSource(int tab);
    void onDoubleClickedRow(const QModelIndex &index);
    void onOpenFile(int row);
    void onTimeDownloadBtnClicked(int row);
    void onUpdateDownloadFilesPos(long device, int channel, int handle, char *fileName, char *localPath,
                                  long position);
    void onUpdateDownloadFileState(long device, int channel, const char *fileName, int state);
    void onDownloadByTimePosChanged(long device, int channel, int handle, QString localPath, QString fileName,
                                    long position);
    void onDownloadByTimeState(long device, int channel, QString fileName, int state);
    void onDownloadBySelect();
    void onSelectAllChanged(int state);

    void onPlayOrPause(int index) override;
    void StopPlayback(int window) override;
    void onPreFrame(int window) override;
    void onNextFrame(int window) override;
    void onPlayRecord(int index) override;
    void onPlaybackFasted(int index) override;
    void onPlaybackSlowed(int index) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QStandardItem *rowItem(int row) const;
    int rowOfId(int id) const;
    void setRowData(int row, int role, const QVariant &value);
    void setProgress(int row, int position);
    void setDownloadLook(int row, bool cancel);
    void setFinishedLook(int row);
    // An operator's own request says why it could not start; a queued one stays quiet.
    bool startFileDownload(int row, bool sayFailure);
    static void sayDownloadFailed(int result);
    void enqueue(int row);
    bool queued(int row) const;
    void dequeue(int row);
    void advanceQueue();
    void downloadSpan(int row);
    // Opens the folder in the desktop's file manager; without one, says where the file lies
    // (in `fileFolder` when given).
    void openFolder(const QString &folder, const QString &fileFolder = QString());
    void clearRunningKey();
    bool isRunningKey(qint64 device, int channel, const QString &fileName) const;
    QString typeName(int type) const;

    int m_searchRecordType = 0;
    int m_recordSource = 1;
    QStringList m_typeNames;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QButtonGroup *m_downloadButtons = nullptr;
    QButtonGroup *m_timeDownloadButtons = nullptr;
    bool m_downloadRunning = false;
    qint64 m_recordLength = 1000;
    qint64 m_chosenSpan = 1000;
    QList<QPersistentModelIndex> m_queue;
    int m_nextRowId = 1;
    // The download that set m_downloadRunning, so its end still clears the flag after a
    // new search removed its row.
    qint64 m_runningDevice = -1;
    int m_runningChannel = -1;
    QString m_runningFile;
};
