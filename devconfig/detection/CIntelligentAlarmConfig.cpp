#include "CIntelligentAlarmConfig.h"

#include <QEvent>
#include <QGridLayout>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

#include "CBlurCheckAlarmConfig.h"
#include "CFaceDetectConfig.h"
#include "CLPRDetectConfig.h"
#include "devconfig/CConfigPageBase.h"
#include "devconfig/ConfigButtonRow.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

namespace {

enum {
    kBlurAbility = 31,
    kPlateAbility = Tulmo_Ability_PlateDetectMode,
    kFaceAbility = 180,
};

} // namespace

CIntelligentAlarmConfig::CIntelligentAlarmConfig(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CIntelligentAlarmConfig"));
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
    connect(m_pApply, &QToolButton::clicked, this, &CIntelligentAlarmConfig::onApply);
    connect(m_pOk, &QToolButton::clicked, this, &CIntelligentAlarmConfig::onOk);
    connect(m_pCancel, &QToolButton::clicked, this, &CIntelligentAlarmConfig::returnToMainPanel);
}

CIntelligentAlarmConfig::~CIntelligentAlarmConfig() = default;

void CIntelligentAlarmConfig::rebuildTabs()
{
    const sCommonInfo &info = CConfigPageBase::_commonInfo;
    // Removing the tabs keeps their pages.
    m_pTabWidget->clear();
    if (info.ability(kBlurAbility)) {
        if (!m_pBlurCheck)
            m_pBlurCheck = new CBlurCheckAlarmConfig(this);
        m_pTabWidget->addTab(m_pBlurCheck, tr("Blur Detect"));
    }
    if (info.ability(kPlateAbility)) {
        if (!m_pPlateDetect) {
            m_pPlateDetect = new CLPRDetectConfig(this);
            connect(m_pPlateDetect, &CLPRDetectConfig::catchPicture, this, &CIntelligentAlarmConfig::catchPicture);
            connect(this, &CIntelligentAlarmConfig::updateCapturePic, m_pPlateDetect,
                    &CLPRDetectConfig::onUpdateCapturePic);
        }
        m_pTabWidget->addTab(m_pPlateDetect, tr("Plate Detect"));
    }
    if (info.ability(kFaceAbility)) {
        if (!m_pFaceDetect) {
            m_pFaceDetect = new CFaceDetectConfig(this);
            connect(m_pFaceDetect, &CFaceDetectConfig::catchPicture, this, &CIntelligentAlarmConfig::catchPicture);
            connect(this, &CIntelligentAlarmConfig::updateCapturePic, m_pFaceDetect,
                    &CFaceDetectConfig::onUpdateCapturePic);
        }
        m_pTabWidget->addTab(m_pFaceDetect, tr("Face Detect"));
    }
    m_pTabWidget->setCurrentIndex(0);
}

void CIntelligentAlarmConfig::showEvent(QShowEvent *event)
{
    if (event->type() == QEvent::Show) {
        rebuildTabs();
        m_pTabWidget->show();
    }
    QWidget::showEvent(event);
}

void CIntelligentAlarmConfig::hideEvent(QHideEvent *event)
{
    m_pTabWidget->hide();
    QWidget::hideEvent(event);
}

void CIntelligentAlarmConfig::onApply()
{
    // The row stands outside the tabs: a tab whose record does not hold the bound device's
    // answer of this show saves nothing and the frame's notice says so. A tab that is no
    // configuration page yet, or no tab at all, has nothing to save.
    if (auto *page = qobject_cast<CConfigPageBase *>(m_pTabWidget->currentWidget()))
        page->saveIfRead();
}

void CIntelligentAlarmConfig::onOk()
{
    onApply();
    emit returnToMainPanel();
}
