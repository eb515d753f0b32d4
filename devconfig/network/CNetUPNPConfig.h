#pragma once
#include "devconfig/CPlaceholderPage.h"

// UPnP settings (type 20); not built yet.
class CNetUPNPConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetUPNPConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 20)
    {
    }
};
