#pragma once
// The video display area of a page: one grid whose cell i is play window base + i. It
// registers a cell's render target with TulmoClient the first time it shows the cell, switches
// the split and full screen, carries out the cells' buttons and menu, and turns the grid's
// handle-based signals into play window numbers for its page.
#include <QHash>
#include <QWidget>

#include "VideoWndTypes.h"

class CVideoWnd;
class QAction;
class QMenu;

class CDisplayWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxWindows = 64;

    CDisplayWidget(QWidget *parent, int wndType, int baseWnd, int shownCount);
    ~CDisplayWidget() override;

    void setRecordStatus(int index, bool on);
    void setActionWnd(int window);
    void ActiveNext(bool);
    long GetVideoParam(int index) const;
    // A text over the picture of window (play window number); empty removes it.
    void setStatusText(int window, const QString &text);
    bool IsCurrentWndPlaying() const;
    bool IsChannelPlaying(long device, int channel) const;

    int baseWindow() const { return m_base; }
    int gridKind() const { return m_kind; }
    int currentIndex() const;
    int registeredCount() const { return m_registered; }
    bool isFullScreen() const { return m_fullScreen; }
    CVideoWnd *grid() const { return m_videoWindow; }
    // The window a PTZ command is meant for, read while ptzControl is being delivered: for the
    // release of a held command the window where the press began, else the active window.
    int ptzWindow() const;
    // Fills the right-click menu of a cell (what onMouseRightClicked shows).
    void fillCellMenu(QMenu *menu, void *hWnd) const;

signals:
    void changeWindowMode(int count);
    void activeWnd(int index);
    void stopVideo(int window);
    void stop();
    void ptzControl(int command, int value);
    void cruiseControl(int command, int tour, int preset, int stay);
    void changeRealResolution(int window, int width, int height);
    void videoProportionChanged(int window, bool on);
    void gotoFunctionWidget(int function);
    void showPtzWidget(bool show);
    void setWndModeNum();
    void changeFishMode(int window, int mode);
    void changeStream(long lDeviceID, int nChannel, int nStreamType, int source);
    void openVideoByDrag(long device, int channel, int window);
    void dragFrameStart(int window);
    void changeWindow(int from, int to);

public slots:
    void setWindowMode(int n);
    int getWindowMode() const;
    void onOpenVideo(int window, long param);
    void onCloseVideo(int window);
    void showPlaybackPicture(int window, char *path);
    void onActiveWnd(int index);
    void closeAllVideo();
    void onShowFullScreen(bool on);
    // The page's answer to a tour edit of the PTZ panel (commands 19 to 21).
    void onCruiseResult(int command, int result);
    void onMenuTriggered(QAction *action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onVideoOpration(void *hWnd, Btn_Type_EX operation);
    void onPtzContral(int command, int value);
    void onColorChanged(int nBrightness, int nContrast, int nSaturation, int nHue);
    void onSoundWndChanged(void *oldWnd, void *newWnd);
    void onMouseRightClicked(void *hWnd);
    void slot_PtzClicked();
    void OnChangeFishMode(void *hWnd, int mode);
    void onOpenVideoByDrag(void *hWnd, long lDevID, int nChannel);
    void onChangeWndByDrag(void *hWnd, int nDragWndNo);
    void onDragFrameStart(void *hWnd);
    void onDoubleClickChangedStreamType(void *hWnd, int mode);
    void onRealResolutionChanged(int window, int width, int height);
    void onVideoProportionChanged(int window, bool on);

private:
    void registerWindow(int window);
    // The play window of a cell, or -1 for a handle the grid does not know.
    int windowOf(void *hWnd) const;
    bool ownsWindow(int window) const { return window >= m_base && window < m_base + kMaxWindows; }
    void toggleRecord(void *hWnd, int window);
    void setSound(void *hWnd, int window, bool on);

    CVideoWnd *m_videoWindow;
    int m_registered = 0;
    int m_base;
    int m_kind;
    bool m_fullScreen = false;
    QWidget *m_parent;
    QHash<int, int> m_ptzLatched; // held command -> window where its press began
    int m_ptzTarget = -1;
};
