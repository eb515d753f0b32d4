#pragma once
#include "devconfig/CPlaceholderPage.h"

// Face motion detection (type 344); not built yet.
class CFaceMotionDetectConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CFaceMotionDetectConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 344)
    {
    }
};
