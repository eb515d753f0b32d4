#pragma once
#include "CPlatformPage.h"

class CEntrySelector;
class QComboBox;
class QLineEdit;

namespace Ui {
class CNetSPVMNConfig;
}

// Registration with a GB/T 28181 platform (type 32): the SIP server and the device's own
// number, and the platform numbers and alarm levels of the channels and alarm inputs, one of
// each shown at a time through a list that ends in "All".
class CNetSPVMNConfig : public CPlatformPage
{
    Q_OBJECT
public:
    // The record holds this many channel entries and as many alarm entries.
    static constexpr int kEntries = 64;

    explicit CNetSPVMNConfig(QWidget *parent = nullptr);
    ~CNetSPVMNConfig() override;

    Ui::CNetSPVMNConfig *form() const { return m_pUi; }
    CEntrySelector *channelSelector() const { return m_pChannels; }
    CEntrySelector *alarmSelector() const { return m_pAlarms; }

public slots:
    void onCheckEnabledChanged(int state);

protected:
    void fieldsLoading() override;
    void fieldsSaved() override;

private:
    // One list with its number and level editors over one table of numbers and one of levels.
    struct EntryEditors
    {
        QLineEdit *number;
        QLineEdit *level;
        int numbers;   // offset of the 64 numbers of 64 bytes
        int levels;    // offset of the 64 levels
    };
    CEntrySelector *makeSelector(QComboBox *list, const EntryEditors &editors);
    void loadEntry(const EntryEditors &editors, int entry);
    void storeEntry(const EntryEditors &editors, int entry);

    Ui::CNetSPVMNConfig *m_pUi;
    EntryEditors m_channelEditors;
    EntryEditors m_alarmEditors;
    CEntrySelector *m_pChannels;
    CEntrySelector *m_pAlarms;
};
