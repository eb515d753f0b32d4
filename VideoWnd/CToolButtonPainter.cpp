/*
 * Takes over the painting of tool buttons through one shared event filter. A paint event is caught
 * before the button handles it, a style option is filled from the button's current properties, and
 * the button's style draws from that option. Other events pass through.
 */
#include "CToolButtonPainter.h"

#include <QAction>
#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

CToolButtonPainter *CToolButtonPainter::s_this = nullptr;

// Created on first use and kept until UnInstance, after which the next call creates a new object.
// Filters installed with the old one are gone with it and must be installed again.
CToolButtonPainter *CToolButtonPainter::Instance()
{
    if (!s_this)
        s_this = new CToolButtonPainter;
    return s_this;
}

void CToolButtonPainter::UnInstance()
{
    delete s_this;
    s_this = nullptr;
}

bool CToolButtonPainter::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    if (button && event->type() == QEvent::Paint) {
        // The painter is opened on the button itself, which Qt allows here because the filter runs
        // during the button's paint event.
        QStylePainter painter(button);
        QStyleOptionToolButton option;
        initStyleOption(button, &option);
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
        // Returning true ends the event, so the button's own paintEvent does not draw over this.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CToolButtonPainter::initStyleOption(QToolButton *button, QStyleOptionToolButton *option) const
{
    if (!button || !option)
        return;
    // Must come first: it assigns the state, to which the lines below add their flags.
    option->initFrom(button);
    option->iconSize = button->iconSize();
    option->text = button->text();
    option->icon = button->icon();
    option->arrowType = button->arrowType();
    if (button->isDown())
        option->state |= QStyle::State_Sunken | QStyle::State_AutoRaise;
    if (button->isChecked())
        option->state |= QStyle::State_On | QStyle::State_Selected;
    if (button->autoRaise())
        option->state |= QStyle::State_AutoRaise;
    if (!button->isChecked() && !button->isDown())
        option->state |= QStyle::State_Raised;

    option->subControls = QStyle::SC_ToolButton;
    option->activeSubControls = QStyle::SC_None;
    option->features = QStyleOptionToolButton::None;
    if (button->popupMode() == QToolButton::MenuButtonPopup) {
        option->subControls |= QStyle::SC_ToolButtonMenu;
        option->features |= QStyleOptionToolButton::MenuButtonPopup;
    }
    if (!button->isDown()) {
        option->state |= QStyle::State_Sunken;
        option->activeSubControls |= QStyle::SC_ToolButton;
    }
    if (button->arrowType() != Qt::NoArrow)
        option->features |= QStyleOptionToolButton::Arrow;
    if (button->popupMode() == QToolButton::DelayedPopup)
        option->features |= QStyleOptionToolButton::PopupDelay;

    if (button->toolButtonStyle() == Qt::ToolButtonFollowStyle)
        option->toolButtonStyle = Qt::ToolButtonStyle(button->style()->styleHint(QStyle::SH_ToolButtonStyle, option, button));
    else
        option->toolButtonStyle = button->toolButtonStyle();
    // An action of low priority gives up its text when the text would stand beside the icon.
    if (option->toolButtonStyle == Qt::ToolButtonTextBesideIcon && button->defaultAction()
        && button->defaultAction()->priority() < QAction::NormalPriority)
        option->toolButtonStyle = Qt::ToolButtonIconOnly;
    // With neither icon nor arrow there is nothing to draw beside the text: "Save" set to stand
    // beside an icon becomes text only. Without text as well, icon only is used unless text only
    // was already chosen.
    if (option->icon.isNull() && option->arrowType == Qt::NoArrow) {
        if (!option->text.isEmpty())
            option->toolButtonStyle = Qt::ToolButtonTextOnly;
        else if (option->toolButtonStyle != Qt::ToolButtonTextOnly)
            option->toolButtonStyle = Qt::ToolButtonIconOnly;
    }
    option->pos = button->pos();
    option->font = button->font();
}
