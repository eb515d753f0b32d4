#pragma once
#include "devconfig/CPlaceholderPage.h"

// Record schedule (type 37); not built yet.
class CRecordConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CRecordConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 37)
    {
    }
};
