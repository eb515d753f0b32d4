#pragma once
#include "devconfig/CTabbedConfigPage.h"

class CVDBlindDetect;
class CVDMotionDetect;
class CVDVideoLoss;

// Functions 23 "Video Detect" and 51 "Smart alert": the motion detect, camera masking and video
// loss tabs the bound device offers, rebuilt in that order on every show, with Apply, OK and
// Cancel acting on the shown tab. Tabs are made the first time a device offers them and kept.
class CVideoDetectConfig : public CTabbedConfigPage
{
    Q_OBJECT
public:
    explicit CVideoDetectConfig(QWidget *parent = nullptr);
    ~CVideoDetectConfig() override;

    CVDMotionDetect *motionDetect() const { return m_pMotionDetect; }
    CVDBlindDetect *blindDetect() const { return m_pBlindDetect; }
    CVDVideoLoss *videoLoss() const { return m_pVideoLoss; }

private:
    void rebuildTabs() override;

    CVDMotionDetect *m_pMotionDetect = nullptr;
    CVDBlindDetect *m_pBlindDetect = nullptr;
    CVDVideoLoss *m_pVideoLoss = nullptr;
};
