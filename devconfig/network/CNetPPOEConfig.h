#pragma once
#include "devconfig/CPlaceholderPage.h"

// PPPoE settings (type 11); not built yet.
class CNetPPOEConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetPPOEConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 11)
    {
    }
};
