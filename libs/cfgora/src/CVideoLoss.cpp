#include "CVideoLoss.h"

#include "DetectionFamily.h"

CVideoLoss::CVideoLoss(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CVideoLoss::GetVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel)
{
    return GetDetectionRecord(*this, CfgoraDetection::VideoLoss, info, channel);
}

int CVideoLoss::SaveVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO *info, int channel)
{
    return SaveDetectionRecord(*this, CfgoraDetection::VideoLoss, info, channel);
}
