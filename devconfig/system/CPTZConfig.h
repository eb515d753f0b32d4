#pragma once
#include "devconfig/CPlaceholderPage.h"

// PTZ and RS-485 lines (type 44); not built yet.
class CPTZConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CPTZConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 44)
    {
    }
};
