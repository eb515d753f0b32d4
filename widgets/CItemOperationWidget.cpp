#include "CItemOperationWidget.h"

#include <QHBoxLayout>

CItemOperationWidget::CItemOperationWidget(QWidget *parent)
    : QWidget(parent)
    , m_pLayout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("ItemOperationWidget"));
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
}

void CItemOperationWidget::appendSubWidget(QWidget *widget, int row)
{
    if (!widget)
        return;
    m_pLayout->addWidget(widget, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    m_nRow = row;
}
