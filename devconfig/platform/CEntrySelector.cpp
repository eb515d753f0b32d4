#include "CEntrySelector.h"

#include <QComboBox>

CEntrySelector::CEntrySelector(QComboBox *list, std::function<void(int)> store, std::function<void(int)> load,
                               QObject *parent)
    : QObject(parent)
    , m_pList(list)
    , m_store(std::move(store))
    , m_load(std::move(load))
{
    connectList();
}

void CEntrySelector::connectList()
{
    if (!m_connection)
        m_connection = connect(m_pList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                               &CEntrySelector::onIndexChanged);
}

void CEntrySelector::disconnectList()
{
    disconnect(m_connection);
    m_connection = {};
}

int CEntrySelector::entryOf(int index) const
{
    const QVariant data = m_pList->itemData(index);
    return data.isValid() ? data.toInt() : 0;
}

void CEntrySelector::refill(const QVector<Item> &items)
{
    // Rebuilding the list stores nothing of the editors into the new record.
    disconnectList();
    m_pList->clear();
    for (const Item &item : items)
        m_pList->addItem(item.text, item.entry);
    m_pList->setCurrentIndex(items.isEmpty() ? -1 : 0);
    connectList();
    m_shownIndex = 0;
    m_stored.clear();
    m_load(shownEntry());
}

int CEntrySelector::shownEntry() const
{
    return m_pList->count() > 0 ? entryOf(m_pList->currentIndex() < 0 ? 0 : m_pList->currentIndex()) : 0;
}

void CEntrySelector::storeShown()
{
    const int entry = shownEntry();
    m_store(entry);
    m_stored.insert(entry);
}

void CEntrySelector::onIndexChanged(int index)
{
    if (index < 0)
        return;
    if (index != m_shownIndex) {
        const int left = entryOf(m_shownIndex);
        m_store(left);
        m_stored.insert(left);
    }
    m_load(entryOf(index));
    m_shownIndex = index;
}
