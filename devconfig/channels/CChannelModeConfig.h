#pragma once
#include "devconfig/CPlaceholderPage.h"

// Channel mode (type 71); not built yet.
class CChannelModeConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CChannelModeConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 71)
    {
    }
};
