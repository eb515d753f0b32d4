/*
 * Offers a tab for each detection that the shared ability record of CConfigPageBase has switched
 * on. rebuildTabs() may run repeatedly: it empties the tab widget, makes a page when it is first
 * needed and adds the same page again later. The motion page also exchanges picture signals with
 * this one.
 */
#include "CVideoDetectConfig.h"

#include <QTabWidget>

#include "CVDBlindDetect.h"
#include "CVDMotionDetect.h"
#include "CVDVideoLoss.h"
#include "devconfig/CConfigPageBase.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

CVideoDetectConfig::CVideoDetectConfig(QWidget *parent)
    : CTabbedConfigPage(QStringLiteral("DeviceConfigWidget_CVideoDetectConfig"), parent)
{
}

CVideoDetectConfig::~CVideoDetectConfig() = default;

namespace {

// Any value in the byte offers the detection, not only its lowest bit.
bool offers(int byte)
{
    // Without an ability record nothing is offered and no tab appears.
    const SDK_SystemFunction *ability = CConfigPageBase::_commonInfo.pSystemFunction;
    return ability && ability->ability[byte] != 0;
}

} // namespace

void CVideoDetectConfig::rebuildTabs()
{
    // clear() takes the pages out without deleting them, so the kept pointers can be added again
    // below.
    tabWidget()->clear();
    if (offers(Tulmo_Ability_MotionDetect)) {
        if (!m_pMotionDetect) {
            m_pMotionDetect = new CVDMotionDetect(this);
            // Connected only when the page is made; a rebuild must not double the connections.
            connect(m_pMotionDetect, &CVDMotionDetect::catchPicture, this, &CVideoDetectConfig::catchPicture);
            connect(this, &CVideoDetectConfig::updateCapturePic, m_pMotionDetect, &CVDMotionDetect::onUpdateCapturePic);
        }
        tabWidget()->addTab(m_pMotionDetect, tr("Motion Detect"));
    }
    if (offers(Tulmo_Ability_BlindDetect)) {
        if (!m_pBlindDetect)
            m_pBlindDetect = new CVDBlindDetect(this);
        tabWidget()->addTab(m_pBlindDetect, tr("Camera Masking"));
    }
    if (offers(Tulmo_Ability_VideoLoss)) {
        if (!m_pVideoLoss)
            m_pVideoLoss = new CVDVideoLoss(this);
        tabWidget()->addTab(m_pVideoLoss, tr("Video Loss"));
    }
    tabWidget()->setCurrentIndex(0);
}
