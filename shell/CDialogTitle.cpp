/*
 * Title bar for dialogs, without a minimise button, whose maximise button switches between the
 * owner's two sizes; closing only hides the owner and then emits closed().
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

void CDialogTitle::onMaxNormal(bool)
{
    // m_bMaximized decides, not the argument; setChecked below then brings the button back in line
    // with it.
    if (m_bMaximized) {
        restoreOwner();
        maxButton()->setIcon(QIcon(m_styleDir + QStringLiteral("/buttons/sys_max.png")));
        maxButton()->setToolTip(tr("Max"));
    } else {
        maximizeOwner();
        maxButton()->setIcon(QIcon(m_styleDir + QStringLiteral("/buttons/sys_normal.png")));
        maxButton()->setToolTip(tr("Normal"));
    }
    m_bMaximized = !m_bMaximized;
    maxButton()->setChecked(m_bMaximized);
    emit maximumSignal(m_bMaximized);
}

void CDialogTitle::onClose()
{
    if (owner())
        owner()->hide();
    emit closed();
}
