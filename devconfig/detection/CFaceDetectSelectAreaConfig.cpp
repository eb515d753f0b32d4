#include "CFaceDetectSelectAreaConfig.h"

#include <cstring>

#include "widgets/CBoxDialog.h"
#include "ui_CFaceDetectSelectAreaConfig.h"

CFaceDetectSelectAreaConfig::CFaceDetectSelectAreaConfig(QWidget *parent)
    : CAreaDrawDialog(parent)
    , m_pUi(new Ui::CFaceDetectSelectAreaConfig)
    , m_pFaceRect(new tagTulmo_FaceRect{})
{
    m_pUi->setupUi(this);
    setObjectName(CBoxDialog::boxObjectName("CFaceDetectSelectAreaConfig"));
    bindDrawing(m_pUi->labelArea, m_pFaceRect.get());
    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CFaceDetectSelectAreaConfig::onOK);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CFaceDetectSelectAreaConfig::onCancel);
}

CFaceDetectSelectAreaConfig::~CFaceDetectSelectAreaConfig()
{
    delete m_pUi;
}

void CFaceDetectSelectAreaConfig::initFaceInfo(tagTulmo_FaceRect *rect, QString path)
{
    if (rect)
        std::memcpy(m_pFaceRect.get(), rect, sizeof(tagTulmo_FaceRect));
    setPicturePath(path);
}

void CFaceDetectSelectAreaConfig::getFaceInfo(tagTulmo_FaceRect *rect)
{
    if (rect)
        std::memcpy(rect, m_pFaceRect.get(), sizeof(tagTulmo_FaceRect));
}

void CFaceDetectSelectAreaConfig::onOK()
{
    accept();
}

void CFaceDetectSelectAreaConfig::onCancel()
{
    reject();
}
