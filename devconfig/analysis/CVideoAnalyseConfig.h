#pragma once
#include "devconfig/CPlaceholderPage.h"

// Video analysis rules (type 76); not built yet.
class CVideoAnalyseConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CVideoAnalyseConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 76)
    {
    }

signals:
    void catchRulePicture(int rule);
    void ptzControllOrder(int, int, int, int, int);
    void updateRuleCapturePic(QString, int);
};
