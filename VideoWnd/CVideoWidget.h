#pragma once
// One video window of a grid: a bordered frame around a surface whose render target receives
// the pictures. It keeps the window's identity (index, handle, parameter word, sound and active
// flags) and turns the surface's input into signals that carry the window handle.
#include <QFrame>

#include "VideoWndTypes.h"

class QHBoxLayout;
class QLabel;
class QSubWidget;
class QVBoxLayout;

class CVideoWidget : public QFrame
{
    Q_OBJECT
public:
    CVideoWidget(QWidget *parent, int index, int nParam, _WND_TYPE type);

    virtual void OnActive(bool bActive, bool bShow);
    // On the render target, where drags land (hides the widget's own operations).
    virtual void setAcceptDrops(bool on);
    virtual void installEventFilter(QObject *filter);
    virtual void SetFishEyeEnable(bool enable, int mode);
    virtual void OnChangeProportion(int index);
    virtual void SetWndTitle(const QString &title);

    void ResetWindow();
    void RefreshWnd();
    void SetBtnCheck(Btn_Type_EX button, bool checked);
    void SetWndMessage(WndMessage_type type, int value, const QString &text);
    void SetWndStatus(int status);
    void updateWnd();
    void StatPicture(const QString &path);
    void StopPicture();
    void setWndProportionEnable(bool on);
    void setWndProportion(double ratio);
    void setWndRealProportion(double ratio);
    void setWndRealProportionEnable(bool on);
    void SetSoundState(bool on) { m_sound = on; }
    bool SoundState() const { return m_sound; }
    void ShowTitleWidget(bool) {}
    void moveTitlebar();
    bool isFloating() const;
    QRect GetFrameRect(QPoint *topLeft) const;
    bool IsPlaying() const;
    bool ShowPlaybackPictrue(const QString &path);
    void *GetFrameHWND() const { return m_handle; }
    void *GetWndFrame() const { return m_handle; }
    int GetWinIndex() const { return m_index; }
    void SetWndParam(long param) { m_param = param; }
    long GetWndParam() const { return m_param; }
    int getWndType() const;
    bool isActive() const { return m_active; }

    QSubWidget *surface() const { return m_surface; }
    QWidget *titleStrip() const { return m_titleStrip; }
    QLabel *titleLabel() const { return m_titleLabel; }

public slots:
    void setSubFloating(bool floating);
    void slot_onMousePress(QSubWidget *surface);
    void slot_OnMouseRightClick();
    void slot_dbVideoWidget();
    void slot_OnFloatingChanged(bool floating);
    void slot_OnChangeProtortion(int choice);
    void slot_OnChangeFishMode(int mode);
    void slot_OnOpenVideoByDrag(long lDevId, int nChannel);
    void slot_OnChangeWndByDrag(int nDragWndNo);
    void slot_OnStartDrag();

signals:
    void hideFunction(bool hide);
    void sig_colorBtnClicked();
    void sig_ptzBtnClicked();
    void sig_activWnd(void *hWnd);
    void sig_OnMouseRightBtnClick(void *hWnd);
    void sig_OnBtnClick(void *hWnd, Btn_Type_EX btnType);
    void sig_dbWndclick(void *hWnd);
    void sig_setBtnCheck(Btn_Type_EX button, bool bCheck);
    void sig_resetWnd();
    void sig_wndMesInfo(WndMessage_type type, int nParam1, QString strParam2);
    void sig_ChangeProtortion(void *hWnd, int choice);
    void floatingChanged(void *hWnd, bool floating);
    void sig_ChangeFishMode(void *hWnd, int mode);
    void sig_openVideoByDrag(void *hWnd, long device, int channel);
    void sig_changeWndByDrag(void *hWnd, int window);
    void sig_startDragFrame(void *hWnd);

protected slots:
    virtual void slot_setBtnCheck(Btn_Type_EX button, bool checked);
    virtual void slot_resetWnd();
    virtual void slot_wndMesInfo(WndMessage_type type, int value, QString text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    QHBoxLayout *titleLayout() const { return m_titleLayout; }
    // A title-bar button was pressed: the cell asks to be active, then reports the button.
    void reportButton(Btn_Type_EX button);
    // Set by a kind just before it changes its proportion chooser itself.
    void markProportionSetByCode() { m_proportionSetByCode = true; }
    bool proportionSetByCode() const { return m_proportionSetByCode; }

private:
    QSubWidget *m_surface;
    QVBoxLayout *m_outerLayout;
    QHBoxLayout *m_titleLayout;
    QVBoxLayout *m_innerLayout;
    QWidget *m_titleStrip;
    QLabel *m_titleLabel;
    int m_index;
    bool m_active = false;
    bool m_sound = false;
    void *m_handle;
    bool m_proportionSetByCode = false;
    long m_param = 0;
};
