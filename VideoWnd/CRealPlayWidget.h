#pragma once
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QTimer>

#include "CSystemState.h"
#include "widgets/CDropWidget.h"
#include "platform/tulmoclient/TulmoClient.h"

class CDeviceTreeWidget;
class CDisplayWidget;
class CSystemState;
class CVToolBtnPanel;
class QMimeData;
class QToolButton;

// A live view page: a display area of 64 play windows from its base window, the device tree
// panel beside it, the tool button panel and the system state bar below. Live video is opened
// and closed here through the facade, which answers with signals that go to the display area.
class CRealPlayWidget : public CDropWidget
{
    Q_OBJECT
public:
    static constexpr int kWindows = 64;
    // Resident memory above which no further video is opened.
    static constexpr long kMemoryLimitMB = long(CSystemState::kVideoMemoryLimitMB);
    // Pause between the devices of a group opened together.
    static constexpr int kGroupPlayStepMs = 100;

    CRealPlayWidget(QWidget *parent, int baseWnd);

    void SetActiveWndNo(int window);
    int GetActiveWndNo() const { return m_nActiveWnd; }
    int GetBaseWndID() const { return m_nBaseWnd; }
    void SetPtzSpeed(int speed) { m_nPtzSpeed = speed; }
    int GetPtzSpeed() const { return m_nPtzSpeed; }
    int GetStreamType(int stream, int source);

    CDisplayWidget *displayWidget() const { return m_pDisplayWidget; }
    CVToolBtnPanel *toolPanel() const { return m_pToolPanel; }
    CDeviceTreeWidget *deviceTreeWidget() const { return m_pDeviceTree; }
    CSystemState *systemState() const { return m_pSystemState; }
    QToolButton *toggleButton() const { return m_pToggleButton; }
    int pendingGroupDevices() const { return m_groupPlayQueue.size(); }

    // The drag payloads this page builds for a channel of the tree and for a window.
    static QMimeData *channelMimeData(long device, int channel);
    static QMimeData *windowMimeData(int window);

signals:
    void emitChangeWindowMode(int);
    void emitUpdateTourStatus(bool);
    void emitSelectDeviceChannel(long, int);
    void emitGotoFunctionWidget(int);
    void emitUpdateTourTaskList();

public slots:
    // Reached by name from the main window and the page manager.
    int GetRealPreviewWndCount();
    void SetRealPreviewWndCount(int n);

    void closeAllVideo(int window);
    void onToggleDeviceTree();
    void onRealPlay(long lDeviceID, int nChannel, int stream, int nSource);
    void onStopRealPlay(long lDeviceID, int nChannel);
    void onStopVideo(int window);
    void onActiveWnd(int index);
    void onUpdateRecordStatus(long device, int channel, int window, bool on);
    void onChangeFishMode(int window, int mode);
    void onOpenVideoByDrag(long lDeviceID, int nChannel, int nWndNo);
    void onDragStart(long lDeviceID, int nChannel, int nTreeType);
    void onFrameDragStart(int nWndNo);
    void onChangeWindow(int nSrcWndNo, int nDstWndNo);

    // Device and group commands, PTZ, tours and saved views.
    void onTriggerFunction(int command);
    void onViewSaved(QString name);
    void onPlayView(int id);
    void onPlayDevice(long lDeviceID, int stream);
    void onStopDevice(long lDeviceID);
    void onAutoRealPlayByGroup(long group, int stream);
    void onRebootDevice(long lDeviceID);
    void onSynDeviceTime(long lDeviceID);
    void onSyncDeviceTimeByGroup(long lGroupID);
    void onDevAlarmOut(long lDeviceID, int nChannel);
    void onTalk(long device);
    void onRemoveGroup(long group);
    void onLoginDevice(long lDeviceID);
    void onLogoutDevice(long lDeviceID);
    void onPTZControl(int command, int value);
    void onCruiseControl(int command, int tour, int preset, int stay);
    // A window whose device was lost says so until its video is back.
    void onVideoLostWithDevice(long lDev, int nChannel, int nWnd, int nStreamType);
    void onDeviceLinkChanged(long lDevice, int nStatus);
    // A window whose stream brings no data says so until the data comes again.
    void onStreamStalled(long device, int channel, int window);
    void onStreamResumed(long device, int channel, int window);
    void onRealPlayRefused(long device, int channel, int window, int result);
    void onWindowClosed(int window);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // `status`: the device's last login result; 0 (or offline, time-out) while it reconnects.
    void markLostWindow(long device, int window, int status = 0);
    // What a cell calls a channel: the device's name, and a recorder's channel name after it.
    static QString channelLabel(long device, int channel);
    void forgetLostWindows(long device);
    bool ownsWindow(int window) const { return window >= m_nBaseWnd && window < m_nBaseWnd + 64; }

    bool memoryAllowsVideo();
    // Whether the logged-in client user holds the right; says so when not.
    bool hasRight(Tulmo_UserRight right);
    void onGroupPlayStep();
    void runDrag(QMimeData *data);
    void stopTour();

    struct GroupPlay
    {
        long device;
        long online;
        int stream;
    };

    int m_nBaseWnd;
    int m_nActiveWnd;
    int m_nPtzSpeed = 5;
    CDisplayWidget *m_pDisplayWidget = nullptr;
    CVToolBtnPanel *m_pToolPanel = nullptr;
    CDeviceTreeWidget *m_pDeviceTree = nullptr;
    CSystemState *m_pSystemState = nullptr;
    QToolButton *m_pToggleButton = nullptr;
    QList<GroupPlay> m_groupPlayQueue;
    QTimer m_groupPlayTimer;
    QHash<int, long> m_lostWindows; // window -> device, while the device is away
    QSet<int> m_stalledWindows;     // windows whose stream brings no data
    QHash<long, int> m_linkStatus;  // device -> its last login result
};
