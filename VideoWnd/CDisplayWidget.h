#pragma once
#include <QList>
#include <QWidget>

class CVideoFrame;
class QGridLayout;

// The video display area of a page: cells bound to play windows base .. base + 63, each
// registered with TulmoClient as a render target when first shown. This form carries what
// the playback page uses: window count, selection, playing marks, full screen.
class CDisplayWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxWindows = 64;

    CDisplayWidget(QWidget *parent, int wndType, int baseWnd, int shownCount);

    int currentIndex() const { return m_active; }
    bool IsCurrentWndPlaying() const;
    bool IsChannelPlaying(long device, int channel) const;
    void ActiveNext(bool);
    long GetVideoParam(int index) const;
    int registeredCount() const { return m_registered; }
    bool isFullScreen() const { return m_fullScreen; }
    QWidget *grid() const { return m_grid; }

signals:
    void changeWindowMode(int);
    void activeWnd(int index);
    void stop();
    void setWndModeNum();

public slots:
    void setWindowMode(int n);
    int getWindowMode() const { return m_shown; }
    void onOpenVideo(int window, long param);
    void onCloseVideo(int window);
    void onActiveWnd(int index);
    void onShowFullScreen(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Cell
    {
        CVideoFrame *frame = nullptr;
        int status = 0; // 1 while it plays
        long param = 0; // device | channel << 24
    };
    Cell *cellOf(int window);
    void ensureCells(int count);
    void registerWindow(int window);
    void layoutCells();

    QWidget *m_grid = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QList<Cell> m_cells;
    int m_registered = 0;
    int m_base = 0;
    int m_kind = 0;
    int m_shown = 0;
    int m_active = 0;
    bool m_fullScreen = false;
    QWidget *m_parent = nullptr;
};
