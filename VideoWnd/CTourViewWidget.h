#pragma once
// A cell of a tour layout: a close button on the title strip, shown while the cell is active.
#include "CVideoWidget.h"

class QToolButton;

class CTourViewWidget : public CVideoWidget
{
    Q_OBJECT
public:
    CTourViewWidget(QWidget *parent, int index, int count, _WND_TYPE type);

    void OnActive(bool bActive, bool bShow) override;
    QToolButton *closeButton() const { return m_close; }

public slots:
    void slot_onStopClick();

protected:
    void showEvent(QShowEvent *) override {}

private:
    QToolButton *m_close;
};
