#pragma once
#include "devconfig/CPlaceholderPage.h"

// Network keyboard settings (type 30); not built yet.
class CNetKeyBoardConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetKeyBoardConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 30)
    {
    }
};
