#pragma once
#include "devconfig/CPlaceholderPage.h"

// Mobile service settings (type 19); not built yet.
class CNetMobileConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetMobileConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 19)
    {
    }
};
