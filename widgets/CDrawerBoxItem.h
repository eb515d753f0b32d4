#pragma once
#include "CMyToolButton.h"

// The header of one drawer-box section: checking it shows its page. A left press reports
// itself instead of pressing the button down, so the box decides which section opens.
class CDrawerBoxItem : public CMyToolButton
{
    Q_OBJECT
public:
    CDrawerBoxItem(const QString &text, QWidget *page);

    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    Qt::Alignment alignment() const { return m_alignment; }

signals:
    void pressed(CDrawerBoxItem *item);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Alignment m_alignment = Qt::AlignCenter;
};
