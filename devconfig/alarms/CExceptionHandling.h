#pragma once
#include "devconfig/CPlaceholderPage.h"

// Exception handling (type 46); not built yet.
class CExceptionHandling : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CExceptionHandling(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 46)
    {
    }
};
