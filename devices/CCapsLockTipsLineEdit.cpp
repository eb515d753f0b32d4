#include "CCapsLockTipsLineEdit.h"

#include "widgets/FancyMessageBox.h"

CCapsLockTipsLineEdit::CCapsLockTipsLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void CCapsLockTipsLineEdit::focusInEvent(QFocusEvent *event)
{
    if (getCapsLockOn())
        FancyMessageBox::showMessage(tr("Caps Lock On"));
    QLineEdit::focusInEvent(event);
}
