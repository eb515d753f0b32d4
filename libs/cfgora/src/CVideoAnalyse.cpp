#include "CVideoAnalyse.h"

CVideoAnalyse::CVideoAnalyse(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CVideoAnalyse::GetVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}

int CVideoAnalyse::SaveVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO *, int)
{
    return CFGORA_NOTHING_DONE;
}
