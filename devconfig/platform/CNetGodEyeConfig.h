#pragma once
#include "devconfig/CPlaceholderPage.h"

// God Eye platform access (type 29); not built yet.
class CNetGodEyeConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetGodEyeConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 29)
    {
    }
};
