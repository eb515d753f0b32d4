#pragma once
#include "CPlaybackRecordBase.h"
#include "platform/tulmoclient/TulmoClient.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QStringList>

class CTimePanel;

// The time-line record panel: one time-panel row per channel found by a search, row i
// belonging to playback window base + i; clicks play from the clicked time, and with
// synchronous play the tool bar's commands act on every row's window.
class CPlaybackRecordTime : public CPlaybackRecordBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 9;

    CPlaybackRecordTime(int windowBase, QWidget *parent);

    int lastRow() const { return m_lastRow; }
    QStringList rowKeys() const { return m_rowKeys; }
    QList<Tulmo_RecordInfo> rowRecords(int row) const;

signals:
    void playRecords(int row, QList<Tulmo_RecordInfo> records, QDateTime from);
    void currentItemChanged(int row);

public slots:
    void onClearRecordList();
    void onRecordSearched(long lDevID, long lChannel, Tulmo_RecordInfo record, int nRes);
    void onSeekTime(int row, QDateTime time);
    void onChangeCurrentItem(int row);
    void setItemCurrentTime(int row, QDateTime time);
    void onPlayRecordsDirect(int index, QList<Tulmo_RecordInfo> records);
    void onSynPlayStateChanged(int state);
    void onRecordTypeSearch(int type);

    void onPlayOrPause(int index) override;
    void StopPlayback(int window) override;
    void onPreFrame(int window) override;
    void onNextFrame(int window) override;
    void onPlayRecord(int index) override;
    void onPlaybackFasted(int index) override;
    void onPlaybackSlowed(int index) override;

private:
    static QString rowKey(const Tulmo_RecordInfo &record);
    void showOnRow(int row, const Tulmo_RecordInfo &record, const QDateTime &start, const QDateTime &end);
    void seekRow(int row, const QDateTime &time);
    // Runs op on the window of every row when synchronous play is on, else on window alone.
    template <typename Op> void forWindows(int window, Op op);

    CTimePanel *m_timePanel = nullptr;
    QMap<QString, Tulmo_RecordInfo> m_rowRecords[kRows];
    QStringList m_rowKeys;
    QDate m_searchDate;
    int m_synPlay = 0;
    // One time line exists in the program, so these need not be shared between panels.
    int m_lastRow = -1;
    QDateTime m_earliestStart;
};
