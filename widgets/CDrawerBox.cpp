#include "CDrawerBox.h"

#include <QVBoxLayout>

#include "CDrawerBoxItem.h"

CDrawerBox::CDrawerBox(QWidget *parent)
    : QFrame(parent)
    , m_pLayout(new QVBoxLayout(this))
{
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);
    m_pLayout->setAlignment(Qt::AlignTop);
    setObjectName(QStringLiteral("CDrawerBox"));
}

void CDrawerBox::addItem(const QString &title, QWidget *page)
{
    auto *item = new CDrawerBoxItem(title, page);
    item->setAlignment(m_itemAlignment);
    item->setWidget(page);
    m_pLayout->addWidget(item);
    m_items.append(item);
    if (page) {
        m_pages.insert(m_items.size(), page);
        m_pLayout->addWidget(page);
        page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        page->hide();
    }
    connect(item, &CDrawerBoxItem::pressed, this, &CDrawerBox::setCurrentItem);
}

QSize CDrawerBox::sizeHint() const
{
    return QSize(200, 200);
}

void CDrawerBox::setCurrentItem(CDrawerBoxItem *item)
{
    emit currentItemChanging(m_pCurrentItem);
    emit currentItemChanging(m_items.indexOf(m_pCurrentItem));
    if (m_pCurrentItem)
        m_pCurrentItem->setChecked(false);
    if (m_pCurrentPage)
        m_pCurrentPage->hide();
    m_pCurrentItem = item;
    m_pCurrentPage = m_pages.value(m_items.indexOf(item) + 1, nullptr);
    if (item)
        item->setChecked(true);
    if (m_pCurrentPage)
        m_pCurrentPage->show();
    emit currentItemChanged(item);
    emit currentItemChanged(m_items.indexOf(item));
}
