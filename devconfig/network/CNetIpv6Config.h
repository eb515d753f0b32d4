#pragma once
#include "CKeptTextFields.h"
#include "devconfig/CConfigPageBase.h"

struct IPV6_CONFIG_INFO;

namespace Ui {
class CNetIpv6Config;
}

// The device's IPv6 address, prefix length and gateway (type 34), checked before they are sent.
class CNetIpv6Config : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetIpv6Config(QWidget *parent = nullptr);
    ~CNetIpv6Config() override;

    void onEnableAllControl(bool enable);
    Ui::CNetIpv6Config *form() const { return m_pUi; }
    IPV6_CONFIG_INFO *record() const { return m_pRecord; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;

private:
    Ui::CNetIpv6Config *m_pUi;
    IPV6_CONFIG_INFO *m_pRecord = nullptr;
    CKeptTextFields m_texts;
};
