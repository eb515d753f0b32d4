#include "CVideoDetectConfig.h"

#include <QEvent>
#include <QGridLayout>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

#include "CVDBlindDetect.h"
#include "CVDMotionDetect.h"
#include "CVDVideoLoss.h"
#include "devconfig/CConfigPageBase.h"
#include "devconfig/ConfigButtonRow.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

CVideoDetectConfig::CVideoDetectConfig(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CVideoDetectConfig"));
    auto *grid = new QGridLayout(this);
    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
    m_pTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(m_pTabWidget, 0, 0, 1, 4);
    // Shown only once the tab row is rebuilt, so that no tab of the last show fetches first.
    m_pTabWidget->hide();

    const ConfigButtonRow buttons = ConfigButtonRow::add(this, grid, 1);
    m_pApply = buttons.apply;
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
    connect(m_pApply, &QToolButton::clicked, this, &CVideoDetectConfig::onApply);
    connect(m_pOk, &QToolButton::clicked, this, &CVideoDetectConfig::onOk);
    connect(m_pCancel, &QToolButton::clicked, this, &CVideoDetectConfig::returnToMainPanel);
}

CVideoDetectConfig::~CVideoDetectConfig() = default;

namespace {

// Any value in the byte offers the detection, not only its lowest bit.
bool offers(int byte)
{
    const SDK_SystemFunction *ability = CConfigPageBase::_commonInfo.pSystemFunction;
    return ability && ability->ability[byte] != 0;
}

} // namespace

void CVideoDetectConfig::rebuildTabs()
{
    m_pTabWidget->clear();
    if (offers(Tulmo_Ability_MotionDetect)) {
        if (!m_pMotionDetect) {
            m_pMotionDetect = new CVDMotionDetect(this);
            connect(m_pMotionDetect, &CVDMotionDetect::catchPicture, this, &CVideoDetectConfig::catchPicture);
            connect(this, &CVideoDetectConfig::updateCapturePic, m_pMotionDetect, &CVDMotionDetect::onUpdateCapturePic);
        }
        m_pTabWidget->addTab(m_pMotionDetect, tr("Motion Detect"));
    }
    if (offers(Tulmo_Ability_BlindDetect)) {
        if (!m_pBlindDetect)
            m_pBlindDetect = new CVDBlindDetect(this);
        m_pTabWidget->addTab(m_pBlindDetect, tr("Camera Masking"));
    }
    if (offers(Tulmo_Ability_VideoLoss)) {
        if (!m_pVideoLoss)
            m_pVideoLoss = new CVDVideoLoss(this);
        m_pTabWidget->addTab(m_pVideoLoss, tr("Video Loss"));
    }
    m_pTabWidget->setCurrentIndex(0);
}

void CVideoDetectConfig::showEvent(QShowEvent *event)
{
    if (event->type() == QEvent::Show) {
        rebuildTabs();
        m_pTabWidget->show();
    }
    QWidget::showEvent(event);
}

void CVideoDetectConfig::hideEvent(QHideEvent *event)
{
    m_pTabWidget->hide();
    QWidget::hideEvent(event);
}

void CVideoDetectConfig::onApply()
{
    // The buttons stand outside the tabs: a tab whose record was not read in this show saves
    // nothing and the frame's notice says so.
    if (auto *page = qobject_cast<CConfigPageBase *>(m_pTabWidget->currentWidget()))
        page->saveIfRead();
}

void CVideoDetectConfig::onOk()
{
    onApply();
    emit returnToMainPanel();
}
