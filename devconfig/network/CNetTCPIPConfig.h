#pragma once
#include "devconfig/CConfigPageBase.h"

struct NET_CONFIG_INFO;

namespace Ui {
class CNetTCPIPConfig;
}

// The device's wired IPv4 settings, service ports and transmission policy (type 2).
class CNetTCPIPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetTCPIPConfig(QWidget *parent = nullptr);
    ~CNetTCPIPConfig() override;

    void onEnableAllControl(bool enable);
    bool CheckPortConflict();
    Ui::CNetTCPIPConfig *form() const { return m_pUi; }
    NET_CONFIG_INFO *record() const { return m_pRecord; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onEnableDHCP(int state);
    void onEnableADAP(int state);

private:
    void lockAddress(bool locked);

    Ui::CNetTCPIPConfig *m_pUi;
    NET_CONFIG_INFO *m_pRecord = nullptr;
};
