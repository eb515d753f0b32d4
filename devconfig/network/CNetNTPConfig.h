#pragma once
#include <QString>

#include "devconfig/CConfigPageBase.h"

class QButtonGroup;
struct NTP_CONFIG_INFO;

namespace Ui {
class CNetNTPConfig;
}

// The device's time synchronisation (type 16): its switch, a server of the operator's or one the
// device picks (carried as 13 or 14 in the zone field), the server's port and the interval.
class CNetNTPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetNTPConfig(QWidget *parent = nullptr);
    ~CNetNTPConfig() override;

    static constexpr int kZoneCount = 33;
    static constexpr int kCustomServer = 13;
    static constexpr int kAutoServer = 14;

    void onEnableAllControl(bool enable);
    Ui::CNetNTPConfig *form() const { return m_pUi; }
    NTP_CONFIG_INFO *record() const { return m_pRecord; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onstateChanged(int state);

public:
    // Connected by hand: the form's automatic connections would look for a "radioButton".
    void on_radioButton_clicked(int id);

private:
    void setDependentsEnabled(bool enabled);
    void showServer(bool shown);

    Ui::CNetNTPConfig *m_pUi;
    NTP_CONFIG_INFO *m_pRecord = nullptr;
    QButtonGroup *m_pModes;
    // The address as shown: a server the editor cannot show (a host name) is kept while it stands.
    QString m_shownServer;
};
