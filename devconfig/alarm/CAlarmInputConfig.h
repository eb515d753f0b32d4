#pragma once
#include "devconfig/CPlaceholderPage.h"

// Alarm inputs (type 50); not built yet.
class CAlarmInputConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CAlarmInputConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 50)
    {
    }
};
