#pragma once
#include "devconfig/CPlaceholderPage.h"

// Alarm outputs (type 51); not built yet.
class CAlarmOutputConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CAlarmOutputConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 51)
    {
    }
};
