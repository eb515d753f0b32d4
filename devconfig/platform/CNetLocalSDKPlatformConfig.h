#pragma once
#include "devconfig/CPlaceholderPage.h"

// Local SDK platform access (type 31); not built yet.
class CNetLocalSDKPlatformConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetLocalSDKPlatformConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 31)
    {
    }
};
