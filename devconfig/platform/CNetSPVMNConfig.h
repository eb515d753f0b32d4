#pragma once
#include "devconfig/CPlaceholderPage.h"

// SPVMN platform access (type 32); not built yet.
class CNetSPVMNConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetSPVMNConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 32)
    {
    }
};
