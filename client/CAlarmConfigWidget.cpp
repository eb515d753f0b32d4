/*
 * Builds a page whose single tab holds the global alarm settings; the settings themselves are
 * loaded, saved and played by that tab's own widget.
 */
#include "CAlarmConfigWidget.h"

#include <QGridLayout>
#include <QTabWidget>

#include "CAlarmGlobalConfigWidget.h"

CAlarmConfigWidget::CAlarmConfigWidget(QWidget *parent)
    : CDropWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget_AlarmConfigWidget"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(20, 10, 20, 10);
    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_pTabWidget, 0, 0);

    m_pGlobalConfig = new CAlarmGlobalConfigWidget(this);
    m_pGlobalConfig->setObjectName(QStringLiteral("AlarmGlobal"));
    // The selector matches the object name set just above, so the transparent background applies
    // to this page and not to its child controls.
    m_pGlobalConfig->setStyleSheet(QStringLiteral("#AlarmGlobal{background:transparent;}"));
    m_pGlobalConfig->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pTabWidget->addTab(m_pGlobalConfig, tr("Global Config"));
}
