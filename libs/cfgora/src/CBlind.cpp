#include "CBlind.h"

#include "DetectionFamily.h"

CBlind::CBlind(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CBlind::GetShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel)
{
    return GetDetectionRecord(*this, CfgoraDetection::Blind, info, channel);
}

int CBlind::SaveShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *info, int channel)
{
    return SaveDetectionRecord(*this, CfgoraDetection::Blind, info, channel);
}
