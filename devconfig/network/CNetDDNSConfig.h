#pragma once
#include "devconfig/CPlaceholderPage.h"

// DDNS settings (type 8); not built yet.
class CNetDDNSConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetDDNSConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 8)
    {
    }

public slots:
    void onUpdateConfigByType(long, int, int, char *, int) { takeRelay(); }
};
