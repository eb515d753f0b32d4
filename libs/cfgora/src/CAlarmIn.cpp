#include "CAlarmIn.h"

CAlarmIn::CAlarmIn(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CAlarmIn::GetAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *, short, int)
{
    return CFGORA_NOTHING_DONE;
}

int CAlarmIn::SaveAlarmInConfigInfo(ALARM_IN_CONFIG_INFO *, short, int)
{
    return CFGORA_NOTHING_DONE;
}
