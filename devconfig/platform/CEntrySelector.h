#pragma once
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>

class QComboBox;

// One list over the in-use entries of a record of several entries: the editors show one entry
// at a time; leaving an entry through the list stores the editors into it first.
class CEntrySelector : public QObject
{
    Q_OBJECT
public:
    struct Item
    {
        QString text;
        int entry;
    };

    CEntrySelector(QComboBox *list, std::function<void(int)> store, std::function<void(int)> load,
                   QObject *parent = nullptr);

    // A new record: the list is rebuilt with nothing stored, its first item's entry loaded.
    void refill(const QVector<Item> &items);
    // The entry the editors hold: the current item's data, entry 0 for an empty list.
    int shownEntry() const;
    // Every entry the editors were stored into since the refill.
    QSet<int> storedEntries() const { return m_stored; }
    // Stores the editors into the shown entry, as a save does.
    void storeShown();
    // While disconnected, a change of the list switches nothing.
    void disconnectList();
    void connectList();

private:
    void onIndexChanged(int index);
    int entryOf(int index) const;

    QComboBox *m_pList;
    std::function<void(int)> m_store;
    std::function<void(int)> m_load;
    int m_shownIndex = 0;
    QSet<int> m_stored;
    QMetaObject::Connection m_connection;
};
