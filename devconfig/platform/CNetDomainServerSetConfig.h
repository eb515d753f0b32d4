#pragma once
#include "devconfig/CPlaceholderPage.h"

// Domain server settings (type 28); not built yet.
class CNetDomainServerSetConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetDomainServerSetConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 28)
    {
    }
};
