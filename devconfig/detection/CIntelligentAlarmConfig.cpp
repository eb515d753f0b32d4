#include "CIntelligentAlarmConfig.h"

#include <QTabWidget>

#include "CBlurCheckAlarmConfig.h"
#include "CFaceDetectConfig.h"
#include "CLPRDetectConfig.h"
#include "devconfig/CConfigPageBase.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

namespace {

enum {
    kBlurAbility = 31,
    kPlateAbility = Tulmo_Ability_PlateDetectMode,
    kFaceAbility = 180,
};

} // namespace

CIntelligentAlarmConfig::CIntelligentAlarmConfig(QWidget *parent)
    : CTabbedConfigPage(QStringLiteral("DeviceConfigWidget_CIntelligentAlarmConfig"), parent)
{
}

CIntelligentAlarmConfig::~CIntelligentAlarmConfig() = default;

void CIntelligentAlarmConfig::rebuildTabs()
{
    const sCommonInfo &info = CConfigPageBase::_commonInfo;
    // Removing the tabs keeps their pages.
    tabWidget()->clear();
    if (info.ability(kBlurAbility)) {
        if (!m_pBlurCheck)
            m_pBlurCheck = new CBlurCheckAlarmConfig(this);
        tabWidget()->addTab(m_pBlurCheck, tr("Blur Detect"));
    }
    if (info.ability(kPlateAbility)) {
        if (!m_pPlateDetect) {
            m_pPlateDetect = new CLPRDetectConfig(this);
            connect(m_pPlateDetect, &CLPRDetectConfig::catchPicture, this, &CIntelligentAlarmConfig::catchPicture);
            connect(this, &CIntelligentAlarmConfig::updateCapturePic, m_pPlateDetect,
                    &CLPRDetectConfig::onUpdateCapturePic);
        }
        tabWidget()->addTab(m_pPlateDetect, tr("Plate Detect"));
    }
    if (info.ability(kFaceAbility)) {
        if (!m_pFaceDetect) {
            m_pFaceDetect = new CFaceDetectConfig(this);
            connect(m_pFaceDetect, &CFaceDetectConfig::catchPicture, this, &CIntelligentAlarmConfig::catchPicture);
            connect(this, &CIntelligentAlarmConfig::updateCapturePic, m_pFaceDetect,
                    &CFaceDetectConfig::onUpdateCapturePic);
        }
        tabWidget()->addTab(m_pFaceDetect, tr("Face Detect"));
    }
    tabWidget()->setCurrentIndex(0);
}
