#pragma once
#include "devconfig/CPlaceholderPage.h"

// IPv6 settings (type 34); not built yet.
class CNetIpv6Config : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetIpv6Config(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 34)
    {
    }
};
