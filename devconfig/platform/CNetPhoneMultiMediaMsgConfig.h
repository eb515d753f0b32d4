#pragma once
#include "devconfig/CPlaceholderPage.h"

// Phone multimedia message settings (type 27); not built yet.
class CNetPhoneMultiMediaMsgConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetPhoneMultiMediaMsgConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 27)
    {
    }
};
