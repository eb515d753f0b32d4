#pragma once
#include "CKeptTextFields.h"
#include "devconfig/CConfigPageBase.h"

struct WIRELESS_CONFIG_INFO;

namespace Ui {
class CNet3GConfig;
}

// The device's dial-up over a mobile data network (type 18): the switch, the network type with
// its access point and dial number presets, the account, and the address the device obtained.
class CNet3GConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNet3GConfig(QWidget *parent = nullptr);
    ~CNet3GConfig() override;

    // The ability byte that offers "4G".
    static constexpr int k4GAbility = 89;

    void onEnableAllControl(bool enable);
    Ui::CNet3GConfig *form() const { return m_pUi; }
    WIRELESS_CONFIG_INFO *record() const { return m_pRecord; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onstateChanged(int state);
    void onCurrentIndexChanged(int nIndex);

private:
    void setDependentsEnabled(bool enabled);

    Ui::CNet3GConfig *m_pUi;
    WIRELESS_CONFIG_INFO *m_pRecord = nullptr;
    CKeptTextFields m_texts;
};
