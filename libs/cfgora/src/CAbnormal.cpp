#include "CAbnormal.h"

CAbnormal::CAbnormal(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CAbnormal::GetAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CAbnormal::SaveAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}
