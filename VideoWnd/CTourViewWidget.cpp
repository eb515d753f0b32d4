/*
 * Adds a close button to a video cell's title strip and reports its click through the cell's
 * common button path.
 */
#include "CTourViewWidget.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "CellTitleButton.h"

CTourViewWidget::CTourViewWidget(QWidget *parent, int index, int count, _WND_TYPE type)
    : CVideoWidget(parent, index, count, type)
{
    m_close = makeCellTitleButton(titleStrip(), tr("Close"), {":/resources/images/close.png"}, false, false);
    titleLayout()->addWidget(m_close);
    connect(m_close, &QToolButton::clicked, this, &CTourViewWidget::slot_onStopClick);
    titleStrip()->raise();
}

void CTourViewWidget::OnActive(bool bActive, bool)
{
    // The base gets false whatever the caller passed; the strip then follows the active state the
    // base holds.
    CVideoWidget::OnActive(bActive, false);
    titleStrip()->setVisible(isActive());
}

void CTourViewWidget::slot_onStopClick()
{
    reportButton(BTN_CLOSE);
}
