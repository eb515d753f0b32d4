#pragma once
#include "devconfig/CPlaceholderPage.h"

// NTP settings (type 16); not built yet.
class CNetNTPConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetNTPConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 16)
    {
    }
};
