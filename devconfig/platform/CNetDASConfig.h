#pragma once
#include "devconfig/CPlaceholderPage.h"

// DAS platform access (type 3); not built yet.
class CNetDASConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetDASConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 3)
    {
    }
};
