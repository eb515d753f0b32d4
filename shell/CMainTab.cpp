/*
 * Fills the tab with one checkable button and floats a small close button over its corner.
 * setTabInfo() supplies what is shown and whether enterEvent() may reveal the close button; a
 * click on that leaves as closed(), and the tab does not remove itself.
 */
#include "CMainTab.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "core/CMainIni.h"

CMainTab::CMainTab(QWidget *parent)
    : QWidget(parent)
    , m_pButton(new QToolButton(this))
    , m_pCloseButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("MainTab"));
    setCursor(Qt::PointingHandCursor);
    // Drags over a tab go on to the parent bar, which handles the drops.
    setAcceptDrops(false);
    setFixedWidth(CMainIni::currentMainTabBarFunctionButtonSize());

    m_pButton->setObjectName(QStringLiteral("MainTapButton"));
    m_pButton->setCheckable(true);
    m_pButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_pButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pButton->setFixedHeight(75);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pButton);

    m_pCloseButton->setObjectName(QStringLiteral("TabCloseButton"));
    m_pCloseButton->setFixedSize(20, 20);
    m_pCloseButton->hide();
    // Passes the main button, not the close button, because the bar finds the tab's id by it.
    connect(m_pCloseButton, &QToolButton::clicked, this, [this] { emit closed(m_pButton); });
}

void CMainTab::setTabInfo(const sTabInfo &info, int wrapped)
{
    m_pButton->setText(info.title);
    m_pButton->setIcon(info.icon);
    const int side = wrapped ? 35 : CMainIni::currentMainTabBarFunctionButtonIconSize();
    m_pButton->setIconSize(QSize(side, side));
    m_info = info;
}

void CMainTab::setChecked(bool checked)
{
    m_pButton->setChecked(checked);
}

void CMainTab::enterEvent(QEvent *event)
{
    if (m_info.closable) {
        m_pCloseButton->show();
        m_pCloseButton->raise();
    }
    QWidget::enterEvent(event);
}

void CMainTab::leaveEvent(QEvent *event)
{
    m_pCloseButton->hide();
    QWidget::leaveEvent(event);
}

void CMainTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The close button is outside the layout, so it is placed by hand: in a tab 100 wide it sits
    // at x 80, one pixel above the top.
    m_pCloseButton->move(width() - 20, -1);
}
