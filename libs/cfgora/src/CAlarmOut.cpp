#include "CAlarmOut.h"

CAlarmOut::CAlarmOut(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CAlarmOut::GetAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CAlarmOut::SaveAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}
