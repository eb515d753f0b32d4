#pragma once
#include "devconfig/CPlaceholderPage.h"

// 3G settings (type 18); not built yet.
class CNet3GConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNet3GConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 18)
    {
    }
};
