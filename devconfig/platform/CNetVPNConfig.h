#pragma once
#include "devconfig/CPlaceholderPage.h"

// VPN settings (type 33); not built yet.
class CNetVPNConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetVPNConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 33)
    {
    }
};
