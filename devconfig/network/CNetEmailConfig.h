#pragma once
#include <memory>

#include "devconfig/CConfigPageBase.h"

class NetServerTest;
class QWidget;
struct EMAIL_CONFIG_INFO;

namespace Ui {
class CNetEmailConfig;
}

// The device's outgoing mail (type 5); Test sends the form as it stands as the mail test (type 6).
class CNetEmailConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetEmailConfig(QWidget *parent = nullptr);
    ~CNetEmailConfig() override;

    void onEnableAllControl(bool enable);
    Ui::CNetEmailConfig *form() const { return m_pUi; }
    EMAIL_CONFIG_INFO *record() const { return m_pRecord; }
    const NetServerTest &test() const { return *m_pTest; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onCheckEnabledChanged(int state);
    void onSSLCurrentChanged(int index);
    void onbtnTest();
    void onUpdateNetEmailTestResult(long lDeviceID, int nChannel, int nResult);

private:
    void writeForm();
    QList<QWidget *> enableRuleControls() const;

    Ui::CNetEmailConfig *m_pUi;
    EMAIL_CONFIG_INFO *m_pRecord = nullptr;
    std::unique_ptr<NetServerTest> m_pTest;
};
