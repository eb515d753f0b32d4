#include "CLPRDetectConfig.h"

CLPRDetectConfig::CLPRDetectConfig(QWidget *parent)
    : CPlaceholderPage(parent, Type)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CLPRDetectConfig"));
    hideBackButton();
}

void CLPRDetectConfig::onUpdateCapturePic(QString)
{
    takeRelay();
}
