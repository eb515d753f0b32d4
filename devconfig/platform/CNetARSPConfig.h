#pragma once
#include "CPlatformPage.h"

class CEntrySelector;

namespace Ui {
class CNetARSPConfig;
}

// The device's ARSP registration servers (type 17): five entries, the in-use ones listed by
// type name, one shown at a time.
class CNetARSPConfig : public CPlatformPage
{
    Q_OBJECT
public:
    explicit CNetARSPConfig(QWidget *parent = nullptr);
    ~CNetARSPConfig() override;

    Ui::CNetARSPConfig *form() const { return m_pUi; }
    CEntrySelector *selector() const { return m_pSelector; }

public slots:
    void onstateChanged(int state);

protected:
    void fieldsLoading() override;
    void fieldsSaved() override;

private:
    void loadEntry(int entry);
    void storeEntry(int entry);

    Ui::CNetARSPConfig *m_pUi;
    CEntrySelector *m_pSelector;
    // The texts the editors showed at the entry's load: an unchanged one keeps the entry's bytes.
    QString m_shownAddress;
    QString m_shownUser;
    QString m_shownPassword;
};
