#include "COverlayDragLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

#include "OverlayText.h"

COverlayDragLabel::COverlayDragLabel(QWidget *parent, int textPointSize)
    : QWidget(parent)
    , m_pTextLabel(new QLabel(this))
{
    m_pTextLabel->setFont(QFont(tarvik::overlay::SongFamily, textPointSize));
    m_pTextLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pTextLabel);
    m_pTextLabel->hide();
}

void COverlayDragLabel::takePicture(int left, int top, int width, int height)
{
    m_picture = QRect(left, top, width, height);
    takeGeometry();
}

void COverlayDragLabel::takeGeometry()
{
    m_pressGeometry = geometry();
    m_labelPos = m_pressGeometry.topLeft();
}

void COverlayDragLabel::enterEvent(QEvent *event)
{
    setCursor(Qt::SizeAllCursor);
    QWidget::enterEvent(event);
}

void COverlayDragLabel::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}

void COverlayDragLabel::mousePressEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        m_dragging = true;
        m_anchor = event->globalPos();
        m_pressGeometry = geometry();
    }
    event->accept();
}

void COverlayDragLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // Limits from the present size: a label the page widened since setPicRect still stays inside.
    // Both tests on the unclamped place, so a label wider than the area ends at one limit.
    const QPoint low = m_picture.topLeft();
    const QPoint high(m_picture.x() + m_picture.width() - width(), m_picture.y() + m_picture.height() - height());
    const QPoint candidate = m_pressGeometry.topLeft() + (event->globalPos() - m_anchor);
    QPoint target = candidate;
    if (candidate.x() < low.x())
        target.setX(low.x());
    if (candidate.x() > high.x())
        target.setX(high.x());
    if (candidate.y() < low.y())
        target.setY(low.y());
    if (candidate.y() > high.y())
        target.setY(high.y());
    move(target);
}

void COverlayDragLabel::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    takeGeometry();
    event->accept();
}
