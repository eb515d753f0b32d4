#pragma once
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>

class QComboBox;

// One list over the in-use entries of a record of several entries: the editors show one entry
// at a time; leaving an entry through the list stores the editors into it first. A list may end
// in an "All" item, which keeps the editors as they are and has a save write them into every
// listed entry.
class CEntrySelector : public QObject
{
    Q_OBJECT
public:
    // The entry of the "All" item.
    static constexpr int kAll = -1;

    struct Item
    {
        QString text;
        int entry;
    };

    CEntrySelector(QComboBox *list, std::function<void(int)> store, std::function<void(int)> load,
                   QObject *parent = nullptr);

    // A new record: the list is rebuilt with nothing stored, its first item's entry loaded.
    void refill(const QVector<Item> &items);
    // The entry the editors hold: the shown item's entry; entry 0 for an empty list or one
    // holding "All" only.
    int shownEntry() const;
    // Whether the list's current item is "All".
    bool allChosen() const;
    // Every entry the editors were stored into since the refill.
    QSet<int> storedEntries() const { return m_stored; }
    // Stores the editors as a save does: into the shown entry, or with "All" chosen into every
    // listed entry.
    void storeChosen();
    // Asked before the editors leave their entry through the list: false keeps them on it (the
    // check says why), so that a refused number is never stored into an entry.
    void setLeaveCheck(std::function<bool()> check) { m_leaveCheck = std::move(check); }
    // While disconnected, a change of the list switches nothing.
    void disconnectList();
    void connectList();

private:
    void onIndexChanged(int index);
    int entryOf(int index) const;
    void store(int entry);

    QComboBox *m_pList;
    std::function<void(int)> m_store;
    std::function<void(int)> m_load;
    int m_shownIndex = 0;   // the list item whose entry the editors hold
    int m_listIndex = 0;    // the list's item before a change
    std::function<bool()> m_leaveCheck;
    QSet<int> m_stored;
    QMetaObject::Connection m_connection;
};
