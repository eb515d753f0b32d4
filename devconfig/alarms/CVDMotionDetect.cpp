#include "CVDMotionDetect.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/tulmoclient/ConfigTypes.h"

CVDMotionDetect::CVDMotionDetect(QWidget *parent)
    : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CVDMotionDetect"));
    init(Type, reinterpret_cast<void **>(&m_pRecord), Tulmo_ConfigRecordSize(Type, -1));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(40, 40, 20, 20);
    auto *notice = new QLabel(tr("Motion detection settings cannot be edited here yet."), this);
    notice->setObjectName(QStringLiteral("labelNotBuilt"));
    box->addWidget(notice);
    box->addStretch();
}

void CVDMotionDetect::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CVDMotionDetect::onSaveConfig()
{
    // Nothing of the record is edited yet, so nothing is sent.
}

void CVDMotionDetect::onUpdateCapturePic(QString path)
{
    ++m_nPictures;
    m_lastPicture = path;
}
