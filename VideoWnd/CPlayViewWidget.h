#pragma once
// A decoder output or map preview cell: no title controls; the render target fills the surface.
#include "CVideoWidget.h"

class CPlayViewWidget : public CVideoWidget
{
    Q_OBJECT
public:
    CPlayViewWidget(QWidget *parent, int index, int count, _WND_TYPE type);

    using CVideoWidget::OnActive;
    virtual void OnActive(bool bActive);

signals:
    void sig_sliderMoved(int value);

protected slots:
    void slot_setBtnCheck(Btn_Type_EX, bool) override {}
    void slot_resetWnd() override;
    void slot_wndMesInfo(WndMessage_type type, int value, QString text) override;

protected:
    void enterEvent(QEvent *event) override { QWidget::enterEvent(event); }
    void leaveEvent(QEvent *event) override { QWidget::leaveEvent(event); }
    void resizeEvent(QResizeEvent *event) override { QWidget::resizeEvent(event); }
};
