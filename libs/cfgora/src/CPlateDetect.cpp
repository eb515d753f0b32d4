#include "CPlateDetect.h"

#include "DetectionFamily.h"

CPlateDetect::CPlateDetect(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CPlateDetect::GetPlateAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return GetDetectionRecord(*this, CfgoraDetection::Plate, info, channel);
}

int CPlateDetect::SavePlateAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *info, int channel)
{
    return SaveDetectionRecord(*this, CfgoraDetection::Plate, info, channel);
}
