#pragma once
#include "platform/tulmoclient/TulmoClient.h"
#include "widgets/CDropWidget.h"

#include <QDateTime>
#include <QHash>
#include <QList>

class CDisplayWidget;
class CPlaybackRecordBase;
class CPlaybackRecordList;
class CPlaybackRecordTime;
class CPlaybackSearchDevice;
class CPlaybackSearchLocal;
class CPlaybackToolBtnPanel;
class CTabWidget;
class QSlider;

// Function page 7: searches recordings on devices or in the client's store and plays them
// in playback windows base .. base + 63. It wires its parts together and to the facade and
// turns tool-bar commands and facade reports into calls on the active window.
class CPlaybackWidget : public CDropWidget
{
    Q_OBJECT
public:
    CPlaybackWidget(QWidget *parent, int baseWindow);

    int GetBaseWndID() const { return m_baseWnd; }
    int GetActiveWndNo() const { return m_activeWnd; }
    // The folder Open File starts in.
    QString recordFolder() const;
    void SetActiveWndNo(int window);
    void setPlayBtnEnabled(bool stopEnabled, bool playing);

    CDisplayWidget *displayWidget() const { return m_display; }
    QSlider *slider() const { return m_slider; }
    CPlaybackRecordList *recordList() const { return m_recordList; }
    CPlaybackRecordTime *recordTime() const { return m_recordTime; }
    CPlaybackRecordBase *currentRecordPanel() const { return m_current; }

signals:
    void preSearchRecord();
    void emitclosePlayWnd(int);
    void emitChangeDevicesTree(int);
    void emitChangedStopedStyle(bool);
    void emitChangedPausedStyle(bool);
    void emitChangedPausedStyleFrame(bool);
    void playbackSlowedSpeed(int);
    void playbackFastedSpeed(int);

public slots:
    void onActiveWnd(int index);
    void onStoped(bool stopped, long device, int channel, int window);
    void onPlayOrPause();
    void onStopBtnClicked();
    void onNextFrame();
    void onPreFrame();
    void onSlowBtnClicked();
    void onFastBtnClicked();
    void onPlayTimeChanged(long window, long position, long time);
    void onSeek(int timet);
    void onToggleSearchPannelSource(int tab);
    void onToggleRecordPannel(bool shown);
    void onToggleRecordPanelType(int type);
    void onPlaybackRecordsByFile(QList<Tulmo_RecordInfo> records);
    void onPlaybackAlarmRecord(Tulmo_RecordInfo record);
    void onPlaybackRecordsByTime(int index, QList<Tulmo_RecordInfo> records, QDateTime time);
    void onOpenFile();
    void onPlayLocalFile(QString path);
    void onQueryLocalRecord(long device, int channel, QDateTime begin, QDateTime end, int type);
    void onQueryDeviceRecord(long device, int channel, QDateTime begin, QDateTime end, int type, int searchNumber);
    void onSearchRecord_CloseAllPlayBack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resetSpeed();
    int activeIndex() const { return m_activeWnd - m_baseWnd; }
    // What a window plays from a device, and how far it got: enough to play it on from there.
    struct DevicePlayback
    {
        long device = 0;
        QList<Tulmo_RecordInfo> records;
        QDateTime time;         // the last time reported, else where it was started
        long position = -1;     // the last position reported (per mille), -1 before any
        bool resumed = false;   // started again after its device came back
        bool reported = false;  // a position was reported since it started
        int state = 1;          // as the operator left it: 1 playing, 2 paused, 4 stepped frame by frame
        int speed = 1024;       // as the operator left it; 1024 is normal
    };

    // Starts the records in a window; the window then remembers the device it plays from.
    int startPlayback(int window, const QList<Tulmo_RecordInfo> &records, const QDateTime &time);
    // A window whose playback ended: it says so when its device is offline, and keeps what it
    // played for when the device comes back.
    void onPlaybackClosed(int window);
    // A device that connects again: its lost windows play on where they stopped; one that goes
    // away again: they say so.
    void onDeviceLinkChanged(long device, bool connected);
    // Starts a lost window's playback again; the window says why when it cannot. Come back by
    // itself it is given back its state and speed before its first picture; on the operator's
    // Play it plays, at the speed Play would have played it on.
    void resumeLostWindow(int window, bool byPlay = false);
    // The state and speed the operator left the windows in, after a command of the tool bar.
    void noteStates();
    // A window started again gets back the state and speed it was left in (also while its
    // recording still opens).
    void restoreState(int window, int state, int speed);
    // The tool bar as the active window's playback stands.
    void showActiveState();
    // What a lost window says: its device offline, or back and waiting for Play.
    void showLostWindow(int window);
    // The operator's own play or stop in a window ends what it kept of a lost playback.
    void forgetLostWindow(int window);
    void stopWindow(int window);
    static bool deviceOnline(long device);

    CTabWidget *m_searchTabs = nullptr;
    CDisplayWidget *m_display = nullptr;
    QSlider *m_slider = nullptr;
    CPlaybackRecordList *m_recordList = nullptr;
    CPlaybackRecordTime *m_recordTime = nullptr;
    int m_activeWnd;
    int m_baseWnd;
    CPlaybackRecordBase *m_current = nullptr;
    QHash<int, DevicePlayback> m_deviceWindows; // windows playing a device's recordings, by window
    QHash<int, DevicePlayback> m_lostWindows;   // windows whose device went away while they played
};
