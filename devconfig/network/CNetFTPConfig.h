#pragma once
#include <memory>

#include "devconfig/CConfigPageBase.h"

class NetServerTest;
struct FTP_CONFIG_INFO;

namespace Ui {
class CNetFTPConfig;
}

// The device's FTP upload (type 7); Test, where the device offers it, sends the form as it stands
// as the FTP test (type 347).
class CNetFTPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetFTPConfig(QWidget *parent = nullptr);
    ~CNetFTPConfig() override;

    void onEnableAllControl(bool enable);
    Ui::CNetFTPConfig *form() const { return m_pUi; }
    FTP_CONFIG_INFO *record() const { return m_pRecord; }
    const NetServerTest &test() const { return *m_pTest; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onCheckEnabledChanged(int state);
    void oncheckBoxAnonymousChanged(int state);
    void on_btnTest_clicked();
    void onUpdateNetFtpTestResult(long lDeviceID, int nChannel, int nResult);

private:
    void writeForm();
    // What the Enable rule and the load's last step switch, besides Test and the login.
    QList<QWidget *> serverControls() const;

    Ui::CNetFTPConfig *m_pUi;
    FTP_CONFIG_INFO *m_pRecord = nullptr;
    std::unique_ptr<NetServerTest> m_pTest;
};
