#pragma once
#include "devconfig/CPlaceholderPage.h"

// Factory defaults (type 40); not built yet.
class CResumeDefaultConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CResumeDefaultConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 40)
    {
    }
};
