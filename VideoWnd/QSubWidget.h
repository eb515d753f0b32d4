#pragma once
// The surface of a video cell: holds the render target below the cell's title strip (full
// size or at a fixed ratio), paints the idle background, a status text and a still picture,
// turns mouse input into clicks, window drags and fisheye input, and shows the fisheye tools.
#include <QElapsedTimer>
#include <QFrame>

class QLabel;
#include <QTimer>

#include "VideoWndTypes.h"

class CVideoFrame;
class CVRToolWidget;
class QToolButton;

class QSubWidget : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 20;

    QSubWidget(QWidget *parent, int index);
    ~QSubWidget() override;

    void initWndType(_WND_TYPE type);
    _WND_TYPE getWndType() const { return m_wndType; }
    int GetWndStatus() const { return m_playing ? 1 : 0; }
    bool isPlaying() const { return m_playing; }
    bool isActive() const { return m_active; }
    bool isTitleHidden() const { return m_titleHidden; }

    void setWndProportionEnable(bool on);
    void setWndProportion(double ratio);
    void setWndRealProportionEnable(bool on);
    void setWndRealProportion(double ratio);
    bool wndProportionEnabled() const { return m_proportionEnabled; }
    double wndProportion() const { return m_ratio; }
    double wndRealProportion() const { return m_realRatio; }
    bool wndRealProportionEnabled() const { return m_realRatioEnabled; }

    void Refresh();
    void SetMessage(const QString &text);
    QString message() const { return m_message; }
    void StatPicture(const QString &path);
    void StopPicture();
    void PaintOpen(const uchar *data, int width, int height);
    bool hasHeldPicture() const { return m_heldPicture != nullptr; }
    bool ShowPlaybackPicture(const QString &path);

    bool isFloating() const { return m_floating; }
    QRect GetFrameRect(QPoint *topLeft) const;
    int GetWinIndex() const { return m_index; }
    // The window handle: the render target's address. Its native id is never asked for, so
    // the render target stays a plain (non-native) child of the window.
    void *GetFrameHWND() const;
    void setAction(bool) {}
    void startDrag();

    void setBackground(QImage *picture) { m_background = picture; }
    CVideoFrame *frame() const { return m_frame; }
    QWidget *titleBar() const { return m_titleBar; }
    int fishType() const { return m_fishType; }
    QToolButton *vrButton() const { return m_vrButton; }
    CVRToolWidget *vrTool() const { return m_vrTool; }

    int heightForWidth(int width) const override;

public slots:
    void SetWndStatus(int nStatus);
    void setFloating(bool floating);
    void setActive(bool bActive, bool bShow);
    void onSetVRFishType(int nType, int mount, int shape);
    void onBtnVRTool(bool checked);
    void onTimeOut();
    void onOpenVideoByDrag(long device, int channel);
    void onChangeWndByDrag(int window);

signals:
    void action(QSubWidget *surface);
    void DoubleClickVideoWidget(int index);
    void sig_rightBtnClick();
    void sig_vrMouseEventType(int nType, int nPointX, int nPointY, int nFlag);
    void sig_startDrag();
    void sig_openVideoByDrag(long device, int channel);
    void sig_changeWndByDrag(int window);
    void floatingChanged(bool floating);
    void sig_setVRMountAndShapeType(int mount, int shape);
    void sig_setText(QString text);
    void sig_mouseMovePoint();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *) override {}
    void leaveEvent(QEvent *) override {}
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeMessage();
    void changePreportion();
    void ChangedVRWidgetSize();
    void moveVRWidget(bool button, bool toolBar);
    // Position relative to the render target, and whether it lies strictly inside it.
    QPoint framePoint(const QPoint &surfacePos) const;
    bool insideFrame(const QPoint &framePos) const;

    CVideoFrame *m_frame;
    int m_index;
    _WND_TYPE m_wndType = WND_TYPE_REALPLAY;
    QWidget *m_titleBar;
    bool m_titleHidden = false;
    bool m_playing = false;
    bool m_active = false;
    bool m_floating = false;
    bool m_proportionEnabled = false;
    double m_ratio = 0.0;
    double m_realRatio = 4.0 / 3.0;
    bool m_realRatioEnabled = false;
    bool m_leftDown = false;
    bool m_dragStarted = false;
    QPoint m_pressPos;
    int m_fishType = 0;
    QPoint m_vrPressPoint;
    QElapsedTimer m_vrPressClock;
    QToolButton *m_vrButton = nullptr;
    CVRToolWidget *m_vrTool = nullptr;
    QImage *m_heldPicture = nullptr;
    QImage *m_background = nullptr;
    QString m_message;
    QLabel *m_messageLabel = nullptr; // the message, over the render target
    QTimer m_hideTimer;
};
