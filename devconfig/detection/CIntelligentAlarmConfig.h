#pragma once
#include "devconfig/CPlaceholderPage.h"

// Face, plate and blur detection container; not built yet.
class CIntelligentAlarmConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CIntelligentAlarmConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, -1)
    {
    }

signals:
    void catchPicture();
    void updateCapturePic(QString);
};
