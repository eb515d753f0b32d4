#pragma once
#include "devconfig/CPlaceholderPage.h"

// Phone service settings (type 26); not built yet.
class CNetPhoneConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetPhoneConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 26)
    {
    }
};
