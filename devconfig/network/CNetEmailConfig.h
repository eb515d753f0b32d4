#pragma once
#include "devconfig/CPlaceholderPage.h"

// E-mail settings (type 5); not built yet.
class CNetEmailConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetEmailConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 5)
    {
    }

public slots:
    void onUpdateNetEmailTestResult(long, int, int) { takeRelay(); }
};
