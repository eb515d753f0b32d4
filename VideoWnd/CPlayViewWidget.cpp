/*
 * Strips a CVideoWidget down to its picture by flattening the title strip and dropping progress
 * and speed messages.
 */
#include "CPlayViewWidget.h"

CPlayViewWidget::CPlayViewWidget(QWidget *parent, int index, int count, _WND_TYPE type)
    : CVideoWidget(parent, index, count, type)
{
    titleStrip()->raise();
    // An empty band: the render target takes the whole surface.
    titleStrip()->setFixedHeight(0);
}

// This one-argument overload activates through the base class with false as second argument.
void CPlayViewWidget::OnActive(bool bActive)
{
    CVideoWidget::OnActive(bActive, false);
}

void CPlayViewWidget::slot_resetWnd()
{
    CVideoWidget::slot_resetWnd();
}

void CPlayViewWidget::slot_wndMesInfo(WndMessage_type type, int value, QString text)
{
    if (type == WND_MSG_PROGRESS || type == WND_MSG_SPEED)
        return;
    CVideoWidget::slot_wndMesInfo(type, value, text);
}
