#pragma once
#include "CKeptTextFields.h"
#include "devconfig/CConfigPageBase.h"

struct PPPOE_CONFIG_INFO;

namespace Ui {
class CNetPPOEConfig;
}

// The device's PPPoE dial-up (type 11): the switch, the account, and the address it obtained.
class CNetPPOEConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetPPOEConfig(QWidget *parent = nullptr);
    ~CNetPPOEConfig() override;

    void onEnableAllControl(bool enable);
    Ui::CNetPPOEConfig *form() const { return m_pUi; }
    PPPOE_CONFIG_INFO *record() const { return m_pRecord; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onCheckEnabledChanged(int state);

private:
    Ui::CNetPPOEConfig *m_pUi;
    PPPOE_CONFIG_INFO *m_pRecord = nullptr;
    CKeptTextFields m_texts;
};
