#include "CBlind.h"

CBlind::CBlind(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CBlind::GetShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CBlind::SaveShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}
