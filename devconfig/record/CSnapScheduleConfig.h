#pragma once
#include "devconfig/CPlaceholderPage.h"

// Timed snapshots (type 252); not built yet.
class CSnapScheduleConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CSnapScheduleConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 252)
    {
    }
};
