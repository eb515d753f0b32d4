/*
 * Renames a widget, then restyles it, as polish matches the sheet's rules against the current
 * name.
 */
#include "StyledName.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QWidget>

namespace tarvik {

void setStyledObjectName(QWidget *widget, const QString &name)
{
    if (!widget)
        return;
    widget->setObjectName(name);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    // Sent, not posted: handled before the call returns.
    QEvent change(QEvent::StyleChange);
    QApplication::sendEvent(widget, &change);
}

} // namespace tarvik
