#pragma once
#include <QDateTime>
#include <QList>
#include <QWidget>

class CDeviceTreeWidget;
class QComboBox;
class QDateTimeEdit;

// The "Local" tab of the playback search: recordings of the client's own store. Each
// channel's query blocks until the store answers, so channels run one per event-loop turn
// and the interface keeps responding between them.
class CPlaybackSearchLocal : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxChannels = 9;

    explicit CPlaybackSearchLocal(QWidget *parent = nullptr);

    CDeviceTreeWidget *deviceTree() const { return m_tree; }
    void setCurrentRecordType(int type);
    // Channels of the running search not yet asked for.
    int pendingChannels() const { return m_pending.size(); }

signals:
    void preSearchRecord();
    void queryRecord(long device, int channel, QDateTime begin, QDateTime end, int type);
    void noticeHasSelectedChannels(bool);
    void getSelectedChannels();

public slots:
    void onSearch();
    void onGetedSearchedChannel(long lDevID, int nChannel);
    void onChangeRecordPannelType(int type);

private:
    struct PendingQuery
    {
        long device;
        int channel;
        QDateTime begin;
        QDateTime end;
        int type;
    };
    void scheduleNext();
    void queryNext();

    CDeviceTreeWidget *m_tree = nullptr;
    QComboBox *m_type = nullptr;
    QDateTimeEdit *m_begin = nullptr;
    QDateTimeEdit *m_end = nullptr;
    int m_panelType = 0;
    QList<PendingQuery> m_pending;
    bool m_stepScheduled = false;
};
