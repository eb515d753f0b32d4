/*
 * Adapts the title bar to dialogs: no minimise button, centred text, and closing hides the owner
 * rather than destroying it.
 */
#include "CDialogTitle.h"

#include <QToolButton>

CDialogTitle::CDialogTitle(QWidget *owner)
    : CTitleBar(owner)
{
    minButton()->hide();
}

void CDialogTitle::initUI(const QString &styleDir)
{
    m_styleDir = styleDir;
    CTitleBar::initUI(styleDir);
    setTextAlignment(Qt::AlignCenter);
}

void CDialogTitle::onMinimal()
{
    if (owner())
        owner()->showMinimized();
}

// The argument is ignored; the state is toggled and the signal reports the result.
void CDialogTitle::onMaxNormal(bool)
{
    toggleMaximized(m_styleDir);
    emit maximumSignal(isMaximized());
}

void CDialogTitle::onClose()
{
    if (owner())
        owner()->hide();
    emit closed();
}
