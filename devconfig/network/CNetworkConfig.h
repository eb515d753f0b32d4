#pragma once
#include "devconfig/CPlaceholderPage.h"

// Network and platform pages container; not built yet.
class CNetworkConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetworkConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, -1)
    {
    }

signals:
    void emitSearchWifiDevices(char *buffer);
    void emitclearPhoneInfoNum(int type, char *buffer, int length);
    void getSeviceWifiDevices(char *);
    void updateNetPMSClearPhoneInfoNum(int);
    void updateNetEmailTestResult(long, int, int);
    void updateNetFtpTestResult(long, int, int);
    void updateDDNSStatus(long, int, int, char *, int);
};
