#include "CFaceDetectConfig.h"

CFaceDetectConfig::CFaceDetectConfig(QWidget *parent)
    : CPlaceholderPage(parent, Type)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CFaceDetectConfig"));
    hideBackButton();
}

void CFaceDetectConfig::onUpdateCapturePic(QString)
{
    takeRelay();
}
