#include "CTabbedConfigPage.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "devconfig/CConfigPageBase.h"
#include "devconfig/ConfigButtonRow.h"

CTabbedConfigPage::CTabbedConfigPage(const QString &objectName, QWidget *parent, QSize scrolledMinimum)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto *grid = new QGridLayout(this);
    QWidget *holder = this;
    if (scrolledMinimum.isValid()) {
        m_pScrollArea = new QScrollArea(this);
        m_pScrollArea->setWidgetResizable(true);
        auto *frame = new QFrame(m_pScrollArea);
        frame->setObjectName(QStringLiteral("TabWidgetFrame"));
        frame->setStyleSheet(QStringLiteral("#TabWidgetFrame{background:transparent;}"));
        frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        frame->setContentsMargins(0, 0, 0, 0);
        holder = frame;
    }
    m_pTabWidget = new QTabWidget(holder);
    m_pTabWidget->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
    m_pTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (m_pScrollArea) {
        m_pTabWidget->setMinimumSize(scrolledMinimum);
        auto *box = new QVBoxLayout(holder);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(m_pTabWidget);
        m_pScrollArea->setWidget(holder);
        grid->addWidget(m_pScrollArea, 0, 0, 1, 4);
    } else {
        grid->addWidget(m_pTabWidget, 0, 0, 1, 4);
    }
    // Shown only once the tab row is rebuilt, so that no tab of the last show fetches first.
    m_pTabWidget->hide();

    const ConfigButtonRow buttons = ConfigButtonRow::add(this, grid, 1);
    m_pApply = buttons.apply;
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
    connect(m_pApply, &QToolButton::clicked, this, &CTabbedConfigPage::onApply);
    connect(m_pOk, &QToolButton::clicked, this, &CTabbedConfigPage::onOk);
    connect(m_pCancel, &QToolButton::clicked, this, &CTabbedConfigPage::returnToMainPanel);
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &CTabbedConfigPage::followCurrentTab);
}

CTabbedConfigPage::~CTabbedConfigPage() = default;

void CTabbedConfigPage::showEvent(QShowEvent *event)
{
    if (event->type() == QEvent::Show) {
        rebuildTabs();
        for (int i = 0; i < m_pTabWidget->count(); ++i) {
            if (auto *page = qobject_cast<CConfigPageBase *>(m_pTabWidget->widget(i)))
                page->setSaveButtons({m_pApply, m_pOk});
        }
        followCurrentTab();
        m_pTabWidget->show();
    }
    QWidget::showEvent(event);
}

void CTabbedConfigPage::hideEvent(QHideEvent *event)
{
    m_pTabWidget->hide();
    QWidget::hideEvent(event);
}

// A configuration page sets Apply and OK from its read; without one there is nothing to guard:
// Apply does nothing and OK goes back to the panel.
void CTabbedConfigPage::followCurrentTab()
{
    if (!qobject_cast<CConfigPageBase *>(m_pTabWidget->currentWidget())) {
        m_pApply->setEnabled(true);
        m_pOk->setEnabled(true);
    }
}

void CTabbedConfigPage::onApply()
{
    // The row stands outside the tabs: a tab whose record does not hold the bound device's
    // answer of this show saves nothing and the frame's notice says so. A tab that is no
    // configuration page, or no tab at all, has nothing to save.
    CConfigPageBase::saveTab(m_pTabWidget->currentWidget());
}

void CTabbedConfigPage::onOk()
{
    // A save refused, by a check or by the device, keeps the tab, its edits and the field at
    // fault; the panel comes back once the device has accepted it.
    CConfigPageBase::saveTab(m_pTabWidget->currentWidget(), [this] { emit returnToMainPanel(); });
}
