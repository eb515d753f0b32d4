#pragma once
#include "devconfig/CPlaceholderPage.h"

// Cloud access (type 4); not built yet.
class CNetZKCloudConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetZKCloudConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 4)
    {
    }
};
