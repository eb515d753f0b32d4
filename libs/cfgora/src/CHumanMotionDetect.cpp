#include "CHumanMotionDetect.h"

#include "DetectionFamily.h"

CHumanMotionDetect::CHumanMotionDetect(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CHumanMotionDetect::GetHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel)
{
    return GetDetectionRecord(*this, CfgoraDetection::Human, info, channel);
}

int CHumanMotionDetect::SaveHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG *info, int channel)
{
    return SaveDetectionRecord(*this, CfgoraDetection::Human, info, channel);
}
