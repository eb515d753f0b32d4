/*
 * Declares a CVideoWidget variant with a small fixed set of controls, lent out by getters and
 * driven by slots.
 */
#pragma once
// A playback cell: snapshot and audio buttons on the title strip (its close button stays hidden).
#include "CVideoWidget.h"

class QLabel;
class QToolButton;

class CPlayBackViewWidget : public CVideoWidget
{
    Q_OBJECT
public:
    CPlayBackViewWidget(QWidget *parent, int index, int count, _WND_TYPE type);
    ~CPlayBackViewWidget() override;

    void OnActive(bool bActive, bool bShow) override;

    QToolButton *captureButton() const { return m_capture; }
    QToolButton *audioButton() const { return m_audio; }
    QToolButton *closeButton() const { return m_close; }

public slots:
    void slot_onStopClick();
    void slot_onCaptureClick();
    void slot_onAudioClick();

protected slots:
    void slot_setBtnCheck(Btn_Type_EX button, bool checked) override;
    void slot_resetWnd() override;

protected:
    // The empty bodies keep show, hide, enter and leave events from the base class handlers.
    void showEvent(QShowEvent *) override {}
    void hideEvent(QHideEvent *) override {}
    void enterEvent(QEvent *) override {}
    void leaveEvent(QEvent *) override {}

private:
    // The constructor sets all four for every window type, even where it hides the strip.
    QLabel *m_text;
    QToolButton *m_capture;
    QToolButton *m_audio;
    QToolButton *m_close;
};
