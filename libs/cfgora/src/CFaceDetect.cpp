#include "CFaceDetect.h"

#include "DetectionFamily.h"

CFaceDetect::CFaceDetect(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CFaceDetect::GetFaceAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return GetDetectionRecord(*this, CfgoraDetection::Face, info, channel);
}

int CFaceDetect::SaveFaceAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return SaveDetectionRecord(*this, CfgoraDetection::Face, info, channel);
}

int CFaceDetect::GetFaceMotionAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return GetDetectionRecord(*this, CfgoraDetection::FaceMotion, info, channel);
}

int CFaceDetect::SaveFaceMotionAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return SaveDetectionRecord(*this, CfgoraDetection::FaceMotion, info, channel);
}
