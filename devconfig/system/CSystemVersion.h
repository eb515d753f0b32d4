#pragma once
#include "devconfig/CPlaceholderPage.h"

// Version information and serial code (type 1); not built yet.
class CSystemVersion : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CSystemVersion(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 1)
    {
    }
};
