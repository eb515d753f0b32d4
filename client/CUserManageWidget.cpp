/*
 * Fills the page with a single CUserListWidget, which the stacked layout keeps at the page's full
 * size.
 */
#include "CUserManageWidget.h"

#include <QStackedLayout>

#include "CUserListWidget.h"

CUserManageWidget::CUserManageWidget(QWidget *parent)
    : CDropWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget_UserManageWidget"));
    auto *layout = new QStackedLayout(this);
    m_pUserList = new CUserListWidget(this);
    layout->addWidget(m_pUserList);
}
