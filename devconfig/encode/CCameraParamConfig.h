#pragma once
#include "devconfig/CPlaceholderPage.h"

// Camera parameters (type 45); not built yet.
class CCameraParamConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CCameraParamConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 45)
    {
    }
};
