#pragma once
#include "devconfig/CConfigPageBase.h"

struct NET_CONFIG_INFO;

namespace Ui {
class CNetRTSPConfig;
}

// The device's RTSP service and port (type 12, over the common network record).
class CNetRTSPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetRTSPConfig(QWidget *parent = nullptr);
    ~CNetRTSPConfig() override;

    void onEnableAllControl(bool enable);
    bool CheckPortConflict();
    Ui::CNetRTSPConfig *form() const { return m_pUi; }
    NET_CONFIG_INFO *record() const { return m_pRecord; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onCheckEnabledChanged(int state);

private:
    Ui::CNetRTSPConfig *m_pUi;
    NET_CONFIG_INFO *m_pRecord = nullptr;
};
