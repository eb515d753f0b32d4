#pragma once
#include "devconfig/CPlaceholderPage.h"

// Serial ports (type 67); not built yet.
class cuartconfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit cuartconfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 67)
    {
    }
};
