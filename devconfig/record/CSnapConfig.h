#pragma once
#include "devconfig/CPlaceholderPage.h"

// Snapshots (type 38); not built yet.
class CSnapConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CSnapConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 38)
    {
    }
};
