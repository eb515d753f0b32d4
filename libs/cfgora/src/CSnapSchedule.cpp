#include "CSnapSchedule.h"

CSnapSchedule::CSnapSchedule(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CSnapSchedule::GetSnapScheduleConfigInfo(SNAPSCHDULE_CONFIG *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CSnapSchedule::SaveSnapScheduleConfigInfo(SNAPSCHDULE_CONFIG *, int)
{
    return CFGORA_NOTHING_DONE;
}
