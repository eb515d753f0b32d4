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
    m_listIndex = m_pList->currentIndex();
    m_stored.clear();
    m_load(shownEntry());
}

int CEntrySelector::shownEntry() const
{
    const int entry = m_pList->count() > 0 ? entryOf(m_shownIndex) : 0;
    return entry == kAll ? 0 : entry;
}

bool CEntrySelector::allChosen() const
{
    const int index = m_pList->currentIndex();
    return index >= 0 && entryOf(index) == kAll;
}

void CEntrySelector::store(int entry)
{
    m_store(entry);
    m_stored.insert(entry);
}

void CEntrySelector::storeChosen()
{
    if (allChosen()) {
        for (int i = 0; i < m_pList->count(); ++i) {
            if (entryOf(i) != kAll)
                store(entryOf(i));
        }
        return;
    }
    // A list of "All" only shows entry 0 but lists none to store into.
    if (m_pList->count() == 0 || entryOf(m_shownIndex) != kAll)
        store(shownEntry());
}

void CEntrySelector::onIndexChanged(int index)
{
    const int before = m_listIndex;
    m_listIndex = index;
    if (index < 0 || index == m_shownIndex)
        return;
    if (m_leaveCheck && !m_leaveCheck()) {
        disconnectList();
        m_pList->setCurrentIndex(before);
        m_listIndex = before;
        connectList();
        return;
    }
    if (entryOf(m_shownIndex) != kAll)
        store(entryOf(m_shownIndex));
    // "All" keeps the editors and the entry they came from.
    if (entryOf(index) == kAll)
        return;
    m_load(entryOf(index));
    m_shownIndex = index;
}
