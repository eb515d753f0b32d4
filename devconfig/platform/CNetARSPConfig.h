#pragma once
#include "devconfig/CPlaceholderPage.h"

// ARSP server access (type 17); not built yet.
class CNetARSPConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetARSPConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 17)
    {
    }
};
