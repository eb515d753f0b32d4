#pragma once
#include "devconfig/CPlaceholderPage.h"

// Motion, camera-masking and video-loss detection container; not built yet.
class CVideoDetectConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CVideoDetectConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, -1)
    {
    }

signals:
    void catchPicture();
    void updateCapturePic(QString);
};
