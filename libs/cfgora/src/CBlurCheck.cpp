#include "CBlurCheck.h"

#include "DetectionFamily.h"

CBlurCheck::CBlurCheck(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CBlurCheck::GetBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return GetDetectionRecord(*this, CfgoraDetection::Blur, info, channel);
}

int CBlurCheck::SaveBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return SaveDetectionRecord(*this, CfgoraDetection::Blur, info, channel);
}
