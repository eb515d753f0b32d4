#include "HintLineEdit.h"

#include <QCursor>
#include <QFocusEvent>

HintLineEdit::HintLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_defaultFocusPolicy(focusPolicy())
{
}

void HintLineEdit::setRefuseFocus(bool on)
{
    if (on == m_refuseFocus)
        return;
    m_refuseFocus = on;
    setFocusPolicy(on ? Qt::NoFocus : m_defaultFocusPolicy);
}

void HintLineEdit::mousePressEvent(QMouseEvent *event)
{
    if (m_refuseFocus && !hasFocus())
        setFocus(Qt::OtherFocusReason);
    QLineEdit::mousePressEvent(event);
}

void HintLineEdit::focusInEvent(QFocusEvent *event)
{
    if (m_refuseFocus) {
        const bool passive = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
        if (passive && !rect().contains(mapFromGlobal(QCursor::pos()))) {
            event->ignore();
            return;
        }
    }
    QLineEdit::focusInEvent(event);
}
