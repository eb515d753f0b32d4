/*
 * Declares a CVideoWidget cell that keeps a pointer to each control of its title strip. The
 * getters lend those controls to other code, the public slots take the clicks, and the overrides
 * fit activation, proportion, fisheye and button state into the base class. Two signals are added
 * to those of the base.
 */
#pragma once
// A live video cell: proportion and fisheye choosers, record, snapshot, audio, PTZ, colour and
// close buttons on the title strip.
#include "CVideoWidget.h"

class QComboBox;
class QLabel;
class QToolButton;

class CMonitorWidget : public CVideoWidget
{
    Q_OBJECT
public:
    CMonitorWidget(QWidget *parent, int index, int count);

    void OnActive(bool bActive, bool bShow) override;
    void SetFishEyeEnable(bool enable, int mode) override;
    void OnChangeProportion(int index) override;

    QComboBox *fishModeBox() const { return m_fishMode; }
    QComboBox *proportionBox() const { return m_proportion; }
    QToolButton *recordButton() const { return m_record; }
    QToolButton *captureButton() const { return m_capture; }
    QToolButton *audioButton() const { return m_audio; }
    QToolButton *ptzButton() const { return m_ptz; }
    QToolButton *colorButton() const { return m_color; }
    QToolButton *closeButton() const { return m_close; }
    bool titleSuppressed() const { return m_titleSuppressed; }

public slots:
    void hideWndTitle(bool hide);
    void slot_onAudioClick();
    void slot_onRecordClick();
    void slot_onStopClick();
    void slot_onCaptureClick();
    void onPtzClick();
    void onColorClick();
    void onShowPtzWidget(bool show);

signals:
    void sig_onPtzClicked();
    void sig_onSetRender(int window, bool on);

protected slots:
    void slot_setBtnCheck(Btn_Type_EX button, bool checked) override;
    void slot_resetWnd() override;

protected:
    void showEvent(QShowEvent *event) override;
    // These empty bodies end the event here, so the handling that CVideoWidget or QWidget has for
    // hide, enter and leave does not run for this cell.
    void hideEvent(QHideEvent *) override {}
    void enterEvent(QEvent *) override {}
    void leaveEvent(QEvent *) override {}

private:
    // The pointers have no initial value, so the constructor must set each one before a getter or
    // slot reads it.
    QLabel *m_text;
    QComboBox *m_fishMode;
    QComboBox *m_proportion;
    QToolButton *m_record;
    QToolButton *m_capture;
    QToolButton *m_audio;
    QToolButton *m_ptz;
    QToolButton *m_color;
    QToolButton *m_close;
    bool m_titleSuppressed = false;
};
