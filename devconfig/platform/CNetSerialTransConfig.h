#pragma once
#include "devconfig/CPlaceholderPage.h"

// Serial transfer function (type 188); not built yet.
class CNetSerialTransConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetSerialTransConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 188)
    {
    }
};
