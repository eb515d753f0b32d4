#pragma once
#include "devconfig/CPlaceholderPage.h"

// Wi-Fi settings (type 21); not built yet.
class CNetWifiConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetWifiConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 21)
    {
    }

signals:
    void emitSearchWifiDevices(char *buffer);

public slots:
    void ongetSeviceWifiDevices(char *) { takeRelay(); }
};
