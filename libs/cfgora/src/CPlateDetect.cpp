#include "CPlateDetect.h"

CPlateDetect::CPlateDetect(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CPlateDetect::GetPlateAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CPlateDetect::SavePlateAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}
