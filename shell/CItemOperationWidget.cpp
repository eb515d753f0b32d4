/*
 * Lays widgets side by side without gaps and keeps one row number for all of them.
 */
#include "CItemOperationWidget.h"

#include <QHBoxLayout>

CItemOperationWidget::CItemOperationWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("ItemOperationWidget"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

// The row of the latest call replaces the earlier one; a null widget changes nothing.
void CItemOperationWidget::appendSubWidget(QWidget *widget, int row)
{
    if (!widget)
        return;
    m_layout->addWidget(widget, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    m_row = row;
}
