#pragma once
#include "CPlatformPage.h"

class CEntrySelector;

namespace Ui {
class CNetAlarmCenterConfig;
}

// The device's alarm-centre registrations (type 23): five protocol entries, the offered ones
// listed by name, one shown at a time.
class CNetAlarmCenterConfig : public CPlatformPage
{
    Q_OBJECT
public:
    explicit CNetAlarmCenterConfig(QWidget *parent = nullptr);
    ~CNetAlarmCenterConfig() override;

    Ui::CNetAlarmCenterConfig *form() const { return m_pUi; }

    void disConnectCombo();

public slots:
    void onstateChanged(int state);

protected:
    void fieldsLoading() override;
    void fieldsSaved() override;
    bool readyToSend() override;

private:
    void loadEntry(int entry);
    void storeEntry(int entry);

    Ui::CNetAlarmCenterConfig *m_pUi;
    CEntrySelector *m_pSelector;
    // The address as shown at the entry's load: unchanged, the entry keeps its bytes.
    QString m_shownAddress;
};
