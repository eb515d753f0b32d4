#pragma once
#include "devconfig/CTabbedConfigPage.h"

class CBlurCheckAlarmConfig;
class CFaceDetectConfig;
class CLPRDetectConfig;

// Function 29: the blur, plate and face detection tabs the bound device offers, rebuilt in that
// order on every show, with one Apply, OK and Cancel row acting on the shown tab. Tabs are made
// the first time a device offers them and kept; the plate and face tabs take part in the
// frame's snapshot round trip.
class CIntelligentAlarmConfig : public CTabbedConfigPage
{
    Q_OBJECT
public:
    explicit CIntelligentAlarmConfig(QWidget *parent = nullptr);
    ~CIntelligentAlarmConfig() override;

    // Null until a device first offered the tab.
    CBlurCheckAlarmConfig *blurCheck() const { return m_pBlurCheck; }
    CLPRDetectConfig *plateDetect() const { return m_pPlateDetect; }
    CFaceDetectConfig *faceDetect() const { return m_pFaceDetect; }

private:
    void rebuildTabs() override;

    CBlurCheckAlarmConfig *m_pBlurCheck = nullptr;
    CLPRDetectConfig *m_pPlateDetect = nullptr;
    CFaceDetectConfig *m_pFaceDetect = nullptr;
};
