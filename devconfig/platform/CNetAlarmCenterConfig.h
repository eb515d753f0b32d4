#pragma once
#include "devconfig/CPlaceholderPage.h"

// Alarm center access (type 23); not built yet.
class CNetAlarmCenterConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetAlarmCenterConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 23)
    {
    }
};
