#pragma once
#include "devconfig/CConfigPageBase.h"

struct DDNS_CONFIG_INFO;
struct Tulmo_DDNSServer;

namespace Ui {
class CNETDDNSConfig;
}

// The device's dynamic-DNS services (type 8), one registration entry each. Until a service is
// first listed the page also registers a domain at once (type 10) and shows the registration's
// status (type 9).
class CNetDDNSConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetDDNSConfig(QWidget *parent = nullptr);
    ~CNetDDNSConfig() override;

    void onEnableAllControl(bool enable);
    Ui::CNETDDNSConfig *form() const { return m_pUi; }
    DDNS_CONFIG_INFO *record() const { return m_pRecord; }
    // The entry the shown type carries, -1 with no type listed.
    int shownEntry() const;
    bool applyPending() const { return m_bApplyPending; }

    // The notice of a registration result, and whether a domain is one the service takes.
    static QString resultText(int nResult);
    static bool domainValid(const QByteArray &domain);

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onSelectDDNS(int index);
    void onCheckEnabledChanged(int state);
    void onBtnApply();
    void onUpdateConfigByType(long lDeviceID, int nChannel, int nConfigType, char *pConfig, int nResult);

private:
    QList<QWidget *> registrationBlock() const;
    void takeApplyResult(int nResult);
    void showStatus();

    Ui::CNETDDNSConfig *m_pUi;
    DDNS_CONFIG_INFO *m_pRecord = nullptr;
    long m_lDevice = 0;
    int m_nChannel = -1;
    QString m_lastAnsweredDomain;
    // The registration on its way, and where it went: only that device's result is its answer.
    bool m_bApplyPending = false;
    long m_lApplyDevice = 0;
    int m_nApplyChannel = -1;
};
