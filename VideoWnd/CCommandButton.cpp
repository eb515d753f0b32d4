/*
 * Emits its own two-argument clicked signal on both press and release of the left button, each
 * time after the base class has handled the event.
 */
#include "CCommandButton.h"

#include <QMouseEvent>

CCommandButton::CCommandButton(QWidget *parent)
    : QToolButton(parent)
{
    setStyleSheet(QStringLiteral("border-radius:0px;"));
}

void CCommandButton::mousePressEvent(QMouseEvent *event)
{
    QToolButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked(m_command, 1);
}

void CCommandButton::mouseReleaseEvent(QMouseEvent *event)
{
    QToolButton::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The base class has toggled a checkable button by now, so isChecked() gives the state the
    // release left behind.
    if (isCheckable())
        emit clicked(m_command, isChecked() ? 1 : 0);
    else
        emit clicked(m_command, 0);
}

void CCommandButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
}
