#include "CSystemConfigWidget.h"

#include <QGridLayout>
#include <QTabWidget>

#include "CSysBaseConfig.h"

CSystemConfigWidget::CSystemConfigWidget(QWidget *parent)
    : CDropWidget(parent)
{
    setObjectName(QStringLiteral("SystemConfigWidget"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(35, 30, 35, 30);
    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_pTabWidget, 0, 0);

    m_pBaseConfig = new CSysBaseConfig(this);
    m_pBaseConfig->setObjectName(QStringLiteral("BasicConfig"));
    m_pBaseConfig->setStyleSheet(QStringLiteral("#BasicConfig{background:transparent;}"));
    m_pBaseConfig->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pTabWidget->addTab(m_pBaseConfig, tr("Basic Config"));
}
