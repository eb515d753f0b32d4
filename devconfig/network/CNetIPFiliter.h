#pragma once
#include "devconfig/CPlaceholderPage.h"

// IP filter (type 13); not built yet.
class CNetIPFiliter : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetIPFiliter(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 13)
    {
    }
};
