#pragma once
#include "devconfig/CPlaceholderPage.h"

// Digital channel status (type 70); not built yet.
class CDigitalChannelStatusConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CDigitalChannelStatusConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 70)
    {
    }
};
