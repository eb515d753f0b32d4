#pragma once
#include "devconfig/CConfigPageBase.h"

struct UPNP_CONFIG_INFO;

namespace Ui {
class CNetUPNPConfig;
}

// The device's UPnP port mapping (type 20): the switch, and the ports it maps, shown only.
class CNetUPNPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetUPNPConfig(QWidget *parent = nullptr);
    ~CNetUPNPConfig() override;

    void onEnableAllControl(bool enable);
    Ui::CNetUPNPConfig *form() const { return m_pUi; }
    UPNP_CONFIG_INFO *record() const { return m_pRecord; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;

private:
    Ui::CNetUPNPConfig *m_pUi;
    UPNP_CONFIG_INFO *m_pRecord = nullptr;
};
