#pragma once
#include "devconfig/CTabbedConfigPage.h"

// The "Network" function: one tab per network or platform service the bound device offers,
// rebuilt on every show, with Apply, OK and Cancel acting on the current tab. Pages are made the
// first time a device offers their service and kept; their relays are connected once, then.
class CNetworkConfig : public CTabbedConfigPage
{
    Q_OBJECT
public:
    explicit CNetworkConfig(QWidget *parent = nullptr);

    static constexpr int kTabCount = 27;

    // The page of a row of the tab table (0 is TCP/IP), null until a device first offered it.
    QWidget *page(int row) const;
    // The row of a tab caption's source text, -1 for none.
    static int rowOf(const char *caption);

signals:
    void getSeviceWifiDevices(char *pRecord);
    void emitSearchWifiDevices(char *pBuffer);
    void updateNetEmailTestResult(long lDeviceID, int nChannel, int nResult);
    void updateNetFtpTestResult(long lDeviceID, int nChannel, int nResult);
    void updateDDNSStatus(long lDeviceID, int nChannel, int nType, char *pRecord, int nResult);
    void emitclearPhoneInfoNum(int nType, char *pBuffer, int nLength);
    void updateNetPMSClearPhoneInfoNum(int nResult);

public slots:
    void onCancel();

protected:
    void rebuildTabs() override;

private:
    QWidget *m_pages[kTabCount] = {};
};
