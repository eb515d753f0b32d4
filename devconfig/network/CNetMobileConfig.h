#pragma once
#include "devconfig/CConfigPageBase.h"

struct MOBILE_CONFIG_INFO;

namespace Ui {
class CNetMobileConfig;
}

// The device's mobile service: its switch and port (type 19).
class CNetMobileConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetMobileConfig(QWidget *parent = nullptr);
    ~CNetMobileConfig() override;

    void onEnableAllControl(bool enable);
    Ui::CNetMobileConfig *form() const { return m_pUi; }
    MOBILE_CONFIG_INFO *record() const { return m_pRecord; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onstateChanged(int);

private:
    Ui::CNetMobileConfig *m_pUi;
    MOBILE_CONFIG_INFO *m_pRecord = nullptr;
};
