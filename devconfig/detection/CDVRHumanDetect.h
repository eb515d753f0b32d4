#pragma once
#include "devconfig/CPlaceholderPage.h"

// Human detection (type 302); not built yet.
class CDVRHumanDetect : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CDVRHumanDetect(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 302)
    {
    }
};
