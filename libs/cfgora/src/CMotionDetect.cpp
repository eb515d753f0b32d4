#include "CMotionDetect.h"

CMotionDetect::CMotionDetect(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CMotionDetect::GetMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CMotionDetect::SaveMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}
